#pragma once

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace tn {

class FormBody;
struct LoginValues;

// The clock label: "MM.dd (weekday) hh:mm", the weekday as its one Korean syllable, 24-hour time.
QString clockText(const QDateTime& moment);

// The current-work text of top button index ("[ 웨이팅리스트 ]" for 0 ... "[ 사용자인증 ]" for 5),
// "" outside 0..5, and the top button 0..4 whose text a caption is.
QString currentWorkText(int index);
std::optional<int> topButtonForCurrentWork(const QString& caption);

// One refresh of the remaining message points. It runs on the main window's worker with the
// login values copied when it started, guarded against re-entry all the same.
class MessagePointsRefresh
{
public:
    enum class Outcome
    {
        Refreshed,  // the request went out; points() holds the new value
        Busy,       // a refresh is still running: nothing done
        LoggedOut,  // no credentials: nothing sent
    };
    // Sends the body to the url and returns the answer ("" when nothing came back); setting
    // *cancel ends the request.
    using Sender = std::function<QString(const QString& url, const FormBody& body, const std::atomic<bool>* cancel)>;

    MessagePointsRefresh();
    explicit MessagePointsRefresh(Sender sender);

    Outcome run(const LoginValues& login, const std::atomic<bool>* cancel = nullptr);
    bool isBusy() const { return m_busy; }
    qint64 points() const { return m_points; }

    static QString path();

private:
    Sender m_sender;
    bool m_busy = false;
    QString m_lastAnswer;
    qint64 m_points = 0;
};

} // namespace tn
