#pragma once

#include "foundation/service/service_answer.h"
// The two order windows (categories, and the items of one category) without their window: the
// rows they list from the session's tables, the order list they send and the request itself.

#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tn {
struct LoginValues;
}

namespace tn::structure {

enum class OrderKind
{
    Categories,  // frm메뉴설정_대분류_순서변경
    Items,       // frm메뉴설정_순서변경
};

// What sets the two windows apart.
struct OrderWindowKind
{
    QString windowName;
    QString endpoint;
    double corner = 11;
    // The grid column whose text names a row in the order list: 2 the category name, 1 the item
    // number.
    int keyColumn = 2;
};
const OrderWindowKind& orderWindowKind(OrderKind kind);

// "대분류 순서변경", or "[ " + category + " ] 순서변경".
QString orderTitle(OrderKind kind, const QString& category);

// One row of an order window: number ("AN"), name ("메뉴") and its first position ("순서").
struct OrderRow
{
    QString number;
    QString name;
    int position = 0;
};

// Every category, in table order, numbered 1 to n.
QVector<OrderRow> categoryOrderRows(const CategoryTable& categories);
// The items whose category is exactly category (case and blanks count), in table order,
// numbered 1 to n among themselves.
QVector<OrderRow> itemOrderRows(const MenuTable& menu, const QString& category);

// The value of "tests": per key in the order given "<change1>" key "</change1><change2>" i
// "</change2>", i counting from 1; the keys as the grid shows them. "" for no keys.
QString orderList(const QStringList& keys);

// Posts the order list to the window's endpoint on the service of login (logged as Save_순서 on
// "_WinHttp_3"); done when the service confirmed it.
WriteOutcome postOrder(const LoginValues& login, OrderKind kind, const QString& tests);

} // namespace tn::structure
