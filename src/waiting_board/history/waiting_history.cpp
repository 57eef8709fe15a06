#include "waiting_board/history/waiting_history.h"

#include "foundation/service/form_body.h"
#include "waiting_board/history/history_fetch.h"

#include <QSet>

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

HistoryVisitReader::HistoryVisitReader(const MemberTable& members)
    : m_members(members)
{
}

void HistoryVisitReader::read(QStringView record)
{
    const QStringView num = findServerToken(record, u"num").value_or(QStringView());
    const QStringView state = findServerToken(record, u"YN").value_or(QStringView());
    const bool counts = (state == u"호출" || state == u"완료") && num != m_previousNum;
    m_previousNum = num.toString();
    if (!counts)
        return;
    const std::optional<QDate> day = visitDay(findServerToken(record, u"regdate").value_or(QStringView()));
    if (!day)
        return;
    const QString phone = ServerToken(record, u"phone").remove(QLatin1Char('-'));
    HistoryVisit visit;
    visit.num = num.toUtf8();
    const QByteArray dayText = day->toString(Qt::ISODate).toLatin1();
    std::copy_n(dayText.constData(), std::min<qsizetype>(dayText.size(), 10), visit.day.begin());
    // A guest without a phone stands alone: its own entry number takes the phone's place.
    visit.phone = phone.isEmpty() ? visit.num : phone.toUtf8();
    visit.requestName = findServerToken(record, u"requestname").value_or(QStringView()).toUtf8();
    visit.member = m_members.find(phone);
    m_visits.push_back(std::move(visit));
}

int unregisteredGuestCount(const std::vector<HistoryVisit>& visits)
{
    QSet<QByteArray> phones;
    for (const HistoryVisit& visit : visits) {
        if (visit.member < 0)
            phones.insert(visit.phone);
    }
    return int(phones.size());
}

std::optional<std::vector<HistoryVisit>> Load_웨이팅_전체(const MemberTable& members, const LoginValues& login,
                                                        const std::atomic<bool>* cancel)
{
    FormBody body = FormBody::withCredentials(login.LoginID, login.LoginPW);
    body.add(QStringLiteral("day"), QStringLiteral("all"))
        .add(QStringLiteral("day2"), QStringLiteral("all"))
        .add(QStringLiteral("noshowt"), QStringLiteral("N"))
        .add(QStringLiteral("select"), QStringLiteral("all"));
    HistoryVisitReader reader(members);
    int records = 0;
    bool counted = false;
    const ServiceAnswer answer = fetchRecords(login, QStringLiteral("Load_웨이팅_전체"),
                                              QStringLiteral("/vbPHP/waittingorderload.php"), body,
                                              [&](QStringView record) {
                                                  ++records;
                                                  reader.read(record);
                                              },
                                              "allcount[", &counted, cancel);
    // A list always carries its counts: with them and no record the shop's history is empty,
    // without them (an empty body, an error page) nothing was read.
    if (!answer.streamLoaded() || (records == 0 && !counted))
        return std::nullopt;
    return std::move(reader.visits());
}

} // namespace tn
