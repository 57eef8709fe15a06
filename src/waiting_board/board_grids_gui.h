#pragma once

// The board's three grids: their layout, the copying of a page out of the store and the
// painting of their header cells.

#include <QString>

class QPainter;
class QRect;

namespace tn {
class Grid;
}

namespace tn::board {

// Columns, header texts, widths, fonts, cell kinds and colours of one board grid; no rows.
void layoutBoardGrid(Grid& grid);

// Puts page (selectedIndex + 1) of the store into the two page grids (ten rows each, empty
// rows past the store's end) and colours their state cells. selectedIndex < 0 (no page chosen)
// or an empty store leaves both grids with ten empty rows. Throws nothing; false after an error.
bool showBoardPage(Grid& store, Grid& left, Grid& right, int selectedIndex);

// The look of a header cell: the button colour with its text in white, centred on one line.
void paintBoardHeaderCell(QPainter& painter, const QRect& rect, const QString& text);

} // namespace tn::board
