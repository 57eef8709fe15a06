#pragma once

#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "waiting_board/history/history_rebuild.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

namespace tn {

// Runs one preparation of the local history on a thread of its own, for the window that owns
// it: started, asked to stop, and heard from by finished() on the owner's thread. The work gets
// the login values copied when it starts, so it reads none of the shared ones, and a cancel
// flag it must look at between pieces. It may still ask the owner's thread for a box (the
// database layer's), which the owner shows while it serves its events.
class HistoryPreparation : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<HistoryResult(const LoginValues& login, const std::atomic<bool>& cancel)>;

    // A stopped run ends at once while it fetches; this is the longest stopAndSettle
    // waits for one that does not: the transport's own time-outs.
    static constexpr int kSettleBoundMs = TransportTimeouts {}.waitsMs();

    explicit HistoryPreparation(QObject* parent = nullptr);
    ~HistoryPreparation() override;
    Q_DISABLE_COPY_MOVE(HistoryPreparation)

    // The work to run (prepareHistory unless a test sets another).
    void setWork(Work work);
    bool isRunning() const { return m_running; }
    // Starts the work with a copy of login; false when a run is still going.
    bool start(const LoginValues& login);
    // Asks a running work to stop. Its finished() still comes, but once a stop was asked it
    // carries a cancelled result whatever the work came to: the owner has moved on (a logout,
    // the end) and acts on none of it.
    void stop();
    // Stops the run and waits for its thread; that run's finished() never comes. Only for the
    // end of the program, when the work can no longer wait on the owner's thread.
    void stopAndWait();
    // Stops the run and returns once its finished() has come, or after boundMs, which is then
    // logged and false comes back (the run goes on with its own copy of the login values and
    // its finished() comes later). The owner's thread serves everything but the user's input
    // meanwhile, so the work may still ask it for a box.
    bool stopAndSettle(int boundMs = kSettleBoundMs);

signals:
    void finished(const tn::HistoryResult& result);

protected:
    bool event(QEvent* event) override;

private:
    class FinishedEvent;
    void finish(quint64 run, HistoryResult result);

    Work m_work;
    std::thread m_thread;
    std::atomic<bool> m_cancel {false};
    bool m_running = false;
    quint64 m_run = 0;
};

} // namespace tn
