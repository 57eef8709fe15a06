/*
 * Follows the first sign-up settings through a load, a save and a second load, then through
 * failing answers. The settings travel as one text of named values, so the tests compare the
 * parsed fields and not the text itself.
 */
#include "coupons/rewards/first_signup_requests.h"

#include "request_fixture.h"

using namespace tn;
using namespace tn::coupons;

namespace {

class FirstSignupRequestsTest : public CouponRequestTest
{
protected:
    QJsonObject seed() const override
    {
        QJsonObject seed;
        // The coupon fields are left out on purpose: the first load must report couponText as
        // absent.
        seed.insert(QStringLiteral("firstSignupText"), QStringLiteral(" YN[Y]YN  YNPOINT[Y]YNPOINT  YNPOINTTEXT[300]YNPOINTTEXT "));
        return seed;
    }
};

TEST_F(FirstSignupRequestsTest, ASaveIsReadBackAsTheServiceKeptIt)
{
    const Loaded<FirstSignupRecord> stored = loadFirstSignup(session().login());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->yn, QStringLiteral("Y"));
    EXPECT_EQ(stored->pointText, QStringLiteral("300"));
    EXPECT_FALSE(stored->couponText);
    EXPECT_TRUE(logged("Load_첫가입이벤트설정() ... "));

    // Only the coupon switch is set, so the other two must come back as N. The 500 points are
    // still kept although their switch is off.
    FirstSignup s;
    s.coupon = true;
    s.pointText = QStringLiteral("500");
    s.couponNum = QStringLiteral("12");
    EXPECT_EQ(postFirstSignup(session().login(), s), WriteOutcome::Done);
    const auto sent = requestsTo("/program/ShopFirstSignupEdit.php");
    // Exactly one request may go out, and the assertion guards the index below.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keys(), (QStringList {"ID", "PassWord", "FirstSignupText"}));
    EXPECT_TRUE(logged("Update_첫가입이벤트설정() ... "));

    const Loaded<FirstSignupRecord> saved = loadFirstSignup(session().login());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->yn, QStringLiteral("N"));
    EXPECT_EQ(saved->ynPoint, QStringLiteral("N"));
    EXPECT_EQ(saved->ynCoupon, QStringLiteral("Y"));
    EXPECT_EQ(saved->pointText, QStringLiteral("500"));
    EXPECT_EQ(saved->couponText, QStringLiteral("12"));
}

TEST_F(FirstSignupRequestsTest, AnAnswerWithoutTheTextIsNoneAndAnUnconfirmedSaveIsFalse)
{
    expectLoadFaults("Load_첫가입이벤트설정", "/program/FirstSignupLoading.php", test::kLoadFaults, [this] { return loadFirstSignup(session().login()); });
    // Default settings are enough, since only the outcome is judged.
    expectSavesUnconfirmed("/program/ShopFirstSignupEdit.php", [this] { return postFirstSignup(session().login(), {}); });
}

} // namespace
