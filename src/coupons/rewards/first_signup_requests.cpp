#include "coupons/rewards/first_signup_requests.h"

#include "foundation/service/http_transport.h"

namespace tn::coupons {

std::optional<FirstSignupRecord> loadFirstSignup()
{
    const ServiceAnswer answer = postAndLog(QStringLiteral("Load_첫가입이벤트설정"), QStringLiteral("/program/FirstSignupLoading.php"),
                                            FormBody::withLogin());
    std::optional<FirstSignupRecord> record = readFirstSignup(answer.text);
    if (!answer.loaded({}, record.has_value()))
        return std::nullopt;
    return record;
}

bool postFirstSignup(const FirstSignup& settings)
{
    return postAndLog(QStringLiteral("Update_첫가입이벤트설정"), QStringLiteral("/program/ShopFirstSignupEdit.php"),
                      FormBody::withLogin().add(QStringLiteral("FirstSignupText"), firstSignupText(settings)))
        .writeSucceeded();
}

} // namespace tn::coupons
