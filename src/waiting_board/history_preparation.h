#pragma once

#include "waiting_board/history_rebuild.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

namespace tn {

// Runs one preparation of the local history on a thread of its own, for the window that owns
// it: started, asked to stop, and heard from by finished() on the owner's thread. The work gets
// a cancel flag it must look at between pieces; nothing of it waits on the owner's thread.
class HistoryPreparation : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<HistoryResult(const std::atomic<bool>& cancel)>;

    explicit HistoryPreparation(QObject* parent = nullptr);
    ~HistoryPreparation() override;
    Q_DISABLE_COPY_MOVE(HistoryPreparation)

    // The work to run (prepareHistory unless a test sets another).
    void setWork(Work work);
    bool isRunning() const { return m_running; }
    // Starts the work; false when a run is still going.
    bool start();
    // Asks a running work to stop; its finished() still comes, with what it came to.
    void stop();
    // Stops the run and waits for its thread; that run's finished() never comes. Only for the
    // end of the program, when the work can no longer wait on the owner's thread.
    void stopAndWait();
    // Stops the run and returns once its finished() has come; the owner's thread serves
    // everything but the user's input meanwhile, so the work may still ask it for a box.
    void stopAndSettle();

signals:
    void finished(const tn::HistoryResult& result);

private:
    void finish(quint64 run, const HistoryResult& result);

    Work m_work;
    std::thread m_thread;
    std::atomic<bool> m_cancel {false};
    bool m_running = false;
    quint64 m_run = 0;
};

} // namespace tn
