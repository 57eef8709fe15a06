#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace tn::pad {

inline constexpr int kOptionSlots = 5;
inline constexpr int kOptionRowPitch = 40;

// One option group of an item as the option dialog shows it, from its OptionGroupText
// (flag ◈ title ◈ minimum ◈ name ◈ price ◈ name ◈ price ...).
struct OptionGroup
{
    QString title;       // field 1, as it goes into the order line
    QString minimumText; // field 2
    bool singleChoice = false;
    int required = 0;    // check boxes that must be ticked (0 for a single choice)
    QString caption;     // "1) 토핑 (최소: 2개 선택)"
    QStringList names;
    QStringList priceCaptions; // "(+1,500)"
};

// The group of slot (0 to 4), or nothing for a text that shows nothing: fewer than five fields
// or an option without its price. Only the exact minimum "1" makes a single choice; any other
// asks for at least CLngEx(minimum) ticks, but never more than the group has options, so that
// no item is blocked for ever.
std::optional<OptionGroup> readOptionGroup(const QString& groupText, int slot);

// The surcharge a price caption stands for: the caption without its first character, through
// CLngEx ("(+1,500)" gives 1500).
int surchargeOf(const QString& priceCaption);

// The non-empty group texts of an item's columns 9 to 13, in column order.
QStringList optionGroupTexts(const QVector<QString>& columns);

} // namespace tn::pad
