#include "foundation/settings/app_state.h"

#include "foundation/settings/secrets.h"

#include <utility>

namespace tn {

// The assignments name every value: one added to the login values is added there too.
static_assert(sizeof(LoginValues) == 6 * sizeof(QString));

LoginValues::~LoginValues()
{
    wipeSecret(LoginPW);
}

LoginValues& LoginValues::operator=(const LoginValues& other)
{
    if (this != &other)
        *this = LoginValues(other);
    return *this;
}

LoginValues& LoginValues::operator=(LoginValues&& other) noexcept
{
    if (this == &other)
        return *this;
    wipeSecret(LoginPW);
    ServerURL = std::move(other.ServerURL);
    LoginID = std::move(other.LoginID);
    LoginPW = std::move(other.LoginPW);
    ShopNum = std::move(other.ShopNum);
    StoreName = std::move(other.StoreName);
    QRURL = std::move(other.QRURL);
    return *this;
}

} // namespace tn
