/*
 * Checks the pad's text handling without opening a window: the menu answer parser, the price and
 * countdown captions, and the summary of an order string. The parser takes the answer and the menu
 * table, from which it counts an item's options, and fills a PadMenu that must stay untouched when
 * it fails. The remaining functions are fed plain values and compared with exact results at their
 * limits.
 */
#include "foundation/tables/menu_table.h"
#include "menu_pad/pad_menu.h"
#include "menu_pad/pad_order.h"
#include "testsupport/process/program_folder.h"

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::pad;

namespace {

// Builds one item record. The name ends at the first marker, the price stands between !!!! and
// @@@@, and numbered fields follow, of which !2!!! carries the item number. Arguments go in as
// they are, so a test can pass surrounding spaces.
QString record(const QString& name, const QString& price, const QString& num)
{
    return QStringLiteral("<submenuname>") + name + QStringLiteral(" !!!!") + price
        + QStringLiteral("@@@@ !1!!!x@1@@@ !2!!!") + num + QStringLiteral("@2@@@ !3!!!a!123!b@3@@@ !4!!!단품@4@@@ !5!!!@5@@@</submenuname>");
}

class PadMenuTest : public test::ProgramFolderTest
{
protected:
    // The menu starts out filled, because an empty one could not show whether a failed parse had
    // wiped or kept the earlier lists.
    void SetUp() override
    {
        test::ProgramFolderTest::SetUp();
        m_menu.MainMenuList = {QStringLiteral("이전")};
        m_menu.SubMenuList = {PadMenuItem {QStringLiteral("이전"), QStringLiteral("옛 메뉴"), QStringLiteral("1"),
                                           QStringLiteral("9"), QStringLiteral("0")}};
    }

    // The pad's menu as an earlier answer left it, and the menu table the counts come from.
    PadMenu m_menu;
    MenuTable m_table;
};

TEST_F(PadMenuTest, AnAnswerThatCannotBeReadWholeLeavesBothListsAsTheyWere)
{
    // A valid record that is placed before the damaged one further down.
    const QString good = record(QStringLiteral("김치찌개"), QStringLiteral("9000"), QStringLiteral("101"));
    const char* broken[] = {
        "",
        "<mainmenuname>찌개</mainmenuname>",                          // no list tags
        "<menuvlr><mainmenuname>찌개</mainmenuname>",                 // no closing list tag
        "<mainmenuname>찌개</mainmenuname></menuvlr>",                // no opening list tag
        "<menuvlr>찌개</menuvlr>",                                    // no category
        "<menuvlr><mainmenuname>찌개</mainmenuname>김치찌개 !!!!9000@@@@ !1!!!@1@@@ !2!!!101@2@@@ !3!!!@3@@@ !4!!!@4@@@ "
        "!5!!!@5@@@</submenuname></menuvlr>",                         // no <submenuname>
    };
    // The same menu goes through all the cases, so a list changed by one answer would also show in
    // those after it.
    for (const char* answer : broken) {
        EXPECT_FALSE(Parsing(QString::fromUtf8(answer), m_table, m_menu)) << answer;
        EXPECT_EQ(m_menu.MainMenuList, QStringList {QStringLiteral("이전")}) << answer;
        ASSERT_EQ(m_menu.SubMenuList.size(), 1) << answer;
    }
    // One record without one of its six opening markers spoils the whole answer.
    for (const char* marker : {" !!!!", " !1!!!", " !2!!!", " !3!!!", " !4!!!", " !5!!!"}) {
        // The first record stays intact, so a parser that stored items as it went along would have
        // changed the lists before meeting the damage.
        QString bad = good;
        // The search starts at the record's opening tag. The markers are plain ASCII, so their
        // byte length equals the number of characters to remove.
        const qsizetype at = bad.indexOf(QString::fromUtf8(marker), bad.indexOf(QStringLiteral("<submenuname>")));
        bad.remove(at, qsizetype(strlen(marker)));
        const QString answer = QStringLiteral("<menuvlr><mainmenuname>찌개</mainmenuname>") + good + bad
            + QStringLiteral("</menuvlr>");
        EXPECT_FALSE(Parsing(answer, m_table, m_menu)) << marker;
        EXPECT_EQ(m_menu.MainMenuList, QStringList {QStringLiteral("이전")}) << marker;
    }
}

TEST_F(PadMenuTest, ReadsCategoriesAndItemsInAnswerOrder)
{
    m_table.resize(3);
    m_table[0][MenuCol::Num] = QStringLiteral("101");
    // Item 101 has two filled option columns with an empty one between them, so its count is 2: a
    // gap does not end the counting.
    m_table[0][MenuCol::Add1] = QStringLiteral("Y◈맵기◈1◈순한맛◈0◈매운맛◈0");
    m_table[0][MenuCol::Add1 + 2] = QStringLiteral("N◈추가◈0◈밥◈1000◈라면◈1500");
    m_table[1][MenuCol::Num] = QStringLiteral("102");
    // A second row of the same number counts for nothing: the first row decides.
    m_table[2][MenuCol::Num] = QStringLiteral("101");
    // Were the rows of number 101 added up, this column would raise the count to 3.
    m_table[2][MenuCol::Add5] = QStringLiteral("N◈x◈0◈a◈1");
    // Stray text sits before, between and after the records and must be skipped. An item belongs
    // to the nearest category before it, so 콜라 falls under 음료, and a category followed directly by
    // another keeps its place without items.
    const QString answer = QStringLiteral("앞 글 <menuvlr>무시<mainmenuname>  빈 분류 </mainmenuname>"
                                          "<mainmenuname> 찌개!123!탕 </mainmenuname>")
        + record(QStringLiteral(" 김치찌개 "), QStringLiteral(" 12500 "), QStringLiteral(" 101 "))
        + record(QStringLiteral("된장찌개"), QStringLiteral("0"), QStringLiteral("102"))
        + QStringLiteral("남은 글<mainmenuname>음료</mainmenuname>")
        + record(QStringLiteral("콜라"), QStringLiteral("2000"), QStringLiteral("999"))
        + QStringLiteral("</menuvlr> 뒤 글</menuvlr><menuvlr>");
    // The last "</menuvlr>" closes the list; what follows it is ignored.
    ASSERT_TRUE(Parsing(answer, m_table, m_menu));
    EXPECT_EQ(m_menu.MainMenuList, (QStringList {QStringLiteral("빈 분류"), QStringLiteral("찌개＆탕"), QStringLiteral("음료")}));
    ASSERT_EQ(m_menu.SubMenuList.size(), 3);
    // Spaces around the name, price and number are trimmed, and !123! in the category is turned
    // into the full-width ＆.
    EXPECT_EQ(m_menu.SubMenuList[0], (PadMenuItem {QStringLiteral("찌개＆탕"), QStringLiteral("김치찌개"), QStringLiteral("12500"),
                                            QStringLiteral("101"), QStringLiteral("2")}));
    // This item has a row in the menu table, but no option column is filled.
    EXPECT_EQ(m_menu.SubMenuList[1].optionCount, QStringLiteral("0"));
    EXPECT_EQ(m_menu.SubMenuList[2].category, QStringLiteral("음료"));
    EXPECT_EQ(m_menu.SubMenuList[2].optionCount, QStringLiteral("0")); // no row in the menu table
    EXPECT_EQ(priceCaption(m_menu.SubMenuList[0].price), QStringLiteral("12,500원"));
    EXPECT_EQ(priceCaption(m_menu.SubMenuList[1].price), QStringLiteral("0원"));
}

// The caption is the remaining milliseconds divided by 1000, rounded down, plus one: 30000 left
// gives 31, 29999 gives 30, and 0 still gives 1. One millisecond past the deadline it has expired.
// With the deadline at INT32_MIN + 100 and now at INT32_MAX - 29000, the wrapped difference is
// 29101, which gives 30; comparing the two values directly would call it expired.
TEST_F(PadMenuTest, CountdownCaptionsCountWholeSecondsLeftAcrossTheWrap)
{
    const struct {
        int32_t deadline;
        int32_t now;
        const char* caption; // nullptr: expired
    } cases[] = {
        {30000, 0, "31초"},        {30000, 1, "30초"},        {30000, 29001, "1초"}, {30000, 30000, "1초"},
        {30000, 30001, nullptr},   {INT32_MIN + 100, INT32_MAX - 29000, "30초"}, {INT32_MIN + 100, INT32_MIN + 101, nullptr},
    };
    for (const auto& c : cases) {
        const auto caption = countdownCaption(c.deadline, c.now);
        if (!c.caption)
            EXPECT_FALSE(caption.has_value()) << c.deadline << " " << c.now;
        else
            EXPECT_EQ(caption.value_or(QString()), QString::fromUtf8(c.caption)) << c.deadline << " " << c.now;
    }
}

TEST_F(PadMenuTest, OrderViewSummarisesOptionsAndCountsEveryLine)
{
    // Two pizzas at 15000, then a Size and a Topping group of choice and price pairs. The option
    // prices do not appear in the summary and are not added to the line's amount of 30000.
    QString order = QStringLiteral("피자◈1◈2◈15000◈30000◈◈Size◈Large◈1000◈◈Topping◈Cheese◈500◈Bacon◈700");
    for (int i = 0; i < 21; ++i)
        order += QStringLiteral("◈◈◈콜라◈1◈1◈2000◈2000");
    const PadOrderView view = padOrderView(order);
    EXPECT_EQ(view.lineCount, 22);
    EXPECT_EQ(view.total, 30000 + 21 * 2000);
    // Rows stop at 20, while the line count and the total above still cover all 22 lines.
    ASSERT_EQ(view.rows.size(), 20);
    // Rows repeat every 140 and the gap of 5 after the last one is dropped, which gives 2795.
    EXPECT_EQ(view.listHeight(), 20 * 140 - 5);
    EXPECT_EQ(view.rows[0].options, QStringLiteral("Size:Large / Topping:Cheese,Bacon"));
    EXPECT_TRUE(view.rows[0].hasOptions);
    EXPECT_EQ(view.rows[0].price, QStringLiteral("30,000원"));
    EXPECT_FALSE(view.rows[1].hasOptions);
    // A short main part still gets its row and leaves the rest of the order drawn.
    const PadOrderView shortLine = padOrderView(QStringLiteral("국밥◈1◈◈◈콜라◈1◈1◈2000◈2000"));
    // The first line has just two fields and no amount, so it adds nothing to the total.
    EXPECT_EQ(shortLine.rows.size(), 2);
    EXPECT_EQ(shortLine.total, 2000);
    // Without rows the height is 0, not the -5 that the formula above would give.
    EXPECT_EQ(padOrderView(QString()).listHeight(), 0);
}

} // namespace
