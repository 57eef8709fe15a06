/*
 * Turns the option-group texts of an item into titles, choices and captions ready to show. A
 * caption is also where the surcharge is kept: readOptionGroup formats the price into it and
 * surchargeOf reads it back, so the two must agree on its form.
 */
#include "menu_pad/option_groups.h"

#include "foundation/text/conversions.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/shared_loaders.h"

#include <algorithm>

namespace tn::pad {

namespace {

// "#,##0" of a number text; a text that is no number is shown as it stands.
QString formattedPrice(const QString& price)
{
    bool number = false;
    const double value = price.trimmed().toDouble(&number);
    return number ? formatCount(qint64(std::llround(value))) : price;
}

} // namespace

std::optional<OptionGroup> readOptionGroup(const QString& groupText, int slot)
{
    if (groupText.isEmpty())
        return std::nullopt;
    const QStringList fields = groupText.split(Env.FieldSep);
    // Three leading fields, then pairs of name and price: 7 fields make two options, 6 leave a
    // name without its price and are refused.
    if (fields.size() < 5 || (fields.size() - 3) % 2 != 0)
        return std::nullopt;
    OptionGroup group;
    group.title = fields[1];
    group.minimumText = fields[2];
    group.singleChoice = fields[2] == QLatin1String("1");
    for (qsizetype i = 3; i + 1 < fields.size(); i += 2) {
        group.names.append(fields[i]);
        group.priceCaptions.append(QStringLiteral("(+") + formattedPrice(fields[i + 1]) + QLatin1Char(')'));
    }
    const int minimum = CLngEx(group.minimumText);
    group.required = group.singleChoice ? 0 : std::clamp(minimum, 0, int(group.names.size()));
    group.caption = QString::number(slot + 1) + QStringLiteral(") ") + group.title;
    // The raw minimum decides whether the hint appears, the clamped one is printed: a minimum of 3
    // for two options reads "최소: 2개 선택".
    if (minimum >= 2)
        group.caption += QStringLiteral(" (최소: ") + QString::number(group.required) + QStringLiteral("개 선택)");
    return group;
}

int surchargeOf(const QString& priceCaption)
{
    return CLngEx(priceCaption.mid(1));
}

// Dropping the empty columns moves later groups forward: with only the first and third filled,
// they become slots 0 and 1 and are numbered 1 and 2.
QStringList optionGroupTexts(const QVector<QString>& columns)
{
    QStringList texts;
    for (const QString& text : columns) {
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

} // namespace tn::pad
