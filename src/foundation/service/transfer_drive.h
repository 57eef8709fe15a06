#pragma once

// The transport's one road for a transfer (only http_transport.cpp uses it).

#include <curl/curl.h>

#include <atomic>

namespace tn {

// Runs the prepared handle to its end and returns libcurl's result. On the window's thread
// the transfer runs on a thread of its own while the window waits for it in a GuardedWait;
// elsewhere (a worker's job) it runs on the calling thread. Either way it is driven by a multi
// handle that a cancel (the flag, cancelAllTransfers, setTransfersRefused) wakes at once:
// the result is then CURLE_ABORTED_BY_CALLBACK. The handle's callbacks run on the thread that
// drives it while the caller waits.
CURLcode runTransfer(CURL* curl, const std::atomic<bool>* cancel);

} // namespace tn
