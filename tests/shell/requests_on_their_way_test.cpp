// Every press and first load that sends a request, against a stand-in that answers every path
// late: while the request is on its way the window's clock keeps ticking, a press on another
// control comes to nothing, "종료" asks its question at once (answered 아니오, the press goes
// on), and the press sends its requests once each, in the order it sends them with a quick
// service. Once the wait has lasted a moment the window shows it: every control it refuses is
// drawn shut and a wait picture turns; afterwards each control is as it was.
#include "foundation/guarded_wait.h"
#include "main_window_fixture.h"
#include "shell/main_window/main_window.h"
#include "shell/program_wiring_gui.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/on_its_way_probe.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace tn;
using namespace Qt::StringLiterals;

namespace {

// Each answer this late: long enough to watch the wait, short enough for a table of cases.
constexpr int kLateMs = 1200;

// PressCase::pageButton of a control of the main window itself (no page opened first).
constexpr int kMainWindowControl = -2;

struct PressCase
{
    const char* name;
    // The page the press is made on, opened by its top button first (-1: the board, in front
    // from the start). When the control is a top button itself, its request is the page's first
    // load.
    int pageButton;
    const char* page;
    // The control pressed on the page (its objectName among the page's own children).
    const char* control;
    // A top button of another page: pressed during the wait, it must come to nothing.
    int otherButton;
    // The requests of the press, in order.
    std::vector<std::string> requests;
    // The last box the user met: the end's question, answered 아니오, unless the press ends with
    // a box of its own after its requests.
    const char* lastBox = "종료 하시겠습니까?";
    // The press opens a window modally, which the user closes once its first load is in (the
    // requests then include what closing it sends).
    bool modal = false;
    // A request the press hands to the board's worker: sent once, in no fixed order with the
    // press's own (left out of requests).
    const char* byTheWorker = nullptr;
    // What the user does on the page before the press (ticks a party, types a name).
    void (*prepare)(QWidget& page) = nullptr;
};

void PrintTo(const PressCase& press, std::ostream* os)
{
    *os << press.name;
}

// The shown controls of the window that a user presses or types into, the end controls (which
// answer during every wait) left out.
std::vector<QWidget*> inputControls(const QWidget& window)
{
    std::vector<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
            || qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget)
            || qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget)
            || qobject_cast<QAbstractSpinBox*>(widget);
        if (input && widget->window() == &window && widget->isVisible() && !allowedDuringWait(widget))
            controls.push_back(widget);
    }
    return controls;
}

QString controlName(const QWidget* control)
{
    return control->objectName().isEmpty() ? QString::fromUtf8(control->metaObject()->className()) : control->objectName();
}

// What the window shows of a wait: the controls still drawn ready, and whether a wait picture
// turns over it.
QString waitLook(const QWidget& window)
{
    QStringList ready;
    for (const QWidget* control : inputControls(window)) {
        if (control->isEnabled())
            ready.append(controlName(control));
    }
    bool turning = false;
    for (const QWidget* picture : window.findChildren<QWidget*>(QStringLiteral("picWait")))
        turning = turning || picture->isVisible();
    return QStringLiteral("ready: [%1], wait picture %2").arg(ready.join(u' '), turning ? u"shown"_s : u"hidden"_s);
}
// How a window drawn shut looks.
const QString kDrawnShut = u"ready: [], wait picture shown"_s;

// Each shown control of the window and whether it is enabled, to compare after a wait.
struct ControlStates
{
    explicit ControlStates(const QWidget& window)
    {
        for (QWidget* control : inputControls(window))
            states.emplace_back(control, control->isEnabled());
    }
    // The controls still shown whose state is not the one taken.
    QStringList changed() const
    {
        QStringList names;
        for (const auto& [control, enabled] : states) {
            if (control && control->isVisible() && control->isEnabled() != enabled)
                names.append(controlName(control) + (enabled ? u" shut"_s : u" ready"_s));
        }
        return names;
    }
    std::vector<std::pair<QPointer<QWidget>, bool>> states;
};

// The writes among the presses' first requests.
bool isWrite(const std::string& path)
{
    static const std::vector<std::string> writes = {"/program/waitsave.php", "/Admin/opentimeedit.php",
                                                    "/program/smskakaosettingedit.php", "/program/shopkakaotemplateEdit.php",
                                                    "/Admin/functionedit.php", "/program/waitsaveDirect.php",
                                                    "/Admin/waitstateOldNew.php", "/Admin/menuadd.php"};
    return std::find(writes.begin(), writes.end(), path) != writes.end();
}

// The board's own refresh runs off the window's thread on its timer, whatever the press does.
bool isBoardRefresh(const std::string& path)
{
    return path == "/vbPHP/waittingorderload.php" || path == "/vbPHP/MemberAnalyzeLoading1.php";
}

class RequestsOnTheirWayTest : public test::MainWindowPagesTest, public ::testing::WithParamInterface<PressCase>
{
protected:
    void TearDown() override
    {
        service().clearFaults();
        MainWindowPagesTest::TearDown();
    }

    QWidget* page(const char* name) const { return MainWindowPagesTest::page(QString::fromUtf8(name)); }
    QPushButton* topButton(int index) const
    {
        return test::namedChild<QPushButton>(*m_window, QStringLiteral("TopCMD_%1").arg(index));
    }

    // What the user sees in front: the page of the main window, and a modal window over it.
    QString shown() const
    {
        QMdiSubWindow* front = mdi()->activeSubWindow();
        QString text = front && front->widget() ? front->widget()->objectName() : QStringLiteral("-");
        if (QWidget* modal = test::frontWindow())
            text += QStringLiteral(" / ") + modal->objectName();
        return text;
    }

    // The page is in front, its wait picture gone and no wait on its way.
    bool pageSettled(const char* name) const
    {
        QWidget* shownPage = page(name);
        auto* wait = shownPage ? shownPage->findChild<QWidget*>(QStringLiteral("picWait")) : nullptr;
        QMdiSubWindow* front = mdi()->activeSubWindow();
        return shownPage && front && front->widget() == shownPage && (!wait || !wait->isVisible())
            && !GuardedWait::isActive();
    }

    // The requests received since the press, the board's own refresh left out.
    std::vector<std::string> requestsOfThePress()
    {
        std::vector<std::string> paths;
        for (const std::string& path : test::requestPaths(service())) {
            if (!isBoardRefresh(path))
                paths.push_back(path);
        }
        return paths;
    }

    test::MessageBoxScript m_boxes;
};

} // namespace

TEST_P(RequestsOnTheirWayTest, TheWindowLivesRefusesOtherPressesAndAnswersTheEndWhileItsRequestIsOnItsWay)
{
    const PressCase& press = GetParam();
    QWidget* control = nullptr;
    const bool onMainWindow = press.pageButton == kMainWindowControl
        || QString::fromUtf8(press.control).startsWith(QStringLiteral("TopCMD_"));
    if (!onMainWindow) {
        if (press.pageButton >= 0)
            test::press(topButton(press.pageButton));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageSettled(press.page); }, 10000));
        // A real time window: a later first load of the page would start by now.
        QTest::qWait(200);
        ASSERT_TRUE(pageSettled(press.page));
        const QString name = QString::fromUtf8(press.control);
        control = page(press.page)->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (!control)
            control = page(press.page)->findChild<QWidget*>(name);
        ASSERT_TRUE(control) << press.control;
        if (press.prepare)
            press.prepare(*page(press.page));
    } else {
        control = test::namedChild<QWidget>(*m_window, press.control);
        ASSERT_TRUE(control) << press.control;
    }
    m_boxes.clear();
    service().clearRequests();
    service().setFault("*", shop::Fault::Slow, kLateMs);
    const ControlStates before(*m_window);

    test::OnItsWayProbe probe(service(), m_boxes, [&] { return shown(); });
    // The window of the press: the main window, or the window the press opened.
    probe.lookDuringWait([&] {
        QWidget* window = press.modal ? test::frontWindow() : m_window.get();
        return window ? waitLook(*window) : u"no window"_s;
    });
    probe.pressDuringWait(topButton(press.otherButton));
    probe.endDuringWait(test::namedChild<QWidget>(*m_window, QStringLiteral("lblTerminate")));
    // The user closes a window the press opened once its load is in (the press returns then).
    QTimer closer;
    if (press.modal) {
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* window = qobject_cast<QDialog*>(test::frontWindow());
            if (!window || GuardedWait::isActive() || requestsOfThePress().empty()
                || !waitLook(*window).endsWith(u"hidden"_s))
                return;
            closer.stop();
            window->reject();
        });
        closer.start();
    }
    const test::OnItsWayProbe::Seen seen = probe.run([&] { test::press(control); });

    test::expectLivedAndRefused(seen);
    ASSERT_TRUE(seen.waited);
    // 종료 asked its question at once; during a write it says that ending now leaves it unknown.
    ASSERT_TRUE(seen.endPressed);
    ASSERT_TRUE(seen.endQuestion) << "종료 brought no question during the wait";
    const QString endQuestion = isWrite(press.requests.front())
        ? QStringLiteral("종료 하시겠습니까?\n\n저장 중인 작업이 있습니다. 지금 끝내면 저장되었는지 알 수 없습니다.")
        : QStringLiteral("종료 하시겠습니까?");
    EXPECT_EQ(*seen.endQuestion, endQuestion);
    EXPECT_LT(seen.endAnsweredMs, 300);
    EXPECT_EQ(seen.lookDuring.toStdString(), kDrawnShut.toStdString());

    // After 아니오 the press went on: its requests came, each once and in its order.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return requestsOfThePress().size() >= press.requests.size() && !GuardedWait::isActive();
    }, 20000)) << ::testing::PrintToString(requestsOfThePress());
    // A real time window: a request asked twice would come by now, after a late answer.
    QTest::qWait(kLateMs + 300);
    std::vector<std::string> sent = requestsOfThePress();
    if (press.byTheWorker) {
        EXPECT_EQ(std::erase(sent, std::string(press.byTheWorker)), 1u) << press.byTheWorker;
    }
    EXPECT_EQ(sent, press.requests);
    // A save's own question may come before its request; after the 아니오 no box came.
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    const QString lastBox = QString::fromUtf8(press.lastBox) == QStringLiteral("종료 하시겠습니까?") ? endQuestion
                                                                                                 : QString::fromUtf8(press.lastBox);
    EXPECT_EQ(m_boxes.texts().last(), lastBox) << m_boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(m_window->isHidden()) << "the 아니오 ended the program";
    // Drawn whole again: every control as it was before the press.
    EXPECT_EQ(before.changed(), QStringList());
    // A top button's page is in front under its lit button, also after the 아니오 to 종료.
    if (auto* top = qobject_cast<QPushButton*>(control); top && top->objectName().startsWith(u"TopCMD_"_s) && !press.modal) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return pageSettled(press.page); }, 5000)) << shown().toStdString();
        EXPECT_TRUE(top->isChecked());
    }
    // The board's worker may still turn the board's own picture over a load it was handed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return waitLook(*m_window).endsWith(u"hidden"_s); }, 10000))
        << waitLook(*m_window).toStdString();
}

// The first loads of the pages the top buttons open.
const PressCase kFirstLoads[] = {
    {"waitingSettingsFirstLoad", 0, "frm설정_웨이팅", "TopCMD_1", 3,
     {"/program/waitloading.php", "/Admin/functioncheck.php", "/program/checkkakaosms.php",
      "/program/shopkakaotemplateLoad.php"}},
    {"catalogueFirstLoad", 0, "frm메뉴설정", "TopCMD_2", 1, {"/Admin/categoryloading.php", "/Admin/menuloading1.php"}},
    {"couponsFirstLoad", 0, "frm포인트쿠폰", "TopCMD_3", 1, {"/vbPHP/couponload.php", "/vbPHP/couponload.php"}},
};
INSTANTIATE_TEST_SUITE_P(FirstLoads, RequestsOnTheirWayTest, ::testing::ValuesIn(kFirstLoads),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The tabs of 쿠폰설정: each loads its page.
const PressCase kCouponTabs[] = {
    {"snsEvents", 3, "frm포인트쿠폰", "CMD0", 1, {"/vbPHP/SNSLoad.php"}},
    {"snsApplications", 3, "frm포인트쿠폰", "CMD1", 1, {"/Admin/snsorderLoad.php"}},
    {"recommendation", 3, "frm포인트쿠폰", "CMD2", 1, {"/vbPHP/ShopRecommendLoading.php"}},
    {"coupons", 3, "frm포인트쿠폰", "CMD3", 1, {"/vbPHP/couponload.php"}},
    {"firstSignup", 3, "frm포인트쿠폰", "CMD4", 1, {"/program/FirstSignupLoading.php"}},
};
INSTANTIATE_TEST_SUITE_P(CouponTabs, RequestsOnTheirWayTest, ::testing::ValuesIn(kCouponTabs),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The saves of 웨이팅설정.
const PressCase kWaitingSettingsSaves[] = {
    {"saveSettings", 1, "frm설정_웨이팅", "CMD_6", 3, {"/program/waitsave.php", "/program/waitloading.php"}},
    {"saveOpeningHours", 1, "frm설정_웨이팅", "CMD_8", 3, {"/Admin/opentimeedit.php", "/Admin/functioncheck.php"}},
    {"saveKakao", 1, "frm설정_웨이팅", "CMD_9", 3, {"/program/smskakaosettingedit.php", "/program/checkkakaosms.php"}},
    {"saveKakaoText", 1, "frm설정_웨이팅", "CMD_10", 3, {"/program/shopkakaotemplateEdit.php", "/program/shopkakaotemplateLoad.php"}},
};
INSTANTIATE_TEST_SUITE_P(WaitingSettingsSaves, RequestsOnTheirWayTest, ::testing::ValuesIn(kWaitingSettingsSaves),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The board's switches: each saves the switch, then reads back what the service holds (바로입장
// also has the board's worker read the settings again; the view switch reads them back, and the
// worker reads the list again).
const PressCase kBoardSwitches[] = {
    {"onSiteSwitch", -1, "frm웨이팅", "cmdOnOff0", 1, {"/Admin/functionedit.php", "/Admin/functioncheck.php"}},
    {"appSwitch", -1, "frm웨이팅", "cmdOnOff1", 1, {"/Admin/functionedit.php", "/Admin/functioncheck.php"}},
    {"directEntrySwitch", -1, "frm웨이팅", "cmdOnOff2", 1, {"/program/waitsaveDirect.php", "/Admin/functioncheck.php"},
     "종료 하시겠습니까?", false, "/program/waitloading.php"},
    {"viewSwitch", -1, "frm웨이팅", "ViewOnOff", 1, {"/Admin/functioncheck.php"}, "종료 하시겠습니까?", false,
     "/program/waitloading.php"},
};
INSTANTIATE_TEST_SUITE_P(BoardSwitches, RequestsOnTheirWayTest, ::testing::ValuesIn(kBoardSwitches),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The board's 직전복구: it asks the service for the last change to undo.
const PressCase kBoardChanges[] = {
    // The stand-in holds no change of this session to undo: the check is what waits.
    {"undo", -1, "frm웨이팅", "CMD6", 1, {"/Admin/waitstateOldNew.php"}, "이전 내용이 없습니다!"},
};
INSTANTIATE_TEST_SUITE_P(BoardChanges, RequestsOnTheirWayTest, ::testing::ValuesIn(kBoardChanges),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The catalogue's 등 록 of a new item named on its form: it saves, then reads the menu again.
void nameNewItem(QWidget& catalogue)
{
    auto* name = test::namedChild<QLineEdit>(catalogue, "상품명");
    name->setFocus();
    name->setText(QStringLiteral("새 메뉴"));
}

const PressCase kCatalogueSaves[] = {
    {"registerItem", 2, "frm메뉴설정", "CMD6", 1, {"/Admin/menuadd.php", "/Admin/menuloading1.php"}, "종료 하시겠습니까?", false, nullptr, nameNewItem},
};
INSTANTIATE_TEST_SUITE_P(CatalogueSaves, RequestsOnTheirWayTest, ::testing::ValuesIn(kCatalogueSaves),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The windows the main window opens modally, which load after they first show.
const PressCase kModalFirstLoads[] = {
    {"approvalsFirstLoad", kMainWindowControl, "", "TopCMD_5", 1, {"/qrform/TokenAdminLoadingWait.php"}, "종료 하시겠습니까?", true},
    {"messageHistoryFirstLoad", kMainWindowControl, "", "lbl문자내역", 1, {"/vbPHP/smsload.php"}, "종료 하시겠습니까?", true},
};
INSTANTIATE_TEST_SUITE_P(ModalFirstLoads, RequestsOnTheirWayTest, ::testing::ValuesIn(kModalFirstLoads),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The category editor of 상품설정: it loads after it first shows, and the page reads its
// categories and menu again once the editor is closed.
const PressCase kEditorFirstLoads[] = {
    {"categoryEditorFirstLoad", 2, "frm메뉴설정", "CMD3", 1,
     {"/Admin/categoryloading.php", "/Admin/categoryloading.php", "/Admin/menuloading1.php"}, "종료 하시겠습니까?", true},
};
INSTANTIATE_TEST_SUITE_P(EditorFirstLoads, RequestsOnTheirWayTest, ::testing::ValuesIn(kEditorFirstLoads),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });
