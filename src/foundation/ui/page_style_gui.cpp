/*
 * Draws frames on whole device pixels where the painter scales by a fraction. drawPrimitive()
 * leaves other elements and transforms to the base style; for a frame it asks devicePixels() for
 * the covered pixels, cancels the painter's scale and draws one-pixel frames inside each other.
 */
#include "foundation/ui/page_style_gui.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace tn {

namespace {

bool whole(qreal scale)
{
    return std::abs(scale - std::round(scale)) < 1e-6;
}

} // namespace

PageStyle::PageStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

QRect devicePixels(const QTransform& device, const QRect& rect)
{
    const QRectF mapped = device.mapRect(QRectF(rect));
    // The two-point QRect counts its last pixel as inside, hence the -1: at 1.25, x 1 with width
    // 10 maps to 1.25 to 13.75, giving pixels 1 to 13.
    return QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                 QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
}

void PageStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const QTransform device = painter ? painter->deviceTransform() : QTransform();
    const bool scaledOnly = device.type() == QTransform::TxScale && device.m11() == device.m22();
    if (element != PE_Frame || !option || !scaledOnly || whole(device.m11())) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame is drawn at one device pixel a pixel on the pixels the control covers, once for
    // each device pixel of its lines' width, each time one pixel further in.
    const QRect pixels = devicePixels(device, option->rect);
    // A scale of 1.25 gives one line, 1.5 gives two.
    const int width = std::max(1, int(std::lround(device.m11())));
    QStyleOptionFrame frame;
    if (const auto* given = qstyleoption_cast<const QStyleOptionFrame*>(option))
        frame = *given;
    else
        static_cast<QStyleOption&>(frame) = *option;
    painter->save();
    // Combined with the rest of the device transform this comes to the identity, so one unit is
    // one device pixel.
    painter->setWorldTransform(device.inverted() * painter->worldTransform());
    for (int i = 0; i < width && pixels.width() > 2 * i && pixels.height() > 2 * i; ++i) {
        frame.rect = pixels.adjusted(i, i, -i, -i);
        QProxyStyle::drawPrimitive(element, &frame, painter, widget);
    }
    painter->restore();
}

} // namespace tn
