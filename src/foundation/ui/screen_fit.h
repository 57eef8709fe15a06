#pragma once

#include <QRect>
#include <QSize>

namespace tn {

// The windows are laid out in fixed pixels for a 1024 x 768 screen (the main window, the menu
// pad); Qt multiplies every one of them by the screen's scale. The page keeps that scale when it
// fits the screen's available area (the screen less its panels), else it is shown at the largest
// factor that fits: its proportions kept, its buttons as large as the screen allows.
inline constexpr QSize kPageSize(1024, 768);

// The page's buttons are made for the touch of a finger at the size they have on a 15-inch
// 1024 x 768 screen: 1024 pixels over 12 inches.
inline constexpr double kTouchPixelsPerInch = 1024 / 12.0;

// The factor that gives the page's pixels that size on a screen of those device pixels and that
// physical size (millimetres), or 0 when the screen tells no size. A screen that tells none (no
// size in its monitor's description, a virtual screen) is given 96 device pixels to the inch by
// the X server and by Qt: that size is taken for none, and the page keeps the screen's scale.
inline constexpr double kUntoldPixelsPerInch = 96.0;
double touchFactor(QSize devicePixels, QSizeF millimetres);

// The page on a screen: the device pixels one of its pixels takes, and where it lies.
struct PageFit
{
    double factor = 1.0;
    QRect geometry; // in the screen's device pixels, centred inside its available area
    bool whole = true; // false: the area is smaller than the page even at one device pixel a pixel
};

// The page of that size at the screen's scale, or smaller where the available area (in device
// pixels) is too small for it, down to one device pixel a pixel and no further (Qt's painter
// draws nothing smaller). Where the screen's scale leaves the buttons smaller than the touch
// factor (touchFactor) asks, the page grows to it, or as far as the area allows. A factor that is
// cut or grown is a whole number of 256ths, so that the whole page comes to whole pixels (1024
// and 768 are multiples of 256 / 64).
PageFit fitPage(QSize page, const QRect& available, double scale, double touch = 0);

// Where a window of that size goes: centred over the opener's rectangle (over the area itself when
// it has none) and moved inside the area; a window larger than the area keeps its top left
// corner on the area's.
QRect placedInside(QSize size, const QRect& opener, const QRect& area);

// Where a window of that size is laid on a screen: its available area (the screen less its
// panels), or the whole screen for a window larger than that (a page on a screen too small for it
// even at one device pixel a pixel), which then goes over the panels rather than past an edge.
QRect placingArea(QSize size, const QRect& available, const QRect& screen);

} // namespace tn
