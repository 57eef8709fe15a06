/*
 * Checks the tick arithmetic over a signed 32-bit count and the behaviour of PauseMs: it lasts at
 * least its time, lets timers fire while it waits, and uses little processor time. The timer test
 * needs a running application object, as its single shot is delivered through qApp.
 */
#include "foundation/clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>
#include <time.h>

#include <climits>

using namespace tn;

TEST(Clock, ElapsedTicksSurviveTheWrapOfTheTickCount)
{
    // From INT32_MAX - 4 to INT32_MIN + 5 is 4 ticks to the top, 1 over the wrap and 5 more: 10.
    // An end one tick before its start reads as nearly a full cycle, UINT32_MAX.
    const struct {
        int32_t start;
        int32_t end;
        uint32_t elapsed;
    } cases[] = {
        {0, 0, 0},
        {100, 250, 150},
        {INT32_MAX - 4, INT32_MIN + 5, 10},
        {-1, 0, 1},
        {-10, 5, 15},
        {INT32_MIN, INT32_MAX, UINT32_MAX},
        {1, 0, UINT32_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(elapsedTicks(c.start, c.end), c.elapsed) << c.start << " -> " << c.end;
}

TEST(Clock, PauseOfZeroRunsNoEventsALongerOneDoes)
{
    bool fired = false;
    // One timer serves both pauses: already due, it stays pending through PauseMs(0) and fires in
    // the second.
    QTimer::singleShot(0, qApp, [&fired] { fired = true; });
    PauseMs(0);
    EXPECT_FALSE(fired);
    PauseMs(30);
    EXPECT_TRUE(fired);
}

TEST(Clock, PauseSleepsInsteadOfSpinning)
{
    // This clock advances only while the thread itself runs, so time spent asleep is not counted.
    timespec cpuBefore {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuBefore);
    PauseMs(300);
    timespec cpuAfter {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuAfter);
    const double cpuMs = (cpuAfter.tv_sec - cpuBefore.tv_sec) * 1000.0 + (cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e6;
    // A spinning pause burns all of its 300 ms; a sleeping one next to nothing.
    EXPECT_LT(cpuMs, 100.0);
}

TEST(Clock, PauseLastsAtLeastItsTime)
{
    const int32_t start = GetTickCountEx();
    PauseMs(40);
    EXPECT_GE(elapsedTicks(start, GetTickCountEx()), 40u);
    EXPECT_TRUE(IsCompiled());
}
