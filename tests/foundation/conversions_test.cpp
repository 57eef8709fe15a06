#include "foundation/conversions.h"
#include "foundation/field_encoding.h"
#include "foundation/server_answer.h"

#include <gtest/gtest.h>

using namespace tn;

TEST(Conversions, CLngExReadsTheLeadingNumber)
{
    const struct {
        QVariant input;
        int expected;
    } cases[] = {
        {QStringLiteral("1,234원"), 1234}, {QStringLiteral(" 12 "), 12},   {QStringLiteral("12a34"), 12},
        {QStringLiteral("12abc34"), 12},   {QString(), 0},                 {QVariant(), 0},
        {QStringLiteral("TRUE"), -1},      {QStringLiteral("tRuE"), -1},   {QStringLiteral("false"), 0},
        {QStringLiteral("2.5"), 2},        {QStringLiteral("3.5"), 4},     {QStringLiteral("-3.5"), -4},
        {QStringLiteral("99999999999"), 0}, {QStringLiteral("-"), 0},      {QStringLiteral("+7"), 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLngEx(c.input), c.expected) << c.input.toString().toStdString();
}

TEST(Conversions, CDblExDoesNotTrimAndDoesNotRound)
{
    EXPECT_EQ(CDblEx(QStringLiteral(" 12")), 0.0);
    EXPECT_EQ(CLngEx(QStringLiteral(" 12")), 12);
    EXPECT_DOUBLE_EQ(CDblEx(QStringLiteral("3,333.5점")), 3333.5);
    EXPECT_EQ(CDblEx(QStringLiteral("true")), -1.0);
}

TEST(Conversions, CBoolExAndCDblNz)
{
    EXPECT_TRUE(CBoolEx(QStringLiteral("Y")));
    EXPECT_TRUE(CBoolEx(QStringLiteral("1")));
    EXPECT_TRUE(CBoolEx(QVariant(true)));
    EXPECT_FALSE(CBoolEx(QStringLiteral("N")));
    EXPECT_FALSE(CBoolEx(QStringLiteral("no")));
    EXPECT_FALSE(CBoolEx(QString()));
    EXPECT_EQ(CDblNz(QVariant()), 0.0);
    EXPECT_EQ(CDblNz(QStringLiteral("abc")), 0.0);
    EXPECT_EQ(CDblNz(QStringLiteral("5.5")), 5.5);
    EXPECT_TRUE(IsNumericOrEmpty(QString()));
    EXPECT_TRUE(IsNumericOrEmpty(QStringLiteral("010")));
    EXPECT_FALSE(IsNumericOrEmpty(QStringLiteral("01a")));
}

TEST(FieldEncoding, VlmEncodeAndDecode)
{
    const QString typed = QStringLiteral("100% & 1+1\r\n\n");
    const QString encoded = VlmEncodeAA(typed);
    EXPECT_EQ(encoded, QStringLiteral("100ddee!! !123! 1플랏뚜ㅋ1!줄바꿈!!줄!"));
    EXPECT_EQ(VlmDecodeAA(encoded), QStringLiteral("100% ＆ 1+1\r\n\r\n"));
    EXPECT_EQ(VlmDecodeAA(QStringLiteral("ccdd!!")), QStringLiteral("+"));
    EXPECT_EQ(VlmEncodeAA(QStringLiteral("a\rb")), QStringLiteral("a\rb"));
}

TEST(FieldEncoding, PercentEncodings)
{
    EXPECT_EQ(URLEncodeUTF8(QStringLiteral("A가")), QStringLiteral("%41%EA%B0%80"));
    EXPECT_EQ(URLEncodeUTF8(QStringLiteral("\t")), QStringLiteral("%09"));
    EXPECT_EQ(URLEncodeUTF8(QString()), QString());
    EXPECT_EQ(URLEncodeRaw(QStringLiteral("A")), QStringLiteral("%41%0"));
    EXPECT_EQ(URLEncodeRaw(QStringLiteral("가")), QStringLiteral("%0%AC"));
}

TEST(ServerAnswer, TokenCountAndTokens)
{
    EXPECT_EQ(GetTokenCount(QString(), QStringLiteral("<vlr>")), QStringLiteral("0"));
    EXPECT_EQ(GetTokenCount(QStringLiteral("<vlr>a</vlr><vlr>b</vlr>"), QStringLiteral("<vlr>")), QStringLiteral("2"));
    EXPECT_EQ(GetTokenCount(QStringLiteral("<VLR>a</VLR>"), QStringLiteral("<vlr>")), QStringLiteral("0"));
    const QString record = QStringLiteral("num[17]numSOregdate1num[x]SOregdate1num name[홍길동]name");
    EXPECT_EQ(ServerToken(record, u"num"), QStringLiteral("17"));
    EXPECT_EQ(ServerToken(record, u"name"), QStringLiteral("홍길동"));
    EXPECT_FALSE(findServerToken(record, u"phone").has_value());
    EXPECT_EQ(ServerToken(QStringLiteral("smsPoint[1200]smsPoint"), u"smsPoint"), QStringLiteral("1200"));
}

TEST(ServerAnswer, RecordReaderWalksForward)
{
    const QString answer = QStringLiteral("head<vlr>num[1]num</vlr>junk<vlr>num[2]num<vlr>num[3]num</vlr>");
    RecordReader records(answer, u"<vlr>", u"</vlr>");
    EXPECT_EQ(records.count(), 3);
    QStringList numbers;
    while (auto record = records.next())
        numbers.append(ServerToken(*record, u"num"));
    EXPECT_EQ(numbers, (QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}
