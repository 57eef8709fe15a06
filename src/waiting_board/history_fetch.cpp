#include "waiting_board/history_fetch.h"

#include "foundation/http_transport.h"

namespace tn {

int fetchRecords(const QString& procedure, const QString& path, const FormBody& body,
                 const RecordStream::Handler& onRecord)
{
    RecordStream records(u"<menuvlrs>", u"</menuvlrs>", onRecord);
    int status = 0;
    postAndLogStreamed(procedure, path, body, [&](QByteArrayView piece) { records.feed(piece); },
                       QStringLiteral("_WinHttp"), &status);
    records.finish();
    return status;
}

} // namespace tn
