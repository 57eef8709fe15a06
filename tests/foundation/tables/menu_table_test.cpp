#include "foundation/tables/menu_table.h"

#include "foundation/settings/app_state.h"
#include "testsupport/service/load_reasons.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/service/service_test.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tn;

namespace {

QString rec(const QString& tokens)
{
    return QStringLiteral("<menuvlr>") + tokens + QStringLiteral("</menuvlr>");
}

// The name is repeated after the closing bracket: the name num with the value 7 gives num[7]num.
QString tok(const QString& name, const QString& value)
{
    return name + QLatin1Char('[') + value + QLatin1Char(']') + name;
}

// Converted, this gives nooption, field and mincount, then a name and a price for each option:
// N◈사이즈◈0◈라지◈1000◈점보◈2000. Its own tag says menuadd2, but the conversion does not depend on that,
// and a test below also puts it into add1.
const QString kSizeGroup = QStringLiteral(
    "<menuadd2><yn>Y</yn><nooption>N</nooption><field>사이즈</field><mincount>0</mincount><subtitle>라지</subtitle>"
    "<subprice>1000</subprice><subtitle>점보</subtitle><subprice>2000</subprice></menuadd2>");

} // namespace

TEST(MenuTable, ReadsRecordsSkippingUncategorisedAndConvertingValues)
{
    // The text before the first record must be skipped. Record 7 holds the values that need
    // converting, record 8 is uncategorised and record 9 leaves out most tokens. SOregdate1 and
    // SOregdate1num share their beginning, so each must be matched by its full name.
    const QString answer = QStringLiteral("head")
        + rec(tok(u"num"_qs, u"7"_qs) + tok(u"title"_qs, u"떡◈볶이!123!튀김"_qs) + tok(u"price"_qs, u"12500"_qs)
              + tok(u"category"_qs, u"분식"_qs) + tok(u"add1"_qs, u"<menuadd1>없어</menuadd1>"_qs)
              + tok(u"add2"_qs, kSizeGroup) + tok(u"add3"_qs, u"<menuadd3><yn>Y</yn><field>빈 그룹</field></menuadd3>"_qs)
              + tok(u"soldoutYN"_qs, u"Y"_qs) + tok(u"SOregdate1"_qs, u"2024-05-01 09:30:00"_qs)
              + tok(u"SOregdate1num"_qs, u"9"_qs) + tok(u"SOregdate2"_qs, u"2024-05-02 10:00:00"_qs)
              + tok(u"infotext1"_qs, u"떡!줄바꿈!어묵"_qs) + tok(u"printtext"_qs, u"주방1;주방2;"_qs)
              + tok(u"soldoutQR"_qs, u"N"_qs))
        + rec(tok(u"num"_qs, u"8"_qs) + tok(u"title"_qs, u"숨김"_qs) + tok(u"category"_qs, u"분류없음"_qs))
        + rec(tok(u"num"_qs, u"9"_qs) + tok(u"title"_qs, u"라면"_qs) + tok(u"category"_qs, u"면!123!밥"_qs)
              + tok(u"printtext"_qs, u"주방"_qs));

    const MenuTable table = readMenuAnswer(answer.toUtf8());
    // Three records give three rows although record 8 is not kept: 7 and 9 take rows 0 and 1, and
    // row 2 stays blank.
    ASSERT_EQ(table.size(), 3);

    const MenuRecord& first = table[0];
    EXPECT_EQ(first[MenuCol::Num], u"7"_qs);
    // ◈ separates fields in the option text, so one inside a value becomes ◇; !123! becomes the
    // full-width ＆.
    EXPECT_EQ(first[MenuCol::Title], u"떡◇볶이＆튀김"_qs);
    EXPECT_EQ(first[MenuCol::Price], u"12500"_qs);
    // The word 없어 in place of the group's fields means that there is no group, so the column is
    // empty.
    EXPECT_EQ(first[MenuCol::Add1], QString());
    // The option groups lie in consecutive columns, so Add1 + 1 holds add2.
    EXPECT_EQ(first[MenuCol::Add1 + 1], u"N◈사이즈◈0◈라지◈1000◈점보◈2000"_qs);
    // This group is marked with yn but has no options, so it gives no text.
    EXPECT_EQ(first[MenuCol::Add1 + 2], QString());
    // The service writes a line break as !줄바꿈!, and the column holds it as CR LF.
    EXPECT_EQ(first[MenuCol::InfoText1], u"떡\r\n어묵"_qs);
    EXPECT_EQ(first[MenuCol::PrintText], u"주방1;주방2;"_qs);
    // Columns 16 to 18 repeat the sold-out flag and period.
    EXPECT_EQ(first[MenuCol::SoldOutYNCopy], u"Y"_qs);
    EXPECT_EQ(first[MenuCol::SoldOutYN], u"Y"_qs);
    EXPECT_EQ(first[MenuCol::SoldOutStartCopy], u"2024-05-01 09:30:00"_qs);
    EXPECT_EQ(first[MenuCol::SoldOutStart], u"2024-05-01 09:30:00"_qs);
    EXPECT_EQ(first[MenuCol::SoldOutEndCopy], u"2024-05-02 10:00:00"_qs);
    EXPECT_EQ(first[MenuCol::SoldOutStartHour], u"9"_qs);
    EXPECT_EQ(first[MenuCol::SoldOutQR], u"N"_qs);

    EXPECT_EQ(table[1][MenuCol::Num], u"9"_qs);
    EXPECT_EQ(table[1][MenuCol::Category], u"면＆밥"_qs);
    EXPECT_EQ(table[1][MenuCol::PrintText], u";;"_qs);
    // The place that the uncategorised record 8 left over is a wholly blank record.
    EXPECT_EQ(table[2], MenuRecord {});
}

TEST(MenuTable, MissingTokensGiveEmptyValuesNotThePreviousRecords)
{
    // The first record fills columns whose tokens the second lacks, so a value carried over from
    // one record to the next would show.
    const QString answer =
        rec(tok(u"num"_qs, u"1"_qs) + tok(u"category"_qs, u"찌개"_qs) + tok(u"add1"_qs, kSizeGroup)
            + tok(u"infotext1"_qs, u"두부"_qs) + tok(u"round"_qs, u"3"_qs) + tok(u"printtext"_qs, u"a;b;c"_qs))
        + rec(tok(u"num"_qs, u"2"_qs) + tok(u"category"_qs, u"찌개"_qs));
    const MenuTable table = readMenuAnswer(answer.toUtf8());
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table[0][MenuCol::Add1], u"N◈사이즈◈0◈라지◈1000◈점보◈2000"_qs);
    EXPECT_EQ(table[0][MenuCol::PrintText], u"a;b;c"_qs);
    MenuRecord expected;
    expected[MenuCol::Num] = u"2"_qs;
    expected[MenuCol::Category] = u"찌개"_qs;
    // A kept record without printtext gets two semicolons, that is three empty names, and not an
    // empty string.
    expected[MenuCol::PrintText] = u";;"_qs;
    EXPECT_EQ(table[1], expected);
}

TEST(MenuTable, AnswersWithoutKeptRecords)
{
    const QString uncategorised = rec(tok(u"num"_qs, u"1"_qs) + tok(u"category"_qs, u"분류없음"_qs));
    // The row count follows the records in the answer, kept or not: an error page has none and
    // gives 0, two uncategorised records give 2 blank rows.
    const struct
    {
        QString answer;
        int rows;
    } cases[] = {
        {QString(), 0},
        {u"<html>500 Internal Server Error</html>"_qs, 0},
        {uncategorised + uncategorised, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        const MenuTable table = readMenuAnswer(c.answer.toUtf8());
        ASSERT_EQ(table.size(), c.rows);
        for (const MenuRecord& row : table)
            EXPECT_EQ(row, MenuRecord {});
    }
}

TEST(MenuTable, PrintTextKeepsOnlyThreeNames)
{
    // A text is stored as it came only if it has exactly two semicolons, which makes three names,
    // empty ones included. With one semicolon (a;b), three (a;b;c;d) or none, it is replaced by
    // two bare semicolons.
    const struct
    {
        QString printText;
        QString stored;
    } cases[] = {
        {u"주방1;주방2;"_qs, u"주방1;주방2;"_qs},
        {u";;"_qs, u";;"_qs},
        {u"주방"_qs, u";;"_qs},
        {QString(), u";;"_qs},
        {u"a;b;c;d"_qs, u";;"_qs},
        {u"a;b"_qs, u";;"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printText.toStdString());
        const MenuTable table = readMenuAnswer(QString(
            rec(tok(u"num"_qs, u"1"_qs) + tok(u"category"_qs, u"x"_qs) + tok(u"printtext"_qs, c.printText))).toUtf8());
        ASSERT_EQ(table.size(), 1);
        EXPECT_EQ(table[0][MenuCol::PrintText], c.stored);
    }
}

TEST(MenuTable, OptionGroupConversions)
{
    // A group gives text only if its yn is not blank and it has at least one option. The options
    // begin at the fourth field even when the three before them are empty, as in ◈◈◈콜라◈2000.
    const struct
    {
        QString xml;
        QString text;
    } cases[] = {
        {kSizeGroup, u"N◈사이즈◈0◈라지◈1000◈점보◈2000"_qs},
        {u"<menuadd1>없어</menuadd1>"_qs, QString()},
        {u"<menuadd1><yn>Y</yn><nooption>Y</nooption><field>맵기</field><mincount>1</mincount></menuadd1>"_qs, QString()},
        {u"<menuadd1><yn>  </yn><field>맵기</field><subtitle>a</subtitle><subprice>1</subprice></menuadd1>"_qs, QString()},
        // Any yn marks the group; blanks around the group's fields go, around options they stay.
        {u"<menuadd4><yn> N </yn><nooption> Y </nooption><field> 맵기 </field><mincount> 1 </mincount>"
         "<subtitle> 순한맛 </subtitle><subprice> 0 </subprice><subtitle>매운!123!맛</subtitle><subprice>500</subprice>"
         "</menuadd4>"_qs,
         u"Y◈맵기◈1◈ 순한맛 ◈ 0 ◈매운＆맛◈500"_qs},
        // The group's own tags are not needed; missing fields stay empty.
        {u"<yn>Y</yn><subtitle>콜라</subtitle><subprice>2000</subprice>"_qs, u"◈◈◈콜라◈2000"_qs},
        // Options end at the last closing price tag: an option after it is cut off.
        {u"<yn>Y</yn><nooption>N</nooption><subtitle>a</subtitle><subprice>100</subprice><subtitle>b</subtitle><subprice>200"_qs,
         u"N◈◈◈a◈100"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        EXPECT_EQ(OptionGroupText(c.xml), c.text);
    }
}

TEST(MenuTable, OptionGroupFieldSeparatorsFromTheServiceDoNotSplitFields)
{
    const QString group =
        u"<menuadd1><yn>Y</yn><nooption>N</nooption><field>사◈이즈</field><mincount>0</mincount><subtitle>라◈지</subtitle>"
        "<subprice>1000</subprice></menuadd1>"_qs;
    const MenuTable table = readMenuAnswer(QString(rec(tok(u"num"_qs, u"1"_qs) + tok(u"category"_qs, u"x"_qs) + tok(u"add1"_qs, group))).toUtf8());
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table[0][MenuCol::Add1], u"N◈사◇이즈◈0◈라◇지◈1000"_qs);
    // The five fields are N, the title, 0, the option name and 1000. Had the two ◈ inside the
    // names been kept, the split would give seven and shift the price.
    EXPECT_EQ(table[0][MenuCol::Add1].split(u"◈"_qs).size(), 5);
}

class MenuTableServiceTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override
    {
        // The uncategorised item 12 stands between two kept ones, so 13 has to move up into row 1
        // and row 2 is left blank.
        return QJsonDocument::fromJson(R"({"menu": {
            "categories": [{"num": 1, "name": "찌개"}],
            "items": [
              {"num": 11, "title": "김치찌개", "price": 9000, "category": "찌개", "SOregdate1num": "7",
               "options": [{"required": "Y", "title": "맵기", "min": "1", "choices": [["순한맛", "0"], ["매운맛", "500"]]}]},
              {"num": 12, "title": "숨은 메뉴", "price": 1000, "category": "분류없음"},
              {"num": 13, "title": "공기밥", "price": 1000, "category": "찌개"}
            ]}})")
            .object();
    }
};

TEST_F(MenuTableServiceTest, LoadsTheWholeMenuAndLogsOnTheMenuChannel)
{
    ASSERT_TRUE(Read_메뉴(session(), u"전체"_qs));
    ASSERT_EQ(session().메뉴목록.size(), 3);
    EXPECT_EQ(session().메뉴목록[0][MenuCol::Num], u"11"_qs);
    EXPECT_EQ(session().메뉴목록[0][MenuCol::Title], u"김치찌개"_qs);
    // One group with two options gives seven fields: the flag, the title, the minimum and two
    // pairs of name and price.
    EXPECT_EQ(session().메뉴목록[0][MenuCol::Add1], u"Y◈맵기◈1◈순한맛◈0◈매운맛◈500"_qs);
    EXPECT_EQ(session().메뉴목록[0][MenuCol::Add1 + 1], QString());
    // "SOregdate1num[" stands in the record too: the item number is still its own.
    EXPECT_EQ(session().메뉴목록[0][MenuCol::SoldOutStartHour], u"7"_qs);
    EXPECT_EQ(session().메뉴목록[1][MenuCol::Num], u"13"_qs);
    EXPECT_EQ(session().메뉴목록[2], MenuRecord {});
    EXPECT_EQ(menuRowOf(session().메뉴목록, u"13"_qs), 1);
    // Item 12 was in the service's data but was not kept, so the lookup gives -1 as for an unknown
    // number.
    EXPECT_EQ(menuRowOf(session().메뉴목록, u"12"_qs), -1);

    const auto received = requestsTo("/Admin/menuloading1.php");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].keys(), (QStringList {u"ID"_qs, u"PassWord"_qs, u"category"_qs}));
    EXPECT_EQ(received[0].field(u"category"_qs), u"전체"_qs);

    const QString log = readLog(u"_WinHttp_3"_qs);
    EXPECT_TRUE(log.contains(u"Read_메뉴() ... "_qs + session().login().ServerURL + u"/Admin/menuloading1.php?ID="_qs));
    EXPECT_TRUE(log.contains(u"Read_메뉴() ... ResponseStr:\r\n<menuvlr>num[11]num"_qs));
    // The URL is logged from its ID field onwards and the request also has a PassWord field, so
    // this guards the line where the password could slip in.
    EXPECT_FALSE(log.contains(session().login().LoginPW));
}

TEST_F(MenuTableServiceTest, ALoadThatDidNotComeBackKeepsThePreviousTable)
{
    ASSERT_TRUE(Read_메뉴(session(), u"전체"_qs));
    const MenuTable before = session().메뉴목록;
    // Two kept items and the blank row left by the uncategorised one.
    ASSERT_EQ(before.size(), 3);
    const QString failureLine = u"Read_메뉴() ... 불러오지 못했습니다. ("_qs;
    for (const auto& [faultName, fault] : tn::test::kListLoadFaults) {
        SCOPED_TRACE(faultName);
        service().setFault("/Admin/menuloading1.php", fault);
        // Earlier rounds have left the same line in the log, so only the increase is checked.
        const qsizetype linesBefore = readLog().count(failureLine);
        const QString reason = test::reasonOf(Read_메뉴(session(), u"전체"_qs));
        EXPECT_TRUE(test::isLoadReason(reason, fault));
        EXPECT_EQ(readLog().count(failureLine) - linesBefore, 1);
        EXPECT_TRUE(readLog().contains(failureLine + reason + u")"_qs));
        EXPECT_EQ(session().메뉴목록, before);
        // The lookup still works on the kept table: item 11 is in row 0 as before.
        EXPECT_EQ(menuRowOf(session().메뉴목록, u"11"_qs), 0);
    }
}

TEST_F(MenuTableServiceTest, AnAnswerWithoutItemsIsAnEmptyMenu)
{
    // Filling the table first makes the last check meaningful: it must have been emptied by the
    // second load.
    ASSERT_TRUE(Read_메뉴(session(), u"전체"_qs));
    // A category without items: the stand-in's own empty list.
    EXPECT_TRUE(Read_메뉴(session(), u"빈분류"_qs));
    // No blank rows remain here, because the answer held no records at all.
    EXPECT_TRUE(session().메뉴목록.isEmpty());
}
