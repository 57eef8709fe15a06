#pragma once

#include "shop_service/shop_service.h"
#include "testsupport/windows/message_box_script.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tn::test {

// What a user meets while a request that a press (or a first load) sent is on its way: armed
// before the press, it counts the ticks of a clock on the window's thread, and inside the first
// guarded wait it makes the user's moves: a press on another control (which must come to
// nothing), then the end control, whose question is answered 아니오 so that the press goes on.
class OnItsWayProbe
{
public:
    struct Seen
    {
        // The guarded wait began, and how long it lasted (until the probe's bound, when longer).
        bool waited = false;
        qint64 waitMs = 0;
        // The clock's ticks during the wait and the longest gap between two of them (from the
        // wait's start to the first tick and from the last tick to its end included), in the
        // waits: less the time between a wait's end and the next one's start, and less the
        // probe's own looks.
        int ticks = 0;
        qint64 longestGapMs = 0;
        // The requests the stand-in had received just before the other press, and 300 ms after.
        std::vector<std::string> beforeOtherPress;
        std::vector<std::string> afterOtherPress;
        // What the window showed then (the front page or dialog, as the caller's shown() tells).
        QString shownBefore;
        QString shownAfter;
        // The end control was pressed during the wait, and the question it brought, with how long
        // after the press it was asked.
        bool endPressed = false;
        std::optional<QString> endQuestion;
        qint64 endAnsweredMs = -1;
        // What lookDuringWait's look told once the wait had lasted past its moment (0.2 s).
        QString lookDuring;
    };

    // shown names what the window shows in front, to tell whether a refused press changed it.
    OnItsWayProbe(const shop::ShopService& service, MessageBoxScript& boxes, std::function<QString()> shown);
    ~OnItsWayProbe();
    OnItsWayProbe(const OnItsWayProbe&) = delete;
    OnItsWayProbe& operator=(const OnItsWayProbe&) = delete;

    // The controls the probe presses during the wait (either may be left out).
    void pressDuringWait(QWidget* other) { m_other = other; }
    void endDuringWait(QWidget* end) { m_end = end; }
    // What the window looks like, taken once the wait has lasted past its moment.
    void lookDuringWait(std::function<QString()> look) { m_look = std::move(look); }

    // Runs start (the press), then lets events run until the first guarded wait that followed
    // has ended, within boundMs. The wait must last longer than the probe's moves (about 0.7 s).
    Seen run(const std::function<void()>& start, int boundMs = 15000);

private:
    void tick();

    const shop::ShopService& m_service;
    MessageBoxScript& m_boxes;
    std::function<QString()> m_shown;
    std::function<QString()> m_look;
    QPointer<QWidget> m_other;
    QPointer<QWidget> m_end;
    QTimer m_clock;
    QElapsedTimer m_sinceWait;
    qint64 m_lastTickMs = 0;
    qint64 m_outsideAtLastTickMs = 0;
    qint64 m_ownWorkMs = 0; // the probe's own work in the last tick, left out of the gap after it
    int m_step = 0;
    bool m_waitEnded = false;
    Seen m_seen;
};

// The wait was seen, the window's clock ticked throughout, and the other press came to nothing
// (no request, nothing changed in what the window showed).
void expectLivedAndRefused(const OnItsWayProbe::Seen& seen);

// The paths of the requests the stand-in received, in order.
std::vector<std::string> requestPaths(const shop::ShopService& service);

} // namespace tn::test
