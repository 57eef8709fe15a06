/*
 * A worker thread runs the work and posts its result back as a queued call, so the run state stays
 * on the owner's thread without a lock; only the cancel flag is shared.
 */
#include "waiting_board/history_preparation.h"

#include "foundation/error_report.h"

#include <QEventLoop>

#include <exception>

namespace tn {

HistoryPreparation::HistoryPreparation(QObject* parent)
    : QObject(parent)
    , m_work(prepareHistory)
{
}

HistoryPreparation::~HistoryPreparation()
{
    stopAndWait();
}

void HistoryPreparation::setWork(Work work)
{
    m_work = std::move(work);
}

bool HistoryPreparation::start()
{
    if (m_running)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_cancel = false;
    m_running = true;
    const quint64 run = ++m_run;
    // The work is copied, so setWork() during a run affects only the next one.
    m_thread = std::thread([this, run, work = m_work] {
        HistoryResult result;
        // Stands when the work throws or is empty.
        result.outcome = HistoryResult::Outcome::WriteFailed;
        try {
            if (work)
                result = work(m_cancel);
        } catch (const std::exception& error) {
            logException(QStringLiteral("frmMainMDI"), QStringLiteral("Start_Timer_Timer"), 0, error);
        }
        // Queued to this object: dropped unheard when it is gone by then.
        QMetaObject::invokeMethod(this, [this, run, result = std::move(result)] { finish(run, result); },
                                  Qt::QueuedConnection);
    });
    return true;
}

void HistoryPreparation::stop()
{
    m_cancel = true;
}

void HistoryPreparation::stopAndWait()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}

void HistoryPreparation::stopAndSettle()
{
    if (!m_running)
        return;
    stop();
    QEventLoop loop;
    // The queued result cannot arrive before the loop runs, so connecting after stop() misses
    // nothing.
    connect(this, &HistoryPreparation::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void HistoryPreparation::finish(quint64 run, const HistoryResult& result)
{
    // Drops a result left queued by stopAndWait(), even when run 2 has started since run 1.
    if (run != m_run || !m_running)
        return;
    if (m_thread.joinable())
        m_thread.join();
    // Cleared before the signal, so a slot may call start() at once.
    m_running = false;
    emit finished(result);
}

} // namespace tn
