#pragma once

// The road of a write to the shop's service: sent once, judged done, refused or unknown in one
// place, an unknown one written to the log, and known to be on its way while it goes (the
// questions of 로그아웃 and 종료 say so).

#include "foundation/message_box.h"
#include "foundation/service/form_body.h"
#include "foundation/service/service_answer.h"

#include <QString>

namespace tn {

// While one lives, a write is on its way. postWrite and sendWrite hold one; a write that takes
// another road (an upload, the bulk message) holds its own around its request.
class WriteOnItsWay
{
public:
    WriteOnItsWay();
    ~WriteOnItsWay();
    WriteOnItsWay(const WriteOnItsWay&) = delete;
    WriteOnItsWay& operator=(const WriteOnItsWay&) = delete;
};

// Some write has gone out and its answer has not come back yet.
bool writeOnItsWay();

// The usual road of a write: logged and sent as postAndLog does, then judged by proof; an
// unknown outcome is written once to the main log ("procedure() ... 저장되었는지 알 수
// 없습니다. (reason)").
WriteOutcome postWrite(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body,
                       WriteProof proof = WriteProof::SuccessWord, const QString& channel = QStringLiteral("_WinHttp"));

// postWrite for a caller that reads more of the answer than its outcome ("이미", "초과"): the
// answer itself, the unknown outcome already logged. Judge it with answer.writeOutcome(proof).
ServiceAnswer sendWrite(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body,
                        WriteProof proof = WriteProof::SuccessWord, const QString& channel = QStringLiteral("_WinHttp"));

// outcome, after writing it to the main log when it is unknown (for a write of its own road).
WriteOutcome loggedWriteOutcome(const QString& procedure, const ServiceAnswer& answer, WriteOutcome outcome);

// What a window says of a write whose outcome is unknown, in its place for a failure, before it
// reloads what it shows.
QString writeUnknownMessage();

// Whether a window reads again what it shows after a write: when done, or when unknown (said
// first: what is read shows whether the write was made). A refused write says refusal and is not
// read again, so what was typed stays.
bool reloadsAfter(WriteOutcome written, const QString& refusal, MsgIcon refusalIcon = MsgIcon::Warning);

// question, with the line that warns of a write on its way when one is (the questions of
// 로그아웃 and 종료: ending now cuts it, and nobody learns whether it was saved).
QString withWriteOnItsWayWarning(const QString& question);

} // namespace tn
