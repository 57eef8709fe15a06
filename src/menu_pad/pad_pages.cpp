/*
 * Works out which categories and which items are on screen, with a step that wraps around at both
 * ends. Both functions compute from their arguments alone, so the caller keeps the current
 * category and page.
 */
#include "menu_pad/pad_pages.h"

#include <algorithm>

namespace tn::pad {

CategoryPage categoryPage(const QStringList& categories, const QString& category, int step)
{
    CategoryPage page;
    const int n = int(categories.size());
    if (n == 0)
        return page;
    page.current = int(categories.indexOf(category));
    // Integer division rounds down to the first button of a page: with four buttons, category 6
    // starts at 4. An unknown category starts at 0. A step moves start but leaves page.current
    // alone.
    int start = page.current < 0 ? 0 : page.current / kCategoryButtons * kCategoryButtons;
    if (step < 0)
        start = start > 0 ? start - kCategoryButtons : (n - 1) / kCategoryButtons * kCategoryButtons;
    else if (step > 0)
        start = start + kCategoryButtons <= n - 1 ? start + kCategoryButtons : 0;
    page.start = std::max(start, 0);
    page.end = std::min(page.start + kCategoryButtons - 1, n - 1);
    return page;
}

TilePage tilePage(const QVector<PadMenuItem>& items, const QString& category, int page, int step)
{
    TilePage tiles;
    tiles.page = page;
    const auto first = std::find_if(items.begin(), items.end(),
                                    [&](const PadMenuItem& item) { return item.category == category; });
    if (first == items.end())
        return tiles;
    // Takes one unbroken run: items of the same category further down the list, after another
    // category, are not included.
    const auto last = std::find_if(first, items.end(), [&](const PadMenuItem& item) { return item.category != category; });
    const int count = int(last - first);
    // Rounds up: with 15 tiles, 15 items make one page and 16 make two.
    tiles.pages = (count - 1) / kTiles + 1;
    page += step;
    if (page < 0)
        page = tiles.pages - 1;
    // Also catches a page number that has become too large for this category.
    if (page > tiles.pages - 1)
        page = 0;
    tiles.page = page;
    tiles.first = int(first - items.begin()) + page * kTiles;
    tiles.count = std::min(kTiles, count - page * kTiles);
    if (tiles.pages > 1) {
        tiles.label = QString::number(page + 1) + QLatin1Char('/') + QString::number(tiles.pages);
        tiles.markerTop = page == 0 ? 372 : page == tiles.pages - 1 ? 472 : 424;
    }
    return tiles;
}

} // namespace tn::pad
