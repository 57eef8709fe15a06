// 종료 and 로그아웃 on the main window's bar while a working window is open over it, idle or
// waiting for its own load: each press, made through the window system as the user's mouse makes
// it, brings its question within half a second; 예 to 종료 ends the program within half a second,
// and 예 to 로그아웃 closes the working window and logs out.
#include "foundation/guarded_wait.h"
#include "foundation/message_box.h"
#include "foundation/working_windows.h"
#include "main_window_fixture.h"
#include "testsupport/windows/board_controls.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/board_pages.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace tn;

namespace {

// Each answer this late in the waiting cases: the press comes while the window's load waits.
constexpr int kLateMs = 1500;
// The end controls answer within this.
constexpr qint64 kAnswerMs = 500;

// One press on the road to the working window: a control of the window in front (the page at
// first), found by its name, or the first party's phone on the board.
struct Step
{
    const char* control;
    // The press opens the next window; otherwise the road goes on in the same one.
    bool opens = true;
};
constexpr const char* kFirstPhone = "<first phone>";

struct EndCase
{
    const char* name;
    // The top button of the page the road starts on (-1: the board, in front from the start),
    // and that page's name.
    int pageButton;
    const char* page;
    std::vector<Step> road;
    // The working window reached (the start of its objectName), and whether it loads on opening.
    const char* window;
    bool loads = true;
    // Answers late, so that the end control is pressed while the window's load waits.
    bool waiting = false;
    // 로그아웃 in place of 종료.
    bool logout = false;
    // A window that loads nothing on opening waits on this press of it: the end control is
    // pressed while its request is on its way.
    const char* waitPress = nullptr;
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class EndControlsOverWorkingWindowsTest : public test::MainWindowPagesTest, public ::testing::WithParamInterface<EndCase>
{
protected:
    void TearDown() override
    {
        service().clearFaults();
        // Whatever is still open is closed, the one in front first.
        for (int i = 0; i < 10 && test::frontWindow(); ++i) {
            closeFrontWindows();
            static_cast<void>(QTest::qWaitFor([] { return !test::frontWindow(); }, 1000)); // else the next round closes it
        }
        MainWindowPagesTest::TearDown();
    }

    // Closes the working windows, and a window that is modal instead (so that a case fails
    // rather than hangs).
    static void closeFrontWindows()
    {
        closeWorkingWindows();
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    }

    // Presses the end control as the user's mouse does: at its place on the screen, through the
    // window the mouse meets there, so that a window laid over the bar takes the press, and
    // whatever keeps the main window's input away keeps this press away too.
    void pressThroughTheWindowSystem(QWidget* control)
    {
        ASSERT_TRUE(control);
        ASSERT_TRUE(test::userCanSee(control));
        const QPoint at = control->mapToGlobal(control->rect().center());
        QWidget* met = windowUnderMouse(at);
        ASSERT_TRUE(met);
        m_coveredBy = met == m_window.get() ? QString() : met->objectName();
        QTest::mouseClick(met->windowHandle(), Qt::LeftButton, Qt::NoModifier, at - met->geometry().topLeft());
    }

    // The window a mouse meets at a point of the screen: the front-most of the windows up over
    // the main window (each over the one that opened it, a box over them all) whose shape holds
    // the point, else the main window.
    QWidget* windowUnderMouse(const QPoint& at) const
    {
        std::vector<QWidget*> fromFront;
        if (QWidget* modal = QApplication::activeModalWidget())
            fromFront.push_back(modal);
        for (QWidget* window = qobject_cast<QWidget*>(frontWorkingWindow()); window && window != m_window.get();
             window = openerOf(window))
            fromFront.push_back(window);
        fromFront.push_back(m_window.get());
        for (QWidget* window : fromFront) {
            const QPoint inside = at - window->geometry().topLeft();
            if (window->isVisible() && window->rect().contains(inside) && (window->mask().isEmpty() || window->mask().contains(inside)))
                return window;
        }
        return nullptr;
    }

    // The window a working window was opened over: the one the window system keeps it above.
    static QWidget* openerOf(QWidget* window)
    {
        const QWindow* below = window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (below && top->windowHandle() == below)
                return top;
        }
        return window->parentWidget() ? window->parentWidget()->window() : nullptr;
    }

    // A control of the main window's own bar (the working windows over it hold their own ✕).
    QWidget* barControl(const char* name) const
    {
        for (QWidget* control : m_window->findChildren<QWidget*>(QString::fromUtf8(name))) {
            if (control->window() == m_window.get())
                return control;
        }
        ADD_FAILURE() << "the main window has no " << name;
        return nullptr;
    }

    test::MessageBoxScript m_boxes;
    // The window the last press through the window system met in place of the main window.
    QString m_coveredBy;
};

} // namespace

TEST_P(EndControlsOverWorkingWindowsTest, TheEndControlsAnswerAtOnce)
{
    const EndCase& c = GetParam();
    if (c.pageButton >= 0)
        test::pressNamed(*m_window, QStringLiteral("TopCMD_%1").arg(c.pageButton));
    QWidget* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        page = m_window->findChild<QWidget*>(QString::fromUtf8(c.page));
        auto* wait = page ? page->findChild<QWidget*>(QStringLiteral("picWait")) : nullptr;
        return page && page->isVisible() && !GuardedWait::isActive() && (!wait || !wait->isVisible());
    }, 10000));
    QTest::qWait(200); // a real time window: a later first load of the page would start by now

    bool reached = false;
    bool sawWait = false;
    std::optional<QString> question;
    qint64 questionMs = -1;
    qint64 endMs = -1;
    QElapsedTimer sinceYes;
    bool ended = false;
    m_window->setQuitHook([&] {
        ended = true;
        endMs = sinceYes.elapsed();
    });

    // Makes step of the road in window, then arms the next step (or the end control) for the
    // window that the press opens: the press returns only once that window is closed. A window
    // on the road counts as open once it has been idle (no wait, enabled) for a moment.
    bool waitPressed = false;
    // A control of the window in front, or of the main window's bars (the top buttons, 문자내역).
    const auto pressOnTheRoad = [&](QWidget& window, const char* control) {
        const QString name = QString::fromUtf8(control);
        test::pressNamed(window.findChild<QWidget*>(name) ? window : *m_window, name);
    };
    std::function<void(size_t, QWidget&)> walk = [&](size_t step, QWidget& window) {
        if (!c.road[step].opens) {
            pressOnTheRoad(window, c.road[step].control);
            walk(step + 1, window);
            return;
        }
        const bool last = step + 1 == c.road.size();
        auto* poll = new QTimer(m_window.get());
        poll->setInterval(20);
        QWidget* before = test::frontWindow();
        auto idleSince = std::make_shared<QElapsedTimer>();
        auto ready = std::make_shared<test::ReadyFor>();
        QObject::connect(poll, &QTimer::timeout, [&, poll, step, last, before, idleSince, ready] {
            QWidget* front = test::frontWindow();
            if (!front || front == before || !front->isVisible())
                return;
            if (!last) {
                if (!(*ready)(front, !GuardedWait::isActive() && front->isEnabled()))
                    return;
                poll->stop();
                poll->deleteLater();
                walk(step + 1, *front);
                return;
            }
            // The window reached: waiting, the press comes once its load is on its way (a window
            // that loads nothing fails the case after a while); idle, once the load is in.
            if (c.waiting && c.waitPress && !waitPressed) {
                waitPressed = true;
                test::queuePress(test::namedChild<QWidget>(*front, QString::fromUtf8(c.waitPress)));
                return;
            }
            if (!idleSince->isValid())
                idleSince->start();
            const bool gaveUp = idleSince->elapsed() > 5000;
            if (!gaveUp && (c.waiting ? !GuardedWait::isActive() : GuardedWait::isActive()))
                return;
            poll->stop();
            poll->deleteLater();
            reached = front->objectName().startsWith(QString::fromUtf8(c.window));
            sawWait = GuardedWait::isActive();
            m_boxes.clear();
            m_boxes.answerNext(MsgAnswer::Yes);
            QElapsedTimer asked;
            asked.start();
            m_boxes.whileNextShown([&] {
                question = m_boxes.shown().isEmpty() ? QString() : m_boxes.shown().last().text;
                questionMs = asked.elapsed();
                sinceYes.start();
            });
            pressThroughTheWindowSystem(barControl(c.logout ? "lbl로그아웃" : "lblTerminate"));
            // Logged out, the windows closed themselves; else (or when no question came) the
            // user closes them.
            if (!c.logout || !question)
                closeFrontWindows();
        });
        poll->start();
        if (last && c.waiting)
            service().setFault("*", shop::Fault::Slow, kLateMs);
        if (QString::fromUtf8(c.road[step].control) == QString::fromUtf8(kFirstPhone))
            test::pressCell(test::boardGrid(window, 0), board::Col_연락처, 1);
        else
            pressOnTheRoad(window, c.road[step].control);
    };
    walk(0, *page);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !test::frontWindow() && !GuardedWait::isActive(); }, 20000));
    EXPECT_TRUE(reached) << c.window;
    EXPECT_EQ(sawWait, c.waiting);
    EXPECT_EQ(m_coveredBy.toStdString(), "") << "a window lies over the end control";
    ASSERT_TRUE(question) << "the end control brought no question";
    if (c.logout) {
        EXPECT_EQ(*question, QStringLiteral("로그아웃 하시겠습니까?"));
        // Logged out once the working window had closed: the bar offers the login.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return qobject_cast<QLabel*>(barControl("lbl로그아웃"))->text() == QStringLiteral("로그인");
        }, 5000));
    } else {
        EXPECT_EQ(*question, QStringLiteral("종료 하시겠습니까?"));
        EXPECT_TRUE(ended);
        EXPECT_GE(endMs, 0);
        EXPECT_LT(endMs, kAnswerMs);
    }
    EXPECT_GE(questionMs, 0);
    EXPECT_LT(questionMs, kAnswerMs);
}

namespace {

const EndCase kWindows[] = {
    {"registration", -1, "frm웨이팅", {{"CMD2"}}, "frm웨이팅_수기등록", false, false, false, "CMD_2"},
    {"menuPad", -1, "frm웨이팅", {{"CMD2"}, {"CMD_0"}}, "frmMenuSelectMain"},
    {"itemDialog", -1, "frm웨이팅", {{"CMD2"}, {"CMD_0"}, {"picMenu_0"}}, "frmMenuSelectSub", false},
    {"entryDetail", -1, "frm웨이팅", {{kFirstPhone}}, "frm웨이팅_수정"},
    {"editWindow", -1, "frm웨이팅", {{kFirstPhone}, {"CMD_1"}}, "frm웨이팅_수정A"},
    {"phrasePicker", 1, "frm설정_웨이팅", {{"CMD_7"}}, "frmCommentLoading"},
    {"phraseEditor", 1, "frm설정_웨이팅", {{"CMD_7"}, {"CMD_0"}}, "frmComment"},
    {"categoryEditor", 2, "frm메뉴설정", {{"CMD3"}}, "frm메뉴설정_대분류"},
    {"optionEditor", 2, "frm메뉴설정", {{"sspMenu0", false}, {"CMD4"}}, "frm메뉴설정_옵션메뉴", false},
    {"orderWindow", 2, "frm메뉴설정", {{"CMD5"}}, "frm메뉴설정_순서변경", false},
    {"approvalList", -1, "frm웨이팅", {{"TopCMD_5"}}, "frmVlm관리자용앱_승인리스트"},
    {"messageHistory", -1, "frm웨이팅", {{"lbl문자내역"}}, "frmVlm문자내역"},
    // The pad covers the main window, the option dialog (the first tile's item has option
    // groups) reaches down over 로그아웃, the plain one (the second tile's) stays above the bar.
    {"plainItemDialog", -1, "frm웨이팅", {{"CMD2"}, {"CMD_0"}, {"picMenu_1"}}, "frmMenuSelectSubA", false},
};

const EndCase& windowCase(const char* name)
{
    return *std::ranges::find_if(kWindows, [name](const EndCase& c) { return std::string_view(c.name) == name; });
}

std::vector<EndCase> endCases()
{
    std::vector<EndCase> cases;
    for (const EndCase& c : kWindows) {
        EndCase idle = c;
        cases.push_back(idle);
        if (!c.loads && !c.waitPress)
            continue;
        EndCase waiting = c;
        waiting.waiting = true;
        cases.push_back(waiting);
    }
    for (const char* name : {"entryDetail", "registration", "menuPad", "itemDialog", "plainItemDialog"}) {
        EndCase logout = windowCase(name);
        logout.logout = true;
        cases.push_back(logout);
    }
    return cases;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(WorkingWindows, EndControlsOverWorkingWindowsTest, ::testing::ValuesIn(endCases()),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name) + (info.param.waiting ? "Waiting" : "Idle")
                                 + (info.param.logout ? "Logout" : "");
                         });
