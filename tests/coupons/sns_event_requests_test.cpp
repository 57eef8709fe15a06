/*
 * Checks how SNS events are listed, opened, added and edited, against two seeded events. Loads
 * return a value or a reason for the failure, and the tests look at both, so that a failed load
 * cannot pass for an empty list or a blank event. Writes go through one function for adding and
 * editing, and a shared fixture helper judges its outcome.
 */
#include "coupons/sns/sns_event_requests.h"

#include "request_fixture.h"
#include "shop_service/sns.h"
#include "testsupport/service/loaded_checks.h"

using namespace tn;
using namespace tn::coupons;

namespace {

class SnsEventRequestsTest : public CouponRequestTest
{
protected:
    QJsonObject seed() const override
    {
        return seedOf("snsEvents", R"([
            {"num":"1","SNSname":"인스타","EventName":"후기","Gift":"쿠폰 지급","GiftText":"12","KeyWord":"x!줄바꿈!y","URLYN":"Y"},
            {"num":"2","SNSname":"블로그","EventName":"리뷰","Gift":"현금 지급","GiftText":"5000원","USE":"N"}])");
    }
};

TEST_F(SnsEventRequestsTest, TheListGivesEveryEventsRowInItsOrder)
{
    // The expected side is an optional that holds rows, so a load without a value cannot compare
    // equal to it.
    EXPECT_EQ(test::valueOf(loadSnsEventRows(session().login())),
              (std::optional<QList<QStringList>> {{{QStringLiteral("1"), QStringLiteral("인스타"), QStringLiteral("→")},
                                                   {QStringLiteral("2"), QStringLiteral("블로그"), QStringLiteral("→")}}}));
    EXPECT_TRUE(logged("Load_SNS이벤트() ... "));

    // A list that did not come back is no empty list.
    expectLoadFaults("Load_SNS이벤트", "/vbPHP/SNSLoad.php", test::kListLoadFaults, [this] { return loadSnsEventRows(session().login()); });

    // A shop without events: the stand-in's empty list is the empty list.
    service().withLock([](shop::ShopService& s) { s.state<shop::SnsState>().events.clear(); });
    // An optional holding an empty list differs from an empty optional: this load succeeded and
    // found nothing.
    EXPECT_EQ(test::valueOf(loadSnsEventRows(session().login())), (std::optional<QList<QStringList>> {QList<QStringList> {}}));
}

TEST_F(SnsEventRequestsTest, OneEventIsReadAndAnAnswerWithoutItsNameIsNoEvent)
{
    const Loaded<SnsEventRecord> event = loadSnsEvent(session().login(), QStringLiteral("1"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->snsName, QStringLiteral("인스타"));
    EXPECT_EQ(event->gift, QStringLiteral("쿠폰 지급"));
    EXPECT_EQ(event->giftText, QStringLiteral("12"));
    EXPECT_EQ(event->keyWord, QStringLiteral("x!줄바꿈!y"));
    EXPECT_EQ(event->urlYN, QStringLiteral("Y"));
    EXPECT_EQ(requestsTo("/program/SNSLoading.php").back().field(QStringLiteral("numt")), QStringLiteral("1"));
    EXPECT_TRUE(logged("Load_SNS이벤트_A() ... "));

    // The service knows no such event.
    EXPECT_EQ(test::reasonOf(loadSnsEvent(session().login(), QStringLiteral("99"))), QStringLiteral("빈 응답"));
    expectLoadFaults("Load_SNS이벤트_A", "/program/SNSLoading.php", test::kLoadFaults, [this] { return loadSnsEvent(session().login(), QStringLiteral("1")); });
}

TEST_F(SnsEventRequestsTest, AWriteGoesToItsEndpointAndIsTrueOnlyWhenTheServiceTookIt)
{
    SnsEventWrite event;
    event.snsName = QStringLiteral("틱톡");
    event.eventName = QStringLiteral("챌린지");
    event.gift = QStringLiteral("포인트 적립");
    event.giftText = QStringLiteral("2000");
    // The optional number is what tells the two writes apart: the same event is posted to the
    // insert endpoint without one, and to the edit endpoint with one, here event 2.
    expectWritesJudged({"/program/SNSOrder.php", "/program/SNSOrderEdit.php", "SNSname", "Insert_SNS이벤트() ... ", "Update_SNS이벤트() ... "},
                       QStringLiteral("2"), [&](const std::optional<QString>& number) { return postSnsEvent(session().login(), event, number); });
}

} // namespace
