#include "foundation/grid/grid_widget.h"
#include "foundation/guarded_wait.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/window_helpers_gui.h"
#include "opened_details.h"
#include "shop_service/waiting.h"
#include "testsupport/standins/board_standin_dialog.h"
#include "testsupport/windows/board_controls.h"
#include "testsupport/windows/board_wait.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/fitted_lines.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "waiting_board/alarm_sound.h"
#include "waiting_board/board_dialogs.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/board_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include <memory>

using namespace tn;
using namespace tn::board;
using tn::test::boardButton;
using tn::test::boardGrid;
using tn::test::boardRefresh;
using tn::test::namedChild;

namespace {

// 21 live parties (two pages), then one entered and one cancelled party.
QJsonObject boardSeed()
{
    QJsonArray parties;
    const char* states[] = {"접수", "접수", "안내", "호출"};
    for (int i = 0; i < 21; ++i) {
        parties.append(QJsonObject {
            {QStringLiteral("state"), QString::fromUtf8(states[i % 4])},
            {QStringLiteral("phone"), QStringLiteral("010-2000-%1").arg(1000 + i)},
            {QStringLiteral("minutesAgo"), 100 - i * 4},
            {QStringLiteral("persons"), QJsonObject {{QStringLiteral("type"), 2}, {QStringLiteral("adults"), 2},
                                                     {QStringLiteral("children"), i % 3}}},
            {QStringLiteral("channel"), QStringLiteral("현장주문")}});
    }
    parties.append(QJsonObject {{QStringLiteral("state"), QStringLiteral("완료")}, {QStringLiteral("minutesAgo"), 120},
                                {QStringLiteral("phone"), QStringLiteral("010-3000-0001")}});
    parties.append(QJsonObject {{QStringLiteral("state"), QStringLiteral("취소")}, {QStringLiteral("minutesAgo"), 130},
                                {QStringLiteral("phone"), QStringLiteral("010-3000-0002")}});
    return QJsonObject {{QStringLiteral("waiting"),
                         QJsonObject {{QStringLiteral("parties"), parties}, {QStringLiteral("alarmPending"), true},
                                      {QStringLiteral("settings"), QJsonObject {{QStringLiteral("persontype"), QStringLiteral("2")}}}}}};
}

} // namespace

class BoardLoadWindowTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override { return boardSeed(); }

    void SetUp() override
    {
        ServiceTest::SetUp();
        m_fakeMain = std::make_unique<test::FakeMainWindow>();
        m_fakeMain->alarm = true;
        m_fakeMain->refresh = true;
        setNewEntrySoundHookForTest([this](const QString&) { ++m_rings; });
    }
    void TearDown() override
    {
        m_board.reset();
        setTimeoutOverrideForTest(std::nullopt);
        setNewEntrySoundHookForTest({});
        m_fakeMain.reset();
        ServiceTest::TearDown();
    }

    frm웨이팅& openBoard()
    {
        m_board = std::make_unique<frm웨이팅>(session());
        m_board->setDialogs(m_dialogs);
        EXPECT_TRUE(tn::test::activateBoard(*m_board));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_board.get()));
        EXPECT_TRUE(tn::test::boardLoaded(*m_board));
        return *m_board;
    }

    // What the board hands 수기등록 when it is pressed: the dialog closes at once.
    struct Handed
    {
        ShopSession* session = nullptr;
        PartySizeUse party {false, -1};
    };
    Handed pressRegistration()
    {
        Handed handed;
        BoardDialogs dialogs = m_dialogs;
        dialogs.createRegistration = [&handed](ShopSession& session, QWidget* parent, const PartySizeUse& party) -> QDialog* {
            handed = {&session, party};
            auto* dialog = new QDialog(parent);
            QTimer::singleShot(0, dialog, &QDialog::reject);
            return dialog;
        };
        m_board->setDialogs(dialogs);
        tn::test::press(boardButton(*m_board, 2));
        EXPECT_TRUE(tn::test::boardLoaded(*m_board));
        m_board->setDialogs(m_dialogs);
        return handed;
    }

    size_t listRequests() const { return requestsTo("/vbPHP/waittingorderload.php").size(); }
    QString stateOf(long long num)
    {
        return service().withLock([num](shop::ShopService& s) { return s.state<shop::WaitingState>().find(num)->state; });
    }
    // The page-grid row holding an entry number (grid, row), or (-1, 0).
    std::pair<int, int> rowOf(int num) const
    {
        for (int g = 0; g < 2; ++g)
            for (int r = 1; r <= boardGrid(*m_board, g).maxRows(); ++r)
                if (boardGrid(*m_board, g).text(Col_num, r) == QString::number(num))
                    return {g, r};
        return {-1, 0};
    }

    // What the boards this test opens show in place of the other folders' windows.
    BoardDialogs m_dialogs = test::boardStandIns();
    std::unique_ptr<frm웨이팅> m_board;
    std::unique_ptr<tn::test::FakeMainWindow> m_fakeMain;
    test::MessageBoxScript boxes;
    int m_rings = 0;
};

TEST_F(BoardLoadWindowTest, OpeningShowsTheLiveListWithCountsPagesAndOneAlarm)
{
    frm웨이팅& board = openBoard();
    // The three lists go at once, in any order.
    QStringList selects;
    for (const shop::Request& list : requestsTo("/vbPHP/waittingorderload.php"))
        selects.append(list.field(QStringLiteral("select")));
    selects.sort();
    EXPECT_EQ(selects, (QStringList {QStringLiteral("안내"), QStringLiteral("접수"), QStringLiteral("호출")}));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), QStringLiteral("")), QStringLiteral("0"));

    EXPECT_EQ(board.store().rowCount(), 21);
    EXPECT_EQ(boardGrid(board, 2).maxRows(), 21);
    const QString space(QChar(0x3000));
    ASSERT_EQ(namedChild<QComboBox>(board, "cob페이지")->count(), 2);
    EXPECT_EQ(namedChild<QComboBox>(board, "cob페이지")->itemText(0), space + QStringLiteral("1 / 2"));
    EXPECT_EQ(namedChild<QComboBox>(board, "cob페이지")->currentIndex(), 0);

    // Newest first: the last seeded party (4 minutes ago) heads the left grid.
    EXPECT_EQ(boardGrid(board, 0).text(Col_연락처, 1), QStringLiteral("2000-1020"));
    EXPECT_EQ(boardGrid(board, 0).text(Col_인원, 1), QStringLiteral("대 2\r\n소 2"));
    EXPECT_EQ(boardGrid(board, 1).text(Col_num, 10), board.store().entryNumber(19));

    EXPECT_EQ(namedChild<QLabel>(board, "lbl건수1")->text(), QStringLiteral("11"));
    EXPECT_EQ(namedChild<QLabel>(board, "lbl건수5")->text(), QString());
    ASSERT_FALSE(m_fakeMain->topInfo.isEmpty());
    EXPECT_EQ(m_fakeMain->topInfo.last().index, 0);
    EXPECT_EQ(m_fakeMain->topInfo.last().text, QStringLiteral("대기: 11건"));
    EXPECT_EQ(m_fakeMain->topInfo.last().colour, QColor(128, 0, 0));
    EXPECT_EQ(m_rings, 1);

    board.CMD_Click(0); // "적 용" lies below the page: no user reaches it
    EXPECT_TRUE(tn::test::boardLoaded(board));
    EXPECT_EQ(listRequests(), 6u);
    EXPECT_EQ(m_rings, 1); // the service marks a new entry only once

    // The entry windows get the board's session and the shop's party-size use and mode.
    const Handed handed = pressRegistration();
    EXPECT_EQ(handed.session, &session());
    EXPECT_TRUE(handed.party.인원사용);
    EXPECT_EQ(handed.party.인원구분, 2);
}

TEST_F(BoardLoadWindowTest, RefreshTickFollowsTheMainWindowsSwitch)
{
    frm웨이팅& board = openBoard();
    m_fakeMain->refresh = false;
    board.Timer_Refresh_Timer();
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(listRequests(), 3u);
    m_fakeMain->refresh = true;
    board.Timer_Refresh_Timer();
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(listRequests(), 6u);
}

TEST_F(BoardLoadWindowTest, ATickDuringARoundIsDroppedAndAPressStartsItsOwnAtOnce)
{
    frm웨이팅& board = openBoard();
    struct Case
    {
        bool userClick;
        size_t listRequestsAfter; // one round asks three times
    } cases[] = {{false, 3}, {true, 6}};
    for (const Case& c : cases) {
        service().clearRequests();
        service().setFault("/vbPHP/waittingorderload.php", shop::Fault::Slow, 400);
        // While a round is on its way a tick is dropped; a press starts a whole round of its
        // own at once, beside it, which does not wait for the first one's answers.
        board.Load_검색(0, false);
        ASSERT_TRUE(tn::test::boardWaitShown(board));
        if (c.userClick)
            board.CMD_Click(0); // "적 용", below the page
        else
            board.Timer_Refresh_Timer();
        EXPECT_TRUE(tn::test::boardLoaded(board));
        EXPECT_EQ(listRequests(), c.listRequestsAfter) << c.userClick;
        auto lists = requestsTo("/vbPHP/waittingorderload.php");
        std::vector<QString> selects;
        for (const shop::Request& list : lists)
            selects.push_back(list.field(QStringLiteral("select")));
        std::sort(selects.begin(), selects.end());
        EXPECT_EQ(std::count(selects.begin(), selects.end(), QStringLiteral("접수")), int(c.listRequestsAfter / 3));
        EXPECT_EQ(std::count(selects.begin(), selects.end(), QStringLiteral("호출")), int(c.listRequestsAfter / 3));
        if (c.userClick) {
            EXPECT_LT(lists.back().arrived, lists.front().answered) << "the press's round waited for the other";
        }
        EXPECT_EQ(requestsTo("/program/waitloading.php").size(), c.listRequestsAfter / 3);
        EXPECT_EQ(board.store().rowCount(), 21);
    }
}

TEST_F(BoardLoadWindowTest, ViewSwitchStoresTheChoiceAndLoadsThePeriod)
{
    frm웨이팅& board = openBoard();
    service().clearRequests();
    tn::test::tick(namedChild<QRadioButton>(board, "opt기간3"));
    EXPECT_TRUE(tn::test::boardLoaded(board));
    service().clearRequests();
    tn::test::press(namedChild<QPushButton>(board, "ViewOnOff"));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), QStringLiteral("")), QStringLiteral("1"));
    EXPECT_EQ(namedChild<QPushButton>(board, "ViewOnOff")->text(), QStringLiteral("전체"));
    EXPECT_FALSE(namedChild<QPushButton>(board, "ViewOnOff")->property("on").toBool());
    const auto lists = requestsTo("/vbPHP/waittingorderload.php");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].field(QStringLiteral("day")), QStringLiteral("all"));
    EXPECT_EQ(lists[0].field(QStringLiteral("select")), QStringLiteral("all"));
    EXPECT_FALSE(boardRefresh(board)->isActive());
    EXPECT_EQ(board.store().rowCount(), 23);
    EXPECT_FALSE(boardGrid(board, 0).isColHidden(Col_좌석));
}

TEST_F(BoardLoadWindowTest, SwitchesSaveAndRepaintFromTheService)
{
    frm웨이팅& board = openBoard();
    auto* walkIn = namedChild<QPushButton>(board, "cmdOnOff0");
    auto* app = namedChild<QPushButton>(board, "cmdOnOff1");
    auto* direct = namedChild<QPushButton>(board, "cmdOnOff2");
    ASSERT_TRUE(walkIn->property("on").toBool());
    tn::test::press(walkIn);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    tn::test::press(namedChild<QLabel>(board, "lblOnOff1"));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    const auto edits = requestsTo("/Admin/functionedit.php");
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_TRUE(QString::fromStdString(edits[0].rawBody).endsWith(QStringLiteral("&CheckT1=Wait&CheckT2=OFF")));
    EXPECT_TRUE(QString::fromStdString(edits[1].rawBody).endsWith(QStringLiteral("&CheckT1=Wait2&CheckT2=OFF")));
    EXPECT_EQ(walkIn->text(), QStringLiteral("OFF"));
    EXPECT_EQ(app->text(), QStringLiteral("OFF"));

    const size_t settingsBefore = requestsTo("/program/waitloading.php").size();
    const size_t listsBefore = listRequests();
    tn::test::press(direct);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_TRUE(QString::fromStdString(requestsTo("/program/waitsaveDirect.php").at(0).rawBody).endsWith(QStringLiteral("&WaitDirectin=Y")));
    EXPECT_EQ(requestsTo("/program/waitloading.php").size(), settingsBefore + 1);
    EXPECT_EQ(listRequests(), listsBefore); // the settings are read again, the list is not
    EXPECT_EQ(direct->text(), QStringLiteral("ON"));

    service().setFault("/program/waitsaveDirect.php", shop::Fault::Refusal);
    tn::test::press(direct);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(direct->text(), QStringLiteral("ON"));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("저장실패, 잠시후 다시 이용해주세요.")));

    // A 500 page may come after the work: the switch says so and is read again.
    boxes.clear();
    service().setFault("/program/waitsaveDirect.php", shop::Fault::Status500);
    tn::test::press(direct);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(direct->text(), QStringLiteral("ON"));
    EXPECT_TRUE(boxes.sawText(writeUnknownMessage()));
}

TEST_F(BoardLoadWindowTest, TicksOnBothPagesSurviveAReloadAndAreSent)
{
    frm웨이팅& board = openBoard();
    const int left = boardGrid(board, 0).text(Col_num, 2).toInt();
    const int right = boardGrid(board, 1).text(Col_num, 3).toInt();
    board.SPR_Click(0, Col_체크, 2); // the check column is hidden: its handler is run directly
    board.SPR_Click(1, Col_체크, 3); // the check column is hidden: its handler is run directly
    board.Timer_Refresh_Timer(); // the page grids are rebuilt
    EXPECT_EQ(boardGrid(board, 1).checkValue(Col_체크, 3), 1);

    // "호 출" and "안 내" lie below the page, where no user reaches them: their handlers run
    // as the ticks and the state changes need them.
    board.CMD_Click(4);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    const auto sent = requestsTo("/Admin/waitstatechange.php");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].field(QStringLiteral("zzimnum")), QString::number(left));
    EXPECT_EQ(sent[1].field(QStringLiteral("zzimnum")), QString::number(right));
    EXPECT_EQ(sent[1].field(QStringLiteral("msgt")), QStringLiteral("호출"));
    EXPECT_EQ(stateOf(right), QStringLiteral("호출"));
    const auto [grid, row] = rowOf(right);
    ASSERT_GE(grid, 0);
    EXPECT_EQ(boardGrid(board, grid).text(Col_상태, row), QStringLiteral("호출"));
    EXPECT_EQ(boardGrid(board, grid).checkValue(Col_체크, row).value_or(0), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());

    board.CMD_Click(4);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(requestsTo("/Admin/waitstatechange.php").size(), 2u);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("선택된 주문이 없습니다.")});
}

TEST_F(BoardLoadWindowTest, UndoReloadsOrSaysThereIsNothing)
{
    frm웨이팅& board = openBoard();
    const size_t before = listRequests();
    tn::test::press(boardButton(board, 6));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("이전 내용이 없습니다!")});
    EXPECT_EQ(listRequests(), before);

    const int num = boardGrid(board, 0).text(Col_num, 1).toInt();
    const QString was = stateOf(num);
    board.SPR_Click(0, Col_체크, 1); // the check column is hidden: its handler is run directly
    board.CMD_Click(3); // below the page, as "호 출"
    ASSERT_EQ(stateOf(num), QStringLiteral("안내"));
    boxes.clear();
    tn::test::press(boardButton(board, 6));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(stateOf(num), was);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(boardGrid(board, 0).text(Col_상태, rowOf(num).second), was);
}

TEST_F(BoardLoadWindowTest, LoadAfterTheEditWindowKeepsTheWholeList)
{
    frm웨이팅& board = openBoard();
    const int num = boardGrid(board, 0).text(Col_num, 4).toInt();
    EXPECT_TRUE(board.Load_검색(num, false));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(board.store().rowCount(), 21);
    EXPECT_EQ(boardGrid(board, 0).text(Col_num, 4), QString::number(num));
}

struct FailedReadCase
{
    const char* name;
    shop::Fault fault;
    const char* reason; // "" for the transport's own
};

class BoardListRead : public BoardLoadWindowTest, public ::testing::WithParamInterface<FailedReadCase>
{
};

// A read that brought no list back is no empty list: the board goes on showing who waits. A
// list always carries its counts, so a 200 answer without them (a failing script's empty page)
// is no list either.
TEST_P(BoardListRead, ThatFailsAfterAGoodOneKeepsTheListAndTheCount)
{
    const FailedReadCase& c = GetParam();
    frm웨이팅& board = openBoard();
    ASSERT_EQ(board.store().rowCount(), 21);
    const QString firstNum = boardGrid(board, 0).text(Col_num, 1);
    board.SPR_Click(1, Col_체크, 2); // the check column is hidden: its handler is run directly
    m_fakeMain->topInfo.clear();
    setTimeoutOverrideForTest(2000);
    service().setFault("/vbPHP/waittingorderload.php", c.fault);
    service().clearRequests();
    board.Timer_Refresh_Timer();
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(listRequests(), 3u);
    EXPECT_EQ(board.store().rowCount(), 21);
    EXPECT_EQ(boardGrid(board, 0).text(Col_num, 1), firstNum);
    EXPECT_EQ(boardGrid(board, 1).checkValue(Col_체크, 2), 1);
    EXPECT_EQ(namedChild<QComboBox>(board, "cob페이지")->count(), 2);
    EXPECT_EQ(namedChild<QLabel>(board, "lbl건수1")->text(), QStringLiteral("11"));
    EXPECT_TRUE(m_fakeMain->topInfo.isEmpty());
    EXPECT_TRUE(boardRefresh(board)->isActive());
    EXPECT_TRUE(readLog().contains(QStringLiteral("목록을 받지 못해 이전 목록을 그대로 둡니다. (") + QString::fromUtf8(c.reason)))
        << readLog().toStdString();

    // The next tick that gets an answer shows the list again.
    service().clearFaults();
    board.Timer_Refresh_Timer();
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(board.store().rowCount(), 21);
    EXPECT_EQ(m_fakeMain->topInfo.last().text, QStringLiteral("대기: 11건"));
}

INSTANTIATE_TEST_SUITE_P(Faults, BoardListRead,
                         ::testing::Values(FailedReadCase {"dropped", shop::Fault::Drop, ""},
                                           FailedReadCase {"error_page", shop::Fault::Status500, "HTTP 500)"},
                                           FailedReadCase {"empty_answer", shop::Fault::EmptyBody, "빈 응답)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The service's own word that nobody waits: its counts, all 0, and no record.
TEST_F(BoardLoadWindowTest, AListWithItsCountsAndNoPartyEmptiesTheBoard)
{
    frm웨이팅& board = openBoard();
    ASSERT_EQ(board.store().rowCount(), 21);
    service().withLock([](shop::ShopService& s) {
        s.state<shop::WaitingState>().parties.clear();
        return 0;
    });
    m_fakeMain->topInfo.clear();
    board.Timer_Refresh_Timer();
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(board.store().rowCount(), 0);
    EXPECT_TRUE(boardGrid(board, 0).text(Col_num, 1).isEmpty());
    EXPECT_EQ(namedChild<QLabel>(board, "lbl건수1")->text(), QString());
    ASSERT_FALSE(m_fakeMain->topInfo.isEmpty());
    EXPECT_EQ(m_fakeMain->topInfo.last().text, QStringLiteral("대기: 0건"));
}

TEST_F(BoardLoadWindowTest, PhoneClickDimsPausesAndOpensTheDetailThenReloadsKeepingTicks)
{
    QWidget main;
    main.resize(1022, 700);
    m_fakeMain->dim = &main;
    m_fakeMain->work = QStringLiteral("[ 웨이팅리스트 ]");
    frm웨이팅& board = openBoard();
    const QString ticked = boardGrid(board, 1).text(Col_num, 2);
    board.SPR_Click(1, Col_체크, 2); // the check column is hidden: its handler is run directly
    const int num = boardGrid(board, 0).text(Col_num, 3).toInt();
    bool opened = false;
    m_dialogs.createDetail = [&](ShopSession& handed, QWidget* parent, const PartySizeUse& party, int number,
                                 const QString& title) -> QDialog* {
        opened = true;
        EXPECT_EQ(&handed, &session());
        EXPECT_TRUE(party.인원사용);
        EXPECT_EQ(party.인원구분, 2);
        EXPECT_EQ(number, num);
        EXPECT_EQ(title, boardGrid(board, 0).text(Col_접수시간, 3));
        EXPECT_NEAR(main.windowOpacity(), 128 / 255.0, 0.01);
        EXPECT_FALSE(boardRefresh(board)->isActive());
        EXPECT_EQ(m_fakeMain->work, QStringLiteral("[ 웨이팅 - 수정 ]"));
        auto* dialog = new QDialog(parent);
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return dialog;
    };
    board.setDialogs(m_dialogs);
    service().clearRequests();
    test::pressCell(boardGrid(board, 0), Col_연락처, 3);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_TRUE(opened);
    EXPECT_EQ(listRequests(), 3u); // the board reloads once the dialog has closed
    EXPECT_NEAR(main.windowOpacity(), 1.0, 0.01);
    EXPECT_TRUE(boardRefresh(board)->isActive());
    EXPECT_EQ(m_fakeMain->work, QStringLiteral("[ 웨이팅리스트 ]"));
    const auto [grid, row] = rowOf(ticked.toInt());
    ASSERT_GE(grid, 0);
    EXPECT_EQ(boardGrid(board, grid).checkValue(Col_체크, row), 1); // ticks are kept by number
}

// The board loads when its opener activates it, as the main window's entry does, and only then:
// made, armed, shown and made the active window, it has sent nothing.
TEST_F(BoardLoadWindowTest, OnlyItsOpenersActivationLoadsTheBoard)
{
    m_board = std::make_unique<frm웨이팅>(session());
    m_board->setDialogs(m_dialogs);
    m_board->armFirstActivation();
    m_board->show();
    m_board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_board.get()));
    EXPECT_TRUE(service().requests().empty());
    EXPECT_TRUE(namedChild<QWidget>(*m_board, "picWait")->isHidden());

    postAfterPress(m_board.get(), [this] { m_board->Form_Activate(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests() == 3u; }, 10000));
    ASSERT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(requestsTo("/Admin/functioncheck.php").size(), 2u);
    EXPECT_EQ(boardGrid(*m_board, 2).maxRows(), 21);
}

// The board's first loads with every answer late: it opens with its wait picture turning and
// takes a press at once, whose request goes out before the first reading has even answered.
TEST_F(BoardLoadWindowTest, WhileItsFirstLoadsComeTheBoardTakesPressesAndSaysItIsLoading)
{
    constexpr int kLateMs = 1500;
    service().setFault("*", shop::Fault::Slow, kLateMs);
    m_board = std::make_unique<frm웨이팅>(session());
    m_board->setDialogs(m_dialogs);
    QElapsedTimer shown;
    shown.start();
    ASSERT_TRUE(tn::test::activateBoard(*m_board));
    // Showing and activating it waited for nothing.
    EXPECT_LT(shown.elapsed(), kLateMs / 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/vbPHP/waittingorderload.php").size() == 3; }, 5000));
    EXPECT_FALSE(GuardedWait::isActive()) << "the first loads hold the window";
    EXPECT_TRUE(namedChild<QWidget>(*m_board, "picWait")->isVisible());
    test::saveGrab(*m_board, QStringLiteral("frm웨이팅_first_loads_on_their_way"));

    // 직전복구: its request reaches the service while the first loads still wait for their answers.
    tn::test::press(boardButton(*m_board, 6));
    const std::vector<shop::Request> received = service().requests();
    ASSERT_EQ(received.size(), 7u);
    EXPECT_EQ(received.back().path, "/Admin/waitstateOldNew.php");
    for (size_t i = 0; i + 1 < received.size(); ++i) {
        const auto answered = received[i].answered;
        EXPECT_TRUE(answered == decltype(answered) {} || received.back().arrived < answered) << received[i].path;
    }

    // The service had nothing to undo, and said so.
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("이전 내용이 없습니다!")});
    // The first loads go on and end as with a quick service: both readings of the switches, the
    // settings and the three lists, each once.
    ASSERT_TRUE(tn::test::boardLoaded(*m_board, 30000));
    EXPECT_EQ(requestsTo("/Admin/functioncheck.php").size(), 2u);
    EXPECT_EQ(requestsTo("/Admin/waitstateOldNew.php").size(), 1u);
    EXPECT_EQ(requestsTo("/program/waitloading.php").size(), 1u);
    EXPECT_EQ(requestsTo("/vbPHP/waittingorderload.php").size(), 3u);
    EXPECT_FALSE(namedChild<QWidget>(*m_board, "picWait")->isVisible());
    EXPECT_EQ(m_board->store().rowCount(), 21);
    EXPECT_TRUE(boardRefresh(*m_board)->isActive());
}

// A press that acts on what the first loads read, made before they answered: it reads that
// itself and acts on what the service holds, and the first loads' older readings, coming after,
// do not undo what it showed.
TEST_F(BoardLoadWindowTest, APressBeforeTheFirstLoadsAnsweredActsOnWhatTheServiceHolds)
{
    service().withLock([](shop::ShopService& s) {
        s.state<shop::WaitingState>().setSetting(QStringLiteral("WaitYN"), QStringLiteral("Y"));
    });
    int openedMode = -1;
    m_dialogs.createRegistration = [&openedMode](ShopSession&, QWidget* parent, const PartySizeUse& party) -> QDialog* {
        openedMode = party.인원구분;
        auto* dialog = new QDialog(parent);
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return dialog;
    };
    service().setFault("*", shop::Fault::Slow, 700);
    m_board = std::make_unique<frm웨이팅>(session());
    m_board->setDialogs(m_dialogs);
    ASSERT_TRUE(tn::test::activateBoard(*m_board));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/Admin/functioncheck.php").size() == 2; }, 5000));

    // 현장접수 shows no state yet; pressed, it is turned off, as the service has it on.
    auto* walkIn = namedChild<QPushButton>(*m_board, "cmdOnOff0");
    EXPECT_EQ(walkIn->text(), QString());
    tn::test::press(walkIn);
    const auto edits = requestsTo("/Admin/functionedit.php");
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].field(QStringLiteral("CheckT2")), QStringLiteral("OFF"));
    // 수기등록 opens with the shop's party-size mode, not a guess.
    tn::test::press(boardButton(*m_board, 2));
    EXPECT_EQ(openedMode, 2);

    // The first loads end with their two readings of the switches, older than the press's two,
    // come back and judged: what the board shows then stays.
    ASSERT_TRUE(tn::test::boardLoaded(*m_board, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/Admin/functioncheck.php").size() == 4u; }, 5000));
    EXPECT_EQ(walkIn->text(), QStringLiteral("OFF"));
    EXPECT_FALSE(walkIn->property("on").toBool());
    openedMode = -1;
    tn::test::press(boardButton(*m_board, 2));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(openedMode, 2);
    service().withLock([](shop::ShopService& s) {
        EXPECT_EQ(s.state<shop::WaitingState>().setting(QStringLiteral("WaitYN")), QStringLiteral("N"));
    });
}

TEST_F(BoardLoadWindowTest, ViewSwitchShowsTheStoredChoiceBeforeTheServiceAnswers)
{
    frm웨이팅& board = openBoard();
    ASSERT_TRUE(namedChild<QPushButton>(board, "ViewOnOff")->property("on").toBool());
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), 1);
    // The service does not answer: what the switch shows was set from the stored choice before
    // the request went out.
    service().setFault("/Admin/functioncheck.php", shop::Fault::Status500);
    board.Load_기능상태();
    EXPECT_FALSE(namedChild<QPushButton>(board, "ViewOnOff")->property("on").toBool());
}

TEST_F(BoardLoadWindowTest, TheServiceSwitchesAreReadOnlyFromAnAnswerThatCameBack)
{
    frm웨이팅& board = openBoard();
    auto* walkIn = namedChild<QPushButton>(board, "cmdOnOff0");
    auto* app = namedChild<QPushButton>(board, "cmdOnOff1");
    ASSERT_TRUE(walkIn->property("on").toBool());
    ASSERT_TRUE(app->property("on").toBool());
    // Another counter turns both off; the answers below hold those values, but are no data.
    service().withLock([](shop::ShopService& s) {
        s.state<shop::WaitingState>().setSetting(QStringLiteral("WaitYN"), QStringLiteral("N"));
        s.state<shop::WaitingState>().setSetting(QStringLiteral("WaitYN2"), QStringLiteral("N"));
    });
    const std::string warningWithValues =
        std::string(shop::kPhpWarningText) + "zzimYN[N]zzimYNWaitYN[N]WaitYNWaitYN2[N]WaitYN2";
    for (const shop::Fault fault : {shop::Fault::Status500WithAnswer, shop::Fault::Text}) {
        SCOPED_TRACE(int(fault));
        service().setFault("/Admin/functioncheck.php", fault, 0, warningWithValues);
        board.Load_기능상태();
        EXPECT_TRUE(walkIn->property("on").toBool());
        EXPECT_TRUE(app->property("on").toBool());
        EXPECT_EQ(walkIn->text(), QStringLiteral("ON"));
    }
    service().clearFaults();
    board.Load_기능상태();
    EXPECT_EQ(walkIn->text(), QStringLiteral("OFF"));
    EXPECT_EQ(app->text(), QStringLiteral("OFF"));
}

// A busy board as the loader fills it, two-line cells and the page combo included, with a row
// chosen; its grab goes to TN_GRAB_DIR for a look.
TEST_F(BoardLoadWindowTest, ScreenshotOfABusyBoard)
{
    frm웨이팅& board = openBoard();
    boardGrid(board, 0).selectRow(2);
    QApplication::processEvents();
    test::saveGrab(board, QStringLiteral("frm웨이팅_busy"));
    EXPECT_EQ(board.size(), QSize(1022, 654));
    EXPECT_EQ(namedChild<QComboBox>(board, "cob페이지")->currentText(), QString(QChar(0x3000)) + QStringLiteral("1 / 2"));
    EXPECT_TRUE(boardGrid(board, 0).text(Col_인원, 1).contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(boardGrid(board, 1).text(Col_연락처, 10).isEmpty());
}

// A party waiting past an hour: the service words its time "1시간 36분", wider than the column.
TEST_F(BoardLoadWindowTest, WaitingTimesPastAnHourShowWholeInTheirColumn)
{
    frm웨이팅& board = openBoard();
    Grid& right = boardGrid(board, 1);
    ASSERT_TRUE(right.text(Col_경과, 1).contains(QStringLiteral("시간"))) << right.text(Col_경과, 1).toStdString();
    for (int row = 1; row <= right.maxRows(); ++row) {
        const QString waited = right.text(Col_경과, row);
        if (waited.isEmpty())
            continue;
        SCOPED_TRACE(waited.toStdString());
        const GridCellArea cell = right.cellArea(Col_경과, row);
        const GridFittedText shown = right.fittedText(Col_경과, row);
        EXPECT_EQ(shown.lines.join(QLatin1Char(' ')), waited);
        const QFontMetrics metrics(shown.font);
        for (const QString& line : shown.lines)
            EXPECT_LE(metrics.horizontalAdvance(line), cell.rect.width() - 2 * kFitMargin);
        EXPECT_LE(shown.lines.size() * metrics.lineSpacing(), cell.rect.height());
        EXPECT_GE(shown.font.pointSizeF(), 9.0) << "still legible";

        // Drawn: text in the middle of the cell, none running into its edges.
        const QImage picture = cell.widget->grab(cell.rect).toImage();
        const auto darkIn = [&picture](int x) {
            for (int y = 0; y < picture.height(); ++y)
                if (QColor(picture.pixel(x, y)).lightness() < 110)
                    return true;
            return false;
        };
        EXPECT_FALSE(darkIn(0));
        EXPECT_FALSE(darkIn(picture.width() - 2));
        bool drawn = false;
        for (int x = 2; x < picture.width() - 2 && !drawn; ++x)
            drawn = darkIn(x);
        EXPECT_TRUE(drawn);
    }
}

// In a chosen row the waiting time keeps its own colour, as every other cell of the row does:
// it stands out from the selection's light background.
TEST_F(BoardLoadWindowTest, TheWaitingTimeOfAChosenRowCanBeRead)
{
    frm웨이팅& board = openBoard();
    Grid& left = boardGrid(board, 0);
    test::pressCell(left, Col_접수시간, 2);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    ASSERT_EQ(left.selectedRow(), 2);
    ASSERT_FALSE(left.text(Col_경과, 2).isEmpty());
    QApplication::processEvents();
    const GridCellArea cell = left.cellArea(Col_경과, 2);
    const QImage picture = cell.widget->grab(cell.rect).toImage();
    const QRgb background = picture.pixel(1, 1);
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background))
                    + std::abs(qBlue(p) - qBlue(background)) > 150)
                ++drawn;
        }
    EXPECT_GT(drawn, 20) << "the chosen row's waiting time is not seen";
}

// The periodic reload rebuilds the page grids; the party chosen before stays chosen, found by
// its number even when a newer party moves it down a row, and "수 정" opens it. Once it has
// left the list nothing is chosen in its place.
TEST_F(BoardLoadWindowTest, TheChosenPartyStaysChosenThroughTheRefresh)
{
    QList<int> opened;
    test::noteOpenedDetails(m_dialogs, opened);
    frm웨이팅& board = openBoard();
    Grid& left = boardGrid(board, 0);
    test::pressCell(left, Col_접수시간, 3);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    const QString chosen = left.text(Col_num, 3);
    ASSERT_FALSE(chosen.isEmpty());
    service().withLock([](shop::ShopService& s) {
        shop::WaitingParty party;
        party.phone = QStringLiteral("010-4000-0001");
        s.state<shop::WaitingState>().add(party);
    });

    board.Timer_Refresh_Timer();
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    ASSERT_EQ(rowOf(chosen.toInt()), std::make_pair(0, 4));
    EXPECT_EQ(left.selectedRow(), 4);
    test::press(boardButton(board, 1));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(opened, QList<int>{chosen.toInt()});

    service().withLock([&](shop::ShopService& s) { s.state<shop::WaitingState>().find(chosen.toLongLong())->state = QStringLiteral("완료"); });
    board.Timer_Refresh_Timer();
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(rowOf(chosen.toInt()).first, -1);
    EXPECT_EQ(left.selectedRow(), 0);
    EXPECT_EQ(boardGrid(board, 1).selectedRow(), 0);
    test::MessageBoxScript boxes;
    test::press(boardButton(board, 1));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(opened.size(), 1) << "nothing is chosen once the party has left";
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("수정할 웨이팅을 선택해주세요.")});
}

// The board is a page of the main window: no title or close of its own (the main window's top
// buttons leave it); its registration button stands for its controls. The store grid and a row
// of controls are laid out past the page's edges, where no user reaches them: none of them may
// reach into the page; they are set aside before the page is looked at.
TEST_F(BoardLoadWindowTest, TheShownBoardIsWhole)
{
    frm웨이팅& board = openBoard();
    const QRect page = board.rect();
    for (QWidget* child : board.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || page.contains(child->geometry()))
            continue;
        EXPECT_FALSE(page.intersects(child->geometry())) << child->objectName().toStdString() << " is cut by the page's edge";
        child->hide();
    }
    test::expectWindowWhole(board, nullptr, boardButton(board, 2), QStringLiteral("frm웨이팅"));
}

// A list that comes a byte at a time is waited for off the window's thread: the window goes on
// serving its events (painting, presses) with its list shown, shows the new list when it has
// come, and a close meanwhile cancels the transfer.
TEST_F(BoardLoadWindowTest, ADrippingListLeavesTheWindowServingAndAClosePutsAnEndToIt)
{
    frm웨이팅& board = openBoard();
    ASSERT_EQ(board.store().rowCount(), 21);
    // Nobody waits any more: each live list is the counts alone, sent a byte every 10 ms.
    service().withLock([](shop::ShopService& s) {
        s.state<shop::WaitingState>().parties.clear();
        return 0;
    });
    service().setFault("/vbPHP/waittingorderload.php", shop::Fault::Drip, 10);
    int served = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++served; });
    beat.start(20);
    board.Timer_Refresh_Timer();
    ASSERT_TRUE(tn::test::boardWaitShown(board));
    ASSERT_TRUE(QTest::qWaitFor([&] { return served >= 10 || !tn::test::boardWaitShown(board); }, 10000));
    EXPECT_TRUE(tn::test::boardWaitShown(board)) << "the dripping list came too soon to watch the window";
    EXPECT_TRUE(namedChild<WaitPicture>(board, "picWait")->isVisible());
    EXPECT_EQ(board.store().rowCount(), 21) << "the shown list stays while the next one comes";
    EXPECT_TRUE(tn::test::boardLoaded(board, 60000));
    EXPECT_GE(served, 10);
    EXPECT_EQ(board.store().rowCount(), 0);
    EXPECT_FALSE(namedChild<WaitPicture>(board, "picWait")->isVisible());

    const size_t asked = requestsTo("/vbPHP/waittingorderload.php").size();
    board.Timer_Refresh_Timer();
    ASSERT_TRUE(tn::test::boardWaitShown(board));
    // Closed while the list is on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/vbPHP/waittingorderload.php").size() > asked; }, 10000));
    QElapsedTimer closing;
    closing.start();
    m_board.reset();
    EXPECT_LT(closing.elapsed(), 2000);
}

// The menu column of a shop that takes pre-orders: a long order line wraps at its blanks, in a
// font no smaller than 9 points, and where it is longer than the cell holds it ends in "…"
// before its count, which stays whole; the whole order is in the tip.
TEST_F(BoardLoadWindowTest, LongOrderLinesKeepTheirCountsInTheMenuColumn)
{
    const QString example = QStringLiteral("국내산 한우 차돌박이 듬뿍 들어간 얼큰 된장찌개 특대 사이즈");
    const QString longer = example + QStringLiteral(" 두부 추가 공기밥 포함 2인분 세트");
    const auto order = [](const QStringList& names) {
        QString xml;
        for (const QString& name : names)
            xml += QStringLiteral("<menuliner><mnuname>") + name + QStringLiteral("</mnuname><mnucount>1</mnucount></menuliner>");
        return xml;
    };
    service().withLock([&](shop::ShopService& s) {
        auto& waiting = s.state<shop::WaitingState>();
        waiting.setSetting(QStringLiteral("WaitMenu"), QStringLiteral("Y"));
        waiting.parties.clear();
        for (const QStringList& names : {QStringList {example}, QStringList {longer}, QStringList {longer, QStringLiteral("콜라")}}) {
            shop::WaitingParty party;
            party.phone = QStringLiteral("010-4000-000%1").arg(waiting.parties.size() + 1);
            party.menu = order(names);
            waiting.add(party);
        }
    });
    frm웨이팅& board = openBoard();
    Grid& left = boardGrid(board, 0);
    ASSERT_FALSE(left.isColHidden(Col_메뉴));
    test::saveGrab(board, QStringLiteral("frm웨이팅_long_orders"));
    std::map<QString, int> rowOfPhone;
    for (int row = 1; row <= left.maxRows(); ++row)
        rowOfPhone[left.text(Col_연락처, row)] = row;
    const struct {
        QString phone;
        bool cut;
        QStringList ends; // the ends of lines that show, in order
    } cases[] = {
        {QStringLiteral("4000-0001"), false, {QStringLiteral("사이즈 x1")}},
        {QStringLiteral("4000-0002"), true, {QStringLiteral("… x1")}},
        {QStringLiteral("4000-0003"), true, {QStringLiteral("… x1"), QStringLiteral("▣콜라 x1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone.toStdString());
        int row = 0;
        for (const auto& [phone, r] : rowOfPhone) {
            if (phone.endsWith(c.phone))
                row = r;
        }
        ASSERT_GT(row, 0);
        const GridFittedText shown = left.fittedText(Col_메뉴, row);
        EXPECT_GE(shown.font.pointSizeF(), 9.0);
        test::expectLinesWithin(shown, left.colWidth(Col_메뉴));
        EXPECT_EQ(shown.cut, c.cut) << shown.lines.join(u'|').toStdString();
        test::expectLinesEndInOrder(shown.lines, c.ends);
        EXPECT_TRUE(board.SPR_TextTipFetch(0, Col_메뉴, row).value_or(QString()).contains(longer) || !c.cut);
    }
}
