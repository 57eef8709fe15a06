#include "shell/login_entry.h"

#include "shell/login_window.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_wiring_gui.h"
#include "shell/program_wiring_gui.h"

#include <QApplication>

namespace tn {

int openLoginWindow()
{
    wireWorkingWindows();
    // The main window is made by the first successful sign-in.
    MainWindowAfterLogin main;

    frmLogin login(frmLogin::Round::First);
    login.armFirstActivation();
    login.show();
    // The run ends when the program is ended from the main window or the login gives up.
    return QApplication::exec();
}

} // namespace tn
