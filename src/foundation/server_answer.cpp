/*
 * Reads values written as name[value]name, and records set between tags, out of a server's answer.
 * findServerToken and RecordReader hand out views into the caller's text without copying, so that
 * text must outlive them; ServerToken returns a copy. RecordReader moves through the answer with
 * m_pos, where -1 means that no record is left.
 */
#include "foundation/server_answer.h"

namespace tn {

int tokenCount(QStringView text, QStringView tag)
{
    if (text.isEmpty() || tag.isEmpty())
        return 0;
    int count = 0;
    qsizetype pos = 0;
    while ((pos = text.indexOf(tag, pos)) >= 0) {
        ++count;
        // Matches do not overlap: "aa" is counted twice in "aaaa", not three times.
        pos += tag.size();
    }
    return count;
}

QString GetTokenCount(const QString& text, const QString& tag)
{
    return QString::number(tokenCount(text, tag));
}

std::optional<QStringView> findServerToken(QStringView text, QStringView name)
{
    if (name.isEmpty())
        return std::nullopt;
    // name + "[" without building a new string for each lookup.
    qsizetype pos = 0;
    qsizetype valueStart = -1;
    while ((pos = text.indexOf(name, pos)) >= 0) {
        const qsizetype bracket = pos + name.size();
        if (bracket < text.size() && text[bracket] == QLatin1Char('[')) {
            valueStart = bracket + 1;
            break;
        }
        pos += 1;
    }
    if (valueStart < 0)
        return std::nullopt;
    qsizetype end = valueStart;
    while ((end = text.indexOf(QLatin1Char(']'), end)) >= 0) {
        // A "]" closes the value only when the name follows it, so a value may hold brackets:
        // "memo[a]b]memo" gives "a]b".
        if (text.mid(end + 1).startsWith(name))
            return text.mid(valueStart, end - valueStart);
        ++end;
    }
    // Without a closing "]name" the value runs to the end of the text.
    return text.mid(valueStart);
}

QString ServerToken(QStringView text, QStringView name, const QString& def)
{
    if (auto value = findServerToken(text, name))
        return value->toString();
    return def;
}

bool answerSucceeded(const QString& answer)
{
    return answer.contains(QStringLiteral("성공"));
}

RecordReader::RecordReader(QStringView answer, QStringView openTag, QStringView closeTag)
    : m_answer(answer)
    , m_open(openTag)
    , m_close(closeTag)
{
}

std::optional<QStringView> RecordReader::next()
{
    if (m_pos < 0 || m_open.isEmpty())
        return std::nullopt;
    const qsizetype open = m_answer.indexOf(m_open, m_pos);
    if (open < 0) {
        m_pos = -1;
        return std::nullopt;
    }
    const qsizetype start = open + m_open.size();
    const qsizetype nextOpen = m_answer.indexOf(m_open, start);
    // The piece stops at the next open tag before the close tag is sought, so a record without its
    // close tag does not swallow the next: "<r>a<r>b</r>" gives "a", then "b".
    const qsizetype pieceEnd = nextOpen < 0 ? m_answer.size() : nextOpen;
    const QStringView piece = m_answer.mid(start, pieceEnd - start);
    const qsizetype close = m_close.isEmpty() ? -1 : piece.indexOf(m_close);
    m_pos = nextOpen < 0 ? -1 : nextOpen;
    return close < 0 ? piece : piece.left(close);
}

int RecordReader::count() const
{
    return tokenCount(m_answer, m_open);
}

} // namespace tn
