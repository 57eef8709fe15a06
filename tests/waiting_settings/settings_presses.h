#pragma once

// Presses of the settings windows' tests that need more than one press of user_view.h: a check
// or option box is pressed on its mark, a list item is chosen from the list's own drop-down.

class QAbstractButton;
class QComboBox;
class QPoint;

namespace tn {
class Grid;
}

namespace tn::test {

// Presses the mark of a check box or an option button.
void tick(QAbstractButton* box);

// Opens the drop-down of the list with a press and presses its item at index.
void choose(QComboBox* list, int index);

// Presses the grid's rows area at pos (viewport coordinates), e.g. below the last row.
void pressRowsArea(Grid& grid, const QPoint& pos);

} // namespace tn::test
