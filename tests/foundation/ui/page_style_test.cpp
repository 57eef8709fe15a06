#include "foundation/ui/page_style_gui.h"

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace tn;

namespace {

// The window at that scale, as the screen shows it.
QImage shown(QWidget& window, qreal scale)
{
    QImage image((QSizeF(window.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(window.palette().window().color());
    window.render(&image);
    return image;
}

} // namespace

// A frame's one-pixel lines on every side at the scales a page is shown at, wherever its control
// lies: at each edge the outermost device pixels of the control are the frame's.
TEST(PageStyle, AFramesLinesAreWholeAtEveryScale)
{
    const std::unique_ptr<QStyle> style = std::make_unique<PageStyle>();
    QWidget window;
    window.setFixedSize(440, 480);
    window.setStyle(style.get());
    const QRect places[] = {{20, 230, 382, 137}, {20, 375, 382, 82}, {7, 11, 101, 53}, {203, 97, 31, 29}};
    for (const QRect& place : places) {
        auto* frame = new QFrame(&window);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setGeometry(place);
        frame->setStyle(style.get());
    }
    const QColor background = window.palette().window().color();
    // 276 / 256: a 24-inch 1920 x 1080 screen at the size of the page's buttons on a 15-inch
    // 1024 x 768 one; the others the fits of the screens counters have.
    for (const qreal scale : {276 / 256.0, 1.125, 1.25, 346 / 256.0, 1.5, 1.875, 1.0, 2.0}) {
        const QImage image = shown(window, scale);
        for (const QRect& place : places) {
            const QRect pixels = devicePixels(QTransform::fromScale(scale, scale), place);
            const QPoint middle = pixels.center();
            // A line as wide as the scale rounds to, within the control's outermost pixels.
            const int width = std::max(1, int(std::lround(scale)));
            const struct {
                const char* edge;
                QPoint at;
                QPoint in;
            } edges[] = {{"top", {middle.x(), pixels.top()}, {0, 1}},
                         {"bottom", {middle.x(), pixels.bottom()}, {0, -1}},
                         {"left", {pixels.left(), middle.y()}, {1, 0}},
                         {"right", {pixels.right(), middle.y()}, {-1, 0}}};
            for (const auto& [edge, at, in] : edges) {
                bool drawn = false;
                for (int i = 0; i < width; ++i)
                    drawn = drawn || image.pixelColor(at + in * i) != background;
                EXPECT_TRUE(drawn) << edge << " line of the frame at " << place.x() << "," << place.y() << " at scale " << scale;
            }
        }
    }
}
