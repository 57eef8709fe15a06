/*
 * Turns the answer to a list request into rows of cell texts. loadListRows posts the request and
 * checks the answer, then readListRows walks its records and leaves the cells of each to the
 * caller's function.
 */
#include "coupons/list_rows.h"

#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"

namespace tn::coupons {

QList<QStringList> readListRows(QByteArrayView answer, QStringView openTag, QStringView closeTag, const RowCells& cells)
{
    Utf8RecordReader records(answer, openTag, closeTag);
    QList<QStringList> rows;
    rows.reserve(records.count());
    // Ends when next() has no further record; a record for which cells gives no texts still adds
    // an empty row.
    while (const auto record = records.next())
        rows.append(cells(*record));
    return rows;
}

Loaded<QList<QStringList>> loadListRows(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body,
                                        QStringView openTag, QStringView closeTag, const RowCells& cells)
{
    const ServiceAnswer answer = postAndLogList(login, procedure, path, body);
    // An answer that came back without records, the empty text included, is a list with nothing
    // in it.
    if (const Loaded<void> came = answer.listLoaded({openTag}); !came)
        return notLoaded(procedure, came.error());
    // Reached only after the check above, so a failed request is never taken for an empty list.
    return readListRows(answer.bytes, openTag, closeTag, cells);
}

} // namespace tn::coupons
