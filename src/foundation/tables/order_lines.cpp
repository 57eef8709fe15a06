/*
 * Takes an order text apart into lines, parts and fields, and puts it together again. One sign,
 * Env.FieldSep, makes up the three separators: single between fields, double between parts, triple
 * between lines. Changing or removing a line goes through splitOrderText and joinOrderText, while
 * appending works on the text itself.
 */
#include "foundation/tables/order_lines.h"

#include "foundation/text/conversions.h"
#include "foundation/settings/app_state.h"

#include <limits>

namespace tn {

namespace {

QString lineSeparator()
{
    return Env.FieldSep + Env.FieldSep + Env.FieldSep;
}

QString partSeparator()
{
    return Env.FieldSep + Env.FieldSep;
}

} // namespace

QVector<OrderLine> splitOrderText(const QString& orderText)
{
    QVector<OrderLine> lines;
    // Splitting an empty text would give one line holding one empty field instead of no line.
    if (orderText.isEmpty())
        return lines;
    // The longest separator has to go first, because it contains the shorter ones: splitting at
    // "◈" first would turn line and part borders into empty fields.
    for (const QString& line : orderText.split(lineSeparator())) {
        OrderLine parts;
        for (const QString& part : line.split(partSeparator()))
            parts.append(part.split(Env.FieldSep));
        lines.append(parts);
    }
    return lines;
}

QString joinOrderLine(const OrderLine& line)
{
    QStringList parts;
    for (const QStringList& fields : line)
        parts.append(fields.join(Env.FieldSep));
    return parts.join(partSeparator());
}

QString joinOrderText(const QVector<OrderLine>& lines)
{
    QStringList texts;
    for (const OrderLine& line : lines)
        texts.append(joinOrderLine(line));
    return texts.join(lineSeparator());
}

QString appendOrderLine(const QString& orderText, const QString& line)
{
    return orderText.isEmpty() ? line : orderText + lineSeparator() + line;
}

std::optional<QString> rewriteOrderLine(const QString& orderText, int index, const QString& count,
                                        const QString& unitPrice)
{
    QVector<OrderLine> lines = splitOrderText(orderText);
    if (index < 0 || index >= lines.size() || lines[index].isEmpty())
        return std::nullopt;
    // The factors are widened before multiplying, so the product cannot wrap before the range
    // check: 100000 × 30000 is 3000000000, above 2147483647, and gives nothing.
    const qint64 total = qint64(CLngEx(count)) * qint64(CLngEx(unitPrice));
    if (total < std::numeric_limits<int32_t>::min() || total > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    const QStringList& main = lines[index][0];
    // value() yields "" for a missing field, so a short main part comes out with five fields too.
    lines[index][0] = QStringList {main.value(0), main.value(1), count, unitPrice, QString::number(total)};
    return joinOrderText(lines);
}

QString removeOrderLine(const QString& orderText, int index)
{
    QVector<OrderLine> lines = splitOrderText(orderText);
    // An index outside the order removes nothing, and the order is joined again as it was.
    if (index >= 0 && index < lines.size())
        lines.remove(index);
    return joinOrderText(lines);
}

std::optional<QString> confirmOrder(const QString& padOrder)
{
    if (padOrder.isEmpty())
        return std::nullopt;
    return padOrder;
}

QString orderMainPart(const QString& name, const QString& count, qint64 unitPrice)
{
    // Count "2" at 2500 gives the line total 5000, calculated in 64 bits.
    const qint64 total = unitPrice * CLngEx(count);
    return QStringList {name, QStringLiteral("1"), count, QString::number(unitPrice), QString::number(total)}.join(Env.FieldSep);
}

QString orderOptionPart(const QString& title, const QVector<ChosenOption>& options)
{
    QStringList fields {title};
    for (const ChosenOption& option : options)
        fields << option.name << QString::number(option.surcharge);
    return fields.join(Env.FieldSep);
}

QString orderLine(const QString& mainPart, const QStringList& optionParts)
{
    QStringList parts {mainPart};
    parts.append(optionParts);
    return parts.join(partSeparator());
}

} // namespace tn
