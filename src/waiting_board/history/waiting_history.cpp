#include "waiting_board/history/waiting_history.h"

#include "foundation/service/form_body.h"
#include "waiting_board/history/batch_queue.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/history_fetch.h"

#include <QStringEncoder>

#include <thread>
#include <vector>

namespace tn {

namespace {

// Digits at text[from .. from + count); -1 when one is not a digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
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

// The UTF-8 of text written over out, in the memory out already holds: the visit's texts are
// rewritten record after record without an allocation of their own.
void setUtf8(QByteArray& out, QStringView text)
{
    out.resize(text.size() * 3);
    QStringEncoder utf8(QStringEncoder::Utf8);
    char* const end = utf8.appendToBuffer(out.data(), text);
    out.resize(end - out.constData());
}

// Records of the waiting list on their way to the thread that reads them: their texts one after
// another in one block kept from one use to the next, each record its end there.
struct RecordBatch
{
    static constexpr size_t kRecords = 1024;
    QString texts;
    std::vector<qsizetype> ends;

    size_t size() const { return ends.size(); }
    bool empty() const { return ends.empty(); }
    void clear()
    {
        texts.resize(0);
        ends.clear();
    }
    void append(QStringView record)
    {
        texts.append(record);
        ends.push_back(texts.size());
    }
    QStringView record(size_t i) const
    {
        const qsizetype start = i > 0 ? ends[i - 1] : 0;
        return QStringView(texts).sliced(start, ends[i] - start);
    }
};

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

HistoryVisitReader::HistoryVisitReader(const MemberTable& members, Sink sink)
    : m_members(members)
    , m_sink(std::move(sink))
{
    m_phoneRows.reserve(members.index.size());
    for (const IndexRow& row : members.index) {
        if (!m_phoneRows.contains(QStringView(row.key)))
            m_phoneRows.insert(QStringView(row.key), row.value);
    }
}

int HistoryVisitReader::memberOf(const QString& phone) const
{
    if (phone.isEmpty())
        return -1;
    const bool digits = std::all_of(phone.begin(), phone.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits)
        return m_members.find(phone);
    const auto it = m_phoneRows.constFind(QStringView(phone));
    return it == m_phoneRows.constEnd() ? -1 : it.value();
}

void HistoryVisitReader::read(QStringView record)
{
    // The brackets are found once for the five tokens read.
    m_tokens.reset(record);
    const QStringView num = m_tokens.value(u"num");
    const QStringView state = m_tokens.value(u"YN");
    const bool counts = (state == u"호출" || state == u"완료") && num != m_previousNum;
    // Kept in the same buffer record after record.
    m_previousNum.resize(num.size());
    std::copy(num.begin(), num.end(), m_previousNum.begin());
    if (!counts)
        return;
    const std::optional<QDate> day = visitDay(m_tokens.value(u"regdate"));
    if (!day)
        return;
    const QStringView rawPhone = m_tokens.value(u"phone");
    m_phone.resize(0);
    for (const QChar c : rawPhone) {
        if (c != u'-')
            m_phone.append(c);
    }
    HistoryVisit& visit = m_visit;
    setUtf8(visit.num, num);
    // "yyyy-MM-dd", written here as QDate writes an ISO date of a year of four digits.
    if (day->year() >= 1 && day->year() <= 9999) {
        const auto put = [&visit](int at, int value, int digits) {
            for (int i = digits - 1; i >= 0; --i, value /= 10)
                visit.day[size_t(at + i)] = char('0' + value % 10);
        };
        put(0, day->year(), 4);
        visit.day[4] = '-';
        put(5, day->month(), 2);
        visit.day[7] = '-';
        put(8, day->day(), 2);
    } else {
        const QByteArray dayText = day->toString(Qt::ISODate).toLatin1();
        visit.day.fill(0);
        std::copy_n(dayText.constData(), std::min<qsizetype>(dayText.size(), 10), visit.day.begin());
    }
    // A guest without a phone stands alone: its own entry number takes the phone's place.
    setUtf8(visit.phone, m_phone.isEmpty() ? num : QStringView(m_phone));
    setUtf8(visit.requestName, m_tokens.value(u"requestname"));
    visit.member = memberOf(m_phone);
    m_sink(visit);
}

bool Load_웨이팅_전체(const MemberTable& members, const LoginValues& login, HistoryWriter& writer,
                    const std::atomic<bool>* cancel)
{
    FormBody body = FormBody::withCredentials(login.LoginID, login.LoginPW);
    body.add(QStringLiteral("day"), QStringLiteral("all"))
        .add(QStringLiteral("day2"), QStringLiteral("all"))
        .add(QStringLiteral("noshowt"), QStringLiteral("N"))
        .add(QStringLiteral("select"), QStringLiteral("all"));
    HistoryVisitReader reader(members, [&writer](const HistoryVisit& visit) { writer.add(visit); });
    // The records are read into visits on a thread of their own while the next ones arrive:
    // taking the answer apart and reading its records each cost about as much as the insert.
    BatchQueue<RecordBatch> queue;
    std::thread readerThread([&] {
        RecordBatch batch;
        while (queue.pop(batch)) {
            for (size_t i = 0; i < batch.size(); ++i)
                reader.read(batch.record(i));
            queue.giveBack(std::move(batch));
            batch = {};
        }
    });
    RecordBatch filling;
    int records = 0;
    bool counted = false;
    const ServiceAnswer answer = fetchRecords(login, QStringLiteral("Load_웨이팅_전체"),
                                              QStringLiteral("/vbPHP/waittingorderload.php"), body,
                                              [&](QStringView record) {
                                                  ++records;
                                                  filling.append(record);
                                                  if (filling.size() >= RecordBatch::kRecords) {
                                                      queue.push(std::move(filling));
                                                      filling = queue.emptyBatch();
                                                  }
                                              },
                                              "allcount[", &counted, cancel);
    if (!filling.empty())
        queue.push(std::move(filling));
    // A stopped list is not read to its end.
    if (cancel && cancel->load())
        queue.end();
    else
        queue.close();
    readerThread.join();
    // A list always carries its counts: with them and no record the shop's history is empty,
    // without them (an empty body, an error page) nothing was read.
    return answer.streamLoaded() && (records > 0 || counted) && !(cancel && cancel->load());
}

} // namespace tn
