// The writes of the working pages against each way the stand-in can answer one: what the page
// says (its success, its refusal, or that it could not learn whether the write was kept), the
// reload that follows a write whose outcome is unknown (so that the page shows what the service
// holds), and that no write is ever sent twice.
#include "foundation/guarded_wait.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/settings/app_state.h"
#include "main_window_fixture.h"
#include "testsupport/service/on_its_way_probe.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/board_window.h"

#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace tn;

namespace {

struct WriteCase
{
    const char* name;
    int pageButton;   // the top button that opens the page (-1: the board, in front from the start)
    const char* page; // the page's objectName
    std::function<void(QWidget& page)> press; // what the user does for the write
    std::string write;                        // the write's path
    std::string reload;                       // what the page reads again after it
    const char* refused;                      // what the page says of a refusal
};

void PrintTo(const WriteCase& write, std::ostream* os)
{
    *os << write.name;
}

void pressNamed(QWidget& page, const char* name)
{
    test::press(test::namedChild<QPushButton>(page, QString::fromUtf8(name)));
}

struct Outcome
{
    const char* name;
    shop::Fault fault;
    WriteOutcome outcome;
};

const Outcome kOutcomes[] = {
    {"answered", shop::Fault::None, WriteOutcome::Done},
    {"refusal", shop::Fault::Refusal, WriteOutcome::Refused},
    {"500 page after the work", shop::Fault::Status500WithAnswer, WriteOutcome::Unknown},
    {"gateway's 504 after the work", shop::Fault::GatewayTimeout, WriteOutcome::Unknown},
    {"dropped after the work", shop::Fault::DropAfterWork, WriteOutcome::Unknown},
    {"stalled past the time-out after the work", shop::Fault::StallAfterWork, WriteOutcome::Unknown},
};

class WriteOutcomesTest : public test::MainWindowPagesTest, public ::testing::WithParamInterface<WriteCase>
{
protected:
    void TearDown() override
    {
        setTimeoutOverrideForTest(std::nullopt);
        service().clearFaults();
        MainWindowPagesTest::TearDown();
    }

    QWidget& openPage(const WriteCase& write)
    {
        if (write.pageButton >= 0)
            test::press(test::namedChild<QPushButton>(*m_window, QStringLiteral("TopCMD_%1").arg(write.pageButton)));
        QWidget* shown = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            shown = page(QString::fromUtf8(write.page));
            auto* wait = shown ? shown->findChild<QWidget*>(QStringLiteral("picWait")) : nullptr;
            return shown && (!wait || !wait->isVisible()) && !GuardedWait::isActive();
        }, 10000));
        QTest::qWait(300);
        return *shown;
    }

    // Where path stands among the requests received since the press (-1: not received).
    static qsizetype indexOf(const std::vector<std::string>& paths, const std::string& path, qsizetype from = 0)
    {
        for (qsizetype i = from; i < qsizetype(paths.size()); ++i) {
            if (paths[size_t(i)] == path)
                return i;
        }
        return -1;
    }

    test::MessageBoxScript m_boxes;
};

} // namespace

TEST_P(WriteOutcomesTest, EachOutcomeIsSaidAndAnUnknownOneIsReadAgain)
{
    const WriteCase& write = GetParam();
    QWidget& shown = openPage(write);
    for (const Outcome& outcome : kOutcomes) {
        SCOPED_TRACE(outcome.name);
        // A stall ends at the (shortened) time-out of the attempt.
        setTimeoutOverrideForTest(outcome.fault == shop::Fault::StallAfterWork ? std::optional<int>(500) : std::nullopt);
        service().clearFaults();
        service().setFault(write.write, outcome.fault);
        service().clearRequests();
        m_boxes.clear();
        write.press(shown);
        // The reload of the page may be the board's worker's: it comes after the press.
        if (outcome.outcome != WriteOutcome::Refused) {
            EXPECT_TRUE(QTest::qWaitFor([&] {
                const std::vector<std::string> paths = test::requestPaths(service());
                return indexOf(paths, write.reload, indexOf(paths, write.write) + 1) >= 0;
            }, 10000));
        }
        QTest::qWait(200);
        const std::vector<std::string> paths = test::requestPaths(service());
        const qsizetype sent = indexOf(paths, write.write);
        ASSERT_GE(sent, 0) << ::testing::PrintToString(paths);
        EXPECT_EQ(std::count(paths.begin(), paths.end(), write.write), 1) << "a write is never sent twice";
        const QStringList said = m_boxes.texts();
        const bool saidUnknown = said.contains(writeUnknownMessage());
        EXPECT_EQ(saidUnknown, outcome.outcome == WriteOutcome::Unknown) << said.join(u'|').toStdString();
        EXPECT_EQ(said.contains(QString::fromUtf8(write.refused)), outcome.outcome == WriteOutcome::Refused)
            << said.join(u'|').toStdString();
        if (outcome.outcome == WriteOutcome::Unknown) {
            // The page read what the service holds after the write.
            EXPECT_GE(indexOf(paths, write.reload, sent + 1), 0) << ::testing::PrintToString(paths);
            if (outcome.fault == shop::Fault::DropAfterWork) {
                test::saveGrab(*m_window, QStringLiteral("write-unknown-") + QString::fromUtf8(write.name));
            }
        }
        EXPECT_FALSE(writeOnItsWay());
    }
}

const WriteCase kWrites[] = {
    {"boardSwitch", -1, "frm웨이팅", [](QWidget& page) { pressNamed(page, "cmdOnOff0"); }, "/Admin/functionedit.php",
     "/Admin/functioncheck.php", "저장실패, 잠시후 다시 이용해주세요."},
    {"boardStateChange", -1, "frm웨이팅",
     [](QWidget& page) {
         // The check column and "호 출" lie where no user reaches them: their handlers run as
         // the tick and the press need them.
         auto& board = dynamic_cast<board::frm웨이팅&>(page);
         board.SPR_Click(0, board::Col_체크, 1);
         board.CMD_Click(4);
     },
     "/Admin/waitstatechange.php", "/vbPHP/waittingorderload.php", "1건의 변경에 실패했습니다!"},
    {"waitingSettingsSave", 1, "frm설정_웨이팅", [](QWidget& page) { pressNamed(page, "CMD_6"); },
     "/program/waitsave.php", "/program/waitloading.php", "저장실패, 잠시후 다시 이용해주세요."},
    {"catalogueItemSave", 2, "frm메뉴설정",
     [](QWidget& page) {
         pressNamed(page, "sspMenu2");
         pressNamed(page, "CMD7");
     },
     "/Admin/menuaddedit.php", "/Admin/menuloading1.php", "수정에 실패했습니다!"},
};
INSTANTIATE_TEST_SUITE_P(Writes, WriteOutcomesTest, ::testing::ValuesIn(kWrites),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

class EndQuestionsTest : public test::MainWindowPagesTest
{
};

// While a write is on its way, the questions of 로그아웃 and 종료 say that ending now leaves it
// unknown; a logout that cuts it logs it as unknown.
TEST_F(EndQuestionsTest, TheEndQuestionsWarnOfAWriteOnItsWayAndACutWriteIsLoggedUnknown)
{
    test::MessageBoxScript boxes;
    QWidget* board = page(QStringLiteral("frm웨이팅"));
    ASSERT_TRUE(board);
    const QString warning = QStringLiteral("\n\n저장 중인 작업이 있습니다. 지금 끝내면 저장되었는지 알 수 없습니다.");
    service().setFault("/Admin/functionedit.php", shop::Fault::Slow, 1500);
    for (const char* end : {"lblTerminate", "lbl로그아웃"}) {
        SCOPED_TRACE(end);
        boxes.clear();
        test::OnItsWayProbe probe(service(), boxes, [] { return QString(); });
        probe.endDuringWait(test::namedChild<QWidget>(*m_window, QString::fromUtf8(end)));
        const test::OnItsWayProbe::Seen seen = probe.run([&] { pressNamed(*board, "cmdOnOff1"); });
        ASSERT_TRUE(seen.endQuestion);
        const QString question = QString::fromUtf8(end) == QStringLiteral("lblTerminate") ? QStringLiteral("종료 하시겠습니까?")
                                                                                         : QStringLiteral("로그아웃 하시겠습니까?");
        EXPECT_EQ(*seen.endQuestion, question + warning);
        ASSERT_TRUE(QTest::qWaitFor([] { return !GuardedWait::isActive(); }, 10000));
    }
    // At rest, no warning.
    boxes.clear();
    boxes.answerNext(MsgAnswer::No);
    test::press(test::namedChild<QWidget>(*m_window, QStringLiteral("lblTerminate")));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("종료 하시겠습니까?")});

    // 예 to 로그아웃 while the write is on its way: the write is cut, and logged as unknown.
    service().clearRequests();
    QTimer logout;
    logout.setInterval(20);
    QObject::connect(&logout, &QTimer::timeout, [&] {
        if (requestsTo("/Admin/functionedit.php").empty())
            return;
        logout.stop();
        boxes.answerNext(MsgAnswer::Yes);
        test::press(test::namedChild<QWidget>(*m_window, QStringLiteral("lbl로그아웃")));
    });
    logout.start();
    pressNamed(*board, "cmdOnOff1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Login.LoginID.isEmpty(); }, 10000));
    EXPECT_EQ(requestsTo("/Admin/functionedit.php").size(), 1u);
    EXPECT_TRUE(readLog().contains(QStringLiteral("Save_OnOff() ... 저장되었는지 알 수 없습니다. (보낸 뒤 취소됨)")))
        << readLog().toStdString();
}
