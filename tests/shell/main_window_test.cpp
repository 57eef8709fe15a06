/*
 * Drives the real main window against the test shop service, with placeholder pages and dialogs in
 * place of the working ones. MainWindowTest builds the window, replaces quitting and signing in by
 * counting hooks and scripts the answers to message boxes; most tests then sign in through
 * showAfterLogin() and press widgets by their object names. Points refreshes and the statistics
 * preparation run off the window's thread, so tests wait for their end before they check or change
 * anything. Env holds settings shared with the window, and those read during construction must be
 * set before a window is built. Parameterised fixtures cover the modal dialogs and a logout during
 * a preparation.
 */
#include "shell/main_window/main_window.h"

#include "foundation/clock.h"
#include "foundation/paths.h"
#include "foundation/process/launcher.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/user_store.h"
#include "shell/page_factory_gui.h"
#include "shop_service/account.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace tn;

namespace {

const std::string kPointsPath = "/program/alramsavingLoading.php";

// QLabel draws its text in the palette's WindowText colour, so this is where the red, black or
// green of a label can be read.
QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// Shared ground for the tests below: one window per test, with hooks that count instead of ending
// the program or opening the login window.
class MainWindowTest : public tn::test::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Set before the window exists and opens a page; the casts to PlaceholderPage and
        // PlaceholderDialog in the tests rely on it.
        test::usePlaceholderPages();
        Env.ProgramVersion = QStringLiteral("2.5.1");
        m_window = std::make_unique<frmMainMDI>();
        m_window->setQuitHook([this] { ++m_quits; });
        // Stands in for the login window. The attempt is counted before it is decided, so a
        // refused login also raises m_logins; a null session means that nobody signed in.
        m_window->setLoginHook([this]() -> std::unique_ptr<ShopSession> {
            ++m_logins;
            if (!m_loginSucceeds)
                return nullptr;
            signIn();
            return newSession();
        });
    }

    void TearDown() override
    {
        // The window goes first, while the service and the fixture that its hooks point to are
        // still there.
        m_window.reset();
        ServiceTest::TearDown();
    }

    // As the login does after the first successful sign-in.
    void showAfterLogin()
    {
        // The session comes before the labels, which show its shop, and the activation is armed
        // before the window is shown, because it is the first activation that opens the board.
        // This path does not use the login hook, so m_logins stays 0.
        m_window->startSession(newSession());
        m_window->refreshLabels();
        m_window->armFirstActivation();
        m_window->show();
        m_window->activateWindow();
        // A failed ASSERT in a helper ends the helper alone; the calling test goes on and may
        // report further failures that follow from this one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page("frm웨이팅") != nullptr; }));
        // The points refresh the opening started ends here, so that none of its requests reaches
        // the service after a test has cleared them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->refreshingPoints(); }));
    }

    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        return test::namedChild<T>(*m_window, name);
    }

    QLabel* label(const QString& name) const { return child<QLabel>(name); }

    // Gives null when no such page is loaded, which is how the tests show that a page was not
    // opened or has been closed.
    QWidget* page(const char* className) const
    {
        return m_window->findChild<QWidget*>(QString::fromUtf8(className));
    }

    QMdiArea* mdi() const { return child<QMdiArea>(QStringLiteral("MDIClient")); }


    // Returns the index of the checked button, or -1 when none is lit. Two lit buttons are
    // reported as a failure here, so a test that compares the index also checks that the selection
    // is unique.
    int selectedTopButton() const
    {
        int selected = -1;
        for (int i = 0; i < 6; ++i) {
            if (child<QPushButton>(QStringLiteral("TopCMD_%1").arg(i))->isChecked()) {
                EXPECT_EQ(selected, -1) << "two top buttons selected";
                selected = i;
            }
        }
        return selected;
    }

    // Presses the statistics, lets the preparation start (its work waits until it is stopped,
    // then comes to outcome all the same), and logs out meanwhile.
    void logOutWhilePreparing(HistoryResult::Outcome outcome)
    {
        std::atomic<bool> started {false};
        // Replaces the real preparation. It reports that it has started, waits for the cancel flag
        // and only then returns the outcome asked for, so the result is certain to come after the
        // logout has begun.
        m_window->setHistoryPreparation([&started, outcome](const LoginValues&, const std::atomic<bool>& cancel) {
            started = true;
            while (!cancel)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            HistoryResult result;
            result.outcome = outcome;
            return result;
        });
        showAfterLogin();
        // The first Yes accepts the warning that the preparation may take a while.
        m_boxes.answerNext(MsgAnswer::Yes);
        test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 30000));
        // Forgets that first question, so that the caller finds only the boxes shown from the
        // logout on.
        m_boxes.clear();
        m_boxes.answerNext(MsgAnswer::Yes);
        test::pressNamed(*m_window, QStringLiteral("lbl로그아웃"));
        // Delivers what the stopped preparation may have queued for the window, so that any wrong
        // reaction to it has happened before the caller checks.
        QCoreApplication::sendPostedEvents();
    }

    // Changes what the service will answer from now on. The window shows it only after its next
    // refresh, so callers follow this with a timer tick or a login.
    void setPoints(long long points)
    {
        service().withLock([points](shop::ShopService& s) { s.state<shop::AccountState>().smsPoint = points; });
    }

    std::unique_ptr<frmMainMDI> m_window;
    // Answers message boxes in place of a user and records their texts; the tests queue the answer
    // before the press that raises the box.
    tn::test::MessageBoxScript m_boxes;
    int m_quits = 0;
    // Counts attempts, refused ones included.
    int m_logins = 0;
    bool m_loginSucceeds = true;
};

TEST_F(MainWindowTest, FirstActivationShowsTheShopAndOpensTheBoard)
{
    showAfterLogin();
    EXPECT_EQ(label(QStringLiteral("lbl상호"))->text(), QStringLiteral("데모 식당"));
    EXPECT_EQ(label(QStringLiteral("lbl버전"))->text(), QStringLiteral("WaitDesk v2.5.1"));
    const QString counts[] = {QStringLiteral("82"), QStringLiteral("61"), QStringLiteral("27")};
    for (int i = 0; i < 3; ++i) {
        QLabel* count = label(QStringLiteral("lbl남은문자_%1").arg(i));
        // The points come from the main window's worker, shown once their answer is in.
        EXPECT_TRUE(QTest::qWaitFor([&] { return count->text() == counts[i]; })) << count->text().toStdString();
        EXPECT_EQ(textColour(count), QColor(255, 0, 0));
    }
    const auto requests = requestsTo(kPointsPath);
    // Opening the window must ask for the points once, not once for the login and again for the
    // activation.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].keys(), (QStringList {QStringLiteral("ID"), QStringLiteral("PassWord")}));
    EXPECT_EQ(requests[0].field(QStringLiteral("ID")), QStringLiteral("demo"));
    EXPECT_EQ(label(QStringLiteral("lbl현재작업"))->text(), QStringLiteral("[ 웨이팅리스트 ]"));
    EXPECT_EQ(selectedTopButton(), 0);
    EXPECT_EQ(label(QStringLiteral("lbl로그아웃"))->text(), QStringLiteral("로그아웃"));
    EXPECT_EQ(textColour(label(QStringLiteral("lbl로그아웃"))), QColor(46, 144, 37));
    EXPECT_EQ(MainWindowState::current(), m_window.get());

    // A later activation opens nothing again.
    m_window->MDIForm_Activate();
    // Still one page: the first activation was used up, so calling the handler again does not open
    // a second board.
    EXPECT_EQ(mdi()->subWindowList().size(), 1);
    EXPECT_TRUE(readLog().contains(QStringLiteral("  [frmMainMDI→MDIForm_Activate] Quit")));
}

TEST_F(MainWindowTest, TheShownWindowIsWhole)
{
    showAfterLogin();
    test::expectWindowWhole(*m_window, label(QStringLiteral("lbl현재작업")), child(QStringLiteral("lblTerminate")),
                            QStringLiteral("frmMainMDI"));
}

TEST_F(MainWindowTest, CountsAreRecolouredAtEveryRefresh)
{
    showAfterLogin();
    // A tick while a refresh is on its way is dropped: each one here waits for the one before.
    const auto refreshEnded = [&] { return QTest::qWaitFor([&] { return !m_window->refreshingPoints(); }); };
    // The lowest total shown in black: 22500 / 15 = 1,500 in the first label and 22500 / 45 = 500
    // in the third.
    setPoints(22500);
    m_window->Loop_Timer_Timer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return label(QStringLiteral("lbl남은문자_0"))->text() == QStringLiteral("1,500"); }));
    EXPECT_EQ(label(QStringLiteral("lbl남은문자_2"))->text(), QStringLiteral("500"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(textColour(label(QStringLiteral("lbl남은문자_%1").arg(i))), QColor(0, 0, 0));
    ASSERT_TRUE(refreshEnded());
    // Back under the limit, to show that the colour is set anew both ways and red returns after
    // black.
    setPoints(100);
    m_window->Loop_Timer_Timer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return textColour(label(QStringLiteral("lbl남은문자_1"))) == QColor(255, 0, 0); }));
}

// A refresh that brings no points leaves the counts and their colour as they were, and logs why.
TEST_F(MainWindowTest, AFailedRefreshKeepsTheCountsShown)
{
    showAfterLogin();
    const auto refreshEnded = [&] { return QTest::qWaitFor([&] { return !m_window->refreshingPoints(); }); };
    // The good counts must be on screen first; otherwise there would be nothing for a failed
    // refresh to keep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return label(QStringLiteral("lbl남은문자_0"))->text() == QStringLiteral("82"); }));
    ASSERT_TRUE(refreshEnded());
    for (const shop::Fault fault : {shop::Fault::Status500, shop::Fault::Refusal, shop::Fault::EmptyBody, shop::Fault::Text}) {
        SCOPED_TRACE(int(fault));
        service().setFault(kPointsPath, fault);
        service().clearRequests();
        m_window->Loop_Timer_Timer();
        // Waiting for the request itself matters: the labels are expected not to change, so
        // checking them too early would pass without any refresh having run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsTo(kPointsPath).empty(); }));
        ASSERT_TRUE(refreshEnded());
        // Runs label updates that may still be queued, so that a wrong one would show in the
        // checks below.
        QCoreApplication::sendPostedEvents();
        const QString counts[] = {QStringLiteral("82"), QStringLiteral("61"), QStringLiteral("27")};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(label(QStringLiteral("lbl남은문자_%1").arg(i))->text(), counts[i]) << i;
            EXPECT_EQ(textColour(label(QStringLiteral("lbl남은문자_%1").arg(i))), QColor(255, 0, 0));
        }
    }
    EXPECT_TRUE(readLog().contains(QStringLiteral("Loop_Timer_Timer() ... 남은 문자를 불러오지 못했습니다. (HTTP 500)")));
    service().clearFaults();
    // After the faults a good answer gets through again, so the failed runs have not blocked the
    // refresh.
    setPoints(22500);
    m_window->Loop_Timer_Timer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return label(QStringLiteral("lbl남은문자_0"))->text() == QStringLiteral("1,500"); }));
}

TEST_F(MainWindowTest, TheClockFollowsTheSetTime)
{
    // The time is fixed before the window is shown; that day was a Sunday, hence 일.
    Clock::setNowForTest(QDateTime(QDate(2020, 12, 13), QTime(14, 5)));
    m_window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return label(QStringLiteral("lblClock"))->text() == QStringLiteral("12.13 (일) 14:05"); }));
    EXPECT_EQ(child<QTimer>(QStringLiteral("TimerClock"))->interval(), 500);
    // The points timer already runs here although nobody has signed in; keeping a logged-out tick
    // from sending is the job of its handler. Both intervals are in milliseconds.
    EXPECT_TRUE(child<QTimer>(QStringLiteral("Loop_Timer"))->isActive());
    EXPECT_EQ(child<QTimer>(QStringLiteral("Loop_Timer"))->interval(), 20000);
}

TEST_F(MainWindowTest, TopButtonsOpenTheirPagesAsMdiChildren)
{
    // With the history marked as ready, the statistics button opens its page at once, without the
    // question or a preparation.
    Env.StatDataReady = true;
    showAfterLogin();
    const struct {
        int button;
        const char* className;
        QString caption;
        QString work;
    } cases[] = {
        {1, "frm설정_웨이팅", QStringLiteral("웨이팅설정"), QStringLiteral("[ 웨이팅설정 ]")},
        {2, "frm메뉴설정", QStringLiteral("상품설정"), QStringLiteral("[ 상품설정 ]")},
        {3, "frm포인트쿠폰", QStringLiteral("쿠폰설정"), QStringLiteral("[ 쿠폰설정 ]")},
        {4, "frm통계", QStringLiteral("웨이팅통계"), QStringLiteral("[ 웨이팅통계 ]")},
        {0, "frm웨이팅", QStringLiteral("웨이팅리스트"), QStringLiteral("[ 웨이팅리스트 ]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        test::pressNamed(*m_window, QStringLiteral("TopCMD_%1").arg(c.button));
        auto* shown = static_cast<PlaceholderPage*>(page(c.className));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->windowTitle(), c.caption);
        ASSERT_NE(mdi()->activeSubWindow(), nullptr);
        EXPECT_EQ(mdi()->activeSubWindow()->widget(), shown);
        EXPECT_TRUE(mdi()->activeSubWindow()->isMaximized());
        EXPECT_TRUE(shown->firstActivationArmed());
        EXPECT_EQ(label(QStringLiteral("lbl현재작업"))->text(), c.work);
        EXPECT_EQ(selectedTopButton(), c.button);
        EXPECT_TRUE(child<QPushButton>(QStringLiteral("TopCMD_%1").arg(c.button))->isEnabled());
    }
    // Every page stays loaded once; pressing a button again brings back the same one.
    EXPECT_EQ(mdi()->subWindowList().size(), 5);
    auto* statistics = static_cast<PlaceholderPage*>(page("frm통계"));
    EXPECT_EQ(statistics->statisticsKind(), QStringLiteral("웨이팅"));
    // Uses up the mark that tells a page to act on its next activation. Pressing the button again
    // must set it once more on the same page object, so a page that is reused refreshes like a new
    // one.
    statistics->takeFirstActivation();
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    EXPECT_EQ(page("frm통계"), statistics);
    EXPECT_TRUE(statistics->firstActivationArmed());
    EXPECT_EQ(mdi()->subWindowList().size(), 5);
}

TEST_F(MainWindowTest, StatisticsAskBeforeTheHistoryIsPreparedAndOpenWhenItIsReady)
{
    // Counted on the preparation's thread, read on the window's.
    std::atomic<int> preparations {0};
    // This preparation succeeds at once, so any delay seen below comes from the window handing the
    // result over, not from the work.
    m_window->setHistoryPreparation([&](const LoginValues&, const std::atomic<bool>&) {
        ++preparations;
        HistoryResult result;
        result.outcome = HistoryResult::Outcome::Ready;
        return result;
    });
    showAfterLogin();

    // No leaves everything as it was: no page, and the board still named and lit.
    m_boxes.answerNext(MsgAnswer::No);
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    EXPECT_TRUE(m_boxes.sawText(QStringLiteral("준비에 시간이 걸릴 수 있습니다.\r\n\r\n계속하시겠습니까?")));
    EXPECT_EQ(page("frm통계"), nullptr);
    // The statistics are named and lit when their page opens, not before.
    const QString boardWork = label(QStringLiteral("lbl현재작업"))->text();
    EXPECT_NE(boardWork, QStringLiteral("[ 웨이팅통계 ]"));
    EXPECT_EQ(selectedTopButton(), 0);

    // Clearing the script before each press ties the recorded boxes to that press alone.
    m_boxes.clear();
    m_boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    // Nothing is offered before the history exists.
    EXPECT_EQ(page("frm통계"), nullptr);
    auto* startTimer = child<QTimer>(QStringLiteral("Start_Timer"));
    EXPECT_TRUE(startTimer->isActive());

    // Pending: the preparation is not started twice.
    m_boxes.clear();
    // A press while the preparation is pending gets a warning in place of the question, and the
    // count of 1 below proves that it started nothing.
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    EXPECT_TRUE(m_boxes.sawText(QStringLiteral("아직 준비되지 않았습니다!")));
    EXPECT_EQ(m_boxes.shown().front().icon, MsgIcon::Warning);

    // Waiting runs the event loop, in which the window takes over the result. It then opens the
    // page by itself, without another press.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Env.StatDataReady; }));
    EXPECT_FALSE(startTimer->isActive());
    EXPECT_EQ(preparations, 1);
    auto* statistics = static_cast<PlaceholderPage*>(page("frm통계"));
    ASSERT_NE(statistics, nullptr);
    EXPECT_TRUE(statistics->firstActivationArmed());
    EXPECT_EQ(statistics->statisticsKind(), QStringLiteral("웨이팅"));
    EXPECT_EQ(mdi()->activeSubWindow()->widget(), statistics);
    EXPECT_EQ(label(QStringLiteral("lbl현재작업"))->text(), QStringLiteral("[ 웨이팅통계 ]"));
    EXPECT_EQ(selectedTopButton(), 4);
    // Once ready, going to the board and back needs neither a question nor a new preparation.
    m_boxes.clear();
    test::pressNamed(*m_window, QStringLiteral("TopCMD_0"));
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_EQ(preparations, 1);
    EXPECT_EQ(label(QStringLiteral("lbl현재작업"))->text(), QStringLiteral("[ 웨이팅통계 ]"));
    EXPECT_EQ(selectedTopButton(), 4);
}

TEST_F(MainWindowTest, AFailedPreparationOffersNothingAndTheNextPressAsksAgain)
{
    bool succeed = false;
    // Counted on the preparation's thread, read on the window's.
    std::atomic<int> preparations {0};
    m_window->setHistoryPreparation([&](const LoginValues&, const std::atomic<bool>&) {
        ++preparations;
        HistoryResult result;
        // Steers both runs through one hook: the first one fails, the second one succeeds.
        result.outcome = succeed ? HistoryResult::Outcome::Ready : HistoryResult::Outcome::VisitsFailed;
        // A failed run may have read the members before it failed: its counts are no history's.
        result.members.fullCount = succeed ? 2 : 9;
        result.members.tempCount = 1;
        result.unregisteredGuests = 3;
        return result;
    });
    showAfterLogin();
    auto* startTimer = child<QTimer>(QStringLiteral("Start_Timer"));

    m_boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    // The counter rises on the worker before the window has seen the result; only together with
    // the stopped timer is the first run over for the window too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preparations == 1 && !startTimer->isActive(); }));
    EXPECT_FALSE(Env.StatDataReady);
    EXPECT_EQ(page("frm통계"), nullptr);
    // The 9, 1 and 3 of the failed run are dropped, and the session keeps its default counts.
    EXPECT_EQ(m_window->session()->historyCounts, HistoryCounts {});

    succeed = true;
    m_boxes.clear();
    m_boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_window, QStringLiteral("TopCMD_4"));
    EXPECT_TRUE(m_boxes.sawText(QStringLiteral("계속하시겠습니까?")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Env.StatDataReady; }));
    // The failure did not count as a history, so the second press asked again and started a second
    // run, whose counts are taken over: 3 unregistered guests, 2 full members and 1 temporary one.
    EXPECT_EQ(preparations, 2);
    EXPECT_NE(page("frm통계"), nullptr);
    // The statistics of the signed-in shop show the counts of its ready history.
    EXPECT_EQ(m_window->session()->historyCounts, (HistoryCounts {3, 2, 1}));
}

// Whatever the stopped preparation came to, nothing of it acts on the logged-out window: no
// statistics page, no failure box during the logout, no history taken as ready.
class MainWindowStoppedPreparationTest : public MainWindowTest,
                                         public ::testing::WithParamInterface<HistoryResult::Outcome>
{
};

TEST_P(MainWindowStoppedPreparationTest, ItsResultChangesNothingAfterTheLogout)
{
    logOutWhilePreparing(GetParam());
    EXPECT_EQ(m_window->session(), nullptr);
    // Exactly one text: a failure box from the stopped preparation would make the list longer.
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("로그아웃 하시겠습니까?")}));
    EXPECT_FALSE(Env.StatDataReady);
    EXPECT_EQ(page("frm통계"), nullptr);
    EXPECT_TRUE(mdi()->subWindowList().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the preparation's look ended";
    EXPECT_EQ(label(QStringLiteral("lbl로그아웃"))->text(), QStringLiteral("로그인"));
}

// The two outcomes tempt the window in different ways: Ready could open the page and mark the
// history as ready, VisitsFailed could raise a failure box.
INSTANTIATE_TEST_SUITE_P(Outcomes, MainWindowStoppedPreparationTest,
                         ::testing::Values(HistoryResult::Outcome::Ready, HistoryResult::Outcome::VisitsFailed));

// A preparation of an earlier run cut short left its copy of the history: it goes at start.
TEST_F(MainWindowTest, ACopyOfTheHistoryLeftByAnEarlierRunIsRemovedAtStart)
{
    // The window from SetUp has already done its start, so it is dropped, the leftover is written,
    // and a new window is built. The file must be gone right after construction, before anything
    // is shown. Its content is mere filler, as only its existence is checked.
    m_window.reset();
    writeFile(QStringLiteral("tnHallOrder.building.db"), QByteArray(64 * 1024, 'x'));
    m_window = std::make_unique<frmMainMDI>();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("tnHallOrder.building.db"))));
}

struct ModalCase
{
    // Becomes part of the test's name, so it must be unique and may hold only letters, digits and
    // underscores.
    const char* name;
    QString trigger;   // what is clicked
    // The dialog's object name, used both to recognise it while open and to check that it is gone
    // afterwards.
    const char* className;
    QString work;      // the current work while it is open
    QString before;    // the current work when it opens
    int selectedAfter; // the top button selected after it closed
};

class MainWindowModalTest : public MainWindowTest, public ::testing::WithParamInterface<ModalCase>
{
};

TEST_P(MainWindowModalTest, OpensModalOverTheHalfTransparentWindowAndRestores)
{
    const ModalCase& c = GetParam();
    showAfterLogin();
    // Loads the coupon page and lights button 3, the one that must be lit again after the dialog.
    // The caption is then overwritten, because a page can put its own text there.
    test::pressNamed(*m_window, QStringLiteral("TopCMD_3"));
    m_window->setCurrentWork(c.before);

    QString seenName;
    QString seenWork;
    // Starts at a value that fails the check below, so a dialog that never appeared cannot pass
    // unnoticed.
    double seenOpacity = 1;
    bool seenFlag = false;
    // Queued before the press, since the press does not return while the dialog is open. The
    // callback runs in the dialog's own event loop, notes what the window looks like and closes
    // the dialog; without that reject() the test would hang.
    QTimer::singleShot(0, m_window.get(), [&] {
        auto* dialog = qobject_cast<QDialog*>(test::frontWindow());
        if (!dialog)
            return;
        seenName = dialog->objectName();
        seenWork = label(QStringLiteral("lbl현재작업"))->text();
        seenOpacity = m_window->windowOpacity();
        seenFlag = static_cast<PlaceholderDialog*>(dialog)->firstActivationArmed();
        dialog->reject();
    });
    test::pressNamed(*m_window, c.trigger);
    EXPECT_EQ(seenName, QString::fromUtf8(c.className));
    EXPECT_EQ(seenWork, c.work);
    // 128 / 255 is about 0.502, half transparent.
    EXPECT_NEAR(seenOpacity, 128 / 255.0, 0.01);
    EXPECT_TRUE(seenFlag);
    EXPECT_EQ(m_window->windowOpacity(), 1.0);
    EXPECT_EQ(label(QStringLiteral("lbl현재작업"))->text(), c.before);
    EXPECT_EQ(selectedTopButton(), c.selectedAfter);
    // The dialog is destroyed after closing, not just hidden, unlike the pages, which stay loaded.
    EXPECT_EQ(page(c.className), nullptr);
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("TopCMD_5"))->isEnabled());
}

// Both dialogs are opened over a caption that names button 3 and over texts that name no button.
// The expected button is 3 throughout, so it cannot be worked out from the caption alone.
INSTANTIATE_TEST_SUITE_P(
    Modal, MainWindowModalTest,
    ::testing::Values(
        ModalCase {"approvals", QStringLiteral("TopCMD_5"), "frmVlm관리자용앱_승인리스트", QStringLiteral("[ 사용자인증 ]"),
                   QStringLiteral("[ 쿠폰설정 ]"), 3},
        // A caption a page wrote names no button: the page's own button, lit before, is lit again.
        ModalCase {"approvalsOverBoardText", QStringLiteral("TopCMD_5"), "frmVlm관리자용앱_승인리스트",
                   QStringLiteral("[ 사용자인증 ]"), QStringLiteral("[ 웨이팅 - 수정 ]"), 3},
        ModalCase {"approvalsOverCouponTab", QStringLiteral("TopCMD_5"), "frmVlm관리자용앱_승인리스트",
                   QStringLiteral("[ 사용자인증 ]"), QStringLiteral("[ 포인트/쿠폰 - 쿠폰 설정 ]"), 3},
        ModalCase {"history", QStringLiteral("lbl문자내역"), "frmVlm문자내역", QStringLiteral("[ 문자내역 ]"),
                   QStringLiteral("[ 쿠폰설정 ]"), 3},
        ModalCase {"historyOverBoardText", QStringLiteral("lbl문자내역"), "frmVlm문자내역", QStringLiteral("[ 문자내역 ]"),
                   QStringLiteral("[ 웨이팅 - 수정 ]"), 3}),
    [](const ::testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, SwitchesStartOnAndToggleTheirTags)
{
    const struct {
        QString name;
        std::function<bool()> on;
        bool animated;
    } cases[] = {
        {QStringLiteral("cmdRefresh"), [&] { return m_window->refreshOn(); }, false},
        {QStringLiteral("cmdAlarm"), [&] { return m_window->alarmOn(); }, true},
    };
    m_window->show();
    auto* animation = child<QTimer>(QStringLiteral("AlarmAnimation"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QLabel* button = label(c.name);
        EXPECT_EQ(button->property("Tag").toString(), QStringLiteral("On"));
        EXPECT_TRUE(c.on());
        // Kept as an image because QImage compares by pixels, which shows that the press really
        // changed the picture and not just the tag.
        const QImage onPicture = button->pixmap().toImage();
        test::pressNamed(*m_window, c.name);
        // Off is an empty tag, not a text such as "Off".
        EXPECT_EQ(button->property("Tag").toString(), QString());
        EXPECT_FALSE(c.on());
        EXPECT_NE(button->pixmap().toImage(), onPicture);
        if (c.animated) {
            // Only the alarm switch has an animation; its timer must stop and start along with the
            // switch.
            EXPECT_FALSE(animation->isActive());
        }
        test::pressNamed(*m_window, c.name);
        EXPECT_EQ(button->property("Tag").toString(), QStringLiteral("On"));
        EXPECT_TRUE(c.on());
        if (c.animated) {
            EXPECT_TRUE(animation->isActive());
        }
    }
}

// The bar moves the window from a press on its surface; a press on a switch that sits on it is
// the switch's own and reaches the bar no more than the switch's click would move the window.
TEST_F(MainWindowTest, APressOnABarSwitchBeginsNoMoveOfTheWindow)
{
    struct PressCount : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Adds 1 for a press and 0 for other events. Returning false lets the event go on, so
            // the bar behaves as it would without the filter.
            presses += event->type() == QEvent::MouseButtonPress;
            return false;
        }
    } bar;
    m_window->show();
    QLabel* surface = label(QStringLiteral("BG"));
    // Qt passes a mouse press that a child ignores on to its parent, so a press that a switch lets
    // through would be counted here.
    surface->installEventFilter(&bar);
    for (const QString& name : {QStringLiteral("cmdRefresh"), QStringLiteral("cmdAlarm")}) {
        SCOPED_TRACE(name.toStdString());
        QLabel* button = label(name);
        const QString before = button->property("Tag").toString();
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        EXPECT_EQ(bar.presses, 0);
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        // The switch still toggles by the time the button is released, so keeping the press to
        // itself has not cost it its click.
        EXPECT_NE(button->property("Tag").toString(), before);
    }
    // The counter-check on a free spot of the bar: it shows that the filter does count, so the
    // zeros above mean something.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(700, 60));
    EXPECT_EQ(bar.presses, 1);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(700, 60));
}

TEST_F(MainWindowTest, LogoutClosesThePagesAndStopsThePointsRequests)
{
    showAfterLogin();
    test::pressNamed(*m_window, QStringLiteral("TopCMD_2"));
    ASSERT_EQ(mdi()->subWindowList().size(), 2);

    // No keeps both pages, the session and its login.
    m_boxes.answerNext(MsgAnswer::No);
    test::pressNamed(*m_window, QStringLiteral("lbl로그아웃"));
    EXPECT_TRUE(m_boxes.sawText(QStringLiteral("로그아웃 하시겠습니까?")));
    EXPECT_EQ(mdi()->subWindowList().size(), 2);
    ASSERT_NE(m_window->session(), nullptr);
    EXPECT_EQ(m_window->session()->login().LoginID, QStringLiteral("demo"));

    m_boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_window, QStringLiteral("lbl로그아웃"));
    // The pages go through the event loop, so their end is waited for and not expected right after
    // the press.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mdi()->subWindowList().isEmpty(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page("frm웨이팅") == nullptr && page("frm메뉴설정") == nullptr; }));
    // The logout ended the session: nobody's login values are left to send with.
    EXPECT_EQ(m_window->session(), nullptr);
    EXPECT_EQ(label(QStringLiteral("lbl상호"))->text(), QString());
    EXPECT_EQ(label(QStringLiteral("lbl로그아웃"))->text(), QStringLiteral("로그인"));
    EXPECT_EQ(textColour(label(QStringLiteral("lbl로그아웃"))), QColor(220, 220, 220));
    EXPECT_GE(test::shownContrast(label(QStringLiteral("lbl로그아웃"))), 4.5);
    // No page is shown: no work is named, no top button lit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return label(QStringLiteral("lbl현재작업"))->text().isEmpty(); }))
        << label(QStringLiteral("lbl현재작업"))->text().toStdString();
    EXPECT_EQ(selectedTopButton(), -1);
    // The counts were the previous shop's: nobody's are shown now, and no "0 left" either.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(label(QStringLiteral("lbl남은문자_%1").arg(i))->text(), QString()) << i;

    // Emptied here so that both this tick and the failed login further down can be held to sending
    // nothing at all.
    service().clearRequests();
    m_window->Loop_Timer_Timer();
    EXPECT_TRUE(requestsTo(kPointsPath).empty());
    EXPECT_EQ(label(QStringLiteral("lbl남은문자_0"))->text(), QString());

    // A top button asks for the login first; a login that fails opens nothing.
    m_loginSucceeds = false;
    test::pressNamed(*m_window, QStringLiteral("TopCMD_1"));
    // One attempt, since showAfterLogin() signs in without the hook. After the refusal the button
    // must be usable again, or the user could not retry.
    EXPECT_EQ(m_logins, 1);
    EXPECT_TRUE(mdi()->subWindowList().isEmpty());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("TopCMD_1"))->isEnabled());
    EXPECT_TRUE(service().requests().empty());
}

TEST_F(MainWindowTest, LoginAgainRefreshesTheLabelsAndOpensTheBoard)
{
    showAfterLogin();
    m_boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_window, QStringLiteral("lbl로그아웃"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mdi()->subWindowList().isEmpty(); }));

    m_loginSucceeds = false;
    // While logged out, the same label starts the login. A refused one leaves its text at "로그인"
    // and opens no page.
    test::pressNamed(*m_window, QStringLiteral("lbl로그아웃"));
    EXPECT_EQ(m_logins, 1);
    EXPECT_EQ(label(QStringLiteral("lbl로그아웃"))->text(), QStringLiteral("로그인"));
    EXPECT_TRUE(mdi()->subWindowList().isEmpty());

    m_loginSucceeds = true;
    // A total other than the one shown before, so the new count proves a fresh request: 45000 / 15
    // = 3,000.
    setPoints(45000);
    service().clearRequests();
    test::pressNamed(*m_window, QStringLiteral("lbl로그아웃"));
    EXPECT_EQ(m_logins, 2);
    EXPECT_EQ(label(QStringLiteral("lbl로그아웃"))->text(), QStringLiteral("로그아웃"));
    EXPECT_EQ(textColour(label(QStringLiteral("lbl로그아웃"))), QColor(46, 144, 37));
    EXPECT_EQ(label(QStringLiteral("lbl상호"))->text(), QStringLiteral("데모 식당"));
    EXPECT_EQ(label(QStringLiteral("lbl버전"))->text(), QStringLiteral("WaitDesk v2.5.1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return label(QStringLiteral("lbl남은문자_0"))->text() == QStringLiteral("3,000"); }));
    // The login and the board it opens share one points request; the requests were cleared just
    // before the press.
    EXPECT_EQ(requestsTo(kPointsPath).size(), 1u);
    EXPECT_NE(page("frm웨이팅"), nullptr);
    EXPECT_EQ(label(QStringLiteral("lbl현재작업"))->text(), QStringLiteral("[ 웨이팅리스트 ]"));
    EXPECT_EQ(selectedTopButton(), 0);
}

TEST_F(MainWindowTest, ALoggedOutTopButtonOpensItsPageAfterTheLogin)
{
    showAfterLogin();
    m_boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_window, QStringLiteral("lbl로그아웃"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mdi()->subWindowList().isEmpty(); }));
    test::pressNamed(*m_window, QStringLiteral("TopCMD_3"));
    // The press led through one login and then on to the page it had asked for, so the user need
    // not press again.
    EXPECT_EQ(m_logins, 1);
    EXPECT_NE(page("frm포인트쿠폰"), nullptr);
    EXPECT_EQ(label(QStringLiteral("lbl현재작업"))->text(), QStringLiteral("[ 쿠폰설정 ]"));
    EXPECT_EQ(label(QStringLiteral("lbl상호"))->text(), QStringLiteral("데모 식당"));
}

TEST_F(MainWindowTest, ACloseRequestOnlyMinimises)
{
    showAfterLogin();
    // close() returns false because the window refuses the close event. A minimised window still
    // counts as visible in Qt, so the check below tells minimising from hiding.
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isMinimized());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_quits, 0);

    // The menu's open entry brings the window back, which also lets the minimise label be tried
    // from a normal state.
    test::namedChild<QAction>(*child<QMenu>(QStringLiteral("mnuFile")), QStringLiteral("mnuOpen"))->trigger();
    EXPECT_FALSE(m_window->isMinimized());
    test::pressNamed(*m_window, QStringLiteral("lblMinimize"));
    EXPECT_TRUE(m_window->isMinimized());
    EXPECT_EQ(m_quits, 0);
}

TEST_F(MainWindowTest, TheMenuExitAsksAndEndsWithoutStoringThePassword)
{
    showAfterLogin();
    QAction* exit = test::namedChild<QAction>(*child<QMenu>(QStringLiteral("mnuFile")), QStringLiteral("mnuExit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), QStringLiteral("종료"));

    m_boxes.answerNext(MsgAnswer::No);
    exit->trigger();
    EXPECT_TRUE(m_boxes.sawText(QStringLiteral("종료 하시겠습니까?")));
    EXPECT_EQ(m_quits, 0);
    EXPECT_TRUE(m_window->isVisible());

    // An older record with five fields, a password among them. Ending the program must keep the
    // first two, put the signed-in ID in the third, leave the password empty and drop the rest,
    // which gives "True◈False◈demo◈".
    UserStore::write(QStringLiteral("VlmQR"), QStringLiteral("Login"), QStringLiteral("A"),
                     QStringLiteral("True◈False◈old◈oldpassword◈extra"));
    m_boxes.answerNext(MsgAnswer::Yes);
    exit->trigger();
    EXPECT_EQ(m_quits, 1);
    EXPECT_FALSE(m_window->isVisible());
    // Ending also closes the pages, not just the window around them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mdi()->subWindowList().isEmpty(); }));
    const QString record = UserStore::read(QStringLiteral("VlmQR"), QStringLiteral("Login"), QStringLiteral("A"));
    EXPECT_EQ(record, QStringLiteral("True◈False◈demo◈"));
    EXPECT_FALSE(record.contains(accountLogin().LoginPW));
}

TEST_F(MainWindowTest, TheCloseLabelAsksAndEnds)
{
    showAfterLogin();
    m_boxes.answerNext(MsgAnswer::No);
    test::pressNamed(*m_window, QStringLiteral("lblTerminate"));
    EXPECT_EQ(m_quits, 0);
    // The label takes the same way out as the menu entry: No changes nothing, Yes quits once.
    m_boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_window, QStringLiteral("lblTerminate"));
    EXPECT_TRUE(m_boxes.sawText(QStringLiteral("종료 하시겠습니까?")));
    EXPECT_EQ(m_quits, 1);
}

TEST_F(MainWindowTest, TheDownloadLabelOpensOnlyWebAddresses)
{
    std::vector<Launcher::Call> calls;
    // Records each launch in place of carrying it out and reports success, so no browser opens
    // during the test. The earlier hook is put back at the end, as this one refers to local
    // variables.
    const Launcher::Hook previous = Launcher::setHookForTest([&](const Launcher::Call& call) {
        calls.push_back(call);
        return true;
    });
    // Only http and https addresses are passed on, and unchanged. Other schemes, blanks and an
    // empty setting all end in the same message and launch nothing.
    const struct {
        QString setting;
        bool opened;
    } cases[] = {
        {QStringLiteral("https://download.example/cc/VelmorQM_Last.EXE"), true},
        {QStringLiteral("http://download.example/cc/VelmorQM_Last.EXE"), true},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("   "), false},
        {QString(), false},
    };
    test::MessageBoxScript boxes;
    m_window->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        calls.clear();
        boxes.clear();
        // Written while the window is already up, so the address has to be read at the press and
        // not once at the start.
        gCfg.WriteValue(QStringLiteral("Patch"), QStringLiteral("DownloadAddress"), c.setting);
        test::pressNamed(*m_window, QStringLiteral("lbl다운로드"));
        ASSERT_EQ(calls.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(calls[0].url.toString(), c.setting);
            EXPECT_TRUE(boxes.texts().isEmpty());
        } else {
            EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("다운로드 주소가 설정되지 않았습니다.")});
        }
    }
    Launcher::setHookForTest(previous);
}

TEST_F(MainWindowTest, TheSupportLabelStartsTheConfiguredProgramOnly)
{
    std::vector<Launcher::Call> calls;
    bool starts = true;
    // Records the start and answers with what the current case says, so a start that the system
    // refuses can be played through.
    const Launcher::Hook previous = Launcher::setHookForTest([&](const Launcher::Call& call) {
        calls.push_back(call);
        return starts;
    });
    // The configured program has to exist as a file, or no start is attempted; its content is
    // never run here.
    writeFile(QStringLiteral("ezhelpclient_dravmix.exe"), "#!/bin/sh\n");
    const QString notSet = QStringLiteral("원격지원 프로그램이 설정되지 않았습니다.");
    const QString notStarted = QStringLiteral("원격지원 프로그램을 시작하지 못했습니다.");
    // A setting with a leading backslash is taken relative to the program folder. A refused start
    // and a missing file give the same message, but the missing file causes no launch call. A
    // blank setting counts as not set and has a message of its own.
    const struct {
        QString setting;
        QString started;
        bool starts;  // what the system answers to the start
        QString said;
    } cases[] = {
        {QStringLiteral("\\ezhelpclient_dravmix.exe"), path(QStringLiteral("ezhelpclient_dravmix.exe")), true, {}},
        {QStringLiteral("\\ezhelpclient_dravmix.exe"), path(QStringLiteral("ezhelpclient_dravmix.exe")), false, notStarted},
        {QStringLiteral("\\missing.exe"), QString(), false, notStarted},
        {QStringLiteral("  "), QString(), false, notSet},
        {QString(), QString(), false, notSet},
    };
    test::MessageBoxScript boxes;
    m_window->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString() + (c.starts ? " starts" : " fails"));
        calls.clear();
        boxes.clear();
        starts = c.starts;
        gCfg.WriteValue(QStringLiteral("Support"), QStringLiteral("RemoteProgram"), c.setting);
        test::pressNamed(*m_window, QStringLiteral("lblAS"));
        ASSERT_EQ(calls.size(), c.started.isEmpty() ? 0u : 1u);
        if (!c.started.isEmpty()) {
            EXPECT_EQ(calls[0].program, c.started);
            EXPECT_TRUE(calls[0].arguments.isEmpty());
            EXPECT_EQ(calls[0].workingDirectory, programFolder()) << "started in the program folder";
        }
        EXPECT_EQ(boxes.texts(), c.said.isEmpty() ? QStringList {} : QStringList {c.said});
    }
    Launcher::setHookForTest(previous);
}

TEST_F(MainWindowTest, SkinPicturesReplaceTheButtonTextsWhenAllArePresent)
{
    // Normal pictures are shades of blue by button, selected ones shades of red.
    const auto colourOf = [](bool selected, int button) {
        return selected ? QColor(200, 10 * button, 0) : QColor(0, 10 * button, 200);
    };
    // With 2, just the normal picture of button 2 is left out; 99 is no button index and stands
    // for a folder without pictures.
    const struct {
        const char* name;
        int missingNormal; // -1: every picture present
    } cases[] = {{"complete", -1}, {"oneMissing", 2}, {"none", 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString skin = path(QStringLiteral("skin_%1").arg(QString::fromUtf8(c.name)));
        QDir().mkpath(skin);
        for (int i = 0; i < 6 && c.missingNormal != 99; ++i) {
            for (const bool selected : {false, true}) {
                // Only the normal picture is skipped; the selected one for the same button is
                // still written.
                if (!selected && i == c.missingNormal)
                    continue;
                QImage image(150, 32, QImage::Format_RGB32);
                image.fill(colourOf(selected, i));
                // PNG content under the skin's .gif names: the reader goes by the content.
                image.save(QDir(skin).filePath(QStringLiteral("btn%1%2.gif").arg(selected ? 'B' : 'A').arg(i + 1, 2, 10, QLatin1Char('0'))), "PNG");
            }
        }
        Env.SkinPath = skin;
        // The old window is destroyed before the new one is built; a plain assignment would have
        // both alive for a moment. The skin is read during construction, so its path is set first.
        // The new window has neither of the hooks from SetUp.
        m_window.reset();
        m_window = std::make_unique<frmMainMDI>();
        auto* button = child<QPushButton>(QStringLiteral("TopCMD_1"));
        if (c.missingNormal == -1) {
            EXPECT_TRUE(button->text().isEmpty());
            m_window->Func_TopButtonSelect(1);
            // Button 1 was selected and shows its selected picture, (200, 10, 0); button 4 was not
            // and shows the normal one, (0, 40, 200).
            EXPECT_EQ(QColor(button->icon().pixmap(150, 32).toImage().pixel(5, 5)), colourOf(true, 1));
            auto* other = child<QPushButton>(QStringLiteral("TopCMD_4"));
            EXPECT_EQ(QColor(other->icon().pixmap(150, 32).toImage().pixel(5, 5)), colourOf(false, 4));
        } else if (c.missingNormal == 2) {
            // Later pictures move up one place, as the skin reader always did.
            auto* third = child<QPushButton>(QStringLiteral("TopCMD_2"));
            // The third button shows the picture made for index 3, (0, 30, 200), because its own
            // is missing and the list closes up.
            EXPECT_EQ(QColor(third->icon().pixmap(150, 32).toImage().pixel(5, 5)), colourOf(false, 3));
        } else {
            // Without pictures the button keeps its text and has no icon, and the log gets an
            // error entry.
            EXPECT_EQ(button->text(), QStringLiteral("웨이팅설정"));
            EXPECT_TRUE(button->icon().isNull());
            EXPECT_TRUE(readLog().contains(QStringLiteral("e)frmMainMDI->Func_ReadSkin")));
        }
    }
}

TEST_F(MainWindowTest, LinkedModesSitAtTheTopLeftOthersAreCentred)
{
    // Centred on the screen less its panels; a screen narrower than the window (the test's) keeps
    // its left edge in view rather than hiding both.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A length of 1920 from 0 puts a window of 1024 at (1920 - 1024) / 2 = 448; with a length of
    // 800 it stays at 0, as the halved difference would be negative.
    const auto centred = [](int start, int length, int size) { return length >= size ? start + (length - size) / 2 : start; };
    const struct {
        bool smart;
        bool booking;
        QPoint position;
    } cases[] = {
        {false, false, QPoint(centred(area.x(), area.width(), 1024), centred(area.y(), area.height(), 768))},
        {true, false, area.topLeft()},
        {false, true, area.topLeft()},
    };
    for (const auto& c : cases) {
        // The window takes its place while it is built, so both switches are set before a new one
        // is made. Either of them alone is enough for the top left corner.
        Env.LinkToSmart = c.smart;
        Env.LinkToBooking = c.booking;
        m_window.reset();
        m_window = std::make_unique<frmMainMDI>();
        EXPECT_EQ(m_window->pos(), c.position) << c.smart << c.booking;
        EXPECT_EQ(m_window->size(), QSize(1024, 768));
        EXPECT_TRUE(m_window->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
}

TEST_F(MainWindowTest, TheTrayIconRestoresTheWindowAndOffersOpenAndExit)
{
    showAfterLogin();
    auto* tray = child<QSystemTrayIcon>(QStringLiteral("trayIcon"));
    ASSERT_NE(tray, nullptr);
    auto* menu = child<QMenu>(QStringLiteral("mnuFile"));
    EXPECT_EQ(tray->contextMenu(), menu);
    QStringList items;
    for (const QAction* action : menu->actions())
        items.append(action->text());
    EXPECT_EQ(items, (QStringList {QStringLiteral("열기"), QStringLiteral("종료")}));

    m_window->showMinimized();
    // Sends the tray icon's signal by hand, so the test needs no real tray: a double click
    // restores the window, a single one opens the menu.
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(m_window->isMinimized());
    emit tray->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    // Closes the popup again before the menu's actions are triggered directly.
    menu->hide();

    m_window->showMinimized();
    test::namedChild<QAction>(*menu, QStringLiteral("mnuOpen"))->trigger();
    EXPECT_FALSE(m_window->isMinimized());

    // "종료" asks first: No keeps the program, Yes ends it.
    m_boxes.answerNext(MsgAnswer::No);
    test::namedChild<QAction>(*menu, QStringLiteral("mnuExit"))->trigger();
    EXPECT_TRUE(m_boxes.sawText(QStringLiteral("종료 하시겠습니까?")));
    EXPECT_EQ(m_quits, 0);
    EXPECT_TRUE(m_window->isVisible());
    m_boxes.answerNext(MsgAnswer::Yes);
    test::namedChild<QAction>(*menu, QStringLiteral("mnuExit"))->trigger();
    EXPECT_EQ(m_quits, 1);
}

TEST_F(MainWindowTest, AfterACancelledEndOfTheSessionACloseMinimisesAgain)
{
    showAfterLogin();
    auto* grace = child<QTimer>(QStringLiteral("SessionEndGrace"));
    ASSERT_NE(grace, nullptr);
    // Opens a limited time in which a close is really accepted; the grace timer marks how long it
    // lasts.
    m_window->sessionEndRequested();
    EXPECT_TRUE(grace->isActive());
    // The end of the session was cancelled: nothing closes the window, and the permission lapses.
    grace->start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grace->isActive(); }));
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isMinimized());
    EXPECT_EQ(m_quits, 0);

    // A session that does end closes the window.
    m_window->showNormal();
    m_window->sessionEndRequested();
    // The grace time is still running, so this close is accepted, whereas the one above only
    // minimised.
    EXPECT_TRUE(m_window->close());
}
