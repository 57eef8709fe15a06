// The main window together with the real login window: the first sign-in of the run and the
// sign-in again after a logout.
#include "shell/main_window/main_window.h"

#include "foundation/settings/app_state.h"
#include "login_controls.h"
#include "shell/login.h"
#include "shell/login_window.h"
#include "shell/main_window/main_window_wiring_gui.h"
#include "shell/page_factory_gui.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/request_moments.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace tn;

class MainWindowLoginTest : public tn::test::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        Env.ProgramVersion = QStringLiteral("3.0.1");
        resetLoginRunStateForTest();
        test::usePlaceholderPages();
        m_main = std::make_unique<frmMainMDI>();
        m_main->setQuitHook([] {});
        connectLoginAndMainWindow(*m_main);
    }

    void TearDown() override
    {
        disconnectLoginAndMainWindow();
        m_main.reset();
        ServiceTest::TearDown();
    }

    QLabel* label(const char* name) const { return test::namedChild<QLabel>(*m_main, name); }
    QMdiArea* mdi() const { return test::namedChild<QMdiArea>(*m_main, "MDIClient"); }

    // Signs in through the login window that is open (modal or not) once events run.
    static void signInLater(const QString& password)
    {
        QTimer::singleShot(0, [password] {
            frmLogin* login = nullptr;
            const bool ready = QTest::qWaitFor([&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (auto* candidate = dynamic_cast<frmLogin*>(widget); candidate && candidate->isVisible())
                        login = candidate;
                }
                return login && test::loginButton(*login)->isEnabled();
            });
            if (!ready)
                return;
            test::signIn(*login, QStringLiteral("demo"), password);
            if (login->isVisible())
                login->reject();
        });
    }

    // The first sign-in of the run through the login window, as the program starts it.
    static void signInFirstTime()
    {
        frmLogin login;
        login.armFirstActivation();
        login.show();
        signInLater(QStringLiteral("demo1234"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }));
    }

    std::unique_ptr<frmMainMDI> m_main;
    tn::test::MessageBoxScript m_boxes;
};

TEST_F(MainWindowLoginTest, TheFirstSignInShowsTheWindowWithTheShopAndTheBoard)
{
    signInFirstTime();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_main->findChild<QWidget*>(QStringLiteral("frm웨이팅")) != nullptr; }));
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_EQ(label("lbl상호")->text(), QStringLiteral("데모 식당"));
    EXPECT_EQ(label("lbl버전")->text(), QStringLiteral("WaitDesk v3.0.1"));
    EXPECT_EQ(label("lbl남은문자_0")->text(), QStringLiteral("82"));
    EXPECT_EQ(label("lbl남은문자_1")->text(), QStringLiteral("61"));
    EXPECT_EQ(label("lbl남은문자_2")->text(), QStringLiteral("27"));
    EXPECT_EQ(label("lbl로그아웃")->text(), QStringLiteral("로그아웃"));
    EXPECT_EQ(label("lbl현재작업")->text(), QStringLiteral("[ 웨이팅리스트 ]"));
}

// A points request that fails is no "0 left" in red: the counts stay blank until points come.
TEST_F(MainWindowLoginTest, TheFirstSignInWithoutPointsLeavesTheCountsBlank)
{
    for (const shop::Fault fault : {shop::Fault::Status500, shop::Fault::Refusal, shop::Fault::EmptyBody}) {
        SCOPED_TRACE(int(fault));
        m_main = std::make_unique<frmMainMDI>();
        m_main->setQuitHook([] {});
        connectLoginAndMainWindow(*m_main);
        resetLoginRunStateForTest();
        service().setFault("/program/alramsavingLoading.php", fault);
        signInFirstTime();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_main->findChild<QWidget*>(QStringLiteral("frm웨이팅")) != nullptr; }));
        // The first activation's refresh fails too; the counts it leaves are the login's.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_main->refreshingPoints(); }));
        for (const char* name : {"lbl남은문자_0", "lbl남은문자_1", "lbl남은문자_2"})
            EXPECT_EQ(label(name)->text(), QString()) << name;
        test::saveGrab(*m_main, QStringLiteral("frmMainMDI_no_points"));
        EXPECT_EQ(label("lbl로그아웃")->text(), QStringLiteral("로그아웃"));
        EXPECT_TRUE(readLog().contains(QStringLiteral("VLM_남은문자() ... 남은 문자를 불러오지 못했습니다.")));
        service().clearFaults();
        disconnectLoginAndMainWindow();
    }
}

// From the press to the main window the login window stays up with its wait sign: the login
// and the loads after it (coupons, menu, message points) are all asked for under it, the main
// window is shown before it goes, and the screen is never left without a window.
TEST_F(MainWindowLoginTest, TheLoginWindowKeepsItsWaitSignUntilTheMainWindowShows)
{
    // The menu comes late, as from a busy service.
    service().setFault("/Admin/menuloading1.php", shop::Fault::Slow, 400);
    frmLogin login;
    login.armFirstActivation();
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    service().clearRequests();
    QWidget* sign = login.findChild<QWidget*>(QStringLiteral("picWait"));
    ASSERT_NE(sign, nullptr);
    test::RequestMoments moments(service(), [&](QObject* widget) {
        return widget == &login || widget == sign || widget == m_main.get();
    });
    signInLater(QStringLiteral("demo1234"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_main->findChild<QWidget*>(QStringLiteral("frm웨이팅")) != nullptr; }));

    const auto is = [](QObject* which) { return [which](QObject* widget) { return widget == which; }; };
    const auto signShown = moments.first(QEvent::Show, is(sign));
    const auto signPainted = moments.first(QEvent::Paint, is(sign));
    const auto signHidden = moments.first(QEvent::Hide, is(sign));
    const auto loginHidden = moments.first(QEvent::Hide, is(&login));
    const auto mainShown = moments.first(QEvent::Show, is(m_main.get()));
    ASSERT_TRUE(signShown && signPainted && signHidden && loginHidden && mainShown);
    EXPECT_EQ(signPainted->requests, 0u) << "the wait sign was painted after the login went out";

    const auto holds = [](const std::vector<std::string>& paths, const char* path) {
        return std::ranges::find(paths, path) != paths.end();
    };
    for (const char* path : {"/program/logins.php", "/vbPHP/couponload.php", "/Admin/menuloading1.php",
                             "/program/alramsavingLoading.php"}) {
        EXPECT_TRUE(holds(mainShown->paths, path)) << path << " came after the main window showed";
        EXPECT_TRUE(holds(signHidden->paths, path)) << path << " came after the wait sign went";
    }
    // The main window is up before the login window goes.
    const auto at = [&](QEvent::Type type, QObject* which) {
        const auto& all = moments.moments();
        return std::ranges::find_if(all, [&](const auto& moment) { return moment.type == type && moment.widget == which; })
            - all.begin();
    };
    EXPECT_LT(at(QEvent::Show, m_main.get()), at(QEvent::Hide, &login));
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(MainWindowLoginTest, SigningInAgainAfterALogoutRefreshesTheLabelsAndReopensTheBoard)
{
    signIn();
    m_main->startSession(newSession());
    m_main->refreshLabels();
    m_main->armFirstActivation();
    m_main->show();
    m_main->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mdi()->subWindowList().isEmpty(); }));

    m_boxes.answerNext(MsgAnswer::Yes);
    test::press(label("lbl로그아웃"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mdi()->subWindowList().isEmpty(); }));
    ASSERT_EQ(label("lbl로그아웃")->text(), QStringLiteral("로그인"));

    // A wrong password leaves the window logged out.
    signInLater(QStringLiteral("wrong"));
    test::press(label("lbl로그아웃"));
    EXPECT_EQ(label("lbl로그아웃")->text(), QStringLiteral("로그인"));
    EXPECT_TRUE(mdi()->subWindowList().isEmpty());
    EXPECT_EQ(m_main->session(), nullptr);

    signInLater(QStringLiteral("demo1234"));
    test::press(label("lbl로그아웃"));
    EXPECT_EQ(label("lbl로그아웃")->text(), QStringLiteral("로그아웃"));
    EXPECT_EQ(label("lbl로그아웃")->palette().color(QPalette::WindowText), QColor(46, 144, 37));
    EXPECT_EQ(label("lbl상호")->text(), QStringLiteral("데모 식당"));
    EXPECT_EQ(label("lbl버전")->text(), QStringLiteral("WaitDesk v3.0.1"));
    EXPECT_NE(m_main->findChild<QWidget*>(QStringLiteral("frm웨이팅")), nullptr);
    EXPECT_EQ(label("lbl현재작업")->text(), QStringLiteral("[ 웨이팅리스트 ]"));
}
