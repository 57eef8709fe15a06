#include "foundation/service/together.h"

#include "foundation/error_report.h"
#include "foundation/guarded_wait.h"
#include "foundation/log.h"
#include "foundation/service/transfers.h"

#include <QString>

#include <exception>
#include <thread>

namespace tn {

namespace {

// A request of the group on the thread that runs it: what it throws stays there.
void runOne(const TogetherRequest& request, const std::atomic<bool>* cancel)
{
    try {
        request(cancel);
    } catch (const std::exception& error) {
        logException(QStringLiteral("runTogether"), QStringLiteral("request"), 0, error);
    } catch (...) {
        MsgLog(QStringLiteral("e)runTogether->request: an unknown exception"));
    }
}

} // namespace

void runTogether(const std::vector<TogetherRequest>& requests, const std::atomic<bool>* cancel)
{
    if (requests.empty())
        return;
    if (!onWindowThread()) {
        // The calling thread sends the first itself and waits for the others after it.
        std::vector<std::thread> others;
        others.reserve(requests.size() - 1);
        for (size_t i = 1; i < requests.size(); ++i)
            others.emplace_back([&requests, i, cancel] { runOne(requests[i], cancel); });
        runOne(requests.front(), cancel);
        for (std::thread& other : others)
            other.join();
        return;
    }
    // The window goes on painting and refuses every other press until the last answer is here.
    std::atomic<bool> quit {false};
    const std::atomic<bool>* handed = cancel ? cancel : &quit;
    std::atomic<size_t> running {requests.size()};
    GuardedWait wait;
    std::vector<std::thread> threads;
    threads.reserve(requests.size());
    for (const TogetherRequest& request : requests) {
        threads.emplace_back([&request, handed, &running, &wait] {
            runOne(request, handed);
            if (running.fetch_sub(1) == 1)
                wait.finish();
        });
    }
    if (!wait.exec()) {
        // The application quits under the wait: the requests have nobody left to answer.
        quit = true;
        wakeTransfers();
    }
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace tn
