#pragma once

#include "foundation/service/loaded.h"
#include "foundation/service/server_answer.h"

#include <QByteArrayView>
#include <QString>

#include <atomic>

namespace tn {

class FormBody;
struct LoginValues;

// Posts a list request of the history rebuild and hands each "<menuvlrs>" record of the answer to
// onRecord as it arrives (the answers hold the shop's whole history, too long to keep as one
// text), posted with login (a copy of the login values: see postAndLogStreamed). The request and
// the answer are logged on "_WinHttp" under procedure. Returns the number of records handed out,
// or the reason the list did not come back, which the caller logs: a list that handed out
// records came back with a 200 answer; one without records must hold listMarker when one is
// given (the counts a waiting list always carries), else it is judged by its head, the empty
// answer being the empty list and a refusal or a server's warning none (see ServiceAnswer).
// Records of a list that did not come back were still handed out and must be thrown away.
// Setting *cancel ends the fetch early, with the reason "취소됨".
Loaded<int> fetchRecords(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body,
                         const RecordStream::Handler& onRecord, QByteArrayView listMarker = {},
                         const std::atomic<bool>* cancel = nullptr);

} // namespace tn
