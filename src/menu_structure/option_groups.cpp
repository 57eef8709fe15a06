/*
 * Converts one option group between its stored text and the panel that edits it. The text holds a
 * required flag, a title and a minimum, then names and prices in turn, separated by Env.FieldSep.
 * The way back is no exact inverse: nameless rows and any "</subnum>" prefix are lost, and prices
 * are rewritten as numbers.
 */
#include "menu_structure/option_groups.h"

#include "foundation/text/conversions.h"
#include "foundation/settings/app_state.h"
#include "foundation/text/text_helpers.h"

#include <QStringList>

#include <algorithm>

namespace tn::structure {

namespace {

const QString kSubNum = QStringLiteral("</subnum>");

} // namespace

OptionPanel loadOptionGroup(const QString& optionGroupText)
{
    OptionPanel panel;
    if (optionGroupText.isEmpty())
        return panel;
    const QStringList f = optionGroupText.split(Env.FieldSep);
    panel.required = f.value(0) == QLatin1String("Y");
    panel.title = f.value(1);
    panel.minimum = f.value(2);
    // With Y, title, 1, A, 500, B the names are at 3 and 5; B has no price field, so value() gives
    // it an empty one.
    for (qsizetype k = 3; k < f.size(); k += 2) {
        QString name = f[k];
        const qsizetype cut = name.indexOf(kSubNum);
        if (cut >= 0)
            name = name.mid(cut + kSubNum.size());
        panel.rows.push_back({name, f.value(k + 1)});
    }
    return panel;
}

int optionGridRowCount(const OptionPanel& panel)
{
    return std::max(kOptionRows, int(panel.rows.size()));
}

QString applyOptionGroup(OptionPanel& panel)
{
    if (panel.title.isEmpty())
        return {};
    if (panel.required && CLngEx(panel.minimum) == 0)
        panel.minimum = QStringLiteral("1");
    const QString& sep = Env.FieldSep;
    QString text = yesNo(panel.required) + sep + withoutFieldSep(panel.title) + sep
        + (panel.required ? QStringLiteral("1") : withoutFieldSep(panel.minimum));
    for (const OptionRow& row : panel.rows) {
        if (row.name.isEmpty())
            continue;
        text += sep + withoutFieldSep(row.name) + sep + QString::number(CLngEx(row.price));
    }
    return text;
}

} // namespace tn::structure
