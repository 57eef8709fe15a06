#include "foundation/service/service_worker.h"

#include "foundation/error_report.h"
#include "foundation/guarded_wait.h"
#include "foundation/service/transfers.h"
#include "foundation/thread_handoff.h"

#include <QCoreApplication>
#include <QEvent>

#include <exception>

namespace tn {

// What a run came to, with its job, or one of its reports: the thread hands it over whole, and
// it goes where the event goes, on the owner's thread.
class ServiceWorker::DeliveryEvent : public QEvent
{
public:
    static QEvent::Type kind()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    DeliveryEvent(quint64 run, Delivery delivery, ReportingJob job, bool report)
        : QEvent(kind())
        , run(run)
        , report(report)
        , job(std::move(job))
        , delivery(std::move(delivery))
    {
    }

    // Deleted on the owner's thread, heard or not: what the thread made is let go there.
    ~DeliveryEvent() override { takeOver(this); }

    // From the thread: the event and all it holds are the owner's from here on.
    static void post(ServiceWorker* worker, DeliveryEvent* event)
    {
        handOver(event);
        QCoreApplication::postEvent(worker, event);
    }

    const quint64 run;
    const bool report; // a report: the run goes on
    ReportingJob job;
    Delivery delivery;
};

ServiceWorker::ServiceWorker(QString name, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

ServiceWorker::~ServiceWorker()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
        m_tasks.clear();
    }
    stop();
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool ServiceWorker::start(const LoginValues& login, Job job)
{
    return startReporting(login, [job = std::move(job)](const LoginValues& copied, const std::atomic<bool>& cancel,
                                                        const Report&) { return job(copied, cancel); });
}

bool ServiceWorker::startReporting(const LoginValues& login, ReportingJob job)
{
    if (m_current != 0)
        return false;
    m_current = ++m_lastRun;
    m_currentCancel = std::make_shared<std::atomic<bool>>(false);
    m_currentStopped = std::make_shared<std::atomic<bool>>(false);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back({m_current, login, std::move(job), m_currentCancel, m_currentStopped});
    }
    // The thread is made by the first run and serves every later one.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { serve(); });
    m_wake.notify_one();
    return true;
}

void ServiceWorker::stop()
{
    if (m_currentStopped)
        *m_currentStopped = true;
    cancel();
    m_currentCancel.reset();
    m_currentStopped.reset();
    m_current = 0;
}

void ServiceWorker::cancel()
{
    if (m_currentCancel) {
        *m_currentCancel = true;
        wakeTransfers();
    }
}

void ServiceWorker::serve()
{
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_ending || !m_tasks.empty(); });
            if (m_ending)
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Reports are posted to this object like the delivery, which always comes after them.
        const Report report = [this, run = task.run](Delivery partial) {
            DeliveryEvent::post(this, new DeliveryEvent(run, std::move(partial), {}, true));
        };
        Delivery delivery;
        try {
            // A run stopped before it began is not run; one cancelled still comes to its
            // delivery (with nothing done): its transfers end before they start.
            if (!*task.stopped)
                delivery = task.job(task.login, *task.cancel, report);
        } catch (const std::exception& error) {
            logException(m_name, QStringLiteral("ServiceWorker"), 0, error);
        }
        // Posted to this object, which deletes it on its own thread: dropped unheard when the
        // worker is gone by then. The thread keeps nothing of the job or the delivery.
        DeliveryEvent::post(this, new DeliveryEvent(task.run, std::move(delivery), std::move(task.job), false));
    }
}

bool ServiceWorker::event(QEvent* event)
{
    if (event->type() != DeliveryEvent::kind())
        return QObject::event(event);
    const auto* delivered = static_cast<const DeliveryEvent*>(event);
    takeOver(delivered);
    if (delivered->report)
        deliverReport(delivered->run, delivered->delivery);
    else
        deliver(delivered->run, delivered->delivery);
    return true;
}

void ServiceWorker::deliver(quint64 run, const Delivery& delivery)
{
    // A delivery changes its window's data: never inside a press, once after it.
    if (pressOnItsWay()) {
        runAfterPress(this, this, [this, run, delivery] { deliver(run, delivery); });
        return;
    }
    if (run != m_current)
        return;
    m_current = 0;
    m_currentCancel.reset();
    m_currentStopped.reset();
    if (delivery)
        delivery();
    emit delivered(run);
}

void ServiceWorker::deliverReport(quint64 run, const Delivery& report)
{
    if (pressOnItsWay()) {
        runAfterPress(this, &m_reportKey, [this, run, report] { deliverReport(run, report); });
        return;
    }
    if (run == m_current && report)
        report();
}

} // namespace tn
