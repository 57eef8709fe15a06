/*
 * Works out what the catalogue page shows and when its buttons may act, from the tables and values
 * passed in and without touching a widget. Both paging functions move the page number by a step,
 * turn it into a start row, correct that start and then derive the page number back from it, so
 * the caller stores the returned page and passes it in next time.
 */
#include "menu_catalogue/catalogue_pages.h"

#include "foundation/tables/order_text.h"

#include <QStringList>

namespace tn::catalogue {

CategoryPage categoryPage(const CategoryTable& categories, int page, int step)
{
    CategoryPage result;
    result.page = page + step;
    const int rows = int(categories.size());
    if (rows == 0)
        return result;
    int start = (result.page - 1) * kCategoryButtons;
    if (start < 0 || start > rows - 1)
        start = 0;
    // With 23 categories, page 3 and step 1 give start 30, which is past row 22 and becomes 0, so
    // the page is 10 / 10 = 1. Start 10 would give 20 / 10 = 2.
    result.page = (start + kCategoryButtons) / kCategoryButtons;
    for (int i = 0; i < kCategoryButtons && start + i < rows; ++i) {
        const CategoryRecord& row = categories[start + i];
        result.buttons[size_t(i)] = {row.num, row.name};
    }
    return result;
}

QString tileCaption(const MenuRecord& row)
{
    return row[MenuCol::Title] + QLatin1Char('\n') + formatPriceText(row[MenuCol::Price]);
}

TilePage tilePage(const MenuTable& menu, const QString& category, int page, int step)
{
    TilePage result;
    result.page = page + step;
    int count = 0;
    for (const MenuRecord& row : menu) {
        if (row[MenuCol::Category] == category)
            ++count;
    }
    int start = (result.page - 1) * kTiles;
    // A page that would start at or past the last item wraps to the first (a category of
    // exactly 30 items has no empty second page), and one before the first stays on it.
    if (start < 0 || start >= count)
        start = 0;
    // With 65 items, page 2 and step 1 give start 60 and page 90 / 30 = 3, which shows the last
    // five items.
    result.page = (start + kTiles) / kTiles;
    int seen = 0;
    int filled = 0;
    for (const MenuRecord& row : menu) {
        if (filled == kTiles)
            break;
        if (row[MenuCol::Category] != category)
            continue;
        // Counts the category's items and skips the first start of them: with start 30 the 31st
        // item goes to tile 0.
        if (++seen > start)
            result.tiles[size_t(filled++)] = {row[MenuCol::Num], tileCaption(row)};
    }
    return result;
}

std::array<QString, 3> categoryPrinters(const MenuTable& menu, const QString& category)
{
    std::array<QString, 3> shared;
    if (category.isEmpty())
        return shared;
    std::array<bool, 3> differ{};
    bool first = true;
    for (const MenuRecord& row : menu) {
        if (row[MenuCol::Category] != category)
            continue;
        // The table holds three names joined by ";" in every row.
        const QStringList names = row[MenuCol::PrintText].split(QLatin1Char(';'));
        // The first item sets the names and later ones are compared with it: "A;B;C" and "A;D;C"
        // end as "A", "" and "C". A row with fewer names counts as "" at the missing places.
        for (size_t i = 0; i < 3; ++i) {
            const QString name = names.value(qsizetype(i));
            if (first)
                shared[i] = name;
            else if (shared[i] != name)
                differ[i] = true;
        }
        first = false;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (differ[i])
            shared[i].clear();
    }
    return shared;
}

std::optional<QString> buttonPrecondition(int index, const ButtonContext& context)
{
    const QString notChosen = QStringLiteral("메뉴가 선택되지 않았습니다!");
    switch (index) {
    // These buttons also work on a new item, so a typed name is enough; 7 and 8 below need the
    // number of a stored one.
    case 4:
    case 9:
    case 10:
    case 12:
        if (context.AN.isEmpty() && context.상품명.isEmpty())
            return notChosen;
        return std::nullopt;
    case 5:
        if (context.selectedCategory.isEmpty())
            return QStringLiteral("분류가 선택되지 않았습니다!");
        // tileCaption puts a line break into every caption, so an empty one means that the first
        // tile holds no item.
        if (context.firstTileCaption.isEmpty())
            return QStringLiteral("메뉴가 없습니다!");
        return std::nullopt;
    case 7:
    case 8:
        if (context.AN.isEmpty())
            return notChosen;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace tn::catalogue
