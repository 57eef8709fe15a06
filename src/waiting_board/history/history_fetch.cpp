#include "waiting_board/history/history_fetch.h"

#include "foundation/service/http_transport.h"

namespace tn {

ServiceAnswer fetchRecords(const LoginValues& login, const QString& procedure, const QString& path,
                           const FormBody& body, const RecordStream::Handler& onRecord, QByteArrayView marker,
                           bool* found, const std::atomic<bool>* cancel)
{
    RecordStream records(u"<menuvlrs>", u"</menuvlrs>", onRecord);
    MarkerSearch search(marker);
    const BodySink onPiece = [&](QByteArrayView piece) {
        records.feed(piece);
        search.feed(piece);
    };
    ServiceAnswer answer =
        postAndLogStreamed(login, procedure, path, body, onPiece, QStringLiteral("_WinHttp"), cancel);
    if (found)
        *found = search.found();
    records.finish();
    return answer;
}

} // namespace tn
