/*
 * Sends the load and the save of the first sign-up reward as form posts carrying the login values,
 * and turns the answers into a record or an outcome.
 */
#include "coupons/rewards/first_signup_requests.h"

#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"

namespace tn::coupons {

Loaded<FirstSignupRecord> loadFirstSignup(const LoginValues& login)
{
    const QString procedure = QStringLiteral("Load_첫가입이벤트설정");
    const ServiceAnswer answer = postAndLog(login, procedure, QStringLiteral("/program/FirstSignupLoading.php"),
                                            FormBody::withLogin(login));
    // Parsed before the answer is judged, because a missing record counts as a failure; the
    // dereference at the end relies on that.
    std::optional<FirstSignupRecord> record = readFirstSignup(answer.text);
    if (const Loaded<void> came = answer.loaded({}, record.has_value()); !came)
        return notLoaded(procedure, came.error());
    return *record;
}

WriteOutcome postFirstSignup(const LoginValues& login, const FirstSignup& settings)
{
    return postWrite(login, QStringLiteral("Update_첫가입이벤트설정"), QStringLiteral("/program/ShopFirstSignupEdit.php"),
                     FormBody::withLogin(login).add(QStringLiteral("FirstSignupText"), firstSignupText(settings)));
}

} // namespace tn::coupons
