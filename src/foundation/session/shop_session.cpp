/*
 * Builds the session by moving in its by-value copy of the login.
 */
#include "foundation/session/shop_session.h"

#include <utility>

namespace tn {

ShopSession::ShopSession(LoginValues login)
    : m_login(std::move(login))
{
}

} // namespace tn
