/*
 * Builds a real board inside a plain main widget and drives it by button presses, cell presses and
 * direct handler calls, then checks grids, combo, log, dimming and the caption kept by the fake
 * main window. Data starts in grid 2, the store, and reaches the user through grids 0 and 1, ten
 * rows each. openBoard() must run before fillStore() or whenModalOpens(), since both work on
 * m_board. Changes to m_dialogs or to settings belong before openBoard(); a dialog set changed
 * later has to be handed to the board again. After a press, boardLoaded() is awaited before loaded
 * rows are read.
 */
#include "foundation/grid/grid_widget.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/window_helpers_gui.h"
#include "opened_details.h"
#include "testsupport/standins/board_standin_dialog.h"
#include "testsupport/windows/board_controls.h"
#include "testsupport/windows/board_wait.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "waiting_board/board_dialogs.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/board_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tn;
using namespace tn::board;
using tn::test::boardButton;
using tn::test::boardGrid;
using tn::test::boardRefresh;
using tn::test::namedChild;

namespace {

// One row's display texts as UTF-8 literals, copied unchanged into the store's columns by
// fillStore(). Several tests rely on particular rows, so changing a value here can break an
// expectation elsewhere: row 2's time is the expected detail title, its menu the expected tip.
struct Party
{
    const char* time;
    const char* phone;
    const char* persons;
    const char* elapsed;
    const char* visits;
    const char* channel;
    const char* state;
    // Empty when nothing was ordered. Further dishes are introduced by ▣, which is where the menu
    // tip breaks the line.
    const char* menu;
};

// Fourteen parties fill the left grid and four rows of the right one. Larger stores repeat them
// from the top, so entries are told apart by their number, not by these texts.
const Party kParties[] = {
    {"18:42", "2841-1482", "4명", "3분", "2", "현장", "접수", ""},
    {"18:39", "7710-0177", "2명", "6분", "1", "앱", "호출", "돈까스 2 ▣냉모밀 1"},
    {"18:35", "0193-3910", "3명", "10분", "5", "현장", "안내", ""},
    {"18:31", "5520-0255", "2명", "14분", "1", "수기", "접수", ""},
    {"18:27", "3308-8033", "6명", "18분", "3", "앱", "접수", "김밥 3"},
    {"18:20", "9042-2409", "2명", "25분", "1", "현장", "호출", ""},
    {"18:16", "6617-7166", "4명", "29분", "8", "현장", "접수", ""},
    {"18:12", "1175-5711", "1명", "33분", "1", "앱", "안내", ""},
    {"18:05", "4480-0844", "5명", "40분", "2", "현장", "접수", ""},
    {"17:58", "2203-3022", "2명", "47분", "4", "수기", "접수", ""},
    {"17:51", "8836-6388", "3명", "54분", "1", "현장", "호출", ""},
    {"17:45", "7021-1207", "2명", "60분", "2", "앱", "접수", ""},
    {"17:40", "3390-0933", "4명", "65분", "1", "현장", "취소", ""},
    {"17:33", "5158-8515", "2명", "72분", "6", "현장", "noshow", ""},
};

class BoardWindowTest : public tn::test::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before any widget exists and, in TearDown, taken down after
        // the last one is gone.
        ProgramFolderTest::SetUp();
        m_main = std::make_unique<QWidget>();
        m_main->resize(1022, 700);
        m_fakeMain = std::make_unique<tn::test::FakeMainWindow>();
        // A plain pointer to the widget whose opacity the tests read, so the fake main window is
        // destroyed before m_main.
        m_fakeMain->dim = m_main.get();
        // The resting caption. Tests expect it back after a dialog closes or fails to open.
        m_fakeMain->work = QStringLiteral("[ 웨이팅리스트 ]");
    }
    void TearDown() override
    {
        // The board goes first: it is built with m_main as its parent, and a parent deletes its
        // children, so releasing m_main earlier would leave m_board holding a deleted object.
        m_board.reset();
        m_fakeMain.reset();
        m_main.reset();
        ProgramFolderTest::TearDown();
    }

    // The board as the main window's first page: the opener sets the flag, then shows it.
    frm웨이팅& openBoard()
    {
        // The new board is constructed before the assignment destroys an old one, so a test that
        // opens a second board resets m_board first.
        m_board = std::make_unique<frm웨이팅>(m_session, m_main.get());
        m_board->setDialogs(m_dialogs);
        m_main->show();
        // EXPECT is used here because ASSERT returns without a value, which does not compile in a
        // function returning a reference. The test therefore goes on even if opening failed.
        EXPECT_TRUE(tn::test::activateBoard(*m_board));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
        EXPECT_TRUE(tn::test::boardLoaded(*m_board));
        return *m_board;
    }

    // Puts n parties into the store (the list loader's part) and shows the first page.
    void fillStore(int n)
    {
        // Rows count from 1 in these grids; row 0 is the header. The store is sized before its
        // cells are written.
        Grid& store = boardGrid(*m_board, 2);
        store.setMaxRows(n);
        for (int r = 1; r <= n; ++r) {
            // Wraps around the table: r = 14 takes index 13, the last party, and r = 15 takes
            // index 0 again.
            const Party& p = kParties[(r - 1) % std::size(kParties)];
            store.setText(Col_번호, r, QString::number(r));
            // The entry number is 5000 plus the store row, so a number seen in a visible grid
            // tells which store row it came from: 5031 is row 31.
            store.setText(Col_num, r, QString::number(5000 + r));
            store.setText(Col_순번, r, QString::number(r));
            store.setText(Col_접수시간, r, QString::fromUtf8(p.time));
            store.setText(Col_연락처, r, QString::fromUtf8(p.phone));
            store.setText(Col_인원, r, QString::fromUtf8(p.persons));
            store.setText(Col_경과, r, QString::fromUtf8(p.elapsed));
            store.setText(Col_방문, r, QString::fromUtf8(p.visits));
            store.setText(Col_형태, r, QString::fromUtf8(p.channel));
            store.setText(Col_상태, r, QString::fromUtf8(p.state));
            store.setText(Col_메뉴, r, QString::fromUtf8(p.menu));
        }
        // Rounds up to whole pages of 20: 14 parties give 13 / 20 + 1 = 1 page, 20 still give 1,
        // 21 give 2 and 100 give 5.
        const int pages = (n - 1) / kPageSize + 1;
        auto* pageCombo = namedChild<QComboBox>(*m_board, "cob페이지");
        {
            // Filled as the loader fills it, without a page shown for every item.
            const QSignalBlocker quiet(pageCombo);
            pageCombo->clear();
            for (int i = 1; i <= pages; ++i)
                pageCombo->addItem(QStringLiteral("%1 / %2").arg(i).arg(pages));
            // Adding the first item to an empty combo already selects it; index 0 is set
            // explicitly all the same. Neither change is announced while the signals are blocked.
            pageCombo->setCurrentIndex(0);
        }
        // Needed because the blocked combo showed nothing. Store rows 1 to 10 go to grid 0 and
        // rows 11 to 20 to grid 1.
        m_board->Load_검색페이지();
    }

    // Runs check on the modal dialog once it is open, then closes it. The timer is armed before
    // the dialog opens and looks again on every turn of the event loop until it is there.
    void whenModalOpens(std::function<void(QDialog*)> check)
    {
        m_sawModal = false;
        // A child of the board, so a poll whose dialog never appears is deleted together with the
        // board.
        auto* poll = new QTimer(m_board.get());
        // A zero interval fires on each turn of whichever event loop is running, including the
        // nested one of a modal dialog that is holding up the caller.
        poll->setInterval(0);
        QObject::connect(poll, &QTimer::timeout, m_board.get(), [this, poll, check] {
            auto* dialog = qobject_cast<QDialog*>(test::frontWindow());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before check runs: check may itself process events, and a live timer would
            // then enter this handler a second time.
            poll->stop();
            // The timer is still emitting its signal here, so it may not be deleted on the spot.
            poll->deleteLater();
            // Set before check, so it records that the dialog appeared even when an expectation in
            // check fails.
            m_sawModal = true;
            check(dialog);
            // A failing ASSERT inside check returns from check alone. The dialog is still
            // rejected, and the press that opened it can return.
            dialog->reject();
        });
        poll->start();
    }

    // 1.0 when undimmed. Qt keeps the opacity in steps of 1/255, hence the small tolerance where
    // tests compare it.
    double mainOpacity() const { return m_main->windowOpacity(); }

    // What the boards this test opens show in place of the other folders' windows.
    BoardDialogs m_dialogs = test::boardStandIns();
    // No service answers here: the board's requests fail as they would without a network.
    ShopSession m_session {LoginValues {}};
    // Members are destroyed in reverse order of declaration, so even without TearDown the board
    // would go before its parent widget and before the session it uses.
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<frm웨이팅> m_board;
    std::unique_ptr<tn::test::FakeMainWindow> m_fakeMain;
    // Tests check it after the press; without that, expectations inside a check that never ran
    // would pass unnoticed.
    bool m_sawModal = false;
};

} // namespace

TEST_F(BoardWindowTest, OpensWithTwoTenRowGridsAndPaintedHeaders)
{
    frm웨이팅& board = openBoard();
    EXPECT_EQ(board.size(), QSize(1022, 654));
    // Ten parties land in the left grid and four in the right, so row 3 is filled in both.
    fillStore(14);  // showing a page keeps the header cells owner-drawn
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        Grid& grid = boardGrid(board, i);
        EXPECT_EQ(grid.maxRows(), 10) << i;
        EXPECT_EQ(grid.maxCols(), 13) << i;
        EXPECT_TRUE(grid.isVisible()) << i;
        // Row 0 is the header. The colour is sampled two pixels in from the corner, where it meets
        // the cell's fill; a point in the middle could fall on a letter.
        const GridCellArea header = grid.cellArea(Col_연락처, 0);
        const QImage image = header.widget->grab(header.rect).toImage();
        EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(0, 141, 238)) << i;
        // Column 0 holds the row numbers and is painted in the same blue as the header.
        const GridCellArea number = grid.cellArea(0, 3);
        const QImage rowHeader = number.widget->grab(number.rect).toImage();
        EXPECT_EQ(QColor(rowHeader.pixel(2, 2)), QColor(0, 141, 238)) << i;
    }
    // The store and the controls placed below the page lie outside the window's page.
    EXPECT_GE(boardGrid(board, 2).x(), 1022);
    // y() is relative to the parent widget. The state combo sits in a container of its own, so the
    // container is measured instead of the combo.
    for (QWidget* below : {static_cast<QWidget*>(boardButton(board, 0)), static_cast<QWidget*>(namedChild<QComboBox>(board, "cob상태")->parentWidget()),
                           static_cast<QWidget*>(namedChild<QFrame>(board, "fr건수4")), static_cast<QWidget*>(namedChild<QCheckBox>(board, "chk지난건보기"))})
        EXPECT_GE(below->y(), 654) << below->objectName().toStdString();
    EXPECT_TRUE(boardRefresh(board)->isActive());
    EXPECT_EQ(boardRefresh(board)->interval(), 15000);
    EXPECT_EQ(namedChild<QComboBox>(board, "cob상태")->currentIndex(), 1);
    EXPECT_TRUE(namedChild<QCheckBox>(board, "chk전체")->isChecked());
    // The start date is disabled because "all" is ticked, which takes the date range out of use.
    EXPECT_FALSE(namedChild<QDateEdit>(board, "기간0")->isEnabled());
}

// Just a capital Y hides the button; N and a lower-case y both leave it visible. The value is
// written before openBoard() so that the board being built finds it.
TEST_F(BoardWindowTest, TableNumberSettingDecidesTheCompleteButton)
{
    const struct {
        const char* value;  // nullptr: key absent
        bool shown;
    } cases[] = {{"Y", false}, {"N", true}, {nullptr, true}, {"y", true}};
    for (const auto& c : cases) {
        if (c.value)
            WriteINI("Set", "WaittingTableYN", QString::fromUtf8(c.value), configFilePath());
        frm웨이팅& board = openBoard();
        EXPECT_EQ(boardButton(board, 5)->isVisible(), c.shown) << (c.value ? c.value : "(absent)");
        EXPECT_FALSE(namedChild<QFrame>(board, "fr테이블번호")->isVisible());
        if (c.shown) {
            EXPECT_EQ(boardButton(board, 5)->x(), 610);
            EXPECT_EQ(boardButton(board, 5)->width(), 156);
        }
        // Without this the next round would build its board while the previous one still lived
        // under the same main widget.
        m_board.reset();
    }
}

TEST_F(BoardWindowTest, LaterActivationWithoutTheFlagOnlyLogs)
{
    frm웨이팅& board = openBoard();
    fillStore(3);
    boardGrid(board, 0).setCheckValue(Col_체크, 1, 1);
    // The running timer is stopped first, so a second full activation would show by starting it
    // again.
    boardRefresh(board)->stop();
    // Called directly, without the flag that activateBoard() sets in openBoard(), so the handler
    // leaves early.
    board.Form_Activate();
    EXPECT_TRUE(readLog().contains("[frm웨이팅→Form_Activate] Quit"));
    EXPECT_EQ(boardGrid(board, 0).text(Col_체크, 1), "1");  // nothing reloaded
    EXPECT_FALSE(boardRefresh(board)->isActive());
}

TEST_F(BoardWindowTest, PageButtonsAndComboWrapAroundAndShowThePage)
{
    frm웨이팅& board = openBoard();
    fillStore(100);  // five pages
    auto* pageCombo = namedChild<QComboBox>(board, "cob페이지");
    ASSERT_EQ(pageCombo->count(), 5);
    // Button 8 steps back and button 9 forward. From index 0 of 5, back wraps to 4; from 4,
    // forward wraps to 0.
    tn::test::press(boardButton(board, 8));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(pageCombo->currentIndex(), 4);
    // The fifth page starts after 4 x 20 = 80 rows, so its first entry is 5081 and the last row of
    // the right grid holds 5100.
    EXPECT_EQ(boardGrid(board, 0).text(Col_num, 1), "5081");
    EXPECT_EQ(boardGrid(board, 1).text(Col_num, 10), "5100");
    tn::test::press(boardButton(board, 9));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(pageCombo->currentIndex(), 0);
    EXPECT_EQ(boardGrid(board, 0).text(Col_num, 1), "5001");
    tn::test::press(boardButton(board, 9));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    // The second page, right grid: 20 rows of page one plus 10 on the left put store row 31 here.
    EXPECT_EQ(boardGrid(board, 1).text(Col_num, 1), "5031");
    // The combo itself shows the page chosen in it.
    pageCombo->setCurrentIndex(3);
    // Index 3 skips 60 rows. No wait is needed, since the combo's signal shows the page before
    // setCurrentIndex() returns.
    EXPECT_EQ(boardGrid(board, 0).text(Col_num, 1), "5061");
}

TEST_F(BoardWindowTest, RegistrationButtonOpensTheRegistrationDialogAndIgnoresASecondPress)
{
    frm웨이팅& board = openBoard();
    // Armed before the press, because the press does not return until the modal dialog has closed.
    whenModalOpens([&](QDialog* dialog) {
        auto* registration = dynamic_cast<BoardDialogStandIn*>(dialog);
        ASSERT_TRUE(registration);
        EXPECT_EQ(registration->objectName(), "frm웨이팅_수기등록");
        EXPECT_TRUE(registration->firstActivationArmed());
        // The board's own session; no settings came, so the party-size use and mode it started with.
        EXPECT_EQ(registration->session, &m_session);
        EXPECT_TRUE(registration->party.인원사용);
        EXPECT_EQ(registration->party.인원구분, 0);
        // Dimmed to 128 of 255, about 0.502, while registration is open. The refresh is paused for
        // the same time.
        EXPECT_NEAR(mainOpacity(), 128 / 255.0, 0.01);
        EXPECT_FALSE(boardRefresh(board)->isActive());
        EXPECT_EQ(m_fakeMain->work, "[ 웨이팅 - 수기등록 ]");
        EXPECT_FALSE(boardButton(board, 2)->isEnabled());
        // The handler is called directly because the button is disabled by now and would swallow a
        // real press.
        board.CMD_Click(2);  // a second press while the first runs is only logged
        EXPECT_EQ(test::frontWindow(), dialog);
    });
    tn::test::press(boardButton(board, 2));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_TRUE(m_sawModal);
    EXPECT_TRUE(readLog().contains("CMD_Click Start CMD(2).Enabled := False"));
    EXPECT_TRUE(boardButton(board, 2)->isEnabled());
    EXPECT_NEAR(mainOpacity(), 1.0, 0.01);
    EXPECT_TRUE(boardRefresh(board)->isActive());
    EXPECT_EQ(m_fakeMain->work, "[ 웨이팅리스트 ]");
}

TEST_F(BoardWindowTest, AFailingDialogStillRestoresLookCaptionAndRefresh)
{
    // Throws at the point where the dialog should be created. The board must catch it, log it and
    // still undo everything it did for the dialog; no modal watch is needed, as no dialog appears.
    m_dialogs.createRegistration = [](ShopSession&, QWidget*, const PartySizeUse&) -> QDialog* {
        throw std::runtime_error("cannot open");
    };
    frm웨이팅& board = openBoard();
    tn::test::press(boardButton(board, 2));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_NEAR(mainOpacity(), 1.0, 0.01);
    EXPECT_TRUE(boardRefresh(board)->isActive());
    EXPECT_EQ(m_fakeMain->work, "[ 웨이팅리스트 ]");
    EXPECT_TRUE(boardButton(board, 2)->isEnabled());
    EXPECT_TRUE(readLog().contains("e)frm웨이팅->CMD_Click"));
}

TEST_F(BoardWindowTest, EditButtonOpensOnlyARealSelectedEntry)
{
    struct Opened
    {
        int number;
        QString title;
    };
    QList<Opened> opened;
    // Stands in for the detail dialog: it records what the board asked for and returns a plain
    // dialog that closes itself.
    m_dialogs.createDetail = [&](ShopSession&, QWidget* parent, const PartySizeUse&, int number,
                                 const QString& title) -> QDialog* {
        opened << Opened{number, title};
        EXPECT_NEAR(mainOpacity(), 1.0, 0.01);  // this road does not dim
        EXPECT_EQ(m_fakeMain->work, "[ 웨이팅 - 수정 ]");
        auto* dialog = new QDialog(parent);
        // Queued, so it runs once the dialog's own event loop turns. Without it the press on the
        // edit button would wait forever.
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return dialog;
    };
    tn::test::MessageBoxScript boxes;
    const QString choose = QStringLiteral("수정할 웨이팅을 선택해주세요.");
    frm웨이팅& board = openBoard();
    tn::test::press(boardButton(board, 1));  // an empty list
    EXPECT_EQ(boxes.texts(), QStringList{choose});
    fillStore(4);
    tn::test::press(boardButton(board, 1));  // rows but none selected
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(boxes.texts(), (QStringList{choose, choose}));
    // Four parties leave row 7 blank. It can be pressed, but there is no entry behind it, so the
    // user is asked to choose again.
    tn::test::pressCell(boardGrid(*m_board, 0), Col_접수시간, 7);  // an empty row of the page
    tn::test::press(boardButton(board, 1));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(boxes.texts(), (QStringList{choose, choose, choose}));
    tn::test::pressCell(boardGrid(*m_board, 0), Col_접수시간, 2);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    tn::test::press(boardButton(board, 1));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(boxes.texts().size(), 3) << "a chosen party opens without a word";
    ASSERT_EQ(opened.size(), 1);
    // Store row 2 gives number 5002, and the registration time of that row is handed over as the
    // title.
    EXPECT_EQ(opened[0].number, 5002);
    EXPECT_EQ(opened[0].title, "18:39");
    EXPECT_TRUE(boardRefresh(board)->isActive());
    EXPECT_EQ(m_fakeMain->work, "[ 웨이팅리스트 ]");
}

TEST_F(BoardWindowTest, GridClicksToggleChecksAndIgnoreOtherCells)
{
    frm웨이팅& board = openBoard();
    fillStore(3);
    Grid& grid = boardGrid(board, 0);
    // 1 and 0 swap, a blank cell stays blank, and a text that is no number is left as it was while
    // the error goes to the log.
    const struct {
        const char* before;
        const char* after;
    } checks[] = {{"1", "0"}, {"0", "1"}, {"", ""}, {"x", "x"}};
    for (const auto& c : checks) {
        grid.setText(Col_체크, 1, c.before);
        board.SPR_Click(0, Col_체크, 1); // the check column is hidden: its handler is run directly
        EXPECT_EQ(grid.text(Col_체크, 1), c.after) << c.before;
    }
    EXPECT_TRUE(readLog().contains("E)frm웨이팅->SPR_Click"));

    bool opened = false;
    m_dialogs.createDetail = [&](ShopSession&, QWidget*, const PartySizeUse&, int, const QString&) -> QDialog* {
        opened = true;
        return nullptr;
    };
    // The board is already open, so the changed set has to be handed to it again.
    board.setDialogs(m_dialogs);
    grid.setText(Col_num, 2, "0");
    tn::test::pressCell(boardGrid(*m_board, 0), Col_연락처, 2);  // entry number 0: nothing opens, refresh keeps running
    tn::test::pressCell(boardGrid(*m_board, 0), Col_연락처, 0);  // header row
    board.SPR_Click(0, Col_순번, 1); // a hidden column: a user cannot click it, the handler must ignore it
    EXPECT_FALSE(opened);
    EXPECT_TRUE(boardRefresh(board)->isActive());
}

TEST_F(BoardWindowTest, MenuTipOnlyOnTheLeftGridsMenuColumn)
{
    frm웨이팅& board = openBoard();
    fillStore(3);
    // The line break goes in before the ▣ mark, which itself stays in the text.
    EXPECT_EQ(board.SPR_TextTipFetch(0, Col_메뉴, 2), "돈까스 2\r\n▣냉모밀 1");
    EXPECT_EQ(board.SPR_TextTipFetch(1, Col_메뉴, 2), std::nullopt);
    EXPECT_EQ(board.SPR_TextTipFetch(0, Col_연락처, 2), std::nullopt);
}

TEST_F(BoardWindowTest, StatisticsWaitForTheLocalHistory)
{
    tn::test::MessageBoxScript boxes;
    frm웨이팅& board = openBoard();
    // Set after the board has opened, so nothing done while opening can change it before the
    // press.
    Env.StatDataReady = false;
    board.CMD_Click(7); // "통계보기" lies below the page: its handler runs as the statistics picture's
    EXPECT_EQ(boxes.texts(), QStringList({"아직 준비되지 않았습니다!"}));
    EXPECT_EQ(boxes.shown().first().icon, MsgIcon::Warning);

    Env.StatDataReady = true;
    // Armed after the warning box has been dealt with, so the watch meets the statistics dialog.
    whenModalOpens([&](QDialog* dialog) {
        auto* statistics = dynamic_cast<BoardDialogStandIn*>(dialog);
        ASSERT_TRUE(statistics);
        EXPECT_EQ(statistics->objectName(), "frm통계");
        EXPECT_TRUE(statistics->firstActivationArmed());
        EXPECT_EQ(statistics->통계구분, "웨이팅");
        EXPECT_TRUE(boardRefresh(board)->isActive());  // statistics leave the refresh running
    });
    board.cmd통계_Click(); // the picture lies below the page, where no user reaches it
    EXPECT_TRUE(m_sawModal);
    EXPECT_EQ(m_fakeMain->work, "[ 웨이팅리스트 ]");
}

TEST_F(BoardWindowTest, SettingsPictureNamesTheWorkAndOpensTheSettings)
{
    bool shown = false;
    m_dialogs.showWaitingSettings = [&] { shown = true; };
    frm웨이팅& board = openBoard();
    board.cmd설정_Click(); // the settings picture lies below the page
    EXPECT_TRUE(shown);
    // Unlike the dialogs, the settings leave their own caption in place once the call has
    // returned.
    EXPECT_EQ(m_fakeMain->work, "[ 주문설정 - 웨이팅설정 ]");
    EXPECT_TRUE(boardRefresh(board)->isActive());
}

TEST_F(BoardWindowTest, CountTileSelectsItsStateAndDateRangeFollowsAll)
{
    frm웨이팅& board = openBoard();
    board.fr건수_Click(4); // the count tiles lie below the page
    EXPECT_EQ(namedChild<QComboBox>(board, "cob상태")->currentText(), "입장완료");
    // setChecked() does not emit clicked(), so the click handler is called by hand on the next
    // line.
    namedChild<QCheckBox>(board, "chk전체")->setChecked(false);
    board.chk전체_Click(); // below the page as well
    EXPECT_TRUE(namedChild<QDateEdit>(board, "기간0")->isEnabled());
    EXPECT_TRUE(namedChild<QDateEdit>(board, "기간1")->isEnabled());
}

// Without an answer from the service the board keeps what it shows: nobody has left the list.
TEST_F(BoardWindowTest, RefreshTickWithoutAnAnswerKeepsTheRowsAndTicks)
{
    frm웨이팅& board = openBoard();
    fillStore(3);
    board.SPR_Click(0, Col_체크, 1); // the check column is hidden: its handler is run directly
    m_fakeMain->refresh = true;
    // Emptied so that any text written by the tick would show up below.
    m_fakeMain->topInfo.clear();
    // Calls the timer's handler directly instead of waiting out the 15-second interval.
    board.Timer_Refresh_Timer();
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(boardGrid(board, 0).text(Col_num, 3), "5003");
    EXPECT_EQ(boardGrid(board, 0).checkValue(Col_체크, 1), 1);
    EXPECT_EQ(namedChild<QComboBox>(board, "cob페이지")->count(), 1);
    EXPECT_TRUE(m_fakeMain->topInfo.isEmpty());
    EXPECT_TRUE(readLog().contains("목록을 받지 못해 이전 목록을 그대로 둡니다"));
}

TEST_F(BoardWindowTest, EditButtonOpensThePartyClickedLastInEitherGrid)
{
    QList<int> opened;
    test::noteOpenedDetails(m_dialogs, opened);
    frm웨이팅& board = openBoard();
    fillStore(14);
    tn::test::pressCell(boardGrid(*m_board, 0), Col_접수시간, 2);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    tn::test::pressCell(boardGrid(*m_board, 1), Col_접수시간, 3);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    // Selected row 0 means no selection. Choosing a row in one grid clears the other, which leaves
    // the edit button a single candidate.
    EXPECT_EQ(boardGrid(board, 0).selectedRow(), 0);
    EXPECT_EQ(boardGrid(board, 1).selectedRow(), 3);
    tn::test::press(boardButton(board, 1));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    tn::test::pressCell(boardGrid(*m_board, 0), Col_접수시간, 4);
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    EXPECT_EQ(boardGrid(board, 1).selectedRow(), 0);
    tn::test::press(boardButton(board, 1));
    EXPECT_TRUE(tn::test::boardLoaded(*m_board));
    // Row 3 of the right grid is store row 13, hence 5013; row 4 of the left grid is 5004.
    EXPECT_EQ(opened, (QList<int>{5013, 5004}));
}

TEST_F(BoardWindowTest, MissingSkinPictureKeepsTheBuiltInWaitPicture)
{
    // Set before opening, while the folder holds no picture, so the board falls back to its
    // built-in one.
    Env.SkinPath = path("skin");
    frm웨이팅& board = openBoard();
    EXPECT_FALSE(namedChild<WaitPicture>(board, "picWait")->fromSkin());
    EXPECT_FALSE(namedChild<QLabel>(board, "imgWait")->pixmap().isNull());
    EXPECT_EQ(namedChild<QLabel>(board, "imgWait")->pixmap().size(), QSize(264, 94));
    EXPECT_FALSE(namedChild<WaitPicture>(board, "picWait")->isVisible());
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(path("skin"));
    // Qt commonly reads GIF without being able to write it. The fallback stores PNG data under the
    // same name, which Qt's readers recognise by content.
    ASSERT_TRUE(picture.save(path("skin/0106.gif"), "GIF") || picture.save(path("skin/0106.gif"), "PNG"));
    // The picture is looked up when a board is opened, so a new board is needed. The earlier
    // reference is dangling from here on.
    m_board.reset();
    frm웨이팅& skinned = openBoard();
    // The skin's picture is played as the shared wait picture plays it, turning while shown.
    EXPECT_TRUE(namedChild<WaitPicture>(skinned, "picWait")->fromSkin());
    ASSERT_NE(namedChild<QLabel>(skinned, "imgWait")->movie(), nullptr);
    namedChild<WaitPicture>(skinned, "picWait")->start();
    EXPECT_EQ(namedChild<QLabel>(skinned, "imgWait")->movie()->state(), QMovie::Running);
    namedChild<WaitPicture>(skinned, "picWait")->stop();
    EXPECT_EQ(namedChild<QLabel>(skinned, "imgWait")->movie()->state(), QMovie::NotRunning);
}
