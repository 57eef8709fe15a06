// The counter's everyday road, end to end against the demo shop: sign in, the board shows the
// live list, a walk-in party is registered by hand and appears on the board when the window
// closes.
#include "foundation/app_state.h"
#include "foundation/grid_widget.h"
#include "foundation/order_state.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/main_window_wiring_gui.h"
#include "shell/page_factory_gui.h"
#include "shell/program_wiring_gui.h"
#include "testsupport/message_box_script.h"
#include "testsupport/service_test.h"
#include "waiting_board/board_dialogs.h"
#include "waiting_board/board_window.h"
#include "waiting_entry/registration_window.h"

#include <QApplication>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tn;

namespace {

class ProgramFlowTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override
    {
        QJsonObject demo;
        EXPECT_TRUE(shop::loadSeed(QStringLiteral(TNHALL_DEMO_SEED), &demo));
        return demo;
    }

    void SetUp() override
    {
        test::ServiceTest::SetUp();
        Login = LoginValues {}; // nobody is signed in when the program starts
        wireWorkingWindows();
        m_windows = std::make_unique<MainWindowAfterLogin>();
        m_windows->onCreated = [this](frmMainMDI& main) { main.setQuitHook([this] { m_quit = true; }); };
    }

    void TearDown() override
    {
        m_windows.reset();
        PageFactory::resetToPlaceholders();
        board::gBoardDialogs = {};
        test::ServiceTest::TearDown();
    }

    frmMainMDI* main() const { return m_windows->window(); }
    board::frm웨이팅* board() const { return main()->findChild<board::frm웨이팅*>(QStringLiteral("frm웨이팅")); }

    // Every main window and tray icon of the application.
    static int mainWindowsAndTrayIcons()
    {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            count += int(top->findChildren<QSystemTrayIcon*>().size()) + (dynamic_cast<frmMainMDI*>(top) ? 1 : 0);
        return count;
    }

    bool boardListsPhone(const QString& phone) const
    {
        const Grid* store = board()->SPR[2];
        for (int row = 1; row <= store->maxRows(); ++row) {
            for (int col = 1; col <= store->maxCols(); ++col) {
                if (store->text(col, row).contains(phone))
                    return true;
            }
        }
        return false;
    }

    std::unique_ptr<MainWindowAfterLogin> m_windows;
    bool m_quit = false;
};

TEST_F(ProgramFlowTest, SignInThenRegisterAWalkInPartyThatTheBoardShows)
{
    test::MessageBoxScript boxes;
    frmLogin login;
    login.재로그인 = false;
    login.첫활성화 = true;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    EXPECT_EQ(mainWindowsAndTrayIcons(), 0) << "nothing of the main window before the first login";
    auto* id = login.findChild<QLineEdit*>(QStringLiteral("ID"));
    auto* pw = login.findChild<QLineEdit*>(QStringLiteral("PW"));
    ASSERT_TRUE(id && pw);
    id->setText(QStringLiteral("demo"));
    pw->setText(QStringLiteral("demo1234"));
    pw->setFocus();
    QTest::keyClick(pw, Qt::Key_Return);

    ASSERT_TRUE(QTest::qWaitFor([&] { return main() && main()->isVisible() && board() != nullptr; }, 10000));
    EXPECT_EQ(mainWindowsAndTrayIcons(), 2) << "the main window and its tray icon";
    EXPECT_EQ(main()->findChild<QLabel*>(QStringLiteral("lbl로그아웃"))->text(), QStringLiteral("로그아웃"));
    EXPECT_EQ(Login.StoreName, QStringLiteral("데모 식당"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board()->store().rowCount() > 0; }, 10000));
    const int before = board()->store().rowCount();
    EXPECT_FALSE(boardListsPhone(QStringLiteral("010-5555-0107")));

    // "수기등록" opens the registration window modally; a person types there meanwhile.
    bool registered = false;
    QTimer::singleShot(0, board(), [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<QWidget*>(QApplication::activeModalWidget()) != nullptr; }));
        auto* window = dynamic_cast<frm웨이팅_수기등록*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        for (const QChar digit : QStringLiteral("01055550107"))
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("CMD2_") + digit), Qt::LeftButton);
        // Two more guests on the first stepper of whichever party-size frame the shop uses.
        for (QPushButton* stepper : window->findChildren<QPushButton*>()) {
            if (stepper->objectName().startsWith(QStringLiteral("CMD3_")) && stepper->isVisible()
                && stepper->text().contains(QLatin1Char('+'))) {
                QTest::mouseClick(stepper, Qt::LeftButton);
                QTest::mouseClick(stepper, Qt::LeftButton);
                break;
            }
        }
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("CMD_1")), Qt::LeftButton);
        registered = window->등록성공;
        if (window->isVisible())
            window->reject();
    });
    QTest::mouseClick(board()->findChild<QPushButton*>(QStringLiteral("CMD2")), Qt::LeftButton);

    EXPECT_TRUE(registered) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(requestsTo("/vbPHP/Waittingorder.php").size(), 1u);
    EXPECT_EQ(requestsTo("/vbPHP/Waittingorder.php")[0].field(QStringLiteral("phone")), QStringLiteral("01055550107"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board()->store().rowCount() == before + 1; }, 10000));
    EXPECT_TRUE(boardListsPhone(QStringLiteral("5555-0107")));
    EXPECT_EQ(main()->windowOpacity(), 1.0);

    // A picture of the counter screen for people to look at (TNHALL_SCREENSHOT_DIR).
    const QString shots = qEnvironmentVariable("TNHALL_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        main()->grab().save(shots + QStringLiteral("/main_window.png"));
}

} // namespace
