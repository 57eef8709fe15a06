#pragma once

#include "foundation/settings/app_state.h"
#include "foundation/service/loaded.h"
#include "foundation/service/server_answer.h"
#include "foundation/sorting.h"
#include "waiting_board/history/batch_queue.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

namespace tn {

// One member as the local history knows it: the nine columns of the member table.
struct MemberRow
{
    QString num;      // 0
    QString name;     // 1
    QString level;    // 2
    QString phone;    // 3, without "-"
    QString sex;      // 4
    QString age;      // 5
    QString birthday; // 6: "birthdays" of a full member, "birthday" of an associate
    QString memo;     // 7
    QString kind;     // 8: "정회원" or "준회원"

    const QString& column(int index) const;
    bool isFullMember() const;
    friend bool operator==(const MemberRow&, const MemberRow&) = default;
};

} // namespace tn

// Texts only: a list of members grows by moving its memory, not each member.
Q_DECLARE_TYPEINFO(tn::MemberRow, Q_RELOCATABLE_TYPE);

namespace tn {

enum class MemberKind
{
    Full,
    Associate,
};

// One member record of the member answers (the text after a "<menuvlrs>"). A token missing from
// the record leaves its column empty.
MemberRow memberFromRecord(QStringView record, MemberKind kind);

// The members of one rebuild: the full members in answer order, then the associates, and the
// phone index (phone, member row) sorted by phone.
struct MemberTable
{
    QList<MemberRow> rows;
    TwoColumnIndex index;
    int fullCount = 0;
    int tempCount = 0;

    // Appends a member (full members must all come before the associates).
    void add(MemberRow row);
    // Builds and sorts the phone index over the rows.
    void buildIndex();
    // The member row of a phone without "-"; -1 when none. An empty phone is no member's, even
    // when a member's phone is empty: such guests are unregistered.
    int find(const QString& phone) const;
};

// Fetches every full member ("/vbPHP/MemberAnalyzeLoading1.php") and every associate member
// ("/program/SearchMember1.php"), both logged on "_WinHttp", and hands each record to reader as
// it arrives. Returns the number of records handed, or the reason (logged) when either request
// got no answer, an answer other than 200, or an answer without records that is a refusal or a
// server's warning: a history built without its members would show every member as an
// unregistered guest (the records handed are then no member list). An empty answer is a shop
// without members of that kind. Posted with login, a copy of the login values. Setting *cancel
// ends it early, with the reason "취소됨".
class MemberReader;
Loaded<int> Load_회원_전체(const LoginValues& login, MemberReader& reader, const std::atomic<bool>* cancel = nullptr);

// Reads the member records of Load_회원_전체 into a table on a thread of its own, so that the
// fetching goes on to the next list while they are read: the records not yet read are held,
// however many (a member list is a fraction of the waiting list). whenRead runs on that thread
// once the table is whole, its index built.
class MemberReader
{
public:
    explicit MemberReader(std::function<void(const MemberTable& table)> whenRead = {});

    void add(QByteArrayView record, MemberKind kind);
    // Every record is in: the table is made whole (and whenRead runs) while the caller goes on.
    void close();
    // The table once every record added is read; the reason "취소됨" when stopped (the reading
    // ends then without the records still waiting).
    Loaded<MemberTable> finish(bool stopped);

private:
    // The columns most members share a few values of (level, sex, age, birthday, memo): each
    // value is kept once and every member holds a share of it, where a text of its own each
    // would be most of the table's memory, and of its time in memory touched the first time.
    // They are kept by the bytes they came as, so that a value kept already is found without
    // decoding it again into a text of its own that is dropped at once.
    struct SharedValues
    {
        static constexpr qsizetype kMostValues = 4096; // past that, a column is not shared more
        QHash<QByteArray, QString> values;
        // The value of the UTF-8 bytes, a share of the one kept when there is one.
        QString valueOf(QByteArrayView bytes);
    };
    std::array<SharedValues, 5> m_shared;
    // The tokens of a member record, read from its bytes: only the values are decoded, not the
    // whole record with its tags.
    Utf8RecordTokens m_tokens;
    MemberTable m_table;
    std::function<void(const MemberTable& table)> m_whenRead;
    RecordPipe m_pipe; // last: its thread reads into the rest
};

} // namespace tn
