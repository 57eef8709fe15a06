// The board opens a guest's detail through the program's wiring: a click on the phone loads
// that entry, a state change there is on the board once the window has closed.
#include "foundation/grid/grid_widget.h"
#include "shell/page_factory_gui.h"
#include "shell/program_wiring_gui.h"
#include "shop_service/waiting.h"
#include "testsupport/windows/board_controls.h"
#include "testsupport/windows/board_wait.h"
#include "testsupport/standins/comment_standin_dialog.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/board_window.h"
#include "waiting_entry/detail/entry_actions.h"
#include "waiting_entry/detail/entry_detail_window.h"
#include "waiting_entry/phrases/phrase_picker_window.h"
#include "waiting_entry/registration_window.h"
#include "waiting_settings/waiting_settings_window.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace tn;
using test::boardButton;
using test::boardGrid;

namespace {

// Runs the board with its working windows wired as in the program, against a service seeded with
// one waiting party. Each test arms a callback for the window it expects and then presses a board
// or settings control; the callback checks that window and closes it, which lets the press finish.
// Results are read from three places: the requests the service recorded, the texts in the windows,
// and the opacity of the main widget, which is dimmed while a working window is up. Callbacks must
// be armed before the press, since a modal window holds the pressing code until it closes.
class EntryDetailFlowTest : public test::ServiceTest
{
protected:
    // The expected values below come from this seed: two phrases give the picker's list count of
    // 2, and men 2 with women 1 give "남 2명 / 여 1명". The single party is the board's row 1.
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({"phrases": {"웨이팅": ["매장 사정", "고객 요청"]}, "waiting": {"settings": {"persontype": "1"}, "parties": [
            {"state": "접수", "phone": "010-4444-1001", "minutesAgo": 9, "name": "정하늘",
             "persons": {"type": 1, "men": 2, "women": 1}}]}})")
            .object();
    }

    void SetUp() override
    {
        test::ServiceTest::SetUp();
        wireWorkingWindows();
        m_main = std::make_unique<QWidget>();
        m_main->resize(1022, 700);
        // The dimming acts on this widget, so its opacity shows whether a window is up: 128/255,
        // about 0.50, while one is open and 1.0 afterwards.
        m_fakeMain.dim = m_main.get();
        m_board = std::make_unique<board::frm웨이팅>(session(), m_main.get());
        m_board->setDialogs(boardDialogs());
        m_main->show();
        ASSERT_TRUE(test::activateBoard(*m_board));
        // The tests read row 1 straight away, so setup ends only once the seeded party has arrived
        // in the store.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_board->store().rowCount() == 1; }, 10000));
    }

    void TearDown() override
    {
        // The board goes before the main widget it was built on: a Qt parent deletes its children,
        // and the board's own pointer would then delete it a second time.
        m_board.reset();
        m_main.reset();
        frm설정_웨이팅::setCommentOpener(&test::openCommentStandIn);
        test::usePlaceholderPages();
        test::ServiceTest::TearDown();
    }

    template <typename T>
    void whenModal(std::function<void(T*)> check)
    {
        test::whenModalOpens<T>(m_board.get(), std::move(check));
    }

    test::FakeMainWindow m_fakeMain;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<board::frm웨이팅> m_board;
};

TEST_F(EntryDetailFlowTest, APhoneClickOpensTheEntryAndTheBoardShowsItsNewState)
{
    test::MessageBoxScript boxes;
    Grid& page = boardGrid(*m_board, 0);
    const QString num = page.text(board::Col_num, 1);
    ASSERT_FALSE(num.isEmpty());
    // Counted before the click, so that a later list request can be told from those made while the
    // board started.
    const size_t listLoads = requestsTo("/vbPHP/waittingorderload.php").size();
    bool opened = false;
    whenModal<frm웨이팅_수정>([&](frm웨이팅_수정* detail) {
        opened = true;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsTo("/Admin/WaittingLoad.php").empty(); }));
        EXPECT_EQ(requestsTo("/Admin/WaittingLoad.php").back().field(QStringLiteral("WaitNum")), num);
        EXPECT_NEAR(m_main->windowOpacity(), 128 / 255.0, 0.01);
        EXPECT_EQ(test::namedChild<QLabel>(*detail, "lblTitle")->text(), QStringLiteral("웨이팅 고객 처리 (정하늘)"));
        EXPECT_EQ(test::namedChild<QLabel>(*detail, "lb인원")->text(), QStringLiteral("남 2명 / 여 1명"));
        test::saveGrab(*detail, QStringLiteral("entry_detail_flow"));
        test::press(test::namedChild<QPushButton>(*detail, "CMD2_1"));  // 고객호출
        // The entry is read again while the window takes its presses.
        EXPECT_TRUE(QTest::qWaitFor([&] { return test::namedChild<QLabel>(*detail, "lb현재상태")->text() == QStringLiteral("호출"); }));
        test::pressNamed(*detail, QStringLiteral("lblTerminate"));
    });
    test::pressCell(page, board::Col_연락처, 1);
    // Both conditions are needed: before the window opens there is no front window either, and the
    // wait would end too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened && !test::frontWindow(); }, 10000));

    const auto loads = requestsTo("/Admin/WaittingLoad.php");
    // One load for opening the window and one for reading the entry again after 고객호출.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(loads[0].rawBody.ends_with("&WaitNum=" + num.toStdString()));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("처리되었습니다.")});
    // First the new list request, then the finished load: reading the cell earlier could still
    // find the state from before the call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/vbPHP/waittingorderload.php").size() > listLoads; }));
    ASSERT_TRUE(test::boardLoaded(*m_board));
    EXPECT_EQ(boardGrid(*m_board, 0).text(board::Col_상태, 1), QStringLiteral("호출"));
    EXPECT_NEAR(m_main->windowOpacity(), 1.0, 0.01);
}

TEST_F(EntryDetailFlowTest, TheEditButtonOpensTheSameWindowForTheSelectedRow)
{
    test::MessageBoxScript boxes;
    // The button names no entry itself; the selected row decides which one opens.
    boardGrid(*m_board, 0).selectRow(1);
    bool sawEdit = false;
    // The callbacks nest like the windows: the one for the edit window is armed inside the
    // detail's, before the press that opens it.
    whenModal<frm웨이팅_수정>([&](frm웨이팅_수정* detail) {
        // "수 정" of the detail opens the edit window of the same entry.
        whenModal<frm웨이팅_수정A>([&](frm웨이팅_수정A* window) {
            sawEdit = true;
            // The edit window loads the same entry and shows the shop's men and women.
            ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/Admin/WaittingLoad.php").size() == 2; }));
            const auto loads = requestsTo("/Admin/WaittingLoad.php");
            EXPECT_EQ(loads[1].field(QStringLiteral("WaitNum")), loads[0].field(QStringLiteral("WaitNum")));
            EXPECT_TRUE(test::namedChild<QWidget>(*window, "fr남여")->isVisible());
            test::pressNamed(*window, QStringLiteral("lblTerminate"));
        });
        test::press(test::namedChild<QPushButton>(*detail, "CMD_1"));
        // Read again once the edit window closed, while the detail takes its presses.
        EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo("/Admin/WaittingLoad.php").size() == 3; }));
        test::pressNamed(*detail, QStringLiteral("lblTerminate"));
    });
    test::press(boardButton(*m_board, 1));
    // Checked without waiting, because the press returns only after the detail, and the edit
    // window over it, have closed.
    EXPECT_TRUE(sawEdit);
    // Three loads in order: the detail opening, the edit window opening, and the detail reading
    // the entry again once the edit window has closed.
    EXPECT_EQ(requestsTo("/Admin/WaittingLoad.php").size(), 3u);
}

TEST_F(EntryDetailFlowTest, TheSettingsPhrasePickerWritesIntoNoEntry)
{
    test::MessageBoxScript boxes;
    // Stored before any detail opens, so the last check can tell this text from both seeded
    // phrases.
    writeReasonMemory(QStringLiteral("지난 사유"));
    frm설정_웨이팅 settings(session(), m_main.get());
    bool sawPicker = false;
    test::whenModalOpens<frmCommentLoading>(&settings, [&](frmCommentLoading* picker) {
        sawPicker = true;
        EXPECT_NEAR(m_main->windowOpacity(), 128 / 255.0, 0.01);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("상용구 (수락/거절)"));
        EXPECT_EQ(test::namedChild<QLabel>(*picker, "lblTitle")->text(), QStringLiteral("상용구 선택"));
        // The picker is anchored to the main widget even though the settings window opened it.
        EXPECT_EQ(picker->anchor(), m_main.get());
        EXPECT_EQ(test::namedChild<QListWidget>(*picker, "L1")->count(), 2);
        test::pressNamed(*picker, QStringLiteral("CMD_1"));
        EXPECT_FALSE(picker->isVisible());
    });
    settings.show();
    test::pressNamed(settings, QStringLiteral("CMD_7"));
    EXPECT_TRUE(sawPicker);
    EXPECT_NEAR(m_main->windowOpacity(), 1.0, 0.01);

    // The next entry starts with the remembered reason, not the phrase chosen there.
    bool sawDetail = false;
    whenModal<frm웨이팅_수정>([&](frm웨이팅_수정* detail) {
        sawDetail = true;
        // Had the picker's choice leaked into the entry, one of the seeded phrases would stand
        // here instead of the remembered reason.
        EXPECT_EQ(test::namedChild<QPlainTextEdit>(*detail, "Text3")->toPlainText(), QStringLiteral("지난 사유"));
        test::pressNamed(*detail, QStringLiteral("lblTerminate"));
    });
    test::pressCell(boardGrid(*m_board, 0), board::Col_연락처, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sawDetail; }));
}

} // namespace
