#pragma once

class QDialog;

namespace tn {

// Shows a working window over its opener and waits until it is closed (done, hidden by the
// program or deleted), as QDialog::exec() does, and returns its result. Meanwhile the user's
// input reaches only it and what is over it, and the end controls of the main window, which
// QDialog::exec()'s window modality would hold as well (working_windows.h).
int runWorkingWindow(QDialog& dialog);

} // namespace tn
