#pragma once

#include "waiting_board/history/member_table.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <optional>
#include <vector>

namespace tn {

// One visit of the history: a waiting entry that was called or admitted, with the member its
// phone belongs to. Texts are kept as UTF-8, the form they are written in.
struct HistoryVisit
{
    QByteArray num;         // NUM
    std::array<char, 10> day {}; // 방문일, "yyyy-MM-dd"
    QByteArray phone;       // cPhoneT: the phone without "-", or the entry's num without a phone
    QByteArray requestName; // the name given with the entry
    int member = -1;        // the member row, -1 for an unregistered guest

    QByteArrayView dayText() const { return QByteArrayView(day.data(), qsizetype(day.size())); }
};

// The day of a "regdate" ("yyyy-MM-dd", optionally followed by a time of day); nothing when it
// does not read as a date.
std::optional<QDate> visitDay(QStringView regdate);

// Reads the records of the waiting list answer one by one, in answer order, and keeps the
// visits: "YN" exactly "호출" or "완료", a "num" other than the record's just before (whatever
// that one's state), and a "regdate" that is a date. A missing token reads as "".
class HistoryVisitReader
{
public:
    explicit HistoryVisitReader(const MemberTable& members);

    void read(QStringView record);
    std::vector<HistoryVisit>& visits() { return m_visits; }
    const std::vector<HistoryVisit>& visits() const { return m_visits; }

private:
    const MemberTable& m_members;
    QString m_previousNum;
    std::vector<HistoryVisit> m_visits;
};

// The distinct cPhoneT values of the unregistered guests' visits.
int unregisteredGuestCount(const std::vector<HistoryVisit>& visits);

// The number of distinct unregistered guests, as the last successful preparation left it.
inline int UnregisteredGuestCount = 0;

// Fetches the shop's whole waiting list ("/vbPHP/waittingorderload.php", "select=all") and reads
// its visits with the member table. A 200 answer with its counts but no record is an empty
// history. Nothing when no answer came back, the answer was not 200, or it held neither counts
// nor a record: the history is then not rebuilt. Posted with login, a copy of the login values.
// Setting *cancel ends it early with nothing.
std::optional<std::vector<HistoryVisit>> Load_웨이팅_전체(const MemberTable& members, const LoginValues& login,
                                                        const std::atomic<bool>* cancel = nullptr);

} // namespace tn
