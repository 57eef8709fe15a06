#include "foundation/clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>

using namespace tn;

TEST(Clock, ElapsedTicksSurviveTheWrapOfTheTickCount)
{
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
    QTimer::singleShot(0, qApp, [&fired] { fired = true; });
    PauseMs(0);
    EXPECT_FALSE(fired);
    PauseMs(30);
    EXPECT_TRUE(fired);
}

TEST(Clock, PauseLastsAtLeastItsTime)
{
    const int32_t start = GetTickCountEx();
    PauseMs(40);
    EXPECT_GE(elapsedTicks(start, GetTickCountEx()), 40u);
    EXPECT_TRUE(IsCompiled());
}
