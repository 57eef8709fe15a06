#pragma once

#include "foundation/service/loaded.h"
#include "foundation/service/server_answer.h"
#include "waiting_board/history/member_table.h"
#include "waiting_board/history/phone_table.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

namespace tn {

// One visit of the history: a waiting entry that was called or admitted, with the member its
// phone belongs to. Texts are UTF-8, the form they are written in, and views into the record
// being read: valid while the sink runs.
struct HistoryVisit
{
    QByteArrayView num;          // NUM
    std::array<char, 10> day {}; // 방문일, "yyyy-MM-dd"
    QByteArrayView phone;        // cPhoneT: the phone without "-", or the entry's num without a phone
    QByteArrayView requestName;  // the name given with the entry
    bool phoneless = false;      // the entry had no phone: its num stands for it, no member's
    // The place of its cPhoneT among the distinct ones of the list, numbered 0, 1, 2... as they
    // first come.
    int place = 0;

    QByteArrayView dayText() const { return QByteArrayView(day.data(), qsizetype(day.size())); }
};

// The day of a "regdate" ("yyyy-MM-dd", optionally followed by a time of day); nothing when it
// does not read as a date.
std::optional<QDate> visitDay(QStringView regdate);

// Reads the records of the waiting list answer one by one, in answer order, from their UTF-8
// bytes, and hands on the visits: "YN" exactly "호출" or "완료", a "num" other than the record's
// just before (whatever that one's state), and a "regdate" that is a date. A missing token reads
// as "". Each text is the one the decoded record gives, written as UTF-8 again (bytes that are no
// UTF-8 read as the decoded text has them). Nothing of a visit is kept once it was handed on.
class HistoryVisitReader
{
public:
    using Sink = std::function<void(const HistoryVisit& visit)>;
    // Room for expectedPhones distinct cPhoneT values from the start.
    explicit HistoryVisitReader(Sink sink, size_t expectedPhones = 0);

    void read(QByteArrayView record);

private:
    // The place of each distinct cPhoneT so far.
    PhoneTable<int> m_places;
    int m_placeCount = 0;
    Sink m_sink;
    // The tokens read, by their place among the names given to m_tokens.
    enum Token : size_t
    {
        kNum,
        kState,
        kRegdate,
        kPhone,
        kRequestName,
    };
    Utf8RecordTokens m_tokens;
    // Kept from one record to the next, so that reading allocates nothing after the first few.
    QByteArray m_previousNum;
    QByteArray m_num;
    QByteArray m_phone;
    QByteArray m_name;
};

// The member of a phone as MemberTable::find gives it, from the phone's UTF-8 bytes: a phone of
// digits by its bytes alone, with one look into memory. The member of a visit is found with it
// once per distinct phone, when the visits are written (their members are read meanwhile).
class MemberPhones
{
public:
    explicit MemberPhones(const MemberTable& members);
    // The member row of phone, -1 when none (the empty phone is nobody's).
    int memberOf(QByteArrayView phone) const;

private:
    TwoColumnIndex m_index; // shared with the table's, for the phones not of digits
    // The member row of each phone of digits of the index, the first of equal phones in the
    // index's order (the row find() gives for a phone of digits).
    PhoneTable<int> m_rows;
};

class HistoryWriter;

// Fetches the shop's whole waiting list ("/vbPHP/waittingorderload.php", "select=all") and hands
// each visit to writer as its record arrives (from a thread that reads the records while the
// next ones arrive; writer is done with when this returns), with room for expectedPhones
// distinct phones from the start. Loaded for a 200 answer with its counts, an empty history when
// it held no record. The reason (logged) when no answer came back, the answer was not 200, or it
// held neither counts nor a record: the visits handed on are then no history, and the writer
// must not be finished. Posted with login, a copy of the login values. Setting *cancel ends it
// early, with the reason "취소됨".
Loaded<void> Load_웨이팅_전체(const LoginValues& login, HistoryWriter& writer, size_t expectedPhones = 0,
                            const std::atomic<bool>* cancel = nullptr);

} // namespace tn
