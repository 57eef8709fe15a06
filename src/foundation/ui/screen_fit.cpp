#include "foundation/ui/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace tn {

namespace {
constexpr double kFactorStep = 256.0;
}

double touchFactor(QSize devicePixels, QSizeF millimetres)
{
    if (devicePixels.isEmpty() || millimetres.width() <= 0)
        return 0;
    const double perInch = devicePixels.width() / (millimetres.width() / 25.4);
    // The size given for a screen that tells none comes to 96 to the inch within its rounding to
    // a whole millimetre.
    if (std::abs(perInch - kUntoldPixelsPerInch) < kUntoldPixelsPerInch * 0.5 / millimetres.width())
        return 0;
    return perInch / kTouchPixelsPerInch;
}

PageFit fitPage(QSize page, const QRect& available, double scale, double touch)
{
    PageFit fit;
    if (page.isEmpty() || available.isEmpty() || scale <= 0)
        return {scale > 0 ? scale : 1.0, QRect(available.topLeft(), page), false};
    const double widest = double(available.width()) / page.width();
    const double tallest = double(available.height()) / page.height();
    const double largest = std::min(widest, tallest);
    // A page that fits at the screen's scale keeps it; a cut factor goes to the step below, never
    // a hair above what fits, and never below one device pixel a pixel: Qt's painter draws
    // nothing smaller than that (a window would shrink while its contents did not). A page grown
    // for the touch goes to the step above what it asks, as far as the cut allows.
    const double cut = std::floor(largest * kFactorStep) / kFactorStep;
    if (scale > largest)
        fit.factor = std::max(cut, std::min(scale, 1.0));
    else if (touch > scale)
        fit.factor = std::max(scale, std::min(std::ceil(touch * kFactorStep) / kFactorStep, cut));
    else
        fit.factor = scale;
    fit.whole = fit.factor <= largest;
    const QSize shown(int(std::lround(page.width() * fit.factor)), int(std::lround(page.height() * fit.factor)));
    fit.geometry = placedInside(shown, {}, available);
    return fit;
}

QRect placedInside(QSize size, const QRect& opener, const QRect& area)
{
    const QRect over = opener.isValid() ? opener : area;
    QPoint topLeft(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    if (area.isValid()) {
        topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.left() + area.width() - size.width())));
        topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.top() + area.height() - size.height())));
    }
    return {topLeft, size};
}

QRect placingArea(QSize size, const QRect& available, const QRect& screen)
{
    return size.width() <= available.width() && size.height() <= available.height() ? available : screen;
}

} // namespace tn
