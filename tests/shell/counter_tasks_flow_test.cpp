// The counter's everyday tasks against a slow service, from the first press until the board
// shows the result: how many answers each waited for in a row. A request sent only after
// another's answer came waited for that answer; requests on their way together wait once.
#include "foundation/grid/grid_widget.h"
#include "shell/program_wiring_gui.h"
#include "shop_service/waiting.h"
#include "testsupport/service/service_test.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/windows/board_controls.h"
#include "testsupport/windows/board_wait.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/board_window.h"
#include "waiting_board/state_changes.h"
#include "waiting_entry/detail/entry_actions.h"
#include "waiting_entry/detail/entry_detail_window.h"
#include "waiting_entry/phrases/phrase_picker_window.h"
#include "waiting_entry/registration_window.h"

#include <QJsonDocument>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

using namespace tn;
using test::boardButton;
using test::boardGrid;
using Clock = std::chrono::steady_clock;

class CounterTasksFlowTest;

namespace {

constexpr int kAnswerMs = 600;

// The longest row of answers among the requests answered by done: each request waited for every
// answer that came before it was sent (a press that needed it), and for those before them.
int answersInARow(std::vector<shop::Request> requests, Clock::time_point done)
{
    std::sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) { return a.arrived < b.arrived; });
    std::vector<int> depth(requests.size(), 1);
    int longest = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (requests[j].answered <= requests[i].arrived)
                depth[i] = std::max(depth[i], depth[j] + 1);
        }
        if (requests[i].answered <= done)
            longest = std::max(longest, depth[i]);
    }
    return longest;
}

struct CounterTask
{
    const char* name;
    int answersInARow; // what the task needs: no answer waited for that it could go without
    // The presses, from the first; the board's fixture, the entry's page-grid row 1.
    std::function<void(CounterTasksFlowTest&)> presses;
    // The board shows the result.
    std::function<bool(CounterTasksFlowTest&)> shown;
};

} // namespace

class CounterTasksFlowTest : public test::ServiceTest, public ::testing::WithParamInterface<CounterTask>
{
public:
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({"phrases": {"웨이팅": ["매장 사정", "고객 요청"]}, "waiting": {"settings": {"persontype": "0"}, "parties": [
            {"state": "접수", "phone": "010-4444-1001", "minutesAgo": 9, "name": "정하늘",
             "persons": {"type": 0, "total": 2}}]}})")
            .object();
    }

    void SetUp() override
    {
        test::ServiceTest::SetUp();
        wireWorkingWindows();
        writeReasonMemory(QString());
        m_main = std::make_unique<QWidget>();
        m_main->resize(1022, 700);
        m_fakeMain.dim = m_main.get();
        m_fakeMain.refresh = true;
        m_board = std::make_unique<board::frm웨이팅>(session(), m_main.get());
        m_board->setDialogs(boardDialogs());
        m_main->show();
        ASSERT_TRUE(test::activateBoard(*m_board));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_board->store().rowCount() == 1; }, 10000));
        ASSERT_TRUE(test::boardLoaded(*m_board));
    }

    void TearDown() override
    {
        m_board.reset();
        m_main.reset();
        service().clearFaults();
        test::usePlaceholderPages();
        test::ServiceTest::TearDown();
    }

    shop::ShopService& stand() { return service(); }
    const LoginValues& login() { return session().login(); }
    QString firstState() const { return boardGrid(*m_board, 0).text(board::Col_상태, 1); }
    int listed() const { return m_board->store().rowCount(); }

    // Opens the first party's detail by its phone and runs presses in it.
    void inDetail(std::function<void(frm웨이팅_수정&)> presses)
    {
        bool opened = false;
        test::whenModalOpens<frm웨이팅_수정>(m_board.get(), [&](frm웨이팅_수정* detail) {
            opened = true;
            presses(*detail);
        });
        test::pressCell(boardGrid(*m_board, 0), board::Col_연락처, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened && !test::frontWindow(); }, 20000));
    }

    test::MessageBoxScript boxes;
    test::FakeMainWindow m_fakeMain;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<board::frm웨이팅> m_board;
};

TEST_P(CounterTasksFlowTest, WaitsOnlyForTheAnswersItNeeds)
{
    const CounterTask& task = GetParam();
    service().setFault("*", shop::Fault::Slow, kAnswerMs);
    const Clock::time_point first = Clock::now();
    task.presses(*this);
    ASSERT_TRUE(QTest::qWaitFor([&] { return task.shown(*this); }, 30000)) << task.name << ": boxes "
                                                                            << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    const Clock::time_point done = Clock::now();
    std::vector<shop::Request> sent;
    for (const shop::Request& request : service().requests()) {
        if (request.arrived >= first)
            sent.push_back(request);
    }
    EXPECT_EQ(answersInARow(sent, done), task.answersInARow);
    // Nothing was asked twice: one round of the board after the change.
    ASSERT_TRUE(test::boardLoaded(*m_board));
    size_t lists = 0;
    for (const shop::Request& request : service().requests())
        lists += request.arrived >= first && request.path == "/vbPHP/waittingorderload.php";
    EXPECT_EQ(lists, 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, CounterTasksFlowTest,
    ::testing::Values(
        // 수기등록, the phone, the party, 검 색, 등록 완료, 예: the lookup, the registration (with
        // the guest's associate membership beside it), one round.
        CounterTask {"registerAWalkIn", 3,
                     [](CounterTasksFlowTest& t) {
                         test::whenModalOpens<frm웨이팅_수기등록>(t.m_board.get(), [&t](frm웨이팅_수기등록* window) {
                             for (const QChar digit : QStringLiteral("01055570001"))
                                 test::pressNamed(*window, QStringLiteral("CMD2_") + digit);
                             test::pressNamed(*window, QStringLiteral("CMD3_1"));
                             test::pressNamed(*window, QStringLiteral("CMD_2")); // 검 색: no member
                             t.boxes.answerNext(MsgAnswer::Yes);
                             test::pressNamed(*window, QStringLiteral("CMD_1"));
                         });
                         test::press(boardButton(*t.m_board, 2));
                     },
                     [](CounterTasksFlowTest& t) { return t.listed() == 2; }},
        // The phone cell, 고객호출, 확인, ✕: the detail's load, the call, one round (the detail's
        // own reading of its party beside it).
        CounterTask {"callTheNextParty", 3,
                     [](CounterTasksFlowTest& t) {
                         t.inDetail([&t](frm웨이팅_수정& detail) {
                             t.boxes.answerNext(MsgAnswer::Ok);
                             test::pressNamed(detail, QStringLiteral("CMD2_1"));
                             test::pressNamed(detail, QStringLiteral("lblTerminate"));
                         });
                     },
                     [](CounterTasksFlowTest& t) { return t.firstState() == QStringLiteral("호출"); }},
        // The phone cell, 입장완료, 예, 확인, ✕.
        CounterTask {"admitAParty", 3,
                     [](CounterTasksFlowTest& t) {
                         t.inDetail([&t](frm웨이팅_수정& detail) {
                             t.boxes.answerNext(MsgAnswer::Yes);
                             t.boxes.answerNext(MsgAnswer::Ok);
                             test::pressNamed(detail, QStringLiteral("CMD2_2"));
                             test::pressNamed(detail, QStringLiteral("lblTerminate"));
                         });
                     },
                     [](CounterTasksFlowTest& t) { return t.listed() == 0; }},
        // The phone cell, 대기취소, 예, a phrase, its choice, 확인, ✕: the detail's load, the
        // phrases, the cancel, one round.
        CounterTask {"cancelWithAReason", 4,
                     [](CounterTasksFlowTest& t) {
                         t.inDetail([&t](frm웨이팅_수정& detail) {
                             test::whenModalOpens<frmCommentLoading2>(&detail, [](frmCommentLoading2* picker) {
                                 auto* phrases = test::namedChild<QListWidget>(*picker, "L1");
                                 ASSERT_EQ(phrases->count(), 2);
                                 phrases->setCurrentRow(1);
                                 test::pressNamed(*picker, QStringLiteral("CMD_1"));
                             });
                             t.boxes.answerNext(MsgAnswer::Yes);
                             t.boxes.answerNext(MsgAnswer::Ok);
                             test::pressNamed(detail, QStringLiteral("CMD2_3"));
                             test::pressNamed(detail, QStringLiteral("lblTerminate"));
                         });
                     },
                     [](CounterTasksFlowTest& t) { return t.listed() == 0; }},
        // 직전복구 after a call made on the board: the undo, one round.
        CounterTask {"undoTheLastChange", 2,
                     [](CounterTasksFlowTest& t) {
                         t.stand().clearFaults();
                         sendStateChanges(t.login(), 1, {1});
                         t.m_board->Load_검색(0, false);
                         ASSERT_TRUE(QTest::qWaitFor([&t] { return t.firstState() == QStringLiteral("호출"); }, 10000));
                         ASSERT_TRUE(test::boardLoaded(*t.m_board));
                         t.stand().setFault("*", shop::Fault::Slow, kAnswerMs);
                         t.stand().clearRequests();
                         test::press(boardButton(*t.m_board, 6));
                     },
                     [](CounterTasksFlowTest& t) { return t.firstState() == QStringLiteral("접수"); }}),
    [](const ::testing::TestParamInfo<CounterTask>& info) { return std::string(info.param.name); });
