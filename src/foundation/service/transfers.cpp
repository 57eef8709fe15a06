#include "foundation/service/transfers.h"

#include "foundation/guarded_wait.h"
#include "foundation/service/curl_library.h"
#include "foundation/service/transfer_drive.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace tn {

namespace {

struct Transfer
{
    CURLM* multi = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    std::atomic<bool> cancelledByAll {false};

    bool cancelled() const { return cancelledByAll.load() || (cancel && cancel->load()); }
};

struct Registry
{
    std::mutex guard;
    std::vector<Transfer*> onTheirWay;
    bool refused = false;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Drives one transfer to its end on the calling thread. The poll sleeps until the line moves, a
// time-out of the transfer is due, a wakeup comes, or a tenth of a second has passed (a cancel
// flag set without a wakeup is seen then).
CURLcode drive(const CurlLibrary& curl, CURL* easy, Transfer& transfer)
{
    if (curl.multi_add_handle(transfer.multi, easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    bool done = false;
    while (!done && !transfer.cancelled()) {
        int running = 0;
        if (curl.multi_perform(transfer.multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(transfer.multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
                done = true;
            }
        }
        if (done || transfer.cancelled())
            break;
        curl.multi_poll(transfer.multi, nullptr, 0, 100, nullptr);
    }
    curl.multi_remove_handle(transfer.multi, easy);
    return result;
}

void wakeAll(bool cancel)
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.guard);
    const CurlLibrary* curl = r.onTheirWay.empty() ? nullptr : curlLibrary();
    for (Transfer* transfer : r.onTheirWay) {
        if (cancel)
            transfer->cancelledByAll = true;
        curl->multi_wakeup(transfer->multi);
    }
}

} // namespace

void cancelAllTransfers()
{
    wakeAll(true);
}

void setTransfersRefused(bool refused)
{
    {
        const std::lock_guard<std::mutex> lock(registry().guard);
        registry().refused = refused;
    }
    if (refused)
        cancelAllTransfers();
}

bool transfersRefused()
{
    const std::lock_guard<std::mutex> lock(registry().guard);
    return registry().refused;
}

bool transferCancelled(const std::atomic<bool>* cancel)
{
    return (cancel && cancel->load()) || transfersRefused();
}

void wakeTransfers()
{
    wakeAll(false);
}

CURLcode runTransfer(CURL* easy, const std::atomic<bool>* cancel)
{
    const CurlLibrary* curl = curlLibrary();
    if (!curl)
        return CURLE_FAILED_INIT;
    Transfer transfer;
    transfer.cancel = cancel;
    transfer.multi = curl->multi_init();
    if (!transfer.multi)
        return CURLE_FAILED_INIT;
    Registry& r = registry();
    {
        const std::lock_guard<std::mutex> lock(r.guard);
        if (r.refused) {
            curl->multi_cleanup(transfer.multi);
            return CURLE_ABORTED_BY_CALLBACK;
        }
        r.onTheirWay.push_back(&transfer);
    }
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    if (onWindowThread()) {
        // The window goes on painting and refuses every other press until the answer is here.
        GuardedWait wait;
        std::thread driver([&] {
            result = drive(*curl, easy, transfer);
            wait.finish();
        });
        if (!wait.exec()) {
            // The application quits under the wait: the transfer has nobody left to answer.
            transfer.cancelledByAll = true;
            curl->multi_wakeup(transfer.multi);
        }
        driver.join();
    } else {
        result = drive(*curl, easy, transfer);
    }
    {
        const std::lock_guard<std::mutex> lock(r.guard);
        std::erase(r.onTheirWay, &transfer);
    }
    curl->multi_cleanup(transfer.multi);
    return result;
}

} // namespace tn
