#include "foundation/guarded_wait.h"

#include "foundation/working_windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <ctime>
#include <mutex>
#include <vector>

namespace tn {

namespace {

struct Deferred
{
    QPointer<QObject> context;
    const void* key = nullptr;
    std::function<void()> action;
    QPointer<QTimer> timer; // the timer whose tick this is, when it is one
};

// Everything here belongs to the window's thread.
struct WorkingWindow
{
    QPointer<QObject> window;
    std::function<void()> bringToFront;
    std::function<void()> close;
};

struct WaitState
{
    int waits = 0;
    // The time the window's thread spent outside any wait after the first one ended: the sum of
    // the stretches that ended, and the one since the last wait ended.
    qint64 outsideMs = 0;
    QElapsedTimer outsideSince;
    // The event loop level of each press on its way, innermost last.
    std::vector<int> presses;
    QHash<QObject*, int> allowed;
    std::vector<Deferred> deferred;
    bool flushQueued = false;
    QObject* filter = nullptr;
    // The busy cursor: due once the outermost wait has lasted kBusyCursorMs, the arrow while a
    // box is up over the wait. The program holds one override for it, whatever the nesting.
    int boxes = 0;
    QPointer<QTimer> busyTimer;
    bool busyDue = false;
    bool cursorSet = false;
    Qt::CursorShape cursorShape = Qt::ArrowCursor;
    // The control the user's last accepted press or key went to, and the wait's look.
    QPointer<QObject> lastPressed;
    WaitLook look;
    bool lookShown = false;
    QElapsedTimer lookEnded;
    // The working windows that are up, the one in front last, and what waits for them all to
    // be closed.
    std::vector<WorkingWindow> working;
    std::vector<Deferred> afterWorking;
    // The windows whose code is on the stack, innermost last: each press's (null for a press
    // named with no window) and each queued call's or tick's context while it runs. A guarded
    // wait serves the innermost.
    std::vector<QPointer<QObject>> serving;
    // The windows watched for their destruction, once each however many presses and waits
    // watch them, and who is told of one.
    QHash<const QObject*, std::pair<int, QMetaObject::Connection>> watched;
    std::function<void(const QObject*)> destroyedHandler;
};

// A wait shorter than this passes unseen; a longer one shows the user why presses do nothing.
constexpr int kBusyCursorMs = 200;
// A wait that begins this soon after a shown one ended goes on showing.
constexpr int kFollowingWaitMs = 50;

WaitState& state()
{
    static WaitState s;
    return s;
}

bool refusedType(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    case QEvent::MouseMove:
        // A move with no button held only hovers: the look follows the mouse, nothing is done.
        return static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

bool isPress(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

bool allowed(const QObject* target)
{
    const QHash<QObject*, int>& list = state().allowed;
    for (const QObject* object = target; object; object = object->parent()) {
        if (list.contains(const_cast<QObject*>(object)))
            return true;
    }
    return false;
}

bool inside(const QObject* target, const QObject* window)
{
    for (const QObject* object = target; object; object = object->parent()) {
        if (object == window)
            return true;
    }
    return false;
}

// Outside the working window in front: refused, as long as one is up.
bool outsideWorkingWindow(const QObject* target)
{
    const std::vector<WorkingWindow>& working = state().working;
    if (working.empty())
        return false;
    const QObject* front = working.back().window;
    return front && !inside(target, front) && !allowed(target);
}

// Refuses the user's input while a wait runs, and outside the working window in front. An event
// for a window goes on to the widget it is for, where it is judged; everything else is judged
// where it is sent.
class InputRefusal : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWindowType() || !refusedType(event))
            return false;
        WaitState& s = state();
        if (s.waits == 0) {
            if (outsideWorkingWindow(watched)) {
                if (event->type() == QEvent::MouseButtonPress && s.working.back().bringToFront)
                    s.working.back().bringToFront();
                return true;
            }
            if (isPress(event))
                s.lastPressed = watched;
            return false;
        }
        return !allowed(watched);
    }
};

// Puts the program's cursor where the waits and boxes say it should be.
void showCursor()
{
    WaitState& s = state();
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const bool wanted = s.waits > 0 && s.busyDue;
    const Qt::CursorShape shape = s.boxes > 0 ? Qt::ArrowCursor : Qt::WaitCursor;
    if (wanted && !s.cursorSet) {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    } else if (wanted && s.cursorShape != shape) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else if (!wanted && s.cursorSet) {
        QGuiApplication::restoreOverrideCursor();
    }
    s.cursorSet = wanted;
    s.cursorShape = shape;
}

// The moment of a wait has passed: the windows show it.
void showLook()
{
    WaitState& s = state();
    if (s.lookShown || !s.look.shown)
        return;
    s.lookShown = true;
    s.look.shown(s.lastPressed.data());
}

// The wait has ended: the windows are as they were before it, at once, for the press's code
// that goes on (a disabled control takes no click).
void endLook()
{
    WaitState& s = state();
    if (!s.lookShown)
        return;
    s.lookShown = false;
    s.lookEnded.start();
    if (s.look.ended)
        s.look.ended();
}

// A wait that follows the end of a shown one at once (the next request of the same press) shows
// from its start: the window does not flash ready between the two.
bool followsShownLook()
{
    const WaitState& s = state();
    return s.lookEnded.isValid() && s.lookEnded.elapsed() < kFollowingWaitMs;
}

// The outermost wait began or ended.
void outermostWait(bool begins)
{
    WaitState& s = state();
    if (begins) {
        if (!s.busyTimer) {
            s.busyTimer = new QTimer(QCoreApplication::instance());
            s.busyTimer->setSingleShot(true);
            s.busyTimer->setInterval(kBusyCursorMs);
            QObject::connect(s.busyTimer, &QTimer::timeout, [] {
                state().busyDue = true;
                showCursor();
                showLook();
            });
        }
        s.busyDue = false;
        s.busyTimer->start();
        if (followsShownLook())
            showLook();
        return;
    }
    if (s.busyTimer)
        s.busyTimer->stop();
    s.busyDue = false;
    showCursor();
    endLook();
}

void pressWindowDestroyed(const QObject* window)
{
    WaitState& s = state();
    s.watched.remove(window);
    if (s.destroyedHandler) {
        s.destroyedHandler(window);
        return;
    }
#ifndef QT_NO_DEBUG
    const QByteArray what = "the window " + window->objectName().toUtf8()
        + " was destroyed while a press of its was on its way: its code goes on with it";
    Q_ASSERT_X(false, "tn::pressWindowDestroyed", what.constData());
#endif
}

// The destruction of window (or of a window it is in, which destroys it) is a fault while it is
// watched: from watch(window) to unwatch(window).
void watch(QObject* window)
{
    if (!window)
        return;
    auto& [count, connection] = state().watched[window];
    if (count++ == 0)
        connection = QObject::connect(window, &QObject::destroyed, [window] { pressWindowDestroyed(window); });
}

void unwatch(QObject* window)
{
    WaitState& s = state();
    const auto found = s.watched.find(window);
    if (found == s.watched.end())
        return;
    if (--found->first == 0) {
        QObject::disconnect(found->second);
        s.watched.erase(found);
    }
}

// The window a guarded wait serves: the innermost one whose code is on the stack, else the
// control the user's last press went to (a press not run by runButtonPress).
QObject* servedWindow()
{
    const WaitState& s = state();
    if (!s.serving.empty() && s.serving.back())
        return s.serving.back();
    return s.lastPressed;
}

// The code of context is on the stack while the scope lives.
class Serving
{
public:
    explicit Serving(QObject* context) { state().serving.push_back(context); }
    ~Serving() { state().serving.pop_back(); }
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;
};

void installFilter()
{
    WaitState& s = state();
    if (s.filter)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    s.filter = new InputRefusal(app);
    app->installEventFilter(s.filter);
}

void flush();

// Once no press is on its way, what waited for it runs, after the press's code has unwound.
void scheduleFlush()
{
    WaitState& s = state();
    if (s.deferred.empty() || s.flushQueued || pressOnItsWay())
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    s.flushQueued = true;
    QMetaObject::invokeMethod(app, [] { flush(); }, Qt::QueuedConnection);
}

void flush()
{
    WaitState& s = state();
    s.flushQueued = false;
    while (!s.deferred.empty()) {
        // A new press began (one of the calls run here may start one): its end goes on.
        if (pressOnItsWay())
            return;
        Deferred next = std::move(s.deferred.front());
        s.deferred.erase(s.deferred.begin());
        if (!next.context)
            continue;
        // A repeating timer that the press stopped has no tick left to give.
        if (next.timer && !next.timer->isSingleShot() && !next.timer->isActive())
            continue;
        const Serving serving(next.context);
        next.action();
    }
}

// Keeps action in list, once for every (context, key): a later one replaces it.
void keep(std::vector<Deferred>& list, QObject* context, const void* key, std::function<void()> action, QTimer* timer)
{
    if (key) {
        for (Deferred& waiting : list) {
            if (waiting.context == context && waiting.key == key) {
                waiting.action = std::move(action);
                return;
            }
        }
    }
    list.push_back({context, key, std::move(action), timer});
}

void defer(QObject* context, const void* key, std::function<void()> action, QTimer* timer)
{
    keep(state().deferred, context, key, std::move(action), timer);
}

void run(QObject* context, const void* key, std::function<void()> action, QTimer* timer)
{
    if (!context)
        return;
    if (!pressOnItsWay()) {
        const Serving serving(context);
        action();
        return;
    }
    defer(context, key, std::move(action), timer);
}

} // namespace

bool onWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

GuardedWait::GuardedWait() = default;

GuardedWait::~GuardedWait() = default;

namespace {
std::mutex& loopGuard()
{
    static std::mutex guard;
    return guard;
}
} // namespace

void GuardedWait::finish()
{
    const std::lock_guard<std::mutex> lock(loopGuard());
    m_finished = true;
    if (m_loop)
        QMetaObject::invokeMethod(m_loop, "quit", Qt::QueuedConnection);
}

bool GuardedWait::exec(int boundMs)
{
    if (m_finished)
        return true;
    QElapsedTimer clock;
    clock.start();
    if (!onWindowThread()) {
        // No window to serve (a tool without an application, or work off the window's thread).
        while (!m_finished && (boundMs < 0 || clock.elapsed() < boundMs)) {
            timespec nap {0, 1000000};
            nanosleep(&nap, nullptr);
        }
        return m_finished;
    }
    installFilter();
    WaitState& s = state();
    QEventLoop loop;
    QTimer bound;
    if (boundMs >= 0) {
        bound.setSingleShot(true);
        bound.setTimerType(Qt::PreciseTimer);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        bound.start(boundMs);
    }
    {
        const std::lock_guard<std::mutex> lock(loopGuard());
        m_loop = &loop;
    }
    // The window the wait serves goes on once it has ended: it must outlive it.
    QObject* const served = servedWindow();
    watch(served);
    if (++s.waits == 1) {
        if (s.outsideSince.isValid())
            s.outsideMs += s.outsideSince.elapsed();
        s.outsideSince.invalidate();
        outermostWait(true);
    }
    // Only finish(), the bound and the application's quitting end the loop; once the
    // application quits no loop runs any more, and the caller ends what it waits for itself.
    if (!m_finished)
        loop.exec();
    if (--s.waits == 0) {
        outermostWait(false);
        s.outsideSince.start();
    }
    unwatch(served);
    {
        const std::lock_guard<std::mutex> lock(loopGuard());
        m_loop = nullptr;
    }
    scheduleFlush();
    return m_finished;
}

bool GuardedWait::isActive()
{
    return state().waits > 0;
}

qint64 GuardedWait::msOutsideWaits()
{
    const WaitState& s = state();
    return s.outsideMs + (s.outsideSince.isValid() ? s.outsideSince.elapsed() : 0);
}

namespace {
int loopLevel()
{
    return QCoreApplication::instance() ? QThread::currentThread()->loopLevel() : 0;
}
} // namespace

PressScope::PressScope(QObject* window) : m_window(window)
{
    state().presses.push_back(loopLevel());
    state().serving.push_back(window);
    watch(window);
}

PressScope::~PressScope()
{
    unwatch(m_window);
    state().serving.pop_back();
    state().presses.pop_back();
    scheduleFlush();
}

BoxScope::BoxScope()
{
    // No loop level is below zero: the presses under the box do not count while it is up.
    state().presses.push_back(-1);
    ++state().boxes;
    showCursor();
}

BoxScope::~BoxScope()
{
    --state().boxes;
    showCursor();
    state().presses.pop_back();
    scheduleFlush();
}

bool pressOnItsWay()
{
    const WaitState& s = state();
    // A window that a press opened modally runs a loop of its own: the user works in it, and
    // what comes meanwhile runs there, as it would after the press. A wait is a press's still.
    return s.waits > 0 || (!s.presses.empty() && s.presses.back() == loopLevel());
}

WorkingWindowScope::WorkingWindowScope(QObject* window, std::function<void()> bringToFront, std::function<void()> close)
{
    installFilter();
    state().working.push_back({window, std::move(bringToFront), std::move(close)});
}

WorkingWindowScope::~WorkingWindowScope()
{
    WaitState& s = state();
    s.working.pop_back();
    if (!s.working.empty() || s.afterWorking.empty())
        return;
    // The openers go on first, out of the working windows' loops.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
        WaitState& now = state();
        if (!now.working.empty())
            return;
        std::vector<Deferred> waiting = std::move(now.afterWorking);
        now.afterWorking.clear();
        for (Deferred& next : waiting)
            runAfterPress(next.context, next.key, std::move(next.action));
    }, Qt::QueuedConnection);
}

QObject* frontWorkingWindow()
{
    const std::vector<WorkingWindow>& working = state().working;
    return working.empty() ? nullptr : working.back().window.data();
}

void closeWorkingWindows()
{
    // A copy: each close ends a loop, which takes its window off the list once it has unwound.
    const std::vector<WorkingWindow> working = state().working;
    for (auto window = working.rbegin(); window != working.rend(); ++window) {
        if (window->window && window->close)
            window->close();
    }
}

void runWhenWorkingWindowsClosed(QObject* context, const void* key, std::function<void()> action)
{
    WaitState& s = state();
    if (s.working.empty()) {
        runAfterPress(context, key, std::move(action));
        return;
    }
    keep(s.afterWorking, context, key, std::move(action), nullptr);
}

void setWaitLook(WaitLook look)
{
    state().look = std::move(look);
    // The press that a wait will follow must be seen from the first one on.
    if (QCoreApplication::instance())
        installFilter();
}

void setPressWindowDestroyedHandler(std::function<void(const QObject* window)> handler)
{
    state().destroyedHandler = std::move(handler);
}

bool allowedDuringWait(const QObject* object)
{
    return allowed(object);
}

void allowDuringWait(QObject* control)
{
    WaitState& s = state();
    if (s.allowed.contains(control))
        return;
    s.allowed.insert(control, 1);
    QObject::connect(control, &QObject::destroyed, [control] { state().allowed.remove(control); });
}

AllowedDuringWait::AllowedDuringWait(QObject* target) : m_target(target)
{
    ++state().allowed[m_target];
}

AllowedDuringWait::~AllowedDuringWait()
{
    auto found = state().allowed.find(m_target);
    if (found != state().allowed.end() && --found.value() <= 0)
        state().allowed.erase(found);
}

void runAfterPress(QObject* context, const void* key, std::function<void()> action)
{
    run(context, key, std::move(action), nullptr);
}

void connectAfterPress(QTimer* timer, QObject* context, std::function<void()> action)
{
    QObject::connect(timer, &QTimer::timeout, context, [timer, context, action = std::move(action)] {
        run(context, timer, action, timer);
    });
}

void postAfterPress(QObject* context, std::function<void()> action)
{
    QMetaObject::invokeMethod(
        context, [context, action = std::move(action)] { run(context, nullptr, action, nullptr); },
        Qt::QueuedConnection);
}

void postAfterPress(QObject* context, int delayMs, std::function<void()> action)
{
    auto* timer = new QTimer(context);
    timer->setSingleShot(true);
    // QTimer::singleShot's own choice: a short delay is kept to the millisecond.
    timer->setTimerType(delayMs >= 2000 ? Qt::CoarseTimer : Qt::PreciseTimer);
    connectAfterPress(timer, context, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start(delayMs);
}

} // namespace tn
