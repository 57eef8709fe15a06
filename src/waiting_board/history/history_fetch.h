#pragma once

#include "foundation/service/server_answer.h"
#include "foundation/service/service_answer.h"

#include <QByteArrayView>
#include <QString>

#include <atomic>

namespace tn {

class FormBody;
struct LoginValues;

// Posts a list request of the history rebuild and hands each "<menuvlrs>" record of the answer to
// onRecord as it arrives (the answers hold the shop's whole history, too long to keep as one
// text), posted with login (a copy of the login values: see postAndLogStreamed). The request and
// the answer are logged on "_WinHttp" under procedure. Returns the answer without its text (see
// ServiceAnswer::streamLoaded); records of an answer that did not load were still handed out and
// must be thrown away.
// When marker is given, *found tells whether the answer holds that text anywhere. Setting
// *cancel ends the fetch early, as an answer that did not come back.
ServiceAnswer fetchRecords(const LoginValues& login, const QString& procedure, const QString& path,
                           const FormBody& body, const RecordStream::Handler& onRecord, QByteArrayView marker = {},
                           bool* found = nullptr, const std::atomic<bool>* cancel = nullptr);

} // namespace tn
