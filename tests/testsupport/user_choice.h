#pragma once

// Choices a user makes beside pressing buttons (see user_view.h): a press on a grid's cell,
// which must lie whole in the part of the grid that shows it, and an item chosen in a shown
// combo box with the keyboard, as the combo reports a user's choice.

#include <Qt>

class QComboBox;

namespace tn {
class Grid;
}

namespace tn::test {

void pressCell(tn::Grid& grid, int col, int row, Qt::MouseButton button = Qt::LeftButton);
void doublePressCell(tn::Grid& grid, int col, int row);
void chooseItem(QComboBox* combo, int index);

} // namespace tn::test
