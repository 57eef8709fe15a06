/*
 * Checks how an order text, with fields separated by ◈, becomes the rows of the order grid, and
 * how prices get their thousands commas. An order line gives a main row, followed by a sub row for
 * each option.
 */
#include "waiting_entry/order_rows.h"

#include <gtest/gtest.h>

using namespace tn;

namespace {

TEST(OrderGridRows, ALineWithTwoOptionsGivesAMainRowAndTwoSubRows)
{
    const QString order = QStringLiteral("김치찌개◈1◈2◈9500◈19000◈◈맵기◈아주 매운맛◈500◈치즈 추가◈1000");
    const QVector<OrderGridRow> rows = orderGridRows(order, QStringLiteral("원"));
    // The main row shows the count 2 and the line total 19000, not the unit price 9500. The group
    // name 맵기 stands once in the text but is repeated for both options, priced 500 and 1000.
    const QVector<OrderGridRow> expected = {
        {QStringLiteral("김치찌개"), QStringLiteral("x 2"), QStringLiteral("19,000원"), QStringLiteral("main")},
        {QStringLiteral("맵기 ( x아주 매운맛 )"), QString(), QStringLiteral("500원"), QStringLiteral("sub")},
        {QStringLiteral("맵기 ( x치즈 추가 )"), QString(), QStringLiteral("1,000원"), QStringLiteral("sub")},
    };
    EXPECT_EQ(rows, expected);
}

TEST(OrderGridRows, LinesFollowInOrderAndTheSuffixFollowsEachPrice)
{
    const QString order = QStringLiteral("공기밥◈1◈1◈1000◈1000◈◈◈콜라◈1◈3◈2000◈6000");
    const QVector<OrderGridRow> rows = orderGridRows(order, QStringLiteral("원  "));
    // Stops the test before the indexing below if a row is missing.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, QStringLiteral("공기밥"));
    EXPECT_EQ(rows[1].name, QStringLiteral("콜라"));
    EXPECT_EQ(rows[1].count, QStringLiteral("x 3"));
    EXPECT_EQ(rows[1].price, QStringLiteral("6,000원  "));
}

TEST(OrderGridRows, AnEmptyOrderHasNoRows)
{
    EXPECT_TRUE(orderGridRows(QString(), QStringLiteral("원")).isEmpty());
}

TEST(Thousands, GroupsByThree)
{
    // The minus sign takes no part in the grouping.
    const struct {
        qint64 value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-12000, "-12,000"}};
    for (const auto& c : cases)
        EXPECT_EQ(thousands(c.value), QString::fromUtf8(c.text)) << c.value;
}

} // namespace
