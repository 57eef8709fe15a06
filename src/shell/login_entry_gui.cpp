#include "shell/login_entry.h"

#include "shell/login_window.h"

#include <QApplication>

namespace tn {

int openLoginWindow()
{
    frmLogin login;
    login.재로그인 = false;
    login.첫활성화 = true;
    login.show();
    // The login hands over to the main window (LoginFlow::onSignedIn); the run ends when the
    // last window closes or the program is ended.
    return QApplication::exec();
}

} // namespace tn
