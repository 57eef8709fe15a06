#pragma once

namespace tn {

// What a window shows of a wait that lasts (guarded_wait.h): once the wait has lasted a moment,
// the window the user works in draws every control that the wait refuses shut (the disabled
// look, text fields included; the controls that end the program or the session stay as they
// are), and the wait picture nearest the pressed control turns, unless one of the window's
// pictures already does. Once the wait is over every control is as it was (one that was
// disabled before stays disabled), the focus and a text field's selection included. Installed
// once for the program; every WaitPicture installs it.
void installWaitLook();

} // namespace tn
