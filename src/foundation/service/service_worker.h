#pragma once

#include "foundation/settings/app_state.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tn {

// The one way requests leave the window's thread: a worker owns one thread for a window's
// requests that run without a press (the board's reload, the message points), and runs them
// one after the other.
//
// A job runs on that thread with the login values copied when it was started, so it reads none
// of the shared ones, and a cancel flag it hands to the transport. It touches nothing of its
// window: what it found comes back as the delivery it returns, which runs on the owner's thread
// (queued, with the run's number), only while the run still counts and never inside a press
// (runAfterPress). A run stops counting when it is stopped (a logout, the end) or when the owner
// drops it; its delivery is then never run, whatever the job came to. The job and the delivery
// travel in an event that owns them alone, posted to the worker: the thread lets go of its own
// hold before it posts, and the event is deleted on the owner's thread (after it ran, or unheard
// with the worker), so either may hold what belongs to the window. Only the login values the job
// was given are let go on the thread.
//
// A long job may hand over reports while it runs (how far it got): each goes to the owner as a
// delivery does (in an event of its own), only while the run counts and never inside a press (the latest once after it),
// and none after the run's delivery. A run can be cancelled and still count: its transfer ends
// at once and its job returns early with what it came to, which is delivered.
class ServiceWorker : public QObject
{
    Q_OBJECT
public:
    using Delivery = std::function<void()>;
    using Job = std::function<Delivery(const LoginValues& login, const std::atomic<bool>& cancel)>;
    // Hands a report to the owner (from the job's thread).
    using Report = std::function<void(Delivery report)>;
    using ReportingJob =
        std::function<Delivery(const LoginValues& login, const std::atomic<bool>& cancel, const Report& report)>;

    // name: how the log names the worker's failures.
    explicit ServiceWorker(QString name, QObject* parent = nullptr);
    // Stops the run and waits for the thread: a transfer ends at once once cancelled.
    ~ServiceWorker() override;
    Q_DISABLE_COPY_MOVE(ServiceWorker)

    // Whether a started run has not yet delivered (nor been stopped).
    bool isRunning() const { return m_current != 0; }
    // Starts job with a copy of login; false while a run is going (nothing started). A run
    // stopped a moment ago may still be ending on the thread: this one runs once it has.
    bool start(const LoginValues& login, Job job);
    // The same for a job that reports as it goes.
    bool startReporting(const LoginValues& login, ReportingJob job);
    // Cancels the running transfer (woken at once); the run's delivery never comes.
    void stop();
    // Cancels the running transfer (woken at once) and tells the job to end; the run still
    // counts, so its delivery comes with what the job came to.
    void cancel();

protected:
    bool event(QEvent* event) override;

signals:
    // After a run's delivery has run on the owner's thread.
    void delivered(quint64 run);

private:
    struct Task
    {
        quint64 run = 0;
        LoginValues login;
        ReportingJob job;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> stopped;
    };
    class DeliveryEvent;
    void serve();
    void deliver(quint64 run, const Delivery& delivery);
    void deliverReport(quint64 run, const Delivery& report);

    QString m_name;
    quint64 m_current = 0; // the run that counts; 0: none (owner's thread only)
    quint64 m_lastRun = 0;
    std::shared_ptr<std::atomic<bool>> m_currentCancel;
    std::shared_ptr<std::atomic<bool>> m_currentStopped;
    const char m_reportKey = 0; // the key of the reports that wait for a press's end

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace tn
