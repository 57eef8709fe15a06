/*
 * Checks the paging and button rules of the catalogue page on hand-built tables, without a window
 * or a service. The page functions take the current page and a step and return the new page number
 * with its captions, so a test walks on by passing one result's page to the next call. Filled
 * slots are counted to tell full, partial and empty pages apart. The last test asks which message,
 * if there is one, stops a button.
 */
#include "menu_catalogue/catalogue_pages.h"

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::catalogue;

namespace {

// The number and the caption are the record's first two fields: categories(11) ends with "11" and
// "분류11", which come back as a button's tag and caption.
CategoryTable categories(int count)
{
    CategoryTable table;
    for (int i = 1; i <= count; ++i)
        table.append({QString::number(i), QStringLiteral("분류%1").arg(i), {}, {}, {}, {}});
    return table;
}

// count items of "국수" between items of other categories, numbered 1 upwards.
MenuTable menuOf(int count)
{
    // Each wanted row follows one of another category, so a page that counted rows before
    // filtering would come out half empty. The other rows' numbers start with 91 and stay clear of
    // the 1 to 35 used here.
    MenuTable table;
    for (int i = 1; i <= count; ++i) {
        MenuRecord other;
        other[MenuCol::Num] = QStringLiteral("9%1").arg(i);
        other[MenuCol::Category] = QStringLiteral("밥");
        table.append(other);
        MenuRecord row;
        row[MenuCol::Num] = QString::number(i);
        row[MenuCol::Title] = QStringLiteral("국수%1").arg(i);
        row[MenuCol::Price] = QString::number(1000 * i);
        row[MenuCol::Category] = QStringLiteral("국수");
        table.append(row);
    }
    return table;
}

int filledButtons(const CategoryPage& page)
{
    int n = 0;
    for (const PanelText& button : page.buttons)
        n += button.tag.isEmpty() ? 0 : 1;
    return n;
}

int filledTiles(const TilePage& page)
{
    int n = 0;
    for (const PanelText& tile : page.tiles)
        n += tile.tag.isEmpty() ? 0 : 1;
    return n;
}

} // namespace

TEST(CataloguePages, CategoryPagesFillTenButtonsAndWrap)
{
    struct Case
    {
        int count;
        int step;
        int expectedPage;
        int expectedFilled;
        const char* firstCaption;
    };
    // Each case starts on page 1.
    const Case cases[] = {
        {0, 0, 1, 0, ""},
        {0, 1, 2, 0, ""},
        {10, 0, 1, 10, "분류1"},
        {10, 1, 1, 10, "분류1"},  // no second page: wraps at once
        {11, 0, 1, 10, "분류1"},
        {11, 1, 2, 1, "분류11"},
    };
    // An empty table steps from page 1 to an empty page 2, while ten categories wrap to page 1 at
    // once. With eleven, page 2 holds a single button.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " categories, step " << c.step);
        const CategoryPage page = categoryPage(categories(c.count), 1, c.step);
        EXPECT_EQ(page.page, c.expectedPage);
        EXPECT_EQ(filledButtons(page), c.expectedFilled);
        EXPECT_EQ(page.buttons[0].caption, QString::fromUtf8(c.firstCaption));
    }
    const CategoryPage second = categoryPage(categories(11), 1, 1);
    EXPECT_EQ(second.buttons[0], (PanelText{QStringLiteral("11"), QStringLiteral("분류11")}));
    for (int i = 1; i < kCategoryButtons; ++i)
        EXPECT_EQ(second.buttons[size_t(i)], PanelText{});
    const CategoryPage wrapped = categoryPage(categories(11), second.page, 1);
    EXPECT_EQ(wrapped.page, 1);
    EXPECT_EQ(wrapped.buttons[9].caption, QStringLiteral("분류10"));
}

TEST(CataloguePages, TilePagesStepForwardWrapAndStayOnTheFirstGoingBack)
{
    struct Case
    {
        int count;
        int startPage;
        int step;
        int expectedPage;
        int expectedFilled;
        int firstNumber;  // 0: no tile filled
    };
    const Case cases[] = {
        {0, 1, 0, 1, 0, 0},   {0, 1, 1, 1, 0, 0},
        {28, 1, 1, 1, 28, 1}, {29, 1, 1, 1, 29, 1},  // no empty second page
        {30, 1, 1, 1, 30, 1}, {31, 1, 1, 2, 1, 31},
        {31, 2, 1, 1, 30, 1}, {35, 1, 0, 1, 30, 1},
        {35, 1, 1, 2, 5, 31}, {35, 2, 1, 1, 30, 1},
        {35, 2, -1, 1, 30, 1}, {35, 1, -1, 1, 30, 1},  // back from the first page stays there
    };
    // The start page matters: 31 items step from page 1 to 2 and show item 31 alone, but from page
    // 2 they wrap to 1 with 30 tiles.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, page " << c.startPage << ", step " << c.step);
        const TilePage page = tilePage(menuOf(c.count), QStringLiteral("국수"), c.startPage, c.step);
        EXPECT_EQ(page.page, c.expectedPage);
        EXPECT_EQ(filledTiles(page), c.expectedFilled);
        EXPECT_EQ(page.tiles[0].tag, c.firstNumber ? QString::number(c.firstNumber) : QString());
        for (int i = c.expectedFilled; i < kTiles; ++i)
            EXPECT_EQ(page.tiles[size_t(i)], PanelText{});
    }
    // Tile 11 is the twelfth: 12 * 1000 gives the price text 12000, shown with a thousands
    // separator below the name.
    const TilePage first = tilePage(menuOf(35), QStringLiteral("국수"), 1, 0);
    EXPECT_EQ(first.tiles[11].caption, QStringLiteral("국수12\n12,000"));
    // No chosen category means no tiles, not the whole menu.
    EXPECT_EQ(filledTiles(tilePage(menuOf(35), QString(), 1, 0)), 0);
}

TEST(CataloguePages, ATileShowsAPriceThatIsNoNumberAsItStands)
{
    MenuRecord row;
    row[MenuCol::Title] = QStringLiteral("시가");
    row[MenuCol::Price] = QStringLiteral("싯가");
    EXPECT_EQ(tileCaption(row), QStringLiteral("시가\n싯가"));
    row[MenuCol::Price] = QStringLiteral("1234567");
    EXPECT_EQ(tileCaption(row), QStringLiteral("시가\n1,234,567"));
}

TEST(CataloguePages, ButtonPreconditions)
{
    const QString notChosen = QStringLiteral("메뉴가 선택되지 않았습니다!");
    const ButtonContext nothing{};
    // The two contexts split the conditions: numbered has its first field but no name, named the
    // reverse with an empty last field. Buttons 4, 9, 10 and 12 accept either, 7 and 8 only
    // numbered, and 5 depends on the category and the last field.
    const ButtonContext numbered{QStringLiteral("17"), {}, QStringLiteral("국수"), QStringLiteral("국수1\n1,000")};
    const ButtonContext named{{}, QStringLiteral("새 메뉴"), QStringLiteral("국수"), {}};
    struct Case
    {
        int button;
        ButtonContext context;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {4, nothing, notChosen},  {4, numbered, {}},  {4, named, {}},
        {9, nothing, notChosen},  {9, numbered, {}},  {9, named, {}},
        {10, nothing, notChosen}, {10, numbered, {}}, {10, named, {}},
        {12, nothing, notChosen}, {12, numbered, {}}, {12, named, {}},
        {7, nothing, notChosen},  {7, named, notChosen}, {7, numbered, {}},
        {8, nothing, notChosen},  {8, named, notChosen}, {8, numbered, {}},
        {5, nothing, QStringLiteral("분류가 선택되지 않았습니다!")},
        {5, named, QStringLiteral("메뉴가 없습니다!")},
        {5, numbered, {}},
        {3, nothing, {}}, {6, nothing, {}}, {11, nothing, {}}, {13, nothing, {}}, {0, nothing, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " AN " << c.context.AN.toStdString() << " name "
                                        << c.context.상품명.toStdString());
        // An empty optional lets the button go ahead; buttons 3, 6, 11, 13 and 0 give that even
        // with nothing chosen.
        EXPECT_EQ(buttonPrecondition(c.button, c.context), c.message);
    }
}
