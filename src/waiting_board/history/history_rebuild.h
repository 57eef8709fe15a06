#pragma once

#include "foundation/session/shop_session.h"
#include "waiting_board/history/member_table.h"

#include <atomic>

namespace tn {

// What one preparation of the local history came to.
struct HistoryResult
{
    enum class Outcome
    {
        Ready,            // "tnHallOrder.db" holds the new history
        MembersFailed,    // the member lists did not come back
        VisitsFailed,     // the waiting list did not come back
        WriteFailed,      // the new file could not be written
        FolderUnwritable, // the program folder cannot be written: trying again will not mend it
        NoDatabase,       // neither the template nor a database exists
        Cancelled,        // stopped on request
    };
    Outcome outcome = Outcome::Cancelled;
    MemberTable members;        // Ready only
    int unregisteredGuests = 0; // Ready only

    // The counts the statistics show of a ready history.
    HistoryCounts counts() const { return {unregisteredGuests, members.fullCount, members.tempCount}; }
};

// One preparation of the local history for the statistics: every member of the shop fetched with
// login (a copy of the login values), then every waiting entry, each visit written into a fresh
// copy of the template as it arrives; the copy replaces "tnHallOrder.db" only when all of it is in. It runs off the
// window's thread and changes no shared table: what went wrong is logged and told by
// takeHistoryResult, but the database layer may still ask the window's thread for its box (the
// copy cannot be opened) and wait for it. Setting cancel ends a fetch within a second and the
// writing within a thousand rows, with the previous database untouched.
HistoryResult prepareHistory(const LoginValues& login, const std::atomic<bool>& cancel);

// On the window's thread, with the result of prepareHistory: true for a ready history, whose
// counts() the signed-in session then keeps for the statistics; a failure is told to the user
// once (the session keeps the previous counts); a cancelled one changes nothing.
bool takeHistoryResult(const HistoryResult& result);

} // namespace tn
