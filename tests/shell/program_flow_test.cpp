// The counter's everyday road, end to end against the demo shop: sign in, the board shows the
// live list, a walk-in party is registered by hand and appears on the board when the window
// closes; the settings pages keep what was saved on them.
#include "coupons/coupon/coupon_page_gui.h"
#include "coupons/points_coupons_window.h"
#include "coupons/rewards/first_signup_page_gui.h"
#include "coupons/rewards/recommend_page_gui.h"
#include "coupons/sns/sns_application_page_gui.h"
#include "coupons/sns/sns_event_page_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/ui/window_helpers_gui.h"
#include "login_controls.h"
#include "menu_catalogue/catalogue_window.h"
#include "menu_structure/category_editor_dialog.h"
#include "menu_structure/order_dialog.h"
#include "shell/login_window.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_wiring_gui.h"
#include "shell/page_factory_gui.h"
#include "shell/program_wiring_gui.h"
#include "shop_service/account.h"
#include "statistics/bulk_message.h"
#include "statistics/statistics_window.h"
#include "testsupport/windows/board_controls.h"
#include "testsupport/windows/board_wait.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/board_window.h"
#include "waiting_board/history/member_table.h"
#include "waiting_entry/detail/entry_detail_window.h"
#include "waiting_entry/phrases/phrase_picker_window.h"
#include "waiting_entry/registration_window.h"
#include "waiting_settings/approvals/approval_list_window.h"
#include "waiting_settings/message_history_window.h"
#include "waiting_settings/waiting_settings_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace tn;
using test::boardGrid;
using test::boardRefresh;
using test::namedChild;

namespace {

class ProgramFlowTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override { return demoShopSeed(); }

    void SetUp() override
    {
        test::ServiceTest::SetUp();
        wireWorkingWindows();
        m_main = std::make_unique<frmMainMDI>();
        connectLoginAndMainWindow(*m_main);
        m_main->setQuitHook([this] { m_quit = true; });
    }

    void TearDown() override
    {
        disconnectLoginAndMainWindow();
        m_main.reset();
        test::usePlaceholderPages();
        test::ServiceTest::TearDown();
    }

    frmMainMDI* main() const { return m_main.get(); }

    // As the first login hands over: the main window shown with the seed account's session.
    void showSignedIn()
    {
        signIn();
        m_main->startSession(newSession());
        m_main->refreshLabels();
        m_main->armFirstActivation();
        m_main->show();
    }

    // Signed in, the main window up, and top button 3 pressed.
    coupons::frm포인트쿠폰* openPointsCouponsPage()
    {
        showSignedIn();
        if (!QTest::qWaitFor([&] { return board() != nullptr; }, 10000))
            return nullptr;
        test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_3")));
        auto* page = m_main->findChild<coupons::frm포인트쿠폰*>(QStringLiteral("frm포인트쿠폰"));
        // A new page loads once it is shown in front: the coupon tab lists the demo shop's coupons.
        if (page) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return couponTabLoaded(*page); }));
        }
        return page;
    }

    // The program's first login: the demo account typed into the login window, until the main
    // window shows its board.
    bool signInAtTheStart(frmLogin& login)
    {
        login.armFirstActivation();
        login.show();
        if (!QTest::qWaitForWindowExposed(&login))
            return false;
        test::signIn(login, QStringLiteral("demo"), QStringLiteral("demo1234"));
        return QTest::qWaitFor([&] { return m_main->isVisible() && board() != nullptr; }, 10000);
    }

    // The points and coupons page has shown its first tab: the coupons listed, the wait over.
    static bool couponTabLoaded(coupons::frm포인트쿠폰& page)
    {
        return namedChild<Grid>(page.coupons(), "SPR2")->maxRows() > 0 && !namedChild<QWidget>(page, "picWait")->isVisible();
    }

    // Whether top button 4 asks to prepare the local history (answered yes), or opens the page on
    // the history the shop prepared before.
    enum class Preparation
    {
        Asked,
        Kept,
    };

    // Top button 4, then "1달" and "검색 하기": the guests of the last month. nullptr when the
    // page or its history did not come, or the question came otherwise than expected.
    statistics::frm통계* searchTheLastMonthsStatistics(test::MessageBoxScript& boxes, Preparation preparation)
    {
        const QString question = QStringLiteral("준비에 시간이 걸릴 수 있습니다.\r\n\r\n계속하시겠습니까?");
        const qsizetype boxesBefore = boxes.shown().size();
        if (preparation == Preparation::Asked)
            boxes.answerNext(MsgAnswer::Yes);
        test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_4")));
        const bool asked = std::any_of(boxes.shown().begin() + boxesBefore, boxes.shown().end(),
                                       [&](const MsgRequest& box) { return box.text == question; });
        EXPECT_EQ(asked, preparation == Preparation::Asked) << "the question to prepare the history";
        if (asked != (preparation == Preparation::Asked))
            return nullptr;
        statistics::frm통계* page = nullptr;
        if (!QTest::qWaitFor([&] {
                page = m_main->findChild<statistics::frm통계*>(QStringLiteral("frm통계"));
                return page != nullptr && Env.StatDataReady;
            }, 20000))
            return nullptr;
        test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD(2)")));
        test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD(3)")));
        // The search has come back once its button opens again.
        if (!QTest::qWaitFor([&] { return namedChild<QPushButton>(*page, QStringLiteral("CMD(3)"))->isEnabled(); }, 20000))
            return nullptr;
        return page;
    }

    // The user logs out (the question answered yes) and signs in with id through the login that
    // the board's top button opens, until the board shows.
    void logOutAndSignIn(test::MessageBoxScript& boxes, const QString& id, const QString& password)
    {
        boxes.answerNext(MsgAnswer::Yes);
        test::pressNamed(*m_main, QStringLiteral("lbl로그아웃"));
        ASSERT_TRUE(boxes.sawText(QStringLiteral("로그아웃 하시겠습니까?")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return board() == nullptr && m_main->session() == nullptr; }));
        bool signedIn = false;
        test::whenModalOpens<frmLogin>(m_main.get(), [&](frmLogin* again) {
            test::signIn(*again, id, password);
            signedIn = true;
        });
        test::closeModalAfter<frmLogin>(m_main.get(), 30000);
        test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_0")));
        ASSERT_TRUE(signedIn);
        ASSERT_TRUE(QTest::qWaitFor([&] { return board() != nullptr; }, 10000));
    }

    board::frm웨이팅* board() const { return m_main->findChild<board::frm웨이팅*>(QStringLiteral("frm웨이팅")); }

    bool boardListsPhone(const QString& phone) const
    {
        const Grid* store = &boardGrid(*board(), 2);
        for (int row = 1; row <= store->maxRows(); ++row) {
            for (int col = 1; col <= store->maxCols(); ++col) {
                if (store->text(col, row).contains(phone))
                    return true;
            }
        }
        return false;
    }

    std::unique_ptr<frmMainMDI> m_main;
    bool m_quit = false;
};

// As the program starts: the main window is made by the first successful login, not before.
class FirstLoginTest : public test::ServiceTest
{
protected:
    void SetUp() override
    {
        test::ServiceTest::SetUp();
        m_windows = std::make_unique<MainWindowAfterLogin>();
        m_windows->onCreated = [this](frmMainMDI& main) { main.setQuitHook([this] { ++m_quits; }); };
    }

    void TearDown() override
    {
        m_windows.reset();
        test::ServiceTest::TearDown();
    }

    // Every main window and tray icon of the application.
    static int mainWindowsAndTrayIcons()
    {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            count += int(top->findChildren<QSystemTrayIcon*>().size()) + (dynamic_cast<frmMainMDI*>(top) ? 1 : 0);
        return count;
    }

    std::unique_ptr<MainWindowAfterLogin> m_windows;
    int m_quits = 0;
};

TEST_F(FirstLoginTest, TheMainWindowAndItsTrayComeWithTheFirstLogin)
{
    test::MessageBoxScript boxes;
    frmLogin login;
    login.armFirstActivation();
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    EXPECT_EQ(mainWindowsAndTrayIcons(), 0) << "nothing of the main window before the first login";

    test::signIn(login, QStringLiteral("demo"), QStringLiteral("wrong"));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("로그인에 실패했습니다.")});
    EXPECT_EQ(mainWindowsAndTrayIcons(), 0) << "a failed login makes none";

    test::loginPassword(login)->setText(QStringLiteral("demo1234"));
    test::press(test::loginButton(login));
    frmMainMDI* main = m_windows->window();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->isVisible(); }, 10000));
    EXPECT_EQ(mainWindowsAndTrayIcons(), 2) << "the main window and its tray icon";
    EXPECT_EQ(test::namedChild<QLabel>(*main, QStringLiteral("lbl로그아웃"))->text(), QStringLiteral("로그아웃"));
    EXPECT_EQ(test::namedChild<QLabel>(*main, QStringLiteral("lbl상호"))->text(), QStringLiteral("데모 식당"));
    EXPECT_EQ(m_quits, 0);
}

TEST_F(ProgramFlowTest, SignInThenRegisterAWalkInPartyThatTheBoardShows)
{
    test::MessageBoxScript boxes;
    frmLogin login;
    login.armFirstActivation();
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    auto* id = test::loginId(login);
    auto* pw = test::loginPassword(login);
    ASSERT_TRUE(id && pw);
    id->setText(QStringLiteral("demo"));
    pw->setText(QStringLiteral("demo1234"));
    pw->setFocus();
    QTest::keyClick(pw, Qt::Key_Return);

    ASSERT_TRUE(QTest::qWaitFor([&] { return main()->isVisible() && board() != nullptr; }, 10000));
    EXPECT_EQ(namedChild<QLabel>(*m_main, QStringLiteral("lbl상호"))->text(), QStringLiteral("데모 식당"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board()->store().rowCount() > 0; }, 10000));
    const int before = board()->store().rowCount();
    EXPECT_FALSE(boardListsPhone(QStringLiteral("010-5555-0107")));

    // "수기등록" opens the registration window modally; a person types there meanwhile.
    bool registered = false;
    QTimer::singleShot(0, board(), [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<QWidget*>(test::frontWindow()) != nullptr; }));
        auto* window = dynamic_cast<frm웨이팅_수기등록*>(test::frontWindow());
        ASSERT_NE(window, nullptr);
        for (const QChar digit : QStringLiteral("01055550107"))
            test::press(window->findChild<QPushButton*>(QStringLiteral("CMD2_") + digit));
        // Two more guests on the first stepper of whichever party-size frame the shop uses.
        for (QPushButton* stepper : window->findChildren<QPushButton*>()) {
            if (stepper->objectName().startsWith(QStringLiteral("CMD3_")) && stepper->isVisible()
                && stepper->text().contains(QLatin1Char('+'))) {
                test::press(stepper);
                test::press(stepper);
                break;
            }
        }
        test::press(window->findChild<QPushButton*>(QStringLiteral("CMD_1")));
        // A registration that went out closes the window.
        registered = !window->isVisible() && window->result() == QDialog::Accepted;
        if (window->isVisible())
            window->reject();
    });
    test::press(board()->findChild<QPushButton*>(QStringLiteral("CMD2")));

    EXPECT_TRUE(registered) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(requestsTo("/vbPHP/Waittingorder.php").size(), 1u);
    EXPECT_EQ(requestsTo("/vbPHP/Waittingorder.php")[0].field(QStringLiteral("phone")), QStringLiteral("01055550107"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board()->store().rowCount() == before + 1; }, 10000));
    EXPECT_TRUE(boardListsPhone(QStringLiteral("5555-0107")));
    EXPECT_EQ(main()->windowOpacity(), 1.0);

    test::saveGrab(*main(), QStringLiteral("main_window_flow"));
}

// The waiting count on the top bar is the board's: a logout closes the board and takes the count
// with it, and the bar names no work.
TEST_F(ProgramFlowTest, ALogoutTakesTheBoardsWaitingCountOffTheTopBar)
{
    test::MessageBoxScript boxes;
    showSignedIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() != nullptr; }, 10000));
    auto* count = test::namedChild<QLabel>(*m_main, QStringLiteral("TopInfo_0"));
    auto* work = test::namedChild<QLabel>(*m_main, QStringLiteral("lbl현재작업"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return count->text().startsWith(QStringLiteral("대기: ")); }, 10000));

    boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_main, QStringLiteral("lbl로그아웃"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() == nullptr; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count->text().isEmpty(); })) << count->text().toStdString();
    EXPECT_EQ(work->text(), QString());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_%1").arg(i))->isChecked()) << i;
    test::expectWindowWhole(*m_main, nullptr, nullptr, QStringLiteral("main_after_logout"));
}

// Signing in again through a top button other than the board's fills the waiting count all the
// same: the board opens under the page asked for.
TEST_F(ProgramFlowTest, ASignInThroughAnotherPageFillsTheWaitingCount)
{
    test::MessageBoxScript boxes;
    showSignedIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() != nullptr; }, 10000));
    auto* count = test::namedChild<QLabel>(*m_main, QStringLiteral("TopInfo_0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return count->text().startsWith(QStringLiteral("대기: ")); }, 10000));
    const QString shown = count->text();
    boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_main, QStringLiteral("lbl로그아웃"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() == nullptr && count->text().isEmpty(); }));

    // The login window is answered once its first activation has enabled the login button: a
    // press before that is lost on the disabled button.
    bool signedIn = false;
    test::whenModalOpens<frmLogin>(m_main.get(), [&](frmLogin* login) {
        test::signIn(*login, QStringLiteral("demo"), QStringLiteral("demo1234"));
        signedIn = true;
    });
    test::closeModalAfter<frmLogin>(m_main.get(), 30000);
    test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_1")));
    ASSERT_TRUE(signedIn);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count->text() == shown; }, 10000)) << count->text().toStdString();
    EXPECT_EQ(test::namedChild<QLabel>(*m_main, QStringLiteral("lbl현재작업"))->text(), QStringLiteral("[ 웨이팅설정 ]"));
    test::saveGrab(*m_main, QStringLiteral("main_after_sign_in_to_settings"));
}

// Top button 3 opens the coupon tab; a coupon registered there shows in its list and in the
// session's coupon table that the statistics page copies when it is opened.
TEST_F(ProgramFlowTest, TopButtonThreeRegistersACouponThatTheListsShow)
{
    test::MessageBoxScript boxes;
    frmLogin login;
    ASSERT_TRUE(signInAtTheStart(login));
    const size_t loadsBefore = requestsTo("/vbPHP/couponload.php").size();

    test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_3")));
    auto* page = m_main->findChild<coupons::frm포인트쿠폰*>(QStringLiteral("frm포인트쿠폰"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return namedChild<Grid>(page->coupons(), "SPR2")->maxRows() > 0; }, 10000));
    EXPECT_EQ(test::namedChild<QLabel>(*m_main, QStringLiteral("lbl현재작업"))->text(), QStringLiteral("[ 포인트/쿠폰 - 쿠폰 설정 ]"));
    EXPECT_EQ(requestsTo("/vbPHP/couponload.php").size(), loadsBefore + 2);
    const int rows = namedChild<Grid>(page->coupons(), "SPR2")->maxRows();

    test::press(namedChild<PageButton>(page->coupons(), "CMD12"));
    namedChild<QLineEdit>(page->coupons(), "txtA쿠폰명")->setText(QStringLiteral("여름 할인"));
    namedChild<QCheckBox>(page->coupons(), "chkA할인적용")->setChecked(true);
    namedChild<QLineEdit>(page->coupons(), "txtA할인")->setText(QStringLiteral("1000"));
    test::press(namedChild<PageButton>(page->coupons(), "CMD13"));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("등록완료!")));
    ASSERT_EQ(namedChild<Grid>(page->coupons(), "SPR2")->maxRows(), rows + 1);
    EXPECT_EQ(namedChild<Grid>(page->coupons(), "SPR2")->text(2, rows + 1), QStringLiteral("여름 할인"));
    EXPECT_EQ(namedChild<Grid>(page->coupons(), "SPR2")->text(4, rows + 1), QStringLiteral("1000원"));
    ASSERT_NE(m_main->session(), nullptr);
    ASSERT_EQ(m_main->session()->쿠폰목록.rows.size(), rows + 1);
    EXPECT_EQ(m_main->session()->쿠폰목록.rows.last().name, QStringLiteral("여름 할인"));
    EXPECT_EQ(namedChild<QComboBox>(page->firstSignup(), "cobE쿠폰")->count(), rows + 1);
}

// Shop A signs out and shop B signs in on the same counter: B's session starts from nothing of
// A's. When B's coupon load fails, B's bulk message offers no coupon and sends none of A's.
TEST_F(ProgramFlowTest, AShopSignedInAfterALogoutIsOfferedNoneOfTheLastShopsCoupons)
{
    test::MessageBoxScript boxes;
    frmLogin login;
    ASSERT_TRUE(signInAtTheStart(login));
    ASSERT_EQ(requestsTo("/vbPHP/couponload.php").size(), 1u) << "the coupons load after the login";

    // A's bulk message offers A's coupons.
    QPointer<statistics::frm통계> page = searchTheLastMonthsStatistics(boxes, Preparation::Asked);
    ASSERT_NE(page, nullptr);
    const int offeredToA = namedChild<QComboBox>(*page, QStringLiteral("cob쿠폰"))->count();
    ASSERT_GT(offeredToA, 1) << "the demo shop has coupons";

    boxes.answerNext(MsgAnswer::Yes);
    test::pressNamed(*m_main, QStringLiteral("lbl로그아웃"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isNull() && board() == nullptr; }));

    // B signs in through the login that the next top button opens; its coupon load fails.
    service().setFault("/vbPHP/couponload.php", shop::Fault::Status500);
    bool signedIn = false;
    test::whenModalOpens<frmLogin>(m_main.get(), [&](frmLogin* again) {
        test::signIn(*again, QStringLiteral("demo"), QStringLiteral("demo1234"));
        signedIn = true;
    });
    test::closeModalAfter<frmLogin>(m_main.get(), 30000);
    test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_0")));
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() != nullptr; }, 10000));
    ASSERT_EQ(requestsTo("/vbPHP/couponload.php").size(), 2u) << "B's coupon load was asked for";

    // The same shop again: its history, prepared before the logout, is kept.
    page = searchTheLastMonthsStatistics(boxes, Preparation::Kept);
    ASSERT_NE(page, nullptr);
    auto* coupons = namedChild<QComboBox>(*page, QStringLiteral("cob쿠폰"));
    EXPECT_EQ(coupons->count(), 1) << "no coupon of the shop before";
    EXPECT_EQ(coupons->itemText(0), QStringLiteral("선택안함"));
    // The staff try the second item, where A's first coupon stood, and send to the first guest.
    test::chooseWithKeys(coupons, 1);
    EXPECT_EQ(namedChild<QLabel>(*page, QStringLiteral("lbl쿠폰내용"))->text(), QString());
    Grid& guests = *namedChild<Grid>(*page, QStringLiteral("SPR(0)"));
    ASSERT_GT(guests.maxRows(), 0);
    test::pressCell(guests, 2, 1);
    namedChild<QPlainTextEdit>(*page, QStringLiteral("txtSMS"))->setPlainText(QStringLiteral("주말에 뵙겠습니다"));
    boxes.clear();
    boxes.answerNext(MsgAnswer::Yes);
    test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD(5)")));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("전송하시겠습니까?"))) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    const auto sent = requestsTo(statistics::kSendCouponSmsPath.toStdString());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field(QStringLiteral("couponNum")), QStringLiteral("x"));
    EXPECT_FALSE(sent[0].field(QStringLiteral("couponText")).contains(QStringLiteral("쿠폰"))) << sent[0].field(QStringLiteral("couponText")).toStdString();
}

// A logout tapped, and confirmed, while a press waits for its load cancels the load: the page
// is closed once the press has unwound, nothing of the load is said or shown, and nothing more
// of the ended session goes out.
TEST_F(ProgramFlowTest, ALogoutDuringATabsLoadCancelsItAndClosesThePageOnceThePressUnwound)
{
    test::MessageBoxScript boxes;
    QPointer<coupons::frm포인트쿠폰> page = openPointsCouponsPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return namedChild<Grid>(page->coupons(), "SPR2")->maxRows() > 0; }, 10000));
    service().clearRequests();
    boxes.clear();
    ASSERT_NE(m_main->session(), nullptr);
    const QString signedIn = m_main->session()->login().LoginID;
    ASSERT_FALSE(signedIn.isEmpty());
    // Far longer than the test waits: only a cancel ends the load in time.
    service().setFault("/vbPHP/SNSLoad.php", shop::Fault::Slow, 20000);

    test::queuePress(namedChild<QPushButton>(*page, QStringLiteral("CMD0")));
    test::queuePress(test::namedChild<QLabel>(*m_main, QStringLiteral("lbl로그아웃")));
    boxes.answerNext(MsgAnswer::Yes);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isNull() && m_main->session() == nullptr; }, 10000));
    EXPECT_LT(clock.elapsed(), 10000);

    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("로그아웃 하시겠습니까?")});
    // The tab's load went out at most once, with the login it was pressed under.
    const std::vector<shop::Request> loads = requestsTo("/vbPHP/SNSLoad.php");
    ASSERT_LE(loads.size(), 1u);
    for (const shop::Request& load : loads)
        EXPECT_EQ(load.field(QStringLiteral("ID")), signedIn);
    const size_t sent = service().requests().size();
    QTest::qWait(200); // nothing comes: a request of the ended session would have gone out by now
    EXPECT_EQ(service().requests().size(), sent) << "a request of the ended session went out";
}

// The same on the board: a logout queued behind a press on a row of the list.
TEST_F(ProgramFlowTest, ALogoutQueuedBehindABoardRowPressClosesTheBoardAfterThePress)
{
    test::MessageBoxScript boxes;
    showSignedIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() != nullptr && board()->store().rowCount() > 0; }, 10000));
    QPointer<board::frm웨이팅> shown = board();
    Grid& rows = boardGrid(*shown, 0);
    boxes.clear();

    test::queuePressCell(rows, board::Col_인원, 1);
    test::queuePress(test::namedChild<QLabel>(*m_main, QStringLiteral("lbl로그아웃")));
    boxes.answerNext(MsgAnswer::Yes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isNull() && m_main->session() == nullptr; }, 10000));

    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("로그아웃 하시겠습니까?")});
}

// The menu page of the demo shop: a category added, renamed with new rates and deleted in the
// category editor, the categories and the items of one category put in a new order.
TEST_F(ProgramFlowTest, CategoriesAreKeptAndPutInOrderFromTheMenuPage)
{
    using structure::OrderDialog;
    using structure::frm메뉴설정_대분류;
    test::MessageBoxScript boxes;
    showSignedIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() != nullptr; }, 10000));
    test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_2")));
    auto* page = m_main->findChild<catalogue::frm메뉴설정*>(QStringLiteral("frm메뉴설정"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->categoryButton(5).caption == QStringLiteral("분식"); }, 10000));

    bool edited = false;
    test::whenModalOpens<frm메뉴설정_대분류>(m_main.get(), [&](frm메뉴설정_대분류* editor) {
        edited = true;
        const auto box = [&](const char* name) { return test::namedChild<QLineEdit>(*editor, name); };
        const auto button = [&](int index) {
            return test::namedChild<QPushButton>(*editor, QStringLiteral("CMD%1").arg(index));
        };
        Grid* list = test::namedChild<Grid>(*editor, "SPR");
        box("분류명")->setText(QStringLiteral("국밥"));
        box("할인율")->setText(QStringLiteral("3"));
        test::press(button(1));
        const int row = list->maxRows();
        ASSERT_EQ(row, 7);
        EXPECT_EQ(list->text(2, row), QStringLiteral("국밥"));
        test::pressCell(*list, 2, row);
        box("분류명")->setText(QStringLiteral("국밥·탕"));
        box("적립율")->setText(QStringLiteral("2"));
        test::press(button(2));
        EXPECT_EQ(list->text(2, row), QStringLiteral("국밥·탕"));
        EXPECT_EQ(list->text(3, row), QStringLiteral("3"));
        EXPECT_EQ(list->text(4, row), QStringLiteral("2"));
        test::pressCell(*list, 2, row);
        test::press(button(3));
        EXPECT_EQ(list->maxRows(), 6);
        // "분식" first.
        test::whenModalOpens<OrderDialog>(m_main.get(), [&](OrderDialog* order) {
            test::namedChild<Grid>(*order, "SPR")->setText(3, 6, QStringLiteral("0"));
            test::pressNamed(*order, QStringLiteral("CMD0"));
        });
        test::press(button(7));
        EXPECT_EQ(list->text(2, 1), QStringLiteral("분식"));
        test::pressNamed(*editor, QStringLiteral("lblTerminate"));
    });
    test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD3")));
    EXPECT_TRUE(edited);
    EXPECT_EQ(page->categoryButton(0).caption, QStringLiteral("분식"));
    EXPECT_EQ(page->categoryButton(3).caption, QStringLiteral("면류"));

    // The noodles the other way round.
    test::press(namedChild<QPushButton>(*page, QStringLiteral("ssrMenuTitle3")));
    test::whenModalOpens<OrderDialog>(m_main.get(), [&](OrderDialog* order) {
        EXPECT_EQ(test::namedChild<QLabel>(*order, "lblTitle")->text(), QStringLiteral("[ 면류 ] 순서변경"));
        Grid* list = test::namedChild<Grid>(*order, "SPR");
        const int rows = list->maxRows();
        for (int row = 1; row <= rows; ++row)
            list->setText(3, row, QString::number(rows + 1 - row));
        test::pressNamed(*order, QStringLiteral("CMD0"));
    });
    test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD5")));
    QStringList tiles;
    for (int i = 0; i < 4; ++i)
        tiles << page->tile(i).caption.section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(tiles, (QStringList{QStringLiteral("칼국수"), QStringLiteral("잔치국수"), QStringLiteral("비빔냉면"),
                                  QStringLiteral("물냉면")}));
    // The deletion is the one press that asks first.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("분류를 삭제하시겠습니까?")});
}

TEST_F(ProgramFlowTest, EveryPressOfTheBoardsTopButtonRepeatsItsFirstActivation)
{
    showSignedIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() != nullptr && board()->store().rowCount() > 0; }, 10000));
    // Left in the one-list view, the board has no refresh of its own.
    test::press(namedChild<QPushButton>(*board(), "ViewOnOff"));
    ASSERT_EQ(namedChild<QPushButton>(*board(), "ViewOnOff")->text(), QStringLiteral("전체"));
    ASSERT_TRUE(test::boardLoaded(*board()));
    for (int press = 1; press <= 2; ++press) {
        service().clearRequests();
        test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_0")));
        // The first activation reads the switches twice and loads the three lists once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/vbPHP/waittingorderload.php").size() == 3; }, 10000))
            << press;
        ASSERT_TRUE(test::boardLoaded(*board()));
        EXPECT_EQ(requestsTo("/Admin/functioncheck.php").size(), 2u) << press;
        EXPECT_EQ(namedChild<QPushButton>(*board(), "ViewOnOff")->text(), QStringLiteral("기본")) << press;
        EXPECT_TRUE(boardRefresh(*board())->isActive()) << press;
    }
}

// Top button 4 prepares the local history from the demo shop; "검색 하기" then lists its guests.
TEST_F(ProgramFlowTest, TheStatisticsSearchListsTheDemoShopsGuests)
{
    test::MessageBoxScript boxes;
    showSignedIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() != nullptr; }, 10000));
    // The demo shop's visits spread over the last months: a month back from today holds some.
    statistics::frm통계* page = searchTheLastMonthsStatistics(boxes, Preparation::Asked);
    ASSERT_NE(page, nullptr);
    const int rows = namedChild<Grid>(*page, QStringLiteral("SPR(0)"))->maxRows();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(namedChild<QLabel>(*page, QStringLiteral("lblInfo"))->text(),
              QStringLiteral("검색된 회원 (호출, 완료 중): %1명").arg(rows));
    EXPECT_EQ(namedChild<QLabel>(*page, QStringLiteral("lblNO(0)"))->property("Tag").toString(),
              QString::number(m_main->session()->historyCounts.fullMembers));
    EXPECT_GT(m_main->session()->historyCounts.fullMembers, 0);
    EXPECT_TRUE(requestsTo("/vbPHP/waittingorderload.php").size() > 0);
}

} // namespace

// The local history is the shop's it was prepared for. Shop A prepares it and logs out; signed in
// again, A opens its statistics at once on that history, its member counts as before. Shop B,
// signed in on the same counter after A's logout, is asked before its first statistics and
// prepares its own history, asked for with B's login.
TEST_F(ProgramFlowTest, TheHistoryPreparedForOneShopIsOfferedToThatShopAlone)
{
    test::MessageBoxScript boxes;
    frmLogin login;
    ASSERT_TRUE(signInAtTheStart(login));
    QPointer<statistics::frm통계> page = searchTheLastMonthsStatistics(boxes, Preparation::Asked);
    ASSERT_NE(page, nullptr);
    const auto shownCounts = [&]() -> QString {
        return namedChild<QLabel>(*page, QStringLiteral("lblNO(0)"))->text() + u'|'
            + namedChild<QLabel>(*page, QStringLiteral("lblNO(1)"))->text();
    };
    const QString countsOfA = shownCounts();
    ASSERT_GT(m_main->session()->historyCounts.fullMembers, 0);
    const size_t preparedOnce = requestsTo("/vbPHP/MemberAnalyzeLoading1.php").size();
    ASSERT_EQ(preparedOnce, 1u);

    // A again: the statistics open on A's history, with the counts it showed.
    logOutAndSignIn(boxes, QStringLiteral("demo"), QStringLiteral("demo1234"));
    page = searchTheLastMonthsStatistics(boxes, Preparation::Kept);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownCounts().toStdString(), countsOfA.toStdString());
    EXPECT_EQ(requestsTo("/vbPHP/MemberAnalyzeLoading1.php").size(), preparedOnce) << "prepared again";

    // B on the same counter: asked, and its own history is asked for with its own login.
    service().withLock([](shop::ShopService& s) {
        auto& account = s.state<shop::AccountState>();
        account.id = QStringLiteral("shopb");
        account.password = QStringLiteral("b5678");
        account.shopNumber = QStringLiteral("2002");
        account.storeName = QStringLiteral("비 식당");
    });
    logOutAndSignIn(boxes, QStringLiteral("shopb"), QStringLiteral("b5678"));
    ASSERT_EQ(m_main->session()->login().ShopNum, QStringLiteral("2002"));
    page = searchTheLastMonthsStatistics(boxes, Preparation::Asked);
    ASSERT_NE(page, nullptr);
    for (const char* path : {"/vbPHP/MemberAnalyzeLoading1.php", "/program/SearchMember1.php", "/vbPHP/waittingorderload.php"}) {
        const std::vector<shop::Request> asked = requestsTo(path);
        ASSERT_FALSE(asked.empty()) << path;
        EXPECT_EQ(asked.back().field(QStringLiteral("ID")), QStringLiteral("shopb")) << path;
    }
    EXPECT_EQ(requestsTo("/vbPHP/MemberAnalyzeLoading1.php").size(), preparedOnce + 1);
}

// What is saved on one showing of the settings page is there on the next.
TEST_F(ProgramFlowTest, WaitingSettingsAreShownAgainOnTheNextOpening)
{
    test::MessageBoxScript boxes;
    showSignedIn();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_1")));
    auto* page = m_main->findChild<frm설정_웨이팅*>(QStringLiteral("frm설정_웨이팅"));
    ASSERT_NE(page, nullptr);
    // Loaded once the last of its loads, the first template's, shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !namedChild<QPlainTextEdit>(*page, "txt머리말")->toPlainText().isEmpty(); }));
    ASSERT_FALSE(namedChild<QPlainTextEdit>(*page, "txt웨이팅안내")->toPlainText().isEmpty());

    namedChild<QLineEdit>(*page, "txt팀당")->setText(QStringLiteral("7"));
    test::press(namedChild<QPushButton>(*page, "CMD_6"));
    namedChild<QComboBox>(*page, "cob매장_시작_시")->setCurrentIndex(11);
    test::press(namedChild<QPushButton>(*page, "CMD_8"));
    namedChild<QCheckBox>(*page, "알림문자_2")->setChecked(true);
    test::press(namedChild<QPushButton>(*page, "CMD_9"));
    namedChild<QPlainTextEdit>(*page, "txt꼬리말")->setPlainText(QStringLiteral("다음에 또 오세요"));
    test::press(namedChild<QPushButton>(*page, "CMD_10"));
    EXPECT_FALSE(boxes.sawText(QStringLiteral("저장실패")));

    // Edits that are not saved are forgotten by the next opening, which loads anew.
    namedChild<QLineEdit>(*page, "txt팀당")->setText(QStringLiteral("99"));
    namedChild<QCheckBox>(*page, "알림문자_2")->setChecked(false);
    namedChild<QPlainTextEdit>(*page, "txt꼬리말")->clear();
    test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_0")));
    test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_1")));
    ASSERT_EQ(m_main->findChild<frm설정_웨이팅*>(QStringLiteral("frm설정_웨이팅")), page);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return namedChild<QPlainTextEdit>(*page, "txt꼬리말")->toPlainText() == QStringLiteral("다음에 또 오세요"); }));
    EXPECT_EQ(namedChild<QLineEdit>(*page, "txt팀당")->text(), QStringLiteral("7"));
    EXPECT_EQ(namedChild<QComboBox>(*page, "cob매장_시작_시")->currentIndex(), 11);
    EXPECT_TRUE(namedChild<QCheckBox>(*page, "알림문자_2")->isChecked());

    test::saveGrab(*page, QStringLiteral("waiting_settings_flow"));

    // "상용구 설정" opens the canned phrases of the waiting category over the dimmed main window.
    QString caption;
    double opacity = 1;
    auto* poll = new QTimer(page);
    QObject::connect(poll, &QTimer::timeout, page, [&, poll] {
        if (auto* picker = dynamic_cast<frmCommentLoading*>(test::frontWindow())) {
            poll->stop();
            caption = picker->windowTitle();
            opacity = m_main->windowOpacity();
            picker->reject();
        }
    });
    poll->start(5);
    test::press(namedChild<QPushButton>(*page, "CMD_7"));
    EXPECT_EQ(caption, QStringLiteral("상용구 (수락/거절)"));
    EXPECT_NEAR(opacity, 128 / 255.0, 0.01);
    EXPECT_EQ(m_main->windowOpacity(), 1.0);
}

// The SNS pages on the demo shop: an event registered and listed, a waiting application
// accepted, then completed with points.
TEST_F(ProgramFlowTest, AnEventIsRegisteredAndAnApplicationCompletedWithPoints)
{
    test::MessageBoxScript boxes;
    coupons::frm포인트쿠폰* page = openPointsCouponsPage();
    ASSERT_NE(page, nullptr);

    test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD0")));
    const int events = namedChild<Grid>(page->snsEvents(), "SPR0")->maxRows();
    namedChild<QLineEdit>(page->snsEvents(), "txtSNS명")->setText(QStringLiteral("틱톡"));
    namedChild<QLineEdit>(page->snsEvents(), "txt이벤트명")->setText(QStringLiteral("춤 챌린지"));
    namedChild<QLineEdit>(page->snsEvents(), "txt지급")->setText(QStringLiteral("3000"));
    test::press(namedChild<PageButton>(page->snsEvents(), "CMD6"));
    ASSERT_EQ(namedChild<Grid>(page->snsEvents(), "SPR0")->maxRows(), events + 1);
    EXPECT_EQ(namedChild<Grid>(page->snsEvents(), "SPR0")->text(2, events + 1), QStringLiteral("틱톡"));

    test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD1")));
    Grid* grid = namedChild<Grid>(page->snsApplications(), "SPR1");
    const auto rowOf = [grid](const QString& num) {
        for (int row = 1; row <= grid->maxRows(); ++row)
            if (grid->text(1, row) == num)
                return row;
        return 0;
    };
    const auto open = [grid](int row) {
        test::pressCell(*grid, 7, row);
    };
    QString num;
    for (int row = 1; row <= grid->maxRows() && num.isEmpty(); ++row)
        if (grid->text(4, row) == QStringLiteral("대기"))
            num = grid->text(1, row);
    ASSERT_FALSE(num.isEmpty());
    open(rowOf(num));
    test::press(namedChild<PageButton>(page->snsApplications(), "CMD8"));
    // Accepted: now in progress, and completed from its completion frame.
    ASSERT_GT(rowOf(num), 0);
    EXPECT_EQ(grid->text(4, rowOf(num)), QStringLiteral("진행중"));
    open(rowOf(num));
    ASSERT_TRUE(namedChild<QFrame>(page->snsApplications(), "fr완료")->isVisible());
    ASSERT_TRUE(namedChild<QLineEdit>(page->snsApplications(), "txt포인트")->isVisible());
    namedChild<QLineEdit>(page->snsApplications(), "txt포인트")->setText(QStringLiteral("1000"));
    test::press(namedChild<PageButton>(page->snsApplications(), "CMD10"));
    const auto change = requestsTo("/Admin/SNSstatechangeYN.php").back();
    EXPECT_EQ(change.field(QStringLiteral("YNt")), QStringLiteral("F"));
    EXPECT_EQ(change.field(QStringLiteral("PointText")), QStringLiteral("1000"));
    EXPECT_EQ(rowOf(num), 0);  // no longer waiting or in progress
    EXPECT_FALSE(boxes.sawText(QStringLiteral("실패")));
}

// Top button 5 lists the demo shop's staff requests, the message label pages its history.
TEST_F(ProgramFlowTest, ApprovalsAndMessageHistoryOpenOverTheMainWindow)
{
    showSignedIn();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));

    int requests = -1;
    int pages = -1;
    QString firstPhone;
    QElapsedTimer clock;
    clock.start();
    auto* poll = new QTimer(m_main.get());
    QObject::connect(poll, &QTimer::timeout, m_main.get(), [&] {
        // Each window is read once its first page is in (its flag is cleared before the load).
        if (auto* list = dynamic_cast<frmVlm관리자용앱_승인리스트*>(test::frontWindow());
            list && (namedChild<Grid>(*list, "SPR_0")->maxRows() > 0 || clock.hasExpired(5000))) {
            requests = namedChild<Grid>(*list, "SPR_0")->maxRows();
            list->reject();
        } else if (auto* history = dynamic_cast<frmVlm문자내역*>(test::frontWindow());
                   history && (namedChild<QComboBox>(*history, "cob페이지")->count() > 0 || clock.hasExpired(5000))) {
            pages = namedChild<QComboBox>(*history, "cob페이지")->count();
            namedChild<QComboBox>(*history, "cob페이지")->setCurrentIndex(2);
            history->cob페이지_Click();
            firstPhone = namedChild<Grid>(*history, "SPR_0")->text(2, 1);
            history->reject();
        }
    });
    poll->start(5);
    test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_5")));
    EXPECT_EQ(requests, 3);
    auto* label = test::namedChild<QLabel>(*m_main, QStringLiteral("lbl문자내역"));
    ASSERT_NE(label, nullptr);
    clock.restart();
    test::press(label);
    EXPECT_EQ(pages, 3);
    EXPECT_FALSE(firstPhone.isEmpty());
    EXPECT_EQ(requestsTo("/vbPHP/smsload.php").back().field(QStringLiteral("page")), QStringLiteral("3"));
}

// A guest who left no name (most of the demo shop's) gets a detail titled without an empty pair
// of brackets; once it has closed the top bar names the board again, and the approval list closed
// after it gives the board its top button back.
TEST_F(ProgramFlowTest, ANamelessGuestsDetailIsTitledPlainlyAndTheBoardIsNamedAgainAfterIt)
{
    test::MessageBoxScript boxes;
    showSignedIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() != nullptr && boardGrid(*board(), 0).maxRows() > 0; }, 10000));
    auto* work = namedChild<QLabel>(*m_main, QStringLiteral("lbl현재작업"));
    EXPECT_EQ(work->text(), QStringLiteral("[ 웨이팅리스트 ]"));

    QString title, name, workMeanwhile;
    test::whenModalOpens<frm웨이팅_수정>(m_main.get(), [&](frm웨이팅_수정* detail) {
        title = namedChild<QLabel>(*detail, "lblTitle")->text();
        name = namedChild<QLabel>(*detail, "lb이름")->text();
        workMeanwhile = work->text();
        test::pressNamed(*detail, QStringLiteral("lblTerminate"));
    });
    test::pressCell(boardGrid(*board(), 0), board::Col_연락처, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !title.isEmpty() && !test::frontWindow(); }, 10000));
    EXPECT_EQ(name, QString());
    EXPECT_EQ(title, QStringLiteral("웨이팅 고객 처리"));
    EXPECT_EQ(workMeanwhile, QStringLiteral("[ 웨이팅 - 수정 ]"));
    EXPECT_EQ(work->text(), QStringLiteral("[ 웨이팅리스트 ]"));

    test::whenModalOpens<frmVlm관리자용앱_승인리스트>(m_main.get(), [&](frmVlm관리자용앱_승인리스트* list) {
        test::press(namedChild<QLabel>(*list, "lblTerminate"));
    });
    test::press(namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_5")));
    EXPECT_EQ(work->text(), QStringLiteral("[ 웨이팅리스트 ]"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_%1").arg(i))->isChecked(), i == 0) << i;
}

// The approval list closed over the coupon page gives the coupon page back its top button: the
// restored work names it, and no other button stays lit.
TEST_F(ProgramFlowTest, TheApprovalListClosedOverACouponPageLightsItsButtonAgain)
{
    coupons::frm포인트쿠폰* page = openPointsCouponsPage();
    ASSERT_NE(page, nullptr);
    bool closed = false;
    test::whenModalOpens<frmVlm관리자용앱_승인리스트>(m_main.get(), [&](frmVlm관리자용앱_승인리스트* list) {
        closed = true;
        test::press(namedChild<QLabel>(*list, "lblTerminate"));
    });
    test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_5")));
    ASSERT_TRUE(closed);
    // The caption is the one the page wrote for its tab.
    EXPECT_EQ(test::namedChild<QLabel>(*m_main, QStringLiteral("lbl현재작업"))->text(), QStringLiteral("[ 포인트/쿠폰 - 쿠폰 설정 ]"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_%1").arg(i))->isChecked(), i == 3) << i;
}

// The reward pages on the demo shop: each loaded, changed, saved and shown again after a tab
// press.
TEST_F(ProgramFlowTest, TheRewardPagesKeepWhatWasSaved)
{
    test::MessageBoxScript boxes;
    coupons::frm포인트쿠폰* page = openPointsCouponsPage();
    ASSERT_NE(page, nullptr);

    test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD2")));
    ASSERT_TRUE(namedChild<PageButton>(page->recommendation(), "CMD11")->isEnabled());
    EXPECT_EQ(namedChild<QLineEdit>(page->recommendation(), "txt추천이벤트명")->text(), QStringLiteral("친구 추천 이벤트"));
    namedChild<QLineEdit>(page->recommendation(), "txt추천이벤트명")->setText(QStringLiteral("봄 추천 이벤트"));
    namedChild<QPlainTextEdit>(page->recommendation(), "txt피추천인_혜택")->setPlainText(QStringLiteral("환영합니다\n또 오세요"));
    test::press(namedChild<PageButton>(page->recommendation(), "CMD11"));
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("저장완료!"));

    test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD4")));
    ASSERT_TRUE(namedChild<PageButton>(page->firstSignup(), "CMD15")->isEnabled());
    EXPECT_EQ(namedChild<QLineEdit>(page->firstSignup(), "txtE포인트")->text(), QStringLiteral("2000"));
    namedChild<QLineEdit>(page->firstSignup(), "txtE포인트")->setText(QStringLiteral("3000"));
    namedChild<QCheckBox>(page->firstSignup(), "chkE쿠폰지급")->setChecked(true);
    test::press(namedChild<PageButton>(page->firstSignup(), "CMD15"));

    namedChild<QLineEdit>(page->recommendation(), "txt추천이벤트명")->clear();
    namedChild<QLineEdit>(page->firstSignup(), "txtE포인트")->clear();
    test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD2")));
    EXPECT_EQ(namedChild<QLineEdit>(page->recommendation(), "txt추천이벤트명")->text(), QStringLiteral("봄 추천 이벤트"));
    EXPECT_EQ(namedChild<QPlainTextEdit>(page->recommendation(), "txt피추천인_혜택")->toPlainText(), QStringLiteral("환영합니다\n또 오세요"));
    test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD4")));
    EXPECT_EQ(namedChild<QLineEdit>(page->firstSignup(), "txtE포인트")->text(), QStringLiteral("3000"));
    EXPECT_TRUE(namedChild<QCheckBox>(page->firstSignup(), "chkE쿠폰지급")->isChecked());
    EXPECT_FALSE(boxes.sawText(QStringLiteral("실패")));
}

// The demo shop's longest texts ("입장완료", "noshow", "포인트 1000", "진행중지", a birthday) show
// whole in the board's grids in both views, in the statistics grid and on the five pages of
// points and coupons.
TEST_F(ProgramFlowTest, TheDemoShopsTextsShowWholeInEveryGrid)
{
    test::MessageBoxScript boxes;
    const auto expectWhole = [](QWidget& window, const char* where) {
        for (const Grid* grid : window.findChildren<Grid*>()) {
            if (grid->isVisible()) {
                EXPECT_TRUE(test::gridTextsWhole(*grid)) << where;
            }
        }
    };
    showSignedIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board() != nullptr && board()->store().rowCount() > 0; }, 10000));
    board::frm웨이팅& waiting = *board();
    expectWhole(waiting, "three lists");
    test::tick(namedChild<QRadioButton>(waiting, "opt기간3"));
    test::press(namedChild<QPushButton>(waiting, "ViewOnOff"));
    ASSERT_EQ(namedChild<QPushButton>(waiting, "ViewOnOff")->text(), QStringLiteral("전체"));
    ASSERT_TRUE(test::boardLoaded(waiting));
    QStringList states;
    for (int g = 0; g < 2; ++g)
        for (int row = 1; row <= boardGrid(waiting, g).maxRows(); ++row)
            states << boardGrid(waiting, g).text(board::Col_상태, row);
    EXPECT_TRUE(states.contains(QStringLiteral("입장완료")) && states.contains(QStringLiteral("noshow")))
        << states.join(QLatin1Char(' ')).toStdString();
    expectWhole(waiting, "one list");
    test::saveGrab(waiting, QStringLiteral("frm웨이팅_one_list"));
    test::press(namedChild<QPushButton>(waiting, "ViewOnOff"));

    test::press(test::namedChild<QPushButton>(*m_main, QStringLiteral("TopCMD_3")));
    auto* page = m_main->findChild<coupons::frm포인트쿠폰*>(QStringLiteral("frm포인트쿠폰"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return couponTabLoaded(*page); }));
    for (int tab = 0; tab < 5; ++tab) {
        test::press(namedChild<QPushButton>(*page, QStringLiteral("CMD%1").arg(tab)));
        expectWhole(*page, "points and coupons");
    }

    statistics::frm통계* statistics = searchTheLastMonthsStatistics(boxes, Preparation::Asked);
    ASSERT_NE(statistics, nullptr);
    ASSERT_GT(namedChild<Grid>(*statistics, QStringLiteral("SPR(0)"))->maxRows(), 0);
    expectWhole(*statistics, "statistics");
}
