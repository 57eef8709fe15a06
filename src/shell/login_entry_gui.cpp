#include "shell/login_entry.h"

namespace tn {

int openLoginWindow()
{
    return 0;
}

} // namespace tn
