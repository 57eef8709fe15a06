/*
 * Runs the coupon loads and the coupon write against a fixture seeded with two coupons. The tests
 * look at the values that come back, the fields that were sent and the log lines. Failing answers
 * go through helpers shared with the other request tests, which take the call under test as a
 * lambda.
 */
#include "coupons/coupon/coupon_requests.h"

#include "request_fixture.h"

using namespace tn;
using namespace tn::coupons;

namespace {

class CouponRequestsTest : public CouponRequestTest
{
protected:
    QJsonObject seed() const override
    {
        // One coupon runs for days and is in use, the other has a date range and is stopped, so
        // the list shows both forms.
        return seedOf("coupons", R"([
            {"num":"11","couponname":"생일쿠폰","timeText":"7","discountYN":"Y","discount":"10%","USE":"Y"},
            {"num":"12","couponname":"재방문","timeText":"D","time1":"2025-03-01","time2":"2025-04-30","USE":"N"}])");
    }
};

TEST_F(CouponRequestsTest, TheListGivesEveryCouponsRowInItsOrder)
{
    const QList<QStringList> rows = loadCouponRows(session().login()).value();
    // The size is asserted first because the rows are indexed below.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList {QStringLiteral("11"), QStringLiteral("생일쿠폰"), QStringLiteral("진행중"), QStringLiteral("10%"),
                                     {}, {}, QStringLiteral("7일간"), QStringLiteral("→")}));
    EXPECT_EQ(rows[1].at(6), QStringLiteral("25.03.01 ~\r\n25.04.30"));
    EXPECT_TRUE(logged("Load_쿠폰설정() ... "));

    // A list that did not come back is no empty list.
    expectLoadFaults("Load_쿠폰설정", "/vbPHP/couponload.php", test::kListLoadFaults, [this] { return loadCouponRows(session().login()); });
}

TEST_F(CouponRequestsTest, OneCouponIsReadAndAnAnswerWithoutItsNameIsNoCoupon)
{
    const Loaded<CouponRecord> coupon = loadCoupon(session().login(), QStringLiteral("12"));
    ASSERT_TRUE(coupon);
    EXPECT_EQ(requestsTo("/vbPHP/couponload3.php").back().field(QStringLiteral("numt")), QStringLiteral("12"));
    EXPECT_EQ(coupon->couponname, QStringLiteral("재방문"));
    EXPECT_EQ(coupon->timeText, QStringLiteral("D"));
    EXPECT_EQ(coupon->time2, QStringLiteral("2025-04-30"));
    EXPECT_EQ(coupon->use, QStringLiteral("N"));
    EXPECT_TRUE(logged("Load_쿠폰설정_A() ... "));

    // No seeded coupon has number 99, so the load must fail with a reason instead of giving a
    // blank record.
    EXPECT_EQ(test::reasonOf(loadCoupon(session().login(), QStringLiteral("99"))), QStringLiteral("빈 응답"));
    expectLoadFaults("Load_쿠폰설정_A", "/vbPHP/couponload3.php", test::kLoadFaults, [this] { return loadCoupon(session().login(), QStringLiteral("11")); });
}

TEST_F(CouponRequestsTest, AWriteGoesToItsEndpointAndIsTrueOnlyWhenTheServiceTookIt)
{
    // The edit is aimed at 11, the first seeded coupon, so the list read at the end must show 봄 쿠폰
    // where 생일쿠폰 stood.
    CouponWrite coupon;
    coupon.name = QStringLiteral("봄 쿠폰");
    coupon.discount = QStringLiteral("0");
    coupon.saving = QStringLiteral("3");
    expectWritesJudged({"/program/CouponOrder.php", "/program/CouponOrderEdit.php", "couponname", "Insert_쿠폰설정() ... ", "Update_쿠폰설정() ... "},
                       QStringLiteral("11"), [&](const std::optional<QString>& number) { return postCoupon(session().login(), coupon, number); });
    // What the service took is what the list shows.
    EXPECT_EQ(loadCouponRows(session().login()).value().at(0).at(1), QStringLiteral("봄 쿠폰"));
}

} // namespace
