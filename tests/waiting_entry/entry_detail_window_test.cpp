/*
 * Drives the waiting-entry detail window with button presses against a test shop service, then
 * checks the requests that went out, the texts on screen, the message boxes and what the service
 * stored. A test usually adds a party or fixes the answer to a load, opens the window through the
 * fixture, which waits until the load is over, presses a button and compares. Settings, faults and
 * handlers for modal windows have to be in place before the step that meets them. The request list
 * is shared by a whole test, so counts are either totals since the opening or start again after
 * clearRequests(). A second fixture builds on the first to run the same checks over a table of six
 * state actions.
 */
#include "foundation/service/writes.h"
#include "waiting_entry/detail/entry_detail_window.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/user_store.h"
#include "shop_service/waiting.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/request_moments.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_entry/detail/entry_actions.h"
#include "waiting_entry/phrases/phrase_picker_window.h"
#include "waiting_entry/registration_requests.h"
#include "waiting_entry/registration_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tn;

namespace {

// The edit window reads its entry from this path too, so a count of kLoad requests covers the
// loads of both windows.
const char* kLoad = "/Admin/WaittingLoad.php";
const char* kChange = "/Admin/waitstatechange.php";
const char* kPhrases = "/program/commentloading.php";

// One order line with one option. The price 9000 is for the whole line: the count of 2 does not
// multiply it and the +500원 is not added again, so the expected total is 9,000원, neither 18,000원
// nor 9,500원.
const QString kOrderXml = QStringLiteral("<menuliner>\r\n<mnuname>김치찌개</mnuname>\r\n<mnucount>2</mnucount>\r\n"
                                         "<mnuprice>9000</mnuprice>\r\n<menuvlr>\r\n<field>맵기</field>\r\n"
                                         "<submenu>아주 매운맛</submenu>\r\n<subprice>+500원</subprice>\r\n</menuvlr>\r\n"
                                         "</menuliner>\r\n");

} // namespace

// Holds one detail window at a time and offers short ways to reach its widgets by object name. The
// helpers that touch stored parties go through the service's lock.
class EntryDetailTest : public test::ServiceTest
{
protected:
    // Two phrases under the key the pickers ask for. The picker tests depend on the count of 2 and
    // on the order: row 1 is "연락 두절".
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({"phrases": {"웨이팅": ["손님 요청 취소", "연락 두절"]}})").object();
    }

    // The window was built on session(), so it is destroyed while the base fixture is still up,
    // before the base tears down.
    void TearDown() override
    {
        m_window.reset();
        test::ServiceTest::TearDown();
    }

    // Returns the number the service gave the party; tests pass it to open() and look for it at
    // the end of the request bodies.
    long long addParty(shop::WaitingParty party)
    {
        return m_service->withLock(
            [&](shop::ShopService& s) { return s.state<shop::WaitingState>().add(party).num; });
    }
    // Returns a copy made under the lock, so the caller can compare it freely afterwards. The
    // result of find() is dereferenced directly: num has to belong to a stored party.
    shop::WaitingParty party(long long num)
    {
        return m_service->withLock([&](shop::ShopService& s) { return *s.state<shop::WaitingState>().find(num); });
    }
    // A party called to the counter, three guests, with the pre-order of kOrderXml.
    static shop::WaitingParty calledParty(const QString& name)
    {
        shop::WaitingParty p;
        p.phone = QStringLiteral("010-1234-5678");
        p.name = name;
        p.state = QStringLiteral("호출");
        p.personCount = QStringLiteral("<persontype>0</persontype><totalcount>3</totalcount>");
        p.menu = kOrderXml;
        return p;
    }
    // Sets neither a state nor an order, which is why a window opened on this party shows a total
    // of 0원 and no grid rows.
    long long addWaiting()
    {
        shop::WaitingParty p;
        p.phone = QStringLiteral("010-2222-3333");
        p.name = QStringLiteral("박서준");
        p.personCount = QStringLiteral("<persontype>0</persontype><totalcount>2</totalcount>");
        return addParty(p);
    }

    // Every load of the entry gets this answer.
    void answerLoadsWith(const QString& answer)
    {
        // The answer is captured by value, so it outlives the caller's string. It also ignores the
        // number asked for, which is why tests using it can open any number, such as 1 or 5,
        // without storing a party.
        m_service->on(kLoad, [answer](const shop::Request&) { return answer.toStdString(); });
    }

    // Replaces the window of an earlier call, so a reference returned before is dead once this
    // runs again. Waiting is done with EXPECT: after a timeout the test goes on and its own checks
    // run against a window that has not finished loading.
    frm웨이팅_수정& open(long long num, bool sizesInUse = true)
    {
        m_window = std::make_unique<frm웨이팅_수정>(session());
        m_window->armFirstActivation();
        // The number and the party-size option are set before show(), because showing the window
        // is what leads to the load.
        m_window->setWaitingNumber(int(num));
        m_window->setPartySizeUse(sizesInUse);
        // Counted before show(), so that requests of an earlier window in the same test cannot end
        // the wait. With one load already recorded, only a second one will do.
        const size_t loads = requestsTo(kLoad).size();
        m_window->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(kLoad).size() > loads && loadedOver(*m_window); }));
        return *m_window;
    }

    // The load the window waited for is over: its wait picture is gone.
    static bool loadedOver(QWidget& window)
    {
        // A child also counts as not visible while its window has yet to be shown, so this alone
        // does not prove that a load took place. The callers pair it with a request count.
        return !test::namedChild<QWidget>(window, QStringLiteral("picWait"))->isVisible();
    }

    // After a change the entry is read again while the window takes its presses: here once
    // loads readings have gone out and the last is shown.
    bool readAgain(QWidget& window, size_t loads)
    {
        // The argument is the total in the request list, not the number of further loads: 1 after
        // clearRequests(), but 3 where two loads were already recorded.
        return QTest::qWaitFor([&] { return requestsTo(kLoad).size() >= loads && loadedOver(window); });
    }

    // Register the check before the press that opens the modal window: the press returns only
    // after that window has closed, so the check has to run inside it and close it. T must be
    // named by the caller, since it cannot be deduced from a lambda.
    template <typename T>
    void whenModal(std::function<void(T*)> check)
    {
        test::whenModalOpens<T>(qApp, std::move(check));
    }

    // T appears only in the result, so each call names the widget class explicitly.
    template <typename T>
    static T* child(QWidget& window, const QString& name)
    {
        return test::namedChild<T>(window, name);
    }
    // The text the window shows in its label of that name.
    static QString shown(QWidget& window, const char* label)
    {
        return child<QLabel>(window, QString::fromUtf8(label))->text();
    }
    // These numbers are not those of the picture buttons: payment is CMD_0 but CMD2_5. Indexes 1
    // and 2 are no state actions; they open the edit window and the phrase picker.
    static QPushButton* textButton(QWidget& window, int index)
    {
        return child<QPushButton>(window, QStringLiteral("CMD_%1").arg(index));
    }
    // The six picture buttons of the state actions.
    static QPushButton* pictureButton(QWidget& window, int index)
    {
        return child<QPushButton>(window, QStringLiteral("CMD2_%1").arg(index));
    }
    // In index order: guide, call, enter, cancel, no-show, payment, as the cmd2 values of kActions
    // say.
    static QList<QPushButton*> pictureButtons(QWidget& window)
    {
        QList<QPushButton*> buttons;
        for (int i = 0; i < 6; ++i)
            buttons << pictureButton(window, i);
        return buttons;
    }
    static Grid* orderGrid(QWidget& window) { return child<Grid>(window, QStringLiteral("SPR")); }
    static QPlainTextEdit* reasonBox(QWidget& window) { return child<QPlainTextEdit>(window, QStringLiteral("Text3")); }
    static QLineEdit* seatBox(QWidget& window) { return child<QLineEdit>(window, QStringLiteral("txt좌석")); }
    // The shade laid over the window while a window opened from it is up.
    static QLabel* shadow(QWidget& window) { return child<QLabel>(window, QStringLiteral("picShadow")); }

    // Sole owner of the window; open() replaces it and TearDown() destroys it.
    std::unique_ptr<frm웨이팅_수정> m_window;
};

// One raw answer and the three label texts it must lead to. An empty string means that the label
// has to be empty, not that it goes unchecked.
struct ShownCase
{
    const char* answer;
    const char* state;
    const char* party;
    const char* seating;
};

// Values stand between a key and its repetition, as in YN[접수]YN. The persontype picks the wording:
// 0 gives the total, 1 men and women, 2 big and small, and 7, which is unknown, gives nothing. So
// type 1 with sexmale 2 and sexfemale 1 reads "남 2명 / 여 1명". Only a capital Y in CheckTable means
// sitting together; y and N both read as willing to sit apart. A paid entry joins its pay type to
// the state.
TEST_F(EntryDetailTest, ShowsStatePartyAndSeatingAsTheAnswerSays)
{
    // The seating line is the answer's: without CheckTable there is none.
    const ShownCase cases[] = {
        {"YN[완료2]YNpaytype[카드]paytype", "계산완료(카드)", "", ""},
        {"YN[완료]YNCheckTable[Y]CheckTable", "입장완료", "", "붙여서 앉아야 돼요."},
        {"YN[noshow]YNCheckTable[y]CheckTable", "noshow", "", "떨어져 앉아도 괜찮아요."},
        {"YN[접수]YNCheckTable[N]CheckTable", "접수", "", "떨어져 앉아도 괜찮아요."},
        {"personcounts[<persontype>1</persontype><sexmale>2</sexmale><sexfemale>1</sexfemale>]personcounts",
         "", "남 2명 / 여 1명", ""},
        {"personcounts[<persontype>0</persontype><totalcount>4</totalcount>]personcounts", "", "4명", ""},
        {"personcounts[<persontype>2</persontype><big>3</big><small>2</small>]personcounts", "", "대 3명 / 소 2명", ""},
        {"personcounts[<persontype>7</persontype>]personcounts", "", "", ""},
    };
    // Each case gets a new window, so a label left empty by one answer cannot still hold the text
    // of the case before it.
    for (const ShownCase& c : cases) {
        answerLoadsWith(QString::fromUtf8(c.answer));
        frm웨이팅_수정& window = open(1);
        EXPECT_EQ(shown(window, "lb현재상태"), QString::fromUtf8(c.state)) << c.answer;
        EXPECT_EQ(shown(window, "lb인원"), QString::fromUtf8(c.party)) << c.answer;
        EXPECT_EQ(shown(window, "lb합석"), QString::fromUtf8(c.seating)) << c.answer;
    }
}

// The entry is asked for once the window is on screen: its wait picture is drawn first, and
// the entry is asked for once.
TEST_F(EntryDetailTest, TheWaitPictureIsDrawnBeforeTheEntryIsAskedForOnce)
{
    test::MessageBoxScript boxes;
    const long long num = addParty(calledParty(QStringLiteral("김민지")));
    // Has to exist before open(), since the first paint of the picture already happens in there.
    test::RequestMoments moments(*m_service, test::namedIn(QStringLiteral("picWait"), QStringLiteral("frm웨이팅_수정")));
    open(num);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return moments.first(QEvent::Paint) && !requestsTo(kLoad).empty()
            && !test::namedChild<QWidget>(*m_window, QStringLiteral("picWait"))->isVisible();
    }, 10000));
    QTest::qWait(100); // nothing comes: a second ask would come by now
    const auto drawn = moments.first(QEvent::Paint);
    ASSERT_TRUE(drawn);
    // The moment carries the number of requests recorded when the picture was first painted. Zero
    // proves the order: had the load gone out first, this would be 1.
    EXPECT_EQ(drawn->requests, 0u);
    EXPECT_EQ(requestsTo(kLoad).size(), 1u);
    EXPECT_FALSE(test::namedChild<QWidget>(*m_window, QStringLiteral("picWait"))->isVisible());
}

TEST_F(EntryDetailTest, LoadsTheEntryFromTheServiceWithItsOrder)
{
    test::MessageBoxScript boxes;
    // A name with markup in it. A QLabel left at its automatic text format would take this for
    // rich text and drop the tags, so the test asks for the literal tags in the title and for
    // plain text on both labels.
    shop::WaitingParty p = calledParty(QStringLiteral("<b>김민지</b>"));
    p.table = QStringLiteral("Y");
    // 725 seconds ago, that is 12 whole minutes and 5 seconds. The extra seconds keep the start
    // clear of the minute boundary, and "12분 지남" holds as long as opening takes less than the
    // remaining 55 seconds.
    p.registered = QDateTime::currentDateTime().addSecs(-12 * 60 - 5);
    const long long num = addParty(p);
    frm웨이팅_수정& window = open(num);

    const auto sent = requestsTo(kLoad);
    ASSERT_EQ(sent.size(), 1u);
    // The number is the last field of the body, so comparing the end also rules out a longer
    // number that merely begins with the same digits.
    EXPECT_TRUE(sent[0].rawBody.ends_with("&WaitNum=" + std::to_string(num)));
    EXPECT_EQ(shown(window, "lblTitle"), QStringLiteral("웨이팅 고객 처리 (<b>김민지</b>)"));
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblTitle"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("lb이름"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(shown(window, "lb휴대폰"), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(shown(window, "lb현재상태"), QStringLiteral("호출"));
    EXPECT_EQ(shown(window, "lb지난시간"), QStringLiteral("12분 지남"));
    EXPECT_EQ(shown(window, "lb주문시간"), p.registered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(shown(window, "lb인원"), QStringLiteral("3명"));
    EXPECT_EQ(shown(window, "lb합석"), QStringLiteral("붙여서 앉아야 돼요."));
    EXPECT_TRUE(child<QFrame>(window, QStringLiteral("fr인원"))->isVisible());

    // One line of 9,000원 that already holds its +500원 option: two rows, the total 9,000원.
    Grid& grid = *orderGrid(window);
    // Grid cells are addressed column first, then row, both from 1: text(2, 1) is the name on the
    // first row and text(2, 2) the option below it. Column 5 is hidden and marks a row as main or
    // sub.
    ASSERT_EQ(grid.maxRows(), 2);
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("김치찌개"));
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("x 2"));
    EXPECT_EQ(grid.text(4, 1), QStringLiteral("9,000원  "));
    EXPECT_EQ(grid.text(5, 1), QStringLiteral("main"));
    EXPECT_EQ(grid.text(2, 2), QStringLiteral("  맵기 - 아주 매운맛"));
    EXPECT_EQ(grid.text(3, 2), QString());
    EXPECT_EQ(grid.text(4, 2), QStringLiteral("+500원  "));
    EXPECT_EQ(grid.text(5, 2), QStringLiteral("sub"));
    EXPECT_EQ(grid.textColour(2, 2), QColor(80, 80, 80));
    EXPECT_TRUE(grid.isColHidden(1));
    EXPECT_TRUE(grid.isColHidden(5));
    EXPECT_EQ(shown(window, "lb합계금액"), QStringLiteral("9,000원"));
    EXPECT_TRUE(grid.redraw());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(readLog().contains(QStringLiteral("  [frm웨이팅_수정→Form_Activate] Enter")));
    EXPECT_TRUE(readLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("Load_웨이팅데이터() ... ")));

    // Coming back to the window loads nothing by itself.
    window.Form_Activate();
    // Still the one load of the opening: only the first activation asks for the entry, a later one
    // leaves with a Quit line in the log.
    EXPECT_EQ(requestsTo(kLoad).size(), 1u);
    EXPECT_TRUE(readLog().contains(QStringLiteral("  [frm웨이팅_수정→Form_Activate] Quit")));
}

// Turning party sizes off hides the frame but does not stop the label inside from being filled, so
// the text is still "2명". An entry without an order has a real total of 0원, unlike an entry that
// could not be loaded.
TEST_F(EntryDetailTest, WithoutAnOrderOrPartySizesInUse)
{
    const long long num = addWaiting();
    frm웨이팅_수정& window = open(num, false);
    EXPECT_EQ(orderGrid(window)->maxRows(), 0);
    EXPECT_EQ(shown(window, "lb합계금액"), QStringLiteral("0원"));
    EXPECT_FALSE(child<QFrame>(window, QStringLiteral("fr인원"))->isVisible());
    EXPECT_EQ(shown(window, "lb인원"), QStringLiteral("2명"));
}

// An empty body counts as a failed load: one message, empty labels and all six picture buttons
// shut.
TEST_F(EntryDetailTest, AnEmptyAnswerIsNoEntry)
{
    test::MessageBoxScript boxes;
    answerLoadsWith(QString());
    frm웨이팅_수정& window = open(5);
    EXPECT_EQ(boxes.texts(), QStringList{entryNotLoadedMessage()});
    EXPECT_EQ(shown(window, "lb인원"), QString());
    EXPECT_EQ(shown(window, "lb합석"), QString());
    EXPECT_EQ(shown(window, "lb현재상태"), QString());
    EXPECT_EQ(shown(window, "lbl좌석"), QString());
    // 0원 would claim that the party ordered nothing, which is not known when no entry came.
    EXPECT_NE(shown(window, "lb합계금액"), QStringLiteral("0원"));
    for (QPushButton* action : pictureButtons(window))
        EXPECT_FALSE(action->isEnabled());

    // The next load that brings the entry offers the actions again.
    answerLoadsWith(QStringLiteral("names[이서연]namesYN[접수]YN"));
    // The labels are checked straight after this call without waiting, so the load has to be
    // finished when it returns.
    window.Load_웨이팅데이터();
    EXPECT_EQ(shown(window, "lb현재상태"), QStringLiteral("접수"));
    for (QPushButton* action : pictureButtons(window))
        EXPECT_TRUE(action->isEnabled());
}

// An answer may leave out fields. The second one has a state but no names: the state moves on to
// "안내", while the name stays both in its label and in the title.
TEST_F(EntryDetailTest, AReloadWithoutNamesKeepsTheNameInTheTitle)
{
    answerLoadsWith(QStringLiteral("names[이서연]namesYN[접수]YN"));
    frm웨이팅_수정& window = open(5);
    EXPECT_EQ(shown(window, "lblTitle"), QStringLiteral("웨이팅 고객 처리 (이서연)"));
    answerLoadsWith(QStringLiteral("YN[안내]YN"));
    window.Load_웨이팅데이터();
    EXPECT_EQ(shown(window, "lb현재상태"), QStringLiteral("안내"));
    EXPECT_EQ(shown(window, "lb이름"), QStringLiteral("이서연"));
    EXPECT_EQ(shown(window, "lblTitle"), QStringLiteral("웨이팅 고객 처리 (이서연)"));
}

TEST_F(EntryDetailTest, SeatModeMovesTheButtonsAndShowsSeatAndPayment)
{
    answerLoadsWith(QStringLiteral("SelectTable[A7]SelectTable"));
    for (const bool seatMode : {false, true}) {
        // The setting is compared with its case: only "Y" turns seat mode on, "y" leaves it off.
        // It is written before open() because the window takes its layout from it at opening.
        gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), seatMode ? "Y" : "y");
        frm웨이팅_수정& window = open(5);
        // Seat mode moves the first three picture buttons up from 80 to 60. The seat texts below
        // are filled in both modes; only the frames around seat and payment depend on the mode.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pictureButton(window, i)->y(), seatMode ? 60 : 80);
        EXPECT_EQ(child<QFrame>(window, QStringLiteral("fr좌석"))->isVisible(), seatMode);
        EXPECT_EQ(child<QFrame>(window, QStringLiteral("fr계산완료"))->isVisible(), seatMode);
        EXPECT_EQ(shown(window, "lbl좌석"), QStringLiteral("A7"));
        EXPECT_EQ(seatBox(window)->text(), QStringLiteral("A7"));
        EXPECT_TRUE(child<QRadioButton>(window, QStringLiteral("opt현금카드_0"))->isChecked());
    }
}

TEST_F(EntryDetailTest, OptionsAreWrittenAtOnceAndReadAtTheNextOpening)
{
    const long long num = addWaiting();
    writeReasonMemory(QStringLiteral("지난 사유"));
    // Text that is no number has to read as an unticked box and must not break off the set-up,
    // which the remembered reason checked further down shows to have gone on.
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("CallnEnter"), QStringLiteral("abc"));
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("AutoCancelWait"), QStringLiteral("abc"));
    frm웨이팅_수정& window = open(num);
    EXPECT_FALSE(child<QCheckBox>(window, QStringLiteral("chk고객호출시_입장완료"))->isChecked());
    EXPECT_FALSE(child<QCheckBox>(window, QStringLiteral("chk상태변경시_창닫기"))->isChecked());
    // The set-up ran to its end: the remembered reason is in the box.
    EXPECT_EQ(reasonBox(window)->toPlainText(), QStringLiteral("지난 사유"));

    // The press alone must store the option; nothing is confirmed or closed before the setting is
    // read back.
    test::press(child<QCheckBox>(window, QStringLiteral("chk상태변경시_창닫기")));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("AutoCancelWait"), QString()), QStringLiteral("1"));
    test::press(child<QCheckBox>(window, QStringLiteral("chk고객호출시_입장완료")));
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("CallnEnter"), QString()), QStringLiteral("1"));

    // From here on the first window is gone and only this reference may be used.
    frm웨이팅_수정& again = open(num);
    EXPECT_TRUE(child<QCheckBox>(again, QStringLiteral("chk고객호출시_입장완료"))->isChecked());
    EXPECT_TRUE(child<QCheckBox>(again, QStringLiteral("chk상태변경시_창닫기"))->isChecked());
    // The next opening acts on what it read: a guide closes it without a word.
    test::MessageBoxScript boxes;
    test::press(pictureButton(again, 0));
    EXPECT_FALSE(again.isVisible());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// What one state action sends and whether it asks first. The same action has a different number
// among the text buttons than among the picture buttons, hence two indexes.
struct ActionCase
{
    const char* name;
    int cmd;            // the text button of the action
    int cmd2;           // its picture button
    // The value of the msgt field, which tells the service the action. It is not always the text
    // shown afterwards: 완료 comes back as "입장완료".
    const char* msgt;
    const char* extraKey; // "" for none
    const char* extraValue;
    // True if a question comes before the request. Entry completion is the exception that skips
    // its question once auto-close is ticked.
    bool asks;
};

// The extra values are those openForAction() leaves in the window: the typed reason, the seat A1
// and, for payment, the cash button that is chosen from the start. Changing one side means
// changing the other.
const ActionCase kActions[] = {
    {"payment", 0, 5, "완료2", "paytype", "현금", true}, {"cancel", 3, 3, "취소", "reason", "사유 & 기타", true},
    {"noshow", 4, 4, "noshow", "reason", "사유 & 기타", true}, {"guide", 5, 0, "안내", "", "", false},
    {"call", 6, 1, "호출", "", "", false},                  {"enter", 7, 2, "완료", "table", "A1", true},
};

// Used both with and without parameters. GetParam() is valid only in the TEST_P bodies; the TEST_F
// ones run once and walk through kActions themselves.
class EntryActions : public EntryDetailTest, public ::testing::WithParamInterface<ActionCase>
{
protected:
    // In seat mode, so that all six picture buttons are on screen; the seat is typed.
    frm웨이팅_수정& openForAction()
    {
        // Written before open(), which is when the window reads it.
        gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QStringLiteral("Y"));
        m_num = addWaiting();
        frm웨이팅_수정& window = open(m_num);
        // A reason already in the box keeps cancel and no-show from opening a phrase picker. The
        // ampersand shows that the text is encoded on its way into the form body.
        reasonBox(window)->setPlainText(QStringLiteral("사유 & 기타"));
        seatBox(window)->setText(QStringLiteral("A1"));
        // Drops the load of the opening, so a count of 1 for kLoad later on means exactly one
        // reload.
        m_service->clearRequests();
        return window;
    }
    long long m_num = 0;
};

TEST_P(EntryActions, SendTheirPiecesAndConfirmThenReload)
{
    const ActionCase& c = GetParam();
    // Unless told otherwise the script answers questions so that the action goes ahead, and it
    // keeps the texts of the boxes for comparison.
    test::MessageBoxScript boxes;
    frm웨이팅_수정& window = openForAction();
    test::press(pictureButton(window, c.cmd2));
    EXPECT_TRUE(readAgain(window, 1));

    const auto sent = requestsTo(kChange);
    ASSERT_EQ(sent.size(), 1u);
    // The order of the fields is checked as well: the login pair, msgt, the extra field if the
    // action has one, and the entry number last. A cancel thus sends ID, PassWord, msgt, reason,
    // zzimnum.
    QStringList keys = {QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("msgt")};
    if (*c.extraKey)
        keys << QString::fromUtf8(c.extraKey);
    keys << QStringLiteral("zzimnum");
    EXPECT_EQ(sent[0].keys(), keys);
    EXPECT_EQ(sent[0].field(QStringLiteral("msgt")), QString::fromUtf8(c.msgt));
    if (*c.extraKey) {
        EXPECT_EQ(sent[0].field(QString::fromUtf8(c.extraKey)), QString::fromUtf8(c.extraValue));
    }
    EXPECT_TRUE(sent[0].rawBody.ends_with("&zzimnum=" + std::to_string(m_num)));
    // Two boxes are the question and the success message; an action that does not ask shows only
    // the latter.
    EXPECT_EQ(boxes.texts().size(), c.asks ? 2 : 1);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("처리되었습니다."));
    EXPECT_EQ(requestsTo(kLoad).size(), 1u);
    // Three kinds of state text: 완료 is shown as "입장완료", 완료2 together with its pay type as
    // "계산완료(현금)", and the other four as they were sent.
    EXPECT_EQ(shown(window, "lb현재상태"), QString::fromUtf8(c.msgt) == QStringLiteral("완료") ? QStringLiteral("입장완료")
                                          : QString::fromUtf8(c.msgt) == QStringLiteral("완료2")
                                              ? QStringLiteral("계산완료(현금)")
                                              : QString::fromUtf8(c.msgt));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(pictureButton(window, c.cmd2)->isEnabled());
    EXPECT_TRUE(readLog().contains(QStringLiteral("CMD2_Click Start CMD2(%1).Enabled := True").arg(c.cmd2)));
}

// The text buttons of the six actions lie below the window's edge, out of a user's reach; their
// dispatch still runs the same actions as the picture buttons.
TEST_F(EntryActions, TheHiddenTextButtonsRunTheSameActions)
{
    for (const ActionCase& c : kActions) {
        test::MessageBoxScript boxes;
        frm웨이팅_수정& window = openForAction();
        EXPECT_FALSE(test::userCanSee(textButton(window, c.cmd))) << c.name;
        // Called directly because a press needs a button the user can reach. openForAction() adds
        // a new party and clears the requests in each round, so one change per round is expected.
        window.CMD_Click(c.cmd);
        const auto sent = requestsTo(kChange);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].field(QStringLiteral("msgt")), QString::fromUtf8(c.msgt));
        EXPECT_TRUE(readLog().contains(QStringLiteral("CMD_Click Start CMD(%1).Enabled := True").arg(c.cmd)));
    }
}

TEST_P(EntryActions, WithAutoCloseASuccessClosesWithoutAWord)
{
    const ActionCase& c = GetParam();
    test::MessageBoxScript boxes;
    frm웨이팅_수정& window = openForAction();
    // The option takes effect in the window already open; no new opening is needed.
    test::press(child<QCheckBox>(window, QStringLiteral("chk상태변경시_창닫기")));
    test::press(pictureButton(window, c.cmd2));
    // With the window closing on success there is nothing to read again, so this change is the
    // only request of the action.
    EXPECT_EQ(requestsTo(kChange).size(), 1u);
    // Entry completion asks nothing with the option on.
    EXPECT_EQ(boxes.texts().size(), c.asks && std::string(c.msgt) != "완료" ? 1 : 0) << boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(requestsTo(kLoad).empty());
}

// An empty body and a refusal both count as a definite no: the failure is reported, the window
// stays open, and there is no reload because nothing is taken to have changed.
TEST_P(EntryActions, AFailureIsReportedAndNothingReloads)
{
    const ActionCase& c = GetParam();
    for (const shop::Fault fault : {shop::Fault::EmptyBody, shop::Fault::Refusal}) {
        test::MessageBoxScript boxes;
        frm웨이팅_수정& window = openForAction();
        // Set after the opening and for the change path only, so the window itself has loaded
        // normally. It is cleared again before the next round.
        m_service->setFault(kChange, fault);
        test::press(pictureButton(window, c.cmd2));
        m_service->clearFaults();
        EXPECT_EQ(requestsTo(kChange).size(), 1u);
        // Only the last box is compared, because the actions that ask have shown their question
        // before it.
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("처리 실패!\r\n잠시 후 다시 이용해주세요."));
        EXPECT_TRUE(requestsTo(kLoad).empty());
        EXPECT_TRUE(window.isVisible());
    }
}

// A change that may have been made (a 500 page, an answer lost after the work) says so and reads
// the entry again, which shows whether it was; it is never sent twice.
TEST_P(EntryActions, AnUnknownOutcomeIsSaidAndTheEntryIsReadAgain)
{
    const ActionCase& c = GetParam();
    for (const shop::Fault fault : {shop::Fault::Status500, shop::Fault::DropAfterWork}) {
        SCOPED_TRACE(int(fault));
        test::MessageBoxScript boxes;
        frm웨이팅_수정& window = openForAction();
        m_service->setFault(kChange, fault);
        test::press(pictureButton(window, c.cmd2));
        // The reload is the answer to the doubt, so it has to arrive although the change brought
        // no success. The single change request checked next rules out a retry.
        EXPECT_TRUE(readAgain(window, 1));
        m_service->clearFaults();
        EXPECT_EQ(requestsTo(kChange).size(), 1u);
        EXPECT_TRUE(boxes.texts().contains(writeUnknownMessage())) << boxes.texts().join(u'|').toStdString();
        EXPECT_FALSE(boxes.texts().contains(QStringLiteral("처리되었습니다.")));
        EXPECT_EQ(requestsTo(kLoad).size(), 1u);
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(EntryActions, NoToTheQuestionSendsNothing)
{
    for (const ActionCase& c : kActions) {
        if (!c.asks)
            continue;
        test::MessageBoxScript boxes;
        // Has to be queued before the press, since the question comes up during it. It covers the
        // four actions that ask; guide and call are skipped above.
        boxes.answerNext(MsgAnswer::No);
        frm웨이팅_수정& window = openForAction();
        test::press(pictureButton(window, c.cmd2));
        EXPECT_TRUE(requestsTo(kChange).empty()) << c.name;
        EXPECT_EQ(boxes.texts().size(), 1) << c.name;
        EXPECT_TRUE(window.isVisible());
    }
}

// The names become part of the test names, where the framework accepts only letters, digits and
// underscores and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(SixActions, EntryActions, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryDetailTest, PaymentIsByCardUnlessCashIsChosen)
{
    test::MessageBoxScript boxes;
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QStringLiteral("Y"));
    const long long num = addWaiting();
    frm웨이팅_수정& window = open(num);
    QRadioButton* card = child<QRadioButton>(window, QStringLiteral("opt현금카드_1"));
    // A radio button reacts only over its own mark and text, which the middle of a wide widget can
    // miss. Eight pixels from the left edge, at half height, is on the mark.
    test::press(card, Qt::LeftButton, QPoint(8, card->height() / 2));
    test::press(pictureButton(window, 5));
    // Qt does not let the checked button of an exclusive group be unchecked. Without this step the
    // next one would do nothing and card would still be chosen, so the case with neither button
    // chosen would go untested.
    card->setAutoExclusive(false);
    card->setChecked(false);
    ASSERT_FALSE(child<QRadioButton>(window, QStringLiteral("opt현금카드_0"))->isChecked());
    test::press(pictureButton(window, 5));
    const auto sent = requestsTo(kChange);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].field(QStringLiteral("paytype")), QStringLiteral("카드"));
    // Neither button was checked for this one: card is the fallback, not the result of a choice.
    EXPECT_EQ(sent[1].field(QStringLiteral("paytype")), QStringLiteral("카드"));
    EXPECT_EQ(party(num).payType, QStringLiteral("카드"));
}

// Cancel has a picker class of its own, frmCommentLoading2; no-show and the phrase button use
// frmCommentLoading. An empty reason opens it before anything is sent.
TEST_F(EntryDetailTest, CancelWithoutAReasonOpensTheCancelPicker)
{
    test::MessageBoxScript boxes;
    const long long num = addWaiting();
    frm웨이팅_수정& window = open(num);
    reasonBox(window)->clear();
    // The checks inside the handler run only if the picker opens, so without this flag a missing
    // picker would go unnoticed by them.
    bool sawPicker = false;
    whenModal<frmCommentLoading2>([&](frmCommentLoading2* picker) {
        sawPicker = true;
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("상용구 (웨이팅)"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsTo(kPhrases).empty(); }));
        EXPECT_EQ(requestsTo(kPhrases).back().field(QStringLiteral("selectText")), QStringLiteral("웨이팅"));
        EXPECT_TRUE(shadow(window)->isVisible());
        ASSERT_EQ(child<QListWidget>(*picker, QStringLiteral("L1"))->count(), 2);
        EXPECT_EQ(child<QListWidget>(*picker, QStringLiteral("L1"))->currentRow(), 0);
        // "( 메세지전송 X )" empties the reason even with a phrase selected.
        test::pressNamed(*picker, QStringLiteral("CMD_2"));
    });
    test::press(pictureButton(window, 3));
    EXPECT_TRUE(sawPicker);
    EXPECT_FALSE(shadow(window)->isVisible());
    const auto sent = requestsTo(kChange);
    ASSERT_EQ(sent.size(), 1u);
    // The reason field is still sent, with nothing in it. Looking for the raw text tells an empty
    // field from one that was left out.
    EXPECT_NE(sent[0].rawBody.find("&reason=&zzimnum="), std::string::npos);
    EXPECT_EQ(requestsTo(kPhrases)[0].field(QStringLiteral("selectText")), QStringLiteral("웨이팅"));
    EXPECT_EQ(party(num).state, QStringLiteral("취소"));
}

TEST_F(EntryDetailTest, NoShowWithoutAReasonTakesThePickedPhraseAndRemembersIt)
{
    test::MessageBoxScript boxes;
    const long long num = addWaiting();
    frm웨이팅_수정& window = open(num);
    reasonBox(window)->clear();
    whenModal<frmCommentLoading>([&](frmCommentLoading* picker) {
        // Row 1 is the second seeded phrase, "연락 두절". Picking a row other than the first shows
        // that the selection is used and not simply the top entry.
        test::pressListRow(child<QListWidget>(*picker, QStringLiteral("L1")), 1);
        test::pressNamed(*picker, QStringLiteral("CMD_1"));
    });
    // The change is made to fail on purpose: the picked reason has to be remembered whatever
    // becomes of the request.
    m_service->setFault(kChange, shop::Fault::EmptyBody);
    test::press(pictureButton(window, 4));
    const auto sent = requestsTo(kChange);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field(QStringLiteral("reason")), QStringLiteral("연락 두절"));
    EXPECT_EQ(reasonBox(window)->toPlainText(), QStringLiteral("연락 두절"));
    // Stored also after the failure, and offered at the next opening.
    EXPECT_EQ(readReasonMemory(), QStringLiteral("연락 두절"));
    // The fault is lifted before the window is opened again, so the last check runs against a
    // service that works normally.
    m_service->clearFaults();
    EXPECT_EQ(reasonBox(open(num))->toPlainText(), QStringLiteral("연락 두절"));
}

TEST_F(EntryDetailTest, TheCloseAreaOfAPickerKeepsTheReason)
{
    test::MessageBoxScript boxes;
    const long long num = addWaiting();
    frm웨이팅_수정& window = open(num);
    reasonBox(window)->setPlainText(QStringLiteral("직접 입력"));
    whenModal<frmCommentLoading>([&](frmCommentLoading* picker) {
        test::press(child<QLabel>(*picker, QStringLiteral("lblTerminate")));
        EXPECT_FALSE(picker->isVisible());
    });
    // CMD_2 opens the picker without starting an action. Closing it there must leave the typed
    // text alone and cause neither a change nor a reload.
    test::press(textButton(window, 2));
    EXPECT_EQ(reasonBox(window)->toPlainText(), QStringLiteral("직접 입력"));
    EXPECT_TRUE(requestsTo(kChange).empty());
    EXPECT_TRUE(requestsTo(kLoad).size() == 1u);
}

TEST_F(EntryDetailTest, AReasonWithFieldMarksArrivesWhole)
{
    test::MessageBoxScript boxes;
    const long long num = addWaiting();
    frm웨이팅_수정& window = open(num);
    // Put into the body unencoded, this would split into the reason "x" and a second msgt field
    // with the value noshow. The state 취소 and the whole text in the stored reason show that
    // neither happens.
    reasonBox(window)->setPlainText(QStringLiteral("x&msgt=noshow"));
    test::press(pictureButton(window, 3));
    EXPECT_EQ(requestsTo(kChange)[0].field(QStringLiteral("reason")), QStringLiteral("x&msgt=noshow"));
    EXPECT_EQ(party(num).state, QStringLiteral("취소"));
    EXPECT_EQ(party(num).reason, QStringLiteral("x&msgt=noshow"));
}

TEST_F(EntryDetailTest, SeatModeNeedsASeatAndSendsItAsTyped)
{
    test::MessageBoxScript boxes;
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QStringLiteral("Y"));
    // With this option the call button also completes the entry, and completion needs a seat in
    // seat mode. The missing seat stops both steps: no call goes out either.
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("CallnEnter"), 1);
    const long long num = addWaiting();
    frm웨이팅_수정& window = open(num);
    m_service->clearRequests();
    test::press(pictureButton(window, 1));  // the call button, which completes the entry with the option ticked
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("좌석을 입력하세요.")});
    EXPECT_TRUE(requestsTo(kChange).empty());

    // The spaces around and inside the seat are deliberate: they have to reach the service and the
    // stored party untrimmed.
    seatBox(window)->setText(QStringLiteral(" B 2 "));
    test::press(pictureButton(window, 2));
    const auto sent = requestsTo(kChange);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("msgt"),
                                           QStringLiteral("table"), QStringLiteral("zzimnum")}));
    EXPECT_EQ(sent[0].field(QStringLiteral("table")), QStringLiteral(" B 2 "));
    EXPECT_EQ(party(num).seat, QStringLiteral(" B 2 "));
    // The seat is taken: the box and the label beside it are empty.
    EXPECT_EQ(shown(window, "lbl좌석"), QString());
    EXPECT_EQ(seatBox(window)->text(), QString());
}

// Seat mode is not switched on here, so no seat is asked for. One press leads to two changes, the
// call first and the completion second, with a single question before them and a single success
// message after them.
TEST_F(EntryDetailTest, CallAndEnterAsksOnceThenCallsAndCompletes)
{
    test::MessageBoxScript boxes;
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("CallnEnter"), 1);
    const long long num = addWaiting();
    frm웨이팅_수정& window = open(num);
    m_service->clearRequests();
    test::press(pictureButton(window, 1));
    auto sent = requestsTo(kChange);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].field(QStringLiteral("msgt")), QStringLiteral("호출"));
    EXPECT_EQ(sent[1].field(QStringLiteral("msgt")), QStringLiteral("완료"));
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("호출 메세지를 전송하고, 입장완료 처리 하시겠습니까?"),
                                          QStringLiteral("처리되었습니다.")}));
    EXPECT_TRUE(readLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("cmd호출() ... ")));

    // A failed call is reported, and the completion still goes.
    boxes.clear();
    m_service->clearRequests();
    // Replaces the service's own handling of the change path: the call is answered with a failure
    // and the rest with success, so the two steps of one press can end differently.
    m_service->on(kChange, [](const shop::Request& request) -> std::string {
        return request.field(QStringLiteral("msgt")) == QStringLiteral("호출") ? "실패" : "성공";
    });
    test::press(pictureButton(window, 1));
    sent = requestsTo(kChange);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field(QStringLiteral("msgt")), QStringLiteral("완료"));
    // Three boxes in this order: the question, the report of the failed call, then the success of
    // the completion, which does not depend on the call.
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("호출 메세지를 전송하고, 입장완료 처리 하시겠습니까?"),
                                          QStringLiteral("호출에 실패했습니다!"), QStringLiteral("처리되었습니다.")}));
}

TEST_F(EntryDetailTest, EditOpensTheEditWindowForTheEntryAndReloadsAfterIt)
{
    test::MessageBoxScript boxes;
    // Stored in a mode the edit window does not know: it keeps the frame of the mode it is given.
    shop::WaitingParty stored;
    stored.phone = QStringLiteral("010-2222-3333");
    stored.name = QStringLiteral("박서준");
    stored.personCount = QStringLiteral("<persontype>9</persontype><totalcount>2</totalcount>");
    const long long num = addParty(stored);
    frm웨이팅_수정& window = open(num);
    // Mode 2 is the one for big and small guests. The stored type 9 fits no frame, so the edit
    // window has to show fr대소 from this mode and not fr총인원.
    window.setPersonCountMode(2);
    bool sawEdit = false;
    whenModal<frm웨이팅_수정A>([&](frm웨이팅_수정A* edit) {
        sawEdit = true;
        // The first load was the detail window's, so the second is the edit window's own. The wait
        // picture asked about is that of the edit window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(kLoad).size() == 2 && loadedOver(*edit); }));
        EXPECT_EQ(requestsTo(kLoad).back().field(QStringLiteral("WaitNum")), QString::number(num));
        EXPECT_TRUE(child<QFrame>(*edit, QStringLiteral("fr대소"))->isVisible());
        EXPECT_FALSE(child<QFrame>(*edit, QStringLiteral("fr총인원"))->isVisible());
        EXPECT_EQ(shown(*edit, "lblTitle"), QStringLiteral("박서준"));
        EXPECT_TRUE(shadow(window)->isVisible());
        // The edit window is closed without saving anything, and the entry is read again all the
        // same.
        test::pressNamed(*edit, QStringLiteral("lblTerminate"));
    });
    test::press(textButton(window, 1));
    EXPECT_TRUE(sawEdit);
    // The entry's own load, the edit window's, and the reload after it, also unchanged.
    EXPECT_TRUE(readAgain(window, 3));
    EXPECT_EQ(requestsTo(kLoad).size(), 3u);
    EXPECT_FALSE(shadow(window)->isVisible());
    EXPECT_TRUE(textButton(window, 1)->isEnabled());
}

// The six state buttons of the first design stay out of the user's sight: the state is changed
// with the picture buttons, which show their captions without the skin pictures.
TEST_F(EntryDetailTest, TheSixStateButtonsAreOutOfSight)
{
    frm웨이팅_수정& window = open(addWaiting());
    // 1 and 2 are left out because they are no state buttons: they open the edit window and the
    // phrase picker.
    for (int i : {0, 3, 4, 5, 6, 7}) {
        EXPECT_FALSE(test::userCanSee(textButton(window, i))) << i;
    }
    EXPECT_EQ(pictureButton(window, 4)->text(), QStringLiteral("NO-SHOW"));
    EXPECT_TRUE(test::userCanRead(pictureButton(window, 4)));
}

TEST_F(EntryDetailTest, TheWindowIsWholeWithSmallerOptionRowsAndRoomAfterTheTotal)
{
    frm웨이팅_수정& window = open(addParty(calledParty(QStringLiteral("김민지"))));
    test::expectWindowWhole(window, child<QLabel>(window, QStringLiteral("lblTitle")),
                            child<QLabel>(window, QStringLiteral("lblTerminate")), QStringLiteral("entry_detail"));

    // fontSize() takes the column first, like text(): row 1 is the dish at size 11, row 2 its
    // option at size 10, in the name as well as in the price column.
    EXPECT_EQ(orderGrid(window)->fontSize(2, 1), 11);
    EXPECT_EQ(orderGrid(window)->fontSize(2, 2), 10);
    EXPECT_EQ(orderGrid(window)->fontSize(4, 2), 10);

    // The last pixels of the total's label are its ground: the text ends before its edge.
    const QImage total = child<QLabel>(window, QStringLiteral("lb합계금액"))->grab().toImage();
    // The ground colour is taken from the grabbed picture, halfway down its last column, so the
    // check does not depend on a fixed colour. The five rightmost columns then have to match it
    // over their full height.
    const QColor ground = total.pixelColor(total.width() - 1, total.height() / 2);
    for (int x = total.width() - 5; x < total.width(); ++x)
        for (int y = 0; y < total.height(); ++y)
            ASSERT_EQ(total.pixelColor(x, y), ground) << x << "," << y;
}

// An error page, a refusal or a server's warning is no entry, even one that holds the entry's
// tokens: the window says that the load failed, shows nothing the service did not say, offers
// no state action (also after an action whose reload failed), and the reason typed earlier stays.
TEST_F(EntryDetailTest, ALoadThatFailedIsSaidAndShutsTheStateActions)
{
    const QString failed = QStringLiteral("웨이팅 정보를 불러오지 못했습니다.\n\n창을 닫고 다시 시도해주세요.");
    const int call = 1; // "호출": no question
    test::MessageBoxScript boxes;
    for (const test::LoadFault& fault : test::kLoadFaults) {
        // Each kind of failed load is met twice: when the window opens, with nothing on screen
        // yet, and after a successful call, when an older reading is still shown.
        for (const bool afterAnAction : {false, true}) {
            SCOPED_TRACE(std::string(fault.name) + (afterAnAction ? ", reload after an action" : ", first opening"));
            m_service->clearFaults();
            const long long num = addParty(calledParty(QStringLiteral("김민지")));
            writeReasonMemory(QStringLiteral("지난 사유"));
            boxes.clear();
            if (!afterAnAction) {
                m_service->setFault(kLoad, fault.fault);
                frm웨이팅_수정& window = open(num);
                EXPECT_EQ(boxes.texts(), QStringList{failed});
                EXPECT_EQ(shown(window, "lb휴대폰"), QString());
                EXPECT_EQ(shown(window, "lb현재상태"), QString());
                EXPECT_EQ(shown(window, "lb인원"), QString());
                EXPECT_EQ(shown(window, "lb합석"), QString());
                EXPECT_EQ(orderGrid(window)->maxRows(), 0);
                EXPECT_NE(shown(window, "lb합계금액"), QStringLiteral("0원"));
                // The remembered reason does not come from the service, so a failed load must not
                // keep it out of the box.
                EXPECT_EQ(reasonBox(window)->toPlainText(), QStringLiteral("지난 사유"));
            } else {
                frm웨이팅_수정& window = open(num);
                // Another counter guides the party meanwhile; the call goes out, its reload fails.
                m_service->withLock([num](shop::ShopService& s) { s.state<shop::WaitingState>().find(num)->state = QStringLiteral("안내"); });
                // Set only after open(), so the first load succeeds and just the reload after the
                // call fails.
                m_service->setFault(kLoad, fault.fault);
                const size_t loads = requestsTo(kLoad).size();
                test::press(pictureButton(window, call));
                // One more than the count taken before the press: the opening's load is still in
                // the list, as the requests were not cleared here.
                EXPECT_TRUE(readAgain(window, loads + 1));
                EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("처리되었습니다."), failed}));
                // The call itself succeeded and is confirmed first; the failed reload is reported
                // after it and leaves the state label standing.
                EXPECT_EQ(shown(window, "lb현재상태"), QStringLiteral("호출"));
                test::saveGrab(window, QStringLiteral("frm웨이팅_수정-reload-failed-") + QString::fromLatin1(fault.name));
            }
            frm웨이팅_수정& window = *m_window;
            // Read before the press below, so that the comparison after it shows that a press on a
            // shut button changed nothing in the service.
            const QString state = party(num).state;
            m_service->clearRequests();
            for (QPushButton* action : pictureButtons(window))
                EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
            test::press(pictureButton(window, call));
            EXPECT_TRUE(requestsTo(kChange).empty());
            EXPECT_EQ(party(num).state, state);
            // Unchanged last box: the press on the shut button brought up no further message.
            EXPECT_EQ(boxes.texts().last(), failed);

            // The next opening loads the entry, and its actions go out.
            m_service->clearFaults();
            // This destroys the window that the reference above stands for, so the lines below
            // reach the new one through m_window.
            open(num);
            for (QPushButton* action : pictureButtons(*m_window))
                EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
            test::press(pictureButton(*m_window, call));
            EXPECT_EQ(requestsTo(kChange).size(), 1u);
            // The window is gone before the next round changes the faults and adds another party.
            m_window.reset();
        }
    }
}
