#pragma once

namespace tn {

// Puts the real working windows in place of the placeholder pages, and gives the waiting board
// the windows it opens (registration, entry detail, statistics, waiting settings), and the
// waiting settings their canned phrase picker. Called once at start-up, before the main window
// opens its first page.
void wireWorkingWindows();

} // namespace tn
