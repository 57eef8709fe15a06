/*
 * Checks three window helpers on real widgets: the opacity worked out from a percentage, the
 * shaded copy of a window, and Enter moving the focus on. Each test builds its own window and
 * shares nothing with the others.
 */
#include "foundation/window_helpers_gui.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tn;

TEST(WindowHelpers, SetWindowAlphaComputesOpacity)
{
    const struct {
        int percent;
        int result;
        int opacity;
    } cases[] = {{50, 0, 128}, {0, 0, 255}, {100, 0, 0}, {101, 1, -1}, {-1, 1, -1}, {40000, 2, -1}};
    // The percentage is transparency: 50 leaves 127.5 of 255, rounded to 128. Refused values
    // expect opacity to be the -1 it started with.
    for (const auto& c : cases) {
        int opacity = -1;
        EXPECT_EQ(windowAlphaFor(c.percent, &opacity), c.result) << c.percent;
        EXPECT_EQ(opacity, c.opacity) << c.percent;
    }
    QWidget window;
    EXPECT_EQ(SetWindowAlpha(&window, 50), 0);
    EXPECT_NEAR(window.windowOpacity(), 128 / 255.0, 0.01);
    // 101 is refused, so the opacity set by the call before must survive.
    EXPECT_EQ(SetWindowAlpha(&window, 101), 1);
    EXPECT_NEAR(window.windowOpacity(), 128 / 255.0, 0.01);
}

TEST(WindowHelpers, CopyForegroundWindowDarkensWithGreyByDefault)
{
    QWidget window;
    window.resize(40, 40);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    window.setPalette(palette);
    auto* shadow = new QLabel(&window);
    shadow->setGeometry(0, 0, 40, 40);
    window.show();
    CopyForegroundWindow(shadow, QColor(0, 0, 0));
    const QImage image = shadow->pixmap().toImage();
    // White, 255, is dimmed to half and not replaced by the black passed in.
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(128, 128, 128));
    EXPECT_TRUE(shadow->isVisible());
}

TEST(WindowHelpers, EnterMovesToTheNextField)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 30);
    installEnterMovesToNextField(&window);
    window.show();
    window.activateWindow();
    first->setFocus();
    // The window becomes active through the event loop, so the key must wait for the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_TRUE(first->text().isEmpty());
}
