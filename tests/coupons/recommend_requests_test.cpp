/*
 * Checks the load and save calls of the recommendation record on their own, without a window. One
 * test reads a seeded record, posts a changed one and loads again, so the last comparison is with
 * what the service kept and not with what was sent. The other runs the fixture's fault loops over
 * the same two calls.
 */
#include "coupons/rewards/recommend_requests.h"

#include "request_fixture.h"

using namespace tn;
using namespace tn::coupons;

namespace {

class RecommendRequestsTest : public CouponRequestTest
{
protected:
    QJsonObject seed() const override
    {
        // SaveYN2 is left out on purpose of the first test, which expects a missing token to read
        // as no value.
        return seedOf("shopRecommend", R"({"YNS":"Y","eventName":"추천","SaveYN1":"Y","SaveText1":"5%","CouponNum2":"12",
                                           "benefitText":"첫줄!줄바꿈!둘째줄"})");
    }
};

TEST_F(RecommendRequestsTest, ASaveIsReadBackAsTheServiceKeptIt)
{
    const Loaded<RecommendRecord> stored = loadRecommendation(session().login());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->yns, QStringLiteral("Y"));
    EXPECT_EQ(stored->saveText1, QStringLiteral("5%"));
    EXPECT_EQ(stored->couponNum2, QStringLiteral("12"));
    EXPECT_FALSE(stored->saveYN2);  // a token the answer lacks
    EXPECT_TRUE(logged("Load_매장추천설정() ... "));

    // No running state is set here, and the save sends that as "N".
    RecommendWrite s;
    s.eventName = QStringLiteral("새 추천");
    s.save2 = true;
    s.saveText2 = QStringLiteral("700원");
    s.time1 = QStringLiteral("7");
    s.benefitText = QStringLiteral("하나\r\n둘");
    EXPECT_EQ(postRecommendation(session().login(), s), WriteOutcome::Done);
    EXPECT_EQ(requestsTo("/program/ShopRecommendEdit.php").back().field(QStringLiteral("YNs")), QStringLiteral("N"));
    EXPECT_TRUE(logged("Save_매장추천설정() ... "));

    const Loaded<RecommendRecord> saved = loadRecommendation(session().login());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->yns, QStringLiteral("N"));
    EXPECT_EQ(saved->eventName, QStringLiteral("새 추천"));
    EXPECT_EQ(saved->saveYN2, QStringLiteral("Y"));
    EXPECT_EQ(saved->saveText2, QStringLiteral("700원"));
    EXPECT_EQ(saved->time1, QStringLiteral("7"));
    // Only the "\n" of a "\r\n" becomes the token; the "\r" stays in front of it.
    EXPECT_EQ(saved->benefitText, QStringLiteral("하나\r!줄바꿈!둘"));
}

TEST_F(RecommendRequestsTest, AnAnswerWithoutTheRecordIsNoneAndAnUnconfirmedSaveIsFalse)
{
    expectLoadFaults("Load_매장추천설정", "/vbPHP/ShopRecommendLoading.php", test::kLoadFaults, [this] { return loadRecommendation(session().login()); });
    // A default record will do, since the outcome depends on the answer alone.
    expectSavesUnconfirmed("/program/ShopRecommendEdit.php", [this] { return postRecommendation(session().login(), {}); });
}

} // namespace
