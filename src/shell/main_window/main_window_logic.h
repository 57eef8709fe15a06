#pragma once

#include "foundation/tables/shared_loaders.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <optional>

namespace tn {

struct LoginValues;

// The clock label: "MM.dd (weekday) hh:mm", the weekday as its one Korean syllable, 24-hour time.
QString clockText(const QDateTime& moment);

// The current-work text of top button index ("[ 웨이팅리스트 ]" for 0 ... "[ 사용자인증 ]" for 5),
// "" outside 0..5, and the top button 0..4 whose text a caption is.
QString currentWorkText(int index);
std::optional<int> topButtonForCurrentWork(const QString& caption);

// One refresh of the remaining message points (loadMessagePoints). It runs on the main window's
// worker with the login values copied when it started, guarded against re-entry all the same.
class MessagePointsRefresh
{
public:
    enum class Outcome
    {
        Refreshed,  // the points came: points() holds the new value
        Busy,       // a refresh is still running: nothing done
        LoggedOut,  // no credentials: nothing sent
    };
    using Sender = MessagePointsLoad::Sender;

    MessagePointsRefresh() = default;
    explicit MessagePointsRefresh(Sender sender);

    // The reason when the request went out but no points came (logged): points() is unchanged.
    Loaded<Outcome> run(const LoginValues& login, const std::atomic<bool>* cancel = nullptr);
    bool isBusy() const { return m_busy; }
    std::optional<qint64> points() const { return m_points; }

    static QString path();

private:
    Sender m_sender;
    bool m_busy = false;
    QString m_lastAnswer;
    std::optional<qint64> m_points;
};

} // namespace tn
