/*
 * Fetches and saves the shop's recommendation rewards as two logged posts, and leaves reading the
 * answer and building the form body to reward_settings.h.
 */
#include "coupons/rewards/recommend_requests.h"

#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"

namespace tn::coupons {

Loaded<RecommendRecord> loadRecommendation(const LoginValues& login)
{
    const QString procedure = QStringLiteral("Load_매장추천설정");
    const ServiceAnswer answer = postAndLog(login, procedure, QStringLiteral("/vbPHP/ShopRecommendLoading.php"),
                                            FormBody::withLogin(login));
    // The record is read before the answer is judged, because any() is part of the judgement: an
    // answer without one known token ends as a reason, not as blank settings.
    RecommendRecord record = readRecommendation(answer.text);
    if (const Loaded<void> came = answer.loaded({}, record.any()); !came)
        return notLoaded(procedure, came.error());
    return record;
}

WriteOutcome postRecommendation(const LoginValues& login, const RecommendWrite& settings)
{
    return postWrite(login, QStringLiteral("Save_매장추천설정"), QStringLiteral("/program/ShopRecommendEdit.php"),
                     recommendWriteBody(login, settings));
}

} // namespace tn::coupons
