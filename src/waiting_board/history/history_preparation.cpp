#include "waiting_board/history/history_preparation.h"

#include "foundation/error_report.h"
#include "foundation/guarded_wait.h"
#include "foundation/log.h"

#include <QEventLoop>
#include <QTimer>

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

bool HistoryPreparation::start(const LoginValues& login)
{
    if (m_running)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_cancel = false;
    m_running = true;
    const quint64 run = ++m_run;
    m_thread = std::thread([this, run, work = m_work, login] {
        HistoryResult result;
        result.outcome = HistoryResult::Outcome::WriteFailed;
        try {
            if (work)
                result = work(login, m_cancel);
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

bool HistoryPreparation::stopAndSettle(int boundMs)
{
    if (!m_running)
        return true;
    stop();
    GuardedWait settling;
    const QMetaObject::Connection heard = connect(this, &HistoryPreparation::finished, this, [&settling] { settling.finish(); });
    settling.exec(boundMs);
    disconnect(heard);
    if (!m_running)
        return true;
    MsgLog(QStringLiteral("HistoryPreparation::stopAndSettle ... 통계 자료 준비가 ") + QString::number(boundMs)
           + QStringLiteral("ms 안에 멈추지 않아 기다리지 않고 계속함"));
    return false;
}

void HistoryPreparation::finish(quint64 run, HistoryResult result)
{
    if (run != m_run || !m_running)
        return;
    // A result changes the owner's window: never inside a press, once after it. A stopped run
    // changes nothing and is heard at once (a logout settles it in a wait of its own).
    if (!m_cancel && pressOnItsWay()) {
        runAfterPress(this, this, [this, run, result = std::move(result)] { finish(run, result); });
        return;
    }
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
    if (m_cancel)
        result = HistoryResult {};
    emit finished(result);
}

} // namespace tn
