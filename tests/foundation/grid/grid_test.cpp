#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "testsupport/windows/user_choice.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>

using namespace tn;

namespace {

// A grid of cols x rows whose cell (c, r) reads "c,r", headers included.
void fill(Grid& grid, int cols, int rows)
{
    grid.setMaxCols(cols);
    grid.setMaxRows(rows);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c)
            grid.setText(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
}

} // namespace

TEST(Grid, HeadersAreRowAndColumnZeroOfTheViewAndDataIsOneBased)
{
    Grid grid;
    fill(grid, 3, 2);
    QAbstractItemModel* model = grid.view()->model();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "1,0");
    EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), "0,2");
    EXPECT_EQ(model->index(0, 0).data().toString(), "1,1");
    EXPECT_EQ(model->index(1, 2).data().toString(), "3,2");
    // Outside the grid: nothing read, nothing written.
    grid.setText(4, 1, "x");
    grid.setText(1, 3, "x");
    EXPECT_EQ(grid.text(4, 1), "");
    EXPECT_EQ(grid.text(1, 3), "");
    EXPECT_EQ(grid.text(-1, 1), "");
}

TEST(Grid, AllMeansEveryDataRowOrColumnButNotTheHeaders)
{
    const struct {
        int col, row;
        QStringList changed;  // cells "c,r" that read "x" afterwards
    } cases[] = {
        {2, GridAll, {"2,1", "2,2"}},
        {GridAll, 1, {"1,1", "2,1", "3,1"}},
        {GridAll, GridAll, {"1,1", "2,1", "3,1", "1,2", "2,2", "3,2"}},
        {0, GridAll, {"0,1", "0,2"}},
        {GridAll, 0, {"1,0", "2,0", "3,0"}},
    };
    for (const auto& c : cases) {
        Grid grid;
        fill(grid, 3, 2);
        grid.setText(c.col, c.row, "x");
        QStringList changed;
        for (int r = 0; r <= 2; ++r)
            for (int col = 0; col <= 3; ++col)
                if (grid.text(col, r) == "x")
                    changed << QStringLiteral("%1,%2").arg(col).arg(r);
        EXPECT_EQ(changed, c.changed) << c.col << "/" << c.row;
    }
}

TEST(Grid, BlockCopyPadsPastTheLastRowAndWritesAtTheGivenCell)
{
    Grid store;
    fill(store, 3, 4);
    const GridBlock block = store.block(0, 3, 3, 5);  // rows 3, 4 and one past the end
    ASSERT_EQ(block.cols, 4);
    ASSERT_EQ(block.rows, 3);
    EXPECT_EQ(block.at(0, 0), "0,3");
    EXPECT_EQ(block.at(3, 1), "3,4");
    EXPECT_EQ(block.at(2, 2), "");

    Grid page;
    page.setMaxCols(3);
    page.setMaxRows(2);
    page.setBlock(1, 2, block);  // only the part inside the page lands
    EXPECT_EQ(page.text(1, 2), "0,3");
    EXPECT_EQ(page.text(3, 2), "2,3");
    EXPECT_EQ(page.text(1, 1), "");
    EXPECT_EQ(page.text(0, 2), "");

    store.copyToClipboard(1, 1, 2, 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1,1\t2,1\r\n1,2\t2,2");
}

TEST(Grid, MovedBlocksAndRowTextsLandAsCopiedOnesDo)
{
    Grid store;
    fill(store, 3, 4);
    Grid copied;
    Grid moved;
    for (Grid* grid : {&copied, &moved}) {
        grid->setMaxCols(3);
        grid->setMaxRows(2);
    }
    const GridBlock block = store.block(0, 3, 3, 5);
    copied.setBlock(1, 2, block);
    moved.setBlock(1, 2, store.block(0, 3, 3, 5));
    for (int col = 0; col <= 3; ++col)
        for (int row = 0; row <= 2; ++row)
            EXPECT_EQ(moved.text(col, row), copied.text(col, row)) << col << "," << row;

    // Rows in the grid's own layout: texts past the last column are left out, rows past the
    // last row too.
    const std::vector<std::vector<QString>> rows = {{"a0", "a1", "a2", "a3", "a4"}, {"b0"}, {"c0", "c1"}};
    Grid grid;
    grid.setMaxCols(3);
    grid.setMaxRows(2);
    grid.setRowTexts(1, 3, [&rows](int index) { return std::span<const QString>(rows[size_t(index)]); });
    EXPECT_EQ(grid.text(3, 1), "a3");
    EXPECT_EQ(grid.text(0, 2), "b0");
    EXPECT_EQ(grid.text(1, 2), "");

    // Changed in place: a caller can exchange its texts for the cells' previous ones, and rows
    // past the last row are not handed out.
    std::vector<std::vector<QString>> swapped = {{"x0", "x1", "x2", "x3", "x4"}, {"y0", "y1"}, {"z0"}};
    grid.editRowTexts(1, 3, [&swapped](int index, std::span<QString> cells) {
        std::vector<QString>& mine = swapped[size_t(index)];
        std::swap_ranges(mine.begin(), mine.begin() + std::ptrdiff_t(std::min(mine.size(), cells.size())), cells.begin());
    });
    EXPECT_EQ(grid.text(3, 1), "x3");
    EXPECT_EQ(grid.text(1, 2), "y1");
    EXPECT_EQ(grid.text(2, 2), "");
    EXPECT_EQ(swapped[0], (std::vector<QString> {"a0", "a1", "a2", "a3", "x4"}));
    EXPECT_EQ(swapped[1], (std::vector<QString> {"b0", ""}));
    EXPECT_EQ(swapped[2], (std::vector<QString> {"z0"}));
}

TEST(Grid, ExchangedRowsGiveBackTheTextsTheGridHadWithTheirRoom)
{
    Grid grid;
    fill(grid, 2, 2);
    grid.setTextColour(1, GridAll, Qt::blue);
    grid.setTextColour(2, 1, Qt::red);
    QSignalSpy removed(grid.view()->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(grid.view()->model(), &QAbstractItemModel::rowsInserted);
    // Row 0 of the texts only holds the header's places; three rows, the last cut short.
    GridTexts back = grid.exchangeRows({"x", "x", "x", "a0", "a1", "a2", "b0", "b1", "b2", "c0"});
    ASSERT_EQ(grid.maxRows(), 3);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    const QStringList texts = {grid.text(1, 0), grid.text(1, 1), grid.text(2, 2), grid.text(0, 3), grid.text(1, 3)};
    EXPECT_EQ(texts, QStringList({"1,0", "a1", "b2", "c0", ""}));
    EXPECT_EQ(grid.textColour(1, 3), QColor(Qt::blue)) << "a column's format covers the new rows";
    EXPECT_EQ(grid.textColour(2, 1), QColor()) << "a cell's own colour goes with its row";
    // The texts the grid had come back as they stood, the header's places emptied.
    EXPECT_EQ(back, (GridTexts {"", "", "", "0,1", "1,1", "2,1", "0,2", "1,2", "2,2"}));

    // The room goes in and comes out again whole, without a text copied or made.
    std::fill(back.begin() + 3, back.end(), QStringLiteral("p"));
    const QString* room = back.data();
    back = grid.exchangeRows(std::move(back));
    EXPECT_EQ(grid.maxRows(), 2);
    EXPECT_EQ(grid.text(2, 2), "p");
    EXPECT_EQ(back.size(), 12u);
    EXPECT_EQ(back[9], "c0");
    EXPECT_EQ(back[10], "") << "the row cut short came back filled up";
    EXPECT_EQ(grid.exchangeRows({}).data(), room);
    EXPECT_EQ(grid.maxRows(), 0);

    // A grid emptied by its row count still hands its room back, with only the header's places.
    grid.exchangeRows(std::move(back));
    const size_t capacity = size_t(grid.maxRows() + 1) * 3;
    grid.setMaxRows(0);
    back = grid.exchangeRows({});
    EXPECT_EQ(back.size(), 3u);
    EXPECT_GE(back.capacity(), capacity);
    EXPECT_EQ(grid.text(2, 0), "2,0");
}

TEST(Grid, RowsInARoomKeepEveryFormatAndTheRoomGoesWithThem)
{
    Grid grid;
    fill(grid, 2, 2);
    grid.setCellType(0, GridAll, GridCellType::OwnerDrawn);
    grid.setCellType(GridAll, 0, GridCellType::CheckBox);
    grid.setTextColour(2, 1, Qt::red);
    grid.setFontSize(1, 0, 15);
    // A long list's texts in a room of their own: the cell formats in use grow with them.
    const auto room = RoomAllocator<QString>::inNewRoom(1u << 20);
    GridTexts cells(room);
    for (int i = 0; i < 3 * 1001; ++i)
        cells.push_back(QString::number(i));
    grid.exchangeRows(std::move(cells));
    ASSERT_EQ(grid.maxRows(), 1000);
    EXPECT_EQ(grid.text(2, 1000), "3002");
    EXPECT_EQ(grid.cellType(1, 0), GridCellType::CheckBox) << "the header row keeps its formats";
    EXPECT_EQ(grid.fontSize(1, 0), 15);
    EXPECT_EQ(grid.cellType(0, 1000), GridCellType::OwnerDrawn) << "a column's format covers the new rows";
    EXPECT_EQ(grid.cellType(1, 1000), GridCellType::StaticText);
    EXPECT_EQ(grid.textColour(2, 1), QColor()) << "a cell's own colour goes with its row";
    grid.setTextColour(2, 999, Qt::blue);
    grid.setCellType(1, 1000, GridCellType::Number);
    EXPECT_EQ(grid.textColour(2, 999), QColor(Qt::blue));
    EXPECT_EQ(grid.cellType(1, 1000), GridCellType::Number);
    EXPECT_EQ(grid.textColour(2, 1000), QColor());
    // Handed out again, the texts take their room along; the grid goes on as before.
    const GridTexts back = grid.exchangeRows({});
    EXPECT_EQ(back.get_allocator(), room);
    EXPECT_EQ(back[3 * 1000 + 2], "3002");
    grid.setMaxRows(3);
    grid.setText(1, 3, "z");
    EXPECT_EQ(grid.text(1, 3), "z");
    EXPECT_EQ(grid.cellType(0, 3), GridCellType::OwnerDrawn);
}

TEST(Grid, CheckedRowsAreTheRowsWhoseCheckValueIsOne)
{
    const char* texts[] = {"1", "0", "", " 1", "01", "1 ", "2", "+1", "x", "11", "-1", "1"};
    Grid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(int(std::size(texts)));
    std::vector<int> expected;
    for (int row = 1; row <= grid.maxRows(); ++row) {
        grid.setText(2, row, QString::fromUtf8(texts[row - 1]));
        if (grid.checkValue(2, row) == 1)
            expected.push_back(row);
    }
    EXPECT_EQ(grid.rowsCheckedIn(2), expected);
    EXPECT_EQ(expected, (std::vector<int> {1, 4, 5, 6, 8, 12}));
    EXPECT_TRUE(grid.rowsCheckedIn(7).empty());
}

TEST(Grid, EmptyingTheGridForgetsCellFormatsButKeepsColumnAndHeaderFormats)
{
    Grid grid;
    fill(grid, 2, 2);
    grid.setCellType(GridAll, 0, GridCellType::OwnerDrawn);
    grid.setTextColour(1, GridAll, Qt::blue);
    grid.setTextColour(1, 2, Qt::red);
    grid.setCellType(2, 1, GridCellType::OwnerDrawn);
    EXPECT_EQ(grid.textColour(1, 2), QColor(Qt::red));
    EXPECT_EQ(grid.textColour(1, 1), QColor(Qt::blue));
    grid.setMaxRows(0);
    grid.setMaxRows(2);
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(grid.textColour(1, 2), QColor(Qt::blue));
    EXPECT_EQ(grid.cellType(2, 1), GridCellType::StaticText);
    EXPECT_EQ(grid.cellType(1, 0), GridCellType::OwnerDrawn);
    EXPECT_EQ(grid.text(2, 0), "2,0");
    // A column type covers rows added later.
    grid.setCellType(2, GridAll, GridCellType::CheckBox);
    grid.setMaxRows(5);
    EXPECT_EQ(grid.cellType(2, 5), GridCellType::CheckBox);
}

TEST(Grid, ReplacedRowsAreTheGivenTextsUnderTheOldHeaderWithoutTheOldCellFormats)
{
    Grid grid;
    fill(grid, 2, 3);
    grid.setCellType(GridAll, 0, GridCellType::OwnerDrawn);
    grid.setTextColour(1, GridAll, Qt::blue);
    grid.setTextColour(1, 2, Qt::red);
    grid.setColHidden(2, true);
    grid.selectRow(3);
    QSignalSpy removed(grid.view()->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(grid.view()->model(), &QAbstractItemModel::rowsInserted);
    // Row 0 of the texts only holds the header's places; the last row is cut short.
    grid.replaceRows({"x", "x", "x", "", "a1", "a2", "", "b1"});
    ASSERT_EQ(grid.maxRows(), 2);
    EXPECT_EQ(grid.view()->model()->rowCount(), 2);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    const QStringList header = {grid.text(0, 0), grid.text(1, 0), grid.text(2, 0)};
    EXPECT_EQ(header, QStringList({"0,0", "1,0", "2,0"}));
    const QStringList rows = {grid.text(1, 1), grid.text(2, 1), grid.text(1, 2), grid.text(2, 2)};
    EXPECT_EQ(rows, QStringList({"a1", "a2", "b1", ""}));
    EXPECT_EQ(grid.textColour(1, 2), QColor(Qt::blue)) << "a cell's own colour goes with its row";
    EXPECT_EQ(grid.cellType(1, 0), GridCellType::OwnerDrawn);
    EXPECT_TRUE(grid.isColHidden(2));
    EXPECT_EQ(grid.selectedRow(), 0);

    // The room of the rows' texts is handed out empty, the header staying, and comes back filled.
    GridTexts room = grid.takeRows();
    EXPECT_EQ(grid.maxRows(), 0);
    EXPECT_TRUE(room.empty());
    EXPECT_GE(room.capacity(), 9u);
    EXPECT_EQ(grid.text(1, 0), "1,0");
    room.assign({"", "", "", "", "c1", "c2"});
    grid.replaceRows(std::move(room));
    EXPECT_EQ(grid.text(2, 1), "c2");
    EXPECT_EQ(grid.text(2, 0), "2,0");

    // No rows at all, not even the header's places: an empty grid with its header.
    grid.replaceRows({});
    EXPECT_EQ(grid.maxRows(), 0);
    EXPECT_EQ(grid.text(1, 0), "1,0");
}

namespace {

// Rows whose cell (c, r) of the columns it gives (all but column 2) reads "c:r", each text
// counted as it is made.
class CountingSource final : public GridCellSource
{
public:
    explicit CountingSource(int* made) : m_made(made) {}
    bool gives(int col) const override { return col != 2; }
    QString text(int col, int row) const override
    {
        ++*m_made;
        return QStringLiteral("%1:%2").arg(col).arg(row);
    }

private:
    int* m_made;
};

// A grid of three columns under the header of fill(), its rows made by a CountingSource.
void fillFromSource(Grid& grid, int rows, int* made)
{
    fill(grid, 3, 1);
    grid.replaceRows(rows, std::make_unique<CountingSource>(made));
}

} // namespace

TEST(Grid, RowsFromASourceMakeEachTextWhenFirstReadAndOnlyOnce)
{
    Grid grid;
    fill(grid, 3, 2);
    grid.setTextColour(1, 2, Qt::red);
    QSignalSpy removed(grid.view()->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(grid.view()->model(), &QAbstractItemModel::rowsInserted);
    int made = 0;
    grid.replaceRows(1000, std::make_unique<CountingSource>(&made));
    ASSERT_EQ(grid.maxRows(), 1000);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(made, 0) << "nothing is made before it is read";
    EXPECT_EQ(grid.text(1, 0), "1,0") << "the header stays the grid's";
    EXPECT_EQ(grid.textColour(1, 2), QColor()) << "a cell's own colour goes with its row";

    // Each reader sees the texts as if they had been handed in, each made once.
    EXPECT_EQ(grid.text(3, 1000), "3:1000");
    EXPECT_EQ(grid.view()->model()->index(999, 2).data().toString(), "3:1000");
    EXPECT_EQ(grid.model()->displayText(3, 1000), "3:1000");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(grid.text(2, 5), "") << "a column the source does not give starts empty";
    EXPECT_EQ(made, 1);
    const GridBlock block = grid.block(0, 499, 3, 501);
    EXPECT_EQ(block.cells, (std::vector<QString> {"0:499", "1:499", "", "3:499", "0:500", "1:500", "", "3:500",
                                                  "0:501", "1:501", "", "3:501"}));
    EXPECT_EQ(made, 10);
    EXPECT_EQ(grid.block(0, 499, 3, 501).cells, block.cells);
    EXPECT_EQ(made, 10);

    // A cell written before it is read keeps what was written; one read first, then written,
    // too. The tick column of such rows is the window's.
    grid.setText(1, 7, "own");
    grid.setText(3, 1000, "again");
    grid.setText(2, 8, "1");
    EXPECT_EQ(grid.text(1, 7), "own");
    EXPECT_EQ(grid.text(3, 1000), "again");
    EXPECT_EQ(grid.rowsCheckedIn(2), std::vector<int> {8});
    EXPECT_EQ(made, 10);
    grid.setBlock(0, 9, GridBlock(4, 1));
    EXPECT_EQ(grid.text(1, 9), "");
    EXPECT_EQ(made, 10);
}

TEST(Grid, RowsFromASourceMoveChangeAndGoOutWithTheirTexts)
{
    Grid grid;
    int made = 0;
    // Rows edited in place get their texts as they read.
    fillFromSource(grid, 3, &made);
    grid.editRowTexts(2, 1, [](int, std::span<QString> texts) { texts[3] += QStringLiteral("+"); });
    EXPECT_EQ(grid.text(3, 2), "3:2+");
    EXPECT_EQ(grid.text(1, 2), "1:2");

    // Sorted rows: by the texts the rows would have held.
    fillFromSource(grid, 12, &made);
    grid.setText(1, 5, "zz");
    grid.sortRows({{1, Qt::DescendingOrder}});
    QStringList order;
    for (int row = 1; row <= 4; ++row)
        order << grid.text(1, row) + "/" + grid.text(3, row);
    EXPECT_EQ(order, QStringList({"zz/3:5", "1:9/3:9", "1:8/3:8", "1:7/3:7"}));

    // More columns: every text stays in its place, the new column empty.
    fillFromSource(grid, 2, &made);
    grid.setMaxCols(4);
    EXPECT_EQ(grid.text(3, 2), "3:2");
    EXPECT_EQ(grid.text(4, 2), "");

    // Handed out, the rows go as they read; emptied, they come back empty.
    fillFromSource(grid, 2, &made);
    const GridTexts back = grid.exchangeRows({});
    EXPECT_EQ(back, (GridTexts {"", "", "", "", "0:1", "1:1", "", "3:1", "0:2", "1:2", "", "3:2"}));
    fillFromSource(grid, 4, &made);
    grid.setMaxRows(2);
    grid.setMaxRows(4);
    EXPECT_EQ(grid.text(1, 2), "1:2");
    EXPECT_EQ(grid.text(1, 3), "") << "a row added again starts empty";
    grid.setMaxRows(0);
    grid.setMaxRows(1);
    EXPECT_EQ(grid.text(1, 1), "");

    // Rows of texts, or no rows, in place of rows from a source.
    fillFromSource(grid, 2, &made);
    grid.replaceRows({"", "", "", "", "", "a1"});
    EXPECT_EQ(grid.text(1, 1), "a1");
    EXPECT_EQ(grid.text(3, 1), "");
    grid.replaceRows(0, std::make_unique<CountingSource>(&made));
    EXPECT_EQ(grid.maxRows(), 0);
    EXPECT_EQ(grid.text(1, 0), "1,0");
}

namespace {

// Rows whose cell (c, r) of the columns given reads "c:r", the text colour of column 1 red in
// the odd rows.
class ColumnsSource final : public GridCellSource
{
public:
    explicit ColumnsSource(std::vector<int> columns) : m_columns(std::move(columns)) {}
    bool gives(int col) const override { return std::find(m_columns.begin(), m_columns.end(), col) != m_columns.end(); }
    QString text(int col, int row) const override { return QStringLiteral("%1:%2").arg(col).arg(row); }
    QColor textColour(int col, int row) const override { return col == 1 && row % 2 ? QColor(Qt::red) : QColor(); }

private:
    std::vector<int> m_columns;
};

// Every text of the data rows of the grid, row by row.
QStringList allTexts(const Grid& grid)
{
    QStringList texts;
    for (int row = 1; row <= grid.maxRows(); ++row)
        for (int col = 0; col <= grid.maxCols(); ++col)
            texts << grid.text(col, row);
    return texts;
}

} // namespace

// The room of a source's rows is kept for the next rows, and only the texts made or written
// there are let go: no text of earlier rows shows in later ones, whatever filled that room.
TEST(Grid, RowsThatComeAgainInTheSameRoomHoldNoTextOfTheEarlierOnes)
{
    Grid grid;
    fill(grid, 3, 4);
    const QStringList header = {grid.text(0, 0), grid.text(1, 0), grid.text(2, 0), grid.text(3, 0)};
    grid.replaceRows(50, std::make_unique<ColumnsSource>(std::vector<int> {1, 3}));
    grid.setText(2, 7, "tick");
    grid.setText(0, 40, "own");
    EXPECT_EQ(grid.text(3, 9), "3:9");
    EXPECT_EQ(grid.block(0, 20, 3, 30).cells.size(), 44u);

    // Fewer rows, of a source that gives one column: the others are empty, the made texts gone.
    const GridCellSource* second = nullptr;
    {
        auto source = std::make_unique<ColumnsSource>(std::vector<int> {0});
        second = source.get();
        grid.replaceRows(30, std::move(source));
    }
    for (int row = 1; row <= 30; ++row) {
        EXPECT_EQ(grid.text(0, row), QStringLiteral("0:%1").arg(row));
        for (int col = 1; col <= 3; ++col)
            ASSERT_EQ(grid.text(col, row), "") << col << "," << row;
    }
    // Emptied, the rows hand their source out; rows added after, and rows of texts, start empty.
    const std::unique_ptr<const GridCellSource> taken = grid.takeSource();
    EXPECT_EQ(taken.get(), second);
    EXPECT_EQ(grid.maxRows(), 0);
    grid.setMaxRows(60);
    const QStringList added = allTexts(grid);
    EXPECT_EQ(added.size(), 240);
    EXPECT_TRUE(std::all_of(added.cbegin(), added.cend(), [](const QString& t) { return t.isEmpty(); }));
    grid.setText(1, 60, "last");
    grid.setMaxRows(10);
    grid.replaceRows(40, std::make_unique<ColumnsSource>(std::vector<int> {2}));
    EXPECT_EQ(grid.text(1, 40), "");
    EXPECT_EQ(grid.text(2, 40), "2:40");
    grid.replaceRows({"", "", "", "", "a", "b", "c", "d"});
    EXPECT_EQ(allTexts(grid), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(QStringList({grid.text(0, 0), grid.text(1, 0), grid.text(2, 0), grid.text(3, 0)}), header);
}

// Rows emptied behind a grid that does not paint stay shown until the next rows come in: the
// views are told only of the rows beyond those they show, and meanwhile the rows read as gone
// (nothing to tick, nothing read) while the views can still ask for every row they show.
TEST(Grid, RowsKeptShownUntilTheNextOnesComeAreToldOnlyTheirChangeInNumber)
{
    Grid grid;
    fill(grid, 3, 4);
    grid.setRowNumbers(true);
    QAbstractItemModel& model = *grid.view()->model();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.replaceRows(50, std::make_unique<ColumnsSource>(std::vector<int> {1, 3}));
    grid.setText(2, 7, "1");
    EXPECT_EQ(grid.text(1, 7), "1:7");
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    const auto told = [&](const QSignalSpy& spy) {
        std::vector<std::pair<int, int>> rows;
        for (const QList<QVariant>& args : spy)
            rows.emplace_back(args.at(1).toInt(), args.at(2).toInt());
        return rows;
    };
    const auto forget = [&] {
        for (QSignalSpy* spy : {&removed, &inserted, &changed, &headers})
            spy->clear();
    };
    using Rows = std::vector<std::pair<int, int>>;

    grid.setRedraw(false);
    EXPECT_NE(grid.takeSourceKeepingRowsShown(), nullptr);
    EXPECT_EQ(grid.maxRows(), 0);
    EXPECT_EQ(model.rowCount(), 50);
    EXPECT_EQ(model.headerData(49, Qt::Vertical).toString(), "50");
    grid.setText(2, 7, "1");
    grid.setCheckValue(2, 8, 1);
    EXPECT_EQ(grid.text(2, 7), "");
    EXPECT_EQ(model.index(6, 1).data().toString(), "");
    EXPECT_TRUE(grid.rowsCheckedIn(2).empty());
    EXPECT_TRUE(removed.isEmpty() && inserted.isEmpty());

    // Fewer rows: the rows past them go, the others change once painting is on again; the
    // numbered rows' header bar is not told, and no text of the earlier rows shows.
    grid.replaceRows(30, std::make_unique<ColumnsSource>(std::vector<int> {2}));
    EXPECT_EQ(told(removed), Rows({{30, 49}}));
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_TRUE(changed.isEmpty());
    grid.setRedraw(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(headers.isEmpty());
    EXPECT_EQ(grid.text(1, 7), "");
    EXPECT_EQ(grid.text(2, 7), "2:7");

    // More rows: only the new ones come; as many: none come or go.
    forget();
    grid.setRedraw(false);
    grid.takeSourceKeepingRowsShown();
    grid.replaceRows(80, std::make_unique<ColumnsSource>(std::vector<int> {1}));
    EXPECT_EQ(told(inserted), Rows({{30, 79}}));
    grid.takeSourceKeepingRowsShown();
    grid.replaceRows(80, std::make_unique<ColumnsSource>(std::vector<int> {3}));
    EXPECT_EQ(told(inserted), Rows({{30, 79}}));
    EXPECT_TRUE(removed.isEmpty());
    grid.setRedraw(true);
    EXPECT_EQ(grid.text(3, 80), "3:80");
    EXPECT_EQ(grid.text(1, 80), "");

    // Any other change of the rows tells the shown ones gone first.
    forget();
    grid.takeSourceKeepingRowsShown();
    grid.setMaxRows(5);
    EXPECT_EQ(told(removed), Rows({{0, 79}}));
    EXPECT_EQ(told(inserted), Rows({{0, 4}}));
    forget();
    grid.takeSourceKeepingRowsShown();
    grid.replaceRows(0, nullptr);
    EXPECT_EQ(told(removed), Rows({{0, 4}}));
    EXPECT_EQ(model.rowCount(), 0);
    grid.setMaxRows(3);
    grid.takeSourceKeepingRowsShown();
    grid.replaceRows({"", "", "", "", "a", "b", "c", "d"});
    EXPECT_EQ(allTexts(grid), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(model.rowCount(), 1);

    // Scrolled down to a selected row, the grid shows the next rows from the first, none selected,
    // as it does after rows that went.
    grid.resize(320, 240);
    grid.show();
    grid.replaceRows(80, std::make_unique<ColumnsSource>(std::vector<int> {1}));
    grid.selectRow(60);
    QApplication::processEvents();
    grid.view()->scrollTo(model.index(70, 0));
    QScrollBar* bar = grid.view()->verticalScrollBar();
    ASSERT_GT(bar->value(), 0);
    grid.setRedraw(false);
    grid.takeSourceKeepingRowsShown();
    QApplication::processEvents();
    EXPECT_GT(bar->value(), 0);
    grid.replaceRows(80, std::make_unique<ColumnsSource>(std::vector<int> {1}));
    grid.setRedraw(true);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(grid.view()->selectionModel()->hasSelection());
}

// The rows' own colours show where the window set none; one it sets for the cell or the whole
// column wins, and the colours go with their rows when they are sorted.
TEST(Grid, RowsFromASourceGiveTheirOwnTextColours)
{
    Grid grid;
    fill(grid, 3, 1);
    grid.setTextColour(3, GridAll, Qt::green);
    grid.replaceRows(4, std::make_unique<ColumnsSource>(std::vector<int> {1, 3}));
    EXPECT_EQ(grid.textColour(1, 1), QColor(Qt::red));
    EXPECT_EQ(grid.textColour(1, 2), QColor());
    EXPECT_EQ(grid.textColour(3, 1), QColor(Qt::green));
    EXPECT_EQ(grid.view()->model()->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    grid.setTextColour(1, 3, Qt::blue);
    EXPECT_EQ(grid.textColour(1, 3), QColor(Qt::blue));

    // Sorted: row 4 ("1:4") first, its colour none; row 3 second, the window's blue.
    grid.sortRows({{1, Qt::DescendingOrder}});
    EXPECT_EQ(grid.text(1, 1), "1:4");
    EXPECT_EQ(grid.textColour(1, 1), QColor());
    EXPECT_EQ(grid.textColour(1, 2), QColor(Qt::blue));
    EXPECT_EQ(grid.textColour(1, 4), QColor(Qt::red));

    grid.replaceRows(4, std::make_unique<ColumnsSource>(std::vector<int> {1}));
    grid.setTextColour(1, GridAll, Qt::darkGray);
    EXPECT_EQ(grid.textColour(1, 1), QColor(Qt::darkGray));
}

TEST(Grid, HiddenColumnsAndWidthsSurviveAndHiddenCellsStillHoldText)
{
    Grid grid;
    grid.setMaxCols(4);
    grid.setColHidden(2, true);
    grid.setColWidth(3, 77);
    grid.setColWidth(0, 44);
    grid.setMaxRows(1);
    grid.setText(2, 1, "1234");
    EXPECT_TRUE(grid.view()->isColumnHidden(1));
    EXPECT_FALSE(grid.view()->isColumnHidden(2));
    EXPECT_EQ(grid.colWidth(3), 77);
    EXPECT_EQ(grid.colWidth(0), 44);
    EXPECT_EQ(grid.text(2, 1), "1234");
    grid.setColHidden(0, true);
    EXPECT_FALSE(grid.view()->verticalHeader()->isVisibleTo(&grid));
}

TEST(Grid, ColumnSettersAndReadersAreSafeBeforeAndAfterTheColumnsChange)
{
    Grid grid;
    // The row-header column exists from the start: its width and hidden state are kept.
    grid.setColWidth(0, 41);
    grid.setColHidden(0, true);
    EXPECT_EQ(grid.colWidth(0), 41);
    EXPECT_TRUE(grid.isColHidden(0));
    for (int col : {-5, GridAll, 1, 7}) {
        grid.setColWidth(col, 50);
        grid.setColHidden(col, true);
        EXPECT_EQ(grid.colWidth(col), 0) << col;
        EXPECT_FALSE(grid.isColHidden(col)) << col;
    }
    grid.setMaxCols(3);
    grid.setColWidth(3, 60);
    grid.setColHidden(2, true);
    grid.setMaxCols(1);
    EXPECT_EQ(grid.colWidth(3), 0);
    EXPECT_FALSE(grid.isColHidden(2));
    grid.setMaxCols(3);
    EXPECT_EQ(grid.colWidth(0), 41);
    EXPECT_TRUE(grid.isColHidden(0));
}

TEST(Grid, FontSizesOfARowOrCellOverTheirColumnUntilTheColumnIsSetAgain)
{
    Grid grid;
    fill(grid, 3, 3);
    grid.setFontSize(GridAll, GridAll, 11);
    grid.setFontSize(3, GridAll, 14);
    grid.setFontSize(GridAll, 2, 10);
    grid.setFontSize(1, 3, 9);
    EXPECT_EQ(grid.fontSize(1, 1), 11);
    EXPECT_EQ(grid.fontSize(3, 1), 14);
    EXPECT_EQ(grid.fontSize(1, 2), 10);
    EXPECT_EQ(grid.fontSize(3, 2), 10);
    EXPECT_EQ(grid.fontSize(1, 3), 9);
    EXPECT_EQ(grid.model()->index(1, 0).data(Qt::FontRole).value<QFont>().pointSize(), 10);
    grid.sortRows({{1, Qt::DescendingOrder}});  // the formats travel with their rows
    EXPECT_EQ(grid.fontSize(1, 1), 9);
    EXPECT_EQ(grid.fontSize(1, 2), 10);
    grid.setFontSize(3, GridAll, 12);
    EXPECT_EQ(grid.fontSize(3, 2), 12);
    grid.setMaxRows(0);
    grid.setMaxRows(3);
    EXPECT_EQ(grid.fontSize(1, 2), 11);
    grid.setFontSize(GridAll, 7, 20);  // past the last row: nothing
    EXPECT_EQ(grid.fontSize(2, 3), 11);
}

TEST(Grid, CheckCellsShowTheirStateAndReportNonNumbers)
{
    Grid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(3);
    SpreadColumnSetup(grid, 2, 14);
    grid.setText(2, 1, "1");
    grid.setText(2, 2, "0");
    grid.setText(2, 3, "x");
    QAbstractItemModel* model = grid.view()->model();
    EXPECT_EQ(model->index(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->index(1, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model->index(0, 1).data().toString(), "");
    EXPECT_EQ(grid.checkValue(2, 1), 1);
    EXPECT_EQ(grid.checkValue(2, 2), 0);
    EXPECT_EQ(grid.checkValue(2, 3), std::nullopt);
}

TEST(Grid, SortIsStableAndNumberColumnsCompareAsNumbers)
{
    Grid grid;
    grid.setMaxCols(3);
    grid.setMaxRows(4);
    const char* rows[][3] = {{"b", "10", "r1"}, {"a", "9", "r2"}, {"b", "100", "r3"}, {"a", "9", "r4"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setText(c + 1, r + 1, rows[r][c]);
    grid.setTextColour(3, 3, Qt::red);  // a cell format travels with its row
    SpreadColumnSetup(grid, 2, 7);
    grid.sortRows({{2, Qt::DescendingOrder}});
    QStringList order;
    for (int r = 1; r <= 4; ++r)
        order << grid.text(3, r);
    EXPECT_EQ(order, QStringList({"r3", "r1", "r2", "r4"}));
    EXPECT_EQ(grid.textColour(3, 1), QColor(Qt::red));
    grid.sortRows({{1, Qt::AscendingOrder}, {3, Qt::DescendingOrder}});
    order.clear();
    for (int r = 1; r <= 4; ++r)
        order << grid.text(3, r);
    EXPECT_EQ(order, QStringList({"r4", "r2", "r3", "r1"}));
}

TEST(Grid, ColumnPresetsSetTypeAlignmentAndNumberLook)
{
    const struct {
        int kind;
        GridCellType type;
        Qt::Alignment horizontal;
        QString shown;  // of the text "1234.56"
    } cases[] = {
        {1, GridCellType::Edit, Qt::AlignHCenter, "1234.56"},
        {3, GridCellType::StaticText, Qt::AlignLeft, "1234.56"},
        {4, GridCellType::StaticText, Qt::AlignHCenter, "1234.56"},
        {5, GridCellType::StaticText, Qt::AlignRight, "1234.56"},
        {7, GridCellType::NumberEdit, Qt::AlignHCenter, "1235"},
        {9, GridCellType::Number, Qt::AlignHCenter, "1,235"},
        {10, GridCellType::NumberEdit, Qt::AlignRight, "1,235"},
        {13, GridCellType::Number, Qt::AlignRight, "1234.56"},
        {18, GridCellType::Number, Qt::AlignRight, "1,234.6"},
        {14, GridCellType::CheckBox, Qt::AlignHCenter, ""},
        {99, GridCellType::StaticText, Qt::AlignLeft, "1234.56"},  // unknown kind: unchanged
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.setMaxCols(1);
        grid.setMaxRows(1);
        grid.setText(1, 1, "1234.56");
        SpreadColumnSetup(grid, 1, c.kind);
        EXPECT_EQ(grid.cellType(1, 1), c.type) << c.kind;
        EXPECT_EQ(grid.alignment(1) & Qt::AlignHorizontal_Mask, c.horizontal) << c.kind;
        EXPECT_EQ(grid.view()->model()->index(0, 0).data().toString(), c.shown) << c.kind;
    }
}

TEST(Grid, AColumnListSetsHeadersWidthsAndThePresetsOfItsDataColumns)
{
    Grid grid;
    grid.setMaxCols(3);
    grid.setMaxRows(1);
    grid.setText(1, 0, QStringLiteral("kept"));
    grid.setColWidth(2, 77);
    const Qt::Alignment rowHeaders = grid.alignment(0), plain = grid.alignment(3);
    // Column 0 is the row-header column: its preset is never applied.
    const GridColumn columns[] = {{"NO", 30, 5}, {nullptr, 40, 14}, {"메뉴", -1, 5}, {"가격", 50}};
    setUpColumns(grid, columns);
    const QString headers[] = {QStringLiteral("NO"), QStringLiteral("kept"), QStringLiteral("메뉴"), QStringLiteral("가격")};
    const int widths[] = {30, 40, 77, 50};
    for (int col = 0; col <= 3; ++col) {
        EXPECT_EQ(grid.text(col, 0), headers[col]) << col;
        EXPECT_EQ(grid.colWidth(col), widths[col]) << col;
    }
    EXPECT_EQ(grid.alignment(0), rowHeaders);
    EXPECT_EQ(grid.cellType(1, 1), GridCellType::CheckBox);
    EXPECT_EQ(grid.alignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // No preset: the column stays as it was.
    EXPECT_EQ(grid.cellType(3, 1), GridCellType::StaticText);
    EXPECT_EQ(grid.alignment(3), plain);
}

TEST(Grid, WholeNumberCellsKeepOnlyWholeNumbersInRange)
{
    const struct {
        QString typed;
        std::optional<QString> kept;
    } cases[] = {
        {"1000", "1000"},        {"1,000", "1000"},   {" 25 ", "25"},          {"", ""},
        {"-500", "-500"},        {"007", "7"},        {"2147483647", "2147483647"},
        {"-2147483648", "-2147483648"},
        {"2147483648", std::nullopt}, {"12a", std::nullopt}, {"1.5", std::nullopt}, {"-", std::nullopt},
        {"+3", std::nullopt},    {"abc", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeNumberCellText(c.typed), c.kept) << c.typed.toStdString();
    EXPECT_TRUE(wholeNumberCellPrefix("-"));
    EXPECT_FALSE(wholeNumberCellPrefix("1x"));
}

TEST(Grid, Presets7And10AreEditableWholeNumbersAndOthersStayReadOnly)
{
    Grid grid;
    grid.resize(320, 200);
    grid.setMaxCols(3);
    grid.setMaxRows(2);
    SpreadColumnSetup(grid, 1, 7);
    SpreadColumnSetup(grid, 2, 10);
    SpreadColumnSetup(grid, 3, 9);
    QAbstractItemModel* model = grid.view()->model();
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);

    EXPECT_TRUE(model->setData(model->index(0, 1), "12,000", Qt::EditRole));
    EXPECT_EQ(grid.text(2, 1), "12000");
    EXPECT_EQ(model->index(0, 1).data().toString(), "12,000");
    EXPECT_FALSE(model->setData(model->index(0, 1), "12원", Qt::EditRole));
    EXPECT_FALSE(model->setData(model->index(0, 1), "99999999999", Qt::EditRole));
    EXPECT_EQ(grid.text(2, 1), "12000");
    EXPECT_FALSE(model->setData(model->index(0, 2), "5", Qt::EditRole));
    EXPECT_TRUE(model->setData(model->index(0, 0), "3", Qt::EditRole));
    EXPECT_EQ(model->index(0, 0).data().toString(), "3");

    // Typed into the cell: letters never reach it, the number shows its separators.
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.view()->setCurrentIndex(model->index(1, 1));
    grid.view()->edit(model->index(1, 1));
    auto* editor = qobject_cast<QLineEdit*>(grid.view()->indexWidget(model->index(1, 1)));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "1a2b34");
    EXPECT_EQ(editor->text(), "1234");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.text(2, 2) == "1234"; }));
    EXPECT_EQ(model->index(1, 1).data().toString(), "1,234");
    // A button that takes no focus still gets what is typed last.
    grid.view()->edit(model->index(1, 1));
    editor = qobject_cast<QLineEdit*>(grid.view()->indexWidget(model->index(1, 1)));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "99");
    grid.commitEditing();
    EXPECT_EQ(grid.text(2, 2), "99");

    // A number column sorts as numbers whether or not it is editable.
    grid.setText(1, 1, "10");
    grid.setText(1, 2, "9");
    grid.sortRows({{1, Qt::AscendingOrder}});
    EXPECT_EQ(grid.text(1, 1), "9");
}

TEST(Grid, ColourPresetsGiveRowHeaderAndSelectionColours)
{
    Grid grid;
    fill(grid, 1, 2);
    스프레드_색상초기화7(grid);
    QAbstractItemModel* model = grid.view()->model();
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(251, 253, 255));
    EXPECT_EQ(grid.colours().headerFore, QColor(112, 112, 112));
    EXPECT_EQ(grid.view()->palette().color(QPalette::Highlight), QColor(251, 255, 236));
    스프레드_색상초기화41_F(grid);
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(246, 254, 240));
    EXPECT_EQ(grid.colours().gridLines, QColor(217, 230, 243));
    // A cell's own colour wins over the row colour.
    grid.setBackColour(1, 1, Qt::yellow);
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_TRUE(grid.redraw());
}

TEST(Grid, ClicksReportColumnAndRowAndOwnerDrawnHeadersUseThePainter)
{
    Grid grid;
    grid.resize(400, 300);
    fill(grid, 3, 3);
    grid.setCellType(GridAll, 0, GridCellType::OwnerDrawn);
    QList<QPair<int, int>> painted;
    grid.setCellPainter([&](QPainter& painter, const QRect& rect, int col, int row) {
        painter.fillRect(rect, QColor(0, 141, 238));
        painted << qMakePair(col, row);
    });
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicks(&grid, &Grid::cellClicked);
    for (auto [col, row] : {std::pair{2, 3}, std::pair{1, 0}, std::pair{0, 2}})
        tn::test::pressCell(grid, col, row);
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks[0], QVariantList({2, 3}));
    EXPECT_EQ(clicks[1], QVariantList({1, 0}));
    EXPECT_EQ(clicks[2], QVariantList({0, 2}));
    EXPECT_TRUE(painted.contains(qMakePair(2, 0)));
    // The painter's colour is what the header shows.
    const GridCellArea header = grid.cellArea(2, 0);
    const QImage image = header.widget->grab(header.rect).toImage();
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, 2)), QColor(0, 141, 238));
}

TEST(Grid, DoubleClicksOnHeaderCellsAndTheCornerReportThem)
{
    Grid grid;
    grid.resize(400, 300);
    fill(grid, 3, 3);
    grid.setFrozenCols(1);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy doubleClicks(&grid, &Grid::cellDoubleClicked);
    const std::pair<int, int> cells[] = {{0, 0}, {3, 0}, {1, 0}, {0, 2}};
    for (auto [col, row] : cells)
        tn::test::doublePressCell(grid, col, row);
    ASSERT_EQ(doubleClicks.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doubleClicks[i], QVariantList({cells[i].first, cells[i].second})) << i;
}

TEST(Grid, RowSelectionAndActiveRow)
{
    Grid grid;
    fill(grid, 2, 5);
    grid.setRowSelection(true);
    EXPECT_EQ(grid.selectedRow(), 0);
    grid.selectRow(4);
    EXPECT_EQ(grid.selectedRow(), 4);
    grid.setActiveRow(2);
    EXPECT_EQ(grid.activeRow(), 2);
    EXPECT_EQ(grid.selectedRow(), 4);
    grid.setActiveCell(2, 3);
    EXPECT_EQ(grid.activeRow(), 3);
    EXPECT_EQ(grid.view()->currentIndex().column(), 1);
    EXPECT_EQ(grid.selectedRow(), 4);
    grid.selectRow(0);
    EXPECT_EQ(grid.selectedRow(), 0);
}

TEST(Grid, SuspendedPaintingAnnouncesChangesOnceOnResume)
{
    Grid grid;
    fill(grid, 2, 2);
    QSignalSpy changed(grid.view()->model(), &QAbstractItemModel::dataChanged);
    grid.setRedraw(false);
    for (int i = 0; i < 10; ++i)
        grid.setText(1, 1, QString::number(i));
    EXPECT_EQ(changed.count(), 0);
    grid.setRedraw(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(grid.view()->model()->index(0, 0).data().toString(), "9");
}

// A fill with painting off repaints, once on again, what it changed: where only the cells
// changed, neither the page's ground beneath the grid, nor the grid's frame, nor its column
// headers are painted again. Whatever changed, the screen then shows what a full paint of the
// window draws.
TEST(Grid, AFillWithPaintingOffRepaintsWhatItChangedAndTheScreenShowsItAll)
{
    struct Case
    {
        const char* name;
        std::function<void(Grid&)> change;
        bool onlyCells; // nothing around the cells changed
    };
    const Case cases[] = {
        {"new texts in the cells", [](Grid& grid) { grid.setText(2, 3, QStringLiteral("바뀐 글")); }, true},
        {"cell colours", [](Grid& grid) { grid.setTextColour(3, 2, QColor(192, 0, 192)); }, true},
        {"the same rows given again",
         [](Grid& grid) {
             const GridBlock rows = grid.block(1, 1, 4, 6);
             grid.setBlock(1, 1, rows);
         },
         true},
        {"a column header", [](Grid& grid) { grid.setText(3, 0, QStringLiteral("새 제목")); }, false},
        {"a row header", [](Grid& grid) { grid.setText(0, 2, QStringLiteral("*")); }, false},
        {"the rows taken and fewer given back",
         [](Grid& grid) {
             GridTexts rows = grid.takeRowTexts();
             grid.setMaxRows(3);
             for (int c = 0; c <= 4; ++c)
                 grid.setText(c, 1, QStringLiteral("x"));
         },
         false},
        {"more rows than the grid shows", [](Grid& grid) { fill(grid, 4, 60); }, false},
        {"a hidden column", [](Grid& grid) { grid.setColHidden(2, true); }, false},
        {"other colours", [](Grid& grid) {
             GridColours colours;
             colours.headerBack = QColor(255, 240, 200);
             colours.gridLines = QColor(0, 0, 160);
             grid.setColours(colours);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(420, 260);
        Grid grid(&window);
        grid.setGeometry(10, 10, 400, 240);
        fill(grid, 4, 6);
        grid.setFrozenCols(1);
        struct Painted : QObject
        {
            QSet<QObject*> widgets;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    widgets.insert(watched);
                return false;
            }
        } painted;
        qApp->installEventFilter(&painted);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The window's first paint, cells and all, is in before the change.
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted.widgets.contains(grid.view()->viewport()); }, 5000));
        QCoreApplication::processEvents();
        painted.widgets.clear();
        grid.setRedraw(false);
        c.change(grid);
        grid.setRedraw(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return painted.widgets.contains(grid.view()->viewport()); }, 5000));
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&painted);

        EXPECT_TRUE(painted.widgets.contains(grid.view()->viewport()));
        if (c.onlyCells) {
            EXPECT_FALSE(painted.widgets.contains(&window)) << "the ground beneath the grid";
            EXPECT_FALSE(painted.widgets.contains(grid.view())) << "the grid's frame";
            EXPECT_FALSE(painted.widgets.contains(grid.view()->horizontalHeader()->viewport())) << "the column headers";
        }
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
        const QImage drawn = window.grab().toImage();
        ASSERT_EQ(shown.size(), drawn.size());
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += shown.pixel(x, y) != drawn.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(Grid, TipsComeFromTheHandler)
{
    Grid grid;
    fill(grid, 2, 2);
    grid.setTipHandler([](int col, int row) -> std::optional<QString> {
        if (col == 2)
            return QStringLiteral("tip %1").arg(row);
        return std::nullopt;
    });
    EXPECT_EQ(grid.model()->tipFor(2, 1), "tip 1");
    EXPECT_EQ(grid.model()->tipFor(1, 1), std::nullopt);
}

TEST(Grid, TipsShowAfterTheirDelayAsPlainTextInTheGridsOwnLook)
{
    const QFont programTipFont = QToolTip::font();
    const QColor programTipBack = QToolTip::palette().color(QPalette::ToolTipBase);
    QWidget window;
    window.resize(300, 200);
    Grid grid(&window);
    grid.setGeometry(0, 0, 300, 200);
    fill(grid, 2, 2);
    grid.setTipHandler([](int col, int) -> std::optional<QString> {
        if (col == 2)
            return QStringLiteral("<b>김밥</b>\r\n▣라면");
        return std::nullopt;
    });
    QFont tipFont(QStringLiteral("NanumGothic"));
    tipFont.setPointSize(13);
    grid.setTipStyle(tipFont, QColor(255, 255, 0), QColor(0, 0, 128));
    grid.setTipDelay(250);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const GridCellArea cell = grid.cellArea(2, 1);
    QTest::mouseMove(cell.widget, cell.rect.center());
    auto tipLabel = [&] { return grid.view()->findChild<QLabel*>(QStringLiteral("gridTip")); };
    QLabel* shown = nullptr;
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = tipLabel()) && shown->isVisible(); }, 2000));
    EXPECT_GE(waited.elapsed(), 200);
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
    EXPECT_EQ(shown->text(), QStringLiteral("<b>김밥</b>\n▣라면"));
    EXPECT_EQ(shown->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(shown->font().pointSize(), 13);
    // The program's other tooltips keep their look.
    EXPECT_EQ(QToolTip::font(), programTipFont);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), programTipBack);

    const GridCellArea plain = grid.cellArea(1, 1);
    QTest::mouseMove(plain.widget, plain.rect.center());
    EXPECT_FALSE(shown->isVisible());
    QTest::qWait(400); // nothing comes: a tip for the plain cell would be up by now
    EXPECT_FALSE(shown->isVisible());
}

// A cell that cuts its text, fitted to its lines or clipped at its edge, shows the whole text
// in its tip; a cell that shows all of it has none, and the window's own tip goes first.
TEST(Grid, ACellThatCutsItsTextShowsItWholeInItsTip)
{
    QWidget window;
    window.resize(400, 200);
    Grid grid(&window);
    grid.setGeometry(0, 0, 400, 200);
    fill(grid, 3, 3);
    for (int col = 1; col <= 3; ++col)
        grid.setColWidth(col, 80);
    grid.setRowHeight(GridAll, 24);
    grid.setFitText(2, true);
    const QString longName = QStringLiteral("매주 월요일과 공휴일 제외 포장 주문 시 음료 한 잔 무료 제공");
    grid.setText(1, 1, longName);  // clipped at its edge
    grid.setText(2, 1, longName);  // fitted, cut with "…"
    grid.setText(2, 2, QStringLiteral("짧은 이름"));
    grid.setText(3, 1, longName);
    grid.setTipHandler([](int col, int row) -> std::optional<QString> {
        if (col == 3 && row == 1)
            return QStringLiteral("창의 설명");
        return std::nullopt;
    });
    grid.setTipDelay(0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto tipOver = [&](int col, int row) -> QString {
        const GridCellArea cell = grid.cellArea(col, row);
        QTest::mouseMove(cell.widget, cell.rect.center());
        QLabel* tip = nullptr;
        if (!QTest::qWaitFor([&] {
                tip = grid.view()->findChild<QLabel*>(QStringLiteral("gridTip"));
                return tip && tip->isVisible();
            }, 300))
            return QString();
        return tip->text().split(QLatin1Char('\n')).join(QLatin1Char(' '));
    };
    EXPECT_EQ(tipOver(1, 1), longName);
    EXPECT_EQ(tipOver(2, 1), longName);
    EXPECT_EQ(tipOver(3, 1), QStringLiteral("창의 설명"));
    EXPECT_EQ(tipOver(2, 2), QString());
    EXPECT_EQ(tipOver(1, 2), QString());
    // A long tip wraps onto lines narrower than the screen.
    const QString paragraph = QStringList(6, longName).join(QLatin1Char(' '));
    grid.setText(1, 3, paragraph);
    EXPECT_EQ(tipOver(1, 3), paragraph);
    QLabel* tip = grid.view()->findChild<QLabel*>(QStringLiteral("gridTip"));
    ASSERT_TRUE(tip);
    EXPECT_LE(tip->width(), kTipWidth + 20);
    EXPECT_GE(tip->height(), 3 * tip->fontMetrics().lineSpacing());
}

// The grid draws its plain text cells itself; they look as the style draws them, pixel for pixel.
// The same cells in a view whose style is the program's behind a proxy (the style's own
// drawing, every call of it passed through) are the reference: the one picture must equal the
// other in every state a cell is shown in.
TEST(Grid, PlainCellsLookAsTheStyleDrawsThem)
{
    ASSERT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    const QString longName = QStringLiteral("매주 월요일과 공휴일 제외 포장 주문 시 음료 한 잔 무료 제공");
    auto build = [&](Grid& grid) {
        grid.setGeometry(0, 0, 520, 300);
        grid.setMaxCols(6);
        grid.setMaxRows(8);
        const int widths[] = {30, 90, 60, 70, 110, 50, 40};
        for (int col = 0; col <= 6; ++col)
            grid.setColWidth(col, widths[col]);
        grid.setRowHeight(GridAll, 22);
        grid.setRowHeight(4, 40);  // room for two lines
        grid.setRowHeight(5, 9);   // less than a line
        grid.setAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        grid.setAlignment(3, Qt::AlignCenter);
        grid.setAlignment(4, Qt::AlignLeft | Qt::AlignTop);
        grid.setAlignment(5, Qt::AlignHCenter | Qt::AlignBottom);
        const QString texts[] = {QStringLiteral("홍길동"), QStringLiteral("010-1234-5678"), QStringLiteral("12,345"),
                                 longName, QStringLiteral("첫 줄\n둘째 줄"), QStringLiteral("a\nb\nc\nd"),
                                 QString(), QStringLiteral("Wg|y")};
        for (int row = 1; row <= 8; ++row) {
            grid.setText(0, row, QString::number(row));
            for (int col = 1; col <= 6; ++col)
                grid.setText(col, row, texts[(row + col) % 8]);
        }
        grid.setCellType(6, GridAll, GridCellType::CheckBox);
        grid.setText(6, 2, QStringLiteral("1"));
        grid.setTextColour(1, 3, QColor(220, 0, 0));
        grid.setBackColour(2, 3, QColor(255, 240, 200));
        grid.setFontSize(3, 2, 14);
        grid.setFontSize(GridAll, 7, 7);
        grid.setFitText(5, true);
        grid.setColHidden(3, false);
        grid.setRowSelection(true);
    };
    QWidget window;
    window.resize(1060, 320);
    Grid own(&window), reference(&window);
    auto* proxy = new QProxyStyle(QStyleFactory::create(QStringLiteral("fusion")));
    proxy->setParent(&window);
    reference.view()->setStyle(proxy);
    build(own);
    build(reference);
    reference.move(530, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto same = [&](const char* state) {
        const QImage a = own.grab().toImage(), b = reference.grab().toImage();
        ASSERT_EQ(a.size(), b.size()) << state;
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
        EXPECT_EQ(differing, 0) << state;
    };
    same("unselected");
    for (Grid* grid : {&own, &reference})
        grid->selectRow(3);
    same("a row chosen");
    for (Grid* grid : {&own, &reference})
        grid->setActiveCell(2, 4);
    same("the current cell");
    GridColours colours;
    colours.oddBack = QColor(245, 250, 255);
    colours.evenFore = QColor(0, 0, 140);
    colours.selectionBack = QColor(0, 120, 215, 128);  // a see-through highlight shows a double fill
    colours.selectionFore = Qt::white;
    for (Grid* grid : {&own, &reference}) {
        grid->setColours(colours);
        grid->setColHidden(2, true);
        grid->setColWidth(1, 45);  // the name no longer fits
    }
    same("other colours, a hidden column, a narrower one");
    for (Grid* grid : {&own, &reference})
        grid->setEnabled(false);
    same("disabled");
}

// The palettes the cells are drawn with are made once per colour: each change of a cell's colour,
// of the grid's colours and of the view's palette still shows at once, chosen or not.
TEST(Grid, CellsShowEachChangeOfTheirColours)
{
    Grid grid;
    grid.resize(300, 120);
    grid.setMaxCols(2);
    grid.setMaxRows(2);
    grid.setColWidth(1, 120);
    grid.setRowHeight(GridAll, 30);
    grid.setFontSize(GridAll, GridAll, 16);
    for (int row = 1; row <= 2; ++row)
        grid.setText(1, row, QStringLiteral("WWWW"));
    grid.setRowSelection(true);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // The pixels of the cell's text nearest to colour, and how near the nearest is.
    auto nearest = [&](int row, const QColor& colour) {
        const GridCellArea cell = grid.cellArea(1, row);
        const QImage image = cell.widget->grab(cell.rect).toImage();
        int best = 255 * 3;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor seen(image.pixel(x, y));
                best = std::min(best, std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green())
                                          + std::abs(seen.blue() - colour.blue()));
            }
        }
        return best;
    };
    const QColor red(220, 0, 0), blue(0, 0, 220), green(0, 160, 0);
    grid.setTextColour(1, 1, red);
    grid.setTextColour(1, 2, red);
    EXPECT_LT(nearest(1, red), 60);
    grid.setTextColour(1, 1, blue);
    EXPECT_LT(nearest(1, blue), 60) << "a new colour";
    EXPECT_GT(nearest(1, red), 150) << "the old colour gone";
    EXPECT_LT(nearest(2, red), 60) << "the other cell keeps its own";
    grid.selectRow(1);
    EXPECT_LT(nearest(1, blue), 60) << "chosen, the cell keeps its colour";
    GridColours colours;
    colours.selectionFore = green;
    grid.setColours(colours);
    grid.selectRow(1);
    EXPECT_LT(nearest(1, green), 60) << "chosen, in the grid's chosen colour";
    EXPECT_GT(nearest(1, blue), 150);
    EXPECT_LT(nearest(2, red), 60);
    grid.setColours(GridColours{});
    grid.selectRow(1);
    EXPECT_LT(nearest(1, blue), 60) << "the grid's colours given up again";
    EXPECT_GT(nearest(1, green), 150);
    // Another ground for the chosen row, the cell's colour the same as before.
    const QColor yellow(255, 230, 0);
    colours = GridColours{};
    colours.selectionBack = yellow;
    grid.setColours(colours);
    grid.selectRow(1);
    EXPECT_LT(nearest(1, yellow), 10) << "the chosen row's new ground";
    EXPECT_LT(nearest(1, blue), 60);
}

TEST(Grid, RowNumbersAreTheGridsOwnWhereTheWindowWritesNone)
{
    Grid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(3);
    QAbstractItemModel* model = grid.view()->model();
    EXPECT_TRUE(model->headerData(0, Qt::Vertical).toString().isEmpty()) << "off until the window asks";
    grid.setRowNumbers(true);
    grid.setText(0, 2, QStringLiteral("A"));
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("A"));
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
    EXPECT_TRUE(grid.text(0, 1).isEmpty());
    // A number belongs to the place, not to the row: a sort leaves them 1, 2, 3.
    grid.setText(1, 1, QStringLiteral("c"));
    grid.setText(1, 2, QStringLiteral("b"));
    grid.setText(1, 3, QStringLiteral("a"));
    grid.setText(0, 2, QString());
    grid.sortRows({{1, Qt::AscendingOrder}});
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(model->headerData(row - 1, Qt::Vertical).toString(), QString::number(row));
}
