#include "coupons/rewards/recommend_requests.h"

#include "foundation/service/http_transport.h"

namespace tn::coupons {

Loaded<RecommendRecord> loadRecommendation()
{
    const QString procedure = QStringLiteral("Load_매장추천설정");
    const ServiceAnswer answer = postAndLog(procedure, QStringLiteral("/vbPHP/ShopRecommendLoading.php"),
                                            FormBody::withLogin());
    RecommendRecord record = readRecommendation(answer.text);
    if (const Loaded<void> came = answer.loaded({}, record.any()); !came)
        return notLoaded(procedure, came.error());
    return record;
}

bool postRecommendation(const RecommendWrite& settings)
{
    return postAndLog(QStringLiteral("Save_매장추천설정"), QStringLiteral("/program/ShopRecommendEdit.php"),
                      recommendWriteBody(settings))
        .writeSucceeded();
}

} // namespace tn::coupons
