#pragma once

namespace tn {

// Makes MsgBox show real dialogs (QMessageBox). Called once by the program at start-up.
void installMessageBoxDialogs();

} // namespace tn
