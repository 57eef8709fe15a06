/*
 * Checks the visit statistics from the statement builder up to the page, its grid, its export and
 * its list of message recipients. The fixture writes visits into a history file copied from the
 * template, opens the page on March 2025, presses the search button and waits for it to open
 * again. Grid, captions and log are then compared with figures worked out by hand from the rows
 * written. Some tests call the search function directly, without a page, to see its result or its
 * reason for failing. Others hold the statement halfway, so that the state of the page during a
 * search can be looked at. The clock, the session's member counts and the history file are shared
 * by the helpers, so the history must be written before a search that is meant to find anything.
 */
#include "statistics/bulk_message_gui.h"
#include "statistics/statistics_window.h"
#include "statistics/visit_search.h"

#include "foundation/clock.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/session/shop_session.h"
#include "foundation/ui/window_helpers_gui.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/data/held_statement.h"
#include "testsupport/data/workbook_reader.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/member_table.h"
#include "waiting_board/history/waiting_history.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <memory>

#include <sched.h>

using namespace tn;
using namespace tn::statistics;
using tn::test::namedChild;

// The share is the count divided by the total, rounded to one decimal, with a zero decimal
// dropped: 1 of 3 gives 33.3%, 1 of 2 gives 50%. Thousands are separated in the count but the
// percentage stays plain.
TEST(VisitCaptions, CountsAndSharesOfTheMemberTotal)
{
    EXPECT_EQ(memberCaption(1234), QStringLiteral("1,234 명"));
    EXPECT_EQ(memberCaption(0), QStringLiteral("0 명"));
    // A total of 0 has a form of its own, "( 0% )" with blanks inside, so it can be told from a
    // true share of nothing, "(0%)", as in 0 of 5. No division takes place for it.
    const struct {
        qint64 count;
        qint64 total;
        const char* unit;
        const char* caption;
    } cases[] = {
        {1, 3, "명", "1명 (33.3%)"},
        {1, 2, "명", "1명 (50%)"},
        {0, 5, "명", "0명 (0%)"},
        {2, 3, "명", "2명 (66.7%)"},
        {20480, 10000, "회", "20,480회 (204.8%)"}, // visits can exceed the members
        {7, 0, "회", "7회 ( 0% )"},
        {0, 0, "명", "0명 ( 0% )"},
    };
    // The unit and caption are UTF-8 literals in plain char arrays, so they are converted here
    // before the comparison.
    for (const auto& c : cases)
        EXPECT_EQ(shareCaption(c.count, c.total, QString::fromUtf8(c.unit)), QString::fromUtf8(c.caption));
}

// A table name cannot be bound as a value, so it has to stand in the statement's text. The lookup
// by kind is what keeps other text out of it: a kind with a condition tacked on, or an empty one,
// finds no variant and so yields no statement.
TEST(VisitStatement, DatesAreBoundAndTheTableComesFromTheKind)
{
    ASSERT_EQ(visitVariant(QStringLiteral("웨이팅 WHERE 1=1")), nullptr);
    ASSERT_EQ(visitVariant(QString()), nullptr);
    for (const char* kind : {"예약", "포장", "웨이팅", "배달"}) {
        const VisitVariant* variant = visitVariant(QString::fromUtf8(kind));
        ASSERT_NE(variant, nullptr) << kind;
        const JetQuery query = visitQuery(*variant, QDate(2025, 3, 1), QDate(2025, 3, 31));
        // The dates are bound as ISO texts, first day before last, which matches the order of the
        // two marks in BETWEEN.
        EXPECT_EQ(query.values, QVariantList({QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")}));
        // The year would show up in the text if a date were written into the statement instead of
        // being bound.
        EXPECT_FALSE(query.sql.contains(QStringLiteral("2025"))) << kind;
        EXPECT_TRUE(query.sql.contains(QStringLiteral(" FROM ") + QString::fromUtf8(kind) + QStringLiteral(" WHERE")));
    }
}

namespace {

// The order matters: visit() fills its list by position, and later tests change single fields by
// index, 8 for cMemoT and 10 for 총방문수. A column added in the middle would shift both.
const QStringList kVisitColumns = {QStringLiteral("방문일"),    QStringLiteral("cPhoneT"), QStringLiteral("cNum"),
                                   QStringLiteral("cNameT"),    QStringLiteral("cLevelT"), QStringLiteral("cSexT"),
                                   QStringLiteral("cAgeT"),     QStringLiteral("cBirthdayT"), QStringLiteral("cMemoT"),
                                   QStringLiteral("최초방문일"), QStringLiteral("총방문수")};

// One visit of the fixture in the columns above; a null QVariant stands for NULL.
QVariantList visit(const char* day, const char* phone, QVariant num, const char* name, const char* level,
                   const char* memo, const char* first, int total)
{
    // A visit without a member number also has no sex, age or birthday. These become NULL rather
    // than empty texts, so the rows cover both ways a field can be blank.
    const bool guest = num.isNull();
    return {QString::fromUtf8(day),
            QString::fromUtf8(phone),
            num,
            QString::fromUtf8(name),
            QString::fromUtf8(level),
            guest ? QVariant() : QVariant(QStringLiteral("남")),
            guest ? QVariant() : QVariant(QStringLiteral("35")),
            guest ? QVariant() : QVariant(QStringLiteral("0315")),
            QString::fromUtf8(memo),
            QString::fromUtf8(first),
            total};
}

// Gives each test a page, a session and a history of its own. The helpers return void because the
// ASSERT macros can only be used in such functions.
class VisitSearchTest : public test::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Today is the last day of the fixture's period, which makes the period buttons give fixed
        // dates.
        Clock::setNowForTest(QDateTime(QDate(2025, 3, 31), QTime(10, 0)));
        // The three counts add up to 4, and that sum is what the shares on the page are taken of:
        // 8 visits give 200%, 2 guests give 50%.
        m_session.historyCounts = {.unregisteredGuests = 1, .fullMembers = 2, .tempMembers = 1};
    }

    void TearDown() override
    {
        // The page goes while the base fixture still stands, and takes with it a search that might
        // still be running.
        m_page.reset();
        ProgramFolderTest::TearDown();
    }

    // A history of its own, made from the template's schema.
    void addRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
    {
        const QString path = historyDatabasePath();
        // Only the first call in a test copies the template; later calls add to the same file, so
        // one test can fill several tables. A test that never calls this has no history file at
        // all, which the tests of a missing history rely on.
        if (!QFile::exists(path)) {
            ASSERT_TRUE(QFile::copy(historyTemplatePath(), path));
            // QFile::copy hands on the permissions of its source, so a copy of a read-only
            // template could not be written to without this.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        JetDatabase db;
        ASSERT_TRUE(JetOpenDB(db, path));
        // One mark for each column: the 11 columns of a waiting visit give 11 marks. A row must
        // therefore hold as many values as there are columns, in the same order.
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(u',')
            + QStringLiteral(") VALUES (") + marks.join(u',') + QStringLiteral(")");
        int affected = 0;
        // All rows go into one transaction, which spares a commit for each of the 1,300 or 1,500
        // rows of the large histories.
        ASSERT_TRUE(JetExec(db, JetQuery(QStringLiteral("BEGIN")), kJetFailOnError, affected));
        for (const QVariantList& row : rows)
            ASSERT_TRUE(JetExec(db, JetQuery(insert, row), kJetFailOnError, affected));
        ASSERT_TRUE(JetExec(db, JetQuery(QStringLiteral("COMMIT")), kJetFailOnError, affected));
    }

    // Four guests in March 2025 and one who came only in April. The rows of one phone are not in
    // day order: the fields shown are those of the phone's first row written in the period.
    void addWaitingHistory()
    {
        // Inside March lie 2 visits of 01011112222, 1 of 01033334444, 2 of 01077778888 and 3 of
        // 1234, 8 in all. For 01077778888 the name expected is 첫이름 from 25 March: it was written
        // before the row of 2 March, and the still earlier 옛이름 lies outside the period.
        addRows(QStringLiteral("웨이팅"), kVisitColumns,
                {
                    visit("2025-01-01", "01077778888", 9, "옛이름", "골드", "옛메모", "2025-01-01", 3),
                    visit("2025-02-10", "01011112222", 7, "김철수", "VIP", "단골", "2025-02-10", 3),
                    visit("2025-03-05", "01011112222", 7, "김철수", "VIP", "단골", "2025-02-10", 3),
                    visit("2025-03-25", "01077778888", 9, "첫이름", "골드", "첫메모", "2025-01-01", 3),
                    visit("2025-03-01", "01033334444", 8, "", "일반", "", "2025-03-01", 1),
                    visit("2025-03-15", "1234", {}, "손님", "(미)", "", "2025-03-15", 3),
                    visit("2025-03-20", "01011112222", 7, "김철수", "VIP", "단골", "2025-02-10", 3),
                    visit("2025-03-16", "1234", {}, "손님", "(미)", "", "2025-03-15", 3),
                    visit("2025-03-02", "01077778888", 9, "둘째이름", "골드", "둘째메모", "2025-01-01", 3),
                    visit("2025-03-31", "1234", {}, "손님", "(미)", "", "2025-03-15", 3),
                    visit("2025-04-02", "01055556666", 10, "사월", "일반", "", "2025-04-02", 1),
                });
    }

    // Calling this again replaces the page, so a reference from an earlier call is no longer valid
    // afterwards. The new page is built before the old one is destroyed.
    frm통계& open(const QString& kind = QStringLiteral("웨이팅"))
    {
        m_page = std::make_unique<frm통계>(m_session);
        m_page->armFirstActivation();
        m_page->setStatisticsKind(kind);
        m_page->show();
        // The events of the first showing are worked off before the dates are set, so nothing done
        // on activation can overwrite the period chosen here.
        QApplication::processEvents();
        namedChild<QDateEdit>(*m_page, QStringLiteral("기간(0)"))->setDate(QDate(2025, 3, 1));
        namedChild<QDateEdit>(*m_page, QStringLiteral("기간(1)"))->setDate(QDate(2025, 3, 31));
        return *m_page;
    }

    // "검색 하기", and the wait until the search has come back: the button opens again.
    void search()
    {
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD(3)")));
        waitForSearch();
    }
    void waitForSearch()
    {
        // qWaitFor keeps the event loop turning, so the page can take in the result on its own
        // thread while the test waits. If the button does not open again within the default
        // time-out, the test fails.
        ASSERT_TRUE(QTest::qWaitFor([&] { return namedChild<QPushButton>(*m_page, QStringLiteral("CMD(3)"))->isEnabled(); }));
        ASSERT_FALSE(m_page->isSearching());
    }

    // The widgets are looked up by name on each call, so these helpers follow the page even after
    // open() has replaced it.
    Grid& grid() const { return *namedChild<Grid>(*m_page, QStringLiteral("SPR(0)")); }
    QString count(int i) const { return namedChild<QLabel>(*m_page, QStringLiteral("lblNO(%1)").arg(i))->text(); }
    // The tag holds the bare number behind a caption, without unit, separator or share: "8" where
    // the caption reads "8회 (200%)".
    QString tag(int i) const { return namedChild<QLabel>(*m_page, QStringLiteral("lblNO(%1)").arg(i))->property("Tag").toString(); }

    // Grid columns 1 and 3 to 16 of a row, joined by "|".
    QString rowText(int row) const
    {
        // Column 2 is left out because it holds the tick, which the tests read through
        // checkValue(). The other 15 cells leave 14 bars in the text, so an empty column still
        // shows in the comparison.
        QStringList cells;
        for (int col = 1; col <= 16; ++col) {
            if (col != 2)
                cells << grid().text(col, row);
        }
        return cells.join(u'|');
    }

    // The page's shop, with the counts of its last history.
    ShopSession m_session {LoginValues {}};
    // Declared after the session it was built from, so it is destroyed before it.
    std::unique_ptr<frm통계> m_page;
};

} // namespace

// A guest counts as returning when the first visit lies before the period, not when there are
// several visits in it. 1234 came three times in March, but first on 15 March, and gets no mark.
TEST_F(VisitSearchTest, OneRowPerPhoneWithCountsColoursAndReturningMarks)
{
    addWaitingHistory();
    frm통계& page = open();
    search();

    // Four phones have visits in March; 01055556666 came only in April and must not appear.
    ASSERT_EQ(grid().maxRows(), 4);
    // AN|고객명|등급|휴대번호|성별|나이|생일|매출|재방문|방문수|총방문수|지역1|지역2|지역3|메모
    EXPECT_EQ(rowText(1), QStringLiteral("7|김철수|VIP|010-1111-2222|남|35|0315||O|2|3||||단골"));
    // The empty name in the history is shown as "-", while the empty memo stays empty.
    EXPECT_EQ(rowText(2), QStringLiteral("8|-|일반|010-3333-4444|남|35|0315|||1|1||||"));
    EXPECT_EQ(rowText(3), QStringLiteral("9|첫이름|골드|010-7777-8888|남|35|0315||O|2|3||||첫메모"));
    // A waiting number of four digits is no phone number and is shown without dashes. As text it
    // sorts after the phones that begin with 0.
    EXPECT_EQ(rowText(4), QStringLiteral("|손님|(미)|1234||||||3|3||||"));
    const QColor purple(0xC0, 0x00, 0xC0);
    // The colour follows the returning mark, and only the two visit counts, columns 11 and 12, are
    // checked for it.
    for (const auto& [row, colour] : {std::pair{1, purple}, {2, QColor(Qt::black)}, {3, purple}, {4, QColor(Qt::black)}}) {
        EXPECT_EQ(grid().textColour(11, row), colour) << row;
        EXPECT_EQ(grid().textColour(12, row), colour) << row;
        EXPECT_EQ(grid().text(2, row), QString()) << "a new row is not ticked";
    }

    const QStringList captions = {QStringLiteral("2 명"),        QStringLiteral("2 명"),      QStringLiteral("4 명"),
                                  QStringLiteral("8회 (200%)"), QStringLiteral("2명 (50%)"), QStringLiteral("2명 (50%)")};
    const QStringList tags = {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("4"),
                              QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("2")};
    // Caption and tag are set separately, so both are compared for each of the six labels.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(count(i), captions[i]) << i;
        EXPECT_EQ(tag(i), tags[i]) << i;
    }
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lblInfo"))->text(), QStringLiteral("검색된 회원 (호출, 완료 중): 4명"));
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 0명"));
    EXPECT_TRUE(grid().redraw());
    // Grid rows count from 1 and the view's from 0, so this is the first guest: a finished search
    // puts the cursor there.
    EXPECT_EQ(grid().view()->currentIndex().row(), 0);
    EXPECT_EQ(grid().view()->currentIndex().column(), 2); // column 3 of the grid
    EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD(3)"))->isEnabled());

    // A member total of 0 keeps the counts and shows no percentage.
    m_session.historyCounts = {};
    // The page is not opened anew, so this also shows that the member counts are read from the
    // session at each search. The 8 visits still come from the history; only the total they are
    // divided by has gone.
    search();
    EXPECT_EQ(count(1), QStringLiteral("0 명"));
    EXPECT_EQ(count(3), QStringLiteral("8회 ( 0% )"));
    EXPECT_EQ(count(4), QStringLiteral("2명 ( 0% )"));
    EXPECT_EQ(count(5), QStringLiteral("2명 ( 0% )"));
}

// The search reads the history on a thread of its own: the page paints and takes presses
// meanwhile, its wait picture in front and "검색 하기" shut, and a second search never starts
// beside the first. The rows come as a search on the page's own thread listed them.
TEST_F(VisitSearchTest, TheSearchRunsOffThePagesThreadAndOnlyOneAtATime)
{
    addWaitingHistory();
    // Stops the search at its statement, recognised by this piece of its text, until release() is
    // called. It has to exist before the button is pressed, or the statement could slip through.
    test::HeldStatement held(QStringLiteral("GROUP BY cPhoneT"));
    frm통계& page = open();
    auto* searchButton = namedChild<QPushButton>(page, QStringLiteral("CMD(3)"));
    tn::test::press(searchButton);
    // The press only sets the search going. The checks below are about a running statement, so the
    // test first waits until it has really started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.started() == 1; }));
    EXPECT_TRUE(page.isSearching());
    EXPECT_TRUE(namedChild<QWidget>(page, QStringLiteral("picWait"))->isVisible());
    EXPECT_FALSE(searchButton->isEnabled());
    // No guest is listed yet, but the member count in the first label already stands: it comes
    // from the session and needs no statement.
    EXPECT_EQ(grid().maxRows(), 0);
    EXPECT_EQ(count(0), QStringLiteral("2 명"));

    // The page answers: "2주" sets the period while the search is on its way; a second search,
    // pressed or asked for, does not start.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(1)")));
    // Two weeks with both ends counted: 18 to 31 March are 14 days.
    EXPECT_EQ(namedChild<QDateEdit>(page, QStringLiteral("기간(0)"))->date(), QDate(2025, 3, 18));
    tn::test::press(searchButton);
    // False says that no search was started. The call bypasses the button, so the page itself has
    // to refuse it, not just the disabled button.
    EXPECT_FALSE(page.Load_웨이팅검색결과());
    QTest::qWait(100); // nothing comes: a second search would have started by now
    EXPECT_EQ(held.started(), 1);

    held.release();
    waitForSearch();
    EXPECT_FALSE(namedChild<QWidget>(page, QStringLiteral("picWait"))->isVisible());
    EXPECT_EQ(held.started(), 1);
    EXPECT_TRUE(page.searchComplete());
    // The period was changed to start on 18 March while the search ran, yet the rows are those of
    // the whole month. From 18 March on, 01033334444 would be missing and the first row would
    // count 1 visit instead of 2.
    ASSERT_EQ(grid().maxRows(), 4);
    EXPECT_EQ(rowText(1), QStringLiteral("7|김철수|VIP|010-1111-2222|남|35|0315||O|2|3||||단골"));
    EXPECT_EQ(rowText(4), QStringLiteral("|손님|(미)|1234||||||3|3||||"));
    EXPECT_EQ(count(2), QStringLiteral("4 명"));
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lblInfo"))->text(), QStringLiteral("검색된 회원 (호출, 완료 중): 4명"));
    tn::test::saveGrab(page, QStringLiteral("statistics_after_search_off_thread"));
}

// A search on its way leaves the last search's rows on screen, the grid not drawing, until
// its own rows replace them; meanwhile those rows read as gone: a tick, select all and the
// bulk message find nobody in them.
TEST_F(VisitSearchTest, TheLastRowsStayShownButUntouchableUntilTheNextSearchsRowsCome)
{
    addWaitingHistory();
    test::MessageBoxScript boxes;
    frm통계& page = open();
    search();
    ASSERT_EQ(grid().maxRows(), 4);
    // Ticks the second guest, so that there is a selection which the next search has to drop.
    tn::test::pressCell(grid(), 2, 2);
    // The place of the tick is noted while the grid still has its rows; during the search it
    // counts none, though the old ones remain on screen to be clicked.
    const GridCellArea firstTick = grid().cellArea(2, 1);
    // With a message filled in, the refusal further down can only be about the missing recipients,
    // not about an empty text.
    namedChild<QPlainTextEdit>(page, QStringLiteral("txtSMS"))->setPlainText(QStringLiteral("안녕하세요"));

    {
        test::HeldStatement held(QStringLiteral("GROUP BY cPhoneT"));
        tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(3)")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.started() == 1; }));
        // The view keeps its 4 old rows while the grid answers 0. Code that asks the grid
        // therefore finds nobody, and the user sees no empty flash.
        EXPECT_FALSE(grid().redraw());
        EXPECT_EQ(grid().view()->model()->rowCount(), 4);
        EXPECT_EQ(grid().maxRows(), 0);
        // Where the first row's tick shows.
        QTest::mouseClick(firstTick.widget, Qt::LeftButton, {}, firstTick.rect.center());
        tn::test::press(namedChild<QCheckBox>(page, QStringLiteral("Chk전체선택")));
        // Selecting all must not switch drawing back on, or the screen would lose the old rows
        // before the new ones are there.
        EXPECT_FALSE(grid().redraw());
        EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 0명"));
        tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(5)")));
        // Exactly one box has come up so far, so neither the click on the old tick nor select all
        // has raised one.
        EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("선택된 회원이 없습니다!")}));

        held.release();
        waitForSearch();
    }
    EXPECT_TRUE(grid().redraw());
    ASSERT_EQ(grid().maxRows(), 4);
    EXPECT_EQ(grid().view()->model()->rowCount(), 4);
    // An untouched tick may have no value at all, which counts as not ticked. Row 2 was ticked
    // before the search and must not carry that over to the new rows.
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(grid().checkValue(2, row).value_or(0), 0) << row;
    EXPECT_EQ(rowText(1), QStringLiteral("7|김철수|VIP|010-1111-2222|남|35|0315||O|2|3||||단골"));

    // Stopped on its way, a search lists nothing, and the grid draws again.
    {
        test::HeldStatement again(QStringLiteral("GROUP BY cPhoneT"));
        tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(3)")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return again.started() == 1; }));
        // Unlike a finished search, a stopped one has no rows to put in place of the old ones, so
        // the view is emptied and drawing comes back at once, with the statement still held.
        page.stopSearching();
        EXPECT_TRUE(grid().redraw());
        EXPECT_EQ(grid().view()->model()->rowCount(), 0);
        // Lets the held statement go on, so that the thread behind it can come to its end.
        again.release();
    }
}

// A search stopped on its way (the logout, the end) shows nothing and reports no failure; the
// statement itself stops where it is.
TEST_F(VisitSearchTest, AStoppedSearchShowsNothingAndIsNoFailure)
{
    addWaitingHistory();
    test::MessageBoxScript boxes;
    {
        test::HeldStatement held(QStringLiteral("GROUP BY cPhoneT"));
        frm통계& page = open();
        tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD(3)")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.started() == 1; }));
        // The page is free again immediately, although the statement has not been released yet:
        // stopping does not wait for the database.
        page.stopSearching();
        EXPECT_FALSE(page.isSearching());
        EXPECT_FALSE(namedChild<QWidget>(page, QStringLiteral("picWait"))->isVisible());
        EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD(3)"))->isEnabled());
        // This has to come before the page is destroyed, because the page ends together with its
        // search thread, and that thread is still held in the statement.
        held.release();
        // The page goes with its search: the thread ends with it.
        m_page.reset();
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();

    // The search itself, stopped once its statement has started.
    const VisitVariant& waiting = *visitVariant(QStringLiteral("웨이팅"));
    // Atomic because the flag may be set on one thread while the search looks at it on another.
    std::atomic<bool> stop {false};
    // The hook is used here as a signal, not to cause a fault: returning 0 lets the call go
    // through. The stop thus arrives just when the statement is opened, a moment that could not be
    // hit by timing.
    setJetFaultForTest([&stop](JetCall call, const QString&) {
        if (call == JetCall::OpenRST)
            stop = true;
        return 0;
    });
    const Loaded<VisitSearch> stopped = runVisitSearch(waiting, QDate(2025, 3, 1), QDate(2025, 3, 31), 0, &stop);
    // The hook refers to a local variable of this test and must be gone before that variable is.
    setJetFaultForTest({});
    // A stop has a reason of its own, so a caller can tell it from a history that could not be
    // read.
    EXPECT_EQ(test::reasonOf(stopped), kVisitSearchStopped);
    const QString log = readLog();
    // Neither opening the statement nor reading its rows may be logged as an error when the cause
    // was a stop.
    EXPECT_FALSE(log.contains(QStringLiteral("RS OPEN Error"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("e)JetReadRows"))) << log.toStdString();
}

// Keeps the calling thread to the first processor it may run on, as a computer of one
// processor has it, until it ends.
class OneProcessor
{
public:
    OneProcessor()
    {
        // Process id 0 means the calling thread. Threads it starts while the mask is narrowed
        // inherit it on Linux, so a search begun in that time is bound to the same processor.
        sched_getaffinity(0, sizeof m_allowed, &m_allowed);
        cpu_set_t one;
        CPU_ZERO(&one);
        // The first permitted processor is searched for because number 0 need not be among those
        // this thread may use.
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &m_allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        sched_setaffinity(0, sizeof one, &one);
    }
    // Gives back the full mask saved at the start, so that later tests are not slowed down or
    // changed by this one.
    ~OneProcessor() { sched_setaffinity(0, sizeof m_allowed, &m_allowed); }
    // A copy would restore the mask a second time, at a moment of its own, so copying is ruled
    // out.
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    // The mask as it was before narrowing.
    cpu_set_t m_allowed;
};

TEST_F(VisitSearchTest, AResultOfManyBatchesIsListedWholeInPhoneOrderWithEveryKindOfValue)
{
    // The rows are listed in batches of a few hundred while the statement runs (on a thread of
    // their own where there are several processors, else in turn with it): 1,300 guests, written
    // out of phone order, make several batches and a last one part full.
    constexpr int kGuests = 1300;
    QList<QVariantList> rows;
    for (int g = 0; g < kGuests; ++g) {
        // 7919 and 1300 have no common factor, so the remainders run through 0 to 1299 once each:
        // no phone occurs twice, and they are written out of order. Guest 1 gets 7919 % 1300 =
        // 119, hence 01020000119.
        const QByteArray phone = "010" + QByteArray::number(20000000 + (g * 7919) % kGuests);
        // The remainders of g mix the cases. Every third guest has no member number; even ones
        // first came in 2024 and count as returning with a total of 1, odd ones are new with a
        // total of 2.
        QVariantList row = visit("2025-03-10", phone.constData(), g % 3 ? QVariant(g) : QVariant(), "손님", "일반", "",
                                 g % 2 ? "2025-03-10" : "2024-01-01", 1 + g % 2);
        if (g == 5)
            row[10] = 2.5;  // a real number in 총방문수
        if (g == 6)
            row[8] = QStringLiteral("창가").toUtf8();  // bytes in cMemoT
        rows.append(row);
    }
    addRows(QStringLiteral("웨이팅"), kVisitColumns, rows);
    open();
    // Works out each expected row from the guest's number alone, without using the listing. An
    // ASSERT in here leaves only the lambda, so the other run is still carried out.
    const auto listedWhole = [&](const char* processors) {
        ASSERT_EQ(grid().maxRows(), kGuests) << processors;
        int returning = 0;
        for (int row = 1; row <= kGuests; ++row) {
            const int k = row - 1;
            int g = 0;
            // Undoes the shuffle: row 120 stands for remainder 119, which leads back to guest 1.
            // The loop is sure to end because each remainder belongs to one guest.
            while ((g * 7919) % kGuests != k)
                ++g;
            const QString phone = QStringLiteral("010-%1-%2").arg(2000 + k / 10000).arg(k % 10000, 4, 10, QLatin1Char('0'));
            // Guest 5 has the real number 2.5, which must be shown with its fraction; guest 6 has
            // its memo stored as bytes, which must read like any other text.
            const QString total = g == 5 ? QStringLiteral("2.5") : QString::number(1 + g % 2);
            const QString memo = g == 6 ? QStringLiteral("창가") : QString();
            const QString revisit = g % 2 ? QString() : QStringLiteral("O");
            returning += g % 2 ? 0 : 1;
            const QString expected = (g % 3 ? QString::number(g) : QString()) + QStringLiteral("|손님|일반|") + phone
                + (g % 3 ? QStringLiteral("|남|35|0315||") : QStringLiteral("|||||")) + revisit + QStringLiteral("|1|") + total
                + QStringLiteral("||||") + memo;
            ASSERT_EQ(rowText(row), expected) << processors << ", row " << row;
        }
        EXPECT_EQ(tag(2), QString::number(kGuests)) << processors;
        // Even guest numbers make up half of the 1,300, so 650 returning guests are expected.
        EXPECT_EQ(tag(5), QString::number(returning)) << processors;
    };
    search();
    listedWhole("several processors");
    {
        // Has to outlive the search and is undone at the end of the block. The same history must
        // give the same listing whether or not batches can be listed beside the running statement.
        const OneProcessor one;
        search();
        listedWhole("one processor");
    }
}

// The texts are made as the grid reads them: whatever reads them, in whatever order and however
// often, finds the texts of the whole listing, in every column, shown or hidden.
TEST_F(VisitSearchTest, EveryCellReadsAsListedInWhateverOrderAndHoweverOftenItIsRead)
{
    addWaitingHistory();
    // The delivery table has four more columns than the others, an amount and three areas, so the
    // row gets four more values in the same order.
    QStringList deliveryColumns = kVisitColumns;
    deliveryColumns << QStringLiteral("금액") << QStringLiteral("지역1") << QStringLiteral("지역2") << QStringLiteral("지역3");
    QVariantList order = visit("2025-03-03", "0299990000", {}, "", "일반", "", "2025-03-03", 1);
    // One value of each kind: a real number, a NULL, bytes and a text. They are expected as "2.5",
    // an empty cell, and two plain texts.
    order << 2.5 << QVariant() << QStringLiteral("강남구").toUtf8() << QStringLiteral("역삼동");
    addRows(QStringLiteral("배달"), deliveryColumns, {order});
    // Columns 0 to 16 of each row, joined by "|".
    const struct {
        const char* kind;
        QStringList rows;
    } cases[] = {
        {"웨이팅",
         {QStringLiteral("|7||김철수|VIP|010-1111-2222|남|35|0315||O|2|3||||단골"),
          QStringLiteral("|8||-|일반|010-3333-4444|남|35|0315|||1|1||||"),
          QStringLiteral("|9||첫이름|골드|010-7777-8888|남|35|0315||O|2|3||||첫메모"),
          QStringLiteral("|||손님|(미)|1234||||||3|3||||")}},
        {"배달", {QStringLiteral("|||-|일반|02-9999-0000||||2.5||1|1||강남구|역삼동|")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        open(QString::fromUtf8(c.kind));
        search();
        const int rows = grid().maxRows();
        ASSERT_EQ(rows, c.rows.size());
        // Last cell first, each read twice.
        std::vector<QStringList> read(size_t(rows), QStringList(17, QString()));
        for (int row = rows; row >= 1; --row) {
            // Runs backwards over all 17 columns, so no cell can depend on an earlier one having
            // been read. The second read must not differ from the first.
            for (int col = 16; col >= 0; --col) {
                read[size_t(row - 1)][col] = grid().text(col, row);
                EXPECT_EQ(grid().text(col, row), read[size_t(row - 1)][col]) << col << ", " << row;
            }
        }
        for (int row = 1; row <= rows; ++row)
            EXPECT_EQ(read[size_t(row - 1)].join(u'|'), c.rows[row - 1]) << row;
        // The same search again, read in one sweep.
        search();
        // The search before this has put fresh rows in place, so the sweep cannot lean on texts
        // left by the cell-by-cell pass. In the block, rows count from 0.
        const GridBlock block = grid().block(0, 1, 16, rows);
        for (int row = 1; row <= rows; ++row) {
            QStringList cells;
            for (int col = 0; col <= 16; ++col)
                cells << block.at(col, row - 1);
            EXPECT_EQ(cells.join(u'|'), c.rows[row - 1]) << row;
        }
    }
}

// A send right after a search reads the recipients from the listed rows' values, not from the
// texts the grid makes of them; whatever way each row is read, the list is the one the texts
// give, and a cell written over goes by what was written.
TEST_F(VisitSearchTest, TheRecipientsOfASearchAreThoseItsTextsGive)
{
    const struct {
        const char* phone;
        QVariant num;
    } shapes[] = {
        {"01011112222", 7},                       // the history's own shape, a whole number
        {"0311234567", QStringLiteral("12")},     // ten digits, the number as a text
        {"01033334444", {}},                      // no member number
        {"0212345678", 3},                        // Seoul's: formatted otherwise, still sendable
        {"010-5555-6666", 4},                     // dashes kept in the history
        {"1234", 5},                              // a waiting number: too short
        {"0101234567x", 6},                       // not a phone
        {"01077778888", QStringLiteral("A1")},    // a member number that is not one
        {"01099990000", -8},                      // nor is a negative one
        {"010123456789", 9},                      // twelve digits
        {" 01012120000", 10},                     // blanks around it
    };
    QList<QVariantList> rows;
    for (const auto& shape : shapes)
        rows.append(visit("2025-03-10", shape.phone, shape.num, "손님", "일반", "", "2025-03-10", 1));
    addRows(QStringLiteral("웨이팅"), kVisitColumns, rows);
    // Called without a page, which leaves the listing in the test's own hands. The 0 sets no
    // minimum of visits.
    Loaded<VisitSearch> search = runVisitSearch(*visitVariant(QStringLiteral("웨이팅")), QDate(2025, 3, 1), QDate(2025, 3, 31), 0);
    ASSERT_TRUE(search);
    // Each shape is a different phone text and so forms a row of its own, even those nobody can
    // send to.
    ASSERT_EQ(search->rows, qint64(std::size(shapes)));
    // Both passes use the same listing: it is moved into the grid, and taken back out at the end
    // for the next one.
    for (const bool writtenOver : {false, true}) {
        SCOPED_TRACE(writtenOver ? "a phone written over" : "as the search left it");
        Grid grid;
        grid.setMaxCols(kVisitCols);
        grid.replaceRows(int(search->rows), std::move(search->listed));
        // Row 2 stays unticked, so a reader that ignores the ticks would give a different list.
        // Rows are in phone order here, not in the order of the shapes.
        for (int row = 1; row <= grid.maxRows(); ++row)
            grid.setCheckValue(2, row, row == 2 ? 0 : 1);
        if (writtenOver)
            grid.setText(5, 1, QStringLiteral("010-4321-8765"));
        // Must come before any text is asked for, because the point is to read the rows while the
        // grid has not made their texts.
        const Recipients fromRows = recipientsOf(grid);
        QVector<TickedRow> ticked;
        for (int row = 1; row <= grid.maxRows(); ++row) {
            if (row != 2)
                ticked.append({grid.text(1, row), grid.text(5, row)});
        }
        // This list is the yardstick: it is built from nothing but the member number and phone as
        // the grid shows them.
        const Recipients fromTexts = collectRecipients(ticked);
        EXPECT_EQ(fromRows.count, fromTexts.count);
        EXPECT_EQ(fromRows.encodedList, fromTexts.encodedList);
        // Read again, every text made now.
        EXPECT_EQ(recipientsOf(grid).encodedList, fromTexts.encodedList);
        // None of the shapes has this number, so it can only get into the list through the cell
        // written over. The dashes typed there are gone in the list.
        EXPECT_EQ(fromTexts.encodedList.contains("01043218765"), writtenOver);
        // Hands the listing back for the second pass; without it the next grid would be given a
        // listing already moved from.
        search->listed = grid.takeSource();
    }
}

// The export reads every cell of every listed row, most of them never shown.
TEST_F(VisitSearchTest, TheExportWritesEveryListedRowAsTheGridReadsIt)
{
    constexpr int kGuests = 1500;
    QList<QVariantList> rows;
    for (int g = 0; g < kGuests; ++g) {
        // 7919 shares no factor with 1500 either, so k takes each value from 0 to 1499 once. Name,
        // phone, member number and total all follow from k, and since the listing is in phone
        // order, row r shows k = r - 1.
        const int k = (g * 7919) % kGuests;  // written out of phone order
        const QByteArray phone = "010" + QByteArray::number(20000000 + k);
        const QByteArray name = "손님" + QByteArray::number(k);
        rows.append(visit("2025-03-10", phone.constData(), k, name.constData(), "일반", "", "2025-03-10", 1 + k % 3));
    }
    addRows(QStringLiteral("웨이팅"), kVisitColumns, rows);
    open();
    search();
    ASSERT_EQ(grid().maxRows(), kGuests);
    test::MessageBoxScript boxes;
    // A double press on the corner cell of the grid starts the export.
    tn::test::doublePressCell(grid(), 0, 0);

    const QJsonArray sheet = test::readWorkbook(path(QStringLiteral("테마분석_결과.xlsx"))).value(QStringLiteral("rows")).toArray();
    // One row more than there are guests, for the headings.
    ASSERT_EQ(sheet.size(), kGuests + 1);
    EXPECT_EQ(sheet[0].toArray().first().toString(), QStringLiteral("NO"));
    // The grid columns that reach the sheet for a waiting search, in their order. Member number,
    // tick, amount and areas are left out, so a sheet row has 11 cells: the running number and
    // these ten.
    const int shown[] = {3, 4, 5, 6, 7, 8, 10, 11, 12, 16};
    for (int row = 1; row <= kGuests; ++row) {
        const QJsonArray cells = sheet[row].toArray();
        ASSERT_EQ(cells.size(), 11) << row;
        EXPECT_EQ(cells[0].toInt(), row);
        EXPECT_EQ(cells[1].toString(), QStringLiteral("손님%1").arg(row - 1)) << row;
        EXPECT_EQ(cells[3].toString(), QStringLiteral("010-2000-%1").arg(row - 1, 4, 10, QLatin1Char('0'))) << row;
        // Cell 9 is grid column 12, the total of visits: row 3 has k = 2 and so 3 visits.
        EXPECT_EQ(cells[9].toInt(), 1 + (row - 1) % 3) << row;
        for (int i = 0; i < 10; ++i) {
            const QJsonValue cell = cells[i + 1];
            // The sheet stores some values as numbers and blanks as null, while the grid gives
            // texts, so all are brought to text first. The column index is shifted by one because
            // of the running number in front.
            const QString text = cell.isNull() ? QString() : cell.isDouble() ? QString::number(cell.toInteger()) : cell.toString();
            ASSERT_EQ(text, grid().text(shown[i], row)) << "column " << shown[i] << ", row " << row;
        }
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The minimum applies to the visits inside the period, not to the total. With 3, 01011112222 drops
// out although its total is 3, because only 2 of them fall in March.
TEST_F(VisitSearchTest, TheMinimumVisitsOfTheBoxFilterTheWaitingSearch)
{
    addWaitingHistory();
    frm통계& page = open();
    // Text that does not begin with a number counts as no minimum, and "3회" is read as 3. The
    // visits are summed over the rows left, while the share is still taken of all 4 members: 7 of
    // 4 is 175%, 3 of 4 is 75%.
    const struct {
        const char* box;
        QStringList phones;
        const char* periodVisits;
    } cases[] = {
        {"2", {QStringLiteral("010-1111-2222"), QStringLiteral("010-7777-8888"), QStringLiteral("1234")}, "7회 (175%)"},
        {"", {QStringLiteral("010-1111-2222"), QStringLiteral("010-3333-4444"), QStringLiteral("010-7777-8888"), QStringLiteral("1234")}, "8회 (200%)"},
        {"abc", {QStringLiteral("010-1111-2222"), QStringLiteral("010-3333-4444"), QStringLiteral("010-7777-8888"), QStringLiteral("1234")}, "8회 (200%)"},
        {"3회", {QStringLiteral("1234")}, "3회 (75%)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        namedChild<QLineEdit>(page, QStringLiteral("txt방문수"))->setText(QString::fromUtf8(c.box));
        search();
        QStringList phones;
        for (int row = 1; row <= grid().maxRows(); ++row)
            phones << grid().text(5, row);
        EXPECT_EQ(phones, c.phones);
        EXPECT_EQ(count(2), QString::number(c.phones.size()) + QStringLiteral(" 명"));
        EXPECT_EQ(count(3), QString::fromUtf8(c.periodVisits));
        EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lblInfo"))->text(),
                  QStringLiteral("검색된 회원 (호출, 완료 중): %1명").arg(c.phones.size()));
    }
}

// An empty period is a complete search with a result of nobody. The summary and shares are filled
// in with zeros, in contrast to a failed search, which leaves them blank.
TEST_F(VisitSearchTest, EachSearchStartsAfreshAndAPeriodWithoutVisitsIsNoFailure)
{
    addWaitingHistory();
    frm통계& page = open();
    search();
    tn::test::pressCell(grid(), 2, 1);
    ASSERT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 1명"));

    namedChild<QDateEdit>(page, QStringLiteral("기간(0)"))->setDate(QDate(2024, 1, 1));
    namedChild<QDateEdit>(page, QStringLiteral("기간(1)"))->setDate(QDate(2024, 1, 31));
    // Started without the button, as other code may do it; true says the search is on its way, not
    // that it has finished.
    EXPECT_TRUE(page.Load_웨이팅검색결과());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.isSearching(); }));
    EXPECT_TRUE(page.searchComplete());
    EXPECT_EQ(grid().maxRows(), 0);
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lblInfo"))->text(), QStringLiteral("검색된 회원 (호출, 완료 중): 0명"));
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 0명"));
    EXPECT_EQ(count(0), QStringLiteral("2 명"));
    EXPECT_EQ(count(2), QStringLiteral("0 명"));
    // The member total is still 4, so this is the ordinary 0% without the blanks that mark a total
    // of 0.
    EXPECT_EQ(count(3), QStringLiteral("0회 (0%)"));
    EXPECT_EQ(count(4), QStringLiteral("0명 (0%)"));
    EXPECT_EQ(count(5), QStringLiteral("0명 (0%)"));

    // Back to March: the rows come back unticked.
    namedChild<QDateEdit>(page, QStringLiteral("기간(0)"))->setDate(QDate(2025, 3, 1));
    namedChild<QDateEdit>(page, QStringLiteral("기간(1)"))->setDate(QDate(2025, 3, 31));
    search();
    ASSERT_EQ(grid().maxRows(), 4);
    // The first guest was ticked before the period was changed; the same guest coming back must
    // not bring the tick along.
    EXPECT_EQ(grid().checkValue(2, 1).value_or(0), 0);
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lbl전송대상"))->text(), QStringLiteral("선택된 회원: 0명"));
}

// Only the waiting and delivery tables are filled. The other two exist but are empty, so their 0
// rows show that no kind reads a neighbour's table.
TEST_F(VisitSearchTest, EveryKindReadsItsOwnTableAndShowsItsColumns)
{
    addWaitingHistory();
    QStringList deliveryColumns = kVisitColumns;
    deliveryColumns << QStringLiteral("금액") << QStringLiteral("지역1") << QStringLiteral("지역2") << QStringLiteral("지역3");
    // Both orders have the same phone and must end up in one row; amount and second area differ,
    // to show which fields are summed and which are taken from one order.
    auto delivery = [](const char* day, int amount, const char* area2) {
        QVariantList row = visit(day, "01099990000", 12, "배달손님", "일반", "문 앞", "2025-03-03", 2);
        row << amount << QStringLiteral("서울") << QString::fromUtf8(area2) << QStringLiteral("역삼동");
        return row;
    };
    addRows(QStringLiteral("배달"), deliveryColumns, {delivery("2025-03-03", 12000, "강남구"), delivery("2025-03-04", 3500, "서초구")});

    const struct {
        const char* kind;
        bool amountShown;
        bool areasShown;
        int rows;
        const char* summary;
        const char* associates;
    } cases[] = {
        {"웨이팅", false, false, 4, "검색된 회원 (호출, 완료 중): 4명", "2 명"},
        {"배달", true, true, 1, "검색된 회원 (수락, 완료 중): 1명", "1 명"},
        {"포장", true, false, 0, "검색된 회원 (접수, 완료 중): 0명", "1 명"},
        {"예약", false, false, 0, "검색된 회원 (확정, 완료 중): 0명", "1 명"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Opened anew for each kind, so hidden columns left by the kind before cannot influence
        // the check.
        frm통계& page = open(QString::fromUtf8(c.kind));
        search();
        EXPECT_EQ(grid().isColHidden(9), !c.amountShown);
        for (int col = 13; col <= 15; ++col)
            EXPECT_EQ(grid().isColHidden(col), !c.areasShown) << col;
        EXPECT_EQ(grid().maxRows(), c.rows);
        EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("lblInfo"))->text(), QString::fromUtf8(c.summary));
        EXPECT_EQ(count(1), QString::fromUtf8(c.associates));
    }
    // The delivery: the amounts summed, the areas of the first order.
    open(QStringLiteral("배달"));
    search();
    // 12000 and 3500 make 15500, and 강남구 comes from the order written first.
    EXPECT_EQ(rowText(1), QStringLiteral("12|배달손님|일반|010-9999-0000|남|35|0315|15500||2|2|서울|강남구|역삼동|문 앞"));
    // The grid keeps the bare amount as its text, and the thousands separator exists only in what
    // is displayed.
    EXPECT_EQ(grid().model()->displayText(9, 1), QStringLiteral("15,500"));
}

// A history that cannot be read is said and prepared again, never shown as a period without
// guests.
TEST_F(VisitSearchTest, AMissingHistoryIsToldLoggedAndPreparedAgain)
{
    // Stands in for the main window, to count how often the page asks for the history to be
    // prepared again.
    test::FakeMainWindow main;
    test::MessageBoxScript boxes;
    // No rows were added, so there is no history file when the search begins.
    frm통계& page = open();
    const QString path = historyDatabasePath();
    search();
    EXPECT_FALSE(page.searchComplete());
    // Two boxes in this order: first the database that cannot be reached, then the page's own
    // notice that it prepares the statistics again.
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("데이터베이스 '") + path
                                              + QStringLiteral("'에 접근할 수 없습니다.파일이 없거나, 네트웍이 끊긴 상태입니다."),
                                          QStringLiteral("통계 자료를 읽지 못했습니다. 다시 준비합니다.")}));
    EXPECT_TRUE(readLog().contains(QStringLiteral("E)frm통계->Load_웨이팅검색결과 DB OPEN Error: '") + path + QStringLiteral("'")));
    EXPECT_EQ(main.preparations, 1);
    EXPECT_EQ(grid().maxRows(), 0);
    // The labels are empty rather than "0 명", since a zero would claim that the history had been
    // read.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(count(i).isEmpty()) << i << ": " << count(i).toStdString();
    EXPECT_TRUE(namedChild<QLabel>(page, QStringLiteral("lblInfo"))->text().isEmpty());
    EXPECT_TRUE(grid().redraw());
}

// Here the file opens and the statement fails, so the log has to hold enough to repeat it: the
// text with its marks and the values bound to them.
TEST_F(VisitSearchTest, AMissingTableLogsTheStatementWithItsDates)
{
    addWaitingHistory();
    {
        // The block closes this connection before the page opens one of its own.
        JetDatabase db;
        ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
        int affected = 0;
        ASSERT_TRUE(JetExec(db, JetQuery("DROP TABLE 예약"), kJetFailOnError, affected));
    }
    test::MessageBoxScript boxes;
    frm통계& page = open(QStringLiteral("예약"));
    search();
    EXPECT_FALSE(page.searchComplete());
    const QString log = readLog();
    const qsizetype at = log.indexOf(QStringLiteral("E)frm통계->Load_예약검색결과 RS OPEN Error: \r\nSELECT "));
    // Asserted, not just expected, because the position is used to cut the entry out of the log.
    ASSERT_GE(at, 0) << log.toStdString();
    // The statement spreads over several lines, so the entry is taken up to the next line that
    // starts with a bracket.
    const QString line = log.mid(at, log.indexOf(QStringLiteral("\n["), at) - at);
    EXPECT_TRUE(line.contains(QStringLiteral(" FROM 예약 WHERE 방문일 BETWEEN ? AND ?")));
    EXPECT_TRUE(line.contains(QStringLiteral("(2025-03-01, 2025-03-31)")));
    // Only the page's own notice appears; the box about an unreachable database belongs to a file
    // that does not open.
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("통계 자료를 읽지 못했습니다. 다시 준비합니다.")});
    EXPECT_EQ(grid().maxRows(), 0);
    EXPECT_TRUE(namedChild<QLabel>(page, QStringLiteral("lblInfo"))->text().isEmpty());
}

// The search itself gives the reason a history cannot be read, and says whether it ran to its end.
TEST_F(VisitSearchTest, TheSearchGivesTheReasonAHistoryCannotBeRead)
{
    const VisitVariant& waiting = *visitVariant(QStringLiteral("웨이팅"));
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    test::MessageBoxScript boxes;
    // There is no history file yet. The reason is handed back in the result, so a caller without a
    // page can tell this case from an unreadable table, which gives another text below.
    EXPECT_EQ(test::reasonOf(runVisitSearch(waiting, from, to, 0)), QStringLiteral("이력 파일을 열지 못함"));

    addWaitingHistory();
    const Loaded<VisitSearch> found = runVisitSearch(waiting, from, to, 0);
    ASSERT_TRUE(found) << found.error().toStdString();
    // Says that the statement was read to its end, so the 4 rows are the whole result and not the
    // part before a break.
    EXPECT_TRUE(found->complete);
    EXPECT_EQ(found->rows, 4);

    {
        // Dropping the table leaves a file that can be opened but not searched. The connection is
        // closed again before the search runs.
        JetDatabase db;
        ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
        int affected = 0;
        ASSERT_TRUE(JetExec(db, JetQuery("DROP TABLE 웨이팅"), kJetFailOnError, affected));
    }
    EXPECT_EQ(test::reasonOf(runVisitSearch(waiting, from, to, 0)), QStringLiteral("이력을 읽지 못함"));
}
