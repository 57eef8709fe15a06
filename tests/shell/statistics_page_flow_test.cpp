// The statistics page as the program opens it: top button 4 and the board's statistics buttons
// show it as a page of the main window, never as a dialog.
#include "foundation/clock.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/local_database.h"
#include "foundation/settings/app_state.h"
#include "foundation/ui/window_helpers_gui.h"
#include "shell/main_window/main_window.h"
#include "shell/page_factory_gui.h"
#include "shell/program_wiring_gui.h"
#include "statistics/statistics_window.h"
#include "testsupport/data/held_statement.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/history/history_database.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace tn;
using tn::test::namedChild;

namespace {

class StatisticsPageFlowTest : public test::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        wireWorkingWindows();
        Clock::setNowForTest(QDateTime(QDate(2025, 5, 15), QTime(9, 0)));
        Env.StatDataReady = true;
        m_window = std::make_unique<frmMainMDI>();
        m_window->startSession(newSession());
        m_window->armFirstActivation();
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page() || m_window->findChild<QWidget*>(QStringLiteral("frm웨이팅")); }));
    }

    void TearDown() override
    {
        m_window.reset();
        test::usePlaceholderPages();
        ServiceTest::TearDown();
    }

    statistics::frm통계* page() const
    {
        return m_window->findChild<statistics::frm통계*>(QStringLiteral("frm통계"));
    }

    // "검색 하기" on the page, and the wait until the search has come back: its button opens again.
    void search()
    {
        auto* button = namedChild<QPushButton>(*page(), QStringLiteral("CMD(3)"));
        tn::test::press(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }, 20000));
    }

    void pressTopButton4() { tn::test::press(tn::test::namedChild<QPushButton>(*m_window, QStringLiteral("TopCMD_4"))); }

    std::unique_ptr<frmMainMDI> m_window;
    test::MessageBoxScript m_boxes;
};

} // namespace

TEST_F(StatisticsPageFlowTest, TopButtonFourOpensThePageInsideTheMainWindow)
{
    pressTopButton4();
    // A new page takes its first activation once it is shown in front: the period has the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return page() && page()->isVisible() && namedChild<QDateEdit>(*page(), QStringLiteral("기간(0)"))->hasFocus();
    }));
    statistics::frm통계* first = page();
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(first->parentWidget()), nullptr) << "an MDI page, not a dialog";
    EXPECT_EQ(namedChild<QLabel>(*first, QStringLiteral("lblTitle"))->text(), QStringLiteral("웨이팅 통계"));
    EXPECT_TRUE(namedChild<QDateEdit>(*first, QStringLiteral("기간(0)"))->hasFocus());
    EXPECT_EQ(namedChild<QDateEdit>(*first, QStringLiteral("기간(0)"))->date(), QDate(2025, 5, 9));

    // Pressing the button again keeps what the page shows.
    namedChild<QDateEdit>(*first, QStringLiteral("기간(0)"))->setDate(QDate(2025, 1, 1));
    pressTopButton4();
    QTest::qWait(50); // nothing comes: a page made anew would be in front by now
    EXPECT_EQ(page(), first);
    EXPECT_EQ(namedChild<QDateEdit>(*first, QStringLiteral("기간(0)"))->date(), QDate(2025, 1, 1));

    // Closed and opened again, it starts afresh.
    tn::test::press(namedChild<QLabel>(*first, QStringLiteral("lblTerminate")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page() == nullptr; }));
    pressTopButton4();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page() && page()->isVisible(); }));
    EXPECT_EQ(namedChild<QDateEdit>(*page(), QStringLiteral("기간(0)"))->date(), QDate(2025, 5, 9));
}

// After the page's ✕ the main window names and lights the page the user sees again: the board.
TEST_F(StatisticsPageFlowTest, ClosingThePageNamesAndLightsTheBoardShownAgain)
{
    QLabel* work = tn::test::namedChild<QLabel>(*m_window, QStringLiteral("lbl현재작업"));
    auto topButton = [&](int i) { return tn::test::namedChild<QPushButton>(*m_window, QStringLiteral("TopCMD_%1").arg(i)); };
    pressTopButton4();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page() && page()->isVisible(); }));
    EXPECT_EQ(work->text(), QStringLiteral("[ 웨이팅통계 ]"));
    EXPECT_TRUE(topButton(4)->isChecked());

    tn::test::press(namedChild<QLabel>(*page(), QStringLiteral("lblTerminate")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page() == nullptr; }));
    auto* board = m_window->findChild<QWidget*>(QStringLiteral("frm웨이팅"));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return work->text() == QStringLiteral("[ 웨이팅리스트 ]"); })) << work->text().toStdString();
    EXPECT_TRUE(topButton(0)->isChecked());
    EXPECT_FALSE(topButton(4)->isChecked());
    tn::test::saveGrab(*m_window, QStringLiteral("main_after_statistics_closed"));
}

TEST(StatisticsPageOpeners, TheBoardAsksForThePageAndDoesNotWait)
{
    wireWorkingWindows();
    test::FakeMainWindow main;
    EXPECT_EQ(boardDialogs().createStatistics(nullptr, QStringLiteral("웨이팅")), nullptr);
    ASSERT_EQ(main.opened.size(), 1);
    EXPECT_EQ(main.opened[0].first, WorkPage::통계);
    EXPECT_EQ(main.opened[0].second, PageShow::MdiChild);
    test::usePlaceholderPages();
}

// A history file that cannot be read never shows as a period without guests: the page says so
// and the history is prepared again, after which the search works.
TEST_F(StatisticsPageFlowTest, AnUnreadableHistoryIsSaidAndPreparedAgain)
{
    const auto readable = [] {
        JetDatabase db;
        JetRecordset rs;
        return JetOpenDB(db, historyDatabasePath()) && JetOpenRST(db, rs, JetQuery("SELECT count(*) FROM 웨이팅"));
    };
    ASSERT_TRUE(QFile::copy(historyTemplatePath(), historyDatabasePath()));
    const struct {
        const char* name;
        std::function<QByteArray(const QByteArray&)> damage;
    } cases[] = {
        {"not a database", [](const QByteArray&) { return QByteArray("이것은 데이터베이스가 아닙니다").repeated(200); }},
        {"cut after its first page", [](const QByteArray& whole) { return whole.left(4096); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(historyDatabasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray damaged = c.damage(file.readAll());
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        ASSERT_FALSE(readable());

        pressTopButton4();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page() && page()->isVisible(); }));
        m_boxes.clear();
        search();
        EXPECT_EQ(m_boxes.texts(), QStringList {QStringLiteral("통계 자료를 읽지 못했습니다. 다시 준비합니다.")});
        EXPECT_TRUE(namedChild<QLabel>(*page(), QStringLiteral("lblNO(2)"))->text().isEmpty())
            << namedChild<QLabel>(*page(), QStringLiteral("lblNO(2)"))->text().toStdString();
        EXPECT_TRUE(namedChild<QLabel>(*page(), QStringLiteral("lblInfo"))->text().isEmpty())
            << namedChild<QLabel>(*page(), QStringLiteral("lblInfo"))->text().toStdString();
        EXPECT_FALSE(Env.StatDataReady);

        ASSERT_TRUE(QTest::qWaitFor([&] { return Env.StatDataReady; }, 30000));
        EXPECT_TRUE(readable());
        EXPECT_FALSE(requestsTo("/vbPHP/waittingorderload.php").empty());
        m_boxes.clear();
        search();
        EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.texts().join(u'\n').toStdString();
        EXPECT_FALSE(namedChild<QLabel>(*page(), QStringLiteral("lblInfo"))->text().isEmpty());
    }
}

// A long search runs off the window's thread: the page's wait picture is up, 종료 asks its
// question at once, and after 아니오 the grid fills as it would have. 종료 answered 예 during a
// search stops it there: the program does not wait for the statement.
TEST_F(StatisticsPageFlowTest, TheEndAnswersDuringALongSearchAndStopsIt)
{
    ASSERT_TRUE(QFile::copy(historyTemplatePath(), historyDatabasePath()));
    QFile::setPermissions(historyDatabasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        JetDatabase db;
        ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
        int affected = 0;
        ASSERT_TRUE(JetExec(db,
                            JetQuery(QStringLiteral("INSERT INTO 웨이팅 (방문일, cPhoneT, cNum, cNameT, cLevelT, 최초방문일, 총방문수)"
                                                    " VALUES ('2025-05-10', '01011112222', 7, '김철수', 'VIP', '2025-01-02', 2),"
                                                    " ('2025-05-12', '01033334444', 8, '이영희', '일반', '2025-05-12', 1)")),
                            kJetFailOnError, affected));
    }
    int quits = 0;
    m_window->setQuitHook([&quits] { ++quits; });
    pressTopButton4();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page() && page()->isVisible(); }));
    QPointer<statistics::frm통계> shown = page();
    // The main window's 종료, not the page's ✕.
    QWidget* end = nullptr;
    for (QWidget* control : m_window->findChildren<QWidget*>(QStringLiteral("lblTerminate")))
        if (!shown->isAncestorOf(control))
            end = control;
    ASSERT_NE(end, nullptr);
    auto* searchButton = namedChild<QPushButton>(*shown, QStringLiteral("CMD(3)"));
    auto* wait = namedChild<QWidget>(*shown, QStringLiteral("picWait"));
    {
        test::HeldStatement held(QStringLiteral("GROUP BY cPhoneT"));
        tn::test::press(searchButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.started() == 1; }));
        EXPECT_TRUE(wait->isVisible());
        tn::test::saveGrab(*m_window, QStringLiteral("statistics_while_searching"));

        m_boxes.clear();
        m_boxes.answerNext(MsgAnswer::No);
        tn::test::press(end);
        EXPECT_EQ(m_boxes.texts(), QStringList {QStringLiteral("종료 하시겠습니까?")});
        EXPECT_EQ(quits, 0);
        EXPECT_TRUE(shown->isSearching());
        EXPECT_TRUE(wait->isVisible());
        held.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return searchButton->isEnabled(); }));
    }
    EXPECT_FALSE(wait->isVisible());
    const Grid& grid = *namedChild<Grid>(*shown, QStringLiteral("SPR(0)"));
    ASSERT_EQ(grid.maxRows(), 2);
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("김철수"));
    EXPECT_EQ(grid.text(5, 2), QStringLiteral("010-3333-4444"));
    EXPECT_EQ(namedChild<QLabel>(*shown, QStringLiteral("lblInfo"))->text(), QStringLiteral("검색된 회원 (호출, 완료 중): 2명"));

    // 예: the search on its way stops and shows nothing; its statement, once let go, is cut short.
    test::HeldStatement held(QStringLiteral("GROUP BY cPhoneT"));
    tn::test::press(searchButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.started() == 1; }));
    m_boxes.clear();
    m_boxes.answerNext(MsgAnswer::Yes);
    tn::test::press(end);
    EXPECT_EQ(quits, 1);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->isSearching());
    held.release();
    QTest::qWait(200); // nothing comes: the released search's rows would be shown by now
    EXPECT_EQ(grid.maxRows(), 0);
    EXPECT_EQ(m_boxes.texts(), QStringList {QStringLiteral("종료 하시겠습니까?")});
    // The window goes, its page's thread with it.
    m_window.reset();
}
