#pragma once

// What a user can see and press. QTest delivers a click to any widget, hidden or cut off by its
// window, so a window test presses its controls through these helpers: a press of a control the
// user could not see fails the test instead of passing on a window nobody can use.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace tn::test {

// The control is shown with every parent, its window is shown, and its rectangle lies whole
// inside each parent and inside the window.
::testing::AssertionResult userCanSee(const QWidget* control);

// The control's rectangle holds drawing a user can tell from its background: text not in the
// background's colour, a picture that is not empty. The check runs on a grab of the window.
::testing::AssertionResult userCanRead(const QWidget* control);

// A mouse press and release on the control, as a user's; fails the test (and presses nothing)
// when the user could not see it. pos is in the control's coordinates, its centre by default.
void press(QWidget* control, Qt::MouseButton button = Qt::LeftButton, QPoint pos = {});
void pressNamed(QWidget& window, const QString& name);
void doublePress(QWidget* control, QPoint pos = {});

// The shown window as a user first sees it: its title and its close control can be read, and
// every button it shows lies inside it. A page that fills the main window has neither of its
// own: title and close may be nullptr there. The grab is saved as name + ".png" in the folder that
// TN_GRAB_DIR names, when set, to be looked at.
void expectWindowWhole(QWidget& window, const QWidget* title, const QWidget* close, const QString& name);

} // namespace tn::test
