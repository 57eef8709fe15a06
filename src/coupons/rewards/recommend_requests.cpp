#include "coupons/rewards/recommend_requests.h"

#include "foundation/service/http_transport.h"

namespace tn::coupons {

std::optional<RecommendRecord> loadRecommendation()
{
    const ServiceAnswer answer = postAndLog(QStringLiteral("Load_매장추천설정"), QStringLiteral("/vbPHP/ShopRecommendLoading.php"),
                                            FormBody::withLogin());
    RecommendRecord record = readRecommendation(answer.text);
    if (!answer.loaded({}, record.any()))
        return std::nullopt;
    return record;
}

bool postRecommendation(const RecommendWrite& settings)
{
    return postAndLog(QStringLiteral("Save_매장추천설정"), QStringLiteral("/program/ShopRecommendEdit.php"),
                      recommendWriteBody(settings))
        .writeSucceeded();
}

} // namespace tn::coupons
