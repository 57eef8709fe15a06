/*
 * Answers the settings pages: waiting options and opening hours go into WaitingState, message
 * switches and templates into SettingsState. Each handler checks the shop login first and returns
 * before touching any state when it fails. Success and refusal differ in the answer's text, not in
 * the HTTP status, and loaded values come back as name[value]name tokens.
 */
#include "shop_service/account.h"
#include "shop_service/settings.h"
#include "shop_service/waiting.h"

#include <QJsonObject>

namespace shop {

namespace {

// waitsave.php parameters whose load token differs.
QString optionToken(const QString& parameter)
{
    // The options are kept under the load's names: "waituse1" is stored as "WaitYN", while a
    // parameter not listed here keeps its own name.
    if (parameter == QStringLiteral("waitscm"))
        return QStringLiteral("WaitSCM");
    if (parameter == QStringLiteral("waituse1"))
        return QStringLiteral("WaitYN");
    if (parameter == QStringLiteral("waituse2"))
        return QStringLiteral("WaitYN2");
    return parameter;
}

bool isWholeNumber(const QString& text)
{
    // toInt clears ok for an empty text, for "9.5" and for a number beyond int, so a field missing
    // from the request fails as well.
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

} // namespace

SettingsState SettingsState::fromSeed(const QJsonObject& seed)
{
    const QJsonObject settings = seed.value(QStringLiteral("settings")).toObject();
    SettingsState state;
    // The default counts only where the seed has no string under the key; an empty string in the
    // seed stays empty.
    state.smskakaoSetting = settings.value(QStringLiteral("smskakaoSetting"))
                                .toString(QStringLiteral("WC_1[Y]WC_1WC_2[Y]WC_2WC_3[N]WC_3WC_4[Y]WC_4RS_1[Y]RS_1"));
    state.smskakaoSettingText = settings.value(QStringLiteral("smskakaoSettingText")).toString(QStringLiteral("기본문구"));
    const QJsonObject templates = settings.value(QStringLiteral("templates")).toObject();
    for (auto it = templates.begin(); it != templates.end(); ++it) {
        const QJsonObject t = it.value().toObject();
        state.templates[it.key()] = {t.value(QStringLiteral("top")).toString(), t.value(QStringLiteral("bottom")).toString()};
    }
    return state;
}

void registerSettingsEndpoints(ShopService& service)
{
    service.on("/program/waitsave.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        WaitingState& waiting = service.state<WaitingState>();
        for (const auto& [key, value] : request.fields) {
            // The login travels in the same form and must stay out of the options.
            if (key != QStringLiteral("ID") && key != QStringLiteral("PassWord"))
                waiting.setSetting(optionToken(key), value);
        }
        return "성공";
    });

    service.on("/Admin/opentimeedit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        // The page's parameter on the left, the token it is stored under on the right.
        const std::pair<const char*, const char*> fields[] = {
            {"opentime", "opentime"}, {"endtime", "closetime"}, {"opentimem", "opentimeM"}, {"endtimem", "closetimeM"}};
        // All four are checked before the first is stored, so hours 9 and 22 with an empty minute
        // leave the old times whole.
        for (const auto& [parameter, token] : fields) {
            if (!isWholeNumber(request.field(QString::fromLatin1(parameter))))
                return "실패";
        }
        WaitingState& waiting = service.state<WaitingState>();
        for (const auto& [parameter, token] : fields)
            waiting.setFunction(QString::fromLatin1(token), request.field(QString::fromLatin1(parameter)));
        return "성공";
    });

    service.on("/program/checkkakaosms.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        const SettingsState& settings = service.state<SettingsState>();
        // The setting's value holds brackets of its own (WC_1[Y]WC_1), so it ends at
        // "]smskakaoSetting", not at the first "]".
        return "성공" + token("smskakaoSetting", settings.smskakaoSetting)
            + token("smskakaoSettingText", settings.smskakaoSettingText);
    });

    service.on("/program/smskakaosettingedit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        SettingsState& settings = service.state<SettingsState>();
        settings.smskakaoSetting = request.field(QStringLiteral("smskakaoSetting"));
        settings.smskakaoSettingText = request.field(QStringLiteral("smskakaoSettingText"));
        return "성공";
    });

    service.on("/program/shopkakaotemplateLoad.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        const SettingsState& settings = service.state<SettingsState>();
        // find() rather than operator[]: a load must not create an entry, or a kind without a
        // template would answer empty tokens instead of "없음" next time.
        const auto it = settings.templates.find(request.field(QStringLiteral("typetext2")));
        if (request.field(QStringLiteral("typetext")) != QStringLiteral("웨이팅") || it == settings.templates.end())
            return "없음";
        return token("toptext", it->second.top) + token("bottomtext", it->second.bottom);
    });

    service.on("/program/shopkakaotemplateEdit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "로그인 실패";
        if (request.field(QStringLiteral("typetext")) != QStringLiteral("웨이팅"))
            return "실패";
        // operator[] adds a new kind or replaces both texts of a known one.
        service.state<SettingsState>().templates[request.field(QStringLiteral("typetext2"))] = {
            request.field(QStringLiteral("toptext")), request.field(QStringLiteral("bottomtext"))};
        return "성공";
    });
}

} // namespace shop
