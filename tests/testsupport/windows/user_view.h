#pragma once

// What a user can see and press. QTest delivers a click to any widget, hidden or cut off by its
// window, so a window test presses its controls through these helpers: a press of a control the
// user could not see fails the test instead of passing on a window nobody can use.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace tn {
class Grid;
}

namespace tn::test {

// The control is shown with every parent, its window is shown, and its rectangle lies whole
// inside each parent and inside the window.
::testing::AssertionResult userCanSee(const QWidget* control);

// The control's rectangle holds drawing a user can tell from its background: text not in the
// background's colour, a picture that is not empty. The check runs on a grab of the window.
::testing::AssertionResult userCanRead(const QWidget* control);

// The contrast a user meets in the control on a grab of its window, as the ratio of the relative
// luminances (1 to 21) of its background and the drawing that stands apart from it most; text is
// read at a glance from 4.5 on.
qreal shownContrast(const QWidget* control);

// Where the control's drawing lies, in its own coordinates: the bounding box of what stands
// clearly apart from its background on a grab of its window (empty when nothing does).
QRect drawnArea(const QWidget* control);

// The colour that covers most of the control on a grab of its window: its background as the
// user sees it.
QColor shownBackground(const QWidget* control);

// A mouse press and release on the control, as a user's; fails the test (and presses nothing)
// when the user could not see it. pos is in the control's coordinates, its centre by default.
void press(QWidget* control, Qt::MouseButton button = Qt::LeftButton, QPoint pos = {});
void pressNamed(QWidget& window, const QString& name);
void doublePress(QWidget* control, QPoint pos = {});

// A press and release queued behind what runs now, as a user's tap on a window still busy with
// the last one: delivered only when the event loop next takes input. Same rule as press().
void queuePress(QWidget* control, QPoint pos = {});

// Every text of the grid's shown cells (the header row and the data rows the view shows inside
// its window) is drawn whole inside its cell: measured with the cell's own font as the grid
// draws it, a text the column fits to its cell in the lines and the size the fitting gives. A
// cell that shows its whole text in a tip, and a cell the window paints itself, are left out.
::testing::AssertionResult gridTextsWhole(const Grid& grid);

// The text a user reads in the control's tip: a rich-text tip as it is laid out, without tags.
QString tipText(const QWidget* control);

// Saves a grab of the window as name + ".png" in the folder that TN_GRAB_DIR names; nothing
// without it.
void saveGrab(QWidget& window, const QString& name);

// The shown window as a user first sees it: a dialog bears a caption, its title and its close
// control can be read, every button it shows lies inside it (a label that is a click target,
// shown by its pointing hand, counts as a button), every shown label's and button's caption lies
// whole inside it, and every shown grid's texts are whole (gridTextsWhole). A page that fills
// the main window has neither title nor close of its own: they may be nullptr there. The grab is
// saved as name + ".png" in the folder that TN_GRAB_DIR names, when set, to be looked at.
void expectWindowWhole(QWidget& window, const QWidget* title, const QWidget* close, const QString& name);

} // namespace tn::test
