#include "testsupport/service/on_its_way_probe.h"

#include "foundation/guarded_wait.h"
#include "testsupport/windows/user_view.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tn::test {

namespace {

// When the probe makes its moves, from the wait's start: a user who presses again after a
// moment, then gives up and ends the program.
constexpr qint64 kOtherPressMs = 150;
constexpr qint64 kOtherLookMs = 450;
constexpr qint64 kEndPressMs = 550;

} // namespace

std::vector<std::string> requestPaths(const shop::ShopService& service)
{
    std::vector<std::string> paths;
    for (const shop::Request& request : service.requests())
        paths.push_back(request.path);
    return paths;
}

void expectLivedAndRefused(const OnItsWayProbe::Seen& seen)
{
    ASSERT_TRUE(seen.waited) << "the press sent no request that waited";
    // Ticks every 20 ms throughout: the window's thread was never held for long. (Generous: the
    // suite runs in parallel on a loaded machine.)
    EXPECT_GE(seen.ticks, int(seen.waitMs / 20 / 4)) << "in " << seen.waitMs << " ms";
    EXPECT_LT(seen.longestGapMs, 400) << "the window's thread was held";
    EXPECT_EQ(seen.afterOtherPress, seen.beforeOtherPress) << "the refused press sent a request";
    EXPECT_EQ(seen.shownAfter, seen.shownBefore) << "the refused press changed the window";
}

OnItsWayProbe::OnItsWayProbe(const shop::ShopService& service, MessageBoxScript& boxes, std::function<QString()> shown)
    : m_service(service)
    , m_boxes(boxes)
    , m_shown(std::move(shown))
{
    // A plain timer of the window's thread, as the clock on the screen is: it must keep firing.
    m_clock.setInterval(20);
    m_clock.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_clock, &QTimer::timeout, [this] { tick(); });
}

OnItsWayProbe::~OnItsWayProbe() = default;

void OnItsWayProbe::tick()
{
    const bool active = GuardedWait::isActive();
    if (m_step == 0) {
        if (!active)
            return;
        m_seen.waited = true;
        m_sinceWait.start();
        m_lastTickMs = 0;
        m_outsideAtLastTickMs = GuardedWait::msOutsideWaits();
        m_step = 1;
        return;
    }
    if (m_waitEnded)
        return;
    const qint64 now = m_sinceWait.elapsed();
    // The gap since the last tick, less the time the window's thread spent between one wait's
    // end and the next one's start (the press's own work between its requests: reading an
    // answer, writing a settings file to the disk), which is for the benchmarks to measure.
    const qint64 outside = GuardedWait::msOutsideWaits();
    // Less the probe's own work in the last tick too (reading the stand-in's record, the grab of
    // the window and its comparison): a slow paint of a loaded machine is no hold of the window's.
    const qint64 gap = now - m_lastTickMs - (outside - m_outsideAtLastTickMs) - m_ownWorkMs;
    m_outsideAtLastTickMs = outside;
    m_ownWorkMs = 0;
    if (!active) {
        m_waitEnded = true;
        m_seen.waitMs = now;
        m_seen.longestGapMs = std::max(m_seen.longestGapMs, gap);
        return;
    }
    ++m_seen.ticks;
    m_seen.longestGapMs = std::max(m_seen.longestGapMs, gap);
    m_lastTickMs = now;
    QElapsedTimer own;
    own.start();
    if (m_step == 1 && now >= kOtherPressMs) {
        m_step = 2;
        m_seen.beforeOtherPress = requestPaths(m_service);
        m_seen.shownBefore = m_shown();
        m_ownWorkMs = own.elapsed();
        if (m_other)
            press(m_other);
    } else if (m_step == 2 && now >= kOtherLookMs) {
        m_step = 3;
        m_seen.afterOtherPress = requestPaths(m_service);
        m_seen.shownAfter = m_shown();
        if (m_look)
            m_seen.lookDuring = m_look();
        m_ownWorkMs = own.elapsed();
    } else if (m_step == 3 && now >= kEndPressMs) {
        m_step = 4;
        if (!m_end)
            return;
        m_seen.endPressed = true;
        const qsizetype boxesBefore = m_boxes.shown().size();
        m_boxes.answerNext(MsgAnswer::No);
        QElapsedTimer asked;
        asked.start();
        press(m_end);
        if (m_boxes.shown().size() > boxesBefore) {
            m_seen.endQuestion = m_boxes.shown().at(boxesBefore).text;
            m_seen.endAnsweredMs = asked.elapsed();
        }
    }
}

OnItsWayProbe::Seen OnItsWayProbe::run(const std::function<void()>& start, int boundMs)
{
    m_seen = {};
    m_step = 0;
    m_waitEnded = false;
    m_clock.start();
    start();
    (void)QTest::qWaitFor([&] { return m_waitEnded; }, boundMs);
    m_clock.stop();
    if (m_seen.waited && !m_waitEnded)
        m_seen.waitMs = m_sinceWait.elapsed();
    return m_seen;
}

} // namespace tn::test
