#pragma once

// Requests that need no answer of each other, sent at once.

#include <atomic>
#include <functional>
#include <vector>

namespace tn {

// One request of a group (a postAndLog, a load): it sends and reads its answer as it would
// alone, with the cancel flag it is handed.
using TogetherRequest = std::function<void(const std::atomic<bool>* cancel)>;

// Sends the requests at once, each on a thread of its own that goes the transport's usual road
// (its own time-outs, bound, retries and log lines), and returns once every one has ended. On
// the window's thread the window waits for all of them in one guarded wait, as for one request;
// elsewhere (a worker's job) the calling thread waits. Each request is handed cancel, or on the
// window's thread without one a flag of the group's own, set when the application quits under
// the wait. A request that throws is logged and ends there; the others go on.
void runTogether(const std::vector<TogetherRequest>& requests, const std::atomic<bool>* cancel = nullptr);

} // namespace tn
