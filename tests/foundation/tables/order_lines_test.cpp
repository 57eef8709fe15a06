/*
 * Checks the functions that build and change an order held as one string. The length of the
 * separator shows the level: ◈ between fields, ◈◈ between the parts of a line, ◈◈◈ between lines.
 * A line is a main part followed by any option parts. The functions take a text and return the new
 * one; rewriting and confirming return no value when there is no result to use.
 */
#include "foundation/tables/order_lines.h"
#include "testsupport/process/program_folder.h"

#include <gtest/gtest.h>

using namespace tn;

namespace {

class OrderLinesTest : public test::ProgramFolderTest
{
};

// The main part ends with count, unit price and total: 2 × 6500 = 13000. The option part holds a
// group title, then option name and price.
const QString kTwoLines = QStringLiteral("짜장면◈1◈2◈6500◈13000◈◈곱빼기◈곱빼기◈500◈◈◈콜라◈1◈1◈2000◈2000");

TEST_F(OrderLinesTest, SplittingAndJoiningKeepsTheTextAsItWas)
{
    // An empty text has no lines, not one empty line.
    EXPECT_TRUE(splitOrderText(QString()).isEmpty());
    const auto lines = splitOrderText(kTwoLines);
    ASSERT_EQ(lines.size(), 2);
    ASSERT_EQ(lines[0].size(), 2);
    EXPECT_EQ(lines[0][0], (QStringList {"짜장면", "1", "2", "6500", "13000"}));
    EXPECT_EQ(lines[0][1], (QStringList {"곱빼기", "곱빼기", "500"}));
    EXPECT_EQ(lines[1].size(), 1);
    EXPECT_EQ(joinOrderText(lines), kTwoLines);
}

TEST_F(OrderLinesTest, AppendingNeverMergesLines)
{
    const QString line = QStringLiteral("콜라◈1◈1◈2000◈2000");
    EXPECT_EQ(appendOrderLine(QString(), line), line);
    // Adding the same item again gives a second line and leaves the first one's count alone.
    EXPECT_EQ(appendOrderLine(line, line), line + QStringLiteral("◈◈◈") + line);
}

TEST_F(OrderLinesTest, RewritingALineChangesOnlyItsMainPart)
{
    // The total is the new count times the rounded unit price: 3 × 6500 = 19500, and 4 × 3333 =
    // 13332 for the fraction. Option parts and other lines stay unchanged.
    const struct {
        const char* order;
        int index;
        const char* count;
        const char* unit;
        // No value is expected for index 1 in an order of one line, and for 2 × 2000000000, which
        // exceeds a signed 32-bit integer.
        std::optional<const char*> written;
    } cases[] = {
        {"짜장면◈1◈2◈6500◈13000◈◈곱빼기◈곱빼기◈500◈◈◈콜라◈1◈1◈2000◈2000", 0, "3", "6500",
         "짜장면◈1◈3◈6500◈19500◈◈곱빼기◈곱빼기◈500◈◈◈콜라◈1◈1◈2000◈2000"},
        {"짜장면◈1◈2◈6500◈13000◈◈◈콜라◈1◈1◈2000◈2000", 1, "2", "2000", "짜장면◈1◈2◈6500◈13000◈◈◈콜라◈1◈2◈2000◈4000"},
        // A unit price read back with a fraction stays as written; the total rounds it first.
        {"정식◈1◈3◈3333.33333333333◈10000", 0, "4", "3333.33333333333", "정식◈1◈4◈3333.33333333333◈13332"},
        // Fields after the fifth are dropped.
        {"국밥◈1◈1◈9000◈9000◈x", 0, "2", "9000", "국밥◈1◈2◈9000◈18000"},
        {"국밥◈1◈1◈9000◈9000", 1, "2", "9000", std::nullopt},
        {"국밥◈1◈1◈2000000000◈2000000000", 0, "2", "2000000000", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto written = rewriteOrderLine(QString::fromUtf8(c.order), c.index, QString::fromUtf8(c.count),
                                              QString::fromUtf8(c.unit));
        ASSERT_EQ(written.has_value(), c.written.has_value()) << c.order;
        if (written) {
            EXPECT_EQ(*written, QString::fromUtf8(*c.written)) << c.order;
        }
    }
}

TEST_F(OrderLinesTest, RemovingLinesKeepsTheOthersInOrder)
{
    const QString three = kTwoLines + QStringLiteral("◈◈◈사이다◈1◈1◈2000◈2000");
    EXPECT_EQ(removeOrderLine(three, 1), QStringLiteral("짜장면◈1◈2◈6500◈13000◈◈곱빼기◈곱빼기◈500◈◈◈사이다◈1◈1◈2000◈2000"));
    EXPECT_EQ(removeOrderLine(three, 0), QStringLiteral("콜라◈1◈1◈2000◈2000◈◈◈사이다◈1◈1◈2000◈2000"));
    EXPECT_EQ(removeOrderLine(QStringLiteral("콜라◈1◈1◈2000◈2000"), 0), QString());
    // An index past the end gives the text back unchanged, whereas rewriteOrderLine gives no
    // value.
    EXPECT_EQ(removeOrderLine(three, 7), three);
}

TEST_F(OrderLinesTest, AnEmptyPadOrderNeverEmptiesTheOrderText)
{
    // No value, rather than an empty text, lets the caller tell that there is nothing to take
    // over.
    EXPECT_EQ(confirmOrder(QString()), std::nullopt);
    EXPECT_EQ(confirmOrder(kTwoLines), kTwoLines);
}

TEST_F(OrderLinesTest, TheItemDialogsBuildLinesWithEverySurchargeInTheUnitPrice)
{
    EXPECT_EQ(orderMainPart(QStringLiteral("김밥"), QStringLiteral("3"), 12000), QStringLiteral("김밥◈1◈3◈12000◈36000"));
    // The 9000 passed in already includes the 1000 for Large. orderLine adds nothing to it, so the
    // total is 2 × 9000 = 18000.
    EXPECT_EQ(orderLine(orderMainPart(QStringLiteral("피자"), QStringLiteral("2"), 9000),
                        {orderOptionPart(QStringLiteral("Size"), {{QStringLiteral("Large"), 1000}})}),
              QStringLiteral("피자◈1◈2◈9000◈18000◈◈Size◈Large◈1000"));
    // Two groups, the second with two options: 8,000 + 1,000 + 500 + 700 a piece.
    EXPECT_EQ(orderLine(orderMainPart(QStringLiteral("피자"), QStringLiteral("1"), 10200),
                        {orderOptionPart(QStringLiteral("Size"), {{QStringLiteral("Large"), 1000}}),
                         orderOptionPart(QStringLiteral("Topping"), {{QStringLiteral("Cheese"), 500}, {QStringLiteral("Bacon"), 700}})}),
              QStringLiteral("피자◈1◈1◈10200◈10200◈◈Size◈Large◈1000◈◈Topping◈Cheese◈500◈Bacon◈700"));
    // Without options the line is the main part alone, with no separator after it.
    EXPECT_EQ(orderLine(QStringLiteral("콜라◈1◈1◈2000◈2000"), {}), QStringLiteral("콜라◈1◈1◈2000◈2000"));
}

} // namespace
