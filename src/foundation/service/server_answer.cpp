#include "foundation/service/server_answer.h"

#include <algorithm>

namespace tn {

namespace {

// The index of the character a search is anchored on: a bracket or tag character when the
// needle has one (they are rare in answers, so few candidates need a full comparison).
qsizetype anchorOf(QStringView needle)
{
    for (qsizetype i = 0; i < needle.size(); ++i) {
        const char16_t c = needle[i].unicode();
        if (c == u'[' || c == u']' || c == u'<' || c == u'>')
            return i;
    }
    return 0;
}

// The first occurrence of needle in text at or after from (-1: none), exact and case-sensitive.
// Searching for one character is vectorised in Qt, a general substring search of a short
// needle is not; the answers of long lists are read with this many times per record.
qsizetype findFrom(QStringView text, QStringView needle, qsizetype from, qsizetype anchor)
{
    const qsizetype size = needle.size();
    if (size == 0 || from < 0 || text.size() - from < size)
        return -1;
    const QChar anchorChar = needle[anchor];
    const qsizetype lastAnchor = text.size() - size + anchor;
    for (qsizetype pos = from + anchor; pos <= lastAnchor; ++pos) {
        pos = text.indexOf(anchorChar, pos);
        if (pos < 0 || pos > lastAnchor)
            return -1;
        const qsizetype start = pos - anchor;
        if (std::equal(needle.begin(), needle.end(), text.begin() + start))
            return start;
    }
    return -1;
}

qsizetype findFrom(QStringView text, QStringView needle, qsizetype from = 0)
{
    return findFrom(text, needle, from, anchorOf(needle));
}

} // namespace

int tokenCount(QStringView text, QStringView tag)
{
    if (text.isEmpty() || tag.isEmpty())
        return 0;
    const qsizetype anchor = anchorOf(tag);
    int count = 0;
    qsizetype pos = 0;
    while ((pos = findFrom(text, tag, pos, anchor)) >= 0) {
        ++count;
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
    // The first name + "[" is the first "[" with name right before it; the value ends at the
    // first "]" + name after it. Records are short, so a plain walk over the characters beats
    // a library search per candidate, and neither needle has to be built as a string.
    const char16_t* chars = text.utf16();
    const char16_t* nameChars = name.utf16();
    const qsizetype size = text.size();
    const qsizetype nameSize = name.size();
    const auto nameAt = [&](qsizetype at) {
        return chars[at] == nameChars[0] && std::equal(nameChars + 1, nameChars + nameSize, chars + at + 1);
    };
    qsizetype valueStart = -1;
    for (qsizetype i = nameSize; i < size; ++i) {
        if (chars[i] == u'[' && nameAt(i - nameSize)) {
            valueStart = i + 1;
            break;
        }
    }
    if (valueStart < 0)
        return std::nullopt;
    for (qsizetype i = valueStart; i + nameSize < size; ++i) {
        if (chars[i] == u']' && nameAt(i + 1))
            return text.mid(valueStart, i - valueStart);
    }
    return text.mid(valueStart);
}

QString ServerToken(QStringView text, QStringView name, const QString& def)
{
    if (auto value = findServerToken(text, name))
        return value->toString();
    return def;
}

std::optional<QString> optionalToken(QStringView text, QStringView name)
{
    if (auto value = findServerToken(text, name))
        return value->toString();
    return std::nullopt;
}

std::optional<QStringView> textBetween(QStringView text, QStringView open, QStringView close,
                                       MissingClose missingClose, qsizetype from)
{
    const qsizetype start = text.indexOf(open, from);
    if (start < 0)
        return std::nullopt;
    const qsizetype valueStart = start + open.size();
    const qsizetype end = text.indexOf(close, valueStart);
    if (end < 0) {
        if (missingClose == MissingClose::NoValue)
            return std::nullopt;
        return text.mid(valueStart);
    }
    return text.mid(valueStart, end - valueStart);
}

RecordReader::RecordReader(QStringView answer, QStringView openTag, QStringView closeTag)
    : m_answer(answer)
    , m_open(openTag.toString())
    , m_close(closeTag.toString())
{
}

std::optional<QStringView> RecordReader::next()
{
    if (m_pos < 0 || m_open.isEmpty())
        return std::nullopt;
    const qsizetype open = findFrom(m_answer, m_open, m_pos);
    if (open < 0) {
        m_pos = -1;
        return std::nullopt;
    }
    // The record ends at its closing tag, or at the next opening tag when that comes first.
    const qsizetype start = open + m_open.size();
    const qsizetype nextOpen = findFrom(m_answer, m_open, start);
    const qsizetype pieceEnd = nextOpen < 0 ? m_answer.size() : nextOpen;
    const QStringView piece = m_answer.mid(start, pieceEnd - start);
    const qsizetype close = m_close.isEmpty() ? -1 : findFrom(piece, m_close);
    m_pos = nextOpen;
    return close < 0 ? piece : piece.left(close);
}

int RecordReader::count() const
{
    return tokenCount(m_answer, m_open);
}

RecordStream::RecordStream(QStringView openTag, QStringView closeTag, Handler handler)
    : m_open(openTag.toUtf8())
    , m_close(closeTag.toUtf8())
    , m_handler(std::move(handler))
{
}

void RecordStream::emitRecord(QByteArrayView piece)
{
    const qsizetype close = m_close.isEmpty() ? -1 : piece.indexOf(m_close);
    const QString record = QString::fromUtf8(close < 0 ? piece : piece.first(close));
    ++m_count;
    m_handler(record);
}

void RecordStream::feed(QByteArrayView piece)
{
    if (m_open.isEmpty())
        return;
    m_buffer.append(piece);
    qsizetype start = 0;
    for (;;) {
        // The opening tag that starts the next record (or ends the one being read); the search
        // goes on from where the last piece left it, less a tag that may straddle the pieces.
        const qsizetype from = std::max(start, m_scanned);
        const qsizetype open = QByteArrayView(m_buffer).indexOf(m_open, from);
        if (open < 0) {
            m_scanned = std::max(start, m_buffer.size() - m_open.size() + 1);
            break;
        }
        if (m_inRecord)
            emitRecord(QByteArrayView(m_buffer).sliced(start, open - start));
        m_inRecord = true;
        start = open + m_open.size();
        m_scanned = start;
    }
    // Text before the first record is never needed: keep only what may begin a tag.
    if (!m_inRecord)
        start = m_scanned;
    m_buffer.remove(0, start);
    m_scanned -= start;
}

void RecordStream::finish()
{
    if (m_inRecord)
        emitRecord(m_buffer);
    m_inRecord = false;
    m_buffer.clear();
    m_scanned = 0;
}

} // namespace tn
