#include "foundation/ui/screen_fit_gui.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tn;

// The page on the screens counters have, in device pixels: each screen's available area (less
// its panel where it has one), scale and the touch factor its physical size gives (0: none told).
TEST(ScreenFit, ThePageKeepsTheScreensScaleWhereItFitsAndTheLargestFittingFactorElsewhere)
{
    const struct {
        const char* screen;
        QRect available;
        double scale;
        double touch;
        double factor;
        QRect geometry;
        bool whole;
    } cases[] = {
        {"1024 x 768", {0, 0, 1024, 768}, 1.0, 0, 1.0, {0, 0, 1024, 768}, true},
        {"1366 x 768, no panel", {0, 0, 1366, 768}, 1.0, 0, 1.0, {171, 0, 1024, 768}, true},
        {"1920 x 1080", {0, 0, 1920, 1040}, 1.0, 0, 1.0, {448, 136, 1024, 768}, true},
        {"1280 x 1024 at 125 %: the whole width", {0, 0, 1280, 1024}, 1.25, 0, 1.25, {0, 32, 1280, 960}, true},
        // 1040 / 768 = 1.354 is cut to 346 / 256.
        {"1920 x 1080 at 150 %, panel", {0, 0, 1920, 1040}, 1.5, 0, 346 / 256.0, {268, 1, 1384, 1038}, true},
        {"2560 x 1440 at 150 %", {0, 0, 2560, 1400}, 1.5, 0, 1.5, {512, 124, 1536, 1152}, true},
        // 1440 / 768 = 1.875 exactly: the whole height, not the 200 % that would hang 96 px off.
        {"2560 x 1440 at 200 %", {0, 0, 2560, 1440}, 2.0, 0, 1.875, {320, 0, 1920, 1440}, true},
        {"2560 x 1440 at 200 %, panel", {0, 0, 2560, 1400}, 2.0, 0, 466 / 256.0, {348, 1, 1864, 1398}, true},
        {"3840 x 2160 at 200 %", {0, 0, 3840, 2120}, 2.0, 0, 2.0, {896, 292, 2048, 1536}, true},
        {"2560 x 1440 at 200 %, right of a first screen", {1920, 0, 2560, 1440}, 2.0, 0, 1.875, {2240, 0, 1920, 1440}, true},
        // Below one device pixel a pixel nothing is cut: the page cannot be whole on the area.
        {"1366 x 768, 40-px panel below", {0, 0, 1366, 728}, 1.0, 0, 1.0, {171, 0, 1024, 768}, false},
        {"1366 x 768, 40-px panel above", {0, 40, 1366, 728}, 1.0, 0, 1.0, {171, 40, 1024, 768}, false},
        {"800 x 1200, narrower than the page", {0, 0, 800, 1200}, 1.0, 0, 1.0, {0, 216, 1024, 768}, false},
        // The touch grows the page to the 256th above what it asks, as far as the area allows,
        // and never shrinks it below the screen's scale.
        {"1920 x 1080, 24 inches", {0, 0, 1920, 1040}, 1.0, 1.0776, 276 / 256.0, {408, 106, 1104, 828}, true},
        {"1920 x 1080, 21.5 inches", {0, 0, 1920, 1040}, 1.0, 1.1977, 307 / 256.0, {346, 59, 1228, 921}, true},
        {"1920 x 1080, 13.3 inches: the whole height", {0, 0, 1920, 1040}, 1.0, 1.94, 346 / 256.0, {268, 1, 1384, 1038}, true},
        {"1920 x 1080, 27 inches: larger already", {0, 0, 1920, 1040}, 1.0, 0.956, 1.0, {448, 136, 1024, 768}, true},
        {"1280 x 1024, 17 inches", {0, 0, 1280, 1024}, 1.0, 1.127, 289 / 256.0, {62, 78, 1156, 867}, true},
        {"1366 x 768, 15.6 inches: no room", {0, 0, 1366, 768}, 1.0, 1.18, 1.0, {171, 0, 1024, 768}, true},
        {"1366 x 768, 15.6 inches, panel", {0, 0, 1366, 728}, 1.0, 1.18, 1.0, {171, 0, 1024, 768}, false},
        {"2560 x 1440, 27 inches", {0, 0, 2560, 1400}, 1.0, 1.276, 327 / 256.0, {626, 209, 1308, 981}, true},
        {"2560 x 1440 at 150 %, 27 inches", {0, 0, 2560, 1400}, 1.5, 1.276, 1.5, {512, 124, 1536, 1152}, true},
        {"3840 x 2160 at 200 %, 27 inches", {0, 0, 3840, 2120}, 2.0, 1.915, 2.0, {896, 292, 2048, 1536}, true},
        {"2560 x 1440 at 200 %, 27 inches", {0, 0, 2560, 1440}, 2.0, 1.276, 1.875, {320, 0, 1920, 1440}, true},
    };
    for (const auto& c : cases) {
        const PageFit fit = fitPage(kPageSize, c.available, c.scale, c.touch);
        EXPECT_DOUBLE_EQ(fit.factor, c.factor) << c.screen;
        EXPECT_EQ(fit.geometry, c.geometry) << c.screen;
        EXPECT_EQ(fit.whole, c.whole) << c.screen;
        EXPECT_EQ(c.available.contains(fit.geometry), c.whole) << c.screen;
        EXPECT_EQ(fit.geometry.width() * 3, fit.geometry.height() * 4) << c.screen; // still 4 : 3
        EXPECT_LE(fit.factor, std::max(c.scale, c.touch + 1 / 256.0)) << c.screen; // never larger than asked
    }
}

// The touch factor of a screen: its device pixels to the inch against the 1024 pixels over 12
// inches of a 15-inch 1024 x 768 screen.
TEST(ScreenFit, TheTouchFactorComesFromTheScreensPhysicalSize)
{
    const struct {
        const char* screen;
        QSize pixels;
        QSizeF millimetres;
        double touch;
    } cases[] = {
        {"1024 x 768, 15 inches", {1024, 768}, {304.8, 228.6}, 1.0},
        {"1920 x 1080, 24 inches", {1920, 1080}, {531, 299}, 1.0763},
        {"1920 x 1080, 21.5 inches", {1920, 1080}, {476, 268}, 1.2007},
        {"3840 x 2160, 27 inches", {3840, 2160}, {597, 336}, 1.9145},
        {"1920 x 1080, 23 inches", {1920, 1080}, {509, 286}, 1.1227},
        {"a screen that tells no size", {1920, 1080}, {0, 0}, 0},
        // The size Qt and the X server give a screen that tells none: 96 to the inch.
        {"1920 x 1080 that tells no size", {1920, 1080}, {508, 286}, 0},
        {"1366 x 768 that tells no size", {1366, 768}, {361, 203}, 0},
        {"2560 x 1440 at 150 % that tells no size", {2560, 1440}, {677, 381}, 0},
        {"no pixels", {0, 0}, {531, 299}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(touchFactor(c.pixels, c.millimetres), c.touch, 0.0005) << c.screen;
}

TEST(ScreenFit, AWindowIsCentredOverItsOpenerAndMovedInsideTheArea)
{
    const QRect area(0, 40, 1366, 728); // a panel of 40 px above
    const QSize detail(975, 670);
    const struct {
        const char* name;
        QSize size;
        QRect opener;
        QPoint topLeft;
    } cases[] = {
        {"room all round", {400, 300}, {171, 40, 1024, 728}, {483, 254}},
        {"no opener: the middle of the area", {400, 300}, {}, {483, 254}},
        {"opener hanging off the right and the bottom", detail, {900, 500, 1024, 768}, {391, 98}},
        {"opener under the panel and off the left", detail, {-300, -100, 1024, 768}, {0, 40}},
        {"as large as the area", {1366, 728}, {500, 300, 200, 200}, {0, 40}},
        {"larger than the area: its top left on the area's", {1500, 800}, {100, 100, 1024, 768}, {0, 40}},
    };
    for (const auto& c : cases) {
        const QRect placed = placedInside(c.size, c.opener, area);
        EXPECT_EQ(placed, QRect(c.topLeft, c.size)) << c.name;
        if (c.size.width() <= area.width() && c.size.height() <= area.height()) {
            EXPECT_TRUE(area.contains(placed)) << c.name;
        }
    }
}

// A 40-px panel below a 1366 x 768 screen leaves 728 px: what fits stays off the panel, the
// 768-px page and the 750-px lists go over it, whole, rather than under it.
TEST(ScreenFit, AWindowTallerThanTheAvailableAreaIsLaidOnTheWholeScreen)
{
    const QRect screen(0, 0, 1366, 768);
    const QRect available(0, 0, 1366, 728);
    const struct {
        QSize size;
        QRect area;
        QPoint topLeft; // centred over a main window that covers the whole height
    } cases[] = {
        {{975, 670}, available, {195, 49}},
        {{1366, 728}, available, {0, 0}},
        {{850, 750}, screen, {258, 9}},
        {{1024, 768}, screen, {171, 0}},
        {{1500, 800}, screen, {0, 0}},
    };
    for (const auto& c : cases) {
        const QRect area = placingArea(c.size, available, screen);
        EXPECT_EQ(area, c.area) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(placedInside(c.size, {171, 0, 1024, 768}, area).topLeft(), c.topLeft) << c.size.width() << "x" << c.size.height();
    }
}

// A dialog opened over a window that hangs over an edge of the screen comes up whole on the
// screen's available area, at each edge.
TEST(ScreenFit, ADialogOpenedNearAnEdgeIsMovedInsideTheAvailableArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget opener;
    opener.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    opener.resize(area.width() / 2, area.height() / 2);
    const QPoint corners[] = {
        area.bottomRight() - QPoint(40, 30),
        area.topLeft() - QPoint(opener.width() - 40, opener.height() - 30),
        QPoint(area.right() - 20, area.top() - opener.height() + 20),
        QPoint(area.left() - opener.width() + 20, area.bottom() - 20),
    };
    for (const QPoint& corner : corners) {
        opener.move(corner);
        opener.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
        QDialog dialog(&opener, Qt::Dialog | Qt::FramelessWindowHint);
        dialog.setFixedSize(area.width() / 3, area.height() / 3);
        placeOver(&dialog, &opener);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(area.contains(dialog.frameGeometry())) << corner.x() << "," << corner.y();
        EXPECT_TRUE(dialog.frameGeometry().intersects(opener.frameGeometry())) << corner.x() << "," << corner.y();
        dialog.hide();
    }
    // With room around the opener the dialog stands in its middle.
    opener.move(area.topLeft() + QPoint(area.width() / 4, area.height() / 4));
    QDialog dialog(&opener, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setFixedSize(area.width() / 4, area.height() / 4);
    placeOver(&dialog, &opener);
    EXPECT_EQ(dialog.geometry().center(), opener.geometry().center());
}
