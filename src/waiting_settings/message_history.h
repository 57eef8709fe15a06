#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/loaded.h"

#include <QDate>
#include <QByteArrayView>
#include <QString>
#include <QVector>

#include <optional>

namespace tn::settings {

inline constexpr int kMessagesPerPage = 30;
// The page list offers no more pages than a person can page through.
inline constexpr int kMaxPageChoices = 1000;

// One sent message of "/vbPHP/smsload.php".
struct SentMessage
{
    QString num;
    QString phone;   // Phone
    QString date;    // regdate
    QString text;    // MSG, each line break shown as "↘"

    bool operator==(const SentMessage&) const = default;
};

struct MessagePage
{
    std::optional<qint64> total; // <totalrow>; nothing when the answer has none
    QVector<SentMessage> messages;
};

MessagePage readMessagePage(QByteArrayView answer);

// Pages of a search of total messages, 30 a page; at least one.
qint64 pageCount(qint64 total);
// The items of the page list for total messages: pageCount, at most kMaxPageChoices.
int pageChoiceCount(qint64 total);

// The running number of row (1-based) of the page at pageIndex (0-based; -1, an empty page
// list, counts as the first page).
int messageRowNumber(int pageIndex, int row);

// What a search asks for: "all" twice, or the two days as yyyy-MM-dd.
struct HistoryPeriod
{
    QString day;
    QString day2;

    static HistoryPeriod of(bool allDates, const QDate& first, const QDate& last);
};

// page: 1-based.
FormBody messageHistoryBody(const LoginValues& login, const HistoryPeriod& period, int page);

// One page of "/vbPHP/smsload.php", logged and sent the usual way. The reason unless a 200 answer
// with something in it came: an empty list would read as "no message was sent".
Loaded<MessagePage> loadMessagePage(const LoginValues& login, const HistoryPeriod& period, int page);

} // namespace tn::settings
