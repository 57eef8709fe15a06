/*
 * Checks the waiting board's paging: a store grid holding the rows is copied into a left and a
 * right page grid, and the tests read the cells back from those two. Each page test fills the
 * store first, lays out both page grids, then calls showBoardPage with a page index counted from
 * zero. The remaining tests cover the state colours, the menu tip text, the page buttons'
 * wrap-around and the column layout. The tests share no grids, so they can run in any order.
 */
#include "foundation/grid/grid_widget.h"
#include "waiting_board/board_grids_gui.h"
#include "waiting_board/board_pages.h"

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::board;

namespace {

// A store of n rows whose entry number (column 1) is 100 + the row, with text in every column.
void fillStore(Grid& store, int rows)
{
    // A freshly laid-out grid has 0 rows, as the last test checks, so the row count is set before
    // any text goes in. With rows = 0 the loop is skipped and the store stays empty.
    layoutBoardGrid(store);
    store.setMaxRows(rows);
    for (int r = 1; r <= rows; ++r) {
        store.setText(Col_번호, r, QString::number(r));
        store.setText(Col_num, r, QString::number(100 + r));
        store.setText(Col_상태, r, QStringLiteral("접수"));
        store.setText(Col_분리, r, QStringLiteral("분리%1").arg(r));
    }
}

// Runs to the page's own maxRows, so comparing the whole list also checks that the page has
// exactly ten rows.
QStringList entryNumbers(const Grid& page)
{
    QStringList numbers;
    for (int r = 1; r <= page.maxRows(); ++r)
        numbers << page.text(Col_num, r);
    return numbers;
}

// Builds the expected list: first is a store row counted from 1, and pad adds blank rows at the
// end. numbersFrom(11, 5, 5) gives "111" to "115" and then five null strings, which compare equal
// to empty cell text.
QStringList numbersFrom(int first, int count, int pad)
{
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers << QString::number(100 + first + i);
    for (int i = 0; i < pad; ++i)
        numbers << QString();
    return numbers;
}

} // namespace

TEST(BoardPages, PageCopyFillsBothGridsWithTenRowsEach)
{
    // Page index i covers store rows 20i + 1 to 20i + 20, ten on each side. With 25 rows, index 1
    // starts at row 21: the left grid gets 21 to 25 and five blanks, the right grid ten blanks.
    const struct {
        int storeRows;
        int selectedIndex;
        QStringList left, right;
    } cases[] = {
        {0, 0, numbersFrom(0, 0, 10), numbersFrom(0, 0, 10)},
        {15, 0, numbersFrom(1, 10, 0), numbersFrom(11, 5, 5)},
        {25, 0, numbersFrom(1, 10, 0), numbersFrom(11, 10, 0)},
        {25, 1, numbersFrom(21, 5, 5), numbersFrom(0, 0, 10)},
        {25, -1, numbersFrom(0, 0, 10), numbersFrom(0, 0, 10)},  // no page chosen
    };
    for (const auto& c : cases) {
        Grid store, left, right;
        fillStore(store, c.storeRows);
        layoutBoardGrid(left);
        layoutBoardGrid(right);
        // The call has to return true for an empty store and for index -1 too.
        EXPECT_TRUE(showBoardPage(store, left, right, c.selectedIndex));
        EXPECT_EQ(entryNumbers(left), c.left) << c.storeRows << " rows, page index " << c.selectedIndex;
        EXPECT_EQ(entryNumbers(right), c.right) << c.storeRows << " rows, page index " << c.selectedIndex;
        EXPECT_TRUE(left.redraw());
        EXPECT_TRUE(right.redraw());
    }
}

TEST(BoardPages, PageCopyTakesEveryColumnAndDropsWhatThePageHeld)
{
    Grid store, left, right;
    fillStore(store, 25);
    layoutBoardGrid(left);
    layoutBoardGrid(right);
    showBoardPage(store, left, right, 1);
    EXPECT_EQ(left.text(Col_번호, 1), "21");
    EXPECT_EQ(left.text(Col_분리, 5), "분리25");
    EXPECT_EQ(left.cellType(Col_번호, 3), GridCellType::OwnerDrawn);
    left.setCheckValue(Col_체크, 2, 1);
    left.setTextColour(Col_인원, 2, Qt::green);
    // The check mark and the colour were set on the page only, not in the store, so copying the
    // same page again must clear both.
    showBoardPage(store, left, right, 1);
    EXPECT_EQ(left.text(Col_체크, 2), "");
    EXPECT_FALSE(left.textColour(Col_인원, 2).isValid());
}

TEST(BoardPages, StateCellsAreColouredByState)
{
    // Matching is exact and case-sensitive: "noshow" is grey, while "NOSHOW" gets the same blue as
    // an empty state.
    const struct {
        const char* state;
        QColor colour;
    } cases[] = {
        {"호출", QColor(255, 0, 0)},      {"입장완료", QColor(255, 0, 0)}, {"계산완료", QColor(255, 0, 0)},
        {"취소", QColor(110, 110, 110)},  {"noshow", QColor(110, 110, 110)}, {"접수", QColor(0, 141, 238)},
        {"안내", QColor(0, 141, 238)},    {"", QColor(0, 141, 238)},     {"NOSHOW", QColor(0, 141, 238)},
    };
    Grid store, left, right;
    // The nine states fill rows 1 to 9 of the left grid. More than ten would run over into the
    // right grid, and the lookups in left below would no longer match.
    fillStore(store, int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i)
        store.setText(Col_상태, i + 1, QString::fromUtf8(cases[i].state));
    layoutBoardGrid(left);
    layoutBoardGrid(right);
    showBoardPage(store, left, right, 0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(stateColour(QString::fromUtf8(cases[i].state)), cases[i].colour) << cases[i].state;
        EXPECT_EQ(left.textColour(Col_상태, i + 1), cases[i].colour) << cases[i].state;
    }
    // The empty rows after the last party get the third colour as well.
    EXPECT_EQ(right.textColour(Col_상태, 10), QColor(0, 141, 238));
}

TEST(BoardPages, MenuTipListsOnePiecePerLine)
{
    // A blank followed by the sign becomes a line break and the sign is kept. A leading blank
    // therefore leaves an empty first line.
    const struct {
        const char* cell;
        const char* tip;
    } cases[] = {
        {"A ▣B ▣C", "A\r\n▣B\r\n▣C"},
        {"김밥 2", "김밥 2"},
        {"", ""},
        {"A▣B", "A▣B"},  // no blank before the sign: one piece
        {" ▣B", "\r\n▣B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menuTipText(QString::fromUtf8(c.cell)), QString::fromUtf8(c.tip)) << c.cell;
}

TEST(BoardPages, PageButtonsWrapAroundBothEnds)
{
    // Index -1 means no page is chosen: next goes to 0 and previous to the last page. Plain modulo
    // would not do for previous, since (-1 - 1 + 3) % 3 is 1, not the expected 2.
    const struct {
        int selected, count, previous, next;
    } cases[] = {
        {0, 5, 4, 1}, {4, 5, 3, 0}, {2, 5, 1, 3}, {0, 1, 0, 0}, {-1, 3, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(previousPageIndex(c.selected, c.count), c.previous) << c.selected << "/" << c.count;
        EXPECT_EQ(nextPageIndex(c.selected, c.count), c.next) << c.selected << "/" << c.count;
    }
}

TEST(BoardPages, GridLayoutGivesColumnsHeadersAndVisibility)
{
    Grid grid;
    layoutBoardGrid(grid);
    EXPECT_EQ(grid.maxRows(), 0);
    EXPECT_EQ(grid.maxCols(), 13);
    // Columns are given as plain numbers, so a change in the numbering of the Col_ constants does
    // not shift these expectations.
    const struct {
        int col;
        const char* header;
        bool hidden;
    } columns[] = {
        {2, " ", true},      {3, "순번", true},  {4, "접수시간", false}, {5, "연락처", false}, {6, "인원", false},
        {7, "경과", false},  {8, "방문", false}, {9, "형태", false},     {10, "좌석", false},  {11, "메뉴", true},
        {12, "상태", false}, {13, "분리", true}, {1, "", true},
    };
    for (const auto& c : columns) {
        EXPECT_EQ(grid.text(c.col, 0), QString::fromUtf8(c.header)) << c.col;
        EXPECT_EQ(grid.isColHidden(c.col), c.hidden) << c.col;
        EXPECT_EQ(grid.cellType(c.col, 0), GridCellType::OwnerDrawn) << c.col;
    }
    EXPECT_EQ(grid.cellType(0, 0), GridCellType::OwnerDrawn);
    EXPECT_EQ(grid.rowHeight(0), 30);
    EXPECT_EQ(grid.rowHeight(GridAll), 56);
    EXPECT_EQ(grid.fontSize(4, 1), 12);
    EXPECT_EQ(grid.fontSize(0, 1), 11);
    EXPECT_EQ(grid.fontSize(4, 0), 11);
    // The row is added after the layout, so it must take its cell types from what the layout set
    // for the columns.
    grid.setMaxRows(1);
    EXPECT_EQ(grid.cellType(Col_체크, 1), GridCellType::CheckBox);
    EXPECT_EQ(grid.cellType(Col_번호, 1), GridCellType::OwnerDrawn);
    // The mask drops the vertical alignment bits, leaving only the horizontal part to compare.
    EXPECT_EQ(grid.alignment(Col_메뉴) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}
