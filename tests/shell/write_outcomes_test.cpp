// The writes of the working pages and windows against each way the stand-in can answer one:
// what the window says (its success, its refusal, or that it could not learn whether the write
// was kept), the reload that follows a write whose outcome is unknown (so that the window shows
// what the service holds), and that no write is ever sent twice.
#include "coupons/coupon/coupon_page_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/guarded_wait.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/settings/app_state.h"
#include "foundation/working_windows.h"
#include "main_window_fixture.h"
#include "shop_service/menu.h"
#include "shop_service/sns.h"
#include "testsupport/service/on_its_way_probe.h"
#include "testsupport/windows/board_controls.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/board_window.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace tn;

namespace {

// A press on the road from the page to the working window of the write: it opens the next
// window, and returns once that window is closed.
using RoadStep = std::function<void(QWidget& window)>;

struct WriteCase
{
    const char* name;
    int pageButton;   // the top button that opens the page (-1: the board, in front from the start;
                      // kMainWindowControl: the road starts on the main window's own controls)
    const char* page; // the page's objectName
    std::function<void(QWidget& window)> press; // what the user does for the write, on the page or
                                                // on the window at the road's end
    std::string write;                          // the write's path
    std::string reload;                         // what the window reads again after it
    const char* refused;                        // what the window says of a refusal
    std::vector<RoadStep> road = {};            // from the page to the window of the write
    // Closing the window after a write that its list read again does not show (refused, or
    // unknown and not kept) sends the write again, as the window promised (the phrase editor's
    // list lives only in it): the write is counted before the user closes the window.
    bool closingSendsAgain = false;
    // What the service holds before each outcome, for a write that can be made only once.
    std::function<void(shop::ShopService&)> before = {};
};

constexpr int kMainWindowControl = -2;

void PrintTo(const WriteCase& write, std::ostream* os)
{
    *os << write.name;
}

void pressNamed(QWidget& page, const char* name)
{
    test::press(test::namedChild<QPushButton>(page, QString::fromUtf8(name)));
}

RoadStep pressing(const char* name)
{
    return [name](QWidget& window) { pressNamed(window, name); };
}

// The first party's phone on the board: it opens the party's detail.
void pressFirstPhone(QWidget& board)
{
    test::pressCell(test::boardGrid(board, 0), board::Col_연락처, 1);
}

void type(QWidget& window, const char* box, const QString& text)
{
    auto* field = test::namedChild<QLineEdit>(window, QString::fromUtf8(box));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The detail's cancel or no-show, with its reason typed first (the phrase picker stays shut).
std::function<void(QWidget&)> withReason(const char* reason, const char* button)
{
    return [reason, button](QWidget& detail) {
        auto* box = test::namedChild<QPlainTextEdit>(detail, "Text3");
        box->setFocus();
        QTest::keyClicks(box, QString::fromUtf8(reason));
        pressNamed(detail, button);
    };
}

// The shop's menu whole again, as seeded: for a write that takes away what the next outcome
// writes again.
void restoreMenu(shop::ShopService& service)
{
    service.withLock([](shop::ShopService& s) { s.state<shop::MenuState>() = shop::MenuState::fromSeed(s.seed()); });
}

// The category editor's first category, loaded into its boxes.
void chooseFirstCategory(QWidget& editor)
{
    auto* categories = test::namedChild<Grid>(editor, "SPR");
    ASSERT_TRUE(categories);
    test::pressCell(*categories, 2, 1);
}

// A phone no earlier outcome of the case has registered.
QString freshPhone()
{
    static int next = 0;
    return QStringLiteral("0105557%1").arg(++next, 4, 10, QLatin1Char('0'));
}

// A party of two registered with a phone the shop has not seen.
void registerNewGuest(QWidget& registration)
{
    for (const QChar digit : freshPhone())
        test::pressNamed(registration, QStringLiteral("CMD2_") + digit);
    pressNamed(registration, "CMD3_1");
    pressNamed(registration, "CMD_1");
}

// A name no earlier outcome of the case has used.
QString freshName(const char* stem)
{
    static int next = 0;
    return QString::fromUtf8(stem) + QString::number(++next);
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
    {"a 4xx page", shop::Fault::Status403, WriteOutcome::Refused},
    {"PHP warning in place of the answer", shop::Fault::Text, WriteOutcome::Refused},
    {"500 page", shop::Fault::Status500, WriteOutcome::Unknown},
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
        if (write.pageButton == kMainWindowControl)
            return *m_window;
        if (write.pageButton >= 0)
            test::press(test::namedChild<QPushButton>(*m_window, QStringLiteral("TopCMD_%1").arg(write.pageButton)));
        QWidget* shown = nullptr;
        test::ReadyFor ready;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            shown = page(QString::fromUtf8(write.page));
            return ready(shown, shown && idle(*shown));
        }, 10000));
        return *shown;
    }

    // Nothing is on its way and the window shows no wait.
    static bool idle(const QWidget& window)
    {
        auto* wait = window.findChild<QWidget*>(QStringLiteral("picWait"));
        return window.isEnabled() && (!wait || !wait->isVisible()) && !GuardedWait::isActive();
    }

    // Walks the road from step on, from window, and runs atTheEnd on the window of the write once
    // it has been idle a moment. Each press of the road returns only once the window it opened is
    // closed: the next step runs from inside it, off a poll of the event loop.
    void walk(const WriteCase& write, size_t step, QWidget& window, std::function<void(QWidget&)> atTheEnd)
    {
        QWidget* before = test::frontWindow();
        QPointer<QTimer> poll = new QTimer(m_window.get());
        poll->setInterval(20);
        auto ready = std::make_shared<test::ReadyFor>();
        QObject::connect(poll, &QTimer::timeout, [this, &write, step, before, poll, ready, atTheEnd] {
            QWidget* front = test::frontWindow();
            if (!(*ready)(front, front && front != before && front->isVisible() && idle(*front)))
                return;
            poll->stop();
            poll->deleteLater();
            if (step + 1 < write.road.size())
                walk(write, step + 1, *front, atTheEnd);
            else
                atTheEnd(*front);
        });
        poll->start();
        write.road[step](window);
        // A press that opened no window leaves its poll behind.
        if (poll && poll->isActive())
            delete poll;
    }

    // Closes the working windows, the one in front first, and a box or a window that is modal
    // instead (so that a case fails rather than hangs).
    static void closeFrontWindows()
    {
        for (int i = 0; i < 10 && test::frontWindow(); ++i) {
            closeWorkingWindows();
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
            static_cast<void>(QTest::qWaitFor([] { return !test::frontWindow(); }, 1000)); // else the next round closes it
        }
    }

    // What the press left behind it (a reload posted after it, the opener's once its window
    // closed) has run, and nothing is on its way on the window's thread.
    void settle()
    {
        auto ran = std::make_shared<bool>(false);
        postAfterPress(m_window.get(), [ran] { *ran = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return *ran && !GuardedWait::isActive() && !writeOnItsWay(); }, 20000));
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
        if (write.before)
            write.before(service());
        service().clearRequests();
        m_boxes.clear();
        // What the service had received once the window of the write had answered it, before
        // the user closed the window.
        std::vector<std::string> answered;
        if (write.road.empty()) {
            service().setFault(write.write, outcome.fault);
            write.press(shown);
            answered = test::requestPaths(service());
        } else {
            bool reached = false;
            walk(write, 0, shown, [&](QWidget& window) {
                reached = true;
                service().setFault(write.write, outcome.fault);
                write.press(window);
                answered = test::requestPaths(service());
                EXPECT_FALSE(writeOnItsWay());
                service().clearFaults();
                closeFrontWindows();
            });
            ASSERT_TRUE(QTest::qWaitFor([&] { return !test::frontWindow() && !GuardedWait::isActive(); }, 20000));
            ASSERT_TRUE(reached) << "the road did not reach the window of the write";
        }
        // The reload may be the board's worker's, or the opener's once the window is closed: it
        // comes after the press. A window that shows what it saved reads nothing after a write
        // it knows done.
        const auto reloaded = [&] {
            const std::vector<std::string> paths = test::requestPaths(service());
            return indexOf(paths, write.reload, indexOf(paths, write.write) + 1) >= 0;
        };
        if (outcome.outcome == WriteOutcome::Unknown) {
            EXPECT_TRUE(QTest::qWaitFor(reloaded, 10000));
        }
        settle();
        const std::vector<std::string> paths = write.closingSendsAgain ? answered : test::requestPaths(service());
        const qsizetype sent = indexOf(paths, write.write);
        ASSERT_GE(sent, 0) << ::testing::PrintToString(paths);
        EXPECT_EQ(std::count(answered.begin(), answered.end(), write.write), 1) << "a write is never sent twice";
        EXPECT_EQ(std::count(paths.begin(), paths.end(), write.write), 1) << "a write is never sent twice";
        const QStringList said = m_boxes.texts();
        const bool saidUnknown = said.contains(writeUnknownMessage());
        EXPECT_EQ(saidUnknown, outcome.outcome == WriteOutcome::Unknown) << said.join(u'|').toStdString();
        EXPECT_EQ(said.contains(QString::fromUtf8(write.refused)), outcome.outcome == WriteOutcome::Refused)
            << said.join(u'|').toStdString();
        if (outcome.outcome == WriteOutcome::Unknown) {
            // The window read what the service holds after the write.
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
    {"openingHoursSave", 1, "frm설정_웨이팅", [](QWidget& page) { pressNamed(page, "CMD_8"); },
     "/Admin/opentimeedit.php", "/Admin/functioncheck.php", "저장실패, 잠시후 다시 이용해주세요."},
    {"kakaoSwitchesSave", 1, "frm설정_웨이팅", [](QWidget& page) { pressNamed(page, "CMD_9"); },
     "/program/smskakaosettingedit.php", "/program/checkkakaosms.php", "저장실패, 잠시후 다시 이용해주세요."},
    {"kakaoTemplateSave", 1, "frm설정_웨이팅", [](QWidget& page) { pressNamed(page, "CMD_10"); },
     "/program/shopkakaotemplateEdit.php", "/program/shopkakaotemplateLoad.php", "저장실패, 잠시후 다시 이용해주세요."},
    {"categoryPrinters", 2, "frm메뉴설정", [](QWidget& page) { pressNamed(page, "CMD13"); },
     "/Admin/categoryeditprint.php", "/Admin/menuloading1.php", "설정에 실패했습니다!"},
    {"couponSave", 3, "frm포인트쿠폰",
     [](QWidget& page) {
         auto* coupons = page.findChild<coupons::CouponPage*>();
         ASSERT_TRUE(coupons);
         test::pressCell(*test::namedChild<Grid>(*coupons, "SPR2"), 8, 1);
         pressNamed(*coupons, "CMD13");
     },
     "/program/CouponOrderEdit.php", "/vbPHP/couponload.php", "실패! 잠시후 다시 시도해주세요."},
    {"snsEventSave", 3, "frm포인트쿠폰",
     [](QWidget& page) {
         pressNamed(page, "CMD0");
         auto* events = test::namedChild<Grid>(page, "SPR0");
         ASSERT_TRUE(events);
         test::pressCell(*events, events->maxCols(), 1);
         pressNamed(page, "CMD7");
     },
     "/program/SNSOrderEdit.php", "/vbPHP/SNSLoad.php", "실패! 잠시후 다시 시도해주세요."},
    {"snsApplicationRefusal", 3, "frm포인트쿠폰",
     [](QWidget& page) {
         pressNamed(page, "CMD1");
         auto* applications = test::namedChild<Grid>(page, "SPR1");
         ASSERT_TRUE(applications);
         for (int row = 1; row <= applications->maxRows(); ++row) {
             if (applications->text(1, row) == QStringLiteral("501"))
                 test::pressCell(*applications, applications->maxCols(), row);
         }
         pressNamed(page, "CMD9");
     },
     "/Admin/SNSstatechangeYN.php", "/Admin/snsorderLoad.php", "실패! 잠시후 다시 시도해주세요.", {}, false,
     // The guest's application waits again for each outcome.
     [](shop::ShopService& service) {
         service.withLock([](shop::ShopService& s) {
             for (shop::SnsApplication& application : s.state<shop::SnsState>().applications) {
                 if (application.num == QStringLiteral("501"))
                     application.yn = QStringLiteral("S");
             }
         });
     }},
    {"recommendationSave", 3, "frm포인트쿠폰",
     [](QWidget& page) {
         pressNamed(page, "CMD2");
         pressNamed(page, "CMD11");
     },
     "/program/ShopRecommendEdit.php", "/vbPHP/ShopRecommendLoading.php", "실패! 잠시후 다시 시도해주세요."},
    {"firstSignupSave", 3, "frm포인트쿠폰",
     [](QWidget& page) {
         pressNamed(page, "CMD4");
         pressNamed(page, "CMD15");
     },
     "/program/ShopFirstSignupEdit.php", "/program/FirstSignupLoading.php", "실패! 잠시후 다시 시도해주세요."},
    {"directEntrySwitch", -1, "frm웨이팅", [](QWidget& page) { pressNamed(page, "cmdOnOff2"); },
     "/program/waitsaveDirect.php", "/Admin/functioncheck.php", "저장실패, 잠시후 다시 이용해주세요."},
    {"boardUndo", -1, "frm웨이팅",
     [](QWidget& page) {
         // A call first, which 되돌리기 then takes back.
         auto& board = dynamic_cast<board::frm웨이팅&>(page);
         board.SPR_Click(0, board::Col_체크, 1);
         board.CMD_Click(4);
         pressNamed(page, "CMD6");
     },
     "/Admin/waitstateOldNew.php", "/vbPHP/waittingorderload.php", "직전복구에 실패했습니다. 잠시후 다시 이용해주세요."},
    {"catalogueItemRegister", 2, "frm메뉴설정",
     [](QWidget& page) {
         type(page, "상품명", freshName("Menu "));
         pressNamed(page, "CMD6");
     },
     "/Admin/menuadd.php", "/Admin/menuloading1.php", "등록에 실패했습니다!"},
    {"catalogueItemDelete", 2, "frm메뉴설정",
     [](QWidget& page) {
         pressNamed(page, "sspMenu2");
         pressNamed(page, "CMD8");
     },
     "/Admin/menuadddelete.php", "/Admin/menuloading1.php", "삭제에 실패했습니다!", {}, false,
     restoreMenu},
    // The working windows, reached from their page as the user reaches them.
    {"phraseEditor", 1, "frm설정_웨이팅",
     [](QWidget& editor) {
         type(editor, "Text1", freshName("phrase "));
         pressNamed(editor, "CMD_2");
         test::pressNamed(editor, QStringLiteral("lblTerminate"));
     },
     "/program/commentsave.php", "/program/commentloading.php", "상용구를 저장하지 못했습니다. 잠시 후 다시 이용해주세요.",
     {pressing("CMD_7"), pressing("CMD_0")}, true},
    {"staffApproval", kMainWindowControl, "",
     [](QWidget& approval) { pressNamed(approval, "CMD_0"); },
     "/qrform/TokenAdminStateEditWait.php", "/qrform/TokenAdminLoadingWait.php", "실패!",
     {pressing("TopCMD_5"),
      // The first request's "→" (the list's fifth column) opens it.
      [](QWidget& list) {
          auto* requests = test::namedChild<Grid>(list, "SPR_0");
          ASSERT_TRUE(requests);
          test::pressCell(*requests, 5, 1);
      }}},
    {"categoryEditor", 2, "frm메뉴설정",
     [](QWidget& editor) {
         type(editor, "분류명", freshName("Noodles"));
         pressNamed(editor, "CMD1");
     },
     "/Admin/categoryAdd.php", "/Admin/categoryloading.php", "등록에 실패했습니다!", {pressing("CMD3")}},
    {"categoryEdit", 2, "frm메뉴설정",
     [](QWidget& editor) {
         chooseFirstCategory(editor);
         type(editor, "할인율", QStringLiteral("7"));
         pressNamed(editor, "CMD2");
     },
     "/Admin/categoryedit.php", "/Admin/categoryloading.php", "수정에 실패했습니다!", {pressing("CMD3")}},
    {"categoryDelete", 2, "frm메뉴설정",
     [](QWidget& editor) {
         chooseFirstCategory(editor);
         pressNamed(editor, "CMD3");
     },
     "/Admin/categorydelete.php", "/Admin/categoryloading.php", "삭제에 실패했습니다!", {pressing("CMD3")}, false,
     restoreMenu},
    {"categoryOrder", 2, "frm메뉴설정", [](QWidget& order) { pressNamed(order, "CMD0"); },
     "/Admin/categorysortedit.php", "/Admin/categoryloading.php", "수정에 실패했습니다!",
     {pressing("CMD3"), pressing("CMD7")}},
    {"itemOrder", 2, "frm메뉴설정", [](QWidget& order) { pressNamed(order, "CMD0"); }, "/Admin/menusortedit.php",
     "/Admin/menuloading1.php", "수정에 실패했습니다!", {pressing("CMD5")}},
    {"entryGuide", -1, "frm웨이팅", [](QWidget& detail) { pressNamed(detail, "CMD2_0"); }, "/Admin/waitstatechange.php",
     "/Admin/WaittingLoad.php", "처리 실패!\r\n잠시 후 다시 이용해주세요.", {pressFirstPhone}},
    {"entryCall", -1, "frm웨이팅", [](QWidget& detail) { pressNamed(detail, "CMD2_1"); }, "/Admin/waitstatechange.php",
     "/Admin/WaittingLoad.php", "처리 실패!\r\n잠시 후 다시 이용해주세요.", {pressFirstPhone}},
    {"entryAdmit", -1, "frm웨이팅", [](QWidget& detail) { pressNamed(detail, "CMD2_2"); }, "/Admin/waitstatechange.php",
     "/Admin/WaittingLoad.php", "처리 실패!\r\n잠시 후 다시 이용해주세요.", {pressFirstPhone}},
    {"entryCancel", -1, "frm웨이팅", withReason("asked", "CMD2_3"), "/Admin/waitstatechange.php",
     "/Admin/WaittingLoad.php", "처리 실패!\r\n잠시 후 다시 이용해주세요.", {pressFirstPhone}},
    {"entryNoShow", -1, "frm웨이팅", withReason("no answer", "CMD2_4"), "/Admin/waitstatechange.php",
     "/Admin/WaittingLoad.php", "처리 실패!\r\n잠시 후 다시 이용해주세요.", {pressFirstPhone}},
    // The board reads its list again at once after the save (the detail's own re-read ends with
    // the detail, which the user closes).
    {"entryEdit", -1, "frm웨이팅", [](QWidget& edit) { pressNamed(edit, "CMD_1"); }, "/vbPHP/Waittingorderedit.php",
     "/vbPHP/waittingorderload.php", "실패! 다시 시도해주세요.", {pressFirstPhone, pressing("CMD_1")}},
    {"registration", -1, "frm웨이팅", registerNewGuest, "/vbPHP/Waittingorder.php", "/vbPHP/waittingorderload.php",
     "실패! 다시 시도해주세요.", {pressing("CMD2")}},
    // A guest the lookup did not find becomes an associate member with the registration.
    {"associateMember", -1, "frm웨이팅",
     [](QWidget& registration) {
         for (const QChar digit : freshPhone())
             test::pressNamed(registration, QStringLiteral("CMD2_") + digit);
         // 검 색 finds no member: the memo opens, and goes with the associate membership.
         pressNamed(registration, "CMD_2");
         auto* memo = test::namedChild<QPlainTextEdit>(registration, "txt메모");
         ASSERT_TRUE(memo && !memo->isReadOnly());
         memo->setFocus();
         QTest::keyClicks(memo, QStringLiteral("quiet table"));
         pressNamed(registration, "CMD3_1");
         pressNamed(registration, "CMD_1");
     },
     "/program/RecommendPhoneShopMoveNoSMS.php",
     "/vbPHP/waittingorderload.php", "고객 메모를 저장하지 못했습니다.", {pressing("CMD2")}},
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->session() == nullptr; }, 10000));
    EXPECT_EQ(requestsTo("/Admin/functionedit.php").size(), 1u);
    EXPECT_TRUE(readLog().contains(QStringLiteral("Save_OnOff() ... 저장되었는지 알 수 없습니다. (보낸 뒤 취소됨)")))
        << readLog().toStdString();
}

// 예 to 로그아웃 or to 종료 while a write of a working window is on its way (the entry detail's
// call): the question warned of it, the window is closed, the write went once and is logged as
// unknown, and nothing more is said.
class EndCutTest : public EndQuestionsTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(EndCutTest, AnEndThatCutsAWorkingWindowsWriteLogsItUnknown)
{
    {
        const char* end = GetParam();
        const bool logout = QString::fromUtf8(end) == QStringLiteral("lbl로그아웃");
        test::MessageBoxScript boxes;
        QWidget* board = page(QStringLiteral("frm웨이팅"));
        ASSERT_TRUE(board);
        QWidget* endControl = nullptr;
        for (QWidget* control : m_window->findChildren<QWidget*>(QString::fromUtf8(end))) {
            if (control->window() == m_window.get())
                endControl = control;
        }
        ASSERT_TRUE(endControl);
        bool ended = false;
        m_window->setQuitHook([&] { ended = true; });
        service().setFault("/Admin/waitstatechange.php", shop::Fault::Slow, 1500);
        bool reached = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* detail = test::frontWindow();
            if (!reached) {
                if (!detail || !detail->objectName().startsWith(QStringLiteral("frm웨이팅_수정")) || GuardedWait::isActive())
                    return;
                reached = true;
                service().clearRequests();
                boxes.clear();
                // Pressed off the poll, which must go on watching during the press's wait.
                QTimer::singleShot(0, detail, [detail] { test::press(test::namedChild<QPushButton>(*detail, "CMD2_1")); });
                return;
            }
            if (requestsTo("/Admin/waitstatechange.php").empty())
                return;
            poll.stop();
            boxes.answerNext(MsgAnswer::Yes);
            test::press(endControl);
            // Ended, the program is gone; here the user closes what is left.
            if (!logout)
                QTimer::singleShot(0, m_window.get(), [] { closeWorkingWindows(); });
        });
        poll.start();
        test::pressCell(test::boardGrid(*board, 0), board::Col_연락처, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return (logout ? m_window->session() == nullptr : ended) && !test::frontWindow(); }, 10000));
        ASSERT_TRUE(reached);
        EXPECT_EQ(requestsTo("/Admin/waitstatechange.php").size(), 1u);
        ASSERT_FALSE(boxes.texts().isEmpty());
        EXPECT_EQ(boxes.texts().first(), (logout ? QStringLiteral("로그아웃 하시겠습니까?") : QStringLiteral("종료 하시겠습니까?"))
                                             + QStringLiteral("\n\n저장 중인 작업이 있습니다. 지금 끝내면 저장되었는지 알 수 없습니다."));
        EXPECT_TRUE(readLog().contains(QStringLiteral("cmd호출() ... 저장되었는지 알 수 없습니다. (보낸 뒤 취소됨)")))
            << readLog().toStdString();
        EXPECT_FALSE(writeOnItsWay());
        // What the detail said once the write was cut.
        EXPECT_EQ(boxes.texts().mid(1), QStringList{}) << boxes.texts().join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, EndCutTest, ::testing::Values("lbl로그아웃", "lblTerminate"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "logout" : "end");
                         });
