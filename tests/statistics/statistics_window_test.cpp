/*
 * Tests the statistics page around its search and message functions, which a derived page replaces
 * with counters so that only the dispatching is exercised. The clock is pinned to 31 March 2025, a
 * day on which the month button has to deal with a shorter February. Tests open a page, press its
 * controls as a user would and read back widgets, grid cells and log lines; some look at painted
 * pixels, since a correct model does not prove that anything is drawn.
 */
#include "statistics/statistics_rules.h"
#include "statistics/statistics_window.h"

#include "foundation/clock.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/ui/window_helpers_gui.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace tn;
using namespace tn::statistics;
using tn::test::namedChild;

// Both ends of a period count. Button 0 covers 7 days, so 3 January goes back 6 days to 28
// December; button 1 covers 14. Button 2 goes back one calendar month, clipped to that month's
// last day, and then adds a day: 15 May gives 15 April and so 16 April.
TEST(StatisticsPeriod, ButtonsEndTodayAndGoBackAWeekTwoWeeksOrAMonth)
{
    const struct {
        int button;
        QDate today;
        QDate from;
    } cases[] = {
        {0, {2025, 1, 3}, {2024, 12, 28}},
        {1, {2025, 3, 31}, {2025, 3, 18}},
        {2, {2025, 5, 15}, {2025, 4, 16}},
        {2, {2025, 3, 31}, {2025, 3, 1}}, // 28 February plus a day
        {2, {2024, 3, 31}, {2024, 3, 1}}, // 29 February plus a day
        {2, {2025, 3, 1}, {2025, 2, 2}},
    };
    for (const auto& c : cases) {
        const StatPeriod period = periodOfButton(c.button, c.today);
        EXPECT_EQ(period.from, c.from) << c.button << " " << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(period.to, c.today);
    }
    EXPECT_EQ(selectedMembersText(1234), QStringLiteral("선택된 회원: 1,234명"));
    EXPECT_EQ(selectedMembersText(0), QStringLiteral("선택된 회원: 0명"));
}

namespace {

// The page with its searches and message counted instead of run.
class CountingPage : public frm통계
{
public:
    using frm통계::frm통계;

    // Public so that tests can read the counters directly. They belong to one page and start again
    // at zero with each open().
    int searches = 0;
    QString lastKind;
    int messages = 0;

protected:
    // Reports success without touching the grid, so whatever a test wrote there beforehand is
    // still in place afterwards.
    bool searchVisits(const QString& kind) override
    {
        ++searches;
        lastKind = kind;
        return true;
    }
    void sendMessage() override { ++messages; }
};

class StatisticsPageTest : public test::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Must be set before a page opens, because the page takes its first period from the clock.
        // From this day the three buttons lead back to 25, 18 and 1 March.
        Clock::setNowForTest(QDateTime(QDate(2025, 3, 31), QTime(10, 0)));
    }

    void TearDown() override
    {
        m_page.reset();
        ProgramFolderTest::TearDown();
    }

    // Kind and first activation are set before show(), and processEvents() then lets the
    // activation run. A further call builds the new page before the old one is destroyed, so
    // references from an earlier open() must not be used after it.
    CountingPage& open(const QString& kind = QStringLiteral("웨이팅"))
    {
        m_page = std::make_unique<CountingPage>(*m_session);
        m_page->armFirstActivation();
        m_page->setStatisticsKind(kind);
        m_page->show();
        QApplication::processEvents();
        return *m_page;
    }

    Grid& grid() const { return *namedChild<Grid>(*m_page, QStringLiteral("SPR(0)")); }

    // Fills only the name column; ticks and the other cells stay empty.
    void fillRows(int rows)
    {
        grid().setMaxRows(rows);
        for (int row = 1; row <= rows; ++row)
            grid().setText(3, row, QStringLiteral("손님%1").arg(row));
    }

    // The signed-in shop the page is handed.
    std::unique_ptr<ShopSession> m_session = std::make_unique<ShopSession>(LoginValues {});
    // Follows the session in declaration order and so is destroyed first. A test that wants
    // another login replaces the session before it calls open().
    std::unique_ptr<CountingPage> m_page;
};

} // namespace

TEST_F(StatisticsPageTest, ItOpensOnTheLastSevenDaysWithEmptyLabelsAndTheCouponsOfTheTable)
{
    const struct {
        const char* name;
        int coupons;
    } cases[] = {{"no coupon", 0}, {"three coupons", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets up the table before open(), since the page reads it while opening.
        m_session->쿠폰목록 = {};
        for (int i = 0; i < c.coupons; ++i)
            m_session->쿠폰목록.rows.append({QStringLiteral("쿠폰%1").arg(i), {}, QString::number(10 + i), QStringLiteral("설명%1").arg(i)});
        CountingPage& page = open();
        EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lblTitle"))->text(), QStringLiteral("웨이팅 통계"));
        // Seven days with both ends counted: 31 March minus 6.
        EXPECT_EQ(namedChild<QDateEdit>(page, QStringLiteral("기간(0)"))->date(), QDate(2025, 3, 25));
        EXPECT_EQ(namedChild<QDateEdit>(page, QStringLiteral("기간(1)"))->date(), QDate(2025, 3, 31));
        EXPECT_EQ(namedChild<QLineEdit>(page, QStringLiteral("txt방문수"))->text(), QStringLiteral("1"));
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(namedChild<QLabel>(page, QStringLiteral("lblNO(%1)").arg(i))->text().isEmpty()) << i;
        EXPECT_TRUE(namedChild<QLabel>(page, QStringLiteral("lblInfo"))->text().isEmpty());
        EXPECT_TRUE(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text().isEmpty());
        // One entry more than there are coupons, because "선택안함" comes first. Combo entry i + 1
        // therefore belongs to coupons()[i].
        ASSERT_EQ(namedChild<QComboBox>(page, QStringLiteral("cob쿠폰"))->count(), c.coupons + 1);
        EXPECT_EQ(namedChild<QComboBox>(page, QStringLiteral("cob쿠폰"))->itemText(0), QStringLiteral("선택안함"));
        EXPECT_EQ(namedChild<QComboBox>(page, QStringLiteral("cob쿠폰"))->currentIndex(), 0);
        for (int i = 0; i < c.coupons; ++i) {
            EXPECT_EQ(namedChild<QComboBox>(page, QStringLiteral("cob쿠폰"))->itemText(i + 1),
                      QStringLiteral("쿠폰%1").arg(i));
            EXPECT_EQ(page.coupons()[i].num, QString::number(10 + i));
        }
        // The page keeps the rows it listed when the session's table is reloaded meanwhile.
        m_session->쿠폰목록 = {};
        EXPECT_EQ(page.coupons().size(), c.coupons);
        EXPECT_TRUE(namedChild<WaitPicture>(page, QStringLiteral("picWait"))->isHidden());
        EXPECT_EQ(grid().maxRows(), 0);
        EXPECT_EQ(grid().maxCols(), 16);
        EXPECT_TRUE(grid().isColHidden(1));
    }
}

TEST_F(StatisticsPageTest, TheFirstActivationFocusesThePeriodLaterOnesChangeNothing)
{
    CountingPage& page = open();
    // Exactly one entry shows that opening the page ran the activation once. The direct call below
    // is the second.
    EXPECT_EQ(readLog().count(QStringLiteral("  [frm통계→Form_Activate] Enter")), 1);
    // A date no default would produce, so a later activation that set the period again would be
    // noticed.
    namedChild<QDateEdit>(page, QStringLiteral("기간(0)"))->setDate(QDate(2025, 1, 1));
    page.Form_Activate();
    EXPECT_TRUE(readLog().contains(QStringLiteral("  [frm통계→Form_Activate] Quit")));
    EXPECT_EQ(namedChild<QDateEdit>(page, QStringLiteral("기간(0)"))->date(), QDate(2025, 1, 1));
}

TEST_F(StatisticsPageTest, ThePeriodButtonsSetThePickersWithoutSearching)
{
    CountingPage& page = open();
    // The buttons are pressed from last to first. CMD(0) gives 25 March, which is also the opening
    // date, so it proves something only after another button has moved the picker away.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(2)")));
    EXPECT_EQ(namedChild<QDateEdit>(page, QStringLiteral("기간(0)"))->date(), QDate(2025, 3, 1));
    EXPECT_EQ(namedChild<QDateEdit>(page, QStringLiteral("기간(1)"))->date(), QDate(2025, 3, 31));
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(1)")));
    EXPECT_EQ(namedChild<QDateEdit>(page, QStringLiteral("기간(0)"))->date(), QDate(2025, 3, 18));
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(0)")));
    EXPECT_EQ(namedChild<QDateEdit>(page, QStringLiteral("기간(0)"))->date(), QDate(2025, 3, 25));
    EXPECT_EQ(page.searches, 0);
}

TEST_F(StatisticsPageTest, TheDispatcherRunsTheSearchOfTheKindOnceAndOnlyOnAnEnabledButton)
{
    {
        SCOPED_TRACE("a double click is one search");
        CountingPage& page = open();
        // As the system delivers one: press, release, double click, release.
        test::doublePress(namedChild<QPushButton>(page, QStringLiteral("CMD(3)")));
        // Qt handles the second press of a double click as a press, so a plain button would report
        // two clicks. Pending events run first, so that a second search waiting in the queue would
        // still be counted.
        QApplication::processEvents();
        EXPECT_EQ(page.searches, 1);
        EXPECT_EQ(page.lastKind, QStringLiteral("웨이팅"));
        EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD(3)"))->isEnabled());
    }
    {
        SCOPED_TRACE("a disabled button logs its start line only");
        CountingPage& page = open();
        // Opening the page may already have logged lines; removing the file leaves only those of
        // this click.
        QFile::remove(logFilePath(QString()));
        namedChild<QPushButton>(page, QStringLiteral("CMD(3)"))->setEnabled(false);
        page.CMD_Click(3); // the dispatcher's own guard: a disabled button takes no press
        const QString log = readLog();
        EXPECT_TRUE(log.contains(QStringLiteral("CMD_Click Start CMD(3).Enabled := False")));
        EXPECT_FALSE(log.contains(QStringLiteral("CMD_Click NextStep")));
        EXPECT_EQ(page.searches, 0);
        EXPECT_FALSE(namedChild<QPushButton>(page, QStringLiteral("CMD(3)"))->isEnabled());
    }
    // Neither of these kinds has a search. The click still passes the enabled check, logs its next
    // step and leaves the button usable.
    for (const char* kind : {"", "기타"}) {
        SCOPED_TRACE(kind);
        CountingPage& page = open(QString::fromUtf8(kind));
        QFile::remove(logFilePath(QString()));
        test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(3)")));
        const QString log = readLog();
        EXPECT_TRUE(log.contains(QStringLiteral("CMD_Click Start CMD(3).Enabled := True")));
        EXPECT_TRUE(log.contains(QStringLiteral("CMD_Click NextStep")));
        EXPECT_EQ(page.searches, 0);
        EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD(3)"))->isEnabled());
    }
    // Each page starts with an empty lastKind, so a match can only come from this press.
    for (const char* kind : {"예약", "포장", "배달"}) {
        CountingPage& page = open(QString::fromUtf8(kind));
        test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(3)")));
        EXPECT_EQ(page.lastKind, QString::fromUtf8(kind));
    }
    CountingPage& page = open();
    // The send button goes through the same dispatcher and ends in the overridden sendMessage().
    test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(5)")));
    EXPECT_EQ(page.messages, 1);
}

TEST_F(StatisticsPageTest, TheStoreLinkGoesToTheClipboardAsPlainText)
{
    LoginValues login;
    // The & and < > would come out changed if the link were escaped or taken for markup on its way
    // to the clipboard.
    login.QRURL = QStringLiteral("https://shop.example/qr?a=1&b=<2>");
    m_session = std::make_unique<ShopSession>(login);
    CountingPage& page = open();
    // A known earlier content, so the comparison below cannot pass on something already in the
    // clipboard.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    test::MessageBoxScript boxes;
    test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(4)")));
    EXPECT_EQ(QApplication::clipboard()->text(), login.QRURL);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(StatisticsPageTest, TicksCountTheChosenMembersAndOnlyTickCellsTick)
{
    CountingPage& page = open();
    fillRows(3);
    // Setting the state in code ticks no rows: the press below raises the count to 1, where it
    // would have taken a tick away had row 2 been ticked already.
    namedChild<QCheckBox>(page, QStringLiteral("Chk전체선택"))->setChecked(true);

    test::pressCell(grid(), 2, 2);
    EXPECT_EQ(grid().checkValue(2, 2), 1);
    // One row is not all of them, so a single tick takes the select-all mark off.
    EXPECT_FALSE(namedChild<QCheckBox>(page, QStringLiteral("Chk전체선택"))->isChecked());
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 1명"));
    test::pressCell(grid(), 2, 2);
    // checkValue() returns an optional. A cell without a tick may hold 0 or no value at all, and
    // both count as unticked.
    EXPECT_EQ(grid().checkValue(2, 2).value_or(0), 0);
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 0명"));

    // Header row, row numbers and other columns tick nothing.
    namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->clear();
    test::pressCell(grid(), 2, 0);
    test::pressCell(grid(), 0, 1);
    test::pressCell(grid(), 3, 1);
    // Below the last row.
    const GridCellArea last = grid().cellArea(2, 3);
    // One row height below the centre of the last row, which is empty space inside the same
    // widget.
    test::press(last.widget, Qt::LeftButton, last.rect.center() + QPoint(0, last.rect.height()));
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(grid().checkValue(2, row).value_or(0), 0);
    EXPECT_TRUE(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text().isEmpty());
}

TEST_F(StatisticsPageTest, SelectAllTicksEveryRowAndCountsThem)
{
    CountingPage& page = open();
    // A point near the left edge, where the indicator is drawn. A check box reacts only on its
    // indicator and label, so the middle of a wide one could miss.
    const QPoint box(8, namedChild<QCheckBox>(page, QStringLiteral("Chk전체선택"))->height() / 2);
    test::press(namedChild<QCheckBox>(page, QStringLiteral("Chk전체선택")), Qt::LeftButton, box);
    ASSERT_TRUE(namedChild<QCheckBox>(page, QStringLiteral("Chk전체선택"))->isChecked());
    // Select-all on an empty grid still writes the count.
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 0명"));

    // The box is still checked from the first part, so the next press unticks it and only the one
    // after that selects the new rows.
    fillRows(1234);
    test::press(namedChild<QCheckBox>(page, QStringLiteral("Chk전체선택")), Qt::LeftButton, box); // unticks: no row ticked
    test::press(namedChild<QCheckBox>(page, QStringLiteral("Chk전체선택")), Qt::LeftButton, box);
    ASSERT_TRUE(namedChild<QCheckBox>(page, QStringLiteral("Chk전체선택"))->isChecked());
    // Enough rows to show the thousands separator, and every one of them is counted.
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 1,234명"));
    test::press(namedChild<QCheckBox>(page, QStringLiteral("Chk전체선택")), Qt::LeftButton, box);
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 0명"));
}

TEST_F(StatisticsPageTest, TheLeadingColumnsStayWhenTheGridScrollsSideways)
{
    open();
    fillRows(40);
    // Both areas are taken before scrolling: column 3 has to stay where it is, column 5 has to
    // move.
    const GridCellArea nameBefore = grid().cellArea(3, 1);
    const GridCellArea phoneBefore = grid().cellArea(5, 1);
    QScrollBar* sideways = grid().view()->horizontalScrollBar();
    // Without room to scroll, the comparisons below would say nothing about the frozen columns.
    ASSERT_GT(sideways->maximum(), 0) << "the columns are wider than the grid";
    sideways->setValue(sideways->maximum());
    QApplication::processEvents();
    const GridCellArea nameAfter = grid().cellArea(3, 1);
    EXPECT_EQ(nameAfter.widget, nameBefore.widget);
    EXPECT_EQ(nameAfter.rect, nameBefore.rect);
    EXPECT_TRUE(nameAfter.widget->isVisible());
    // The phone column has moved left, which proves that the grid did scroll while the name stayed
    // in place.
    EXPECT_LT(grid().cellArea(5, 1).rect.x(), phoneBefore.rect.x());

    // A click on the frozen tick cell still ticks its row.
    test::pressCell(grid(), 2, 3);
    // The click must reach the frozen part of the grid and still be mapped to the right row after
    // scrolling.
    EXPECT_EQ(grid().checkValue(2, 3), 1);
}

TEST_F(StatisticsPageTest, HeaderCellsArePaintedBlueWithWhiteText)
{
    open();
    const QImage picture = grid().grab().toImage();
    const QColor blue(0, 141, 238);
    // The corner cell, a column that stays in place and one that scrolls.
    for (const int col : {0, 3, 12}) {
        const GridCellArea area = grid().cellArea(col, 0);
        ASSERT_NE(area.widget, nullptr);
        // Two pixels inside the corner, clear of the border and of the text, where only the
        // background shows.
        const QPoint corner = area.widget->mapTo(&grid(), area.rect.topLeft() + QPoint(2, 2));
        EXPECT_EQ(picture.pixelColor(corner), blue) << col;
        bool white = false;
        // Walks along the middle of the cell until it meets a nearly white pixel. Smoothed glyph
        // edges are mixed colours, hence a threshold instead of exact white. The blue itself has a
        // lightness of (0 + 238) / 2 = 119, so the background cannot pass.
        for (int x = area.rect.left() + 2; x < area.rect.right() - 2 && !white; ++x) {
            const QPoint p = area.widget->mapTo(&grid(), QPoint(x, area.rect.center().y()));
            white = picture.pixelColor(p).lightness() > 230;
        }
        EXPECT_TRUE(white) << "header text of column " << col;
    }
}

// A single press on the label hides the page, and no box asks for confirmation.
TEST_F(StatisticsPageTest, TheCloseLabelEndsThePageAtOnce)
{
    CountingPage& page = open();
    test::MessageBoxScript boxes;
    tn::test::press(namedChild<QLabel>(page, QStringLiteral("lblTerminate")));
    EXPECT_FALSE(page.isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(StatisticsPageTest, TheGridNumbersItsRowsAsTheExportDoes)
{
    open();
    fillRows(3);
    // A tick on one row, to show that it does not disturb the numbering.
    grid().setText(2, 2, QStringLiteral("1"));
    QApplication::processEvents();
    for (int row = 1; row <= 3; ++row) {
        // Model sections count from 0 and grid rows from 1.
        EXPECT_EQ(grid().view()->model()->headerData(row - 1, Qt::Vertical).toString(), QString::number(row));
        const GridCellArea number = grid().cellArea(0, row);
        ASSERT_NE(number.widget, nullptr);
        EXPECT_TRUE(test::userCanSee(number.widget));
        // Grabs just the number cell and looks for one dark pixel. The header data can be right
        // while the number is never painted, so both are checked.
        const QImage picture = number.widget->grab(number.rect).toImage();
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; ++y)
            for (int x = 0; x < picture.width() && !drawn; ++x)
                drawn = QColor(picture.pixel(x, y)).lightness() < 180;
        EXPECT_TRUE(drawn) << "row " << row << " shows its number";
    }
    EXPECT_TRUE(grid().text(0, 1).isEmpty()) << "the number is the grid's, not a cell text";
}

// A period that ends before it starts is refused; the last search stays on screen.
TEST_F(StatisticsPageTest, APeriodEndingBeforeItStartsIsRefusedAndKeepsTheLastSearch)
{
    CountingPage& page = open();
    fillRows(3);
    // Leaves one row ticked and the count label at 1. Together with the labels set by hand below,
    // this imitates a finished search that the refusal must not disturb.
    test::pressCell(grid(), 2, 2);
    namedChild<QLabel>(page, QStringLiteral("lblNO(2)"))->setText(QStringLiteral("3 명"));
    namedChild<QLabel>(page, QStringLiteral("lblInfo"))->setText(QStringLiteral("검색된 회원 (호출, 완료 중): 3명"));
    namedChild<QDateEdit>(page, QStringLiteral("기간(0)"))->setDate(QDate(2025, 3, 20));
    namedChild<QDateEdit>(page, QStringLiteral("기간(1)"))->setDate(QDate(2025, 3, 10));
    test::MessageBoxScript boxes;
    test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(3)")));
    // The refusal comes before the search is called, which is why the counter stays at 0 and the
    // rows, the tick and the labels survive.
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("기간을 확인해주세요!")});
    EXPECT_EQ(page.searches, 0);
    EXPECT_EQ(grid().maxRows(), 3);
    EXPECT_EQ(grid().checkValue(2, 2), 1);
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 1명"));
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lblNO(2)"))->text(), QStringLiteral("3 명"));
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lblInfo"))->text(), QStringLiteral("검색된 회원 (호출, 완료 중): 3명"));
    EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD(3)"))->isEnabled());

    // One day is a period.
    boxes.clear();
    // Both pickers now show 20 March. An end equal to the start passes, so only an earlier end is
    // refused.
    namedChild<QDateEdit>(page, QStringLiteral("기간(1)"))->setDate(QDate(2025, 3, 20));
    test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(3)")));
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(page.searches, 1);
}

// With the demo shop's longest member texts in every row: a full birthday, a long memo.
TEST_F(StatisticsPageTest, TheShownPageIsWhole)
{
    CountingPage& page = open();
    fillRows(12);
    // Fourteen texts for columns 3 to 16, so column 3 takes index 0 and column 16 index 13.
    // Changing the number of columns means changing this list too.
    const char* texts[] = {"김민지", "VIP", "010-1234-5678", "여", "34", "1992-04-17", "125,000",
                           "Y", "12", "125", "서울", "강남구", "역삼동", "창가 자리 선호, 유아 의자 필요"};
    for (int row = 1; row <= 12; ++row)
        for (int col = 3; col <= 16; ++col)
            grid().setText(col, row, QString::fromUtf8(texts[col - 3]));
    // The title and the close label are handed over as the two landmarks of the window.
    test::expectWindowWhole(page, namedChild<QLabel>(page, QStringLiteral("lblTitle")),
                            namedChild<QLabel>(page, QStringLiteral("lblTerminate")), QStringLiteral("frm통계"));
}
