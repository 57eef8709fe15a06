// The board's rounds against a stand-in that answers each path after a delay of its own and
// keeps when each request came and went: what goes at once, what is shown, what is logged.
#include "foundation/log.h"
#include "foundation/service/http_transport.h"
#include "shop_service/waiting.h"
#include "testsupport/service/service_test.h"
#include "testsupport/standins/board_standin_dialog.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/board_controls.h"
#include "testsupport/windows/board_wait.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/board_window.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace tn;
using namespace tn::board;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kList = "/vbPHP/waittingorderload.php";
const std::string kSettings = "/program/waitloading.php";
const std::string kSwitches = "/Admin/functioncheck.php";
constexpr int kAnswerMs = 900;

qint64 msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// The requests received since from, in the order they came.
std::vector<shop::Request> since(const std::vector<shop::Request>& all, Clock::time_point from)
{
    std::vector<shop::Request> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [from](const shop::Request& r) { return r.arrived >= from; });
    return out;
}

} // namespace

class BoardRoundsTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override
    {
        QJsonArray parties;
        const char* states[] = {"접수", "안내", "호출"};
        for (int i = 0; i < 6; ++i) {
            parties.append(QJsonObject {{QStringLiteral("state"), QString::fromUtf8(states[i % 3])},
                                        {QStringLiteral("phone"), QStringLiteral("010-4000-%1").arg(1000 + i)},
                                        {QStringLiteral("minutesAgo"), 60 - i * 5}});
        }
        return QJsonObject {{QStringLiteral("waiting"), QJsonObject {{QStringLiteral("parties"), parties}}}};
    }

    void SetUp() override
    {
        ServiceTest::SetUp();
        m_fakeMain = std::make_unique<test::FakeMainWindow>();
        m_fakeMain->refresh = true;
    }
    void TearDown() override
    {
        m_board.reset();
        setTimeoutOverrideForTest(std::nullopt);
        m_fakeMain.reset();
        ServiceTest::TearDown();
    }

    // The board's state cell of an entry ("" when not listed).
    QString stateShown(long long num) const
    {
        const Grid& store = test::boardGrid(*m_board, 2);
        for (int row = 1; row <= store.maxRows(); ++row) {
            if (store.text(Col_num, row) == QString::number(num))
                return store.text(Col_상태, row);
        }
        return {};
    }
    void setState(long long num, const char* state)
    {
        service().withLock([num, state](shop::ShopService& s) {
            s.state<shop::WaitingState>().find(num)->state = QString::fromUtf8(state);
        });
    }
    const QLabel* noAnswer() const { return test::namedChild<QLabel>(*m_board, "lblNoAnswer"); }

    // Checks that the requests of a round were on their way together: each came before the
    // first of them was answered, and all within half an answer's time of each other.
    void expectTogether(const std::vector<shop::Request>& round, size_t count)
    {
        ASSERT_EQ(round.size(), count);
        auto firstAnswer = Clock::time_point::max();
        for (const shop::Request& r : round)
            firstAnswer = std::min(firstAnswer, r.answered);
        for (const shop::Request& r : round) {
            EXPECT_LT(r.arrived, firstAnswer) << r.path;
            EXPECT_LT(msBetween(round.front().arrived, r.arrived), kAnswerMs / 2) << r.path;
        }
    }

    std::unique_ptr<frm웨이팅> m_board;
    std::unique_ptr<test::FakeMainWindow> m_fakeMain;
    test::MessageBoxScript boxes;
};

// The rounds of a board, each against a stand-in slow on every path: the first fill, a reload,
// a reload whose 안내 list fails, and a reload overtaken by a later one whose answer comes first.
TEST_F(BoardRoundsTest, EachRoundGoesAtOnceAndIsShownAsOneResult)
{
    service().setFault("*", shop::Fault::Slow, kAnswerMs);
    const Clock::time_point opened = Clock::now();
    m_board = std::make_unique<frm웨이팅>(session());
    m_board->setDialogs(test::boardStandIns());
    ASSERT_TRUE(test::activateBoard(*m_board));
    ASSERT_TRUE(test::boardLoaded(*m_board, 30000));
    {
        SCOPED_TRACE("first fill");
        // Two readings of the switches, the settings and the three lists: one answer's time.
        const std::vector<shop::Request> round = since(service().requests(), opened);
        expectTogether(round, 6);
        EXPECT_EQ(std::count_if(round.begin(), round.end(), [](const auto& r) { return r.path == kSwitches; }), 2);
        EXPECT_EQ(test::boardGrid(*m_board, 2).maxRows(), 6);
        EXPECT_EQ(stateShown(2), QStringLiteral("안내"));
        EXPECT_EQ(test::namedChild<QPushButton>(*m_board, "cmdOnOff0")->text(), QStringLiteral("ON"));
        const QString log = readLog(QStringLiteral("_WinHttp_2"));
        for (int list = 1; list <= 3; ++list)
            EXPECT_EQ(log.count(QStringLiteral("Load_검색(2-%1) ... ResponseStr:\r\n").arg(list)), 1) << list;
    }
    {
        SCOPED_TRACE("a reload round");
        setState(1, "호출");
        const Clock::time_point pressed = Clock::now();
        m_board->CMD_Click(0); // "적 용", below the page
        ASSERT_TRUE(test::boardLoaded(*m_board, 30000));
        const std::vector<shop::Request> round = since(service().requests(), pressed);
        expectTogether(round, 4);
        EXPECT_EQ(stateShown(1), QStringLiteral("호출"));
        // The settings came as before: one short line. Each list carries the counts, which the
        // change moved: each is logged whole with its request, once a round.
        const QString log = readLog(QStringLiteral("_WinHttp_2"));
        EXPECT_EQ(log.count(QStringLiteral("Load_검색(1) ... ResponseStr: 직전과 동일. ")), 1);
        for (int list = 1; list <= 3; ++list) {
            EXPECT_EQ(log.count(QStringLiteral("Load_검색(2-%1) ... ResponseStr:\r\n").arg(list)), 2) << list;
            EXPECT_EQ(log.count(QStringLiteral("Load_검색(2-%1) ... https://").arg(list)), 2) << list;
        }
    }
    {
        SCOPED_TRACE("a round whose 안내 list fails");
        const shop::ShopService::Handler lists = service().handlerOf(kList);
        service().on(kList, [lists](const shop::Request& request) {
            return request.field(QStringLiteral("select")) == QStringLiteral("안내") ? std::string(shop::kPhpWarningText)
                                                                                    : lists(request);
        });
        setState(3, "접수");
        const Clock::time_point pressed = Clock::now();
        m_board->CMD_Click(0);
        ASSERT_TRUE(test::boardLoaded(*m_board, 30000));
        expectTogether(since(service().requests(), pressed), 4);
        // The list shown stays whole: no party of the failed list is lost, none of the others
        // changes.
        EXPECT_EQ(test::boardGrid(*m_board, 2).maxRows(), 6);
        EXPECT_EQ(stateShown(3), QStringLiteral("호출"));
        const QString log = readLog(QStringLiteral("_WinHttp_2"));
        EXPECT_EQ(log.count(QStringLiteral("Load_검색(2-2) ... ResponseStr: 실패 (서버 오류). ")), 1) << log.toStdString();
        EXPECT_EQ(log.count(QStringLiteral("Load_검색(2-2) ... ResponseStr: 직전과 동일.")), 0);
        EXPECT_EQ(readLog().count(QStringLiteral("목록을 받지 못해 이전 목록을 그대로 둡니다. (서버 오류)")), 1);
        EXPECT_TRUE(noAnswer()->isHidden()) << "a list came a moment ago";
        service().on(kList, lists);
    }
    {
        SCOPED_TRACE("a round overtaken by a later one");
        // The first round's lists are read at once and come back late; the party changes, and a
        // second round, answered at once, shows it before the first round's answers are in.
        service().setFault("*", shop::Fault::SlowAfterWork, 3 * kAnswerMs);
        const Clock::time_point first = Clock::now();
        m_board->Load_검색(0, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return since(service().requestsTo(kList), first).size() == 3; }, 10000));
        setState(4, "안내");
        service().clearFaults();
        const Clock::time_point second = Clock::now();
        m_board->CMD_Click(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stateShown(4) == QStringLiteral("안내"); }, 10000));
        ASSERT_TRUE(test::boardLoaded(*m_board, 30000));
        const std::vector<shop::Request> lists = since(service().requestsTo(kList), first);
        ASSERT_EQ(lists.size(), 6u);
        EXPECT_LT(lists[3].arrived, lists[0].answered) << "the second round did not wait for the first";
        EXPECT_GT(lists[0].answered, since(service().requestsTo(kList), second).back().answered);
        // The first round's older list came last and was passed over.
        EXPECT_EQ(stateShown(4), QStringLiteral("안내"));
        EXPECT_EQ(test::boardGrid(*m_board, 2).maxRows(), 6);
    }
}

// A list that does not come for longer than a request may take is said on the board, the last
// list kept, until a list comes; the request log says each failed request as failed.
TEST_F(BoardRoundsTest, AListThatDoesNotComeIsSaidInItsPlace)
{
    setTimeoutOverrideForTest(250); // a request's bound: a second
    m_board = std::make_unique<frm웨이팅>(session());
    m_board->setDialogs(test::boardStandIns());
    ASSERT_TRUE(test::activateBoard(*m_board));
    ASSERT_TRUE(test::boardLoaded(*m_board, 30000));
    const QString listedAt = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm"));
    ASSERT_TRUE(noAnswer()->isHidden());

    service().setFault(kList, shop::Fault::Hang);
    m_board->Load_검색(0, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !noAnswer()->isHidden(); }, 10000));
    EXPECT_EQ(noAnswer()->text(), QStringLiteral("서비스가 응답하지 않아 %1의 목록을 보여줍니다.").arg(listedAt));
    EXPECT_EQ(test::boardGrid(*m_board, 2).maxRows(), 6);
    ASSERT_TRUE(test::boardLoaded(*m_board, 30000));
    m_board->Load_검색(0, false);
    ASSERT_TRUE(test::boardLoaded(*m_board, 30000));
    EXPECT_FALSE(noAnswer()->isHidden()) << "still no list";
    const QString log = readLog(QStringLiteral("_WinHttp_2"));
    EXPECT_EQ(log.count(QStringLiteral("Load_검색(2-1) ... ResponseStr: 실패 (")), 2) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("Load_검색(2-1) ... ResponseStr: 직전과 동일.")), 0);

    service().clearFaults();
    m_board->Load_검색(0, false);
    ASSERT_TRUE(test::boardLoaded(*m_board, 30000));
    EXPECT_TRUE(noAnswer()->isHidden());
}
