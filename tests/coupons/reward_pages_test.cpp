/*
 * Drives the recommendation and first sign-up pages through their window and compares three
 * things: what the boxes show, what was sent and what the service holds. tab() presses a button by
 * number: 2 and 4 open the two pages and load their records, 11 and 15 press their apply buttons.
 * A page has to be opened before its apply can work, because that button stays disabled until the
 * loads have come back. MessageBoxScript collects the texts of the boxes, so an exact list of
 * texts also proves that no other box appeared. Tests change the service's state under its lock,
 * and a page shows such a change after its next load.
 */
#include "page_fixture.h"

#include "foundation/grid/grid_widget.h"

#include "shop_service/coupon.h"
#include "shop_service/rewards.h"
#include "testsupport/windows/message_box_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <functional>
#include <map>
#include <memory>

using namespace tn;
using test::namedChild;
using namespace tn::coupons;

namespace {

// Seeds one shop with coupons and both reward settings, and holds the helpers that read the
// service's side. The odd values in the seed (a repeated coupon number, an empty one, a lower-case
// "y") are each relied on by a test below, so a change here can break expectations far from it.
class RewardPagesTest : public PointsCouponsPageTest
{
protected:
    QJsonObject seed() const override
    {
        QJsonObject seed;
        // Number 12 stands twice because the two pages settle a repeated number differently: the
        // recommendation selects the last such row, index 2, and the first sign-up selects the
        // first, index 1.
        seed.insert(QStringLiteral("coupons"),
                    QJsonDocument::fromJson(R"([{"num":"11","couponname":"생일"},{"num":"12","couponname":"재방문"},
                                                {"num":"12","couponname":"재방문 2"}])")
                        .array());
        // The recommender starts on a percentage ("5%", "3%") and the recommended customer on an
        // amount ("700원", "500원"), so both methods are covered by one load. CouponNum1 is empty
        // and time1 is "0", the two special cases of the coupon and period boxes.
        seed.insert(QStringLiteral("shopRecommend"), QJsonDocument::fromJson(R"({"YNS":"Y","eventName":"추천",
            "SaveYN1":"Y","SaveText1":"5%","SaveText1s":"3%","CouponYN1":"Y","CouponNum1":"",
            "SaveYN2":"N","SaveText2":"700원","SaveText2s":"500원","CouponYN2":"N","CouponNum2":"12",
            "time1":"0","benefitText":"첫줄!줄바꿈!둘째줄","benefitText2":""})")
                                                          .object());
        seed.insert(QStringLiteral("snsEvents"), QJsonDocument::fromJson(R"([{"num":"1","SNSname":"인스타"}])").array());
        seed.insert(QStringLiteral("snsApplications"),
                    QJsonDocument::fromJson(R"([{"num":"501","Event":"후기","name":"김","YN":"S"}])").array());
        // Each value sits in brackets between a repeated marker, as in
        // YNPOINTTEXT[300]YNPOINTTEXT. The first flag is a lower-case "y" to show that the
        // comparison is case-sensitive.
        seed.insert(QStringLiteral("firstSignupText"),
                    QStringLiteral(" YN[y]YN  YNPOINT[Y]YNPOINT  YNCoupon[N]YNCoupon  YNPOINTTEXT[300]YNPOINTTEXT  YNCOUPONTEXT[12]YNCOUPONTEXT "));
        return seed;
    }

    // Changes one field in the service only. An open page goes on showing the old value until
    // tab(2) loads the record again.
    void setRecommend(const QString& field, const QString& value)
    {
        service().withLock([&](shop::ShopService& s) { s.state<shop::RewardState>().recommend[field] = value; });
    }

    // What the service holds of the two reward settings.
    std::pair<std::map<QString, QString>, QString> storedRewards()
    {
        // make_pair copies both settings while the lock is held, so a test can keep the result and
        // compare it with a later one after the service has changed.
        return service().withLock([](shop::ShopService& s) {
            const shop::RewardState& rewards = s.state<shop::RewardState>();
            return std::make_pair(rewards.recommend, rewards.firstSignupText);
        });
    }

    // "적 용" of the recommendation and the first sign-up pressed on their pages.
    void pressBothApplies()
    {
        // The order matters: each page is opened, and so loaded afresh, just before its apply is
        // pressed. Whatever was typed on the page before this call is therefore not what gets
        // saved. The window is left on the first sign-up page.
        tab(2);
        tab(11);
        tab(4);
        tab(15);
    }

    // Counts requests to both save endpoints, whatever the service answered. Compare it with an
    // earlier count, as the tests do, since requests add up until they are cleared.
    size_t savesSent()
    {
        return requestsTo("/program/ShopRecommendEdit.php").size() + requestsTo("/program/ShopFirstSignupEdit.php").size();
    }

};

// Loads the same page three times: with the seeded record, with a period in days, and with fields
// missing from the record.
TEST_F(RewardPagesTest, TheRecommendationLoadsItsUnitsPeriodAndCoupons)
{
    EXPECT_FALSE(namedChild<PageButton>(w().recommendation(), "CMD11")->isEnabled());
    tab(2);
    EXPECT_TRUE(namedChild<PageButton>(w().recommendation(), "CMD11")->isEnabled());
    EXPECT_TRUE(namedChild<QRadioButton>(w().recommendation(), "opt진행")->isChecked());
    // The stored text is split at its unit. "5%" puts 5 into the cash box and selects the
    // percentage method, and "700원" below puts 700 there and selects the amount. SaveText1 feeds
    // the cash box and SaveText1s the card box.
    EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob적립방법1")->currentText(), QStringLiteral("% 적립"));
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt추천인_현금")->text(), QStringLiteral("5"));
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt추천인_카드")->text(), QStringLiteral("3"));
    EXPECT_EQ(namedChild<QLabel>(w().recommendation(), "lbl단위1")->text(), QStringLiteral("%"));
    EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob적립방법2")->currentText(), QStringLiteral("가격 적립"));
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt피추천인_현금")->text(), QStringLiteral("700"));
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt피추천인_카드")->text(), QStringLiteral("500"));
    EXPECT_EQ(namedChild<QLabel>(w().recommendation(), "lbl단위4")->text(), QStringLiteral("원"));
    EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob추천인_쿠폰")->currentIndex(), 0);     // an empty number: the first coupon
    EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob피추천인_쿠폰")->currentIndex(), 2);   // of two rows with the number, the last
    EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob증정기간")->currentText(), QStringLiteral("한번만"));
    // A time1 of "0" means once only, so the box for the number of days is hidden; the "7" set
    // below brings it back.
    EXPECT_FALSE(namedChild<QLineEdit>(w().recommendation(), "txt증정일")->isVisible());
    EXPECT_EQ(namedChild<QPlainTextEdit>(w().recommendation(), "txt추천인_혜택")->toPlainText(), QStringLiteral("첫줄\n둘째줄"));

    setRecommend(QStringLiteral("time1"), QStringLiteral("7"));
    tab(2);
    EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob증정기간")->currentText(), QStringLiteral("일자"));
    EXPECT_TRUE(namedChild<QLineEdit>(w().recommendation(), "txt증정일")->isVisible());
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt증정일")->text(), QStringLiteral("7"));

    // Missing tokens: stopped, unticked, an amount and "한번만"; the name stays.
    service().withLock([](shop::ShopService& s) {
        // Erasing the keys makes the service's record lack them altogether, which is a different
        // case from an empty value such as the seeded CouponNum1.
        auto& record = s.state<shop::RewardState>().recommend;
        for (const char* field : {"YNS", "SaveYN1", "SaveText1", "time1", "CouponNum1"})
            record.erase(QString::fromLatin1(field));
    });
    // Moved off the first row beforehand, so that index 0 after the load is the load's doing and
    // not a leftover of the earlier one.
    namedChild<QComboBox>(w().recommendation(), "cob추천인_쿠폰")->setCurrentIndex(1);
    tab(2);
    EXPECT_TRUE(namedChild<QRadioButton>(w().recommendation(), "opt중지")->isChecked());
    EXPECT_FALSE(namedChild<QCheckBox>(w().recommendation(), "chk추천인_적립적용")->isChecked());
    EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob적립방법1")->currentIndex(), 0);
    EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob증정기간")->currentIndex(), 0);
    EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob추천인_쿠폰")->currentIndex(), 0);
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt추천이벤트명")->text(), QStringLiteral("추천"));
}

// Covers what happens while the user edits, before any save: the effect of choosing another
// method, and which typed characters each box takes.
TEST_F(RewardPagesTest, AMethodChangesOnlyItsOwnPartyAndBoxesFilterTheirKeys)
{
    tab(2);
    // Chosen with keys, as a user would. The new method sets both amounts of that party to 0,
    // since 700 won must not turn into 700 percent; the recommender's 5 and its unit stay.
    tn::test::chooseWithKeys(namedChild<QComboBox>(w().recommendation(), "cob적립방법2"), 1);
    EXPECT_EQ(namedChild<QLabel>(w().recommendation(), "lbl단위3")->text(), QStringLiteral("%"));
    EXPECT_EQ(namedChild<QLabel>(w().recommendation(), "lbl단위4")->text(), QStringLiteral("%"));
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt피추천인_현금")->text(), QStringLiteral("0"));
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt피추천인_카드")->text(), QStringLiteral("0"));
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt추천인_현금")->text(), QStringLiteral("5"));
    EXPECT_EQ(namedChild<QLabel>(w().recommendation(), "lbl단위1")->text(), QStringLiteral("%"));

    // The boxes below are given the focus and typed into, which needs an active window.
    w().activateWindow();
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {namedChild<QLineEdit>(w().recommendation(), "txt피추천인_현금"), "12.5.3x", "12.53"},  // "% 적립"
        {namedChild<QLineEdit>(w().recommendation(), "txt추천인_카드"), "1.5", "1.5"},          // "% 적립"
    };
    // A percentage box takes digits and one decimal point. Of "12.5.3x" the second point and the x
    // are dropped while the 3 still goes in, giving "12.53".
    for (const auto& c : cases) {
        c.box->clear();
        c.box->setFocus();
        QTest::keyClicks(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // The filter follows the method chosen at the time. In the same box that took "1.5" as a
    // percentage, an amount takes digits only, so the point is lost and "15" remains.
    tn::test::chooseWithKeys(namedChild<QComboBox>(w().recommendation(), "cob적립방법1"), 0);
    namedChild<QLineEdit>(w().recommendation(), "txt추천인_카드")->clear();
    QTest::keyClicks(namedChild<QLineEdit>(w().recommendation(), "txt추천인_카드"), QStringLiteral("1.5"));
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt추천인_카드")->text(), QStringLiteral("15"));
    namedChild<QLineEdit>(w().recommendation(), "txt증정일")->clear();
    // The days box drops the sign, the point and the letter, leaving the digits 3 and 7.
    QTest::keyClicks(namedChild<QLineEdit>(w().recommendation(), "txt증정일"), QStringLiteral("-3.a7"));
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt증정일")->text(), QStringLiteral("37"));
}

// Follows one page through several saves. Each tab(11) adds a request, so back() is the save just
// made.
TEST_F(RewardPagesTest, TheRecommendationIsSavedInOrderAndAFailureSaysSo)
{
    test::MessageBoxScript boxes;
    tab(2);
    namedChild<QPlainTextEdit>(w().recommendation(), "txt추천인_혜택")->setPlainText(QStringLiteral("하나\n둘"));
    // Index 1 is the period in days, the choice under which the days box counts.
    tn::test::chooseWithKeys(namedChild<QComboBox>(w().recommendation(), "cob증정기간"), 1);
    const struct {
        const char* days;
    } cases[] = {{""}, {"0"}, {"-3"}};
    // Nothing, zero and a negative number of days are all raised to 1. The page shows the
    // corrected number too, so it agrees with what was sent.
    for (const auto& c : cases) {
        namedChild<QLineEdit>(w().recommendation(), "txt증정일")->setText(QString::fromUtf8(c.days));
        tab(11);
        const auto save = requestsTo("/program/ShopRecommendEdit.php").back();
        EXPECT_EQ(save.field(QStringLiteral("time1")), QStringLiteral("1")) << c.days;
        EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt증정일")->text(), QStringLiteral("1"));
    }
    const auto save = requestsTo("/program/ShopRecommendEdit.php").back();
    // Comparing whole lists pins the order of the fields as well as their names: the login comes
    // first and YNs last. A field added or moved in the request must be changed here too.
    EXPECT_EQ(save.keys(), (QStringList {"ID", "PassWord", "eventName", "SaveYN1", "SaveText1", "SaveText1s", "CouponYN1",
                                         "CouponNum1", "SaveYN2", "SaveText2", "SaveText2s", "CouponYN2", "benefitText",
                                         "benefitText2", "CouponNum2", "time1", "YNs"}));
    // The editor's plain line break goes out as "\r" followed by the token, the same form the
    // request test expects for "\r\n".
    EXPECT_EQ(save.field(QStringLiteral("benefitText")), QStringLiteral("하나\r!줄바꿈!둘"));
    EXPECT_EQ(save.field(QStringLiteral("SaveText1")), QStringLiteral("5%"));
    // The record names no coupon here, but the table has rows and the box stood on the first of
    // them, so its number 11 is what goes out.
    EXPECT_EQ(save.field(QStringLiteral("CouponNum1")), QStringLiteral("11"));
    EXPECT_EQ(save.field(QStringLiteral("YNs")), QStringLiteral("Y"));
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("저장완료!"));
    EXPECT_TRUE(namedChild<PageButton>(w().recommendation(), "CMD11")->isEnabled());

    // With once only chosen, the days box is ignored: the 9 in it is not sent and time1 goes out
    // as "0".
    namedChild<QComboBox>(w().recommendation(), "cob증정기간")->setCurrentIndex(0);
    namedChild<QLineEdit>(w().recommendation(), "txt증정일")->setText(QStringLiteral("9"));
    tab(11);
    EXPECT_EQ(requestsTo("/program/ShopRecommendEdit.php").back().field(QStringLiteral("time1")), QStringLiteral("0"));

    // Shown again after a tab press, the benefit text on two lines.
    namedChild<QPlainTextEdit>(w().recommendation(), "txt추천인_혜택")->clear();
    // The box was emptied first, so the text can only come from the service. It also shows that
    // the "\r" stored before the token adds no extra line.
    tab(2);
    EXPECT_EQ(namedChild<QPlainTextEdit>(w().recommendation(), "txt추천인_혜택")->toPlainText(), QStringLiteral("하나\n둘"));

    // An empty answer to a save confirms nothing, so the page reports failure and keeps the new
    // name for another try.
    service().setFault("/program/ShopRecommendEdit.php", shop::Fault::EmptyBody);
    namedChild<QLineEdit>(w().recommendation(), "txt추천이벤트명")->setText(QStringLiteral("새 이름"));
    tab(11);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("실패! 잠시후 다시 시도해주세요."));
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt추천이벤트명")->text(), QStringLiteral("새 이름"));

    // Cleared so that the whole list can be compared: the empty name brings its own message and
    // neither the question nor a result follows.
    boxes.clear();
    namedChild<QLineEdit>(w().recommendation(), "txt추천이벤트명")->clear();
    tab(11);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("이벤트명은 빈 칸이 될 수 없습니다.")});
}

// A failed load is tried on both pages, the recommendation after a good load and the first sign-up
// on its first opening.
TEST_F(RewardPagesTest, AnEmptyLoadKeepsThePageAndItsApplyButtonDisabled)
{
    test::MessageBoxScript boxes;
    tab(2);
    // Has to hold before the fault is set; otherwise the disabled button at the end would prove
    // nothing about the failed load.
    ASSERT_TRUE(namedChild<PageButton>(w().recommendation(), "CMD11")->isEnabled());
    namedChild<QLineEdit>(w().recommendation(), "txt추천이벤트명")->setText(QStringLiteral("입력 중"));
    service().setFault("/vbPHP/ShopRecommendLoading.php", shop::Fault::EmptyBody);
    tab(2);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("실패! 잠시후 다시 시도해주세요.")});
    // The failed load overwrites nothing, so the typed name survives, but the apply button is
    // turned off so that it cannot be saved over a record nobody has seen.
    EXPECT_EQ(namedChild<QLineEdit>(w().recommendation(), "txt추천이벤트명")->text(), QStringLiteral("입력 중"));
    EXPECT_FALSE(namedChild<PageButton>(w().recommendation(), "CMD11")->isEnabled());

    boxes.clear();
    service().setFault("/program/FirstSignupLoading.php", shop::Fault::Status500);
    tab(4);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("실패! 잠시후 다시 시도해주세요.")});
    EXPECT_FALSE(namedChild<PageButton>(w().firstSignup(), "CMD15")->isEnabled());
}

// Follows the first sign-up through a good save, a save the service answers differently, a refused
// save and a question answered with No.
TEST_F(RewardPagesTest, TheFirstSignupIsLoadedSavedAndShownAsStored)
{
    test::MessageBoxScript boxes;
    EXPECT_FALSE(namedChild<PageButton>(w().firstSignup(), "CMD15")->isEnabled());
    tab(4);
    EXPECT_TRUE(namedChild<PageButton>(w().firstSignup(), "CMD15")->isEnabled());
    EXPECT_TRUE(namedChild<QRadioButton>(w().firstSignup(), "optE중지")->isChecked());  // "y" is not "Y"
    EXPECT_TRUE(namedChild<QCheckBox>(w().firstSignup(), "chkE포인트지급")->isChecked());
    EXPECT_FALSE(namedChild<QCheckBox>(w().firstSignup(), "chkE쿠폰지급")->isChecked());
    EXPECT_EQ(namedChild<QLineEdit>(w().firstSignup(), "txtE포인트")->text(), QStringLiteral("300"));
    EXPECT_EQ(namedChild<QComboBox>(w().firstSignup(), "cobE쿠폰")->currentIndex(), 1);  // the first row with the number

    namedChild<QRadioButton>(w().firstSignup(), "optE진행")->setChecked(true);
    namedChild<QCheckBox>(w().firstSignup(), "chkE쿠폰지급")->setChecked(true);
    namedChild<QLineEdit>(w().firstSignup(), "txtE포인트")->setText(QStringLiteral("500"));
    namedChild<QComboBox>(w().firstSignup(), "cobE쿠폰")->setCurrentIndex(0);
    tab(15);
    const auto save = requestsTo("/program/ShopFirstSignupEdit.php");
    ASSERT_EQ(save.size(), 1u);
    // All five values travel in one field, markers and blanks included. The chosen row 0 gives
    // coupon number 11 and the ticked boxes give Y.
    EXPECT_EQ(save[0].field(QStringLiteral("FirstSignupText")),
              QStringLiteral(" YN[Y]YN  YNPOINT[Y]YNPOINT  YNCoupon[Y]YNCoupon  YNPOINTTEXT[500]YNPOINTTEXT  YNCOUPONTEXT[11]YNCOUPONTEXT "));
    // One load came from opening the page and the second from the page itself after the save
    // succeeded.
    EXPECT_EQ(requestsTo("/program/FirstSignupLoading.php").size(), 2u);
    EXPECT_TRUE(boxes.texts().size() == 1);  // the question only

    // The reload shows what the service holds, not what was typed: here a service that takes
    // the save and keeps its own text.
    service().withLock([](shop::ShopService& s) {
        s.state<shop::RewardState>().firstSignupText = QStringLiteral(" YN[N]YN  YNPOINTTEXT[42]YNPOINTTEXT ");
        // Replaces the endpoint's handler with one that confirms the save and stores nothing, so
        // the 999 typed next must give way to 42 once the page reloads.
        s.on("/program/ShopFirstSignupEdit.php", [](const shop::Request&) { return std::string("성공"); });
    });
    namedChild<QLineEdit>(w().firstSignup(), "txtE포인트")->setText(QStringLiteral("999"));
    tab(15);
    EXPECT_EQ(namedChild<QLineEdit>(w().firstSignup(), "txtE포인트")->text(), QStringLiteral("42"));
    EXPECT_TRUE(namedChild<QRadioButton>(w().firstSignup(), "optE중지")->isChecked());
    EXPECT_TRUE(namedChild<PageButton>(w().firstSignup(), "CMD15")->isEnabled());

    // A refused save is not followed by a reload. The typed 777 would otherwise be replaced by the
    // stored 42.
    service().setFault("/program/ShopFirstSignupEdit.php", shop::Fault::Refusal);
    namedChild<QLineEdit>(w().firstSignup(), "txtE포인트")->setText(QStringLiteral("777"));
    tab(15);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("실패! 잠시후 다시 시도해주세요."));
    EXPECT_EQ(namedChild<QLineEdit>(w().firstSignup(), "txtE포인트")->text(), QStringLiteral("777"));

    boxes.clear();
    // Answering No ends the save before anything is sent, hence the count taken beforehand.
    boxes.answerNext(MsgAnswer::No);
    const size_t before = requestsTo("/program/ShopFirstSignupEdit.php").size();
    tab(15);
    EXPECT_EQ(requestsTo("/program/ShopFirstSignupEdit.php").size(), before);
}

// What the service would store as it stands is refused before the question: a percentage beyond
// 0 to 100 or not whole, and points that are no whole number. Nothing is sent and the page keeps
// what was typed.
TEST_F(RewardPagesTest, ARateBeyondAHundredOrPointsInLettersSendNothing)
{
    // Collects the boxes' texts for every case below, where a refusal must be the one message
    // shown.
    test::MessageBoxScript boxes;
    // The cases check which box has the focus, and the application reports a focus widget only
    // while one of its windows is active.
    w().activateWindow();
    const QString rate = QStringLiteral("할인율/적립율은 0에서 100 사이의 숫자로 입력해주세요!");
    const QString points = QStringLiteral("포인트를 숫자로 입력해주세요!");
    const struct {
        const char* name;
        int page;  // the tab button
        // A function and not a pointer, so the box is looked up when its case runs, after its page
        // was opened.
        std::function<QLineEdit*(frm포인트쿠폰&)> box;
        const char* typed;
        QString message;
    } cases[] = {
        {"recommender cash", 2, [](frm포인트쿠폰& w) { return namedChild<QLineEdit>(w.recommendation(), "txt추천인_현금"); }, "150", rate},
        {"recommender card", 2, [](frm포인트쿠폰& w) { return namedChild<QLineEdit>(w.recommendation(), "txt추천인_카드"); }, "101", rate},
        {"recommender decimal", 2, [](frm포인트쿠폰& w) { return namedChild<QLineEdit>(w.recommendation(), "txt추천인_현금"); }, "12.5", rate},
        {"signup letters", 4, [](frm포인트쿠폰& w) { return namedChild<QLineEdit>(w.firstSignup(), "txtE포인트"); }, "abc", points},
        {"signup with a unit", 4, [](frm포인트쿠폰& w) { return namedChild<QLineEdit>(w.firstSignup(), "txtE포인트"); }, "300P", points},
        {"signup decimal", 4, [](frm포인트쿠폰& w) { return namedChild<QLineEdit>(w.firstSignup(), "txtE포인트"); }, "1.5", points},
        {"signup negative", 4, [](frm포인트쿠폰& w) { return namedChild<QLineEdit>(w.firstSignup(), "txtE포인트"); }, "-5", points},
        {"signup points given, none typed", 4, [](frm포인트쿠폰& w) { return namedChild<QLineEdit>(w.firstSignup(), "txtE포인트"); }, "", points},
        {"signup points given, blanks", 4, [](frm포인트쿠폰& w) { return namedChild<QLineEdit>(w.firstSignup(), "txtE포인트"); }, "  ", points},
        {"signup points given, zero", 4, [](frm포인트쿠폰& w) { return namedChild<QLineEdit>(w.firstSignup(), "txtE포인트"); }, "0", points},
    };
    // Each case opens its page again, which restores the stored record: the recommender is back on
    // a percentage and the points are ticked with 300. No case inherits the wrong value of the one
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tab(c.page);
        // Comes after tab(), so the page's own load is not counted and an empty request list
        // really means that the apply sent nothing.
        service().clearRequests();
        boxes.clear();
        QLineEdit* box = c.box(w());
        // setText does not go through key presses, so values that the boxes filter while typing
        // can still be put to the check made at the save.
        box->setText(QString::fromUtf8(c.typed));
        tab(c.page == 2 ? 11 : 15);
        EXPECT_EQ(boxes.texts(), QStringList {c.message});
        EXPECT_TRUE(service().requests().empty());
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
        // The focus is put on the box at fault, with its text untouched, so the user can correct
        // it at once.
        EXPECT_EQ(QApplication::focusWidget(), box);
    }

    // Points that are not given need no amount.
    tab(4);
    // The reload has ticked the points again, so the next step really switches them off.
    ASSERT_TRUE(namedChild<QCheckBox>(w().firstSignup(), "chkE포인트지급")->isChecked());
    boxes.clear();
    namedChild<QCheckBox>(w().firstSignup(), "chkE포인트지급")->setChecked(false);
    namedChild<QLineEdit>(w().firstSignup(), "txtE포인트")->setText(QString());
    tab(15);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("첫 가입 이벤트를 저장하시겠습니까?")});
    ASSERT_EQ(requestsTo("/program/ShopFirstSignupEdit.php").size(), 1u);
    // The flag goes out as N and the amount as empty brackets. The same empty box was refused in
    // the table above while the points were ticked.
    EXPECT_TRUE(requestsTo("/program/ShopFirstSignupEdit.php")[0].field(QStringLiteral("FirstSignupText"))
                    .contains(QStringLiteral("YNPOINT[N]YNPOINT  YNCoupon[N]YNCoupon  YNPOINTTEXT[]YNPOINTTEXT")));
    // The checks below index the requests from 0.
    service().clearRequests();

    // The recommended customer's rate is checked by its own method; at its ends a rate goes out.
    tab(2);
    boxes.clear();
    // Choosing the percentage sets both amounts of this party to 0, so the 200 entered next is the
    // only value out of range.
    tn::test::chooseWithKeys(namedChild<QComboBox>(w().recommendation(), "cob적립방법2"), 1);
    namedChild<QLineEdit>(w().recommendation(), "txt피추천인_카드")->setText(QStringLiteral("200"));
    tab(11);
    EXPECT_EQ(boxes.texts(), QStringList {rate});
    EXPECT_TRUE(requestsTo("/program/ShopRecommendEdit.php").empty());
    // 100 and 0 are the ends of the range and both pass. An empty rate passes as well and goes out
    // as the bare unit "%".
    namedChild<QLineEdit>(w().recommendation(), "txt추천인_현금")->setText(QStringLiteral("100"));
    namedChild<QLineEdit>(w().recommendation(), "txt추천인_카드")->setText(QString());
    namedChild<QLineEdit>(w().recommendation(), "txt피추천인_카드")->setText(QStringLiteral("0"));
    tab(11);
    ASSERT_EQ(requestsTo("/program/ShopRecommendEdit.php").size(), 1u);
    const auto saved = requestsTo("/program/ShopRecommendEdit.php")[0];
    EXPECT_EQ(saved.field(QStringLiteral("SaveText1")), QStringLiteral("100%"));
    EXPECT_EQ(saved.field(QStringLiteral("SaveText1s")), QStringLiteral("%"));
    EXPECT_EQ(saved.field(QStringLiteral("SaveText2s")), QStringLiteral("0%"));

    // An amount in won is no rate.
    tn::test::chooseWithKeys(namedChild<QComboBox>(w().recommendation(), "cob적립방법1"), 0);
    // 1500 would be refused as a percentage. As an amount it passes and gets the won unit, in the
    // second request since the list was cleared.
    namedChild<QLineEdit>(w().recommendation(), "txt추천인_현금")->setText(QStringLiteral("1500"));
    tab(11);
    ASSERT_EQ(requestsTo("/program/ShopRecommendEdit.php").size(), 2u);
    EXPECT_EQ(requestsTo("/program/ShopRecommendEdit.php")[1].field(QStringLiteral("SaveText1")), QStringLiteral("1500원"));
}

// A load that did not come back is said when it happens and nothing is saved from it: on the
// window's first opening (the coupon table and list), and on the pages opened again after another
// counter changed the settings (every page's own load). A good load after it allows the save.
TEST_F(RewardPagesTest, ALoadThatDidNotComeBackIsSaidAndSavesNothing)
{
    // The load endpoints that fail in the second half, so that opening any of the five pages meets
    // a fault.
    const QStringList pageLoads {QStringLiteral("/vbPHP/SNSLoad.php"), QStringLiteral("/Admin/snsorderLoad.php"),
                                 QStringLiteral("/vbPHP/ShopRecommendLoading.php"), QStringLiteral("/vbPHP/couponload.php"),
                                 QStringLiteral("/program/FirstSignupLoading.php")};
    test::MessageBoxScript boxes;
    // The empty answer of the coupon table and the lists is their empty list (the test below);
    // that of the page records is no record (AnEmptyLoadKeepsThePageAndItsApplyButtonDisabled).
    for (const auto& [faultName, fault] : test::kListLoadFaults) {
        SCOPED_TRACE(int(fault));
        // Taken anew for every fault, because the end of each round saves and so changes what the
        // service holds.
        const auto stored = storedRewards();
        size_t saves = savesSent();
        {
            boxes.clear();
            // Only the coupon table fails here. The two reward records themselves could be loaded,
            // yet neither page may be saved while its coupon box has no list to choose from.
            service().setFault("/vbPHP/couponload.php", fault);
            reopen();
            // The coupon list is the page shown first.
            EXPECT_EQ(boxes.texts(), QStringList {kPageFailed});
            // Opens both pages and presses both buttons. They are disabled, so the presses must
            // send nothing, which the counts below confirm.
            pressBothApplies();
            EXPECT_FALSE(namedChild<PageButton>(w().recommendation(), "CMD11")->isEnabled());
            EXPECT_FALSE(namedChild<PageButton>(w().firstSignup(), "CMD15")->isEnabled());
            // An empty box alone would look like a shop without coupons; the placeholder tells the
            // user that the list failed to load.
            EXPECT_EQ(namedChild<QComboBox>(w().firstSignup(), "cobE쿠폰")->placeholderText(), QStringLiteral("쿠폰 목록을 불러오지 못했습니다."));
            EXPECT_TRUE(test::userCanRead(namedChild<QComboBox>(w().firstSignup(), "cobE쿠폰")));
            // The helper ended on the first sign-up page, so the recommendation is opened again to
            // look at its box.
            tab(2);
            EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob추천인_쿠폰")->placeholderText(), QStringLiteral("쿠폰 목록을 불러오지 못했습니다."));
            EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob추천인_쿠폰")->count(), 0);
            // One picture is enough, so it is taken for a single fault of the loop.
            if (fault == shop::Fault::Text)
                test::saveGrab(w(), QStringLiteral("points_coupons_recommend_coupons_failed"));
            EXPECT_EQ(savesSent(), saves);
            EXPECT_EQ(storedRewards(), stored);
        }

        // The page opened again asks for the coupon table again; now it comes back.
        service().clearFaults();
        // Opening the page is all the user has to do to recover. The count of 3 includes both rows
        // numbered 12.
        tab(2);
        EXPECT_EQ(namedChild<QComboBox>(w().recommendation(), "cob추천인_쿠폰")->count(), 3);
        EXPECT_TRUE(namedChild<PageButton>(w().recommendation(), "CMD11")->isEnabled());

        // Another counter changes the settings; this opening's loads do not come back.
        setRecommend(QStringLiteral("eventName"), QStringLiteral("다른 카운터"));
        // Both settings now differ from what the pages loaded before. A save made from the old
        // page contents would undo the other counter's change, and the comparison with this state
        // would show it.
        service().withLock([](shop::ShopService& s) {
            s.state<shop::RewardState>().firstSignupText = QStringLiteral(" YN[Y]YN  YNPOINTTEXT[900]YNPOINTTEXT ");
        });
        const auto changed = storedRewards();
        {
            boxes.clear();
            for (const QString& path : pageLoads)
                service().setFault(path.toStdString(), fault);
            // Opens all five pages in turn. Each must report its failure exactly once, which gives
            // the five equal texts below.
            for (int page = 0; page < 5; ++page)
                tab(page);
            EXPECT_EQ(boxes.texts(), QStringList(5, kPageFailed));
            // No row of before stands for what the service holds now.
            for (int list = 0; list < 3; ++list)
                EXPECT_EQ(listOf(w(), list)->maxRows(), 0) << list;
            // Counted again right before the presses; the two saves at the end of the round are
            // measured from here.
            saves = savesSent();
            pressBothApplies();
            EXPECT_EQ(savesSent(), saves);
            EXPECT_EQ(storedRewards(), changed);
        }

        // A good load allows the save again, of what the service holds.
        service().clearFaults();
        // Both pages are loaded again before their apply, so the saves carry the other counter's
        // name and its 900 points.
        pressBothApplies();
        EXPECT_EQ(savesSent(), saves + 2);
        EXPECT_EQ(requestsTo("/program/ShopRecommendEdit.php").back().field(QStringLiteral("eventName")),
                  QStringLiteral("다른 카운터"));
        EXPECT_TRUE(requestsTo("/program/ShopFirstSignupEdit.php").back().field(QStringLiteral("FirstSignupText"))
                        .contains(QStringLiteral("YNPOINTTEXT[900]YNPOINTTEXT")));
    }
}

// An empty coupon table (a shop without coupons, or an empty answer that was really a fault)
// lets the recommendation and the first sign-up be saved: what they would write over is kept,
// each coupon number their own record names sent back as it stands, never as "". A number the
// table does not hold is kept too, until the owner chooses another coupon.
TEST_F(RewardPagesTest, AnEmptyCouponTableSavesTheRecordsOwnCouponNumbers)
{
    // Every box is recorded, so that the absence of a failure message can be checked as well.
    test::MessageBoxScript boxes;
    // Both helpers read the newest save, so they may be called only after a press that really sent
    // one: back() needs a list that is not empty.
    const auto savedRecommend = [this] { return requestsTo("/program/ShopRecommendEdit.php").back(); };
    const auto savedSignup = [this] {
        return requestsTo("/program/ShopFirstSignupEdit.php").back().field(QStringLiteral("FirstSignupText"));
    };
    // Both ways to an empty table must behave alike, since the page gets no coupons in either
    // case.
    for (const bool fault : {false, true}) {
        SCOPED_TRACE(fault ? "an empty answer" : "a shop without coupons");
        service().clearFaults();
        if (fault)
            service().setFault("/vbPHP/couponload.php", shop::Fault::EmptyBody);
        else
            service().withLock([](shop::ShopService& s) { s.state<shop::CouponState>().coupons.clear(); });
        boxes.clear();
        reopen();
        // An empty list is an answer and not a failure, so opening the window shows no box. That
        // sets it apart from the faults of the test before.
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(listOf(w(), 0)->maxRows(), 0);
        pressBothApplies();
        // The recommendation asks and then reports success, while the first sign-up only asks and
        // shows its result by reloading. The three texts in this order also prove that both saves
        // went through.
        EXPECT_EQ(boxes.texts(), (QStringList {QStringLiteral("추천이벤트를 저장하시겠습니까?"), QStringLiteral("저장완료!"),
                                               QStringLiteral("첫 가입 이벤트를 저장하시겠습니까?")}));
        EXPECT_EQ(savedRecommend().field(QStringLiteral("CouponNum1")), QString());  // the record names none
        // With no row to select, the number comes from the loaded record. An empty number here
        // would wipe the shop's chosen coupon.
        EXPECT_EQ(savedRecommend().field(QStringLiteral("CouponNum2")), QStringLiteral("12"));
        EXPECT_TRUE(savedSignup().contains(QStringLiteral("YNCOUPONTEXT[12]YNCOUPONTEXT")));
        EXPECT_EQ(storedRewards().first.at(QStringLiteral("CouponNum2")), QStringLiteral("12"));
    }

    // A table that holds coupons but not the record's number: the number is kept, unless the
    // owner chooses another.
    service().clearFaults();
    // The table now holds 11 and 13, while both records still name 12.
    service().withLock([](shop::ShopService& s) {
        std::vector<shop::Coupon>& coupons = s.state<shop::CouponState>().coupons;
        coupons.clear();
        for (const char* num : {"11", "13"}) {
            shop::Coupon coupon;
            coupon.num = QString::fromLatin1(num);
            coupon.couponname = QStringLiteral("쿠폰 ") + coupon.num;
            coupons.push_back(coupon);
        }
    });
    // The window is opened again so that it loads the new table.
    reopen();
    pressBothApplies();
    // Neither row may take the place of 12 as long as nobody has chosen one.
    EXPECT_EQ(savedRecommend().field(QStringLiteral("CouponNum2")), QStringLiteral("12"));
    EXPECT_TRUE(savedSignup().contains(QStringLiteral("YNCOUPONTEXT[12]YNCOUPONTEXT")));
    tab(2);
    // Index 1 is the second row, number 13. A choice made by the user replaces the kept number,
    // here and on the first sign-up below.
    tn::test::chooseWithKeys(namedChild<QComboBox>(w().recommendation(), "cob피추천인_쿠폰"), 1);
    tab(11);
    EXPECT_EQ(savedRecommend().field(QStringLiteral("CouponNum2")), QStringLiteral("13"));
    // The kept number of each page is independent, so the choice is repeated here for the first
    // sign-up.
    tab(4);
    tn::test::chooseWithKeys(namedChild<QComboBox>(w().firstSignup(), "cobE쿠폰"), 1);
    tab(15);
    EXPECT_TRUE(savedSignup().contains(QStringLiteral("YNCOUPONTEXT[13]YNCOUPONTEXT")));
}

} // namespace
