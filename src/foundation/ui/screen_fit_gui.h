#pragma once

#include "foundation/ui/screen_fit.h"

class QScreen;
class QWidget;

namespace tn {

// Once at start, before the first window is made: when the page does not fit the primary
// screen's available area at the screen's own scale, Qt's scale is set to the largest factor that
// fits (fitPage), and where the scale leaves the buttons smaller than on a 15-inch 1024 x 768
// screen (the screen's physical size tells), to the factor that makes them as large, as far as
// the area allows; for every window of the program. Returns the fit, factor and place in the
// screen's device pixels.
PageFit fitPagesToScreen(QSize page = kPageSize);

// placingArea of a window of that size on the screen.
QRect placingArea(const QScreen& screen, QSize size);

// Moves the window centred over its opener's window (below pixels lower) and inside the available
// area of the opener's screen (placingArea); without an opener, centred in that area of the
// screen the window is on.
void placeOver(QWidget* window, const QWidget* opener, int below = 0);

} // namespace tn
