/*
 * Checks both directions of the order text: XML_Order turns a "◈"-separated order into tagged
 * blocks, and TOKEN_Order turns an answer holding such blocks back into the separated form.
 * Expected texts are written out in full, so a changed separator, line end or number format shows
 * as a difference. Some cases feed the output of one function to the other, which ties the two
 * formats together. The log is read as well: good input must leave it empty, malformed input must
 * add an error line.
 */
#include "foundation/service/field_encoding.h"
#include "foundation/tables/order_text.h"
#include "testsupport/process/program_folder.h"

#include <gtest/gtest.h>

using namespace tn;

namespace {

class OrderTextTest : public test::ProgramFolderTest
{
};

// Puts CRLF after every tag, the last one included, because the written order ends with a line
// break too.
QString lines(std::initializer_list<const char*> tagLines)
{
    QString text;
    for (const char* line : tagLines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

TEST_F(OrderTextTest, WritesEveryOrderLineAndOptionGroupAsTaggedBlocks)
{
    // An order line has five fields, here 짜장면, 1, 2, 6500 and 13000. The name, the count 2 and the
    // total 13000 are written; the second field and the unit price 6500 are not. One empty field
    // opens an option group of a title and name-price pairs, two empty fields start the next order
    // line.
    const QString order = QStringLiteral("짜장면◈1◈2◈6500◈13000◈◈곱빼기◈보통◈0◈곱빼기◈500◈◈◈콜라◈1◈1◈2000◈2000");
    EXPECT_EQ(XML_Order(order),
              lines({"<menuliner>", "<mnuname>짜장면</mnuname>", "<mnucount>2</mnucount>", "<mnuprice>13000</mnuprice>",
                     "<menuvlr>", "<field>곱빼기</field>", "<submenu>보통</submenu>", "<subprice>+0원</subprice>",
                     "<submenu>곱빼기</submenu>", "<subprice>+500원</subprice>", "</menuvlr>", "</menuliner>",
                     "<menuliner>", "<mnuname>콜라</mnuname>", "<mnucount>1</mnucount>", "<mnuprice>2000</mnuprice>",
                     "</menuliner>"}));
    EXPECT_EQ(XML_Order(QStringLiteral("콜라◈1◈1◈2000◈2000")),
              lines({"<menuliner>", "<mnuname>콜라</mnuname>", "<mnucount>1</mnucount>", "<mnuprice>2000</mnuprice>",
                     "</menuliner>"}));
    EXPECT_EQ(XML_Order(QString()), QString());
}

TEST_F(OrderTextTest, OptionPricesAreWrittenWithThousandsSeparators)
{
    // Prices are rounded to whole numbers before grouping, so 999.6 becomes 1,000. The plus is put
    // in front whatever follows, giving "+-1,500원" for a negative price, and a text that is no
    // number passes through unchanged.
    const struct {
        const char* price;
        const char* written;
    } cases[] = {
        {"0", "+0원"},           {"500", "+500원"},   {"1000", "+1,000원"},       {"12500", "+12,500원"},
        {"1234567", "+1,234,567원"}, {"-1500", "+-1,500원"}, {"999.6", "+1,000원"}, {"무료", "+무료원"},
    };
    for (const auto& c : cases) {
        const QString xml = XML_Order(QStringLiteral("국밥◈1◈1◈9000◈9000◈◈추가◈밥◈") + QString::fromUtf8(c.price));
        EXPECT_TRUE(xml.contains(QStringLiteral("<subprice>") + QString::fromUtf8(c.written) + QStringLiteral("</subprice>\r\n")))
            << c.price << " -> " << xml.toStdString();
    }
}

TEST_F(OrderTextTest, ReadingBackRecomputesTheUnitPriceAndDecodesTexts)
{
    // The unit price comes back as total divided by count, whatever was typed: 25000 / 2 gives
    // 12500 in place of 1, and 10000 / 3 keeps 15 significant digits. The second field comes back
    // as 1 even where 0 was typed. "&" returns as the full-width "＆", while a line break inside a
    // title survives, as does a group that has a title but no options.
    const struct {
        const char* typed;
        const char* readBack;
    } cases[] = {
        {"짜장면◈1◈2◈6500◈13000◈◈곱빼기◈보통◈0◈곱빼기◈500◈◈◈콜라◈1◈1◈2000◈2000",
         "짜장면◈1◈2◈6500◈13000◈◈곱빼기◈보통◈0◈곱빼기◈500◈◈◈콜라◈1◈1◈2000◈2000"},
        {"떡볶이◈1◈3◈3333◈10000", "떡볶이◈1◈3◈3333.33333333333◈10000"},
        {"세트◈0◈2◈1◈25000◈◈사이드◈감자◈12500", "세트◈1◈2◈12500◈25000◈◈사이드◈감자◈12500"},
        {"A&B 100%+1◈1◈1◈500◈500◈◈맛\r\n선택◈매운&맛◈1000", "A＆B 100%+1◈1◈1◈500◈500◈◈맛\r\n선택◈매운＆맛◈1000"},
        {"빵◈1◈4◈250◈1000◈◈잼◈딸기◈0◈◈음료◈우유◈1500◈두유◈2000", "빵◈1◈4◈250◈1000◈◈잼◈딸기◈0◈◈음료◈우유◈1500◈두유◈2000"},
        {"라면◈1◈1◈4000◈4000◈◈토핑", "라면◈1◈1◈4000◈4000◈◈토핑"},
    };
    for (const auto& c : cases) {
        // Encoding runs over the whole order before it is split, so the separators have to survive
        // it. The status text in front shows that reading skips whatever precedes the first block.
        const QString answer = QStringLiteral("성공 num[3]num ") + XML_Order(VlmEncodeAA(QString::fromUtf8(c.typed)));
        EXPECT_EQ(TOKEN_Order(answer).toStdString(), c.readBack);
    }
    EXPECT_TRUE(readLog().isEmpty()) << readLog().toStdString();
}

TEST_F(OrderTextTest, ReceivedPricesKeepOnlyTheirDigits)
{
    // The option price " +1,000 원" is reduced to 1000, so the sign, separator and unit that
    // XML_Order adds do not pile up when an order is read and sent again. The unit price is 9000 /
    // 2 = 4500.
    const QString answer = QStringLiteral(
        "<menuliner><mnuname>국수</mnuname><mnucount>2</mnucount><mnuprice>9,000</mnuprice>"
        "<menuvlr><field>양</field><submenu>곱빼기</submenu><subprice> +1,000 원</subprice></menuvlr></menuliner>"
        "<menuliner><mnuname>물</mnuname><mnucount>1</mnucount><mnuprice>0</mnuprice></menuliner>");
    // The line total stays as received; the unit price reads it as a number.
    EXPECT_EQ(TOKEN_Order(answer).toStdString(),
              QStringLiteral("국수◈1◈2◈4500◈9,000◈◈양◈곱빼기◈1000◈◈◈물◈1◈1◈0◈0").toStdString());
}

TEST_F(OrderTextTest, AFieldSeparatorInAServiceTextStaysInsideItsField)
{
    // The service may hold "◈" in a name: read into the order it would split the fields, and the
    // order sent back would be another one ("김치", 1 piece, 8,000).
    const QString answer = QStringLiteral(
        "<menuliner><mnuname>김치◈찌개</mnuname><mnucount>2</mnucount><mnuprice>16000</mnuprice>"
        "<menuvlr><field>맵기◈선택</field><submenu>아주◈맵게</submenu><subprice>500</subprice></menuvlr></menuliner>");
    const QString order = TOKEN_Order(answer);
    // Each "◈" inside a received text becomes "◇", so the count stays in the third field and the
    // unit price is 16000 / 2 = 8000.
    EXPECT_EQ(order.toStdString(), QStringLiteral("김치◇찌개◈1◈2◈8000◈16000◈◈맵기◇선택◈아주◇맵게◈500").toStdString());
    const QString sentBack = XML_Order(order);
    EXPECT_TRUE(sentBack.contains(QStringLiteral("<mnuname>김치◇찌개</mnuname>"))) << sentBack.toStdString();
    EXPECT_TRUE(sentBack.contains(QStringLiteral("<mnucount>2</mnucount>"))) << sentBack.toStdString();
    EXPECT_TRUE(sentBack.contains(QStringLiteral("<mnuprice>16000</mnuprice>"))) << sentBack.toStdString();
    // Reading the sent order once more changes nothing: the replaced character is an ordinary one
    // by then.
    EXPECT_EQ(TOKEN_Order(sentBack), order);
}

TEST_F(OrderTextTest, MalformedOrdersGiveNothingAndAreLogged)
{
    // Each input breaks one rule: an order line with fewer than five fields, an option without its
    // price, a block lacking name, count or total, or a group without its title. A count of 0 or
    // "두" is refused as well, since the total is divided by it.
    const struct {
        const char* procedure;
        const char* input;
    } cases[] = {
        {"XML_Order", "짜장면◈1◈2◈6500"},
        {"XML_Order", "짜장면◈1◈2◈6500◈13000◈◈◈콜라◈1"},
        {"XML_Order", "짜장면◈1◈2◈6500◈13000◈◈곱빼기◈보통"},
        {"TOKEN_Order", "<menuliner><mnucount>1</mnucount><mnuprice>1</mnuprice></menuliner>"},
        {"TOKEN_Order", "<menuliner><mnuname>a</mnuname><mnuprice>1</mnuprice></menuliner>"},
        {"TOKEN_Order", "<menuliner><mnuname>a</mnuname><mnucount>1</mnucount></menuliner>"},
        {"TOKEN_Order", "<menuliner><mnuname>a</mnuname><mnucount>0</mnucount><mnuprice>1</mnuprice></menuliner>"},
        {"TOKEN_Order", "<menuliner><mnuname>a</mnuname><mnucount>두</mnucount><mnuprice>1</mnuprice></menuliner>"},
        {"TOKEN_Order",
         "<menuliner><mnuname>a</mnuname><mnucount>1</mnucount><mnuprice>1</mnuprice>"
         "<menuvlr><submenu>x</submenu><subprice>1</subprice></menuvlr></menuliner>"},
        {"TOKEN_Order",
         "<menuliner><mnuname>a</mnuname><mnucount>1</mnucount><mnuprice>1</mnuprice>"
         "<menuvlr><field>f</field><submenu>x</submenu><subprice>1</subprice><submenu>y</submenu></menuvlr></menuliner>"},
    };
    for (const auto& c : cases) {
        const QString input = QString::fromUtf8(c.input);
        const QString procedure = QString::fromUtf8(c.procedure);
        // The log grows from case to case, so only the part added by this call is searched.
        const QString before = readLog();
        EXPECT_EQ(procedure == QLatin1String("XML_Order") ? XML_Order(input) : TOKEN_Order(input), QString()) << c.input;
        const QString added = readLog().mid(before.size());
        EXPECT_TRUE(added.contains(QStringLiteral("e)lib_misc->") + procedure + QStringLiteral("[Erl:=")))
            << c.input << " logged: " << added.toStdString();
    }
}

TEST_F(OrderTextTest, AnAnswerWithoutOrderLinesGivesAnEmptyOrder)
{
    // A bare status or an empty answer counts as an order with no lines, not as a malformed one,
    // hence the empty log.
    EXPECT_EQ(TOKEN_Order(QStringLiteral("성공 num[3]num")), QString());
    EXPECT_EQ(TOKEN_Order(QString()), QString());
    EXPECT_TRUE(readLog().isEmpty());
}

} // namespace
