#include "waiting_settings/message_history.h"

#include "foundation/conversions.h"
#include "foundation/server_answer.h"

#include <algorithm>

namespace tn::settings {

MessagePage readMessagePage(const QString& answer)
{
    MessagePage page;
    if (const auto total = textBetween(answer, u"<totalrow>", u"</totalrow>", MissingClose::NoValue))
        page.total = CLngEx(total->toString());
    RecordReader records(answer, u"<menuvlrs>", u"</menuvlrs>");
    page.messages.reserve(records.count());
    while (const auto record = records.next()) {
        QString text = ServerToken(*record, u"MSG");
        text.replace(QLatin1String("\r\n"), QStringLiteral("↘")).replace(QLatin1Char('\n'), QStringLiteral("↘"));
        page.messages.append({ServerToken(*record, u"num"), ServerToken(*record, u"Phone"), ServerToken(*record, u"regdate"),
                              text});
    }
    return page;
}

int pageCount(int total)
{
    return std::max(1, (std::max(0, total) + kMessagesPerPage - 1) / kMessagesPerPage);
}

int messageRowNumber(int pageIndex, int row)
{
    return std::max(0, pageIndex) * kMessagesPerPage + row;
}

HistoryPeriod HistoryPeriod::of(bool allDates, const QDate& first, const QDate& last)
{
    if (allDates)
        return {QStringLiteral("all"), QStringLiteral("all")};
    const QString format = QStringLiteral("yyyy-MM-dd");
    return {first.toString(format), last.toString(format)};
}

FormBody messageHistoryBody(const HistoryPeriod& period, int page)
{
    FormBody body = FormBody::withLogin();
    body.add(QStringLiteral("day"), period.day).add(QStringLiteral("day2"), period.day2).add(QStringLiteral("page"), page);
    return body;
}

} // namespace tn::settings
