/*
 * Turns the status, body and transport result of one answer into verdicts: a write is done,
 * refused or unknown, and a load succeeds or gives a reason text. Each word test goes through
 * holds, which picks the body form to search. Nothing here changes the answer, so the judgements
 * can be asked for in any order and repeated.
 */
#include "foundation/service/service_answer.h"

#include <algorithm>

namespace tn {

namespace {
const QString& successWord()
{
    static const QString word = QStringLiteral("성공");
    return word;
}

const QString& refusalWord()
{
    static const QString word = QStringLiteral("실패");
    return word;
}

} // namespace

bool ServiceAnswer::holds(QStringView word) const
{
    // The bytes win when both forms are filled: the text is then not searched.
    if (bytes.isEmpty())
        return text.contains(word);
    // The UTF-8 of a word stands in the UTF-8 of a text exactly where the word stands in it.
    return QByteArrayView(bytes).contains(QByteArrayView(word.toUtf8()));
}

bool ServiceAnswer::writeSucceeded() const
{
    return status == 200 && holds(successWord());
}

bool ServiceAnswer::writeAnswered() const
{
    const bool refused = holds(refusalWord()) && !holds(successWord());
    return status == 200 && !emptyBody() && !refused && !serverError();
}

bool ServiceAnswer::unconfirmed() const
{
    if (status == 0)
        return sent;
    return status >= 500 && status < 600;
}

WriteOutcome ServiceAnswer::writeOutcome(WriteProof proof) const
{
    const bool done = proof == WriteProof::SuccessWord ? writeSucceeded() : writeAnswered();
    if (done)
        return WriteOutcome::Done;
    // A 200 without its proof ends as Refused, since unconfirmed covers only 5xx and a sent
    // request with status 0. So 503 gives Unknown and 404 gives Refused.
    return unconfirmed() ? WriteOutcome::Unknown : WriteOutcome::Refused;
}

Loaded<void> ServiceAnswer::loaded(const DataMarks& data, bool dataFound) const
{
    if (status != 200)
        return std::unexpected(unansweredReason());
    if (emptyBody())
        return std::unexpected(QStringLiteral("빈 응답"));
    // The order of the checks picks the reason: a body with both a PHP warning and "실패" is
    // reported as a server error.
    if (serverError())
        return std::unexpected(QStringLiteral("서버 오류"));
    if (refusedLoad(data, dataFound))
        return std::unexpected(QStringLiteral("서비스가 거절함"));
    if (!dataFound)
        return std::unexpected(QStringLiteral("자료 없음"));
    return {};
}

Loaded<void> ServiceAnswer::listLoaded(const DataMarks& data, bool recordsFound) const
{
    // Only a body of zero length is the empty list; one of blanks goes on to loaded and fails
    // there when recordsFound is false.
    if (status == 200 && emptyBody())
        return {};
    return loaded(data, recordsFound);
}

Loaded<void> ServiceAnswer::streamLoaded(bool dataFound) const
{
    if (status != 200)
        return std::unexpected(unansweredReason());
    if (!dataFound)
        return std::unexpected(QStringLiteral("자료 없음"));
    return {};
}

QString ServiceAnswer::unansweredReason() const
{
    if (status != 0)
        return QStringLiteral("HTTP ") + QString::number(status);
    return failure.isEmpty() ? QStringLiteral("응답 없음") : failure;
}

bool ServiceAnswer::serverError() const
{
    // What PHP prints when display_errors is on; the shop's pages print nothing of the kind.
    static const QString lines[] = {
        QStringLiteral("<b>Warning</b>:"),
        QStringLiteral("<b>Fatal error</b>:"),
        QStringLiteral("<b>Parse error</b>:"),
        QStringLiteral("<b>Notice</b>:"),
    };
    for (const QString& line : lines) {
        if (holds(line))
            return true;
    }
    return false;
}

bool ServiceAnswer::refusedLoad(const DataMarks& data, bool dataFound) const
{
    // Once marks are named, dataFound has no say here: "실패" without a mark is a refusal even if
    // the reader found something.
    const bool holdsData =
        data.isEmpty() ? dataFound : std::any_of(data.begin(), data.end(), [this](QStringView mark) { return holds(mark); });
    return holds(refusalWord()) && !holdsData;
}

bool ServiceAnswer::says(QStringView word) const
{
    return status == 200 && holds(word);
}

bool ServiceAnswer::confirmsNothing() const
{
    // A 500 with an empty body gives false here, though unconfirmed is true for it.
    return (status == 0 || status == 200) && text.trimmed().isEmpty() && QByteArrayView(bytes).trimmed().isEmpty();
}

} // namespace tn
