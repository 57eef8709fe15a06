/*
 * Supplies two independent times: a calendar moment that tests can freeze, and a millisecond tick
 * count from the monotonic clock that tests can shift. The frozen moment and the shift live in
 * function-local statics. The pause loop measures itself in ticks, so freezing the moment does not
 * hold it up.
 */
#include "foundation/clock.h"

#include "foundation/guarded_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <optional>
#include <time.h>

namespace tn {

namespace {
std::optional<QDateTime>& fixedNow()
{
    static std::optional<QDateTime> moment;
    return moment;
}

uint32_t& tickOffset()
{
    static uint32_t offset = 0;
    return offset;
}
} // namespace

QDateTime Clock::now()
{
    if (fixedNow())
        return *fixedNow();
    return QDateTime::currentDateTime();
}

void Clock::setNowForTest(const QDateTime& moment)
{
    fixedNow() = moment;
}

void Clock::advanceForTest(qint64 ms)
{
    // Without a fixed moment this does nothing; setNowForTest has to come first.
    if (fixedNow())
        fixedNow() = fixedNow()->addMSecs(ms);
}

void Clock::resetForTest()
{
    fixedNow().reset();
    tickOffset() = 0;
}

void Clock::moveTicksForTest(qint64 ms)
{
    // A negative ms wraps in the unsigned cast, and adding it modulo 2^32 moves the count back by
    // that amount.
    tickOffset() += static_cast<uint32_t>(ms);
}

int32_t GetTickCountEx()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
    // The sum is made unsigned, where wrapping is defined. As a signed number the count turns
    // negative after about 24.8 days, so compare counts through elapsedTicks.
    return static_cast<int32_t>(static_cast<uint32_t>(ms & 0xFFFFFFFFu) + tickOffset());
}

uint32_t elapsedTicks(int32_t start, int32_t end)
{
    // Unsigned subtraction survives the wrap: start -2 and end 3 give 5.
    return static_cast<uint32_t>(end) - static_cast<uint32_t>(start);
}

namespace {
void pause(int ms, QEventLoop::ProcessEventsFlags flags)
{
    if (ms <= 0)
        return;
    const int32_t start = GetTickCountEx();
    // Without an application object there is no event loop to run, so the wait is made of
    // one-millisecond naps.
    if (!QCoreApplication::instance()) {
        while (elapsedTicks(start, GetTickCountEx()) < static_cast<uint32_t>(ms)) {
            timespec nap {0, 1000000};
            nanosleep(&nap, nullptr);
        }
        return;
    }
    // A nested event loop sleeps until the next event or the end of the pause, so the pause
    // costs no processor time while timers and repaints still run.
    QEventLoop loop;
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wakeUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop may end early, so the time left is measured again: 40 of 100 ms gone restarts the
    // timer with 60.
    for (uint32_t elapsed = 0; (elapsed = elapsedTicks(start, GetTickCountEx())) < static_cast<uint32_t>(ms);) {
        wakeUp.start(int(static_cast<uint32_t>(ms) - elapsed));
        loop.exec(flags);
    }
}
} // namespace

void PauseMs(int ms)
{
    if (ms <= 0)
        return;
    GuardedWait pause;
    pause.exec(ms);
}

void PauseMsTakingInput(int ms)
{
    pause(ms, QEventLoop::AllEvents);
}

bool IsCompiled()
{
    return true;
}

} // namespace tn
