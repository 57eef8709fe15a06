#pragma once

// The transfers on their way, process-wide: one call cancels them all (the end, the logout).

#include <atomic>

namespace tn {

// Cancels every transfer on its way at once, whichever thread drives it: each ends as a
// cancelled attempt (never retried) within milliseconds, whatever the line does.
void cancelAllTransfers();

// While refused (from the end on, and during a logout until its steps are done), every transfer
// is cancelled and a new one ends cancelled before it sends anything.
void setTransfersRefused(bool refused);
bool transfersRefused();

// Whether a request of that cancel flag counts as cancelled: its flag is set or transfers are
// refused.
bool transferCancelled(const std::atomic<bool>* cancel);

// The bound of one attempt of the usual road (GetWinHttp: 40 s, shorter under a test's shortened
// time-outs): how long a request may take before it is known not to come.
int requestBoundMs();

// Wakes every transfer on its way to look at its cancel flag now (ServiceWorker::stop sets a
// flag and calls it). Without it a set flag is seen within a tenth of a second.
void wakeTransfers();

} // namespace tn
