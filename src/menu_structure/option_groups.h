#pragma once

// One option group of a menu item as the option group editor shows it in a panel, and the rules
// that turn an OptionGroupText into a panel and a panel back into an OptionGroupText.

#include <QString>

#include <array>
#include <vector>

namespace tn::structure {

inline constexpr int kOptionGroups = 5;
inline constexpr int kOptionRows = 20;

struct OptionRow
{
    QString name;
    QString price;

    bool operator==(const OptionRow&) const = default;
};

// What a group panel holds: "필수사용" or "사용", the title and minimum boxes as typed, and the
// option grid's rows in order (empty rows included).
struct OptionPanel
{
    bool required = true;
    QString title;
    QString minimum = QStringLiteral("0");
    std::vector<OptionRow> rows;

    bool operator==(const OptionPanel&) const = default;
};

// The panel of one stored group; "" gives the empty state. A name holding "</subnum>" keeps only
// the text after its first one.
OptionPanel loadOptionGroup(const QString& optionGroupText);

// How many rows the panel's grid has: 20, or as many as the group has options, so that apply
// writes back a group of more than twenty options whole.
int optionGridRowCount(const OptionPanel& panel);

// The OptionGroupText that apply writes for a panel ("" when the title is empty). A required
// group always stores the minimum "1"; its box becomes "1" when it reads as 0. A "◈" typed in
// the title, the minimum or a name would shift every later field and becomes "◇".
QString applyOptionGroup(OptionPanel& panel);

} // namespace tn::structure
