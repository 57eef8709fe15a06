#pragma once

#include "menu_pad/pad_menu.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tn::pad {

inline constexpr int kCategoryButtons = 5;
inline constexpr int kTiles = 20;

// One page of category buttons: entries start..end of the category list (end < start when the
// list is empty) and the index of the current category (-1 when it is not in the list).
struct CategoryPage
{
    int start = 0;
    int end = -1;
    int current = -1;
};

// The page holding category (step 0), the page before it (step < 0) or after it (step > 0),
// wrapping around at both ends.
CategoryPage categoryPage(const QStringList& categories, const QString& category, int step);

// One page of tiles of a category: items first .. first + count - 1 of the item list. A category
// without items has count 0 and no label; "1/1" shows no label either. markerTop is the top of
// the page marker, -1 when it is hidden.
struct TilePage
{
    int first = -1;
    int count = 0;
    int page = 0;
    int pages = 0;
    QString label;
    int markerTop = -1;
};

// The page of category's items that page + step gives, wrapping around; page stays as it was
// when the category has no items. Only the first run of the category's items counts.
TilePage tilePage(const QVector<PadMenuItem>& items, const QString& category, int page, int step);

} // namespace tn::pad
