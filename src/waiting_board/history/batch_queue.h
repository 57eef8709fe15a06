#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace tn {

// Batches on their way from one thread that fills them to one that takes them, in order. The
// filling thread waits while limit batches are full, so no more than that is ever held; the
// batches the taking thread is done with come back to the filling one for their memory. Batch
// has clear().
template <typename Batch>
class BatchQueue
{
public:
    static constexpr size_t kBatches = 8;
    // No limit: the filling thread never waits (what it hands on is then held until taken).
    static constexpr size_t kUnlimited = std::numeric_limits<size_t>::max();

    explicit BatchQueue(size_t limit = kBatches)
        : m_limit(limit)
    {
    }

    // False when the taking thread has ended: the batch is dropped.
    bool push(Batch&& batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_ended || m_batches.size() < m_limit; });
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
    const size_t m_limit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    std::vector<Batch> m_spare;
    bool m_closed = false;
    bool m_ended = false;
};

// Records of a list answer on their way to the thread that reads them: their bytes one after
// another in one block kept from one use to the next, each record its end there, and the list
// they came in (a number the filling side gives).
struct RecordBatch
{
    static constexpr size_t kRecords = 1024;
    QByteArray texts;
    std::vector<qsizetype> ends;
    int list = 0;

    size_t size() const { return ends.size(); }
    bool empty() const { return ends.empty(); }
    void clear()
    {
        texts.resize(0);
        ends.clear();
    }
    void append(QByteArrayView record)
    {
        texts.append(record);
        ends.push_back(texts.size());
    }
    QByteArrayView record(size_t i) const
    {
        const qsizetype start = i > 0 ? ends[i - 1] : 0;
        return QByteArrayView(texts).sliced(start, ends[i] - start);
    }
};

// Reads records on a thread of its own, in the order they were added, while the thread that
// adds them goes on receiving: read(record, list) runs there for each, then, once the last was
// read and the pipe closed or finished unstopped, allRead(). At most limit batches wait to be
// read (BatchQueue). finish() or the end of the pipe joins the thread.
class RecordPipe
{
public:
    using Read = std::function<void(QByteArrayView record, int list)>;
    explicit RecordPipe(Read read, size_t limit = BatchQueue<RecordBatch>::kBatches, std::function<void()> allRead = {})
        : m_queue(limit)
        , m_read(std::move(read))
        , m_allRead(std::move(allRead))
        , m_thread([this] { readAll(); })
    {
    }
    ~RecordPipe() { finish(true); }
    RecordPipe(const RecordPipe&) = delete;
    RecordPipe& operator=(const RecordPipe&) = delete;

    // From the adding thread: one record of the given list.
    void add(QByteArrayView record, int list = 0)
    {
        if (!m_filling.empty() && m_filling.list != list)
            handOn();
        m_filling.list = list;
        m_filling.append(record);
        if (m_filling.size() >= RecordBatch::kRecords)
            handOn();
    }
    // No more records: the reading goes on to its end (and allRead()) while the adding thread
    // does something else. Nothing is added after it.
    void close()
    {
        if (m_closed)
            return;
        m_closed = true;
        if (!m_filling.empty())
            m_queue.push(std::move(m_filling));
        m_filling = {};
        m_queue.close();
    }
    // No more records: returns once every record added was read, or, stopped, once the reading
    // ended without those still waiting.
    void finish(bool stopped)
    {
        if (!m_thread.joinable())
            return;
        if (stopped) {
            m_filling = {};
            m_stopped = true;
            m_queue.end();
        } else {
            close();
        }
        m_thread.join();
    }

private:
    void handOn()
    {
        m_queue.push(std::move(m_filling));
        m_filling = m_queue.emptyBatch();
    }
    void readAll()
    {
        RecordBatch batch;
        while (m_queue.pop(batch)) {
            for (size_t i = 0; i < batch.size(); ++i)
                m_read(batch.record(i), batch.list);
            m_queue.giveBack(std::move(batch));
            batch = {};
        }
        if (!m_stopped && m_allRead)
            m_allRead();
    }

    BatchQueue<RecordBatch> m_queue;
    Read m_read;
    std::function<void()> m_allRead;
    std::atomic<bool> m_stopped {false}; // set before the queue ends, so seen once pop() fails
    bool m_closed = false;               // the adding thread's alone
    RecordBatch m_filling;
    std::thread m_thread; // last: started once the rest is made
};

} // namespace tn
