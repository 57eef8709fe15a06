#include "foundation/service/service_answer.h"

namespace tn {

namespace {
const QString& successWord()
{
    static const QString word = QStringLiteral("성공");
    return word;
}
} // namespace

bool ServiceAnswer::writeSucceeded() const
{
    return status == 200 && text.contains(successWord());
}

bool ServiceAnswer::writeAnswered() const
{
    return loaded() && !refused();
}

bool ServiceAnswer::loaded() const
{
    return status == 200 && !text.isEmpty();
}

bool ServiceAnswer::refused() const
{
    return status == 200 && text.contains(QStringLiteral("실패")) && !text.contains(successWord());
}

} // namespace tn
