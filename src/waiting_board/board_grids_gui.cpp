#include "waiting_board/board_grids_gui.h"

#include "foundation/error_report.h"
#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/waiting_store.h"

#include <iterator>

namespace tn::board {

namespace {

// One per column, Col_번호 to Col_분리.
constexpr GridColumn kColumns[] = {
    {nullptr, 30},      {nullptr, 35},   {" ", 30, 14},    {"순번", 30, 4},  {"접수시간", 80, 4},
    {"연락처", 100, 4}, {"인원", 55, 4}, {"경과", 55, 4},  {"방문", 40, 4},  {"형태", 40, 4},
    {"좌석", 55, 4},    {"메뉴", 135, 3}, {"상태", 40, 4}, {"분리", 40, 4},
};
static_assert(std::size(kColumns) == kBoardCols + 1);

} // namespace

void layoutBoardGrid(Grid& grid)
{
    const GridLook look{.rowHeight = 56, .headerHeight = 30, .fontSize = 12, .rowHeaderFontSize = 11,
                        .headerFontSize = 11, .rowSelection = true, .scrollBars = false};
    setUpGrid(grid, look, kColumns);
    for (int col : {Col_num, Col_체크, Col_순번, Col_분리, Col_메뉴})
        grid.setColHidden(col, true);
    // The service's waiting time grows past an hour ("1시간 5분"), and the one-list view's
    // 40-pixel state column holds "입장완료" and "noshow": both show whole in their columns.
    grid.setFitText(Col_경과, true);
    grid.setFitText(Col_상태, true);
    // A party's order lines ("▣name x2" each): a long name wraps, then ends in "…" before its
    // count, which stays whole; the whole order is in the tip.
    grid.setFitText(Col_메뉴, GridFit {.minimumPoints = kLegiblePoints, .keepCounts = true});

    스프레드_색상초기화7(grid);

    // Header cells are owner-drawn: the row-header column (rows added later included) and the
    // column-header row.
    grid.setCellType(0, GridAll, GridCellType::OwnerDrawn);
    grid.setAlignment(0, Qt::AlignCenter);
    grid.setCellType(0, 0, GridCellType::OwnerDrawn);
    grid.setCellType(GridAll, 0, GridCellType::OwnerDrawn);
}

void moveStoreToGrid(WaitingStore& store, Grid& grid)
{
    // Exchanged whole, not copied: a long list is thousands of rows of texts, and the store
    // already lays them out as the grid does. The grid's previous texts and their room come
    // back to the store, whose next fill writes into them.
    store.takeBack(grid.exchangeRows(store.handOver()));
}

void moveGridToStore(Grid& grid, WaitingStore& store)
{
    store.takeBack(grid.exchangeRows({}));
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
