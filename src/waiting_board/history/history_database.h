#pragma once

#include "waiting_board/history/waiting_history.h"

#include <QString>

#include <QtGlobal>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace tn {

// The local history database "tnHallOrder.db" in the program folder and the template
// "tnHallOrder.0.db" it is rebuilt from.
QString historyDatabasePath();
QString historyTemplatePath();
// The copy a preparation writes before it is renamed into place, "tnHallOrder.building.db".
QString historyCopyPath();

// Removes the copy a preparation left behind when it was cut short (a crash, a refused rename):
// tens of megabytes that would stay in the program folder until the next preparation. A removal
// that fails is logged; false then.
bool removeLeftoverHistoryCopy();

enum class HistoryWrite
{
    Written,          // "tnHallOrder.db" now holds the new history
    Failed,           // nothing changed; the reason is in the main log
    FolderUnwritable, // the program folder cannot be written; nothing changed
    NoDatabase,       // neither the template nor a database exists; nothing was opened
    Cancelled,        // stopped by *cancel before the copy was put in place; nothing changed
};

// The members as a history is written with them: each member's number and kind and its nine
// columns as UTF-8 in one record, the records one after another in one block, and the member of
// each phone. Made from the table once, by the thread that read the members, so that the writing
// only looks them up, each member's row from one place; it keeps nothing of the table but a
// share of its index.
class HistoryMembers
{
public:
    explicit HistoryMembers(const MemberTable& members);

    // The member of a phone, as its record's handle for the three below; -1 when none.
    int memberOf(QByteArrayView phone) const;
    qint64 num(int member) const { return head(member).num; }
    bool full(int member) const { return head(member).full; }
    // The column (MemberRow::column) of a member as UTF-8.
    QByteArrayView text(int member, int column) const;

private:
    struct Head
    {
        qint64 num = 0;
        bool full = false;
        std::array<quint32, 9> ends {}; // where each column ends among the texts after the head
    };
    // Records start at multiples of kAlign, their handle the start over kAlign: a handle of an
    // int reaches a block of 16 GB.
    static constexpr qsizetype kAlign = 8;
    Head head(int member) const;

    QByteArray m_block;
    std::vector<int> m_records; // the handle of each member row of the table
    MemberPhones m_phones;
};

// Writes a new history as its visits arrive: begin() makes a fresh copy of the template
// "tnHallOrder.0.db" (the existing database when the template is missing), without the indexes of
// 웨이팅; add() counts each visit into the totals of its cPhoneT and puts it aside, in a file of
// its own without a name (gone with the writer); finish() writes every visit put aside into the
// copy in the order it came, with the member of its phone, the first visit day and the visit
// count of its cPhoneT as the statistics read them, makes the indexes again and only then puts
// the copy in place of
// "tnHallOrder.db" in one rename. So each row is written once, whole, and what the memory holds
// to the end is one total per phone, never the visits. A writer that ends unfinished (a failed
// list, a stop, the end of the program) removes its copy, so the earlier history stays whole.
// *cancel is checked between rows. Shows nothing: it runs off the window's thread.
class HistoryWriter
{
public:
    explicit HistoryWriter(const std::atomic<bool>* cancel = nullptr);
    ~HistoryWriter();
    Q_DISABLE_COPY_MOVE(HistoryWriter)

    // Written when the copy takes rows now; NoDatabase, Failed or Cancelled with nothing made.
    HistoryWrite begin();
    // Room for the totals of about count distinct cPhoneT values from the start.
    void expectPhones(size_t count);
    // Takes one visit (nothing once the writing failed or stopped: finish() then says so).
    void add(const HistoryVisit& visit);
    // Writes the visits with their members and puts the copy in place (Written), or drops it
    // (Failed, Cancelled).
    HistoryWrite finish(const HistoryMembers& members);
    // The distinct cPhoneT values of the unregistered guests' visits, once finish() wrote them.
    int unregisteredGuests() const;

private:
    struct Copy;
    std::unique_ptr<Copy> m_copy;
};

} // namespace tn
