/*
 * Sets up a grid for order lines and their options, then fills it from prepared rows.
 * layOutOrderGrid has to run first, since it sets up the six columns that showOrderRows writes to
 * by number and installs the header painter. showOrderRows can then run again for another order,
 * as it replaces the rows. Grid row 0 is the header, so data starts at row 1.
 */
#include "waiting_entry/order_grid_gui.h"

#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QPainter>

namespace tn {

void layOutOrderGrid(Grid& grid, const OrderGridLook& look)
{
    const auto& w = look.widths;
    const bool aligned = look.namesLeftPricesRight;
    const GridColumn columns[] = {
        {"NO", w[0]},  {"AN", w[1]}, {"메뉴", w[2], aligned ? 3 : 4}, {"갯수", w[3], 4}, {"가격", w[4], aligned ? 5 : 4},
        {"구분", w[5], 4},
    };
    setUpGrid(grid, {.rowHeight = look.rowHeight, .headerHeight = look.headerHeight, .fontSize = 11}, columns);
    // Columns 1 and 5 are hidden rather than left out, so the column numbers used in showOrderRows
    // stay put; column 5 still receives each row's kind.
    grid.setColHidden(1, true);
    grid.setColHidden(5, true);
    // A long name wraps at its blanks and ends in "…", whole in the tip.
    grid.setFitText(2, GridFit {.minimumPoints = kLegiblePoints});
    스프레드_색상초기화7(grid);
    installAccentHeaders(grid);
}

void showOrderRows(Grid& grid, const QVector<OrderGridRow>& rows, const OrderGridLook& look)
{
    // Emptied first because some cells are not rewritten below: depending on the look, column 0
    // and the row height are left alone and could otherwise keep an earlier order's values.
    grid.setMaxRows(0);
    grid.setMaxRows(int(rows.size()));
    int lineNumber = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const int row = i + 1;
        const OrderGridRow& line = rows[i];
        const bool main = line.kind == QLatin1String("main");
        // Rows of kind main, sub, main are numbered 1, blank, 2.
        if (look.numberedLines)
            grid.setText(0, row, main ? QString::number(++lineNumber) : QString());
        grid.setText(2, row, line.name);
        grid.setText(3, row, line.count);
        grid.setText(4, row, line.price);
        grid.setText(5, row, line.kind);
        grid.setTextColour(GridAll, row, main ? QColor(0, 0, 0) : QColor(80, 80, 80));
        grid.setFontSize(GridAll, row, main ? 11 : 10);
        if (look.shownRowHeight > 0)
            grid.setRowHeight(row, look.shownRowHeight);
    }
}

void installAccentHeaders(Grid& grid)
{
    grid.setCellType(0, GridAll, GridCellType::OwnerDrawn);
    grid.setCellType(GridAll, 0, GridCellType::OwnerDrawn);
    grid.setCellType(0, 0, GridCellType::OwnerDrawn);
    // The painter holds a reference to the grid and reads the text at paint time, so the grid must
    // outlive it.
    grid.setCellPainter([&grid](QPainter& painter, const QRect& rect, int col, int row) {
        if (col != 0 && row != 0)
            return;
        paintPageHeaderCell(painter, rect, grid.text(col, row));
    });
}

} // namespace tn
