#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace tn {

// Batches on their way from one thread that fills them to one that takes them, in order. The
// filling thread waits while kBatches are full, so no more than that is ever held; the batches
// the taking thread is done with come back to the filling one for their memory. Batch has
// clear().
template <typename Batch>
class BatchQueue
{
public:
    static constexpr size_t kBatches = 8;

    // False when the taking thread has ended: the batch is dropped.
    bool push(Batch&& batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_ended || m_batches.size() < kBatches; });
        if (m_ended)
            return false;
        m_batches.push_back(std::move(batch));
        m_changed.notify_all();
        return true;
    }
    // The next batch; false once the filling thread closed the queue and every batch was taken,
    // or the queue was ended.
    bool pop(Batch& batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_closed || m_ended || !m_batches.empty(); });
        if (m_ended || m_batches.empty())
            return false;
        batch = std::move(m_batches.front());
        m_batches.pop_front();
        m_changed.notify_all();
        return true;
    }
    // A batch done with, kept to be filled again.
    void giveBack(Batch&& batch)
    {
        batch.clear();
        const std::lock_guard lock(m_mutex);
        if (m_spare.size() < kBatches)
            m_spare.push_back(std::move(batch));
    }
    // An empty batch, one given back when there is one.
    Batch emptyBatch()
    {
        const std::lock_guard lock(m_mutex);
        if (m_spare.empty())
            return {};
        Batch batch = std::move(m_spare.back());
        m_spare.pop_back();
        return batch;
    }
    // The filling thread has no more.
    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }
    // Nothing more is taken (the taking thread failed or was stopped): what waits is dropped.
    void end()
    {
        const std::lock_guard lock(m_mutex);
        m_ended = true;
        m_batches.clear();
        m_spare.clear();
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    std::vector<Batch> m_spare;
    bool m_closed = false;
    bool m_ended = false;
};

} // namespace tn
