/*
 * Feeds each piece of a streamed list answer to a record splitter and a marker search side by
 * side, so one pass over the bytes counts the records and also shows whether an answer without
 * records was a list at all.
 */
#include "waiting_board/history/history_fetch.h"

#include "foundation/service/http_transport.h"
#include "foundation/service/service_answer.h"

namespace tn {

Loaded<int> fetchRecords(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body,
                         const RecordStream::Handler& onRecord, QByteArrayView listMarker,
                         const std::atomic<bool>* cancel)
{
    int records = 0;
    RecordStream stream(u"<menuvlrs>", u"</menuvlrs>", [&](QByteArrayView record) {
        ++records;
        onRecord(record);
    });
    MarkerSearch search(listMarker);
    const BodySink onPiece = [&](QByteArrayView piece) {
        stream.feed(piece);
        search.feed(piece);
    };
    const ServiceAnswer answer =
        postAndLogStreamed(login, procedure, path, body, onPiece, QStringLiteral("_WinHttp"), cancel);
    stream.finish();
    // Tested before the answer is judged, so a stop is reported as a stop even when records had
    // already been handed out.
    if (cancel && cancel->load())
        return std::unexpected(QStringLiteral("취소됨"));
    Loaded<void> came;
    if (records > 0)
        came = answer.streamLoaded(true);
    else if (!listMarker.isEmpty())
        came = answer.streamLoaded(search.found());
    else
        came = answer.listLoaded({u"<menuvlrs>"});
    if (!came)
        return std::unexpected(came.error());
    return records;
}

} // namespace tn
