#pragma once

// The presets a window sets its grid up with: a column's cell preset, a list of columns, the
// colour presets and the owner-drawn header row of the menu and settings pages.

#include <QString>

#include <span>

namespace tn {

class Grid;

// Applies cell preset kind (0..18) to every row of column col; list is the item list of kind
// 17. Other kinds change nothing.
void SpreadColumnSetup(Grid& grid, int col, int kind, const QString& list = {});

// One column of a grid as a window sets it up: its header (UTF-8; nullptr leaves the header cell
// as it is), its width in pixels (-1 leaves it) and the cell preset of its data cells
// (SpreadColumnSetup's kind; -1 leaves them).
struct GridColumn
{
    const char* header = nullptr;
    int width = -1;
    int preset = -1;
};

// Sets columns 0, 1, ... as the list gives them: every header and width, then the presets of the
// data columns (column 0, the row-header column, takes none).
void setUpColumns(Grid& grid, std::span<const GridColumn> columns);

// The frame of a list grid: row heights in pixels and font sizes in points (0 leaves one as it
// is), whether a click picks a whole row, whether scroll bars show.
struct GridLook
{
    int rowHeight = 0;          // every data row, also those added later
    int headerHeight = 0;       // row 0
    int fontSize = 0;           // every cell
    int rowHeaderFontSize = 0;  // column 0
    int headerFontSize = 0;     // row 0
    bool rowSelection = false;
    bool scrollBars = true;
};

// Empties the grid, gives it the list's columns (column 0 is the list's first) and sets it up:
// the look, then setUpColumns.
void setUpGrid(Grid& grid, const GridLook& look, std::span<const GridColumn> columns);

// A list grid of the settings and the points and coupons windows, set up with setUpGrid: rows of
// rowHeight pixels under a header row of 25, font size 10 throughout, one whole row selected at a
// time, scrolled up and down only (the last column may run under the scroll bar).
void setUpListGridLook(Grid& grid, int rowHeight, std::span<const GridColumn> columns);

// The header row (and the corner cell) painted as the windows of the menu and settings pages
// paint it: RGB(232, 246, 255), the text black, centred on one line. It takes the grid's cell
// painter for itself.
void ownerDrawnHeaderRow(Grid& grid);

// The colour preset of the list windows.
void 스프레드_색상초기화7(Grid& grid);
// The colour preset of the points and coupons window.
void 스프레드_색상초기화41_F(Grid& grid);

} // namespace tn
