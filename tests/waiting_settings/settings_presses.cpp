/*
 * Drives check boxes, drop-down lists and grids with mouse presses at computed positions, so tests
 * go through the widgets' own event handling instead of setting values. Each helper works out a
 * point and hands it to press.
 */
#include "settings_presses.h"

#include "foundation/grid/grid_widget.h"
#include "testsupport/user_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace tn::test {

void tick(QAbstractButton* box)
{
    ASSERT_NE(box, nullptr);
    QStyleOptionButton option;
    option.initFrom(box);
    const bool radio = box->inherits("QRadioButton");
    // The style knows where the mark is drawn, and radio and check boxes have separate
    // sub-elements for it. If it gives no valid rectangle, the press lands 6 pixels from the left
    // at half height, e.g. (6, 10) in a box 20 high.
    const QRect mark = box->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                    &option, box);
    press(box, Qt::LeftButton, mark.isValid() ? mark.center() : QPoint(6, box->height() / 2));
}

void choose(QComboBox* list, int index)
{
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(index >= 0 && index < list->count()) << index;
    press(list);
    QAbstractItemView* items = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return items->isVisible(); })) << "the drop-down did not open";
    // The view shows the combo box's model column, so the index must use that column for
    // visualRect to find the item.
    const QModelIndex item = list->model()->index(index, list->modelColumn());
    items->scrollTo(item);
    // The drop-down ignores a release that comes as quickly as the second half of a double
    // click after it opened, and picks the item under the pointer.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Taken after scrollTo, since scrolling changes the item's rectangle; the point is in viewport
    // coordinates, which is why both the move and the press go to the viewport.
    const QPoint at = items->visualRect(item).center();
    QTest::mouseMove(items->viewport(), at);
    press(items->viewport(), Qt::LeftButton, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !items->isVisible(); })) << "the drop-down stayed open";
}

void pressRowsArea(Grid& grid, const QPoint& pos)
{
    press(grid.view()->viewport(), Qt::LeftButton, pos);
}

} // namespace tn::test
