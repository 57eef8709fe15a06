/*
 * Pins the text formats behind the reward settings. The first-signup text is built from a struct,
 * wrapped in its record tag and read back, the days box is turned from typed into sent text, and a
 * recommendation answer is read into a record. The functions under test work on strings alone, so
 * no service or window is set up.
 */
#include "coupons/rewards/reward_settings.h"

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::coupons;

TEST(RewardSettings, FirstSignupTextIsBuiltAndReadByteExact)
{
    FirstSignup s;
    s.points = true;
    s.couponNum = QStringLiteral("11");
    const QString text = firstSignupText(s);
    EXPECT_EQ(text, QStringLiteral(" YN[N]YN  YNPOINT[Y]YNPOINT  YNCoupon[N]YNCoupon  YNPOINTTEXT[]YNPOINTTEXT "
                                   " YNCOUPONTEXT[11]YNCOUPONTEXT "));
    // An empty number keeps its tag pair with nothing between, so the record's shape stays the
    // same.
    s.couponNum.clear();  // a shop without coupons
    EXPECT_TRUE(firstSignupText(s).endsWith(QStringLiteral(" YNCOUPONTEXT[]YNCOUPONTEXT ")));

    const auto read = readFirstSignup(QStringLiteral("FirstSignupText[") + text + QStringLiteral("]FirstSignupText"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->yn, QStringLiteral("N"));
    EXPECT_EQ(read->ynPoint, QStringLiteral("Y"));
    EXPECT_EQ(read->ynCoupon, QStringLiteral("N"));
    EXPECT_EQ(read->pointText, QString());
    EXPECT_EQ(read->couponText, QStringLiteral("11"));
    EXPECT_FALSE(readFirstSignup(QStringLiteral("<html>error</html>")));
    // A tag that the record lacks leaves its field unset, and the tags that are there are still
    // read.
    const auto partial = readFirstSignup(QStringLiteral("FirstSignupText[ YNCoupon[Y]YNCoupon ]FirstSignupText"));
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->yn);
    EXPECT_EQ(partial->ynCoupon, QStringLiteral("Y"));
}

TEST(RewardSettings, TheDaysBoxIsCorrectedBeforeASave)
{
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {{"", "1"}, {"0", "1"}, {"-3", "1"}, {"7", "7"}, {"12", "12"}};
    for (const auto& c : cases)
        EXPECT_EQ(correctedDays(QString::fromUtf8(c.typed)), QString::fromUtf8(c.sent)) << c.typed;
}

TEST(RewardSettings, ARecommendationAnswerWithoutTheRecordIsNone)
{
    EXPECT_FALSE(readRecommendation(QString()).any());
    EXPECT_FALSE(readRecommendation(QStringLiteral("<html>500</html>")).any());
    // The two tag names differ only by a final s, so whole names must match: 5% belongs to
    // SaveText1, 3% to SaveText1s.
    const RecommendRecord r = readRecommendation(QStringLiteral("SaveText1[5%]SaveText1SaveText1s[3%]SaveText1s"));
    EXPECT_TRUE(r.any());
    EXPECT_EQ(r.saveText1, QStringLiteral("5%"));
    EXPECT_EQ(r.saveText1s, QStringLiteral("3%"));
    EXPECT_FALSE(r.yns);
}
