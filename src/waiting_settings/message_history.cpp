/*
 * Asks the service for one page of sent messages and turns the answer into a total and a list of
 * rows. It also holds the page arithmetic the window relies on: how many pages a total makes, how
 * many of them are offered, and which running number a row carries. The functions keep no state,
 * so the caller has to pass the same period again for each further page of a search.
 */
#include "waiting_settings/message_history.h"

#include "foundation/text/conversions.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"

#include <algorithm>
#include <cmath>

namespace tn::settings {

namespace {

// The total is read in 64 bits: a service that counts past the range of an int must not turn
// into a negative or empty page list.
qint64 totalOf(const QString& text)
{
    const double value = std::nearbyint(CDblEx(text.trimmed()));
    // Tested before the cast, because converting a NaN or an infinity to an integer is undefined.
    // Zero and negative totals end as 0, which pageCount still turns into one page.
    if (!std::isfinite(value) || value <= 0)
        return 0;
    // The cap lies below the largest qint64, about 9.22e18, so the cast stays in range.
    return value >= 9.0e18 ? qint64(9'000'000'000'000'000'000LL) : qint64(value);
}

} // namespace

MessagePage readMessagePage(QByteArrayView answer)
{
    MessagePage page;
    // Without a total the field stays empty, which differs from 0: the window then offers no pages
    // at all instead of one.
    if (const auto total = textBetween(answer, "<totalrow>", "</totalrow>", MissingClose::NoValue))
        page.total = totalOf(answerText(*total));
    Utf8RecordReader records(answer, u"<menuvlrs>", u"</menuvlrs>");
    page.messages.reserve(records.count());
    while (const auto record = records.next()) {
        QString text = ServerToken(*record, "MSG");
        // CR LF goes first so that it gives one arrow; a lone LF is caught by the second replace.
        text.replace(QLatin1String("\r\n"), QStringLiteral("↘")).replace(QLatin1Char('\n'), QStringLiteral("↘"));
        page.messages.append({ServerToken(*record, "num"), ServerToken(*record, "Phone"), ServerToken(*record, "regdate"),
                              text});
    }
    return page;
}

qint64 pageCount(qint64 total)
{
    // A started page counts as a whole one: 60 messages give 2 pages, 61 give 3. Adding the
    // remainder's page after the division avoids the overflow that total + 29 could cause near the
    // limit.
    return std::max<qint64>(1, total / kMessagesPerPage + (total % kMessagesPerPage > 0 ? 1 : 0));
}

int pageChoiceCount(qint64 total)
{
    // The smaller value is picked in 64 bits before narrowing, so a huge count cannot wrap in the
    // int.
    return int(std::min<qint64>(pageCount(total), kMaxPageChoices));
}

int messageRowNumber(int pageIndex, int row)
{
    // Row 1 of page index 1 is number 31; index -1 is lifted to 0 and gives 1.
    return std::max(0, pageIndex) * kMessagesPerPage + row;
}

HistoryPeriod HistoryPeriod::of(bool allDates, const QDate& first, const QDate& last)
{
    if (allDates)
        return {QStringLiteral("all"), QStringLiteral("all")};
    const QString format = QStringLiteral("yyyy-MM-dd");
    return {first.toString(format), last.toString(format)};
}

FormBody messageHistoryBody(const LoginValues& login, const HistoryPeriod& period, int page)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("day"), period.day).add(QStringLiteral("day2"), period.day2).add(QStringLiteral("page"), page);
    return body;
}

Loaded<MessagePage> loadMessagePage(const LoginValues& login, const HistoryPeriod& period, int page)
{
    const QString procedure = QStringLiteral("Load_문자내역");
    const ServiceAnswer answer =
        postAndLogList(login, procedure, QStringLiteral("/vbPHP/smsload.php"), messageHistoryBody(login, period, page));
    if (const Loaded<void> came = answer.loaded({u"<totalrow>", u"<menuvlrs>"}); !came)
        return notLoaded(procedure, came.error());
    return readMessagePage(answer.bytes);
}

} // namespace tn::settings
