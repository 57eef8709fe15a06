/*
 * Drives the SNS pages of the points and coupons window as its user would, and compares what is
 * shown, what the message boxes say and what the service received. The seed provides coupons,
 * events and applications that belong together, and the helpers open a grid row or fill the event
 * editor. Faults are set on single endpoints and taken back before a retry. Requests and box texts
 * pile up during a test, so many steps clear them or count them first, and the order of these
 * calls matters.
 */
#include "page_fixture.h"

#include "foundation/grid/grid_widget.h"
#include "testsupport/windows/message_box_script.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace tn;
using test::namedChild;
using namespace tn::coupons;

namespace {

// Text that is not valid JSON gives a null document and from it an empty array, so a slip in a
// seed shows up as missing rows and not as a parse error.
QJsonArray array(const char* json)
{
    return QJsonDocument::fromJson(json).array();
}

// The bare numbers passed to tab() are the window's commands. In these tests 0 shows the events
// and 1 the applications, 5 starts a new event, 6 adds it, 7 saves an edit, 8 accepts an
// application and 10 completes it.
class SnsPagesTest : public PointsCouponsPageTest
{
protected:
    QJsonObject seed() const override
    {
        QJsonObject seed;
        seed.insert(QStringLiteral("coupons"), array(R"([{"num":"11","couponname":"생일"},{"num":"12","couponname":"재방문"}])"));
        // The events differ on purpose: 1 pays out the existing coupon 12, 2 names a coupon 99
        // that the seed lacks, 3 has a gift that the chooser does not offer, and 4 gives cash as
        // words.
        seed.insert(QStringLiteral("snsEvents"), array(R"([
            {"num":"1","SNSname":"인스타","EventName":"후기","Gift":"쿠폰 지급","GiftText":"12","KeyWord":"x!줄바꿈!y","URLYN":"Y"},
            {"num":"2","SNSname":"블로그","EventName":"리뷰","Gift":"쿠폰 지급","GiftText":"99"},
            {"num":"3","SNSname":"유튜브","EventName":"영상","Gift":"마일리지","GiftText":"500","USE":"N"},
            {"num":"4","SNSname":"카페","EventName":"글","Gift":"현금 지급","GiftText":"5000원"}])"));
        // S and Y together make six of the nine rows and N makes one, and the filter tests count
        // on these numbers. The five Y rows differ in their gift, and Q is a letter without a
        // state text.
        seed.insert(QStringLiteral("snsApplications"), array(R"([
            {"num":"501","Event":"후기","name":"김","regdate":"2025-03-01 12:30","YN":"S","numm":"9001","etc":"a!줄바꿈!b"},
            {"num":"502","Event":"후기","name":"이","YN":"Y","Gift":"포인트 적립","numm":"9002"},
            {"num":"503","Event":"후기","name":"박","YN":"Y","Gift":"쿠폰 지급"},
            {"num":"504","Event":"후기","name":"최","YN":"Y","Gift":"현금 지급"},
            {"num":"505","Event":"후기","name":"정","YN":"Y","Gift":"상품 지급"},
            {"num":"506","Event":"후기","name":"강","YN":"Y","Gift":"기타"},
            {"num":"507","Event":"후기","name":"조","YN":"F","comment":"감사!줄바꿈!합니다","Finish":"포인트 100"},
            {"num":"508","Event":"후기","name":"윤","YN":"N","comment":"중복"},
            {"num":"509","Event":"후기","name":"장","YN":"Q"}])"));
        return seed;
    }


    // Opens the record of a grid row whose number is num, from its "→" cell.
    void openRecord(int grid, const QString& num)
    {
        Grid* spr = listOf(w(), grid);
        // Cells are addressed by column and then row, both from 1. Taking the last column for the
        // arrow lets one loop serve grids of different widths.
        for (int row = 1; row <= spr->maxRows(); ++row) {
            if (spr->text(1, row) == num) {
                tn::test::pressCell(*spr, spr->maxCols(), row);
                return;
            }
        }
        // ADD_FAILURE() does not end the test, so the expectations after it still run, on whatever
        // record was open before.
        ADD_FAILURE() << "no row " << num.toStdString();
    }

    void fillEvent()
    {
        // The line break is deliberate: the name must go out on one line, as "틱톡 채널". The gift
        // chooser is left alone here, so 2000 counts as points only while the chooser stands on
        // its first entry.
        namedChild<QLineEdit>(w().snsEvents(), "txtSNS명")->setText(QStringLiteral("틱톡\n채널"));
        namedChild<QLineEdit>(w().snsEvents(), "txt이벤트명")->setText(QStringLiteral("춤 챌린지"));
        namedChild<QLineEdit>(w().snsEvents(), "txt지급")->setText(QStringLiteral("2000"));
        namedChild<QPlainTextEdit>(w().snsEvents(), "txt키워드")->setPlainText(QStringLiteral("a\nb\nc"));
    }

};

TEST_F(SnsPagesTest, EventsAreListedAndOpenWithTheirGift)
{
    tab(0);
    ASSERT_EQ(namedChild<Grid>(w().snsEvents(), "SPR0")->maxRows(), 4);
    EXPECT_EQ(namedChild<Grid>(w().snsEvents(), "SPR0")->text(2, 1), QStringLiteral("인스타"));
    EXPECT_EQ(namedChild<Grid>(w().snsEvents(), "SPR0")->text(3, 1), QStringLiteral("→"));

    openRecord(0, QStringLiteral("1"));
    EXPECT_EQ(requestsTo("/program/SNSLoading.php").back().field(QStringLiteral("numt")), QStringLiteral("1"));
    EXPECT_EQ(namedChild<QComboBox>(w().snsEvents(), "cob혜택")->currentText(), QStringLiteral("쿠폰 지급"));
    // The two frames take turns: a coupon gift shows the coupon chooser in place of the amount
    // box.
    EXPECT_TRUE(namedChild<QFrame>(w().snsEvents(), "fr쿠폰")->isVisible());
    EXPECT_FALSE(namedChild<QFrame>(w().snsEvents(), "fr지급")->isVisible());
    // GiftText holds the coupon's number, not its row: 12 is the second seeded coupon and
    // therefore index 1.
    EXPECT_EQ(namedChild<QComboBox>(w().snsEvents(), "cob쿠폰")->currentIndex(), 1);
    EXPECT_EQ(namedChild<QPlainTextEdit>(w().snsEvents(), "txt키워드")->toPlainText(), QStringLiteral("x\ny"));
    EXPECT_TRUE(namedChild<QRadioButton>(w().snsEvents(), "opt사용")->isChecked());
    // An opened event can be saved but not added again, so the edit button takes the place of the
    // add button.
    EXPECT_TRUE(namedChild<PageButton>(w().snsEvents(), "CMD7")->isVisible());
    EXPECT_FALSE(namedChild<PageButton>(w().snsEvents(), "CMD6")->isVisible());

    openRecord(0, QStringLiteral("2"));  // a coupon that no row holds
    // The chooser stands on its first row, coupon 11, while the event itself still names 99. The
    // next test shows that 99 is what gets sent.
    EXPECT_EQ(namedChild<QComboBox>(w().snsEvents(), "cob쿠폰")->currentIndex(), 0);
    EXPECT_TRUE(namedChild<QRadioButton>(w().snsEvents(), "opt미사용")->isChecked());  // no URLYN in the answer

    openRecord(0, QStringLiteral("3"));  // a gift outside the four
    // An unknown gift falls back to the first entry, and its 500 is dropped so that it does not
    // appear as an amount of points.
    EXPECT_EQ(namedChild<QComboBox>(w().snsEvents(), "cob혜택")->currentText(), QStringLiteral("포인트 적립"));
    EXPECT_TRUE(namedChild<QLineEdit>(w().snsEvents(), "txt지급")->text().isEmpty());
    EXPECT_TRUE(namedChild<QRadioButton>(w().snsEvents(), "opt진행중지")->isChecked());

    openRecord(0, QStringLiteral("4"));
    EXPECT_EQ(namedChild<QComboBox>(w().snsEvents(), "cob혜택")->currentText(), QStringLiteral("현금 지급"));
    EXPECT_EQ(namedChild<QLineEdit>(w().snsEvents(), "txt지급")->text(), QStringLiteral("5000원"));

    // "SNS 추가" empties the editor but keeps the URL option.
    namedChild<QRadioButton>(w().snsEvents(), "opt사용")->setChecked(true);
    tab(5);
    EXPECT_TRUE(namedChild<QLineEdit>(w().snsEvents(), "txtSNS명")->text().isEmpty());
    EXPECT_EQ(namedChild<QComboBox>(w().snsEvents(), "cob혜택")->currentIndex(), 0);
    EXPECT_TRUE(namedChild<QRadioButton>(w().snsEvents(), "opt사용")->isChecked());
    EXPECT_TRUE(namedChild<PageButton>(w().snsEvents(), "CMD6")->isVisible());
}

// The event's coupon chooser saves by the rows of the coupon table: an event's own coupon that no
// row holds is sent back as it stands until the owner chooses another, and a table that did not
// come back shuts the chooser, the event's own coupon still sent back unchanged.
TEST_F(SnsPagesTest, TheEventsCouponIsSentBackAsItStandsUnlessAnotherIsChosen)
{
    test::MessageBoxScript boxes;
    // Reads the latest edit request, so it must be called right after the save it is meant to
    // check.
    const auto sentGift = [this] { return requestsTo("/program/SNSOrderEdit.php").back().field(QStringLiteral("GiftText")); };
    tab(0);
    openRecord(0, QStringLiteral("2"));  // coupon 99, which no row holds
    tab(7);
    EXPECT_EQ(sentGift(), QStringLiteral("99"));
    openRecord(0, QStringLiteral("2"));
    // Index 1 is coupon 12. Once the owner has chosen, the chooser's row replaces the number the
    // event came with.
    tn::test::chooseWithKeys(namedChild<QComboBox>(w().snsEvents(), "cob쿠폰"), 1);
    tab(7);
    EXPECT_EQ(sentGift(), QStringLiteral("12"));

    // The fault has to be in place before reopen(), so that the new window meets it while loading
    // the coupons.
    service().setFault("/vbPHP/couponload.php", shop::Fault::Status500);
    reopen();
    tab(0);
    // With no rows to choose from, the placeholder tells the owner that the load failed, which an
    // empty box alone would not.
    EXPECT_EQ(namedChild<QComboBox>(w().snsEvents(), "cob쿠폰")->count(), 0);
    EXPECT_EQ(namedChild<QComboBox>(w().snsEvents(), "cob쿠폰")->placeholderText(), QStringLiteral("쿠폰 목록을 불러오지 못했습니다."));
    openRecord(0, QStringLiteral("1"));
    EXPECT_TRUE(namedChild<QFrame>(w().snsEvents(), "fr쿠폰")->isVisible());
    boxes.clear();
    tab(7);
    EXPECT_EQ(sentGift(), QStringLiteral("12"));
    // A new event cannot pay out a coupon from a table that did not come back.
    tab(5);
    fillEvent();
    // Index 1 is the coupon gift. The 2000 from fillEvent() does not count for it, and the chooser
    // has no row, so the check for an empty gift stops the save.
    tn::test::chooseWithKeys(namedChild<QComboBox>(w().snsEvents(), "cob혜택"), 1);
    const size_t inserts = requestsTo("/program/SNSOrder.php").size();
    boxes.clear();
    tab(6);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("증정될 혜택은 빈 칸이 될 수 없습니다!")});
    EXPECT_EQ(requestsTo("/program/SNSOrder.php").size(), inserts);
}

TEST_F(SnsPagesTest, ANewEventTravelsInOrderAndComesBackOnThreeLines)
{
    test::MessageBoxScript boxes;
    tab(0);
    fillEvent();
    namedChild<QRadioButton>(w().snsEvents(), "opt사용")->setChecked(true);
    tab(6);
    const auto writes = requestsTo("/program/SNSOrder.php");
    ASSERT_EQ(writes.size(), 1u);
    // A new event has no numt and no URLYN among its keys, even though the URL option was checked.
    // The edit further down sends both.
    EXPECT_EQ(writes[0].keys(), (QStringList {"ID", "PassWord", "SNSname", "EventName", "Gift", "GiftText", "KeyWord", "HowT",
                                              "ETCT", "HowT2", "USE"}));
    EXPECT_EQ(writes[0].field(QStringLiteral("SNSname")), QStringLiteral("틱톡 채널"));
    // A line break travels as a carriage return followed by the marker. Reading it back must
    // remove both, or the box would not show exactly three lines again.
    EXPECT_EQ(writes[0].field(QStringLiteral("KeyWord")), QStringLiteral("a\r!줄바꿈!b\r!줄바꿈!c"));
    EXPECT_EQ(writes[0].field(QStringLiteral("Gift")), QStringLiteral("포인트 적립"));
    EXPECT_EQ(boxes.texts(), (QStringList {QStringLiteral("SNS이벤트를 등록 하시겠습니까?"), QStringLiteral("등록 완료!")}));
    ASSERT_EQ(namedChild<Grid>(w().snsEvents(), "SPR0")->maxRows(), 5);
    EXPECT_TRUE(namedChild<QLineEdit>(w().snsEvents(), "txtSNS명")->text().isEmpty());

    // The service numbers the new event 5, after the seeded 1 to 4.
    openRecord(0, QStringLiteral("5"));
    EXPECT_EQ(namedChild<QPlainTextEdit>(w().snsEvents(), "txt키워드")->toPlainText(), QStringLiteral("a\nb\nc"));
    // After a click in the coupon grid the editor still writes the event it shows.
    tab(3);
    // Column 8 of row 1 opens coupon 11. This request uses the key numt too, so the coupon's
    // number could be mistaken for that of the open event.
    tn::test::pressCell(*namedChild<Grid>(w().coupons(), "SPR2"), 8, 1);
    EXPECT_EQ(requestsTo("/vbPHP/couponload3.php").back().field(QStringLiteral("numt")), QStringLiteral("11"));
    tab(0);
    namedChild<QLineEdit>(w().snsEvents(), "txt이벤트명")->setText(QStringLiteral("춤 챌린지 2"));
    tab(7);
    const auto edits = requestsTo("/program/SNSOrderEdit.php");
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].keys().mid(0, 5), (QStringList {"ID", "PassWord", "numt", "URLYN", "SNSname"}));
    // Still 5 and not 11: the number of the event in the editor is kept apart from the coupon
    // opened in between.
    EXPECT_EQ(edits[0].field(QStringLiteral("numt")), QStringLiteral("5"));
    // Event 5 was added without a URLYN, so it opened as 미사용 and N is sent.
    EXPECT_EQ(edits[0].field(QStringLiteral("URLYN")), QStringLiteral("N"));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("수정 완료!")));
}

TEST_F(SnsPagesTest, ChecksComeInOrderAndNoOrAFailureKeepsTheEditor)
{
    test::MessageBoxScript boxes;
    tab(0);
    namedChild<QLineEdit>(w().snsEvents(), "txtSNS명")->setText(QStringLiteral("틱톡"));
    tab(6);
    // The amount is empty as well at this point, but only the first failed check speaks. Once the
    // event name is filled in, the gift check has its turn.
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("SNS명, 이벤트명은 빈 칸이 될 수 없습니다.")});
    boxes.clear();
    namedChild<QLineEdit>(w().snsEvents(), "txt이벤트명")->setText(QStringLiteral("챌린지"));
    tab(6);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("증정될 혜택은 빈 칸이 될 수 없습니다!")});

    boxes.clear();
    fillEvent();
    // Only the next question gets this No. Questions without a prepared answer count as Yes, which
    // is why the later saves go through.
    boxes.answerNext(MsgAnswer::No);
    tab(6);
    EXPECT_TRUE(requestsTo("/program/SNSOrder.php").empty());

    service().setFault("/program/SNSOrder.php", shop::Fault::EmptyBody);
    boxes.clear();
    tab(6);
    // This is the first request of the test to reach the endpoint, because the No above sent
    // nothing.
    EXPECT_EQ(requestsTo("/program/SNSOrder.php").size(), 1u);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("실패! 잠시후 다시 시도해주세요."));
    EXPECT_EQ(namedChild<QLineEdit>(w().snsEvents(), "txt이벤트명")->text(), QStringLiteral("춤 챌린지"));
    EXPECT_EQ(namedChild<QPlainTextEdit>(w().snsEvents(), "txt키워드")->toPlainText(), QStringLiteral("a\nb\nc"));

    // An empty single-event answer: the failure, and the editor stays new.
    service().setFault("/program/SNSLoading.php", shop::Fault::EmptyBody);
    boxes.clear();
    openRecord(0, QStringLiteral("1"));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("실패! 잠시후 다시 시도해주세요.")});
    // The add button is still shown, so the next save would add an event and not overwrite event
    // 1, which never reached the editor.
    EXPECT_TRUE(namedChild<PageButton>(w().snsEvents(), "CMD6")->isVisible());
    EXPECT_FALSE(namedChild<PageButton>(w().snsEvents(), "CMD7")->isVisible());
}

// The points of a 포인트 적립 gift are an amount: letters are not taken as typed, and a pasted or
// loaded text that is no whole number above 0 stops at the page's message, nothing sent. The
// other gifts take any words.
TEST_F(SnsPagesTest, APointsGiftTakesOnlyAWholeAmount)
{
    test::MessageBoxScript boxes;
    tab(0);
    fillEvent();
    auto* amount = namedChild<QLineEdit>(w().snsEvents(), "txt지급");
    amount->clear();
    // Typed keys are filtered one by one: "2a0p0" leaves 200.
    QTest::keyClicks(amount, QStringLiteral("2a0p0"));
    EXPECT_EQ(amount->text(), QStringLiteral("200"));

    // setText() puts these in without typing, so they get past the key filter and meet the check
    // made on saving. "1,000" and "2천" are not plain digits, while " 300 " passes and is sent
    // trimmed.
    const struct {
        const char* typed;
        bool sent;
    } cases[] = {{"2천", false}, {"1,000", false}, {"0", false}, {"-5", false}, {"1.5", false}, {" 300 ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starting a new event puts the gift back on its first entry, points, so no case depends
        // on what the one before left behind.
        tab(5);
        fillEvent();
        amount->setText(QString::fromUtf8(c.typed));
        // Requests add up over the loop, so the growth is checked and not the total.
        const size_t before = requestsTo("/program/SNSOrder.php").size();
        boxes.clear();
        tab(6);
        EXPECT_EQ(requestsTo("/program/SNSOrder.php").size() - before, c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(requestsTo("/program/SNSOrder.php").back().field(QStringLiteral("GiftText")), QStringLiteral("300"));
        } else {
            EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("포인트를 숫자로 입력해주세요!")});
            // Refused text stays as it was typed, so the owner can correct it.
            EXPECT_EQ(amount->text(), QString::fromUtf8(c.typed));
        }
    }

    // Cash is given as words.
    tab(5);
    fillEvent();
    // Index 2 is cash. The same box now takes letters and spaces, so the key filter has to follow
    // the chosen gift.
    tn::test::chooseWithKeys(namedChild<QComboBox>(w().snsEvents(), "cob혜택"), 2);
    amount->clear();
    QTest::keyClicks(amount, QStringLiteral("5000 won"));
    EXPECT_EQ(amount->text(), QStringLiteral("5000 won"));
    boxes.clear();
    tab(6);
    EXPECT_EQ(requestsTo("/program/SNSOrder.php").back().field(QStringLiteral("GiftText")), QStringLiteral("5000 won"));
    test::saveGrab(w(), QStringLiteral("sns_event_points_gift"));
}

TEST_F(SnsPagesTest, TheFilterReloadsTheApplicationsOnlyOnceTheWindowIsUp)
{
    // Opening the window asks for no applications. The list is first loaded when its page is
    // shown.
    EXPECT_TRUE(requestsTo("/Admin/snsorderLoad.php").empty());
    tab(1);
    auto loads = requestsTo("/Admin/snsorderLoad.php");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(QByteArray::fromStdString(loads[0].rawBody).endsWith(QStringLiteral("&checktext=대기+처리중").toUtf8()));
    EXPECT_EQ(namedChild<Grid>(w().snsApplications(), "SPR1")->maxRows(), 6);  // S and Y
    EXPECT_EQ(namedChild<Grid>(w().snsApplications(), "SPR1")->text(5, 1), QStringLiteral("25-03-01\r\n12:30"));
    EXPECT_EQ(namedChild<Grid>(w().snsApplications(), "SPR1")->text(4, 1), QStringLiteral("대기"));

    namedChild<QComboBox>(w().snsApplications(), "cobKind")->setCurrentIndex(5);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the test emits it itself.
    emit namedChild<QComboBox>(w().snsApplications(), "cobKind")->activated(5);
    loads = requestsTo("/Admin/snsorderLoad.php");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].field(QStringLiteral("checktext")), QStringLiteral("전체"));
    // The full list also includes 509, whose state letter has no text.
    EXPECT_EQ(namedChild<Grid>(w().snsApplications(), "SPR1")->maxRows(), 9);
    EXPECT_EQ(m_main->work, QStringLiteral("[ 포인트/쿠폰 - SNS 신청관리 ]"));
}

// A filter whose list did not come back shows no row of the filter before.
TEST_F(SnsPagesTest, AFilterWhoseListDidNotComeBackShowsNoRowOfAnother)
{
    test::MessageBoxScript boxes;
    tab(1);
    ASSERT_EQ(namedChild<Grid>(w().snsApplications(), "SPR1")->maxRows(), 6);  // 대기 and 진행중
    for (const auto& [faultName, fault] : test::kListLoadFaults) {
        SCOPED_TRACE(faultName);
        boxes.clear();
        service().setFault("/Admin/snsorderLoad.php", fault);
        // Index 4 matches only application 508. The filter says 채택불가, while the row's own state
        // reads 채택거부.
        namedChild<QComboBox>(w().snsApplications(), "cobKind")->setCurrentIndex(4);
        ASSERT_EQ(namedChild<QComboBox>(w().snsApplications(), "cobKind")->currentText(), QStringLiteral("채택불가"));
        emit namedChild<QComboBox>(w().snsApplications(), "cobKind")->activated(4);
        EXPECT_EQ(boxes.texts(), QStringList {kPageFailed});
        EXPECT_EQ(namedChild<Grid>(w().snsApplications(), "SPR1")->maxRows(), 0);
        if (fault == shop::Fault::Text)
            test::saveGrab(w(), QStringLiteral("points_coupons_sns_filter_failed"));
        // The list that comes back shows the filter's rows.
        service().clearFaults();
        // The index has not changed since the failure, so choosing the same entry again must load
        // again for the owner to get out of the empty list.
        emit namedChild<QComboBox>(w().snsApplications(), "cobKind")->activated(4);
        EXPECT_EQ(namedChild<Grid>(w().snsApplications(), "SPR1")->maxRows(), 1);
        EXPECT_EQ(namedChild<Grid>(w().snsApplications(), "SPR1")->text(4, 1), QStringLiteral("채택거부"));
        // Back to the first filter, so that the next fault again starts from six rows that could
        // wrongly stay on screen.
        namedChild<QComboBox>(w().snsApplications(), "cobKind")->setCurrentIndex(0);
        emit namedChild<QComboBox>(w().snsApplications(), "cobKind")->activated(0);
        ASSERT_EQ(namedChild<Grid>(w().snsApplications(), "SPR1")->maxRows(), 6);
    }
}

TEST_F(SnsPagesTest, AnApplicationShowsTheFramesOfItsState)
{
    // Chosen before the page is shown, so that its first load already brings all nine
    // applications.
    namedChild<QComboBox>(w().snsApplications(), "cobKind")->setCurrentIndex(5);
    tab(1);
    // A waiting application can be accepted, one in progress can be completed, and a closed one
    // only shows its result. An empty title means that the completion frame stays hidden. 506
    // follows a titled row, so it also proves that the old title is cleared.
    const struct {
        const char* num;
        const char* state;
        bool decision;
        bool accept;
        bool result;
        const char* title;
        bool points;
    } cases[] = {
        {"501", "대기", true, true, false, "", false},
        {"502", "진행중", true, false, false, "[포인트 적립] 전달사항", true},
        {"503", "진행중", true, false, false, "[쿠폰 지급] 전달사항", false},
        {"504", "진행중", true, false, false, "[현금 지급] 전달사항", false},
        {"505", "진행중", true, false, false, "[상품 지급] 전달사항", false},
        {"506", "진행중", true, false, false, "", false},
        {"507", "처리완료", false, false, true, "", false},
        {"508", "채택거부", false, false, true, "", false},
        {"509", "", false, false, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num);
        openRecord(1, QString::fromUtf8(c.num));
        EXPECT_EQ(requestsTo("/Admin/snsstateLoad.php").back().field(QStringLiteral("snsnum")), QString::fromUtf8(c.num));
        EXPECT_EQ(namedChild<QLabel>(w().snsApplications(), "lbl현재상태")->text(), QString::fromUtf8(c.state));
        EXPECT_EQ(namedChild<QFrame>(w().snsApplications(), "fr처리")->isVisible(), c.decision);
        // The accept button is looked at only while its frame shows. Its state inside a hidden
        // frame is left open.
        if (c.decision) {
            EXPECT_EQ(namedChild<PageButton>(w().snsApplications(), "CMD8")->isEnabled(), c.accept);
        }
        EXPECT_EQ(namedChild<QFrame>(w().snsApplications(), "fr처리결과")->isVisible(), c.result);
        // The first character tells whether there is a title: an empty string begins with its
        // terminating zero.
        EXPECT_EQ(namedChild<QFrame>(w().snsApplications(), "fr완료")->isVisible(), *c.title != 0);
        EXPECT_EQ(namedChild<QLabel>(w().snsApplications(), "lbl완료제목")->text(), QString::fromUtf8(c.title));
        if (*c.title) {
            EXPECT_EQ(namedChild<QLineEdit>(w().snsApplications(), "txt포인트")->isVisible(), c.points);
            EXPECT_EQ(namedChild<QFrame>(w().snsApplications(), "B_fr포인트")->isVisible(), c.points);
        }
    }
    openRecord(1, QStringLiteral("507"));
    // The marker in the comment becomes a line break, and the benefit paid follows on a line of
    // its own.
    EXPECT_EQ(namedChild<QLabel>(w().snsApplications(), "lbl지급결과")->text(), QStringLiteral("감사\n합니다\n포인트 100"));
    openRecord(1, QStringLiteral("501"));
    EXPECT_EQ(namedChild<QPlainTextEdit>(w().snsApplications(), "txt요청사항")->toPlainText(), QStringLiteral("a\nb"));
}

TEST_F(SnsPagesTest, StateChangesSendTheirKindAndAFailureKeepsThePanel)
{
    test::MessageBoxScript boxes;
    namedChild<QComboBox>(w().snsApplications(), "cobKind")->setCurrentIndex(5);
    tab(1);
    openRecord(1, QStringLiteral("502"));
    w().activateWindow();
    namedChild<QLineEdit>(w().snsApplications(), "txt포인트")->setFocus();
    // The letter and the minus are dropped while typing, so "1a0-0" leaves 100.
    QTest::keyClicks(namedChild<QLineEdit>(w().snsApplications(), "txt포인트"), QStringLiteral("1a0-0"));
    EXPECT_EQ(namedChild<QLineEdit>(w().snsApplications(), "txt포인트")->text(), QStringLiteral("100"));
    namedChild<QPlainTextEdit>(w().snsApplications(), "txt완료_전달사항")->setPlainText(QStringLiteral("적립\n완료"));

    service().setFault("/Admin/SNSstatechangeYN.php", shop::Fault::Refusal);
    tab(10);
    EXPECT_EQ(boxes.texts(), (QStringList {QStringLiteral("100포인트를 지급하고 완료 처리하시겠습니까?"),
                                           QStringLiteral("실패! 잠시후 다시 시도해주세요.")}));
    // A refused completion keeps the frame and its amount, so the owner can try again without
    // typing anew.
    EXPECT_TRUE(namedChild<QFrame>(w().snsApplications(), "fr완료")->isVisible());
    EXPECT_EQ(namedChild<QLineEdit>(w().snsApplications(), "txt포인트")->text(), QStringLiteral("100"));

    service().clearFaults();
    tab(10);
    const auto changes = requestsTo("/Admin/SNSstatechangeYN.php");
    // The refused attempt was received too, so the retry is the second request.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].keys(), (QStringList {"ID", "PassWord", "snsnum", "mnum", "comment", "PointText", "CheckPoint", "YNt"}));
    EXPECT_EQ(changes[1].field(QStringLiteral("snsnum")), QStringLiteral("502"));
    // The application's own numm goes back as mnum.
    EXPECT_EQ(changes[1].field(QStringLiteral("mnum")), QStringLiteral("9002"));
    // Here a line break is sent as CR LF, unlike the keywords of an event, which use the marker.
    EXPECT_EQ(changes[1].field(QStringLiteral("comment")), QStringLiteral("적립\r\n완료"));
    EXPECT_EQ(changes[1].field(QStringLiteral("PointText")), QStringLiteral("100"));
    EXPECT_EQ(changes[1].field(QStringLiteral("CheckPoint")), QStringLiteral("포인트"));
    EXPECT_EQ(changes[1].field(QStringLiteral("YNt")), QStringLiteral("F"));
    EXPECT_FALSE(namedChild<QFrame>(w().snsApplications(), "fr완료")->isVisible());

    openRecord(1, QStringLiteral("501"));
    namedChild<QPlainTextEdit>(w().snsApplications(), "txt전달사항")->setPlainText(QStringLiteral("확인"));
    tab(8);
    const auto accept = requestsTo("/Admin/SNSstatechangeYN.php").back();
    // Accepting sends Y where completing sent F, and it names no kind of benefit.
    EXPECT_EQ(accept.field(QStringLiteral("YNt")), QStringLiteral("Y"));
    EXPECT_EQ(accept.field(QStringLiteral("comment")), QStringLiteral("확인"));
    EXPECT_TRUE(accept.field(QStringLiteral("CheckPoint")).isEmpty());
}

// A completion is final: one whose benefit is points goes out only with a number of points
// above 0, and only once the owner said yes to that number. The other benefits need no amount.
TEST_F(SnsPagesTest, APointsCompletionWithoutPointsSendsNothing)
{
    test::MessageBoxScript boxes;
    namedChild<QComboBox>(w().snsApplications(), "cobKind")->setCurrentIndex(5);
    tab(1);
    // The focus check in the loop needs an active window, because focusWidget() is null while no
    // widget of the application has the focus.
    w().activateWindow();
    openRecord(1, QStringLiteral("502"));
    for (const char* typed : {"", "  ", "0", "00", "-5", "abc", "1.5", "100P"}) {
        SCOPED_TRACE(typed);
        boxes.clear();
        // Cleared in each round, so that the check below can demand no request of any kind, not
        // only no state change.
        service().clearRequests();
        namedChild<QLineEdit>(w().snsApplications(), "txt포인트")->setText(QString::fromUtf8(typed));
        namedChild<QPlainTextEdit>(w().snsApplications(), "txt완료_전달사항")->setPlainText(QStringLiteral("적립 완료"));
        tab(10);
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("지급할 포인트를 입력해주세요.")});
        EXPECT_TRUE(service().requests().empty());
        EXPECT_TRUE(namedChild<QFrame>(w().snsApplications(), "fr완료")->isVisible());
        EXPECT_EQ(namedChild<QPlainTextEdit>(w().snsApplications(), "txt완료_전달사항")->toPlainText(), QStringLiteral("적립 완료"));
        // The cursor is put into the box that needs correcting.
        EXPECT_EQ(QApplication::focusWidget(), namedChild<QLineEdit>(w().snsApplications(), "txt포인트"));
    }

    // A No to the question keeps the panel; a Yes sends the points asked about.
    boxes.clear();
    namedChild<QLineEdit>(w().snsApplications(), "txt포인트")->setText(QStringLiteral("250"));
    boxes.answerNext(MsgAnswer::No);
    tab(10);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("250포인트를 지급하고 완료 처리하시겠습니까?")});
    EXPECT_TRUE(service().requests().empty());
    EXPECT_EQ(namedChild<QLineEdit>(w().snsApplications(), "txt포인트")->text(), QStringLiteral("250"));
    // The No left 250 in the box, so the second try asks again, gets the Yes and sends that same
    // number.
    tab(10);
    ASSERT_EQ(requestsTo("/Admin/SNSstatechangeYN.php").size(), 1u);
    EXPECT_EQ(requestsTo("/Admin/SNSstatechangeYN.php")[0].field(QStringLiteral("snsnum")), QStringLiteral("502"));
    EXPECT_EQ(requestsTo("/Admin/SNSstatechangeYN.php")[0].field(QStringLiteral("PointText")), QStringLiteral("250"));
    EXPECT_EQ(requestsTo("/Admin/SNSstatechangeYN.php")[0].field(QStringLiteral("snsnum")), QStringLiteral("502"));
    EXPECT_EQ(requestsTo("/Admin/SNSstatechangeYN.php")[0].field(QStringLiteral("YNt")), QStringLiteral("F"));

    boxes.clear();
    service().clearRequests();
    openRecord(1, QStringLiteral("503"));
    // With a coupon as the benefit the amount box is hidden, so its being empty must not hold up
    // the completion.
    ASSERT_FALSE(namedChild<QLineEdit>(w().snsApplications(), "txt포인트")->isVisible());
    tab(10);
    EXPECT_FALSE(boxes.sawText(QStringLiteral("지급할 포인트")));
    ASSERT_EQ(requestsTo("/Admin/SNSstatechangeYN.php").size(), 1u);
    EXPECT_EQ(requestsTo("/Admin/SNSstatechangeYN.php")[0].field(QStringLiteral("CheckPoint")), QStringLiteral("쿠폰"));
}

// An application that did not come back is said, and the panel keeps the one it showed: its
// buttons act on what the user sees. The list that did not come back is emptied.
TEST_F(SnsPagesTest, AnApplicationOrListThatDidNotComeBackKeepsWhatWasShown)
{
    test::MessageBoxScript boxes;
    tab(1);
    openRecord(1, QStringLiteral("501"));
    ASSERT_EQ(namedChild<QLabel>(w().snsApplications(), "lbl고객명")->text(), QStringLiteral("김"));
    for (const auto& [faultName, fault] : test::kListLoadFaults) {
        SCOPED_TRACE(int(fault));
        boxes.clear();
        service().setFault("/Admin/snsstateLoad.php", fault);
        // This has to come before the list fails: openRecord() looks for the row of 502, and the
        // failed list load leaves no rows.
        openRecord(1, QStringLiteral("502"));
        service().setFault("/Admin/snsorderLoad.php", fault);
        tab(1);
        // One message for the application and one for the list.
        EXPECT_EQ(boxes.texts(), QStringList(2, kPageFailed));
        EXPECT_EQ(namedChild<QLabel>(w().snsApplications(), "lbl고객명")->text(), QStringLiteral("김"));
        EXPECT_TRUE(namedChild<QFrame>(w().snsApplications(), "fr처리")->isVisible());
        EXPECT_EQ(namedChild<Grid>(w().snsApplications(), "SPR1")->maxRows(), 0);
        service().clearFaults();
        // Brings the rows back, which the next round needs to find 502.
        tab(1);
    }
    openRecord(1, QStringLiteral("502"));
    EXPECT_EQ(namedChild<QLabel>(w().snsApplications(), "lbl고객명")->text(), QStringLiteral("이"));
}

TEST_F(SnsPagesTest, ACouponThatAnEventPaysOutIsMarked)
{
    test::MessageBoxScript boxes;
    // The link is the GiftText of event 1, which holds this coupon's number.
    tn::test::pressCell(*namedChild<Grid>(w().coupons(), "SPR2"), 8, 2);  // coupon 12, paid out by event 1
    // Such a coupon cannot be stopped.
    namedChild<QRadioButton>(w().coupons(), "optA진행중지")->setChecked(true);
    tn::test::press(namedChild<PageButton>(w().coupons(), "CMD13"));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("해당 쿠폰을 지급하는 SNS 이벤트가 있습니다."))) << boxes.texts().join(u'|').toStdString();
    // The message stops the save before anything is sent, so the coupon stays as the service has
    // it.
    EXPECT_TRUE(requestsTo("/program/CouponOrderEdit.php").empty());
}

} // namespace
