#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

namespace tn {

// How often tag occurs in text, as a decimal text ("0" for none or an empty text).
QString GetTokenCount(const QString& text, const QString& tag);
int tokenCount(QStringView text, QStringView tag);
// The same count over the UTF-8 of an answer as its bytes arrive (tags are ASCII).
int tokenCount(QByteArrayView text, QByteArrayView tag);

// The value of a token name + "[" value "]" + name: the text after the first name + "[" up to
// the first following "]" + name (the rest of the text when that is missing). A missing token
// gives nothing; the callers decide what that means, and never keep a previous record's value.
std::optional<QStringView> findServerToken(QStringView text, QStringView name);
// The value is a view into text: a text that dies with the call cannot be read.
std::optional<QStringView> findServerToken(QString&& text, QStringView name) = delete;
QString ServerToken(QStringView text, QStringView name, const QString& def = {});
// A copy of the value, nothing when the token is missing: for records that tell an empty value
// from a missing one.
std::optional<QString> optionalToken(QStringView text, QStringView name);

// The same readings over an answer's UTF-8 bytes as they came, without a text made of the whole
// answer: the names are ASCII, and "[" and "]" are bytes of their own in UTF-8, never part of
// another character, so the value found is the UTF-8 of the one the decoded answer gives, and
// its text (answerText) the same text.
std::optional<QByteArrayView> findServerToken(QByteArrayView text, QByteArrayView name);
std::optional<QByteArrayView> findServerToken(QByteArray&& text, QByteArrayView name) = delete;
QString ServerToken(QByteArrayView text, QByteArrayView name, const QString& def = {});
std::optional<QString> optionalToken(QByteArrayView text, QByteArrayView name);

// The text of a value found in an answer or in its UTF-8.
inline QString answerText(QStringView value)
{
    return value.toString();
}
inline QString answerText(QByteArrayView value)
{
    return QString::fromUtf8(value);
}

// What an answer is read from: its text, or its UTF-8 bytes as they came. Every reader below
// reads both alike, in one pass over the units of either; the owner of either kind of view.
template <typename View>
using AnswerOwner = std::conditional_t<std::is_same_v<View, QStringView>, QString, QByteArray>;

// The tokens of one record indexed in one pass: every "[" and "]" is found once, so that many
// names read out of the same record never walk it again. Each value is the one findServerToken
// gives for the record. The record must outlive the index; reset() reuses its memory, so one
// index read over all the records of an answer allocates nothing after the first few.
//
//   RecordTokens tokens;
//   while (auto record = records.next()) { tokens.reset(*record); ... tokens.text(u"num") ... }
//   Utf8Tokens bytes;  // the same over a record of an answer's UTF-8: bytes.text("num")
template <typename View>
class BasicRecordTokens
{
public:
    BasicRecordTokens() = default;
    explicit BasicRecordTokens(View record) { reset(record); }
    explicit BasicRecordTokens(AnswerOwner<View>&& record) = delete;

    void reset(View record);
    void reset(AnswerOwner<View>&& record) = delete;

    std::optional<View> find(View name) const;
    // The value, "" when the token is missing.
    View value(View name) const { return find(name).value_or(View()); }
    // As ServerToken: a copy of the value, def when the token is missing.
    QString text(View name, const QString& def = {}) const;

private:
    View m_record;
    std::vector<qsizetype> m_opens;   // positions of "[", ascending
    std::vector<qsizetype> m_closes;  // positions of "]", ascending
};
using RecordTokens = BasicRecordTokens<QStringView>;
using Utf8Tokens = BasicRecordTokens<QByteArrayView>;

// The values of a few names (at most 64) in records' UTF-8 bytes, for a long list read without making a text
// of each record: "[" and "]" are bytes of their own in UTF-8, never part of another character,
// so each value is the UTF-8 of the one RecordTokens gives for the decoded record (where the bytes
// are no UTF-8, the bytes as they came). The names are given once; each record is read for all of
// them in one pass over its "[", looking only at the few bytes before each, and each value's end
// is then searched from its start: an index of every bracket costs more than the values wanted.
class Utf8RecordTokens
{
public:
    explicit Utf8RecordTokens(std::initializer_list<QByteArrayView> names);
    explicit Utf8RecordTokens(const std::vector<QByteArray>& names);

    void reset(QByteArrayView record);
    // The value of the name given at index; nothing when the token is missing.
    std::optional<QByteArrayView> find(size_t name) const;
    // The value, empty when the token is missing.
    QByteArrayView value(size_t name) const { return find(name).value_or(QByteArrayView()); }

private:
    static size_t tailOf(uchar secondLast, uchar last) { return (secondLast * 31u + last) & 255u; }

    std::vector<QByteArray> m_names; // at most 64
    // Bit i stands for name i: the names of one byte by that byte, the longer ones by their
    // last two bytes (tailOf), and those not empty.
    std::array<quint64, 256> m_byLast {};
    std::array<quint64, 256> m_byTail {};
    quint64 m_named = 0;
    QByteArrayView m_record;
    std::vector<qsizetype> m_starts; // where each value starts, -1 when its name is missing
};

// The text after the first open tag (searched from position from) up to the following close tag.
// Nothing when open is missing; when close is missing, the rest of the text (as splitting the
// text at the tags gives) or nothing, as the caller's format asks.
enum class MissingClose
{
    TakeRest,
    NoValue,
};
std::optional<QStringView> textBetween(QStringView text, QStringView open, QStringView close,
                                       MissingClose missingClose = MissingClose::TakeRest, qsizetype from = 0);
std::optional<QStringView> textBetween(QString&& text, QStringView open, QStringView close,
                                       MissingClose missingClose = MissingClose::TakeRest, qsizetype from = 0) = delete;
// The same over an answer's UTF-8 (tags of ASCII).
std::optional<QByteArrayView> textBetween(QByteArrayView text, QByteArrayView open, QByteArrayView close,
                                          MissingClose missingClose = MissingClose::TakeRest, qsizetype from = 0);
std::optional<QByteArrayView> textBetween(QByteArray&& text, QByteArrayView open, QByteArrayView close,
                                          MissingClose missingClose = MissingClose::TakeRest, qsizetype from = 0) = delete;

// Reads the records of a list answer in one forward pass. Record i is the text after the
// i-th opening tag up to the first closing tag after it (or up to the next opening tag when
// the closing one is missing, as splitting the answer at the opening tags gives). The records
// are views into the answer, which must outlive the reader; the tags are copied.
//
//   RecordReader records(answer, u"<vlr>", u"</vlr>");
//   while (auto record = records.next()) { ... ServerToken(*record, u"num") ... }
//
// Utf8RecordReader reads the answer's UTF-8 bytes as they came, without a text of the whole
// answer: each record is the UTF-8 of the one RecordReader gives for the decoded answer (the
// tags are ASCII), for Utf8Tokens to take apart and only the fields kept made texts of.
template <typename View>
class BasicRecordReader
{
public:
    BasicRecordReader(View answer, QStringView openTag, QStringView closeTag);
    BasicRecordReader(AnswerOwner<View>&& answer, QStringView openTag, QStringView closeTag) = delete;

    std::optional<View> next();
    int count() const;

private:
    using Unit = std::conditional_t<std::is_same_v<View, QStringView>, char16_t, char>;
    View m_answer;
    // The tags are copied, into the reader itself when short: readers are made for every
    // record of some answers.
    View openTag() const { return View(m_openTag.data(), m_openTag.size()); }
    View closeTag() const { return View(m_closeTag.data(), m_closeTag.size()); }
    QVarLengthArray<Unit, 16> m_openTag;
    QVarLengthArray<Unit, 16> m_closeTag;
    qsizetype m_openAnchor = 0;
    // Both tags have their anchor character at the same place and no opening tag can begin
    // inside a closing one: one walk over the record finds whichever tag ends it.
    bool m_oneWalk = false;
    qsizetype m_pos = 0;
};
using RecordReader = BasicRecordReader<QStringView>;
using Utf8RecordReader = BasicRecordReader<QByteArrayView>;

// The records of a list answer read as its bytes arrive, for answers too long to hold as one
// text; each record is the UTF-8 of the one RecordReader gives for the whole answer (the tags
// are ASCII: no cut falls inside a character), handed out as the bytes that came, valid while the
// handler runs. A reader of a long list takes them apart as they are (Utf8RecordTokens) rather
// than making a text of each. Only the record being read is kept.
//
//   RecordStream records(u"<menuvlrs>", u"</menuvlrs>", [&](QByteArrayView record) { ... });
//   ... records.feed(piece) for every piece ...
//   records.finish();
class RecordStream
{
public:
    using Handler = std::function<void(QByteArrayView record)>;
    RecordStream(QStringView openTag, QStringView closeTag, Handler handler);

    void feed(QByteArrayView piece);
    // Hands out the last record (the rest of the answer after the last opening tag).
    void finish();
    int count() const { return m_count; }

private:
    void emitRecord(QByteArrayView piece);
    // The tags of one walk (as RecordReader's): the records of the buffer handed out, the
    // buffer trimmed to what is still to be read. last: the answer ends with the buffer.
    void walk(bool last);

    QByteArray m_open;
    QByteArray m_close;
    Handler m_handler;
    QByteArray m_buffer;
    qsizetype m_scanned = 0;
    bool m_inRecord = false;
    bool m_oneWalk = false;
    qsizetype m_anchor = 0;
    int m_count = 0;
};

// Tells whether a text occurs anywhere in an answer read as its bytes arrive; the text may
// straddle two pieces or more. Only the last marker.size() - 1 bytes of the answer are kept.
// An empty marker is never found.
class MarkerSearch
{
public:
    explicit MarkerSearch(QByteArrayView marker);

    void feed(QByteArrayView piece);
    bool found() const { return m_found; }

private:
    QByteArray m_marker;
    QByteArray m_tail;
    bool m_found = false;
};

} // namespace tn
