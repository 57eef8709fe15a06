// A walk-in party registered at the counter with a pre-order composed on the touch pad: the
// board's "수기등록", the keypad and steppers, "메뉴 선택", a plain item and an item with option
// groups from their dialogs, one quantity changed on the pad, "선택완료", "등록 완료", and the
// board showing the party with its order; and the same road on the demo shop's menu.
#include "foundation/guarded_wait.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/settings/app_state.h"
#include "login_controls.h"
#include "shell/login_window.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_wiring_gui.h"
#include "shell/page_factory_gui.h"
#include "shell/program_wiring_gui.h"
#include "shop_service/shop_service.h"
#include "testsupport/windows/board_controls.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/board_window.h"
#include "waiting_entry/registration_window.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace tn;

namespace {

// Runs work once a modal window of that name is in front (polled: the windows let events run
// before their modal runs begin).
void whenModal(const QString& name, std::function<void(QWidget&)> work)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, name, work] {
        // A press made while the window waits for its load is refused, as the user's would be.
        if (GuardedWait::isActive())
            return;
        QWidget* modal = test::frontWindow();
        if (!modal || modal->objectName() != name || !modal->isEnabled())
            return;
        poll->stop();
        poll->deleteLater();
        work(*modal);
    });
    poll->start();
}

class PadRoadTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({"menu": {
            "categories": [{"num": 1, "name": "분식"}],
            "items": [
              {"num": 11, "title": "김밥", "price": 3000, "category": "분식"},
              {"num": 12, "title": "피자", "price": 15000, "category": "분식", "options": [
                {"required": "Y", "title": "크기", "min": "1", "choices": [["레귤러", "0"], ["라지", "1500"]]},
                {"required": "N", "title": "토핑", "min": "2", "choices": [["치즈", "1000"], ["베이컨", "1500"], ["옥수수", "500"]]}]}
            ]}})")
            .object();
    }

    void SetUp() override
    {
        test::ServiceTest::SetUp();
        wireWorkingWindows();
        m_main = std::make_unique<frmMainMDI>();
        connectLoginAndMainWindow(*m_main);
        m_main->setQuitHook([] {});
    }

    void TearDown() override
    {
        disconnectLoginAndMainWindow();
        m_main.reset();
        test::usePlaceholderPages();
        WaitingEntryWindow::setMenuPadOpener({});
        test::ServiceTest::TearDown();
    }

    board::frm웨이팅* board() const { return m_main->findChild<board::frm웨이팅*>(QStringLiteral("frm웨이팅")); }

    bool boardShows(const QString& part) const
    {
        const Grid* store = &test::boardGrid(*board(), 2);
        for (int row = 1; row <= store->maxRows(); ++row) {
            for (int col = 1; col <= store->maxCols(); ++col) {
                if (store->text(col, row).contains(part))
                    return true;
            }
        }
        return false;
    }

    // Signs in on the login window, presses the board's "수기등록", types the phone on the keypad,
    // raises the party size by two, runs onPad on the pad that "메뉴 선택" opens and presses
    // "등록 완료" once the pad is gone. True when the window registered the party.
    bool registerWithThePad(const QString& phone, std::function<void(QWidget& pad)> onPad)
    {
        frmLogin login;
        login.armFirstActivation();
        login.show();
        if (!QTest::qWaitForWindowExposed(&login))
            return false;
        test::loginId(login)->setText(QStringLiteral("demo"));
        auto* pw = test::loginPassword(login);
        pw->setText(QStringLiteral("demo1234"));
        pw->setFocus();
        QTest::keyClick(pw, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return m_main->isVisible() && board() != nullptr; }, 10000))
            return false;

        bool registered = false;
        whenModal(QStringLiteral("frm웨이팅_수기등록"), [&](QWidget& window) {
            for (const QChar digit : phone)
                test::pressNamed(window, QStringLiteral("CMD2_") + digit);
            for (QPushButton* stepper : window.findChildren<QPushButton*>()) {
                if (stepper->objectName().startsWith(QStringLiteral("CMD3_")) && stepper->isVisible()
                    && stepper->text().contains(QLatin1Char('+'))) {
                    test::press(stepper);
                    test::press(stepper);
                    break;
                }
            }
            whenModal(QStringLiteral("frmMenuSelectMain"), onPad);
            test::pressNamed(window, QStringLiteral("CMD_0"));
            test::pressNamed(window, QStringLiteral("CMD_1"));
            // A registration that went out closes the window.
            registered = !window.isVisible() && static_cast<QDialog&>(window).result() == QDialog::Accepted;
            if (window.isVisible())
                static_cast<QDialog&>(window).reject();
        });
        test::press(board()->findChild<QPushButton*>(QStringLiteral("CMD2")));
        return registered;
    }

    // The tile of the pad's current page that shows the item.
    static QString tileOf(QWidget& pad, const QString& item)
    {
        for (int i = 0; i < 20; ++i) {
            auto* name = test::namedChild<QLabel>(pad, QStringLiteral("메뉴이름_%1").arg(i));
            if (name && name->isVisible() && name->text() == item)
                return QStringLiteral("picMenu_%1").arg(i);
        }
        ADD_FAILURE() << "no tile shows " << item.toStdString();
        return QString();
    }

    std::unique_ptr<frmMainMDI> m_main;
};

TEST_F(PadRoadTest, APartyIsRegisteredWithAPreOrderComposedOnThePad)
{
    test::MessageBoxScript boxes;
    const bool registered = registerWithThePad(QStringLiteral("01077778888"), [](QWidget& pad) {
        whenModal(QStringLiteral("frmMenuSelectSubA"), [](QWidget& dialog) {
            test::pressNamed(dialog, QStringLiteral("SetNum_Add_1"));
            test::pressNamed(dialog, QStringLiteral("SetNum_Add_1"));
            test::pressNamed(dialog, QStringLiteral("CmdLabel_3"));
        });
        test::pressNamed(pad, QStringLiteral("picMenu_0"));
        whenModal(QStringLiteral("frmMenuSelectSubB"), [](QWidget& dialog) {
            test::pressNamed(dialog, QStringLiteral("AddMenu_Option0_1"));
            test::pressNamed(dialog, QStringLiteral("AddMenu_Check1_0"));
            test::pressNamed(dialog, QStringLiteral("AddMenu_Price1_1"));
            test::pressNamed(dialog, QStringLiteral("CmdLabel_3"));
        });
        test::pressNamed(pad, QStringLiteral("picMenu_1"));
        test::pressNamed(pad, QStringLiteral("SetNum_Add_1"));
        test::pressNamed(pad, QStringLiteral("CmdLabel_7"));
    });

    ASSERT_TRUE(registered) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    const auto sent = requestsTo("/vbPHP/Waittingorder.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keys(), (QStringList {"ID", "PassWord", "personcount", "phone", "menu", "table"}));
    EXPECT_EQ(sent[0].field(QStringLiteral("phone")), QStringLiteral("01077778888"));
    const QStringList expected = {
        "<menuliner>", "<mnuname>김밥</mnuname>", "<mnucount>3</mnucount>", "<mnuprice>9000</mnuprice>", "</menuliner>",
        "<menuliner>", "<mnuname>피자</mnuname>", "<mnucount>2</mnucount>", "<mnuprice>38000</mnuprice>",
        "<menuvlr>", "<field>크기</field>", "<submenu>라지</submenu>", "<subprice>+1,500원</subprice>", "</menuvlr>",
        "<menuvlr>", "<field>토핑</field>", "<submenu>치즈</submenu>", "<subprice>+1,000원</subprice>",
        "<submenu>베이컨</submenu>", "<subprice>+1,500원</subprice>", "</menuvlr>", "</menuliner>", "",
    };
    EXPECT_EQ(sent[0].field(QStringLiteral("menu")).split(QStringLiteral("\r\n")), expected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boardShows(QStringLiteral("7777-8888")); }, 10000));
    EXPECT_TRUE(boardShows(QStringLiteral("피자")));
}


// The shop that scripts/run serves.
class DemoShopPadRoadTest : public PadRoadTest
{
protected:
    QJsonObject seed() const override { return demoShopSeed(); }
};

TEST_F(DemoShopPadRoadTest, OptionsChosenOnThePadTravelWithTheRegistration)
{
    test::MessageBoxScript boxes;
    QStringList refused;
    const bool registered = registerWithThePad(QStringLiteral("01066667777"), [&](QWidget& pad) {
        whenModal(QStringLiteral("frmMenuSelectSubB"), [&](QWidget& dialog) {
            test::expectWindowWhole(dialog, test::namedChild<QWidget>(dialog, "메뉴이름"),
                                    test::namedChild<QWidget>(dialog, "CmdLabel_0"),
                                    QStringLiteral("option_item_dialog_demo"));
            // The page arrows read at a glance: large and dark on the dialog's ground.
            for (const QString& arrow : {QStringLiteral("CmdLabel_1"), QStringLiteral("CmdLabel_2")}) {
                const QWidget* button = test::namedChild<QWidget>(dialog, arrow);
                ASSERT_NE(button, nullptr);
                EXPECT_GE(test::drawnArea(button).height(), 20) << arrow.toStdString();
                EXPECT_GE(test::shownContrast(button), 4.5) << arrow.toStdString();
            }
            // 맵기 is a single choice, 사리 추가 asks for nothing, 곁들임 for one ticked box.
            test::pressNamed(dialog, QStringLiteral("AddMenu_Option0_2"));
            test::pressNamed(dialog, QStringLiteral("AddMenu_Price1_0"));
            test::pressNamed(dialog, QStringLiteral("CmdLabel_3"));
            refused = boxes.texts();
            test::pressNamed(dialog, QStringLiteral("AddMenu_Check2_1"));
            test::pressNamed(dialog, QStringLiteral("CmdLabel_3"));
        });
        test::pressNamed(pad, tileOf(pad, QStringLiteral("김치찌개")));
        test::pressNamed(pad, QStringLiteral("CmdLabel_7"));
    });

    ASSERT_TRUE(registered) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(refused, QStringList {QStringLiteral("최소 선택 갯수를 확인하세요!")});
    const auto sent = requestsTo("/vbPHP/Waittingorder.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field(QStringLiteral("phone")), QStringLiteral("01066667777"));
    const QStringList expected = {
        "<menuliner>", "<mnuname>김치찌개</mnuname>", "<mnucount>1</mnucount>", "<mnuprice>11000</mnuprice>",
        "<menuvlr>", "<field>맵기</field>", "<submenu>매운맛</submenu>", "<subprice>+0원</subprice>", "</menuvlr>",
        "<menuvlr>", "<field>사리 추가</field>", "<submenu>라면사리</submenu>", "<subprice>+1,500원</subprice>", "</menuvlr>",
        "<menuvlr>", "<field>곁들임</field>", "<submenu>김</submenu>", "<subprice>+500원</subprice>", "</menuvlr>",
        "</menuliner>", "",
    };
    EXPECT_EQ(sent[0].field(QStringLiteral("menu")).split(QStringLiteral("\r\n")), expected);
}

} // namespace
