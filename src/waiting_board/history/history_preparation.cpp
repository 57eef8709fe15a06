#include "waiting_board/history/history_preparation.h"

#include "foundation/error_report.h"
#include "foundation/guarded_wait.h"
#include "foundation/log.h"
#include "foundation/thread_handoff.h"

#include <QCoreApplication>
#include <QEvent>

#include <QEventLoop>
#include <QTimer>

#include <exception>

namespace tn {

// What a run came to: the thread hands it over whole, and it is let go on the owner's thread.
class HistoryPreparation::FinishedEvent : public QEvent
{
public:
    static QEvent::Type kind()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    FinishedEvent(quint64 run, HistoryResult result)
        : QEvent(kind())
        , run(run)
        , result(std::move(result))
    {
    }

    ~FinishedEvent() override { takeOver(this); }

    const quint64 run;
    HistoryResult result;
};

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
        // Posted to this object: dropped unheard when it is gone by then.
        auto* finished = new FinishedEvent(run, std::move(result));
        handOver(finished);
        QCoreApplication::postEvent(this, finished);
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

bool HistoryPreparation::event(QEvent* event)
{
    if (event->type() != FinishedEvent::kind())
        return QObject::event(event);
    auto* finished = static_cast<FinishedEvent*>(event);
    takeOver(finished);
    finish(finished->run, std::move(finished->result));
    return true;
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
