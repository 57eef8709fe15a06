#pragma once

namespace tn {

class frmMainMDI;

// Connects the login window and the main window both ways: the login's hand-offs (first
// sign-in shows the window, a sign-in again refreshes its labels, the logout label and the
// message counts) and the main window's road back to the login (frmLogin, modal, after a
// logout). The window must outlive the connection; disconnect before it ends.
void connectLoginAndMainWindow(frmMainMDI& window);
void disconnectLoginAndMainWindow();

} // namespace tn
