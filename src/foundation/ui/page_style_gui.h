#pragma once

#include <QProxyStyle>

namespace tn {

// The program's style: the application's own, with frames kept whole at every scale. The pages
// are laid out in pixels of a 1024 x 768 page, and a frame's line is one pixel. At a scale that
// is not a whole number a control's edges fall between two device pixels: Qt clips the control to
// the device pixels its rectangle rounds to, and a line drawn along its top or left edge, half
// outside the control, can fall wholly outside that clip and vanish. Here a frame is drawn on the
// device pixels the control covers, its lines as many device pixels wide as the scale rounds to.
class PageStyle : public QProxyStyle
{
public:
    // Over the application's style as it stands (Qt's own when none was set).
    PageStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// The device pixels a rectangle of the painter's coordinates covers: each edge rounded as Qt
// rounds a control's clip.
QRect devicePixels(const QTransform& device, const QRect& rect);

} // namespace tn
