#include "coupons/list_rows.h"

#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"

namespace tn::coupons {

QList<QStringList> readListRows(QStringView answer, QStringView openTag, QStringView closeTag, const RowCells& cells)
{
    RecordReader records(answer, openTag, closeTag);
    QList<QStringList> rows;
    rows.reserve(records.count());
    while (const auto record = records.next())
        rows.append(cells(*record));
    return rows;
}

QList<QStringList> loadListRows(const QString& procedure, const QString& path, const FormBody& body,
                                QStringView openTag, QStringView closeTag, const RowCells& cells)
{
    const QString answer = postAndLog(procedure, path, body).text;
    return readListRows(answer, openTag, closeTag, cells);
}

} // namespace tn::coupons
