#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace tn {

// Taking an order text (see order_text.h) apart and writing it, as the menu pad and its item
// dialogs edit their copy of the order. Every writer keeps the other lines exactly as they were.

// One line: its main part first, then its option parts; each part a list of fields.
using OrderLine = QVector<QStringList>;

// The lines of an order text ("" has none), split at "◈◈◈", then "◈◈", then "◈".
QVector<OrderLine> splitOrderText(const QString& orderText);
QString joinOrderLine(const OrderLine& line);
QString joinOrderText(const QVector<OrderLine>& lines);

// The order with one more line at its end: the line alone on an empty order.
QString appendOrderLine(const QString& orderText, const QString& line);

// Line index with the quantity count and unit price unitPrice (kept as written) and their
// product as line total; fields of the main part after the fifth are dropped, option parts
// stay. Nothing when the line does not exist or the total leaves the 32-bit range.
std::optional<QString> rewriteOrderLine(const QString& orderText, int index, const QString& count,
                                        const QString& unitPrice);

// The order without line index ("" when it was the only one).
QString removeOrderLine(const QString& orderText, int index);

// The pad's "선택완료": the pad's order is the confirmed one unless it is empty (an order cannot
// be emptied through the pad); nothing then.
std::optional<QString> confirmOrder(const QString& padOrder);

// ---- Lines the item dialogs build ----

// The main part of a new line: name ◈ "1" ◈ count ◈ unit price ◈ unit price × count, numbers
// as plain decimal text.
QString orderMainPart(const QString& name, const QString& count, qint64 unitPrice);

// One chosen option of a group and its surcharge.
struct ChosenOption
{
    QString name;
    int surcharge = 0;
};

// An option part: the group's title, then name and surcharge of each chosen option.
QString orderOptionPart(const QString& title, const QVector<ChosenOption>& options);

// A whole line: the main part followed by each option part after "◈◈".
QString orderLine(const QString& mainPart, const QStringList& optionParts);

} // namespace tn
