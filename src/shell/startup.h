#pragma once

namespace tn {

// The whole program: start-up, login, main window, event loop. Returns the exit code.
int runProgram(int argc, char** argv);

} // namespace tn
