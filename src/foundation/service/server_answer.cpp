#include "foundation/service/server_answer.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tn {

namespace {

// The characters of a text or the bytes of its UTF-8, which the searches below read alike: the
// tags, brackets and names they look for are ASCII, so in UTF-8 they are bytes of their own.
inline const char16_t* unitsOf(QStringView text)
{
    return text.utf16();
}
inline const char* unitsOf(QByteArrayView text)
{
    return text.data();
}

// The first c in text at or after from (-1: none). The characters searched for in answers stand
// a few dozen characters apart: an inline sweep of a block at a time costs less there than a
// call into the library's search.
template <typename View, typename Unit>
inline qsizetype findChar(View text, Unit c, qsizetype from)
{
    const auto* units = unitsOf(text);
    const qsizetype size = text.size();
    qsizetype i = std::max<qsizetype>(from, 0);
#if defined(__SSE2__)
    if constexpr (sizeof(*units) == 1) {
        const __m128i wanted = _mm_set1_epi8(char(c));
        for (; i + 16 <= size; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
            if (mask != 0)
                return i + std::countr_zero(mask);
        }
    } else {
        const __m128i wanted = _mm_set1_epi16(short(c));
        for (; i + 8 <= size; i += 8) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted)));
            if (mask != 0)
                return i + std::countr_zero(mask) / 2;
        }
    }
#endif
    for (; i < size; ++i) {
        if (units[i] == c)
            return i;
    }
    return -1;
}

// The index of the character a search is anchored on: a bracket or tag character when the
// needle has one (they are rare in answers, so few candidates need a full comparison).
template <typename View>
qsizetype anchorOf(View needle)
{
    const auto* units = unitsOf(needle);
    for (qsizetype i = 0; i < needle.size(); ++i) {
        const auto c = units[i];
        if (c == '[' || c == ']' || c == '<' || c == '>')
            return i;
    }
    return 0;
}

// The first occurrence of needle in text at or after from (-1: none), exact and case-sensitive.
// Searching for one character is vectorised in Qt, a general substring search of a short
// needle is not; the answers of long lists are read with this many times per record.
template <typename View>
qsizetype findFrom(View text, View needle, qsizetype from, qsizetype anchor)
{
    const qsizetype size = needle.size();
    if (size == 0 || from < 0 || text.size() - from < size)
        return -1;
    const auto* units = unitsOf(text);
    const auto* needleUnits = unitsOf(needle);
    const auto anchorUnit = needleUnits[anchor];
    const qsizetype lastAnchor = text.size() - size + anchor;
    for (qsizetype pos = from + anchor; pos <= lastAnchor; ++pos) {
        pos = findChar(text, anchorUnit, pos);
        if (pos < 0 || pos > lastAnchor)
            return -1;
        const qsizetype start = pos - anchor;
        if (std::equal(needleUnits, needleUnits + size, units + start))
            return start;
    }
    return -1;
}

template <typename View>
qsizetype findFrom(View text, View needle, qsizetype from = 0)
{
    return findFrom(text, needle, from, anchorOf(needle));
}

// Whether name stands in text at position at (which may lie past the end). Names and tags are
// a few characters: a plain loop beats a call to memcmp.
template <typename View>
inline bool nameAt(View text, qsizetype at, View name)
{
    const qsizetype size = name.size();
    if (at < 0 || text.size() - at < size)
        return false;
    const auto* chars = text.data() + at;
    const auto* nameChars = name.data();
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i] != nameChars[i])
            return false;
    }
    return true;
}

// Whether a text that starts with inner could begin inside outer, after its first character.
bool canStartInside(QStringView inner, QStringView outer)
{
    for (qsizetype k = 1; k < outer.size(); ++k) {
        if (outer[k] != inner[0])
            continue;
        const QStringView rest = outer.sliced(k);
        if (rest.startsWith(inner) || inner.startsWith(rest))
            return true;
    }
    return false;
}

// How often tag occurs in text (or in its bytes), occurrences not overlapping.
template <typename View>
int countOf(View text, View tag)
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

} // namespace

int tokenCount(QStringView text, QStringView tag)
{
    return countOf(text, tag);
}

int tokenCount(QByteArrayView text, QByteArrayView tag)
{
    return countOf(text, tag);
}

QString GetTokenCount(const QString& text, const QString& tag)
{
    return QString::number(tokenCount(text, tag));
}

namespace {
template <typename View>
std::optional<View> tokenIn(View text, View name)
{
    if (name.isEmpty())
        return std::nullopt;
    // The first name + "[" is the first "[" with name right before it; the value ends at the
    // first "]" + name after it. The search jumps from bracket to bracket (a vectorised
    // one-character search) and compares the name only there.
    const qsizetype size = text.size();
    const qsizetype nameSize = name.size();
    qsizetype valueStart = -1;
    for (qsizetype i = nameSize; (i = findChar(text, '[', i)) >= 0; ++i) {
        if (nameAt(text, i - nameSize, name)) {
            valueStart = i + 1;
            break;
        }
    }
    if (valueStart < 0)
        return std::nullopt;
    for (qsizetype i = valueStart; (i = findChar(text, ']', i)) >= 0 && i + nameSize < size; ++i) {
        if (nameAt(text, i + 1, name))
            return text.sliced(valueStart, i - valueStart);
    }
    return text.sliced(valueStart);
}
} // namespace

std::optional<QStringView> findServerToken(QStringView text, QStringView name)
{
    return tokenIn(text, name);
}

std::optional<QByteArrayView> findServerToken(QByteArrayView text, QByteArrayView name)
{
    return tokenIn(text, name);
}

template <typename View>
void BasicRecordTokens<View>::reset(View record)
{
    m_record = record;
    m_opens.clear();
    m_closes.clear();
    const auto* units = unitsOf(record);
    const qsizetype size = record.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // A block at a time: brackets are a few in a hundred characters of a record.
    if constexpr (sizeof(*units) == 1) {
        const __m128i open = _mm_set1_epi8('[');
        const __m128i close = _mm_set1_epi8(']');
        for (; i + 16 <= size; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            auto mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, open), _mm_cmpeq_epi8(block, close))));
            for (; mask != 0; mask &= mask - 1) {
                const qsizetype at = i + std::countr_zero(mask);
                (units[at] == '[' ? m_opens : m_closes).push_back(at);
            }
        }
    } else {
        const __m128i open = _mm_set1_epi16(short(u'['));
        const __m128i close = _mm_set1_epi16(short(u']'));
        for (; i + 8 <= size; i += 8) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            auto mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(block, open), _mm_cmpeq_epi16(block, close))));
            while (mask != 0) {
                const qsizetype at = i + std::countr_zero(mask) / 2;
                (units[at] == u'[' ? m_opens : m_closes).push_back(at);
                mask &= mask - 1;
                mask &= mask - 1; // both bytes of the character
            }
        }
    }
#endif
    for (; i < size; ++i) {
        if (units[i] == '[')
            m_opens.push_back(i);
        else if (units[i] == ']')
            m_closes.push_back(i);
    }
}

template <typename View>
std::optional<View> BasicRecordTokens<View>::find(View name) const
{
    // The same reading as findServerToken, over the bracket positions only.
    if (name.isEmpty())
        return std::nullopt;
    const qsizetype size = m_record.size();
    const qsizetype nameSize = name.size();
    qsizetype valueStart = -1;
    for (const qsizetype at : m_opens) {
        if (at >= nameSize && nameAt(m_record, at - nameSize, name)) {
            valueStart = at + 1;
            break;
        }
    }
    if (valueStart < 0)
        return std::nullopt;
    for (auto it = std::lower_bound(m_closes.begin(), m_closes.end(), valueStart);
         it != m_closes.end() && *it + nameSize < size; ++it) {
        if (nameAt(m_record, *it + 1, name))
            return m_record.sliced(valueStart, *it - valueStart);
    }
    return m_record.sliced(valueStart);
}

template <typename View>
QString BasicRecordTokens<View>::text(View name, const QString& def) const
{
    if (auto value = find(name))
        return answerText(*value);
    return def;
}

template class BasicRecordTokens<QStringView>;
template class BasicRecordTokens<QByteArrayView>;

namespace {
std::vector<QByteArray> copiesOf(std::initializer_list<QByteArrayView> names)
{
    std::vector<QByteArray> out;
    for (const QByteArrayView name : names)
        out.push_back(name.toByteArray());
    return out;
}
} // namespace

Utf8RecordTokens::Utf8RecordTokens(std::initializer_list<QByteArrayView> names)
    : Utf8RecordTokens(copiesOf(names))
{
}

Utf8RecordTokens::Utf8RecordTokens(const std::vector<QByteArray>& names)
    : m_names(names)
    , m_starts(names.size(), -1)
{
    Q_ASSERT(names.size() <= 64);
    for (size_t i = 0; i < m_names.size() && i < 64; ++i) {
        const QByteArray& name = m_names[i];
        const qsizetype size = name.size();
        if (size == 0)
            continue; // never found
        m_named |= quint64(1) << i;
        if (size == 1)
            m_byLast[uchar(name[0])] |= quint64(1) << i;
        else
            m_byTail[tailOf(uchar(name[size - 2]), uchar(name[size - 1]))] |= quint64(1) << i;
    }
}

void Utf8RecordTokens::reset(QByteArrayView record)
{
    m_record = record;
    std::fill(m_starts.begin(), m_starts.end(), -1);
    // As findServerToken: each name's value starts after the first "[" with the name right
    // before it. The bytes before each bracket pick the few names that may end there.
    const char* const bytes = record.data();
    quint64 missing = m_named;
    for (qsizetype at = 1; missing != 0 && (at = findChar(record, '[', at)) >= 0; ++at) {
        const uchar last = uchar(bytes[at - 1]);
        quint64 candidates = m_byLast[last];
        if (at >= 2)
            candidates |= m_byTail[tailOf(uchar(bytes[at - 2]), last)];
        for (candidates &= missing; candidates != 0; candidates &= candidates - 1) {
            const int i = std::countr_zero(candidates);
            const QByteArrayView name(m_names[size_t(i)]);
            if (at >= name.size() && nameAt(record, at - name.size(), name)) {
                m_starts[size_t(i)] = at + 1;
                missing &= ~(quint64(1) << i);
            }
        }
    }
}

std::optional<QByteArrayView> Utf8RecordTokens::find(size_t index) const
{
    const qsizetype valueStart = m_starts[index];
    if (valueStart < 0)
        return std::nullopt;
    // The value ends at the first "]" after its start with the name right after it.
    const QByteArrayView name(m_names[index]);
    const qsizetype size = m_record.size();
    const qsizetype nameSize = name.size();
    for (qsizetype i = valueStart; (i = findChar(m_record, ']', i)) >= 0 && i + nameSize < size; ++i) {
        if (nameAt(m_record, i + 1, name))
            return m_record.sliced(valueStart, i - valueStart);
    }
    return m_record.sliced(valueStart);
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

QString ServerToken(QByteArrayView text, QByteArrayView name, const QString& def)
{
    if (auto value = findServerToken(text, name))
        return QString::fromUtf8(*value);
    return def;
}

std::optional<QString> optionalToken(QByteArrayView text, QByteArrayView name)
{
    if (auto value = findServerToken(text, name))
        return QString::fromUtf8(*value);
    return std::nullopt;
}

namespace {
template <typename View>
std::optional<View> between(View text, View open, View close, MissingClose missingClose, qsizetype from)
{
    // The tags of the answers' texts are short and start with a rare character: the anchored
    // search beats the library's general one (which keeps the cases of an empty tag or a
    // position counted from the end).
    const auto search = [&text](View needle, qsizetype at) {
        return needle.isEmpty() || at < 0 ? text.indexOf(needle, at) : findFrom(text, needle, at);
    };
    const qsizetype start = search(open, from);
    if (start < 0)
        return std::nullopt;
    const qsizetype valueStart = start + open.size();
    const qsizetype end = search(close, valueStart);
    if (end < 0) {
        if (missingClose == MissingClose::NoValue)
            return std::nullopt;
        return text.sliced(valueStart);
    }
    return text.sliced(valueStart, end - valueStart);
}
} // namespace

std::optional<QStringView> textBetween(QStringView text, QStringView open, QStringView close,
                                       MissingClose missingClose, qsizetype from)
{
    return between(text, open, close, missingClose, from);
}

std::optional<QByteArrayView> textBetween(QByteArrayView text, QByteArrayView open, QByteArrayView close,
                                          MissingClose missingClose, qsizetype from)
{
    return between(text, open, close, missingClose, from);
}

namespace {
// The units of a tag as a reader of View keeps them: the characters of the text, or the bytes
// of its UTF-8.
template <typename Unit>
QVarLengthArray<Unit, 16> tagUnits(QStringView tag)
{
    if constexpr (sizeof(Unit) == 2) {
        return QVarLengthArray<Unit, 16>(tag.utf16(), tag.utf16() + tag.size());
    } else {
        const QByteArray utf8 = tag.toUtf8();
        return QVarLengthArray<Unit, 16>(utf8.begin(), utf8.end());
    }
}
} // namespace

template <typename View>
BasicRecordReader<View>::BasicRecordReader(View answer, QStringView open, QStringView close)
    : m_answer(answer)
    , m_openTag(tagUnits<Unit>(open))
    , m_closeTag(tagUnits<Unit>(close))
    , m_openAnchor(anchorOf(open))
{
    // The places found in the tags' characters hold for their units: tags of ASCII alone.
    m_oneWalk = !open.isEmpty() && !close.isEmpty() && anchorOf(close) == m_openAnchor && m_openAnchor < close.size()
        && close[m_openAnchor] == open[m_openAnchor] && !canStartInside(open, close)
        && m_openTag.size() == open.size() && m_closeTag.size() == close.size();
    if (m_openTag.size() != open.size())
        m_openAnchor = anchorOf(openTag());
}

template <typename View>
std::optional<View> BasicRecordReader<View>::next()
{
    if (m_pos < 0 || openTag().isEmpty())
        return std::nullopt;
    const qsizetype open = findFrom(m_answer, openTag(), m_pos, m_openAnchor);
    if (open < 0) {
        m_pos = -1;
        return std::nullopt;
    }
    // The record ends at its closing tag, or at the next opening tag when that comes first.
    const qsizetype start = open + openTag().size();
    if (m_oneWalk) {
        // Every tag of either kind has the anchor character at the same place: the first
        // candidate that is one of them ends the record, and the next record is searched
        // from there.
        const Unit anchorUnit = m_openTag[m_openAnchor];
        for (qsizetype pos = start + m_openAnchor; (pos = findChar(m_answer, anchorUnit, pos)) >= 0; ++pos) {
            const qsizetype at = pos - m_openAnchor;
            if (nameAt(m_answer, at, openTag())) {
                m_pos = at;
                return m_answer.sliced(start, at - start);
            }
            if (nameAt(m_answer, at, closeTag())) {
                m_pos = at + closeTag().size();
                return m_answer.sliced(start, at - start);
            }
        }
        m_pos = -1;
        return m_answer.sliced(start);
    }
    const qsizetype nextOpen = findFrom(m_answer, openTag(), start);
    const qsizetype pieceEnd = nextOpen < 0 ? m_answer.size() : nextOpen;
    const View piece = m_answer.sliced(start, pieceEnd - start);
    const qsizetype close = closeTag().isEmpty() ? -1 : findFrom(piece, closeTag());
    m_pos = nextOpen;
    return close < 0 ? piece : piece.first(close);
}

template <typename View>
int BasicRecordReader<View>::count() const
{
    return tokenCount(m_answer, openTag());
}

template class BasicRecordReader<QStringView>;
template class BasicRecordReader<QByteArrayView>;

RecordStream::RecordStream(QStringView openTag, QStringView closeTag, Handler handler)
    : m_open(openTag.toUtf8())
    , m_close(closeTag.toUtf8())
    , m_handler(std::move(handler))
    , m_anchor(anchorOf(QByteArrayView(m_open)))
{
    // As RecordReader: when both tags have their anchor character at the same place and the
    // opening one cannot begin inside the closing one, one walk over the candidates finds
    // whichever tag comes next, rather than a search for the opening tag and then, over the
    // same record again, one for the closing tag.
    m_oneWalk = !openTag.isEmpty() && !closeTag.isEmpty() && anchorOf(closeTag) == anchorOf(openTag)
        && anchorOf(openTag) < closeTag.size() && closeTag[anchorOf(openTag)] == openTag[anchorOf(openTag)]
        && !canStartInside(openTag, closeTag) && m_open.size() == openTag.size() && m_close.size() == closeTag.size();
}

void RecordStream::walk(bool last)
{
    const QByteArrayView buffer(m_buffer);
    const QByteArrayView open(m_open);
    const QByteArrayView close(m_close);
    const char anchorChar = m_open[m_anchor];
    const qsizetype longest = std::max(open.size(), close.size());
    qsizetype start = 0; // where the record being read starts, or the text not yet searched
    qsizetype pos = m_scanned + m_anchor;
    for (; (pos = findChar(buffer, anchorChar, pos)) >= 0; ++pos) {
        const qsizetype at = pos - m_anchor;
        if (!last && buffer.size() - at < longest)
            break; // a tag may be cut short here: looked at again with the next piece
        if (nameAt(buffer, at, open)) {
            if (m_inRecord) {
                ++m_count;
                m_handler(buffer.sliced(start, at - start));
            }
            m_inRecord = true;
            start = at + open.size();
            pos = start + m_anchor - 1;
        } else if (m_inRecord && nameAt(buffer, at, close)) {
            ++m_count;
            m_handler(buffer.sliced(start, at - start));
            m_inRecord = false;
            start = at + close.size();
            pos = start + m_anchor - 1;
        }
    }
    // The next search starts at the candidate it stopped at, or past every byte searched.
    m_scanned = pos >= 0 ? pos - m_anchor : std::max(start, buffer.size() - m_anchor);
    if (last && m_inRecord) {
        ++m_count;
        m_handler(buffer.sliced(start));
        m_inRecord = false;
    }
    // Text before a record is never needed: what is kept is the record being read, or what
    // is still to be searched.
    if (!m_inRecord)
        start = std::max(start, m_scanned);
    m_buffer.remove(0, start);
    m_scanned -= start;
}

void RecordStream::emitRecord(QByteArrayView piece)
{
    const qsizetype close = m_close.isEmpty() ? -1 : findFrom(piece, QByteArrayView(m_close));
    ++m_count;
    m_handler(close < 0 ? piece : piece.first(close));
}

void RecordStream::feed(QByteArrayView piece)
{
    if (m_open.isEmpty())
        return;
    m_buffer.append(piece);
    if (m_oneWalk) {
        walk(false);
        return;
    }
    qsizetype start = 0;
    for (;;) {
        // The opening tag that starts the next record (or ends the one being read); the search
        // goes on from where the last piece left it, less a tag that may straddle the pieces.
        const qsizetype from = std::max(start, m_scanned);
        const qsizetype open = findFrom(QByteArrayView(m_buffer), QByteArrayView(m_open), from);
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
    if (m_oneWalk && !m_open.isEmpty())
        walk(true);
    if (m_inRecord)
        emitRecord(m_buffer);
    m_inRecord = false;
    m_buffer.clear();
    m_scanned = 0;
}

MarkerSearch::MarkerSearch(QByteArrayView marker)
    : m_marker(marker.toByteArray())
{
}

void MarkerSearch::feed(QByteArrayView piece)
{
    if (m_marker.isEmpty() || m_found)
        return;
    // The end of the answer so far is kept in front of the next piece.
    const qsizetype edge = std::min(piece.size(), m_marker.size() - 1);
    m_found = piece.contains(m_marker) || QByteArray(m_tail + piece.first(edge)).contains(m_marker);
    m_tail = QByteArray(m_tail + piece.last(edge)).right(m_marker.size() - 1);
}

} // namespace tn
