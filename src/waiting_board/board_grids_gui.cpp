#include "waiting_board/board_grids_gui.h"

#include "foundation/error_report.h"
#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/waiting_store.h"

namespace tn::board {

namespace {

struct ColumnLayout
{
    int col;
    const char* header;  // nullptr: none set
    int width;
};

const ColumnLayout kColumns[] = {
    {Col_번호, nullptr, 30},    {Col_num, nullptr, 35},  {Col_체크, " ", 30},     {Col_순번, "순번", 30},
    {Col_접수시간, "접수시간", 80}, {Col_연락처, "연락처", 100}, {Col_인원, "인원", 55},   {Col_경과, "경과", 55},
    {Col_방문, "방문", 40},     {Col_형태, "형태", 40},  {Col_좌석, "좌석", 55},   {Col_메뉴, "메뉴", 135},
    {Col_상태, "상태", 40},     {Col_분리, "분리", 40},
};

} // namespace

void layoutBoardGrid(Grid& grid)
{
    grid.setMaxRows(0);
    grid.setMaxCols(kBoardCols);
    grid.setRowSelection(true);
    grid.setScrollBars(false);

    grid.setRowHeight(GridAll, 56);
    grid.setRowHeight(0, 30);

    grid.setFontSize(GridAll, GridAll, 12);
    grid.setFontSize(0, GridAll, 11);
    grid.setFontSize(GridAll, 0, 11);

    for (int col : {Col_num, Col_체크, Col_순번, Col_분리, Col_메뉴})
        grid.setColHidden(col, true);

    for (const ColumnLayout& column : kColumns) {
        if (column.header)
            grid.setText(column.col, 0, QString::fromUtf8(column.header));
        grid.setColWidth(column.col, column.width);
    }

    SpreadColumnSetup(grid, Col_체크, 14);
    for (int col : {Col_순번, Col_접수시간, Col_경과, Col_상태, Col_연락처, Col_분리, Col_인원, Col_방문})
        SpreadColumnSetup(grid, col, 4);
    SpreadColumnSetup(grid, Col_메뉴, 3);
    // The service's waiting time grows past an hour ("1시간 5분"), and the one-list view's
    // 40-pixel state column holds "입장완료" and "noshow": both show whole in their columns.
    grid.setFitText(Col_경과, true);
    grid.setFitText(Col_상태, true);
    for (int col : {Col_좌석, Col_형태})
        SpreadColumnSetup(grid, col, 4);

    스프레드_색상초기화7(grid);

    // Header cells are owner-drawn: the row-header column (rows added later included) and the
    // column-header row.
    grid.setCellType(0, GridAll, GridCellType::OwnerDrawn);
    grid.setAlignment(0, Qt::AlignCenter);
    grid.setCellType(0, 0, GridCellType::OwnerDrawn);
    grid.setCellType(GridAll, 0, GridCellType::OwnerDrawn);
}

void copyStoreToGrid(const WaitingStore& store, Grid& grid)
{
    const int rows = store.rowCount();
    grid.setMaxRows(rows);
    grid.setRowTexts(1, rows, [&store](int index) { return std::span<const QString>(store.row(index).cells); });
}

bool showBoardPage(Grid& store, Grid& left, Grid& right, int selectedIndex)
{
    Grid* pages[] = {&left, &right};
    bool ok = true;
    try {
        for (Grid* page : pages) {
            page->setRedraw(false);
            page->setMaxRows(0);
            page->setMaxRows(kPageGridRows);
        }
        const int page = selectedIndex + 1;
        if (page >= 1 && store.maxRows() > 0) {
            const int first = firstStoreRow(page);
            const int lastCol = store.maxCols();
            left.setBlock(0, 1, store.block(0, first, lastCol, first + kPageGridRows - 1));
            right.setBlock(0, 1, store.block(0, first + kPageGridRows, lastCol, first + 2 * kPageGridRows - 1));
            for (Grid* grid : pages) {
                grid->setCellType(0, GridAll, GridCellType::OwnerDrawn);
                for (int row = 1; row <= grid->maxRows(); ++row)
                    grid->setTextColour(Col_상태, row, stateColour(grid->text(Col_상태, row)));
            }
        }
    } catch (const std::exception& error) {
        logException(QStringLiteral("frm웨이팅"), QStringLiteral("Load_검색페이지"), 0, error);
        ok = false;
    }
    for (Grid* page : pages)
        page->setRedraw(true);
    return ok;
}

} // namespace tn::board
