/*
 * Sends a write, judges its answer and turns the outcome into a log line, a message and the choice
 * to reload. WriteOnItsWay objects raise and lower one process-wide atomic count, which the
 * warning added to a question reads. postWrite runs through sendWrite, so both log an unknown
 * outcome in the same place.
 */
#include "foundation/service/writes.h"

#include "foundation/log.h"
#include "foundation/service/http_transport.h"

#include <atomic>

namespace tn {

namespace {
// A count, not a flag: when one of two overlapping writes ends, 2 falls to 1 and writeOnItsWay()
// stays true.
std::atomic<int>& writesOnTheirWay()
{
    static std::atomic<int> count {0};
    return count;
}

// Why nothing tells what became of the write: the status, or the transport's reason.
QString unknownReason(const ServiceAnswer& answer)
{
    // A status wins over the failure text: 502 gives "HTTP 502", while 0 falls through to the
    // transport's reason.
    if (answer.status != 0)
        return QStringLiteral("HTTP ") + QString::number(answer.status);
    const QString failure = answer.failure.isEmpty() ? QStringLiteral("응답 없음") : answer.failure;
    return QStringLiteral("보낸 뒤 ") + failure;
}
} // namespace

WriteOnItsWay::WriteOnItsWay()
{
    ++writesOnTheirWay();
}

WriteOnItsWay::~WriteOnItsWay()
{
    --writesOnTheirWay();
}

bool writeOnItsWay()
{
    return writesOnTheirWay().load() > 0;
}

WriteOutcome loggedWriteOutcome(const QString& procedure, const ServiceAnswer& answer, WriteOutcome outcome)
{
    if (outcome == WriteOutcome::Unknown)
        MsgLog(procedure + QStringLiteral("() ... 저장되었는지 알 수 없습니다. (") + unknownReason(answer)
               + QStringLiteral(")"));
    return outcome;
}

ServiceAnswer sendWrite(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body,
                        WriteProof proof, const QString& channel)
{
    ServiceAnswer answer;
    {
        // The inner block drops the count once postAndLog returns or throws, before the outcome is
        // judged and logged.
        const WriteOnItsWay onItsWay;
        answer = postAndLog(login, procedure, path, body, channel);
    }
    loggedWriteOutcome(procedure, answer, answer.writeOutcome(proof));
    return answer;
}

WriteOutcome postWrite(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body,
                       WriteProof proof, const QString& channel)
{
    // Judging the answer again here logs nothing; sendWrite has already done so.
    return sendWrite(login, procedure, path, body, proof, channel).writeOutcome(proof);
}

QString writeUnknownMessage()
{
    return QStringLiteral("저장되었는지 확인하지 못했습니다. 목록을 새로 불러 확인해주세요.");
}

bool reloadsAfter(WriteOutcome written, const QString& refusal, MsgIcon refusalIcon)
{
    if (written == WriteOutcome::Refused) {
        MsgBox::show(refusal, MsgButtons::Ok, refusalIcon);
        return false;
    }
    // Unknown warns, then returns true just as a done write does silently.
    if (written == WriteOutcome::Unknown)
        MsgBox::show(writeUnknownMessage(), MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

QString withWriteOnItsWayWarning(const QString& question)
{
    if (!writeOnItsWay())
        return question;
    return question + QStringLiteral("\n\n저장 중인 작업이 있습니다. 지금 끝내면 저장되었는지 알 수 없습니다.");
}

} // namespace tn
