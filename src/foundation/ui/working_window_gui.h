#pragma once

#include <QRegion>

class QDialog;
class QWidget;

namespace tn {

// Shows a working window over its opener and waits until it is closed (done, hidden by the
// program or deleted), as QDialog::exec() does, and returns its result. Meanwhile the user's
// input reaches only it and what is over it, and the end controls of the main window, which
// QDialog::exec()'s window modality would hold as well (working_windows.h).
int runWorkingWindow(QDialog& dialog);

// A working window laid over the main window's bar of 종료 and 로그아웃 (the menu pad covers the
// whole main window) leaves it uncovered: the part of the window over the bar is cut out of its
// shape (its rounded region, or else its whole rectangle), so that the bar shows through and the
// mouse reaches it there, as it does beside every other working window. Called once the window
// is placed; a window that covers no part of the bar keeps its shape.
void leaveEndControlsClear(QWidget& window, const QRegion& shape = QRegion());

} // namespace tn
