// The statistics button against the stand-in: the local history is prepared from the shop's
// members and waiting list, and the statistics page opens once it is ready.
#include "foundation/local_database.h"
#include "foundation/settings/app_state.h"
#include "shell/main_window/main_window.h"
#include "shell/page_factory_gui.h"
#include "shop_service/waiting.h"
#include "testsupport/data/history_seed.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/member_table.h"
#include "waiting_board/history/waiting_history.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tn;

// Each test presses the statistics button of a real main window and then compares three things:
// the rows or bytes of the local history file, the flag Env.StatDataReady, and the pages and boxes
// on screen. SetUp signs in and waits for the board page. pressStatisticsAndAgree then answers the
// question and waits until Start_Timer stops, so the checks after it see a finished preparation,
// successful or not. Tests that look at the window during the preparation press the button
// themselves.
class HistoryFlowTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override { return test::historySeed(); }

    void SetUp() override
    {
        ServiceTest::SetUp();
        // Chosen before the window exists, so that the pages it opens are placeholders; the cast
        // to PlaceholderPage in the first test relies on it.
        test::usePlaceholderPages();
        m_window = std::make_unique<frmMainMDI>();
        m_window->setQuitHook([] {});
        m_window->startSession(newSession());
        // Armed before show() and activateWindow(), either of which can bring the first
        // activation.
        m_window->armFirstActivation();
        m_window->show();
        m_window->activateWindow();
        // The board page is the sign that the window is ready for presses. When it does not come
        // in time, the fatal failure keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page("frm웨이팅") != nullptr; }));
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, so it never outlives the service
        // it talks to.
        m_window.reset();
        ServiceTest::TearDown();
    }

    // Searches the whole object tree by object name and gives null while no such page is open,
    // which the tests use to prove that a page was not opened.
    QWidget* page(const char* className) const { return m_window->findChild<QWidget*>(QString::fromUtf8(className)); }
    QTimer* startTimer() const { return test::namedChild<QTimer>(*m_window, QStringLiteral("Start_Timer")); }

    // Top button 4 answered Yes, until the preparation is over.
    void pressStatisticsAndAgree()
    {
        // Earlier boxes are forgotten, so a count taken after this helper covers this one press.
        m_boxes.clear();
        // Queued before the press, because the question is asked and answered while the press is
        // still being handled.
        m_boxes.answerNext(MsgAnswer::Yes);
        test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
        ASSERT_TRUE(m_boxes.sawText(QStringLiteral("준비에 시간이 걸릴 수 있습니다.\r\n\r\n계속하시겠습니까?")));
        ASSERT_TRUE(startTimer()->isActive());
        // The timer stops after a failure as well, so the caller must check Env.StatDataReady. A
        // failed ASSERT leaves only this helper, and the test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !startTimer()->isActive(); }, 20000));
    }

    QByteArray historyFile() const
    {
        // A file that cannot be opened gives empty bytes.
        QFile file(historyDatabasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<frmMainMDI> m_window;
    test::MessageBoxScript m_boxes;
};

TEST_F(HistoryFlowTest, TheStatisticsOpenOnTheRebuiltHistory)
{
    pressStatisticsAndAgree();
    EXPECT_TRUE(Env.StatDataReady);
    // Joined into one string, so the order of the rows counts too.
    EXPECT_EQ(test::storedHistoryRows().join(QLatin1Char('\n')).toStdString(),
              test::historySeedRows().join(QLatin1Char('\n')).toStdString());
    // The counts the statistics show are the signed-in shop's.
    EXPECT_EQ(m_window->session()->historyCounts, (HistoryCounts {.unregisteredGuests = 2, .fullMembers = 2, .tempMembers = 1}));

    auto* statistics = static_cast<PlaceholderPage*>(page("frm통계"));
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->statisticsKind(), QStringLiteral("웨이팅"));
    EXPECT_TRUE(statistics->firstActivationArmed());
    EXPECT_EQ(test::namedChild<QMdiArea>(*m_window, QStringLiteral("MDIClient"))->activeSubWindow()->widget(), statistics);
    EXPECT_EQ(m_boxes.shown().size(), 1); // the question alone
}

TEST_F(HistoryFlowTest, AFailedFetchKeepsThePreviousHistoryAndTheNextPressAsksAgain)
{
    // A history from an earlier run of the program.
    QFile::copy(historyTemplatePath(), historyDatabasePath());
    {
        // Kept in a scope of its own, so that this connection is gone before the file's bytes are
        // read for comparison.
        JetDatabase db;
        ASSERT_TRUE(JetOpenDB(db, historyDatabasePath()));
        int affected = 0;
        ASSERT_TRUE(JetExec(db, JetQuery("INSERT INTO 웨이팅 (NUM, 방문일, cPhoneT) VALUES (?, ?, ?)",
                                         {QStringLiteral("1"), QStringLiteral("2020-01-01"), QStringLiteral("010")}),
                            kJetFailOnError, affected));
    }
    const QByteArray before = historyFile();

    auto* board = test::namedChild<QPushButton>(*m_window, QStringLiteral("TopCMD_0"));
    auto* statistics = test::namedChild<QPushButton>(*m_window, QStringLiteral("TopCMD_4"));
    const QString boardWork = m_window->currentWork();
    // The second round also shows that a failed preparation leaves the button usable.
    for (shop::Fault fault : {shop::Fault::EmptyBody, shop::Fault::Status500}) {
        service().setFault("/vbPHP/waittingorderload.php", fault);
        pressStatisticsAndAgree();
        EXPECT_FALSE(Env.StatDataReady);
        // The board is still shown, and so named and lit.
        EXPECT_EQ(m_window->currentWork(), boardWork);
        EXPECT_TRUE(board->isChecked());
        EXPECT_FALSE(statistics->isChecked());
        // Compared byte for byte: a failed fetch must not touch the file at all, not even to write
        // the same rows again.
        EXPECT_EQ(historyFile(), before);
        EXPECT_EQ(page("frm통계"), nullptr);
        EXPECT_TRUE(m_boxes.sawText(QStringLiteral("통계 자료를 준비하지 못했습니다.")));
        // The question and the failure notice. The helper clears the list each round, so the
        // second round counts 2 again and not 4.
        EXPECT_EQ(m_boxes.shown().size(), 2);
    }

    service().clearFaults();
    pressStatisticsAndAgree();
    EXPECT_TRUE(Env.StatDataReady);
    // An old row kept beside the rebuilt ones would make the count one too high.
    EXPECT_EQ(test::storedHistoryRows().size(), test::historySeedRows().size());
    EXPECT_NE(page("frm통계"), nullptr);
    EXPECT_NE(m_window->currentWork(), boardWork);
    EXPECT_TRUE(statistics->isChecked());
    EXPECT_FALSE(board->isChecked());
}

TEST_F(HistoryFlowTest, AShopWithoutAnyWaitingHistoryOpensEmptyStatistics)
{
    // Only the waiting parties are emptied, under the service's lock; an empty list is a valid
    // answer and not a failed fetch.
    service().withLock([](shop::ShopService& s) { s.state<shop::WaitingState>().parties.clear(); });
    pressStatisticsAndAgree();
    EXPECT_TRUE(Env.StatDataReady);
    EXPECT_TRUE(test::storedHistoryRows().isEmpty());
    EXPECT_EQ(m_window->session()->historyCounts.unregisteredGuests, 0);
    EXPECT_NE(page("frm통계"), nullptr);
    EXPECT_FALSE(m_boxes.sawText(QStringLiteral("통계 자료를 준비하지 못했습니다.")));
}

TEST_F(HistoryFlowTest, WhileTheHistoryIsPreparedTheWaitPictureIsUpAndTheWindowsStayLive)
{
    service().setFault("/vbPHP/waittingorderload.php", shop::Fault::Slow, 1500);
    // pressStatisticsAndAgree would return only after the preparation, too late to see the wait
    // picture.
    m_boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    auto* picWait = m_window->findChild<QLabel*>(QStringLiteral("picWait"));
    ASSERT_NE(picWait, nullptr);
    // The press only starts the timer; the picture comes up later, from the event loop.
    EXPECT_FALSE(picWait->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return picWait->isVisible(); }, 10000));
    // The test itself runs on the window's thread: it gets here only while the window is live.
    EXPECT_TRUE(test::userCanSee(picWait));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_FALSE(Env.StatDataReady);
    EXPECT_FALSE(m_window->grab().isNull());

    // A second press meanwhile is refused and starts nothing.
    m_boxes.clear();
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    EXPECT_TRUE(m_boxes.sawText(QStringLiteral("아직 준비되지 않았습니다!")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return Env.StatDataReady; }, 30000));
    EXPECT_FALSE(picWait->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // One request in all proves that the refused press did not queue a second preparation.
    EXPECT_EQ(requestsTo("/vbPHP/waittingorderload.php").size(), 1u);
    EXPECT_EQ(test::storedHistoryRows().join(QLatin1Char('\n')).toStdString(),
              test::historySeedRows().join(QLatin1Char('\n')).toStdString());
    EXPECT_NE(page("frm통계"), nullptr);
}

TEST_F(HistoryFlowTest, ThePageOpensOnlyOnceTheNotReadyBoxIsAnswered)
{
    m_boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    ASSERT_TRUE(startTimer()->isActive());
    // Pressed again within the second before the preparation starts: the user leaves the box up
    // until the history is ready.
    bool openWhileBoxUp = true;
    // Runs while the box is up, inside the second press below; its waits keep events running, so
    // the preparation can start and finish under the box. openWhileBoxUp starts as true, so the
    // test also fails if this never runs.
    m_boxes.whileNextShown([&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Env.StatDataReady; }, 30000));
        QTest::qWait(100); // nothing comes: a page opened under the box would be there by now
        openWhileBoxUp = page("frm통계") != nullptr;
    });
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    EXPECT_TRUE(m_boxes.sawText(QStringLiteral("아직 준비되지 않았습니다!")));
    EXPECT_FALSE(openWhileBoxUp) << "the page opened behind the box";
    // Looked up without waiting: the page must already be open when the press that showed the box
    // returns.
    auto* statistics = page("frm통계");
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(test::namedChild<QMdiArea>(*m_window, QStringLiteral("MDIClient"))->activeSubWindow()->widget(), statistics);
}
