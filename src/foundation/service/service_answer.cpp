#include "foundation/service/service_answer.h"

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

bool holdsAny(const QString& text, const DataMarks& data)
{
    for (const QStringView mark : data) {
        if (text.contains(mark))
            return true;
    }
    return false;
}
} // namespace

bool ServiceAnswer::writeSucceeded() const
{
    return status == 200 && text.contains(successWord());
}

bool ServiceAnswer::writeAnswered() const
{
    return status == 200 && !text.isEmpty() && !refused() && !serverError();
}

bool ServiceAnswer::loaded(const DataMarks& data) const
{
    return status == 200 && !text.isEmpty() && !serverError() && !refusedLoad(data);
}

bool ServiceAnswer::listLoaded(const DataMarks& data) const
{
    return answeredEmpty() || loaded(data);
}

bool ServiceAnswer::loadedWith(QStringView marker) const
{
    return loadedHolding(text.contains(marker));
}

bool ServiceAnswer::loadedHolding(bool dataFound) const
{
    return status == 200 && dataFound && !serverError();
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
        if (text.contains(line))
            return true;
    }
    return false;
}

bool ServiceAnswer::refusedLoad(const DataMarks& data) const
{
    return status == 200 && text.contains(refusalWord()) && !holdsAny(text, data);
}

bool ServiceAnswer::refused() const
{
    return status == 200 && text.contains(refusalWord()) && !text.contains(successWord());
}

bool ServiceAnswer::says(QStringView word) const
{
    return status == 200 && mentions(word);
}

bool ServiceAnswer::mentions(QStringView word) const
{
    return text.contains(word);
}

bool ServiceAnswer::answeredEmpty() const
{
    return status == 200 && text.isEmpty();
}

bool ServiceAnswer::confirmsNothing() const
{
    return (status == 0 || status == 200) && text.trimmed().isEmpty();
}

bool ServiceAnswer::streamLoaded() const
{
    return status == 200;
}

} // namespace tn
