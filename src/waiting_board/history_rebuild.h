#pragma once

namespace tn {

// One preparation of the local history for the statistics: every member and every waiting entry
// of the shop fetched first, then written into a fresh copy of the template that replaces
// "tnHallOrder.db" only when all of it is in. On success the member table and the counts the
// statistics show are those of the new history; on any failure the previous database and counts
// stay, the user is told once, and false comes back.
bool prepareHistory();

} // namespace tn
