#include "waiting_settings/approvals/approval_dialog.h"
#include "testsupport/windows/modal_watch.h"
#include "waiting_settings/approvals/approval_list_window.h"
#include "waiting_settings/message_history_window.h"

#include "foundation/clock.h"
#include "foundation/grid/grid_widget.h"
#include "shop_service/settings.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/request_moments.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tn;
using test::chooseFromDropDown;
using test::press;
using test::pressCell;
using test::namedChild;
using test::tick;

namespace {

// The grid of a list window, where its rows are shown.
Grid& gridOf(QWidget& window)
{
    return *namedChild<Grid>(window, "SPR_0");
}

// The window whole on screen, with its title and its close mark.
void expectWhole(QWidget& window, const QString& name)
{
    test::expectWindowWhole(window, namedChild<QLabel>(window, "lblTitle"), namedChild<QLabel>(window, "lblTerminate"), name);
}

const char* kList = "/qrform/TokenAdminLoadingWait.php";
const char* kEdit = "/qrform/TokenAdminStateEditWait.php";
const char* kHistory = "/vbPHP/smsload.php";

// The window's wait picture is up.
bool waitShown(const QWidget& window)
{
    // A window that has no such picture counts as not waiting.
    const auto* wait = window.findChild<QWidget*>(QStringLiteral("picWait"));
    return wait && wait->isVisible();
}

// Runs step once inside the approval dialog when it has opened (a modal loop of its own).
void whenDialogOpens(QObject* context, std::function<void(frmVlm관리자용앱_승인*)> step)
{
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, step] {
        auto* dialog = dynamic_cast<frmVlm관리자용앱_승인*>(test::frontWindow());
        // Open once it shows the request it was opened on, its name box taking the typing.
        if (!dialog || !dialog->isVisible() || dialog->focusWidget() != namedChild<QLineEdit>(*dialog, "txt이름"))
            return;
        // The timer stops before step runs: step may bring up message boxes with event loops of
        // their own, where another tick would run it a second time. Deletion is deferred because
        // this lambda belongs to the timer's connection and is still running.
        poll->stop();
        poll->deleteLater();
        step(dialog);
    });
    poll->start(5);
}

class ApprovalsTest : public test::ServiceTest
{
protected:
    // Row 1 of the list is request 11, approved and filling the user limit of 1. Row 2 is request
    // 12, refused, and is the one most tests open.
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({"settings": {"userLimit": 1, "staffRequests": [
            {"num": 11, "phone": "010-1111-2222", "name": "홀", "yn": "Y"},
            {"num": 12, "phone": "010-3333-4444", "name": "주방", "yn": "N"}]}})")
            .object();
    }

    void open(frmVlm관리자용앱_승인리스트& list)
    {
        // Counted before the window is shown, so a second window in the same test waits for its
        // own request and not for an earlier one.
        const size_t asked = requestsTo(kList).size();
        // Armed before show, because showing the window is what brings the first activation.
        list.armFirstActivation();
        list.show();
        // Loaded once its list was asked for and the wait picture is gone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(kList).size() > asked && !waitShown(list); }));
    }

    // While watcher runs, a dialog that opens over list is closed at once and opened is set.
    static void closeAnyDialogOver(QWidget& list, QTimer& watcher, bool& opened)
    {
        // The timer holds references to list and opened, so it must stop or be destroyed before
        // them. The callers declare it last, which gives that order.
        QObject::connect(&watcher, &QTimer::timeout, [&list, &opened] {
            if (QWidget* modal = test::frontWindow(); modal && modal != &list) {
                opened = true;
                modal->close();
            }
        });
        watcher.start(5);
    }

    using SettingsRequest = shop::SettingsState::StaffRequest;

    // Returns a copy taken under the service's lock, so it can be read afterwards without it. A
    // number the service does not hold gives a default record.
    SettingsRequest request(long long num)
    {
        return m_service->withLock([num](shop::ShopService& s) {
            for (const auto& r : s.state<shop::SettingsState>().staffRequests) {
                if (r.num == num)
                    return r;
            }
            return shop::SettingsState::StaffRequest{};
        });
    }
};

struct AnswerCase
{
    // Becomes the last part of the test's name, so it may hold no blanks or punctuation.
    const char* name;
    const char* answer; // nullptr: the stand-in's own answer
    bool approve;
    // The box expected after the question whether to save has been answered.
    const char* message;
    // Whether the dialog goes away by itself after that box.
    bool closes;
};

class ApprovalAnswers : public ApprovalsTest, public ::testing::WithParamInterface<AnswerCase>
{
};

} // namespace

TEST_F(ApprovalsTest, TheListShowsTheRequestsAndOnlyTheArrowOpensOne)
{
    frmVlm관리자용앱_승인리스트 list(session());
    open(list);
    expectWhole(list, QStringLiteral("frmVlm관리자용앱_승인리스트"));
    EXPECT_EQ(namedChild<QLabel>(list, "lblTitle")->text(), QStringLiteral("WaitDesk"));
    // The close mark is as large as the other windows' (theirs stand about 14 pixels high).
    EXPECT_GE(test::drawnArea(namedChild<QLabel>(list, "lblTerminate")).height(), 12);
    ASSERT_EQ(requestsTo(kList).size(), 1u);
    EXPECT_EQ(requestsTo(kList)[0].keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("types")}));
    Grid& grid = gridOf(list);
    ASSERT_EQ(grid.maxRows(), 2) << readLog(QStringLiteral("_WinHttp")).toStdString();
    // Cells are addressed column first, and the requests start at row 1. Column 1 carries the
    // request's number and is hidden from the user.
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("12"));
    EXPECT_EQ(grid.text(2, 2), QStringLiteral("주방"));
    EXPECT_EQ(grid.text(3, 2), QStringLiteral("010-3333-4444"));
    EXPECT_EQ(grid.text(4, 1), QStringLiteral("승인"));
    EXPECT_EQ(grid.text(4, 2), QStringLiteral("거부"));
    EXPECT_EQ(grid.text(5, 1), QStringLiteral("→"));
    EXPECT_TRUE(grid.isColHidden(1));

    bool opened = false;
    QTimer watcher;
    closeAnyDialogOver(list, watcher, opened);
    // Presses above the first row, in column 0 and on the name, phone and state cells; the arrow
    // cells of column 5 are left out because they do open the dialog.
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{2, 0}, {5, 0}, {0, 1}, {2, 1}, {3, 1}, {4, 2}})
        pressCell(grid, col, row);
    const QRect lastArrow = grid.cellArea(5, 2).rect;
    test::pressRowsArea(grid, {lastArrow.center().x(), lastArrow.bottom() + 30}); // below the last row
    QTest::qWait(20); // a real time window: a dialog the press opened would be up by now
    EXPECT_FALSE(opened);
    // Still the one request of the opening: none of these presses reloaded the list either.
    EXPECT_EQ(requestsTo(kList).size(), 1u);

    press(namedChild<QLabel>(list, "lblTerminate"));
    EXPECT_FALSE(list.isVisible());
}

TEST_F(ApprovalsTest, TheDialogOpensOverTheDarkenedListAndTheListReloadsAfterItCloses)
{
    test::MessageBoxScript boxes;
    frmVlm관리자용앱_승인리스트 list(session());
    open(list);
    QString phone, name;
    // The step writes into these locals while the press below is still on the stack, so capturing
    // them by reference is sound. They are checked after the press returns.
    bool refusing = false, shadowShown = false, closedByItsLabel = false;
    whenDialogOpens(&list, [&](frmVlm관리자용앱_승인* dialog) {
        phone = namedChild<QLabel>(*dialog, "lbl휴대번호")->text();
        name = namedChild<QLineEdit>(*dialog, "txt이름")->text();
        refusing = namedChild<QRadioButton>(*dialog, "opt거부")->isChecked();
        // The shadow must be visible and also hold a picture, since a visible label without one
        // would darken nothing.
        shadowShown = namedChild<QLabel>(list, "picShadow")->isVisible() && !namedChild<QLabel>(list, "picShadow")->pixmap().isNull();
        expectWhole(*dialog, QStringLiteral("frmVlm관리자용앱_승인"));
        EXPECT_GE(test::drawnArea(namedChild<QLabel>(*dialog, "lblTerminate")).height(), 12);
        press(namedChild<QLabel>(*dialog, "lblTerminate"));
        closedByItsLabel = !dialog->isVisible();
    });
    pressCell(gridOf(list), 5, 2);
    EXPECT_EQ(phone, QStringLiteral("010-3333-4444"));
    EXPECT_EQ(name, QStringLiteral("주방"));
    EXPECT_TRUE(refusing);
    EXPECT_TRUE(shadowShown);
    EXPECT_TRUE(closedByItsLabel);
    EXPECT_FALSE(namedChild<QLabel>(list, "picShadow")->isVisible());
    // Closing by the label is no save, so nothing may go to the edit path.
    EXPECT_TRUE(requestsTo(kEdit).empty());
    EXPECT_EQ(requestsTo(kList).size(), 2u); // the close label reloads too
}

// The main window hangs over the bottom right corner of the screen (moved there, or left by a
// screen that shrank): the list and its dialog, placed over it, come up whole on the screen less
// its panels.
TEST_F(ApprovalsTest, OverAMainWindowNearTheScreensEdgeTheListAndItsDialogAreWhole)
{
    test::MessageBoxScript boxes;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.resize(1024, 768);
    // Puts the window's top left corner 200 pixels left of and 150 above the area's bottom right
    // corner, so most of its 1024 by 768 lies off the screen.
    main.move(area.bottomRight() - QPoint(200, 150));
    main.show();
    test::FakeMainWindow fakeMain;
    // The list and the dialog are placed relative to this widget. It is declared before both
    // fakeMain and the list and so outlives them.
    fakeMain.dim = &main;
    frmVlm관리자용앱_승인리스트 list(session());
    open(list);
    QRect dialogPlace;
    whenDialogOpens(&list, [&](frmVlm관리자용앱_승인* dialog) {
        dialogPlace = dialog->frameGeometry();
        press(namedChild<QLabel>(*dialog, "lblTerminate"));
    });
    pressCell(gridOf(list), 5, 2);
    // A default QRect is invalid, so this fails if the dialog never opened and the step never
    // recorded its place.
    ASSERT_TRUE(dialogPlace.isValid());
    EXPECT_TRUE(area.contains(dialogPlace)) << dialogPlace.x() << "," << dialogPlace.y() << " in " << area.width() << "x" << area.height();
    // The dialog may be pushed back onto the screen but must still overlap the main window it
    // belongs to.
    EXPECT_TRUE(dialogPlace.intersects(main.frameGeometry()));
    // A list larger than the screen keeps its top left corner on the area's.
    const QRect listPlace = list.frameGeometry();
    if (listPlace.width() <= area.width() && listPlace.height() <= area.height()) {
        EXPECT_TRUE(area.contains(listPlace));
    } else {
        EXPECT_TRUE(area.contains(listPlace.topLeft()));
    }
}

TEST_F(ApprovalsTest, TheDialogPreselectsTheRequestsState)
{
    // An owner who opens an approved device only to correct its name must not revoke it.
    for (const auto& [row, approved] : std::vector<std::pair<int, bool>>{{1, true}, {2, false}}) {
        SCOPED_TRACE(row);
        test::MessageBoxScript boxes;
        frmVlm관리자용앱_승인리스트 list(session());
        open(list);
        bool approving = false, refusing = false;
        // Both buttons are read, so a dialog that opens with neither of them chosen fails as well.
        whenDialogOpens(&list, [&](frmVlm관리자용앱_승인* dialog) {
            approving = namedChild<QRadioButton>(*dialog, "opt승인")->isChecked();
            refusing = namedChild<QRadioButton>(*dialog, "opt거부")->isChecked();
            press(namedChild<QLabel>(*dialog, "lblTerminate"));
        });
        pressCell(gridOf(list), 5, row);
        EXPECT_EQ(approving, approved);
        EXPECT_EQ(refusing, !approved);
        EXPECT_TRUE(requestsTo(kEdit).empty());
    }
}

TEST_P(ApprovalAnswers, TheAnswerDecidesWhetherTheDialogCloses)
{
    const AnswerCase& c = GetParam();
    // Tests the pointer and not the text: an empty string still installs a handler, one that
    // answers with nothing.
    if (c.answer) {
        const std::string answer = c.answer;
        m_service->on(kEdit, [answer](const shop::Request&) { return answer; });
    }
    test::MessageBoxScript boxes;
    frmVlm관리자용앱_승인리스트 list(session());
    open(list);
    bool stillOpen = false;
    whenDialogOpens(&list, [&](frmVlm관리자용앱_승인* dialog) {
        namedChild<QLineEdit>(*dialog, "txt이름")->setText(QStringLiteral("주방 & 홀"));
        tick(c.approve ? namedChild<QRadioButton>(*dialog, "opt승인") : namedChild<QRadioButton>(*dialog, "opt거부"));
        // The press asks for confirmation first. No answer is scripted here, and the save then
        // goes ahead.
        press(namedChild<QPushButton>(*dialog, "CMD_0"));
        stillOpen = dialog->isVisible();
        // A dialog that stayed open has to be closed by hand, or the press on the arrow below
        // would not return.
        if (stillOpen)
            dialog->reject();
    });
    pressCell(gridOf(list), 5, 2);
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("해당내용을 저장하시겠습니까?"), QString::fromUtf8(c.message)}));
    EXPECT_EQ(stillOpen, !c.closes);
    ASSERT_EQ(requestsTo(kEdit).size(), 1u);
    const shop::Request sent = requestsTo(kEdit)[0];
    EXPECT_EQ(sent.keys().mid(2), (QStringList{QStringLiteral("memot"), QStringLiteral("YNt"), QStringLiteral("numt")}));
    // The & in the name arrives as part of the field and does not split it.
    EXPECT_EQ(sent.field(QStringLiteral("memot")), QStringLiteral("주방 & 홀"));
    EXPECT_EQ(sent.field(QStringLiteral("numt")), QStringLiteral("12"));
    // One request for the opening and one after the dialog closed: the list reloads whether the
    // save succeeded or not.
    EXPECT_EQ(requestsTo(kList).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ApprovalAnswers,
    ::testing::Values(AnswerCase{"refusal", nullptr, false, "적용완료!", true},
                      AnswerCase{"beyondTheUsers", nullptr, true, "허용된 사용자수를 초과하였습니다!", true},
                      AnswerCase{"failure", "실패", true, "실패!", false},
                      AnswerCase{"noAnswer", "", true, "실패!", false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(ApprovalsTest, AnApprovedNameIsStoredAndListed)
{
    // With room for two users, request 12 can be approved beside 11.
    m_service->withLock([](shop::ShopService& s) { s.state<shop::SettingsState>().userLimit = 2; });
    test::MessageBoxScript boxes;
    frmVlm관리자용앱_승인리스트 list(session());
    open(list);
    whenDialogOpens(&list, [&](frmVlm관리자용앱_승인* dialog) {
        namedChild<QLineEdit>(*dialog, "txt이름")->setText(QStringLiteral("주방 태블릿"));
        tick(namedChild<QRadioButton>(*dialog, "opt승인"));
        // Applies to the next box alone, so the first press is declined and the second one goes
        // through.
        boxes.answerNext(MsgAnswer::No);
        press(namedChild<QPushButton>(*dialog, "CMD_0")); // No: nothing sent, still open
        if (dialog->isVisible())
            press(namedChild<QPushButton>(*dialog, "CMD_0"));
    });
    pressCell(gridOf(list), 5, 2);
    // Two presses but one request, which shows that the declined one sent nothing.
    ASSERT_EQ(requestsTo(kEdit).size(), 1u);
    EXPECT_EQ(request(12).yn, QStringLiteral("Y"));
    EXPECT_EQ(gridOf(list).text(2, 2), QStringLiteral("주방 태블릿"));
    EXPECT_EQ(gridOf(list).text(4, 2), QStringLiteral("승인"));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("적용완료!")));
    // Every box carries the program's name, as the login and the main window show it.
    for (const MsgRequest& box : boxes.shown())
        EXPECT_EQ(box.title, QStringLiteral("WaitDesk"));
}

// An emptied name would be stored and wipe the staff member's name in the list.
TEST_F(ApprovalsTest, AnEmptiedNameIsRefusedAndNothingIsSent)
{
    test::MessageBoxScript boxes;
    frmVlm관리자용앱_승인리스트 list(session());
    open(list);
    const QString listed = gridOf(list).text(2, 2);
    ASSERT_FALSE(listed.isEmpty());
    QStringList shown;
    bool stillOpen = false;
    whenDialogOpens(&list, [&](frmVlm관리자용앱_승인* dialog) {
        for (const char* typed : {"", "   "}) {
            for (QRadioButton* choice : {namedChild<QRadioButton>(*dialog, "opt승인"), namedChild<QRadioButton>(*dialog, "opt거부")}) {
                // Cleared in each round so that shown gains just the boxes of this press.
                boxes.clear();
                namedChild<QLineEdit>(*dialog, "txt이름")->setText(QString::fromUtf8(typed));
                tick(choice);
                press(namedChild<QPushButton>(*dialog, "CMD_0"));
                shown << boxes.texts();
            }
        }
        stillOpen = dialog->isVisible();
        // After the refusal the typing focus returns to the name box. Focus moves through the
        // event loop, hence the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == namedChild<QLineEdit>(*dialog, "txt이름"); }));
        press(namedChild<QLabel>(*dialog, "lblTerminate"));
    });
    pressCell(gridOf(list), 5, 2);
    // Two empty names times two choices give four boxes. A question whether to save would add
    // more, so the name is checked before it is asked.
    EXPECT_EQ(shown, QStringList(4, QStringLiteral("이름을 입력해주세요.")));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(requestsTo(kEdit).empty());
    EXPECT_EQ(request(12).name, QStringLiteral("주방"));
    EXPECT_EQ(gridOf(list).text(2, 2), listed);
}

// A shop where no device waits: the stand-in's empty list is an empty list, said by nothing.
TEST_F(ApprovalsTest, WithoutADeviceTheListIsEmptyAndSaysNothing)
{
    // Emptied before the window exists, so its first load already finds no requests.
    m_service->withLock([](shop::ShopService& s) { s.state<shop::SettingsState>().staffRequests.clear(); });
    test::MessageBoxScript boxes;
    frmVlm관리자용앱_승인리스트 list(session());
    open(list);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(gridOf(list).maxRows(), 0);
    EXPECT_EQ(requestsTo(kList).size(), 1u);
}

TEST_F(ApprovalsTest, AListThatDidNotLoadIsSaidAndOpensNoDialog)
{
    const QStringList said {QStringLiteral("설정을 불러오지 못했습니다. 잠시 후 다시 시도해주세요.")};
    // A snapshot of the requests the service holds, as num/name/yn, to prove later that a failed
    // load changed nothing there.
    auto held = [this] {
        return m_service->withLock([](shop::ShopService& s) {
            QStringList out;
            for (const auto& r : s.state<shop::SettingsState>().staffRequests)
                out << QString::number(r.num) + QLatin1Char('/') + r.name + QLatin1Char('/') + r.yn;
            return out;
        });
    };
    test::MessageBoxScript boxes;
    for (const test::LoadFault& fault : test::kListLoadFaults) {
        // Each fault is met in two places: on the first load of a window, and on the reload that
        // follows the dialog.
        for (const bool reload : {false, true}) {
            SCOPED_TRACE(std::string(fault.name) + (reload ? ", reload after the dialog" : ", first opening"));
            m_service->clearFaults();
            m_service->clearRequests();
            QStringList before = held();
            frmVlm관리자용앱_승인리스트 list(session());
            if (!reload) {
                m_service->setFault(kList, fault.fault);
                boxes.clear();
                open(list);
            } else {
                open(list);
                whenDialogOpens(&list, [&](frmVlm관리자용앱_승인* dialog) {
                    // Another counter renames the device meanwhile; the list's reload then fails.
                    m_service->withLock([](shop::ShopService& s) {
                        // Index 1 is request 12. The rename makes the rows on screen outdated, so
                        // leaving them there after a failed reload would show a wrong name.
                        s.state<shop::SettingsState>().staffRequests[1].name += QStringLiteral("+");
                    });
                    // Taken again after the rename, which is a change the test made itself and
                    // must not count as one made by the window.
                    before = held();
                    // Set while the dialog is open: the first load has succeeded and the reload is
                    // the one to fail.
                    m_service->setFault(kList, fault.fault);
                    boxes.clear();
                    press(namedChild<QLabel>(*dialog, "lblTerminate"));
                });
                pressCell(gridOf(list), 5, 2);
            }
            EXPECT_EQ(boxes.texts(), said);
            // No row is left to open: where the arrows stood, a press opens nothing.
            EXPECT_EQ(gridOf(list).maxRows(), 0);
            bool opened = false;
            QTimer watcher;
            closeAnyDialogOver(list, watcher, opened);
            // Aims 60 pixels from the right edge and 50 down, where an arrow stood while the list
            // had rows.
            test::pressRowsArea(gridOf(list), {gridOf(list).width() - 60, 50});
            QTest::qWait(20); // a real time window: a dialog the press opened would be up by now
            watcher.stop();
            EXPECT_FALSE(opened);
            EXPECT_TRUE(requestsTo(kEdit).empty());
            EXPECT_EQ(held(), before);
            // Still the one box: pressing the empty area brings up no further message.
            EXPECT_EQ(boxes.texts(), said);
            if (reload)
                test::saveGrab(list, QStringLiteral("frmVlm관리자용앱_승인리스트-failed-") + QString::fromLatin1(fault.name));

            // Opened again with the list loaded, the dialog saves.
            m_service->clearFaults();
            m_service->clearRequests();
            frmVlm관리자용앱_승인리스트 again(session());
            open(again);
            whenDialogOpens(&again, [&](frmVlm관리자용앱_승인* dialog) {
                // No choice is ticked here, so the dialog saves the preselected refusal, which the
                // user limit does not stop.
                namedChild<QLineEdit>(*dialog, "txt이름")->setText(QStringLiteral("주방 태블릿"));
                press(namedChild<QPushButton>(*dialog, "CMD_0"));
            });
            pressCell(gridOf(again), 5, 2);
            EXPECT_EQ(requestsTo(kEdit).size(), 1u);
            EXPECT_EQ(request(12).name, QStringLiteral("주방 태블릿"));
            // Puts the seeded name back, because the service's state is carried into the next
            // round of the loops.
            m_service->withLock([](shop::ShopService& s) { s.state<shop::SettingsState>().staffRequests[1].name = QStringLiteral("주방"); });
        }
    }
}

namespace {

class HistoryTest : public test::ServiceTest
{
protected:
    void SetUp() override
    {
        test::ServiceTest::SetUp();
        // The windows take today from Clock, so the date boxes start at 2026-12-15. The setting is
        // global and is undone in TearDown, or later tests would inherit the date.
        Clock::setNowForTest(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        // Thirty-one messages, a day apart, oldest first on each page as some services send them.
        m_service->on(kHistory, [](const shop::Request& request) {
            const int page = request.field(QStringLiteral("page")).toInt();
            std::string out = "<totalrow>31</totalrow>";
            const int first = page == 2 ? 31 : 1;
            const int last = page == 2 ? 31 : 30;
            for (int i = first; i <= last; ++i) {
                // Message i is dated i days after 1 November: message 1 is 2026-11-02 and message
                // 30 is 2026-12-01.
                const QString day = QDate(2026, 11, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
                out += "<menuvlrs>" + shop::token("num", i) + shop::token("Phone", QStringLiteral("010-0000-%1").arg(i, 4, 10, QLatin1Char('0')))
                    + shop::token("regdate", day + QStringLiteral(" 10:00:00"))
                    + shop::token("MSG", QStringLiteral("안내\r\n입장\r\n끝")) + "</menuvlrs>";
            }
            return out;
        });
    }

    void TearDown() override
    {
        Clock::resetForTest();
        test::ServiceTest::TearDown();
    }

    void open(frmVlm문자내역& history)
    {
        // Compared with the later count so that an earlier window's request does not end the wait.
        const size_t asked = requestsTo(kHistory).size();
        history.armFirstActivation();
        history.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(kHistory).size() > asked && !waitShown(history); }));
    }
};

} // namespace

TEST_F(HistoryTest, TheFirstActivationShowsPageOneOfAllDatesNewestFirst)
{
    frmVlm문자내역 history(session());
    open(history);
    expectWhole(history, QStringLiteral("frmVlm문자내역"));
    ASSERT_EQ(requestsTo(kHistory).size(), 1u);
    const shop::Request sent = requestsTo(kHistory)[0];
    EXPECT_EQ(sent.keys().mid(2), (QStringList{QStringLiteral("day"), QStringLiteral("day2"), QStringLiteral("page")}));
    EXPECT_EQ(sent.field(QStringLiteral("day")), QStringLiteral("all"));
    EXPECT_EQ(sent.field(QStringLiteral("day2")), QStringLiteral("all"));
    EXPECT_EQ(sent.field(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(namedChild<QDateEdit>(history, "기간_0")->date(), QDate(2026, 12, 15));
    // While all dates are searched the date boxes are locked, since their values would not be
    // used.
    EXPECT_FALSE(namedChild<QDateEdit>(history, "기간_0")->isEnabled());

    // 31 messages at 30 a page give two choices.
    EXPECT_EQ(namedChild<QComboBox>(history, "cob페이지")->count(), 2);
    EXPECT_EQ(namedChild<QComboBox>(history, "cob페이지")->itemText(1), QStringLiteral("2 페이지"));
    Grid& grid = gridOf(history);
    ASSERT_EQ(grid.maxRows(), 30);
    // The service sent message 1 first, so the window has sorted the page itself: message 30 is in
    // row 1 and message 1 in row 30.
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("30"));
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("2026-12-01 10:00:00"));
    EXPECT_EQ(grid.text(3, 30), QStringLiteral("2026-11-02 10:00:00"));
    // Column 0 counts the rows of the list and is not the message's own number, which runs the
    // other way here.
    for (int row = 1; row <= 30; ++row)
        EXPECT_EQ(grid.text(0, row), QString::number(row));
    EXPECT_EQ(grid.text(4, 1), QStringLiteral("안내↘입장↘끝"));
    EXPECT_EQ(grid.activeRow(), 1);
    EXPECT_FALSE(grid.view()->horizontalScrollBar()->isVisible()); // it scrolls up and down only

    // Enter moves on from every control, the grid included.
    history.activateWindow();
    grid.view()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.view()->hasFocus(); }));
    QTest::keyClick(grid.view(), Qt::Key_Return);
    EXPECT_FALSE(grid.view()->hasFocus());

    press(namedChild<QLabel>(history, "lblTerminate"));
    EXPECT_FALSE(history.isVisible());
}

// The list is asked for once the window is on screen: its wait picture is drawn first.
TEST_F(HistoryTest, TheWaitPictureIsDrawnBeforeTheFirstRequest)
{
    frmVlm문자내역 history(session());
    // Set up before the window opens, so it can note how many requests had been received when the
    // picture was first painted.
    test::RequestMoments moments(*m_service, test::namedIn(QStringLiteral("picWait"), history.objectName()));
    open(history);
    const auto drawn = moments.first(QEvent::Paint);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->requests, 0u);
    EXPECT_EQ(requestsTo(kHistory).size(), 1u);
}

TEST_F(HistoryTest, APageChoiceKeepsThePeriodOfTheLastSearch)
{
    frmVlm문자내역 history(session());
    open(history);

    // Ticking the box alone loads nothing.
    tick(namedChild<QCheckBox>(history, "chk전체"));
    EXPECT_TRUE(namedChild<QDateEdit>(history, "기간_0")->isEnabled());
    EXPECT_EQ(requestsTo(kHistory).size(), 1u);

    namedChild<QDateEdit>(history, "기간_0")->setDate(QDate(2026, 11, 10));
    namedChild<QDateEdit>(history, "기간_1")->setDate(QDate(2026, 11, 20));
    // Pressing the search button is what fixes the period that later page choices use.
    press(namedChild<QPushButton>(history, "CMD_0"));
    ASSERT_EQ(requestsTo(kHistory).size(), 2u);
    EXPECT_EQ(requestsTo(kHistory)[1].field(QStringLiteral("day")), QStringLiteral("2026-11-10"));
    EXPECT_EQ(requestsTo(kHistory)[1].field(QStringLiteral("day2")), QStringLiteral("2026-11-20"));
    EXPECT_TRUE(namedChild<QPushButton>(history, "CMD_0")->isEnabled());

    // The period changes, then a page is chosen: it belongs to the search that built the list.
    namedChild<QDateEdit>(history, "기간_0")->setDate(QDate(2026, 1, 1));
    // The controls now say all dates, while the last search was for 10 to 20 November. A page
    // choice that read the controls would send all.
    tick(namedChild<QCheckBox>(history, "chk전체"));
    chooseFromDropDown(namedChild<QComboBox>(history, "cob페이지"), 1);
    ASSERT_EQ(requestsTo(kHistory).size(), 3u);
    const shop::Request page2 = requestsTo(kHistory)[2];
    EXPECT_EQ(page2.field(QStringLiteral("day")), QStringLiteral("2026-11-10"));
    EXPECT_EQ(page2.field(QStringLiteral("day2")), QStringLiteral("2026-11-20"));
    EXPECT_EQ(page2.field(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(namedChild<QComboBox>(history, "cob페이지")->count(), 2); // not rebuilt
    ASSERT_EQ(gridOf(history).maxRows(), 1);
    // Row numbers run on across pages: the first row of page 2 is 30 + 1 = 31.
    EXPECT_EQ(gridOf(history).text(0, 1), QStringLiteral("31"));
}

// A message that says "실패" is a message: the page loads and shows it.
TEST_F(HistoryTest, AMessageThatSaysFailedIsShown)
{
    // In an approval's answer 실패 means failure, but here it stands inside a message's text and
    // must not be read as the service's verdict.
    m_service->on(kHistory, [](const shop::Request&) {
        return "<totalrow>1</totalrow><menuvlrs>" + shop::token("num", 1) + shop::token("Phone", QStringLiteral("010-0000-0001"))
            + shop::token("regdate", QStringLiteral("2026-12-01 10:00:00"))
            + shop::token("MSG", QStringLiteral("호출 실패 안내")) + "</menuvlrs>";
    });
    test::MessageBoxScript boxes;
    frmVlm문자내역 history(session());
    open(history);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    ASSERT_EQ(gridOf(history).maxRows(), 1);
    EXPECT_EQ(gridOf(history).text(4, 1), QStringLiteral("호출 실패 안내"));
}

TEST_F(HistoryTest, AFailedLoadSaysSoAndEmptiesTheList)
{
    // The rows of the search before would stand under the message as if they were its answer.
    for (const shop::Fault fault : {shop::Fault::Status500, shop::Fault::EmptyBody, shop::Fault::Drop, shop::Fault::Text}) {
        SCOPED_TRACE(int(fault));
        test::MessageBoxScript boxes;
        frmVlm문자내역 history(session());
        open(history);
        // Noted after a good load, to show later that a failed search leaves the page choices
        // alone.
        const int pages = namedChild<QComboBox>(history, "cob페이지")->count();
        ASSERT_GT(gridOf(history).maxRows(), 0);
        m_service->setFault(kHistory, fault);
        namedChild<QDateEdit>(history, "기간_0")->setDate(QDate(2026, 1, 1));
        tick(namedChild<QCheckBox>(history, "chk전체"));
        // The box is answered with the list already emptied behind it.
        int rowsUnderTheBox = -1;
        boxes.whileNextShown([&] { rowsUnderTheBox = gridOf(history).maxRows(); });
        press(namedChild<QPushButton>(history, "CMD_0"));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("문자 내역을 불러오지 못했습니다. 잠시 후 다시 시도해주세요.")});
        EXPECT_EQ(rowsUnderTheBox, 0);
        EXPECT_EQ(gridOf(history).maxRows(), 0);
        test::saveGrab(history, QStringLiteral("frmVlm문자내역_failed_page"));
        EXPECT_EQ(namedChild<QComboBox>(history, "cob페이지")->count(), pages);
        // The search button must be usable again after a failure, or the user could not retry.
        EXPECT_TRUE(namedChild<QPushButton>(history, "CMD_0")->isEnabled());

        // The pages still belong to the search that built them.
        m_service->clearFaults();
        m_service->clearRequests();
        if (pages > 1) {
            chooseFromDropDown(namedChild<QComboBox>(history, "cob페이지"), 1);
            ASSERT_EQ(requestsTo(kHistory).size(), 1u);
            // The failed search asked for 2026-01-01 and built no list, so its period must not
            // replace the one the pages belong to.
            EXPECT_NE(requestsTo(kHistory)[0].field(QStringLiteral("day")), QStringLiteral("2026-01-01"));
        }
    }
}

// A period that ends before it starts is refused as statistics and coupons refuse it: the
// list the window showed stays, and nothing is asked of the service.
TEST_F(HistoryTest, APeriodEndingBeforeItStartsKeepsTheList)
{
    test::MessageBoxScript boxes;
    frmVlm문자내역 history(session());
    open(history);
    const int rows = gridOf(history).maxRows();
    ASSERT_GT(rows, 0);
    const QString firstDate = gridOf(history).text(3, 1);
    // Drops the request of the opening, so any request found in the loop was caused by a refused
    // search.
    m_service->clearRequests();
    // Clears the box for all dates, because the period is checked only when it is used.
    tick(namedChild<QCheckBox>(history, "chk전체"));
    const struct {
        const char* name;
        QDate first, last;
    } cases[] = {
        {"a day before", {2026, 11, 20}, {2026, 11, 19}},
        {"a year before", {2026, 1, 1}, {2025, 12, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        namedChild<QDateEdit>(history, "기간_0")->setDate(c.first);
        namedChild<QDateEdit>(history, "기간_1")->setDate(c.last);
        press(namedChild<QPushButton>(history, "CMD_0"));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("기간을 확인해주세요!")});
        EXPECT_TRUE(m_service->requests().empty());
        EXPECT_EQ(gridOf(history).maxRows(), rows);
        EXPECT_EQ(gridOf(history).text(3, 1), firstDate);
        // The refused date stays in its box for the user to correct and is not adjusted silently.
        EXPECT_EQ(namedChild<QDateEdit>(history, "기간_1")->date(), c.last);
        EXPECT_TRUE(namedChild<QPushButton>(history, "CMD_0")->isEnabled());
    }

    // One day is a period; all dates need none.
    namedChild<QDateEdit>(history, "기간_1")->setDate(QDate(2026, 1, 1));
    press(namedChild<QPushButton>(history, "CMD_0"));
    // Reversed again, but with the box ticked the dates do not matter and the search goes out as
    // all.
    namedChild<QDateEdit>(history, "기간_1")->setDate(QDate(2025, 12, 31));
    tick(namedChild<QCheckBox>(history, "chk전체"));
    press(namedChild<QPushButton>(history, "CMD_0"));
    ASSERT_EQ(requestsTo(kHistory).size(), 2u);
    EXPECT_EQ(requestsTo(kHistory)[0].field(QStringLiteral("day2")), QStringLiteral("2026-01-01"));
    EXPECT_EQ(requestsTo(kHistory)[1].field(QStringLiteral("day")), QStringLiteral("all"));
    // This is the box of the last refused case, kept since that round began; the two searches
    // after it added none.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("기간을 확인해주세요!")});
}

TEST_F(HistoryTest, AHugeTotalGivesAPageListAPersonCanPageThrough)
{
    // The first three totals would need far more than 1000 pages and are cut to 1000. 29970 / 30
    // is 999, just below the limit, and stays whole.
    const std::pair<const char*, int> totals[] = {{"2000000000", 1000}, {"2147483647", 1000}, {"99999999999", 1000},
                                                  {"29970", 999}};
    for (const auto& [total, pages] : totals) {
        const std::string answer = std::string("<totalrow>") + total + "</totalrow><menuvlrs>" + shop::token("num", 1)
            + shop::token("regdate", QStringLiteral("2026-12-01 10:00:00")) + "</menuvlrs>";
        // Replaces the fixture's 31 messages with a single one, so the page count can come from
        // the announced total alone.
        m_service->on(kHistory, [answer](const shop::Request&) { return answer; });
        frmVlm문자내역 history(session());
        open(history);
        ASSERT_EQ(namedChild<QComboBox>(history, "cob페이지")->count(), pages) << total;
        EXPECT_EQ(namedChild<QComboBox>(history, "cob페이지")->itemText(pages - 1), QString::number(pages) + QStringLiteral(" 페이지"));
        EXPECT_EQ(gridOf(history).maxRows(), 1);
        // The total is logged when the page list was cut short, and the uncut 29970 must leave no
        // such line.
        EXPECT_EQ(readLog().contains(QStringLiteral("totalrow %1").arg(QString::fromLatin1(total))), pages == 1000) << total;
    }
}
