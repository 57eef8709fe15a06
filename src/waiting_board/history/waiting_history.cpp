#include "waiting_board/history/waiting_history.h"

#include "foundation/service/form_body.h"
#include "foundation/text/text_helpers.h"
#include "waiting_board/history/batch_queue.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/history_fetch.h"

#include <QVarLengthArray>

#include <algorithm>
#include <thread>
#include <vector>

namespace tn {

namespace {

inline char16_t codeOf(QChar c)
{
    return c.unicode();
}
inline char16_t codeOf(char c)
{
    return char16_t(uchar(c));
}

// Digits at text[from .. from + count) of a text or of its bytes; -1 when one is not a digit.
template <typename View>
int digitsAt(View text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = codeOf(text[i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Whether the text (around its blanks) is a time of day as "H:mm", "H:mm:ss" or "H:mm:ss.zzz"
// reads it: one or two digits of hour up to 23, two of minute and of second up to 59, three
// of millisecond. Read here digit by digit, as QTime::fromString with those three forms would.
bool isTimeOfDay(QStringView raw)
{
    const QStringView text = raw.trimmed();
    const qsizetype colon = text.indexOf(u':');
    if (colon < 1 || colon > 2)
        return false;
    const int hour = digitsAt(text, 0, colon);
    if (hour < 0 || hour > 23)
        return false;
    const auto twoDigitsAt = [text](qsizetype at) {
        const int value = at + 2 <= text.size() ? digitsAt(text, at, 2) : -1;
        return value >= 0 && value <= 59;
    };
    qsizetype at = colon + 1;
    if (!twoDigitsAt(at))
        return false;
    at += 2;
    if (at == text.size())
        return true;
    if (text[at] != u':' || !twoDigitsAt(at + 1))
        return false;
    at += 3;
    if (at == text.size())
        return true;
    return text[at] == u'.' && text.size() == at + 4 && digitsAt(text, at + 1, 3) >= 0;
}

// The bytes as the text they decode to has them in UTF-8: the bytes themselves when they are
// UTF-8 (the common case, nothing copied), else the decoded text written again into buffer.
QByteArrayView asDecoded(QByteArrayView bytes, QByteArray& buffer)
{
    if (bytes.isValidUtf8())
        return bytes;
    buffer = QString::fromUtf8(bytes).toUtf8();
    return buffer;
}

// The phone of a record without its "-", into buffer.
QByteArrayView phoneWithoutDashes(QByteArrayView raw, QByteArray& buffer)
{
    if (!raw.isValidUtf8()) {
        // Removing a byte could join what the decoding kept apart: the dashes go from the text.
        buffer = QString::fromUtf8(raw).remove(QLatin1Char('-')).toUtf8();
        return buffer;
    }
    buffer.resize(raw.size());
    char* out = buffer.data();
    for (const char c : raw) {
        if (c != '-')
            *out++ = c;
    }
    buffer.resize(out - buffer.constData());
    return buffer;
}

bool allDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The day of a regdate as the service writes it, "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss", read
// from its bytes as visitDay reads it: nothing when it has another form (visitDay decides then).
std::optional<std::array<char, 10>> serviceDay(QByteArrayView text)
{
    if ((text.size() != 10 && text.size() != 19) || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const int y = digitsAt(text, 0, 4);
    const int m = digitsAt(text, 5, 2);
    const int d = digitsAt(text, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    if (text.size() == 19) {
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':')
            return std::nullopt;
        const int hour = digitsAt(text, 11, 2);
        const int minute = digitsAt(text, 14, 2);
        const int second = digitsAt(text, 17, 2);
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
            return std::nullopt;
    }
    // A day that is no date has no other reading either: visitDay gives nothing for it too.
    if (!QDate::isValid(y, m, d))
        return std::nullopt;
    std::array<char, 10> day {};
    std::copy_n(text.data(), 10, day.begin());
    return day;
}

// "yyyy-MM-dd", as QDate writes an ISO date (a year of four digits written here digit by digit).
std::array<char, 10> dayText(QDate day)
{
    std::array<char, 10> out {};
    if (day.year() >= 1 && day.year() <= 9999) {
        const auto put = [&out](int at, int value, int digits) {
            for (int i = digits - 1; i >= 0; --i, value /= 10)
                out[size_t(at + i)] = char('0' + value % 10);
        };
        put(0, day.year(), 4);
        out[4] = '-';
        put(5, day.month(), 2);
        out[7] = '-';
        put(8, day.day(), 2);
    } else {
        const QByteArray text = day.toString(Qt::ISODate).toLatin1();
        std::copy_n(text.constData(), std::min<qsizetype>(text.size(), 10), out.begin());
    }
    return out;
}

} // namespace

std::optional<QDate> visitDay(QStringView regdate)
{
    const QStringView text = regdate.trimmed();
    const qsizetype cut = text.indexOf(QLatin1Char(' '));
    const QStringView datePart = cut < 0 ? text : text.left(cut);
    if (cut >= 0 && !isTimeOfDay(text.mid(cut + 1)))
        return std::nullopt;
    QDate day;
    // The service writes "yyyy-MM-dd"; other separators and one-digit parts are read as well.
    if (datePart.size() == 10 && datePart[4] == u'-' && datePart[7] == u'-') {
        const int y = digitsAt(datePart, 0, 4);
        const int m = digitsAt(datePart, 5, 2);
        const int d = digitsAt(datePart, 8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            day = QDate(y, m, d);
    } else {
        QString normal = datePart.toString();
        normal.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
        day = QDate::fromString(normal, QStringLiteral("yyyy-M-d"));
    }
    if (!day.isValid())
        return std::nullopt;
    return day;
}

HistoryVisitReader::HistoryVisitReader(Sink sink, size_t expectedPhones)
    : m_sink(std::move(sink))
    , m_tokens({"num", "YN", "regdate", "phone", "requestname"})
{
    m_places.reserve(expectedPhones);
}

MemberPhones::MemberPhones(const MemberTable& members)
    : m_index(members.index)
{
    m_rows.reserve(size_t(members.index.size()));
    // A phone of digits is its own UTF-8: narrowed in place, without a text made for each.
    QVarLengthArray<char, 32> phone;
    for (const IndexRow& row : members.index) {
        const QString& key = row.key;
        if (!isAllDigits(key))
            continue;
        phone.resize(key.size());
        std::transform(key.begin(), key.end(), phone.begin(), [](QChar c) { return char(c.unicode()); });
        m_rows.findOrAdd(QByteArrayView(phone.data(), phone.size()), [&row] { return row.value; });
    }
}

int MemberPhones::memberOf(QByteArrayView phone) const
{
    if (phone.isEmpty())
        return -1;
    if (!allDigits(phone))
        return BinarySearch(m_index, QString::fromUtf8(phone));
    const int* row = m_rows.find(phone);
    return row ? *row : -1;
}

void HistoryVisitReader::read(QByteArrayView record)
{
    // The five tokens are found in one pass over the record.
    m_tokens.reset(record);
    const QByteArrayView num = asDecoded(m_tokens.value(kNum), m_num);
    const QByteArrayView state = m_tokens.value(kState);
    static const QByteArray called = QStringLiteral("호출").toUtf8();
    static const QByteArray admitted = QStringLiteral("완료").toUtf8();
    const bool counts = (state == called || state == admitted) && num != m_previousNum;
    // Kept in the same buffer record after record.
    m_previousNum.resize(num.size());
    std::copy(num.begin(), num.end(), m_previousNum.begin());
    if (!counts)
        return;
    const QByteArrayView regdate = m_tokens.value(kRegdate);
    std::optional<std::array<char, 10>> day = serviceDay(regdate);
    if (!day) {
        const std::optional<QDate> read = visitDay(QString::fromUtf8(regdate));
        if (!read)
            return;
        day = dayText(*read);
    }
    HistoryVisit visit;
    visit.day = *day;
    visit.num = m_previousNum;
    const QByteArrayView phone = phoneWithoutDashes(m_tokens.value(kPhone), m_phone);
    // A guest without a phone stands alone: its own entry number takes the phone's place.
    visit.phone = phone.isEmpty() ? visit.num : phone;
    visit.requestName = asDecoded(m_tokens.value(kRequestName), m_name);
    visit.phoneless = phone.isEmpty();
    visit.place = m_places.findOrAdd(visit.phone, [&] { return m_placeCount++; });
    m_sink(visit);
}

Loaded<void> Load_웨이팅_전체(const LoginValues& login, HistoryWriter& writer, size_t expectedPhones,
                            const std::atomic<bool>* cancel)
{
    const QString procedure = QStringLiteral("Load_웨이팅_전체");
    FormBody body = FormBody::withCredentials(login.LoginID, login.LoginPW);
    body.add(QStringLiteral("day"), QStringLiteral("all"))
        .add(QStringLiteral("day2"), QStringLiteral("all"))
        .add(QStringLiteral("noshowt"), QStringLiteral("N"))
        .add(QStringLiteral("select"), QStringLiteral("all"));
    writer.expectPhones(expectedPhones);
    HistoryVisitReader reader([&writer](const HistoryVisit& visit) { writer.add(visit); }, expectedPhones);
    // The records are read into visits on a thread of their own while the next ones arrive:
    // taking the answer apart and reading its records each cost about as much as the insert.
    RecordPipe pipe([&reader](QByteArrayView record, int) { reader.read(record); });
    // A list always carries its counts: with them and no record the shop's history is empty,
    // without them (an empty body, an error page) nothing was read.
    const Loaded<int> list = fetchRecords(login, procedure, QStringLiteral("/vbPHP/waittingorderload.php"), body,
                                          [&pipe](QByteArrayView record) { pipe.add(record); }, "allcount[", cancel);
    // A stopped list is not read to its end, whatever its answer was.
    const bool stopped = cancel && cancel->load();
    pipe.finish(stopped);
    if (stopped || !list)
        return notLoaded(procedure, stopped ? QStringLiteral("취소됨") : list.error(), QStringLiteral("웨이팅 목록을 "));
    return {};
}

} // namespace tn
