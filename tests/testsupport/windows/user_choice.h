#pragma once

// Choices a user makes beside pressing buttons (see user_view.h): a press on a grid's cell or
// a list's row, which must lie whole in the part of the grid or list that shows it, a press on
// a check or option box's mark, and an item chosen in a shown combo box, as the combo reports a
// user's choice.

#include <Qt>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QPoint;

namespace tn {
class Grid;
}

namespace tn::test {

// Presses a cell of a grid (row 0 the header row, column 0 the row numbers).
void pressCell(tn::Grid& grid, int col, int row, Qt::MouseButton button = Qt::LeftButton);
void doublePressCell(tn::Grid& grid, int col, int row);
// The press queued behind what runs now (see queuePress).
void queuePressCell(tn::Grid& grid, int col, int row);

// Presses the grid's rows area at pos (viewport coordinates), e.g. below the last row.
void pressRowsArea(tn::Grid& grid, const QPoint& pos);

// Presses the row of a list (0 the first).
void pressListRow(QListWidget* list, int row);
void doublePressListRow(QListWidget* list, int row);

// Presses the mark of a check box or an option button.
void tick(QAbstractButton* box);

// Focuses the combo box and steps to its item at index with the arrow keys, one item a key.
void chooseWithKeys(QComboBox* combo, int index);

// Opens the drop-down of the list with a press and presses its item at index.
void chooseFromDropDown(QComboBox* list, int index);

} // namespace tn::test
