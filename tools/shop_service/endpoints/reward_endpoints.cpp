/*
 * Holds a shop's recommendation record and its first sign-up text, and lets a logged-in shop load
 * and edit both. The seed fills RewardState; the load handlers write it out as tokens and the edit
 * handlers change it in place. One list of field names decides what is read from the seed and what
 * an edit may touch, so the record gains no other keys.
 */
#include "shop_service/account.h"
#include "shop_service/rewards.h"

namespace shop {

// These names serve as the seed's keys, the record's keys and the load answer's tokens. A field
// left out here is neither seeded nor editable.
QStringList RewardState::recommendFields()
{
    return {QStringLiteral("YNS"),        QStringLiteral("eventName"),  QStringLiteral("SaveYN1"),   QStringLiteral("SaveText1"),
            QStringLiteral("SaveText1s"), QStringLiteral("CouponYN1"),  QStringLiteral("CouponNum1"), QStringLiteral("SaveYN2"),
            QStringLiteral("SaveText2"),  QStringLiteral("SaveText2s"), QStringLiteral("CouponYN2"),  QStringLiteral("CouponNum2"),
            QStringLiteral("time1"),      QStringLiteral("benefitText"), QStringLiteral("benefitText2")};
}

RewardState RewardState::fromSeed(const QJsonObject& seed)
{
    RewardState state;
    // The shop has exactly one recommendation record: a shop that never set it has it with
    // every field empty.
    const bool seeded = seed.contains(QStringLiteral("shopRecommend"));
    const QJsonObject recommend = seed.value(QStringLiteral("shopRecommend")).toObject();
    for (const QString& field : recommendFields()) {
        // A seeded record keeps just the fields it names, so the load answer leaves the others out
        // until an edit sends them.
        if (recommend.contains(field) || !seeded)
            state.recommend[field] = recommend.value(field).toString();
    }
    state.firstSignupText = seed.value(QStringLiteral("firstSignupText")).toString();
    return state;
}

void registerRewardEndpoints(ShopService& service)
{
    service.on("/vbPHP/ShopRecommendLoading.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        std::string answer;
        for (const auto& [field, value] : service.state<RewardState>().recommend)
            answer += token(field.toStdString(), value);
        return answer;
    });
    service.on("/program/ShopRecommendEdit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        auto& record = service.state<RewardState>().recommend;
        for (const QString& field : RewardState::recommendFields()) {
            // The edit request spells this one parameter YNs, while the record and the load answer
            // use YNS.
            const QString key = field == QLatin1String("YNS") ? QStringLiteral("YNs") : field;
            // A field the request does not carry keeps its old value, so a partial edit does not
            // wipe the rest.
            if (request.has(key))
                record[field] = request.field(key);
        }
        return "성공";
    });
    service.on("/program/FirstSignupLoading.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        return token("FirstSignupText", service.state<RewardState>().firstSignupText);
    });
    service.on("/program/ShopFirstSignupEdit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        service.state<RewardState>().firstSignupText = request.field(QStringLiteral("FirstSignupText"));
        return "성공";
    });
}

} // namespace shop
