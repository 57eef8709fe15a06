/*
 * Splits an order text into display rows and formats the amounts. One separator does three jobs by
 * repetition: three in a row part the order lines, two part the sections of a line, one parts the
 * fields. The first section gives the order line's own row, and later sections give one row per
 * option.
 */
#include "waiting_entry/order_rows.h"

#include "foundation/text/conversions.h"
#include "foundation/settings/app_state.h"

#include <QStringList>

namespace tn {

QString thousands(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right so that positions still to be visited do not shift: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QVector<OrderGridRow> orderGridRows(const QString& orderText, const QString& priceSuffix)
{
    QVector<OrderGridRow> rows;
    if (orderText.isEmpty())
        return rows;
    const QString& sep = Env.FieldSep;
    const QString lineSep = sep + sep + sep;
    const QString partSep = sep + sep;
    for (const QString& line : orderText.split(lineSep)) {
        const QStringList parts = line.split(partSep);
        for (qsizetype p = 0; p < parts.size(); ++p) {
            const QStringList fields = parts[p].split(sep);
            if (p == 0) {
                // A short line still shows what it has; missing fields stay empty.
                rows.append({fields.value(0), QStringLiteral("x ") + fields.value(2),
                             thousands(CLngEx(fields.value(4))) + priceSuffix, QStringLiteral("main")});
                continue;
            }
            const QString title = fields.value(0);
            // After the title come pairs of option and price. With "|" as separator,
            // Size|Large|500|Ice|0 gives "Size ( xLarge )" at 500 and "Size ( xIce )" at 0.
            for (qsizetype k = 1; k < fields.size(); k += 2) {
                rows.append({title + QStringLiteral(" ( x") + fields[k] + QStringLiteral(" )"), QString(),
                             thousands(CLngEx(fields.value(k + 1))) + priceSuffix, QStringLiteral("sub")});
            }
        }
    }
    return rows;
}

} // namespace tn
