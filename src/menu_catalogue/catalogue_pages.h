#pragma once

// The paging rules of the catalogue page: which categories fill the ten category buttons and
// which items the thirty tiles of a category show, and what each command button needs before it
// acts. Plain functions over the session's tables; the window only copies their results into its
// buttons.

#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"

#include <QString>

#include <array>
#include <optional>

namespace tn::catalogue {

inline constexpr int kCategoryButtons = 10;
inline constexpr int kTiles = 30;

// One button's Tag (a number) and Caption.
struct PanelText
{
    QString tag;
    QString caption;

    bool operator==(const PanelText&) const = default;
};

struct CategoryPage
{
    int page = 1;
    std::array<PanelText, kCategoryButtons> buttons;
};

struct TilePage
{
    int page = 1;
    std::array<PanelText, kTiles> tiles;
};

// ShowMenuTitle: the category page moved by step; past the last page it wraps to the first.
CategoryPage categoryPage(const CategoryTable& categories, int page, int step);

// MenuDISP: the tile page of a category moved by step. A step past the last page wraps to the
// first, and a step back from the first stays there.
TilePage tilePage(const MenuTable& menu, const QString& category, int page, int step);

// What the three combos under "대분류 전체프린터" show for a category: at each of the three
// places the printer every item of the category has there, "" where its items differ or where
// it has no items.
std::array<QString, 3> categoryPrinters(const MenuTable& menu, const QString& category);

// A tile's caption: the title, a line break and the price as "#,##0".
QString tileCaption(const MenuRecord& row);

// What the command buttons look at before they act.
struct ButtonContext
{
    QString AN;                // the number of the item in the form ("" for a new item)
    QString 상품명;
    QString selectedCategory;  // the caption of sspMenuTitle
    QString firstTileCaption;  // the caption of sspMenu(0)
};

// The message a button shows instead of acting, or nothing when it may act.
std::optional<QString> buttonPrecondition(int index, const ButtonContext& context);

} // namespace tn::catalogue
