/*
 * Ties the login flow to the main window through the LoginFlow hooks. Either the window exists
 * already and is connected, or the first sign-in creates it; both roads end in showSignedIn. The
 * hooks hold bare pointers, so they must be emptied before the window goes.
 */
#include "shell/main_window/main_window_wiring_gui.h"

#include "foundation/session/shop_session.h"
#include "shell/login.h"
#include "shell/login_window.h"
#include "shell/main_window/main_window.h"

namespace tn {

namespace {
void showSignedIn(frmMainMDI* main, std::unique_ptr<ShopSession> session)
{
    main->startSession(std::move(session));
    main->refreshLabels();
    // Armed before show(), because the activation can follow as soon as the window is visible.
    main->armFirstActivation();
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
    // The window itself holds this hook, so disconnectLoginAndMainWindow() does not touch it.
    main->setLoginHook([main] { return runReLogin(main); });
}
} // namespace

void connectLoginAndMainWindow(frmMainMDI& window)
{
    frmMainMDI* main = &window;
    LoginFlow::onSignedIn = [main](std::unique_ptr<ShopSession> session) { showSignedIn(main, std::move(session)); };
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
    LoginFlow::onSignedIn = [this](std::unique_ptr<ShopSession> session) {
        // A later sign-in through this hook keeps the window and only gives it the new session.
        if (!m_window) {
            m_window = std::make_unique<frmMainMDI>();
            connectWindowHooks(m_window.get());
            if (onCreated)
                onCreated(*m_window);
        }
        showSignedIn(m_window.get(), std::move(session));
    };
}

MainWindowAfterLogin::~MainWindowAfterLogin()
{
    // Members are destroyed after this body, so the hooks are empty before m_window goes.
    disconnectLoginAndMainWindow();
}

} // namespace tn
