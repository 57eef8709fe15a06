/*
 * Wires the login flow to the main window through four static callbacks and one hook on the
 * window, and empties the four callbacks again. The lambdas keep a bare pointer to the window, so
 * a callback left in place would outlive it.
 */
#include "shell/main_window_wiring_gui.h"

#include "shell/login.h"
#include "shell/login_window.h"
#include "shell/main_window.h"

namespace tn {

void connectLoginAndMainWindow(frmMainMDI& window)
{
    frmMainMDI* main = &window;
    LoginFlow::onSignedIn = [main] {
        main->refreshLabels();
        // Set before show(), because showing the window can already activate it.
        main->첫활성화 = true;
        main->show();
        main->activateWindow();
    };
    LoginFlow::onSignedInAgain = [main](const QString&, const QString&) { main->refreshLabels(); };
    LoginFlow::setLogoutLabel = [main](const QString& caption, const QColor& colour) {
        main->setLogoutLabel(caption, colour);
    };
    LoginFlow::showMessagePoints = [main](const MessagePointLabels& labels) {
        main->setMessageCountLabels(labels.texts, labels.colour);
    };
    window.setLoginHook([main] { runReLogin(main); });
}

void disconnectLoginAndMainWindow()
{
    LoginFlow::onSignedIn = {};
    LoginFlow::onSignedInAgain = {};
    LoginFlow::setLogoutLabel = {};
    LoginFlow::showMessagePoints = {};
}

} // namespace tn
