/*
 * Turns the session's category and item tables into numbered rows and sends a changed order back
 * as one tagged string. The entry orderWindowKind returns ties the two ends together: its
 * keyColumn says which grid column supplies the keys for orderList, and its endpoint is where
 * postOrder sends the finished string.
 */
#include "menu_structure/sort_order.h"

#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"

namespace tn::structure {

const OrderWindowKind& orderWindowKind(OrderKind kind)
{
    // Both entries are function statics, so the returned reference stays valid until the program
    // ends.
    static const OrderWindowKind categories{QStringLiteral("frm메뉴설정_대분류_순서변경"),
                                            QStringLiteral("/Admin/categorysortedit.php"), 11, 2};
    static const OrderWindowKind items{QStringLiteral("frm메뉴설정_순서변경"), QStringLiteral("/Admin/menusortedit.php"),
                                       7, 1};
    return kind == OrderKind::Categories ? categories : items;
}

QString orderTitle(OrderKind kind, const QString& category)
{
    if (kind == OrderKind::Categories)
        return QStringLiteral("대분류 순서변경");
    return QStringLiteral("[ ") + category + QStringLiteral(" ] 순서변경");
}

QVector<OrderRow> categoryOrderRows(const CategoryTable& categories)
{
    QVector<OrderRow> rows;
    rows.reserve(categories.size());
    for (const CategoryRecord& category : categories)
        rows.append({category.num, category.name, int(rows.size()) + 1});
    return rows;
}

QVector<OrderRow> itemOrderRows(const MenuTable& menu, const QString& category)
{
    QVector<OrderRow> rows;
    for (const MenuRecord& item : menu) {
        // The position comes from the rows taken so far, not from the table index: if the 2nd and
        // 5th records match, they get 1 and 2.
        if (item[MenuCol::Category] == category)
            rows.append({item[MenuCol::Num], item[MenuCol::Title], int(rows.size()) + 1});
    }
    return rows;
}

QString orderList(const QStringList& keys)
{
    QString list;
    for (int i = 0; i < keys.size(); ++i) {
        // The position is the key's place in the list: keys 7 and 3 pair 7 with 1 and 3 with 2.
        list += QStringLiteral("<change1>") + keys[i] + QStringLiteral("</change1><change2>") + QString::number(i + 1)
            + QStringLiteral("</change2>");
    }
    return list;
}

WriteOutcome postOrder(const LoginValues& login, OrderKind kind, const QString& tests)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("tests"), tests);
    return postWrite(login, QStringLiteral("Save_순서"), orderWindowKind(kind).endpoint, body, WriteProof::SuccessWord,
                     QStringLiteral("_WinHttp_3"));
}

} // namespace tn::structure
