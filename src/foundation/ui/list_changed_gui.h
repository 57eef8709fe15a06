#pragma once

// A press changed the shop's waiting list in a window the board opened (a state change of the
// entry detail, a registration, an edit): the board, which shows the list, reads it again at
// once, while that window is still up. The news goes up the chain of openers (each window's
// parent) to the first that takes it.

#include <QEvent>

class QWidget;

namespace tn {

// The event the openers are sent; the one that shows the list accepts it.
QEvent::Type waitingListChangedEvent();

// Tells the openers of changed that the waiting list changed.
void tellWaitingListChanged(QWidget* changed);

} // namespace tn
