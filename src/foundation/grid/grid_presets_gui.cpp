/*
 * Prepares a Grid for use: numbered column presets, header texts and widths, sizes and scroll
 * settings, an owner-drawn header row and colour sets. Grid setup runs from the whole grid down to
 * its columns: setUpListGridLook fills a GridLook for setUpGrid, which empties and sizes the grid
 * before setUpColumns hands each column's preset number to SpreadColumnSetup. The colour functions
 * are separate from that path and share applyColourPreset, each supplying only the colours it
 * changes. Nothing is kept here between calls; all state lives in the Grid passed in.
 */
#include "foundation/grid/grid_presets_gui.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"

#include <QPainter>
#include <QTableView>

#include <exception>
#include <optional>

namespace tn {

namespace {

struct ColumnPreset
{
    GridCellType type;
    Qt::Alignment alignment;
    // Read only for Number and NumberEdit columns; the other presets carry -1, the model's value
    // for text shown as it stands.
    int decimals;
    bool thousands;
};

// An unknown number gives nullopt, which makes SpreadColumnSetup leave the column's format
// untouched.
std::optional<ColumnPreset> columnPreset(int kind)
{
    using T = GridCellType;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    switch (kind) {
    case 0: return ColumnPreset{T::Edit, left, -1, false};
    case 1: return ColumnPreset{T::Edit, centre, -1, false};
    case 2: return ColumnPreset{T::Edit, right, -1, false};
    case 3: return ColumnPreset{T::StaticText, left, -1, false};
    case 4: return ColumnPreset{T::StaticText, centre, -1, false};
    case 5: return ColumnPreset{T::StaticText, right, -1, false};
    case 6: return ColumnPreset{T::Number, left, 0, false};
    case 7: return ColumnPreset{T::NumberEdit, centre, 0, false};
    case 8: return ColumnPreset{T::Number, right, 0, false};
    case 9: return ColumnPreset{T::Number, centre, 0, true};
    case 10: return ColumnPreset{T::NumberEdit, right, 0, true};
    case 11: return ColumnPreset{T::Number, centre, 0, false};
    case 12: return ColumnPreset{T::Number, right, 0, false};
    case 13: return ColumnPreset{T::Number, right, 2, false};
    case 14:
    case 15: return ColumnPreset{T::CheckBox, Qt::AlignCenter, -1, false};
    case 16: return ColumnPreset{T::Picture, Qt::AlignCenter, -1, false};
    case 17: return ColumnPreset{T::ComboBox, left, -1, false};
    case 18: return ColumnPreset{T::Number, right, 1, true};
    default: return std::nullopt;
    }
}

// The fill step edits a copy of the grid's current colours, so a field it does not assign keeps
// its value. Since fill is a plain function pointer, the lambdas passed in cannot capture
// anything. A std::exception ends in the log under the preset's name and does not reach the
// caller.
void applyColourPreset(Grid& grid, const char* name, void (*fill)(GridColours&))
{
    try {
        // The earlier state is put back rather than plain true, so a caller that had already
        // turned redraw off does not get it turned on here.
        const bool redraw = grid.redraw();
        grid.setRedraw(false);
        GridColours colours = grid.colours();
        fill(colours);
        grid.setColours(colours);
        grid.setRedraw(redraw);
    } catch (const std::exception& error) {
        MsgLog(QStringLiteral("e)Spread->") + QString::fromUtf8(name) + QStringLiteral("(SPR:=")
               + grid.objectName() + QStringLiteral(")[0](0)") + QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

void SpreadColumnSetup(Grid& grid, int col, int kind, const QString& list)
{
    // Read before the column changes and set again afterwards, so the active row outlasts the
    // setup; 0 or less is not restored.
    const int active = grid.activeRow();
    if (const auto preset = columnPreset(kind)) {
        grid.setCellType(col, GridAll, preset->type);
        if (preset->type == GridCellType::Number || preset->type == GridCellType::NumberEdit)
            grid.setNumberFormat(col, preset->decimals, preset->thousands);
        grid.setAlignment(col, preset->alignment);
        // Items are separated by tabs and empty ones dropped: "A", two tabs, "B" gives two items,
        // not three.
        if (kind == 17)
            grid.setComboItems(col, list.split(QLatin1Char('\t'), Qt::SkipEmptyParts));
    }
    if (active > 0)
        grid.setActiveRow(active);
}

void setUpColumns(Grid& grid, std::span<const GridColumn> columns)
{
    // Starts at 0 because the row-header column also takes a header text and width. A null header
    // or a negative width leaves the grid's own setting, while a width of 0 is applied.
    for (int col = 0; col < int(columns.size()); ++col) {
        const GridColumn& column = columns[size_t(col)];
        if (column.header)
            grid.setText(col, 0, QString::fromUtf8(column.header));
        if (column.width >= 0)
            grid.setColWidth(col, column.width);
    }
    // Presets start at column 1, so one given for the row-header column is ignored.
    for (int col = 1; col < int(columns.size()); ++col) {
        if (columns[size_t(col)].preset >= 0)
            SpreadColumnSetup(grid, col, columns[size_t(col)].preset);
    }
}

void setUpGrid(Grid& grid, const GridLook& look, std::span<const GridColumn> columns)
{
    grid.setMaxRows(0);
    // The span includes the row-header column, so five entries make four data columns; it needs at
    // least that first entry.
    grid.setMaxCols(int(columns.size()) - 1);
    grid.setRowSelection(look.rowSelection);
    grid.setScrollBars(look.scrollBars);
    if (look.rowHeight > 0)
        grid.setRowHeight(GridAll, look.rowHeight);
    if (look.headerHeight > 0)
        grid.setRowHeight(0, look.headerHeight);
    // The grid-wide size precedes those for column 0 and row 0, so that it cannot overwrite the
    // narrower ones.
    if (look.fontSize > 0)
        grid.setFontSize(GridAll, GridAll, look.fontSize);
    if (look.rowHeaderFontSize > 0)
        grid.setFontSize(0, GridAll, look.rowHeaderFontSize);
    if (look.headerFontSize > 0)
        grid.setFontSize(GridAll, 0, look.headerFontSize);
    setUpColumns(grid, columns);
}

void setUpListGridLook(Grid& grid, int rowHeight, std::span<const GridColumn> columns)
{
    GridLook look;
    look.rowHeight = rowHeight;
    look.headerHeight = 25;
    look.fontSize = look.rowHeaderFontSize = look.headerFontSize = 10;
    look.rowSelection = true;
    setUpGrid(grid, look, columns);
    // Comes after setUpGrid so that it has the last word over the scroll bar setting applied
    // there.
    grid.view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ownerDrawnHeaderRow(Grid& grid)
{
    grid.setCellType(GridAll, 0, GridCellType::OwnerDrawn);
    grid.setCellType(0, 0, GridCellType::OwnerDrawn);
    // The painter keeps this pointer, so the grid must stay alive for as long as the painter can
    // be called.
    Grid* target = &grid;
    grid.setCellPainter([target](QPainter& painter, const QRect& rect, int col, int row) {
        // Owner-drawn cells outside the header row get nothing from this painter.
        if (row != 0)
            return;
        painter.fillRect(rect, QColor(232, 246, 255));
        painter.setPen(Qt::black);
        // Font and text are looked up at each paint, so later changes to the header show without
        // installing the painter again.
        painter.setFont(target->model()->cellFont(col, row));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, target->text(col, row));
    });
}

// Leaves greyArea and gridLines unassigned, so those two stay as the grid had them.
void 스프레드_색상초기화7(Grid& grid)
{
    applyColourPreset(grid, "스프레드_색상초기화7", [](GridColours& c) {
        c.oddBack = QColor(255, 255, 255);
        c.oddFore = Qt::black;
        c.evenBack = QColor(251, 253, 255);
        c.evenFore = Qt::black;
        c.selectionBack = QColor(251, 255, 236);
        // An invalid colour lets selected cells keep their own text colour.
        c.selectionFore = QColor();
        c.headerBack = QColor(251, 253, 255);
        c.headerFore = QColor(112, 112, 112);
    });
}

// Assigns every field of GridColours, so the result does not depend on the colours set before.
// Here the odd rows are tinted and the even ones white.
void 스프레드_색상초기화41_F(Grid& grid)
{
    applyColourPreset(grid, "스프레드_색상초기화41_F", [](GridColours& c) {
        c.oddBack = QColor(246, 254, 240);
        c.oddFore = Qt::black;
        c.evenBack = QColor(255, 255, 255);
        c.evenFore = Qt::black;
        c.greyArea = QColor(255, 255, 255);
        c.gridLines = QColor(217, 230, 243);
        c.selectionBack = QColor(240, 248, 255);
        c.selectionFore = QColor();
        c.headerBack = QColor(240, 245, 251);
        c.headerFore = QColor(112, 112, 112);
    });
}

} // namespace tn
