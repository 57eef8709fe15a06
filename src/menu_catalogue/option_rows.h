#pragma once

// The rows of the option grid of the item form: for each group slot in use its heading
// "[ 옵션메뉴" + slot (0 to 4) + " ]", its summary and one row per option. The item form builds
// them from the loaded item and the page from the groups the option group editor hands back.

#include <QString>
#include <QStringList>

#include <array>

namespace tn::catalogue {

QStringList optionGridRows(const std::array<QString, 5>& groups);

} // namespace tn::catalogue
