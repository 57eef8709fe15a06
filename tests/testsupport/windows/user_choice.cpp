#include "testsupport/windows/user_choice.h"

#include "foundation/grid/grid_widget.h"
#include "testsupport/windows/user_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace tn::test {

namespace {

// The cell's area, or nothing (with a failure) when a user could not see the cell.
GridCellArea visibleCell(Grid& grid, int col, int row)
{
    const GridCellArea area = grid.cellArea(col, row);
    EXPECT_NE(area.widget, nullptr) << "no cell " << col << "," << row;
    if (!area.widget)
        return {};
    EXPECT_TRUE(area.widget->rect().contains(area.rect))
        << "cell " << col << "," << row << " lies outside the part of the grid that shows it";
    if (!area.widget->rect().contains(area.rect))
        return {};
    return area;
}

// Where the row lies in the list's viewport, or nothing (with a failure) when a user could not
// see it.
QPoint visibleRowCentre(QListWidget* list, int row)
{
    EXPECT_NE(list, nullptr);
    if (!list)
        return {};
    QListWidgetItem* item = list->item(row);
    EXPECT_NE(item, nullptr) << "no row " << row;
    if (!item)
        return {};
    const QRect rect = list->visualItemRect(item);
    const bool shown = list->viewport()->rect().contains(rect);
    EXPECT_TRUE(shown) << "row " << row << " lies outside the part of the list that shows it";
    return shown ? rect.center() : QPoint();
}

} // namespace

void pressCell(Grid& grid, int col, int row, Qt::MouseButton button)
{
    const GridCellArea area = visibleCell(grid, col, row);
    if (!area.widget)
        return;
    press(area.widget, button, area.rect.center());
    QApplication::processEvents();
}

void doublePressCell(Grid& grid, int col, int row)
{
    const GridCellArea area = visibleCell(grid, col, row);
    if (!area.widget)
        return;
    doublePress(area.widget, area.rect.center());
    QApplication::processEvents();
}

void queuePressCell(Grid& grid, int col, int row)
{
    const GridCellArea area = visibleCell(grid, col, row);
    if (area.widget)
        queuePress(area.widget, area.rect.center());
}

void pressListRow(QListWidget* list, int row)
{
    const QPoint at = visibleRowCentre(list, row);
    if (!at.isNull())
        press(list->viewport(), Qt::LeftButton, at);
}

void doublePressListRow(QListWidget* list, int row)
{
    const QPoint at = visibleRowCentre(list, row);
    if (!at.isNull())
        doublePress(list->viewport(), at);
}

void pressRowsArea(Grid& grid, const QPoint& pos)
{
    press(grid.view()->viewport(), Qt::LeftButton, pos);
}

void tick(QAbstractButton* box)
{
    ASSERT_NE(box, nullptr);
    QStyleOptionButton option;
    option.initFrom(box);
    const bool radio = box->inherits("QRadioButton");
    const QRect mark = box->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                    &option, box);
    press(box, Qt::LeftButton, mark.isValid() ? mark.center() : QPoint(6, box->height() / 2));
}

void chooseWithKeys(QComboBox* combo, int index)
{
    ::testing::AssertionResult seen = userCanSee(combo);
    EXPECT_TRUE(seen) << "chose in a combo box the user cannot see";
    if (!seen || index < 0 || index >= combo->count())
        return;
    combo->setFocus();
    // Each key moves one item and reports it as chosen; the same item is chosen with a step away
    // and back.
    if (combo->currentIndex() == index) {
        const bool up = index > 0;
        QTest::keyClick(combo, up ? Qt::Key_Up : Qt::Key_Down);
        QTest::keyClick(combo, up ? Qt::Key_Down : Qt::Key_Up);
    }
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
    QApplication::processEvents();
}

void chooseFromDropDown(QComboBox* list, int index)
{
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(index >= 0 && index < list->count()) << index;
    // The drop-down ignores a release that comes within a double click's interval after it
    // opened (the second half of a double click). A user's click comes later than that; the
    // helper's comes at once, so the interval is made short while the drop-down is open and the
    // click waits for it to pass.
    const int interval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(1);
    const auto restore = qScopeGuard([interval] { QApplication::setDoubleClickInterval(interval); });
    press(list);
    QAbstractItemView* items = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return items->isVisible(); })) << "the drop-down did not open";
    QElapsedTimer open;
    open.start();
    const QModelIndex item = list->model()->index(index, list->modelColumn());
    items->scrollTo(item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return open.elapsed() > QApplication::doubleClickInterval(); }));
    QApplication::processEvents(); // the drop-down's own timer of the interval, due by now
    const QPoint at = items->visualRect(item).center();
    QTest::mouseMove(items->viewport(), at);
    press(items->viewport(), Qt::LeftButton, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !items->isVisible(); })) << "the drop-down stayed open";
}

} // namespace tn::test
