#pragma once

#include <functional>
#include <memory>

namespace tn {

class frmMainMDI;

// Connects the login window and the main window both ways: the login's hand-offs (first
// sign-in shows the window, a sign-in again refreshes its labels, the logout label and the
// message counts) and the main window's road back to the login (frmLogin, modal, after a
// logout). The window must outlive the connection; disconnect before it ends.
void connectLoginAndMainWindow(frmMainMDI& window);
void disconnectLoginAndMainWindow();

// The main window of the run, made by the first successful sign-in and kept until the end.
// Before it nothing of it exists, neither its tray icon nor its "열기", so nothing can show a
// window that claims a login that never happened.
class MainWindowAfterLogin
{
public:
    MainWindowAfterLogin();
    ~MainWindowAfterLogin();
    MainWindowAfterLogin(const MainWindowAfterLogin&) = delete;
    MainWindowAfterLogin& operator=(const MainWindowAfterLogin&) = delete;

    frmMainMDI* window() const { return m_window.get(); }

    // Runs once the window exists, before it is shown.
    std::function<void(frmMainMDI&)> onCreated;

private:
    std::unique_ptr<frmMainMDI> m_window;
};

} // namespace tn
