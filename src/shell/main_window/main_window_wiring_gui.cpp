#include "shell/main_window/main_window_wiring_gui.h"

#include "shell/login.h"
#include "shell/login_window.h"
#include "shell/main_window/main_window.h"

namespace tn {

namespace {
void showSignedIn(frmMainMDI* main)
{
    main->refreshLabels();
    main->첫활성화 = true;
    main->show();
    main->activateWindow();
}

// Every hand-off but the first sign-in's.
void connectWindowHooks(frmMainMDI* main)
{
    LoginFlow::onSignedInAgain = [main](const QString&, const QString&) { main->refreshLabels(); };
    LoginFlow::setLogoutLabel = [main](const QString& caption, const QColor& colour) {
        main->setLogoutLabel(caption, colour);
    };
    LoginFlow::showMessagePoints = [main](const MessagePointLabels& labels) {
        main->setMessageCountLabels(labels.texts, labels.colour);
    };
    main->setLoginHook([main] { runReLogin(main); });
}
} // namespace

void connectLoginAndMainWindow(frmMainMDI& window)
{
    frmMainMDI* main = &window;
    LoginFlow::onSignedIn = [main] { showSignedIn(main); };
    connectWindowHooks(main);
}

void disconnectLoginAndMainWindow()
{
    LoginFlow::onSignedIn = {};
    LoginFlow::onSignedInAgain = {};
    LoginFlow::setLogoutLabel = {};
    LoginFlow::showMessagePoints = {};
}

MainWindowAfterLogin::MainWindowAfterLogin()
{
    LoginFlow::onSignedIn = [this] {
        if (!m_window) {
            m_window = std::make_unique<frmMainMDI>();
            connectWindowHooks(m_window.get());
            if (onCreated)
                onCreated(*m_window);
        }
        showSignedIn(m_window.get());
    };
}

MainWindowAfterLogin::~MainWindowAfterLogin()
{
    disconnectLoginAndMainWindow();
}

} // namespace tn
