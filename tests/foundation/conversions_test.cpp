/*
 * Fixes the exact results of three groups of helpers: conversions of loosely typed text to numbers
 * and booleans, encodings of form fields, and readers of a server's answer. An answer is read in
 * two steps: RecordReader cuts it into records, then the token functions take a named value out of
 * one record. The records and the result of findServerToken are views, so the answer has to
 * outlive them. The encoding tests pass the encoder's output on to the decoder and show where the
 * typed text does not come back unchanged.
 */
#include "foundation/text/conversions.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/server_answer.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

using namespace tn;

TEST(Conversions, CLngExReadsTheLeadingNumber)
{
    // Reading skips leading spaces and commas between digits, and stops at the first character
    // that does not belong to a number, so "12a34" gives 12. Halves go to the even neighbour: 2.5
    // becomes 2 and 3.5 becomes 4. A value beyond int gives 0 instead of being clamped, and
    // leading zeros do not count towards that limit.
    const struct {
        QVariant input;
        int expected;
    } cases[] = {
        {QStringLiteral("1,234원"), 1234}, {QStringLiteral(" 12 "), 12},   {QStringLiteral("12a34"), 12},
        {QStringLiteral("12abc34"), 12},   {QString(), 0},                 {QVariant(), 0},
        {QStringLiteral("TRUE"), -1},      {QStringLiteral("tRuE"), -1},   {QStringLiteral("false"), 0},
        {QStringLiteral("2.5"), 2},        {QStringLiteral("3.5"), 4},     {QStringLiteral("-3.5"), -4},
        {QStringLiteral("99999999999"), 0}, {QStringLiteral("-"), 0},      {QStringLiteral("+7"), 7},
        {QStringLiteral("0"), 0},          {QStringLiteral("007"), 7},     {QStringLiteral("123456789"), 123456789},
        {QStringLiteral("2147483647"), 2147483647}, {QStringLiteral("2147483648"), 0}, {QStringLiteral("0000000012"), 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLngEx(c.input), c.expected) << c.input.toString().toStdString();
}

TEST(Conversions, CDblExDoesNotTrimAndDoesNotRound)
{
    // The same text gives 0 here and 12 from CLngEx, because a leading space already ends the
    // number for CDblEx.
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
    // The whole text has to be a number, unlike in the conversions above, which accept a leading
    // one.
    EXPECT_FALSE(IsNumericOrEmpty(QStringLiteral("01a")));
}

TEST(FieldEncoding, VlmEncodeAndDecode)
{
    // Covers each replaced character: percent, ampersand, plus, a CR LF pair and a lone line feed,
    // the last two with markers of their own.
    const QString typed = QStringLiteral("100% & 1+1\r\n\n");
    const QString encoded = VlmEncodeAA(typed);
    EXPECT_EQ(encoded, QStringLiteral("100ddee!! !123! 1플랏뚜ㅋ1!줄바꿈!!줄!"));
    // Decoding is no exact inverse: the ampersand comes back full-width and the lone line feed as
    // CR LF.
    EXPECT_EQ(VlmDecodeAA(encoded), QStringLiteral("100% ＆ 1+1\r\n\r\n"));
    // The decoder also accepts this second spelling of a plus, which differs from the one the
    // encoder writes.
    EXPECT_EQ(VlmDecodeAA(QStringLiteral("ccdd!!")), QStringLiteral("+"));
    EXPECT_EQ(VlmEncodeAA(QStringLiteral("a\rb")), QStringLiteral("a\rb"));
}

TEST(FieldEncoding, PercentEncodings)
{
    // Each UTF-8 byte is escaped, plain letters included.
    EXPECT_EQ(URLEncodeUTF8(QStringLiteral("A가")), QStringLiteral("%41%EA%B0%80"));
    EXPECT_EQ(URLEncodeUTF8(QStringLiteral("\t")), QStringLiteral("%09"));
    EXPECT_EQ(URLEncodeUTF8(QString()), QString());
    // The raw form writes the two bytes of each UTF-16 unit, low byte first and without a leading
    // zero: "A" is 0x0041, hence %41 and %0, and "가" is 0xAC00, hence %0 and %AC.
    EXPECT_EQ(URLEncodeRaw(QStringLiteral("A")), QStringLiteral("%41%0"));
    EXPECT_EQ(URLEncodeRaw(QStringLiteral("가")), QStringLiteral("%0%AC"));
}

TEST(ServerAnswer, TokenCountAndTokens)
{
    EXPECT_EQ(GetTokenCount(QString(), QStringLiteral("<vlr>")), QStringLiteral("0"));
    EXPECT_EQ(GetTokenCount(QStringLiteral("<vlr>a</vlr><vlr>b</vlr>"), QStringLiteral("<vlr>")), QStringLiteral("2"));
    EXPECT_EQ(GetTokenCount(QStringLiteral("<VLR>a</VLR>"), QStringLiteral("<vlr>")), QStringLiteral("0"));
    // "num[" occurs twice, the second time inside a longer name; the first one is read, which
    // gives 17.
    const QString record = QStringLiteral("num[17]numSOregdate1num[x]SOregdate1num name[홍길동]name");
    EXPECT_EQ(ServerToken(record, u"num"), QStringLiteral("17"));
    EXPECT_EQ(ServerToken(record, u"name"), QStringLiteral("홍길동"));
    EXPECT_FALSE(findServerToken(record, u"phone").has_value());
    EXPECT_EQ(optionalToken(record, u"name"), QStringLiteral("홍길동"));
    // A token that is present but empty still has a value; only a missing one gives none.
    EXPECT_EQ(optionalToken(QStringLiteral("memo[]memo"), u"memo"), QString());
    EXPECT_FALSE(optionalToken(record, u"phone").has_value());
    EXPECT_EQ(ServerToken(QStringLiteral("smsPoint[1200]smsPoint"), u"smsPoint"), QStringLiteral("1200"));
}

TEST(ServerAnswer, RecordReaderWalksForward)
{
    // The second record has no closing tag and ends where the third one opens; "head" and "junk"
    // belong to no record.
    const QString answer = QStringLiteral("head<vlr>num[1]num</vlr>junk<vlr>num[2]num<vlr>num[3]num</vlr>");
    RecordReader records(answer, u"<vlr>", u"</vlr>");
    // Counting does not move the reader: the loop below still starts at the first record.
    EXPECT_EQ(records.count(), 3);
    QStringList numbers;
    while (auto record = records.next())
        numbers.append(ServerToken(*record, u"num"));
    EXPECT_EQ(numbers, (QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST(Conversions, MoreLeadingNumberCases)
{
    // The three functions part ways on the same text. "0.5" rounds to 0 as an integer yet is true,
    // so the boolean does not follow the rounded value. ".75" gives 1 and 0.75, and "2147483648"
    // overflows only the integer. An exponent is not read, so "1e3" is 1. "yes" and "T" are true
    // without being numbers, but " y" is false.
    const struct {
        const char* input;
        int lng;
        double dbl;
        bool boolean;
    } cases[] = {
        {"0.5", 0, 0.5, true},       {"1.5", 2, 1.5, true},     {"-0.5", 0, -0.5, true},
        {"1.2.3", 1, 1.2, true},     {"+-3", 0, 0.0, false},    {"12 34", 12, 12.0, true},
        {"1e3", 1, 1.0, true},       {".75", 1, 0.75, true},    {"2,147,483,647", 2147483647, 2147483647.0, true},
        {"2147483648", 0, 2147483648.0, true}, {"-2147483648", -2147483647 - 1, -2147483648.0, true},
        {"원1000", 0, 0.0, false},   {"0", 0, 0.0, false},      {" y", 0, 0.0, false},
        {"yes", 0, 0.0, true},       {"T", 0, 0.0, true},       {"false", 0, 0.0, false},
    };
    for (const auto& c : cases) {
        const QString input = QString::fromUtf8(c.input);
        EXPECT_EQ(CLngEx(input), c.lng) << c.input;
        EXPECT_DOUBLE_EQ(CDblEx(input), c.dbl) << c.input;
        EXPECT_EQ(CBoolEx(input), c.boolean) << c.input;
    }
}

TEST(Conversions, NumericOrEmptyAndNonZeroDoubles)
{
    // Spaces around a number are accepted, but spaces alone are not numeric, though an empty text
    // passes. CDblNz gives 0 for text that is not a number as a whole: "1.5.2" yields 0, not a
    // leading 1.5.
    const struct {
        QVariant input;
        bool numericOrEmpty;
        double nz;
    } cases[] = {
        {QString(), true, 0.0},           {QStringLiteral("-3.5"), true, -3.5}, {QStringLiteral(" 7 "), true, 7.0},
        {QStringLiteral("0"), true, 0.0}, {QStringLiteral("inf"), false, 0.0},  {QStringLiteral("1.5.2"), false, 0.0},
        {QStringLiteral(" "), false, 0.0}, {QVariant(2.25), true, 2.25},        {QStringLiteral("10%"), false, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumericOrEmpty(c.input.toString()), c.numericOrEmpty) << c.input.toString().toStdString();
        EXPECT_DOUBLE_EQ(CDblNz(c.input), c.nz) << c.input.toString().toStdString();
    }
}

TEST(FieldEncoding, EscapingTables)
{
    // Markers that were typed literally pass the encoder unchanged and are decoded like its own,
    // so "ddee!!" comes back as "%". A full-width ampersand is not encoded, while a plain one
    // returns as full-width.
    const struct {
        const char* typed;
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {"ddee!!", "ddee!!", "%"},
        {"50%+50%", "50ddee!!플랏뚜ㅋ50ddee!!", "50%+50%"},
        {"A＆B&C", "A!123!B!123!C", "A＆B＆C"},
        {"a\r\nb\nc\rd", "a!줄바꿈!b!줄!c\rd", "a\r\nb\r\nc\rd"},
        {"!줄바꿈!", "!줄바꿈!", "\r\n"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString encoded = VlmEncodeAA(QString::fromUtf8(c.typed));
        EXPECT_EQ(encoded.toStdString(), c.encoded);
        EXPECT_EQ(VlmDecodeAA(encoded).toStdString(), c.decoded) << c.typed;
    }
}

TEST(FieldEncoding, PercentEncodingTables)
{
    // A tab shows the difference in padding: %09 in UTF-8 but %9 in the raw form, followed by %0
    // for its high byte. U+0100 has the low byte 0 and the high byte 1, hence %0%1.
    const struct {
        QString text;
        const char* utf8;
        const char* raw;
    } cases[] = {
        {QStringLiteral("A가"), "%41%EA%B0%80", "%41%0%0%AC"},
        {QStringLiteral(" ~"), "%20%7E", "%20%0%7E%0"},
        {QStringLiteral("\t"), "%09", "%9%0"},
        {QString(QChar(0x0100)), "%C4%80", "%0%1"},
        {QString(), "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLEncodeUTF8(c.text).toStdString(), c.utf8);
        EXPECT_EQ(URLEncodeRaw(c.text).toStdString(), c.raw);
    }
    EXPECT_EQ(URLEncodeRaw(QStringLiteral("A")).size(), 5);
}

TEST(ServerAnswer, TokenCountTable)
{
    // Matches do not overlap, so "aaa" holds "aa" once. The tag has to match in full and in case,
    // and an empty tag counts 0.
    const struct {
        const char* text;
        const char* tag;
        const char* count;
    } cases[] = {
        {"", "<vlr>", "0"},
        {"<vlr>a</vlr><vlr>b</vlr>", "<vlr>", "2"},
        {"<VLR>a</VLR>", "<vlr>", "0"},
        {"aaa", "aa", "1"},
        {"x<vlr>", "<vlr>", "1"},
        {"<menuvlrs><menuvlr>", "<menuvlr>", "1"},
        {"abc", "", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetTokenCount(QString::fromUtf8(c.text), QString::fromUtf8(c.tag)).toStdString(), c.count)
            << c.text << " / " << c.tag;
}

// The readers hand out views into the answer: the compiler refuses an answer that dies with
// the call.
template <typename T>
concept TokenReadable = requires(T&& text) { tn::findServerToken(std::forward<T>(text), u"num"); };
template <typename T>
concept TextBetweenReadable = requires(T&& text) { tn::textBetween(std::forward<T>(text), u"<a>", u"</a>"); };
// QString as the argument stands for a temporary, const QString& for an answer that has a name and
// lives on.
static_assert(TokenReadable<const QString&> && !TokenReadable<QString>);
static_assert(TextBetweenReadable<const QString&> && !TextBetweenReadable<QString>);
static_assert(std::is_constructible_v<tn::RecordReader, const QString&, QStringView, QStringView>
              && !std::is_constructible_v<tn::RecordReader, QString, QStringView, QStringView>);

TEST(ServerAnswer, TokenReadingTable)
{
    // A value ends at "]" followed by the name, so "a]b" keeps its inner bracket; without such an
    // end it runs to the end of the record. Asking "stateYN[N]stateYN YN[Y]YN" for YN starts
    // inside stateYN, and "]stateYN" does not close it, so the value reaches to the last "]YN".
    const struct {
        const char* record;
        const char* name;
        std::optional<const char*> value;
    } cases[] = {
        {"num[17]num", "num", "17"},
        {"num[]num", "num", ""},
        {"memo[a]b]memo", "memo", "a]b"},
        {"hp[010", "hp", "010"},
        {"name[x]name", "num", std::nullopt},
        {"num 17 num", "num", std::nullopt},
        // The first "num[" wins even inside a longer name: the service writes "num[" first.
        {"SOregdate1num[5]SOregdate1num num[7]num", "num", "5]SOregdate1num num[7"},
        {"num[7]num SOregdate1num[5]SOregdate1num", "SOregdate1num", "5"},
        {"YN[Y]YN stateYN[N]stateYN", "YN", "Y"},
        {"stateYN[N]stateYN YN[Y]YN", "YN", "N]stateYN YN[Y"},
        {"Num[1]Num", "num", std::nullopt},
    };
    for (const auto& c : cases) {
        // Kept in a variable because the value found below points into it.
        const QString record = QString::fromUtf8(c.record);
        const auto value = findServerToken(record, QString::fromUtf8(c.name));
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.record;
        if (value) {
            EXPECT_EQ(value->toString().toStdString(), *c.value) << c.record;
        }
        // The fallback stands in only for a missing token: "num[]num" gives an empty text, not
        // "-".
        EXPECT_EQ(ServerToken(QString::fromUtf8(c.record), QString::fromUtf8(c.name), QStringLiteral("-")).toStdString(),
                  c.value.value_or("-"));
    }
}

TEST(ServerAnswer, ATokenMissingFromARecordIsNotTakenFromTheOneBefore)
{
    // The second record has no hp. Reading record by record leaves a blank in its place, so the
    // phones stay in line with their records.
    const QString answer = QStringLiteral("<vlr>num[1]numhp[010]hp</vlr><vlr>num[2]num</vlr><vlr>num[3]numhp[011]hp</vlr>");
    RecordReader records(answer, u"<vlr>", u"</vlr>");
    QStringList phones;
    while (auto record = records.next())
        phones.append(ServerToken(*record, u"hp"));
    EXPECT_EQ(phones, (QStringList {QStringLiteral("010"), QString(), QStringLiteral("011")}));
}

TEST(ServerAnswer, RecordsEndAtTheirClosingTagAndTextBeforeTheFirstIsIgnored)
{
    // Without an opening tag there is no record. An opening tag at the very end still makes an
    // empty one, and a stray closing tag after a record adds nothing.
    const struct {
        const char* answer;
        std::vector<const char*> records;
    } cases[] = {
        {"", {}},
        {"성공 num[9]num", {}},
        {"x<vlr>a</vlr>y<vlr>b</vlr>z", {"a", "b"}},
        {"<vlr>a<vlr>b</vlr>", {"a", "b"}},
        {"<vlr>a</vlr>tail</vlr>", {"a"}},
        {"<vlr></vlr><vlr>", {"", ""}},
    };
    for (const auto& c : cases) {
        const QString answer = QString::fromUtf8(c.answer);
        RecordReader records(answer, u"<vlr>", u"</vlr>");
        std::vector<std::string> got;
        while (auto record = records.next())
            got.push_back(record->toString().toStdString());
        EXPECT_EQ(got, std::vector<std::string>(c.records.begin(), c.records.end())) << c.answer;
        // The count covers the whole answer even after the reader has reached its end.
        EXPECT_EQ(records.count(), int(c.records.size())) << c.answer;
    }
}
