#pragma once

namespace tn {

// Where start-up hands over to the login window: shows it as the first window of the run (not
// a re-login, first activation pending) and runs the program until its windows end it.
// Returns the program's exit code.
int openLoginWindow();

} // namespace tn
