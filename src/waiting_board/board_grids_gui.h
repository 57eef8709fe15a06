#pragma once

// The board's three grids: their layout and the copying of a page out of the store. Their
// header cells are painted as the other pages paint theirs (paintPageHeaderCell).

#include <QString>

namespace tn {
class Grid;
class WaitingStore;
}

namespace tn::board {

// Columns, header texts, widths, fonts, cell kinds and colours of one board grid; no rows.
void layoutBoardGrid(Grid& grid);

// The whole store into the store grid, which gets one row for each of the store's and takes
// their texts over (the store's rows are in the grid's own layout); the store keeps each row's
// number, by which the checked and the chosen parties are found.
void moveStoreToGrid(WaitingStore& store, Grid& grid);

// The store grid's rows back into the store before a refill, which keeps those whose records
// come again unchanged; the grid is left without rows.
void moveGridToStore(Grid& grid, WaitingStore& store);

// Puts page (selectedIndex + 1) of the store into the two page grids (ten rows each, empty
// rows past the store's end) and colours their state cells. selectedIndex < 0 (no page chosen)
// or an empty store leaves both grids with ten empty rows. Throws nothing; false after an error.
bool showBoardPage(Grid& store, Grid& left, Grid& right, int selectedIndex);

} // namespace tn::board
