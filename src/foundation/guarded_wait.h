#pragma once

// The one place the window's thread waits. A press that must have an answer before it goes on
// (a request, a short pause) waits here in a nested event loop that keeps the window alive: it
// paints, its wait pictures turn and the clock goes on. Nothing else of the program runs inside
// the press meanwhile:
//   - every press of the user (mouse, keys, wheel, touch, shortcuts, context menus) is refused,
//     dropped and not kept for later, except on the controls that end the program or the
//     session (registered with allowDuringWait) and on a box shown meanwhile (AllowedDuringWait);
//   - the program's timers and queued calls that change a window's data, and the deliveries of
//     the workers, go through runAfterPress: while a press is on its way they wait for its end
//     and then run once.
// A wait that lasts longer than a moment (0.2 s) shows the busy cursor until the outermost wait
// ends, so that a refused press is seen to be refused; a box shown meanwhile has the arrow. At
// the same moment the wait's look (setWaitLook) draws the window of the press shut, until the
// wait has ended and no other follows at once.

#include <QObject>

#include <atomic>
#include <functional>

class QEventLoop;
class QTimer;

namespace tn {

// True on the window's thread: an application exists and the caller runs on its thread.
bool onWindowThread();

// One wait of the window's thread, ended by finish() from any thread.
class GuardedWait
{
public:
    GuardedWait();
    ~GuardedWait();
    GuardedWait(const GuardedWait&) = delete;
    GuardedWait& operator=(const GuardedWait&) = delete;

    // From any thread: the wait ends once the window's thread is back in it. Whoever calls it
    // must be done with it before the wait is destroyed (a thread joined after its finish()).
    void finish();
    bool finished() const { return m_finished.load(); }

    // Serves the window until finish() was called, or boundMs passed (negative: no bound). True
    // when finished; false when the bound passed or the application quits under the wait (its
    // loops no longer run: the caller then ends what it waits for another way).
    bool exec(int boundMs = -1);

    // Whether a wait is running on the window's thread.
    static bool isActive();
    // The time the window's thread has spent outside any wait since the first wait ended: what
    // tells the stretch between a wait's end and the next one's start (a press's own work
    // between its requests) from the waits themselves.
    static qint64 msOutsideWaits();

private:
    std::atomic<bool> m_finished {false};
    QEventLoop* m_loop = nullptr;
};

// A press on its way (runButtonPress holds one for each press): what runAfterPress is given
// meanwhile runs once it has ended. A window that the press opens modally (its own event loop)
// is the user's to work in: what comes while it is up runs there, unless a wait runs.
// The press's code goes on with window (the control pressed) once the press is done: window,
// or a window it is in, destroyed meanwhile is a fault of the program (pressWindowDestroyed).
class PressScope
{
public:
    explicit PressScope(QObject* window = nullptr);
    ~PressScope();
    PressScope(const PressScope&) = delete;
    PressScope& operator=(const PressScope&) = delete;

private:
    QObject* m_window;
};

// A box of the message-box seam is up: like a window opened modally, it is the user's to answer,
// and what comes meanwhile runs (unless a wait runs under it).
class BoxScope
{
public:
    BoxScope();
    ~BoxScope();
    BoxScope(const BoxScope&) = delete;
    BoxScope& operator=(const BoxScope&) = delete;
};

// Whether a press is on its way: a guarded wait runs or a PressScope lives.
bool pressOnItsWay();

// A window destroyed while code of its is on the stack, waiting for a press to end: the window of
// a PressScope, or the one a guarded wait serves (that of the press or of the queued call or tick
// the wait runs in, else the control the user's last press went to), or a window it is in. The
// code then goes on with a window that is gone; a debug build stops there (Q_ASSERT). A handler,
// once set, is told instead (tests); an empty one puts the assert back.
void setPressWindowDestroyedHandler(std::function<void(const QObject* window)> handler);

// What the windows show of a wait that lasts: shown(pressed) once the outermost wait has lasted
// a moment, pressed being the control the user's last press or key went to (null when it is
// gone); ended() as that wait ends, before the press's code goes on. A wait that begins at once
// after a shown one (the next request of the same press) shows from its start. The windows'
// part sets it.
struct WaitLook
{
    std::function<void(QObject* pressed)> shown;
    std::function<void()> ended;
};
void setWaitLook(WaitLook look);

// Whether the user's input reaches object while a wait runs (allowDuringWait, AllowedDuringWait,
// on it or on one of its parents).
bool allowedDuringWait(const QObject* object);

// The user's input reaches control and its children even while a wait runs: the controls that
// end the program or the session, which must always answer. Kept until control is destroyed.
void allowDuringWait(QObject* control);

// The same for a scope: a box shown while a wait runs takes its answer.
class AllowedDuringWait
{
public:
    explicit AllowedDuringWait(QObject* target);
    ~AllowedDuringWait();
    AllowedDuringWait(const AllowedDuringWait&) = delete;
    AllowedDuringWait& operator=(const AllowedDuringWait&) = delete;

private:
    QObject* m_target;
};

// Runs action now when no press is on its way; otherwise once the press has ended, once for
// every (context, key) however often it was asked meanwhile (the latest action). A null key
// keeps every call. Nothing runs once context is gone. Window's thread only.
void runAfterPress(QObject* context, const void* key, std::function<void()> action);

// Connects the timer's timeout to action through runAfterPress, the timer as key: a tick that
// comes during a press runs once after it, however many came.
void connectAfterPress(QTimer* timer, QObject* context, std::function<void()> action);

// A queued call (what QTimer::singleShot(0, ...) does) that, should it come during a press,
// runs after it.
void postAfterPress(QObject* context, std::function<void()> action);
// The same after delayMs (what QTimer::singleShot(delayMs, ...) does, as precisely): a call that
// falls due during a press runs once after it.
void postAfterPress(QObject* context, int delayMs, std::function<void()> action);

} // namespace tn
