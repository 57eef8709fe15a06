#include "foundation/settings/app_state.h"

namespace tn {

void LoginValues::clearForLogout()
{
    LoginID.clear();
    LoginPW.clear();
    StoreName.clear();
}

} // namespace tn
