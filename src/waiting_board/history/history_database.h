#pragma once

#include "waiting_board/history/waiting_history.h"

#include <QString>

#include <atomic>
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
    Written,      // "tnHallOrder.db" now holds the new history
    Failed,       // nothing changed; the reason is in the main log
    NoDatabase,   // neither the template nor a database exists; nothing was opened
    Cancelled,    // stopped by *cancel before the copy was put in place; nothing changed
};

// Writes the visits into a fresh copy of the template "tnHallOrder.0.db" (the existing
// database when the template is missing) and, only once every row is in, puts that copy in
// place of "tnHallOrder.db" in one rename. Each row carries its member's columns by kind, the
// first visit day and the visit count of its cPhoneT, as the statistics read them. *cancel is
// checked between rows. Shows nothing: it may run off the window's thread.
HistoryWrite writeHistoryDatabase(const std::vector<HistoryVisit>& visits, const MemberTable& members,
                                  const std::atomic<bool>* cancel = nullptr);

} // namespace tn
