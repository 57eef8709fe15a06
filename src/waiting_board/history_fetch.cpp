#include "waiting_board/history_fetch.h"

#include <algorithm>

#include "foundation/service/http_transport.h"

namespace tn {

int fetchRecords(const QString& procedure, const QString& path, const FormBody& body,
                 const RecordStream::Handler& onRecord, QByteArrayView marker, bool* found,
                 const std::atomic<bool>* cancel)
{
    RecordStream records(u"<menuvlrs>", u"</menuvlrs>", onRecord);
    bool seen = false;
    // The marker may straddle two pieces: the end of the last piece is kept in front of the next.
    QByteArray tail;
    const BodySink onPiece = [&](QByteArrayView piece) {
        records.feed(piece);
        if (marker.isEmpty() || seen)
            return;
        const qsizetype edge = std::min(piece.size(), marker.size() - 1);
        seen = piece.contains(marker) || QByteArray(tail + piece.first(edge)).contains(marker);
        tail = QByteArray(tail + piece.last(edge)).right(marker.size() - 1);
    };
    const int status = postAndLogStreamed(procedure, path, body, onPiece, QStringLiteral("_WinHttp"), cancel).status;
    if (found)
        *found = seen;
    records.finish();
    return status;
}

} // namespace tn
