#pragma once

// The presets a window sets its grid up with: a column's cell preset, the colour presets and
// the owner-drawn header row of the menu and settings pages.

#include <QString>

namespace tn {

class Grid;

// Applies cell preset kind (0..18) to every row of column col; list is the item list of kind
// 17. Other kinds change nothing.
void SpreadColumnSetup(Grid& grid, int col, int kind, const QString& list = {});

// The header row (and the corner cell) painted as the windows of the menu and settings pages
// paint it: RGB(232, 246, 255), the text black, centred on one line. It takes the grid's cell
// painter for itself.
void ownerDrawnHeaderRow(Grid& grid);

// The colour preset of the list windows.
void 스프레드_색상초기화7(Grid& grid);
// The colour preset of the points and coupons window.
void 스프레드_색상초기화41_F(Grid& grid);

} // namespace tn
