/*
 * Drives the windows that register and edit a waiting party the way a user would, by pressing
 * widgets found by object name, against a shop service run by the test. Checks then read four
 * places: the requests the service recorded, the message boxes shown, the window's result and
 * visibility, and the party the service holds afterwards. Faults set per request path decide how
 * the service answers a lookup, load or save. Since recorded requests, faults and the timeout
 * override outlast a single press, tests clear or reset them between setup and the press under
 * test, and between rounds of a loop.
 */
#include "foundation/service/writes.h"
#include "waiting_entry/registration_window.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "shop_service/members.h"
#include "shop_service/waiting.h"
#include "testsupport/windows/fitted_lines.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_entry/registration_requests.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tn;

namespace {

// Paths on which requests are counted and faults are set. As text kAssociate sorts before
// kRegister ("/p" before "/v"), and the tests that compare sorted path lists write them in that
// order.
const char* kRegister = "/vbPHP/Waittingorder.php";
const char* kAssociate = "/program/RecommendPhoneShopMoveNoSMS.php";
const char* kLookup = "/program/SearchMember1DetailPhone.php";
const char* kEdit = "/vbPHP/Waittingorderedit.php";

// An order as the menu pad hands it over, with fields split by ◈: here a count of 2, a unit price
// of 9500 and a line total of 19000. A double ◈◈ leads into the option, whose 500 is not part of
// the line total (2 × 9500 = 19000). A further item is appended after ◈◈◈.
const QString kOrder = QStringLiteral("김치찌개◈1◈2◈9500◈19000◈◈맵기◈아주 매운맛◈500");
// kOrder as it is sent and stored. The option's 500 becomes "+500원", while the unit price is
// dropped: only count and line total remain, so the edit window has to get 9500 back from 19000 /
// 2.
const QString kOrderXml = QStringLiteral("<menuliner>\r\n<mnuname>김치찌개</mnuname>\r\n<mnucount>2</mnucount>\r\n"
                                         "<mnuprice>19000</mnuprice>\r\n<menuvlr>\r\n<field>맵기</field>\r\n"
                                         "<submenu>아주 매운맛</submenu>\r\n<subprice>+500원</subprice>\r\n</menuvlr>\r\n"
                                         "</menuliner>\r\n");

// Compared as a list, so a missing field, an extra one or a changed order each fail the
// registration test.
const QStringList kRegisterKeys = {QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("personcount"),
                                   QStringLiteral("phone"), QStringLiteral("menu"), QStringLiteral("table")};

// Fixture shared by the window tests: a service with one known member, helpers that press and
// open, and readers for what the service received and stored.
class EntryWindowTest : public test::ServiceTest
{
protected:
    // The only member at the start of a test. The lookup tests repeat this phone, name and memo as
    // literals, so a change here must be made there too; other numbers such as 01055556666 count
    // as non-members.
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({"members": [
            {"phone": "010-1234-5678", "name": "김민지", "memo": "창가 자리 선호"}]})")
            .object();
    }

    // The timeout override is set through a free function and does not belong to the fixture, so
    // it is taken back here; otherwise a test that shortens it would shorten the waits of the
    // tests after it.
    void TearDown() override
    {
        setTimeoutOverrideForTest(std::nullopt);
        test::ServiceTest::TearDown();
    }

    // Looks the child up by object name, which ties the tests to the names set in the windows;
    // renaming a widget there breaks them at run time, not at compile time.
    template <typename T>
    static T* child(QWidget& window, const QString& name)
    {
        return test::namedChild<T>(window, name);
    }

    // Types digits on the on-screen keypad ("0".."9" are the keys of the same index).
    static void typePhone(QWidget& window, const QString& digits)
    {
        // Goes through the key buttons rather than setText, so the window's own handling of each
        // digit runs, including the dashes it puts in. Index 10 enters "010" at once and index 11
        // takes off the last digit; tests press those two by name.
        for (const QChar digit : digits)
            test::pressNamed(window, QStringLiteral("CMD2_") + digit);
    }

    // Steppers come in pairs, the even index counting down and the odd one up: 0/1 total, 2/3 men,
    // 4/5 women, 6/7 adults, 8/9 children. Four presses on 1 and one on 0 leave a total of 3.
    static void pressStepper(QWidget& window, int index, int times)
    {
        for (int i = 0; i < times; ++i)
            test::pressNamed(window, QStringLiteral("CMD3_%1").arg(index));
    }

    // The edit window of a stored entry, shown with its title once the entry has loaded.
    static void openEdit(frm웨이팅_수정A& window, int waitNumber, const QString& title)
    {
        // Wait number and title are set before the window opens, because opening it is what leads
        // to the load of that entry.
        window.setWaitingNumber(waitNumber);
        window.setTitleText(title);
        // Mode 0 is the shop's present setting only; the entry's own stored mode may replace it
        // once loaded.
        open(window, 0);
        auto* phone = child<QLineEdit>(window, QStringLiteral("txt연락처"));
        // The stored entry arrives after the window is shown, and a filled phone box is the sign
        // that it did. A failed ASSERT leaves just this helper, not the calling test, which then
        // goes on with an unloaded window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !phone->text().isEmpty(); }));
    }

    // Modes are 0 for one total, 1 for men and women, 2 for adults and children.
    static void open(WaitingEntryWindow& window, int mode)
    {
        // Arming and mode come before show(), so that whatever the window does on its first
        // activation finds both in place.
        window.armFirstActivation();
        window.setPersonCountMode(mode);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // "메뉴 선택" over a stand-in pad that confirms the order given (none: the guest cancels); the
    // order the window handed the pad.
    static QString pressMenuChoice(WaitingEntryWindow& window, std::optional<QString> confirmed = std::nullopt)
    {
        QString handed;
        // The opener is a static of the window class, shared by every entry window, and this
        // lambda holds references to two locals. It therefore has to be replaced before the helper
        // returns, or a later press would write into a dead stack frame.
        WaitingEntryWindow::setMenuPadOpener([&](QWidget*, ShopSession&, const QString& order) {
            handed = order;
            return confirmed;
        });
        // Works because the press runs the opener before it returns; "handed" stays empty if the
        // window never opened the pad.
        test::pressNamed(window, QStringLiteral("CMD_0"));
        WaitingEntryWindow::setMenuPadOpener({});
        return handed;
    }

    // Lists requests of every path, so an empty result proves that nothing at all was sent. A
    // registration and its associate request go out side by side and may arrive in either order,
    // which is why callers sort the list before comparing.
    std::vector<std::string> pathsReceived() const
    {
        std::vector<std::string> paths;
        for (const shop::Request& request : m_service->requests())
            paths.push_back(request.path);
        return paths;
    }

    // The shop's waiting party with this phone, as the board's next load lists it.
    std::optional<shop::WaitingParty> waitingParty(const QString& phone)
    {
        // The party is copied out while the lock is held. findWaitingByPhone gives a pointer into
        // the service's own state, which must not be used once the lock is released and another
        // request can change the list.
        return m_service->withLock([&](shop::ShopService& service) -> std::optional<shop::WaitingParty> {
            if (const shop::WaitingParty* party = service.state<shop::WaitingState>().findWaitingByPhone(phone))
                return *party;
            return std::nullopt;
        });
    }

    // A party already waiting, registered the way the window registers one; its wait number.
    int registerDirectly(const QString& personCount, const QString& phone, bool sitTogether,
                         const QString& menu = kOrderXml)
    {
        // The window is bypassed but the client's own posting code is used, so the stored entry
        // has the same form as one made through the window. Any fault meant for the window's
        // request has to be set after this call, as the helper expects a clean Registered answer.
        PartyRequest party;
        party.personCount = personCount;
        party.menu = menu;
        party.sitTogether = sitTogether;
        EXPECT_EQ(postRegistration(session().login(), party, phone), RegistrationResult::Registered);
        // Forgets the setup request, so that later counts cover just what the window sends.
        m_service->clearRequests();
        const auto stored = waitingParty(phone);
        // 0 means the party was not found; the EXPECT above has normally failed by then, as a
        // function that returns a value cannot use ASSERT.
        return stored ? int(stored->num) : 0;
    }
};

// One counting mode with the stepper presses that fill it and the XML they must produce.
struct ModeCase
{
    const char* name;
    int mode;
    // Played in order, and the tests include presses down as well as up: {9, 2} then {8, 1} leaves
    // one child.
    std::vector<std::pair<int, int>> presses; // stepper index, times
    const char* personCount;
};

// Runs the same registration once per counting mode, so that the three differ only in which frame
// shows and which XML is sent.
class RegistrationInEachMode : public EntryWindowTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Follows one party from the keypad to the service's list. The phone changes form on the way:
// shown as 010-9876-5432, sent as bare digits, stored with dashes again.
TEST_P(RegistrationInEachMode, SendsThePartyAsEntered)
{
    const ModeCase& c = GetParam();
    test::MessageBoxScript boxes;
    frm웨이팅_수기등록 window(session());
    open(window, c.mode);
    const QString frames[] = {QStringLiteral("fr총인원"), QStringLiteral("fr남여"), QStringLiteral("fr대소")};
    // The frames are listed in mode order, so the index doubles as the mode: exactly the frame of
    // the chosen mode may show.
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(child<QFrame>(window, frames[m])->isVisible(), m == c.mode) << frames[m].toStdString();

    typePhone(window, QStringLiteral("0109876543"));
    // The eleventh digit is pressed on its own, completing 01098765432; the box must now show it
    // split 3-4-4.
    test::pressNamed(window, QStringLiteral("CMD2_2"));
    EXPECT_EQ(child<QLineEdit>(window, QStringLiteral("txt연락처"))->text(), QStringLiteral("010-9876-5432"));
    for (const auto& [index, times] : c.presses)
        pressStepper(window, index, times);
    // The second seating choice is sent as table=N. Without this press the first one holds, which
    // goes out as Y.
    test::pressNamed(window, QStringLiteral("opt합석여부_1"));
    pressMenuChoice(window, kOrder);
    // Grid cells are addressed column first, then row. Row 1 is the dish, so its option lands in
    // row 2 of the name column.
    EXPECT_EQ(child<Grid>(window, QStringLiteral("SPR"))->text(2, 2), QStringLiteral("맵기 ( x아주 매운맛 )"));

    test::pressNamed(window, QStringLiteral("CMD_1"));

    EXPECT_TRUE(boxes.sawText(QStringLiteral("주문 건을 등록하시겠습니까?")));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    // Counting the requests before reading sent[0] also catches a press that sends the
    // registration twice.
    const auto sent = requestsTo(kRegister);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keys(), kRegisterKeys);
    EXPECT_EQ(sent[0].field(QStringLiteral("personcount")), QString::fromUtf8(c.personCount));
    EXPECT_EQ(sent[0].field(QStringLiteral("phone")), QStringLiteral("01098765432"));
    EXPECT_EQ(sent[0].field(QStringLiteral("menu")), kOrderXml);
    EXPECT_EQ(sent[0].field(QStringLiteral("table")), QStringLiteral("N"));
    // No lookup unlocked the memo, so nobody becomes an associate member.
    EXPECT_TRUE(requestsTo(kAssociate).empty());

    // The party is on the shop's list now, for the board's next load.
    const auto stored = waitingParty(QStringLiteral("01098765432"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->personCount, QString::fromUtf8(c.personCount));
    EXPECT_EQ(stored->phone, QStringLiteral("010-9876-5432"));
    EXPECT_EQ(stored->menu, kOrderXml);
}

// Traced for the last case: 7 pressed three times gives 3 adults, 9 twice and 8 once give 2 - 1 =
// 1 child, hence big 3 and small 1.
INSTANTIATE_TEST_SUITE_P(
    Modes, RegistrationInEachMode,
    ::testing::Values(ModeCase{"total", 0, {{1, 4}, {0, 1}}, "<persontype>0</persontype><totalcount>3</totalcount>"},
                      ModeCase{"men_women", 1, {{3, 2}, {5, 1}},
                               "<persontype>1</persontype><sexmale>2</sexmale><sexfemale>1</sexfemale>"},
                      ModeCase{"adults_children", 2, {{7, 3}, {9, 2}, {8, 1}},
                               "<persontype>2</persontype><big>3</big><small>1</small>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryWindowTest, RegistrationWithoutPreOrderSendsAnEmptyMenuAndSitsTogether)
{
    test::MessageBoxScript boxes;
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    typePhone(window, QStringLiteral("01055556666"));
    pressStepper(window, 1, 2);
    test::pressNamed(window, QStringLiteral("CMD_1"));
    const auto sent = requestsTo(kRegister);
    ASSERT_EQ(sent.size(), 1u);
    // Looks at the raw body since a field lookup could not tell an empty menu from a missing one.
    // The text matched proves that the field is present, empty and directly followed by the
    // seating, Y being the untouched default.
    EXPECT_NE(sent[0].rawBody.find("&menu=&table=Y"), std::string::npos) << sent[0].rawBody;
}

// An answer that clearly means "not registered", and the message it must lead to.
struct AnswerCase
{
    const char* name;
    // Puts the same phone on the waiting list first, so that the service itself gives the "already
    // waiting" answer without any fault.
    bool alreadyWaiting;
    shop::Fault fault;
    const char* message;
};

class RegistrationAnswer : public EntryWindowTest, public ::testing::WithParamInterface<AnswerCase>
{
};

// These answers leave no doubt that nothing was stored, so the guest's data must stay on screen
// for another try. Answers that leave it open are handled the other way, by closing; see the test
// on saves not known to be done.
TEST_P(RegistrationAnswer, ShowsWhyAndStaysOpen)
{
    const AnswerCase& c = GetParam();
    if (c.alreadyWaiting)
        registerDirectly(QStringLiteral("<persontype>0</persontype><totalcount>2</totalcount>"),
                         QStringLiteral("01055556666"), true);
    // Set after the direct registration above, which would otherwise meet the fault itself.
    m_service->setFault(kRegister, c.fault);
    test::MessageBoxScript boxes;
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    typePhone(window, QStringLiteral("01055556666"));
    pressStepper(window, 1, 2);
    test::pressNamed(window, QStringLiteral("CMD_1"));
    EXPECT_EQ(requestsTo(kRegister).size(), 1u);
    // The last box is the one to check, as the question whether to register comes before it.
    EXPECT_EQ(boxes.texts().last(), QString::fromUtf8(c.message));
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.isVisible());
    // Both have to be undone after a failure: a wait picture left showing or a button left
    // disabled would block the second try.
    EXPECT_FALSE(child<QLabel>(window, QStringLiteral("picWait"))->isVisible());
    EXPECT_TRUE(child<QPushButton>(window, QStringLiteral("CMD_1"))->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Answers, RegistrationAnswer,
                         ::testing::Values(AnswerCase{"already", true, shop::Fault::None, "이미 신청된 번호입니다!"},
                                           AnswerCase{"empty", false, shop::Fault::EmptyBody, "실패! 다시 시도해주세요."},
                                           AnswerCase{"refusal", false, shop::Fault::Refusal, "실패! 다시 시도해주세요."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes one window through a member, then a non-member, then a registration. The memo can be typed
// only after a lookup has found no member, and that same unlocked state is what sends the
// associate request with the registration.
TEST_F(EntryWindowTest, MemberLookupLocksTheMemoAndANonMemberBecomesAnAssociateAfterRegistering)
{
    test::MessageBoxScript boxes;
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    auto* memo = child<QPlainTextEdit>(window, QStringLiteral("txt메모"));
    auto* customer = child<QLabel>(window, QStringLiteral("lbl고객정보특성"));
    EXPECT_TRUE(memo->isReadOnly());

    // This key enters "010", so the eight digits after it complete the seeded member's number.
    test::pressNamed(window, QStringLiteral("CMD2_10"));
    typePhone(window, QStringLiteral("12345678"));
    test::pressNamed(window, QStringLiteral("CMD_2"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("창가 자리 선호"));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(customer->text().startsWith(QStringLiteral("김민지님")));
    // Member data is shown as plain text, so that a name holding markup characters appears as
    // typed.
    EXPECT_EQ(customer->textFormat(), Qt::PlainText);

    // Another phone, searched with Enter in the phone box: no member.
    for (int i = 0; i < 4; ++i)
        test::pressNamed(window, QStringLiteral("CMD2_11"));
    // Four deletions turn 010-1234-5678 into 010-1234, and these digits make it 010-1234-9999.
    typePhone(window, QStringLiteral("9999"));
    auto* phone = child<QLineEdit>(window, QStringLiteral("txt연락처"));
    phone->setFocus();
    QTest::keyClick(phone, Qt::Key_Return);
    const auto lookups = requestsTo(kLookup);
    ASSERT_EQ(lookups.size(), 2u);
    // The lookup sends the phone with its dashes, whereas the associate request further down sends
    // bare digits.
    EXPECT_EQ(lookups[1].field(QStringLiteral("phonet")), QStringLiteral("010-1234-9999"));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("매장에 등록된 회원이 아닙니다.")));
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_TRUE(memo->toPlainText().isEmpty()) << "the member's memo must not stay for the new guest";

    memo->setFocus();
    memo->insertPlainText(QStringLiteral("조용한 자리")); // Korean arrives composed, not as key presses
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("조용한 자리")) << "Enter moves on, it starts no new line";
    EXPECT_FALSE(memo->hasFocus());

    pressStepper(window, 1, 2);
    // Drops the two lookups, so that the path list below holds the registration's own traffic and
    // nothing else.
    m_service->clearRequests();
    test::pressNamed(window, QStringLiteral("CMD_1"));
    EXPECT_FALSE(window.isVisible());
    // The associate membership goes beside the registration.
    std::vector<std::string> paths = pathsReceived();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{kAssociate, kRegister}));
    const auto associate = requestsTo(kAssociate);
    ASSERT_EQ(associate.size(), 1u);
    EXPECT_EQ(associate[0].keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("phonet"),
                                                QStringLiteral("SavingText"), QStringLiteral("memotext")}));
    // The associate gets the phone of the last lookup and the memo typed after it, not those of
    // the member found first.
    EXPECT_EQ(associate[0].field(QStringLiteral("phonet")), QStringLiteral("01012349999"));
    EXPECT_EQ(associate[0].field(QStringLiteral("SavingText")), QStringLiteral("0"));
    EXPECT_EQ(associate[0].field(QStringLiteral("memotext")), QStringLiteral("조용한 자리"));
}

// The associate request is secondary: whatever becomes of it, the party counts as registered and
// the window closes as accepted. What varies with the fault is the message and the log it goes to.
TEST_F(EntryWindowTest, AFailedAssociateRegistrationSaysTheMemoWasLost)
{
    for (size_t i = 0; i < std::size(test::kWriteFaults); ++i) {
        const test::WriteFault& fault = test::kWriteFaults[i];
        SCOPED_TRACE(fault.name);
        test::MessageBoxScript boxes;
        frm웨이팅_수기등록 window(session());
        open(window, 0);
        // A phone of its own each time: a registered one would be "already waiting".
        typePhone(window, QStringLiteral("0101234999") + QString::number(i));
        test::pressNamed(window, QStringLiteral("CMD_2"));
        auto* memo = child<QPlainTextEdit>(window, QStringLiteral("txt메모"));
        ASSERT_FALSE(memo->isReadOnly());
        memo->insertPlainText(QStringLiteral("조용한 자리"));
        pressStepper(window, 1, 2);
        // Set on the associate path only, so the registration beside it still succeeds.
        setWriteFault(kAssociate, fault);
        m_service->clearRequests();
        // Removes the lookup's "not a member" box, leaving the messages of the registration
        // itself.
        boxes.clear();
        test::pressNamed(window, QStringLiteral("CMD_1"));
        // The party is registered all the same; the associate request went out once, beside it.
        std::vector<std::string> paths = pathsReceived();
        std::sort(paths.begin(), paths.end());
        EXPECT_EQ(paths, (std::vector<std::string>{kAssociate, kRegister}));
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_FALSE(window.isVisible());
        // A memo that may have been saved says so, and is logged as not known.
        EXPECT_EQ(boxes.texts().last(), fault.unknown ? writeUnknownMessage() : QStringLiteral("고객 메모를 저장하지 못했습니다."));
        // An unknown outcome goes to the main log, a certain failure to the "_WinHttp_4" log;
        // reading the wrong one would find nothing.
        if (fault.unknown) {
            EXPECT_TRUE(readLog().contains(QStringLiteral("준회원_등록() ... 저장되었는지 알 수 없습니다.")));
        } else {
            EXPECT_TRUE(readLog(QStringLiteral("_WinHttp_4")).contains(QStringLiteral("준회원_등록() ... 고객 메모를 저장하지 못했습니다.")));
        }
        // Needed before the next round, whose member lookup and registration must start without a
        // fault.
        m_service->clearFaults();
    }
}

// An entry that must be stopped inside the window, with the message that tells the user why.
struct RefusalCase
{
    const char* name;
    const char* phoneDigits;
    // Presses on the total's up stepper; 0 leaves the party without guests.
    int totalPresses;
    const char* order;
    // Answers "no" to the confirmation, for the one case in which the entry itself is in order.
    bool answerNo;
    const char* message;
};

class RegistrationRefused : public EntryWindowTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// With the memo unlocked by a non-member lookup, a registration that never went out registers
// no associate member either.
TEST_P(RegistrationRefused, SendsNothing)
{
    // The associate request depends on the unlocked memo, so each case starts from that state.
    // Otherwise an empty request list would prove nothing about the associate path.
    const RefusalCase& c = GetParam();
    test::MessageBoxScript boxes;
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    test::pressNamed(window, QStringLiteral("CMD_2")); // empty phone: no member, memo unlocked
    ASSERT_FALSE(child<QPlainTextEdit>(window, QStringLiteral("txt메모"))->isReadOnly());
    typePhone(window, QString::fromUtf8(c.phoneDigits));
    pressStepper(window, 1, c.totalPresses);
    pressMenuChoice(window, QString::fromUtf8(c.order));
    if (c.answerNo)
        boxes.answerNext(MsgAnswer::No);
    boxes.clear();
    m_service->clearRequests();
    test::pressNamed(window, QStringLiteral("CMD_1"));
    // Covers every path, so neither a registration nor an associate request got through.
    EXPECT_TRUE(pathsReceived().empty());
    EXPECT_TRUE(boxes.sawText(QString::fromUtf8(c.message))) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(window.isVisible());
}

// In the last case the order stops after the count, without unit price and line total; it cannot
// be turned into XML, and the registration is refused rather than sent without its menu.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RegistrationRefused,
    ::testing::Values(RefusalCase{"answered_no", "01055556666", 2, "", true, "주문 건을 등록하시겠습니까?"},
                      RefusalCase{"empty_phone", "", 2, "", false, "연락처는 빈칸이 될수 없습니다."},
                      RefusalCase{"no_party", "01055556666", 0, "", false, "인원을 확인해주세요. 0명이상이여야 합니다."},
                      // the size check comes before the phone check
                      RefusalCase{"no_party_no_phone", "", 0, "", false, "인원을 확인해주세요. 0명이상이여야 합니다."},
                      RefusalCase{"unreadable_order", "01055556666", 2, "김치찌개◈1◈2", false, "주문 내역을 보낼 수 없습니다."}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored entry decides the counting mode here: the window opens in mode 0, yet the entry's
// persontype 2 brings up the adults/children frame and the save keeps that type. Switching to one
// total would lose the split of 3 and 1.
TEST_F(EntryWindowTest, EditModeLoadsTheEntryAndSavesItInTheShownMode)
{
    // Stored in adults/children mode; the shop counts one total by now.
    const int waitNumber = registerDirectly(QStringLiteral("<persontype>2</persontype><big>3</big><small>1</small>"),
                                            QStringLiteral("01077778888"), true);
    test::MessageBoxScript boxes;
    frm웨이팅_수정A window(session());
    openEdit(window, waitNumber, QStringLiteral("<b>손님</b>"));
    auto* phone = child<QLineEdit>(window, QStringLiteral("txt연락처"));

    EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblTitle"))->text(), QStringLiteral("<b>손님</b>"));
    // The title carries the guest's name; the bold tags must show as characters and not as
    // formatting.
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblTitle"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(requestsTo("/Admin/WaittingLoad.php")[0].field(QStringLiteral("WaitNum")), QString::number(waitNumber));
    EXPECT_EQ(phone->text(), QStringLiteral("010-7777-8888"));
    // The phone is fixed while editing: the box is read-only, keypad and search are disabled, and
    // the save below names the party by its wait number without sending a phone.
    EXPECT_TRUE(phone->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(window, QStringLiteral("CMD2_1"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(window, QStringLiteral("CMD_2"))->isEnabled());
    EXPECT_EQ(child<QPushButton>(window, QStringLiteral("CMD_1"))->text(), QStringLiteral("수정 완료"));
    EXPECT_TRUE(child<QFrame>(window, QStringLiteral("fr대소"))->isVisible());
    EXPECT_FALSE(child<QFrame>(window, QStringLiteral("fr총인원"))->isVisible());
    EXPECT_EQ(child<QLineEdit>(window, QStringLiteral("txt인원_대인"))->text(), QStringLiteral("3"));
    EXPECT_TRUE(child<QRadioButton>(window, QStringLiteral("opt합석여부_0"))->isChecked());
    // The stored order is the one the pad goes on with.
    EXPECT_EQ(pressMenuChoice(window), QStringLiteral("김치찌개◈1◈2◈9500◈19000◈◈맵기◈아주 매운맛◈500"));
    // The text includes two trailing blanks, which are part of what the grid holds.
    EXPECT_EQ(child<Grid>(window, QStringLiteral("SPR"))->text(4, 1), QStringLiteral("19,000원  "));

    // Enter in the read-only phone box searches nothing in edit mode.
    phone->setFocus();
    QTest::keyClick(phone, Qt::Key_Return);
    EXPECT_TRUE(requestsTo(kLookup).empty());

    // One step up takes the children from the stored 1 to 2 while the 3 adults stay, as the saved
    // XML shows.
    pressStepper(window, 9, 1);
    test::pressNamed(window, QStringLiteral("opt합석여부_1"));
    test::pressNamed(window, QStringLiteral("CMD_1"));

    EXPECT_TRUE(boxes.sawText(QStringLiteral("주문 건을 수정하시겠습니까?")));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    const auto sent = requestsTo(kEdit);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("waitnum"),
                                           QStringLiteral("personcount"), QStringLiteral("menu"), QStringLiteral("table")}));
    EXPECT_EQ(sent[0].field(QStringLiteral("waitnum")), QString::number(waitNumber));
    EXPECT_EQ(sent[0].field(QStringLiteral("personcount")),
              QStringLiteral("<persontype>2</persontype><big>3</big><small>2</small>"));
    EXPECT_EQ(sent[0].field(QStringLiteral("menu")), kOrderXml);
    EXPECT_EQ(sent[0].field(QStringLiteral("table")), QStringLiteral("N"));
    EXPECT_TRUE(requestsTo(kAssociate).empty());
    EXPECT_EQ(waitingParty(QStringLiteral("01077778888"))->personCount,
              QStringLiteral("<persontype>2</persontype><big>3</big><small>2</small>"));
}

// Runs the edit save against answers that clearly say it was not done.
class EditSaveFailure : public EntryWindowTest, public ::testing::WithParamInterface<shop::Fault>
{
};

// As with a registration, a save known to have failed leaves the window open for another try.
TEST_P(EditSaveFailure, KeepsTheWindowOpen)
{
    const int waitNumber = registerDirectly(QStringLiteral("<persontype>0</persontype><totalcount>2</totalcount>"),
                                            QStringLiteral("01077778888"), false);
    test::MessageBoxScript boxes;
    frm웨이팅_수정A window(session());
    window.setWaitingNumber(waitNumber);
    open(window, 0);
    auto* total = child<QLineEdit>(window, QStringLiteral("txt인원_총인원"));
    // Waits for the stored count of 2 to show. A save before the entry is loaded would be refused
    // without a request, and the test would not reach the fault.
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == QStringLiteral("2"); }));
    setTimeoutOverrideForTest(400);
    // Set after the load, on the edit path alone, so only the save meets it.
    m_service->setFault(kEdit, GetParam());
    test::pressNamed(window, QStringLiteral("CMD_1"));
    EXPECT_EQ(requestsTo(kEdit).size(), 1u);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("실패! 다시 시도해주세요."));
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Faults, EditSaveFailure, ::testing::Values(shop::Fault::EmptyBody, shop::Fault::Refusal));

// A registration or an edit that may have been taken (a 5xx, an answer lost after sending) says
// so and closes as after a save, so that the board's reload shows the party as the service
// holds it; nothing is sent twice.
TEST_F(EntryWindowTest, ASaveNotKnownDoneSaysSoAndClosesForTheBoardsReload)
{
    // Some faults below never complete an answer, so the client has to run into its timeout; the
    // override keeps those rounds short.
    setTimeoutOverrideForTest(400);
    // Counts up twice per round, so each registration and each edited party has a number of its
    // own and none meets "already waiting": round one uses 01055557000 and 01077778001. From 10 on
    // the numbers are a digit longer, which does not matter here.
    int phone = 0;
    for (const shop::Fault fault : {shop::Fault::Status500, shop::Fault::Status500WithAnswer, shop::Fault::GatewayTimeout,
                                    shop::Fault::DropAfterWork, shop::Fault::StallAfterWork, shop::Fault::Hang}) {
        SCOPED_TRACE(int(fault));
        m_service->clearRequests();
        m_service->setFault(kRegister, fault);
        {
            test::MessageBoxScript boxes;
            frm웨이팅_수기등록 window(session());
            open(window, 0);
            typePhone(window, QStringLiteral("0105555700") + QString::number(phone++));
            pressStepper(window, 1, 2);
            test::pressNamed(window, QStringLiteral("CMD_1"));
            // Exactly one request, even when no answer came: repeating a write that may have been
            // done could store it twice.
            EXPECT_EQ(requestsTo(kRegister).size(), 1u);
            EXPECT_EQ(boxes.texts().last(), writeUnknownMessage());
            // Accepted although the outcome is not known: for the caller this is the same as a
            // save, and it is what lets the board load the true state.
            EXPECT_EQ(window.result(), QDialog::Accepted);
            EXPECT_FALSE(window.isVisible());
        }
        // The setup for the edit half registers a party and must get a normal answer.
        m_service->clearFaults();

        const int waitNumber = registerDirectly(QStringLiteral("<persontype>0</persontype><totalcount>2</totalcount>"),
                                                QStringLiteral("0107777800") + QString::number(phone++), false);
        test::MessageBoxScript boxes;
        frm웨이팅_수정A window(session());
        window.setWaitingNumber(waitNumber);
        open(window, 0);
        auto* total = child<QLineEdit>(window, QStringLiteral("txt인원_총인원"));
        // The count must be loaded before the fault is set and the save pressed, or nothing would
        // be sent to the edit path.
        ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == QStringLiteral("2"); }));
        m_service->setFault(kEdit, fault);
        test::pressNamed(window, QStringLiteral("CMD_1"));
        EXPECT_EQ(requestsTo(kEdit).size(), 1u);
        EXPECT_EQ(boxes.texts().last(), writeUnknownMessage());
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(readLog().contains(QStringLiteral("수기수정() ... 저장되었는지 알 수 없습니다.")));
        m_service->clearFaults();
    }
}

// The entry is filled in far enough to be registered, so the empty request list shows that closing
// drops it and does not save it.
TEST_F(EntryWindowTest, TheCloseAreaClosesWithoutARequest)
{
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    typePhone(window, QStringLiteral("01055556666"));
    pressStepper(window, 1, 2);
    m_service->clearRequests();
    test::pressNamed(window, QStringLiteral("lblTerminate"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(pathsReceived().empty());
}

// Turning party sizes off disables typing into the count boxes and hides the seating choice, but
// the steppers still write into the disabled box.
TEST_F(EntryWindowTest, WithoutPartySizesTheBoxesAreDisabledButTheSteppersCount)
{
    frm웨이팅_수기등록 window(session());
    // Set before the window opens, like the other settings.
    window.setPartySizeUse(false);
    open(window, 1);
    auto* men = child<QLineEdit>(window, QStringLiteral("txt인원_남성"));
    EXPECT_FALSE(men->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(window, QStringLiteral("opt합석여부_0"))->isVisible());
    pressStepper(window, 3, 2);
    EXPECT_EQ(men->text(), QStringLiteral("2"));
}

// A stored entry the window cannot read, and what user and log are told about it.
struct UnsafeEditCase
{
    const char* name;
    bool storedEntry;           // false: the wait number is unknown, the answer is empty
    const char* storedMenu;     // the stored pre-order
    // Hits the load request, not the save.
    shop::Fault loadFault;
    const char* notice;
    const char* reason = ""; // why the entry did not load, as the log says; "" when it loaded
};

// Covers two kinds of trouble: the entry does not arrive at all, or it arrives with a pre-order
// that cannot be read.
class EditWithoutAReadableEntry : public EntryWindowTest, public ::testing::WithParamInterface<UnsafeEditCase>
{
};

// A save that starts from nothing would overwrite the stored entry blind: the pre-order, the
// seating and the party size.
TEST_P(EditWithoutAReadableEntry, NeverSendsASave)
{
    const UnsafeEditCase& c = GetParam();
    // A wait number no party has; it stays in use when the case stores no entry.
    int waitNumber = 987654;
    if (c.storedEntry)
        waitNumber = registerDirectly(QStringLiteral("<persontype>0</persontype><totalcount>4</totalcount>"),
                                      QStringLiteral("01077778888"), false, QString::fromUtf8(c.storedMenu));
    m_service->setFault("/Admin/WaittingLoad.php", c.loadFault);
    test::MessageBoxScript boxes;
    frm웨이팅_수정A window(session());
    window.setWaitingNumber(waitNumber);
    open(window, 0);
    // Waits for the notice as well as the request, since the request is recorded before the window
    // has dealt with the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsTo("/Admin/WaittingLoad.php").empty() && !boxes.texts().isEmpty(); }));
    EXPECT_TRUE(boxes.sawText(QString::fromUtf8(c.notice))) << boxes.texts().join(u'|').toStdString();
    const QString notLoaded = QStringLiteral("Load_웨이팅데이터() ... 불러오지 못했습니다. (");
    // The unreadable pre-order did load, so for that case the log must not claim a failed load;
    // the other cases must name their reason in brackets.
    if (*c.reason)
        EXPECT_TRUE(readLog().contains(notLoaded + QString::fromUtf8(c.reason) + QLatin1Char(')')));
    else
        EXPECT_FALSE(readLog().contains(notLoaded));
    // Gives the party a size of 2, so the save cannot be stopped by the check for an empty party;
    // what stops it is the missing entry.
    pressStepper(window, 1, 2);
    boxes.clear();
    test::pressNamed(window, QStringLiteral("CMD_1"));
    EXPECT_TRUE(requestsTo(kEdit).empty());
    EXPECT_TRUE(boxes.sawText(QString::fromUtf8(c.notice)));
    // The refusal comes before the confirmation: the user is not asked about a save that will not
    // be made.
    EXPECT_FALSE(boxes.sawText(QStringLiteral("주문 건을 수정하시겠습니까?")));
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.isVisible());
    if (c.storedEntry) {
        // Reads the service's own copy, to show that the stored pre-order is still the one put in
        // at the start.
        const auto stored = waitingParty(QStringLiteral("01077778888"));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->menu, QString::fromUtf8(c.storedMenu));
    }
}

// In the last case the line total reads "19000원" where the reader wants a bare number. One
// unreadable total makes the whole pre-order unreadable, and the save is refused rather than sent
// without it.
INSTANTIATE_TEST_SUITE_P(
    Loads, EditWithoutAReadableEntry,
    ::testing::Values(
        UnsafeEditCase {"empty_answer", false, "", shop::Fault::None, "웨이팅 정보를 불러오지 못했습니다.", "빈 응답"},
        UnsafeEditCase {"error_page", true, "", shop::Fault::Status500, "웨이팅 정보를 불러오지 못했습니다.", "HTTP 500"},
        UnsafeEditCase {"dropped", true, "", shop::Fault::Drop, "웨이팅 정보를 불러오지 못했습니다.",
                        "Transferred a partial file"},
        // a line total the service may write with "원", which the order reader refuses
        UnsafeEditCase {"total_with_won", true,
                        "<menuliner>\r\n<mnuname>김치찌개</mnuname>\r\n<mnucount>2</mnucount>\r\n"
                        "<mnuprice>19000원</mnuprice>\r\n</menuliner>\r\n",
                        shop::Fault::None, "저장된 주문 내역을 읽을 수 없습니다."}),
    [](const auto& info) { return std::string(info.param.name); });

// A lookup that did not come back knows nothing about the phone: it is said, the memo keeps its
// state, and the registration then makes no associate member of a member.
TEST_F(EntryWindowTest, ALookupThatFailedIsSaidAndMakesNoAssociate)
{
    const QString failed = QStringLiteral("회원 조회에 실패했습니다.\n\n잠시 후 다시 검색해주세요.");
    // Flattens each member to one line of phone, name, memo and kind, so that comparing two
    // snapshots shows an added associate as well as a changed memo.
    auto members = [this] {
        return m_service->withLock([](shop::ShopService& s) {
            QStringList out;
            for (const shop::MemberRecord& m : s.state<shop::MemberState>().members)
                out << m.phone + QLatin1Char('/') + m.name + QLatin1Char('/') + m.memo + (m.associate ? u"/준" : u"/정");
            return out;
        });
    };
    setTimeoutOverrideForTest(400);
    test::MessageBoxScript boxes;
    // Each fault is tried on the first lookup, when the memo is still empty, and on a second one,
    // when the window already shows a member's memo.
    for (const test::LoadFault& fault : test::kLoadFaults) {
        for (const bool secondLookup : {false, true}) {
            SCOPED_TRACE(std::string(fault.name) + (secondLookup ? ", second lookup" : ", first lookup"));
            m_service->clearFaults();
            frm웨이팅_수기등록 window(session());
            open(window, 0);
            auto* memo = child<QPlainTextEdit>(window, QStringLiteral("txt메모"));
            typePhone(window, QStringLiteral("01012345678"));
            if (secondLookup) {
                test::pressNamed(window, QStringLiteral("CMD_2"));
                ASSERT_EQ(memo->toPlainText(), QStringLiteral("창가 자리 선호"));
                // Another counter changes the member's memo meanwhile.
                m_service->withLock([](shop::ShopService& s) { s.state<shop::MemberState>().members[0].memo = QStringLiteral("유아 의자"); });
            }
            const QStringList before = members();
            m_service->setFault(kLookup, fault.fault);
            boxes.clear();
            test::pressNamed(window, QStringLiteral("CMD_2"));
            // Compares the whole list: the failure is the one box shown, without a "not a member"
            // message beside it.
            EXPECT_EQ(boxes.texts(), QStringList{failed});
            // Staying read-only is what matters: an unlocked memo would make the next registration
            // send an associate request for a phone that belongs to a member.
            EXPECT_TRUE(memo->isReadOnly());
            EXPECT_EQ(memo->toPlainText(), secondLookup ? QStringLiteral("창가 자리 선호") : QString());

            // The registration has to go through normally, so that a missing associate request is
            // the window's decision and not the effect of a fault.
            m_service->clearFaults();
            m_service->clearRequests();
            pressStepper(window, 1, 2);
            test::pressNamed(window, QStringLiteral("CMD_1"));
            EXPECT_EQ(requestsTo(kRegister).size(), 1u);
            EXPECT_TRUE(requestsTo(kAssociate).empty()) << "a member is not registered again as an associate";
            EXPECT_EQ(members(), before);
            // Each round uses the same phone, so the party is removed to avoid "already waiting",
            // and the memo goes back to its seeded text for the next first lookup.
            m_service->withLock([](shop::ShopService& s) {
                s.state<shop::WaitingState>().parties.clear();
                s.state<shop::MemberState>().members[0].memo = QStringLiteral("창가 자리 선호");
            });
        }
    }
    // A lookup that comes back tells a member from a new guest again.
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    typePhone(window, QStringLiteral("01012345678"));
    test::pressNamed(window, QStringLiteral("CMD_2"));
    EXPECT_EQ(child<QPlainTextEdit>(window, QStringLiteral("txt메모"))->toPlainText(), QStringLiteral("창가 자리 선호"));
}

// A word of the member's own data is data: a memo that says "실패" is the member's memo, and
// the member is found.
TEST_F(EntryWindowTest, AMemberWhoseMemoSaysFailedIsFound)
{
    test::MessageBoxScript boxes;
    // Changed in the service before the lookup, so the word arrives inside the answer. A lookup
    // that took "실패" anywhere in the answer for a failure would show a box here and leave the memo
    // empty.
    m_service->withLock([](shop::ShopService& s) { s.state<shop::MemberState>().members[0].memo = QStringLiteral("연락 실패 - 노쇼"); });
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    typePhone(window, QStringLiteral("01012345678"));
    test::pressNamed(window, QStringLiteral("CMD_2"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(child<QPlainTextEdit>(window, QStringLiteral("txt메모"))->toPlainText(), QStringLiteral("연락 실패 - 노쇼"));
}

// An unlocked memo belongs to the phone that was looked up. One more digit makes it another phone,
// about which nothing is known, so the memo locks and no associate is registered even though it
// holds text.
TEST_F(EntryWindowTest, AChangedPhoneAfterTheLookupLocksTheMemoAgain)
{
    test::MessageBoxScript boxes;
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    auto* memo = child<QPlainTextEdit>(window, QStringLiteral("txt메모"));
    typePhone(window, QStringLiteral("01055556666"));
    test::pressNamed(window, QStringLiteral("CMD_2"));
    ASSERT_FALSE(memo->isReadOnly());
    memo->setPlainText(QStringLiteral("유모차"));
    test::pressNamed(window, QStringLiteral("CMD2_7"));
    EXPECT_TRUE(memo->isReadOnly());
    pressStepper(window, 1, 2);
    test::pressNamed(window, QStringLiteral("CMD_1"));
    ASSERT_EQ(requestsTo(kRegister).size(), 1u);
    // The registration itself still goes out, with the changed number: 01055556666 plus the 7.
    EXPECT_EQ(requestsTo(kRegister)[0].field(QStringLiteral("phone")), QStringLiteral("010555566667"));
    EXPECT_TRUE(requestsTo(kAssociate).empty()) << "the memo was unlocked for another phone";
}

TEST_F(EntryWindowTest, APhoneOfDashesIsNoPhone)
{
    test::MessageBoxScript boxes;
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    // Set directly, as the keypad has no dash key. Once the dashes are taken out no digit is left,
    // so it must count as an empty phone.
    child<QLineEdit>(window, QStringLiteral("txt연락처"))->setText(QStringLiteral("--"));
    // The party size is checked before the phone, so it has to be valid for the phone message to
    // appear.
    pressStepper(window, 1, 2);
    m_service->clearRequests();
    test::pressNamed(window, QStringLiteral("CMD_1"));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("연락처는 빈칸이 될수 없습니다.")));
    EXPECT_TRUE(pathsReceived().empty());
}

// Enter leads through the fields of the shown counting mode: from the phone to men, women, seating
// and memo. The walk breaks if a keypad or stepper button takes the focus.
TEST_F(EntryWindowTest, EnterWalksPhoneCountsSeatingAndMemo)
{
    test::MessageBoxScript boxes;
    frm웨이팅_수기등록 window(session());
    open(window, 1);
    auto* phone = child<QLineEdit>(window, QStringLiteral("txt연락처"));
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->objectName().startsWith(QStringLiteral("CMD2_")) || button->objectName().startsWith(QStringLiteral("CMD3_"))) {
            // With no focus of their own, these buttons leave it in the field being filled, so
            // Enter still works from the phone box after typing on the keypad.
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
        }
    }
    typePhone(window, QStringLiteral("01055556666"));
    ASSERT_TRUE(phone->hasFocus());
    QTest::keyClick(phone, Qt::Key_Return); // the lookup, then on to the next field
    const QString expected[] = {QStringLiteral("txt인원_남성"), QStringLiteral("txt인원_여성"), QStringLiteral("opt합석여부_0"),
                                QStringLiteral("txt메모")};
    for (const QString& name : expected) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), name);
        // No Enter on the memo, the last stop checked here.
        if (name != expected[3])
            QTest::keyClick(focused, Qt::Key_Return);
    }
}

// Numbers count dishes, not grid rows: dish, option, dish gives "1", a blank and "2". The option
// row is set in 10 instead of 11, in both the name and the price column.
TEST_F(EntryWindowTest, TheOrderGridNumbersItsLinesAndSetsSmallerOptionRows)
{
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    pressMenuChoice(window, kOrder + QStringLiteral("◈◈◈콜라◈1◈1◈2000◈2000"));
    const Grid* grid = child<Grid>(window, QStringLiteral("SPR"));
    ASSERT_EQ(grid->maxRows(), 3);
    const struct {
        const char* number;
        int fontSize;
    } rows[] = {{"1", 11}, {"", 10}, {"2", 11}};
    // Row 0 is not an order line, so rows start at 1 while the expected values are indexed from 0.
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grid->text(0, row), QString::fromUtf8(rows[row - 1].number)) << row;
        EXPECT_EQ(grid->fontSize(2, row), rows[row - 1].fontSize) << row;
        EXPECT_EQ(grid->fontSize(4, row), rows[row - 1].fontSize) << row;
    }
}

// A long name in the order grid wraps at its blanks and ends in "…" where the cell holds no
// more, in a font still easy to read, with the whole name in the cell's tip; a short one stays.
TEST_F(EntryWindowTest, ALongOrderNameEndsInAnEllipsisWithTheWholeNameInTheTip)
{
    const QString longName = QStringLiteral("국내산 한우 차돌박이 듬뿍 들어간 얼큰 된장찌개 특대 사이즈 두부 추가 공기밥 포함 세트");
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    pressMenuChoice(window, longName + QStringLiteral("◈1◈1◈9500◈9500◈◈◈콜라◈1◈1◈2000◈2000"));
    Grid* grid = child<Grid>(window, QStringLiteral("SPR"));
    ASSERT_EQ(grid->maxRows(), 2);
    test::saveGrab(window, QStringLiteral("entry_registration_long_order"));
    // The short name on the second row is the counterpart: it must be neither wrapped nor
    // shortened, and must have no tip.
    const struct {
        int row;
        QString name;
        bool cut;
    } cases[] = {{1, longName, true}, {2, QStringLiteral("콜라"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The cell keeps the full name as its text; only the drawn lines are cut, which is why the
        // fitted text is checked apart from it.
        ASSERT_EQ(grid->text(2, c.row), c.name);
        const GridFittedText shown = grid->fittedText(2, c.row);
        EXPECT_EQ(shown.cut, c.cut) << shown.lines.join(u'|').toStdString();
        EXPECT_GE(shown.font.pointSizeF(), 9.0);
        test::expectLinesWithin(shown, grid->colWidth(2));
        // A cut name must end its last line in the ellipsis character U+2026; an uncut one must be
        // a single line equal to the name.
        EXPECT_EQ(c.cut ? shown.lines.last().endsWith(QChar(0x2026)) : shown.lines == QStringList {c.name}, true);
        EXPECT_EQ(grid->cutText(2, c.row), c.cut ? std::optional<QString>(c.name) : std::nullopt);
    }
}

// The colour a user sees in the middle of a control, from a grab of its window.
QColor shownColour(const QWidget* control)
{
    // The centre is mapped to window coordinates because the grab is made of the whole window, so
    // that what lies behind or over the control counts too. A single pixel is taken, enough to
    // compare the same control in two windows.
    const QPoint centre = control->mapTo(control->window(), control->rect().center());
    return control->window()->grab(QRect(centre, QSize(1, 1))).toImage().pixelColor(0, 0);
}

// No title is set here, unlike in the edit window, so the text on the band is the window's own
// default.
TEST_F(EntryWindowTest, TheRegistrationWindowShowsItsOwnTitleOnTheBand)
{
    frm웨이팅_수기등록 window(session());
    open(window, 0);
    pressMenuChoice(window, kOrder + QStringLiteral("◈◈◈콜라◈1◈1◈2000◈2000"));
    auto* title = child<QLabel>(window, QStringLiteral("lblTitle"));
    EXPECT_EQ(title->text(), QStringLiteral("웨이팅 수기등록"));
    test::expectWindowWhole(window, title, child<QLabel>(window, QStringLiteral("lblTerminate")),
                            QStringLiteral("entry_registration"));
}

TEST_F(EntryWindowTest, TheEditWindowShowsTheGuestAndItsKeypadAsDisabled)
{
    const int waitNumber = registerDirectly(QStringLiteral("<persontype>0</persontype><totalcount>2</totalcount>"),
                                            QStringLiteral("01077778888"), true);
    test::MessageBoxScript boxes;
    frm웨이팅_수정A window(session());
    openEdit(window, waitNumber, QStringLiteral("김민지"));
    auto* phone = child<QLineEdit>(window, QStringLiteral("txt연락처"));
    auto* title = child<QLabel>(window, QStringLiteral("lblTitle"));
    EXPECT_EQ(title->text(), QStringLiteral("김민지"));
    test::expectWindowWhole(window, title, child<QLabel>(window, QStringLiteral("lblTerminate")),
                            QStringLiteral("entry_edit"));

    // The keys and "검 색" do not look like the registration window's, where they work.
    frm웨이팅_수기등록 registration(session());
    open(registration, 0);
    for (const QString& name : {QStringLiteral("CMD2_1"), QStringLiteral("CMD2_10"), QStringLiteral("CMD_2")}) {
        EXPECT_NE(shownColour(child<QPushButton>(window, name)), shownColour(child<QPushButton>(registration, name)))
            << name.toStdString();
    }
    // A press on a greyed key changes nothing.
    test::pressNamed(window, QStringLiteral("CMD2_1"));
    EXPECT_EQ(phone->text(), QStringLiteral("010-7777-8888"));
}

} // namespace
