/*
 * Checks the coupon conversions on fixed values, with no service behind them. One direction goes
 * from a stored record to the cells of the grid, the other from an edited coupon to the body of a
 * write. The last test covers which typed keys an amount box lets through, given its kind and the
 * text already in it.
 */
#include "coupons/coupon/coupon_records.h"
#include "coupons/typed_keys.h"
#include "foundation/settings/app_state.h"

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::coupons;

// Dates count only under "D": 2025-03-01 loses its century and becomes 25.03.01, and the end date
// stands on a second line. Any other value here is a number of days, where 0 reads 당일 instead of
// 0일간.
TEST(CouponRecords, TheValidityCellFollowsTimeText)
{
    const struct {
        const char* timeText;
        const char* time1;
        const char* time2;
        const char* shown;
    } cases[] = {
        {"D", "2025-03-01", "2025-04-30", "25.03.01 ~\r\n25.04.30"},
        {"0", "", "", "당일"},
        {"7", "", "", "7일간"},
        {"60", "", "", "60일간"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(couponPeriodText(QString::fromUtf8(c.timeText), QString::fromUtf8(c.time1), QString::fromUtf8(c.time2)),
                  QString::fromUtf8(c.shown))
            << c.timeText;
}

TEST(CouponRecords, AGridRowShowsOnlyWhatItsFlagsSwitchOn)
{
    // Each value sits between two copies of its field name. The discount has a text, 10%, but its
    // flag is N, so its cell must stay empty, while saving and gift are Y and show theirs.
    const QString record = QStringLiteral("num[12]numcouponname[재방문]couponnameUSE[N]USEdiscountYN[N]discountYN"
                                          "discount[10%]discountsavingYN[Y]savingYNsaving[500원]saving"
                                          "giftYN[Y]giftYNgiftText[음료]giftTexttimeText[0]timeText");
    EXPECT_EQ(couponGridRow(record.toUtf8()), (QStringList {QStringLiteral("12"), QStringLiteral("재방문"), QStringLiteral("진행중지"), QString(),
                                                   QStringLiteral("500원"), QStringLiteral("음료"), QStringLiteral("당일"),
                                                   QStringLiteral("→")}));
}

TEST(CouponRecords, WriteBodiesKeepTheOrderAndSendDatesOnlyForARange)
{
    // The line break in the name must arrive as a space. Amounts get their unit on the way out: 0
    // without the rate flag becomes 0원, and 12.5 with it becomes 12.5%.
    CouponWrite coupon;
    coupon.name = QStringLiteral("봄\n쿠폰");
    coupon.discount = QStringLiteral("0");
    coupon.saving = QStringLiteral("12.5");
    coupon.savingRate = true;
    coupon.savingOn = true;
    coupon.timeText = QStringLiteral("7");
    // Both dates are filled although the coupon runs for 7 days, which proves that the body
    // withholds them until timeText is D.
    coupon.time1 = QStringLiteral("2025-01-01");
    coupon.time2 = QStringLiteral("2025-01-31");
    const FormBody insert = couponWriteBody(LoginValues {}, coupon);
    EXPECT_EQ(insert.value(QStringLiteral("couponname")), QStringLiteral("봄 쿠폰"));
    EXPECT_EQ(insert.value(QStringLiteral("discount")), QStringLiteral("0원"));
    EXPECT_EQ(insert.value(QStringLiteral("saving")), QStringLiteral("12.5%"));
    EXPECT_EQ(insert.value(QStringLiteral("savingYN")), QStringLiteral("Y"));
    EXPECT_TRUE(insert.value(QStringLiteral("time1")).isEmpty());
    EXPECT_TRUE(insert.value(QStringLiteral("numt")).isEmpty());
    coupon.timeText = QStringLiteral("D");
    // Passing a number turns the same coupon into an edit, and numt must then stand directly
    // before couponname.
    const FormBody edit = couponWriteBody(LoginValues {}, coupon, QStringLiteral("31"));
    EXPECT_EQ(edit.value(QStringLiteral("time2")), QStringLiteral("2025-01-31"));
    EXPECT_TRUE(edit.forLog().contains(QStringLiteral("&numt=31&couponname=")));
}

TEST(TypedKeys, AmountBoxesTakeDigitsAndARateOnePoint)
{
    // The text before the key decides for a rate: a point passes after "12" but not after "12.",
    // where a digit still does. Codes 8, 9 and 13 pass in the amount kinds too.
    const struct {
        int key;
        AmountKeys keys;
        const char* text;
        bool passes;
    } cases[] = {
        {'5', AmountKeys::Whole, "", true},     {'.', AmountKeys::Whole, "", false},
        {'a', AmountKeys::Whole, "", false},    {'-', AmountKeys::Whole, "", false},
        {'.', AmountKeys::Rate, "12", true},    {'.', AmountKeys::Rate, "12.", false},
        {'7', AmountKeys::Rate, "12.", true},   {' ', AmountKeys::Rate, "", false},
        {8, AmountKeys::Whole, "1", true},      {13, AmountKeys::Whole, "", true},
        {9, AmountKeys::Rate, "", true},        {'x', AmountKeys::Any, "", true},
        {0xAC00, AmountKeys::Whole, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typedKeyPasses(c.key, c.keys, QString::fromUtf8(c.text)), c.passes) << c.key << " in " << c.text;
}
