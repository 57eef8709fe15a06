#pragma once

#include <QString>
#include <QVector>

namespace tn {

// One row of the entry window's order grid: an order line ("main") or one chosen option ("sub").
struct OrderGridRow
{
    QString name;   // item name, or "title ( xoption )"
    QString count;  // "x 2" for an order line, "" for an option
    QString price;  // "9,000원"
    QString kind;   // "main" or "sub"

    bool operator==(const OrderGridRow&) const = default;
};

// The rows an order text fills, in order. priceSuffix follows the formatted price ("원", or
// "원  " where the price column is right-aligned and needs a margin).
QVector<OrderGridRow> orderGridRows(const QString& orderText, const QString& priceSuffix);

// "#,##0": a whole number with "," between thousands.
QString thousands(qint64 value);

} // namespace tn
