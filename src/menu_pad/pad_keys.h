#pragma once

class QEvent;

namespace tn::pad {

// Enter and Escape mean nothing on the pad and its item dialogs: true (and the key taken) for
// those keys, false for every other key.
bool swallowEnterAndEscape(QEvent* keyPress);

// A press or double press of the mouse or a finger: a touch that restarts a countdown.
bool isTouch(const QEvent* event);

} // namespace tn::pad
