#pragma once

#include "foundation/guarded_wait.h"
#include "foundation/working_windows.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace tn::test {

// The window in front of the user: a modal one (a box, the login, the file chooser), or else the
// working window in front (working_windows.h), which is no modal window.
inline QWidget* frontWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return qobject_cast<QWidget*>(frontWorkingWindow());
}

// Whether a window on the user's road is open, told on each look whether it is ready now (no
// wait, enabled): once it is, it is painted and a call is posted behind what its painting posted
// (a window loads once it was painted); it counts as open once that call has run with the window
// still ready. A window that is not ready on a look starts afresh.
class ReadyFor
{
public:
    bool operator()(QWidget* window, bool readyNow)
    {
        if (!window || !readyNow) {
            m_window = nullptr;
            return false;
        }
        if (m_window != window) {
            m_window = window;
            *m_settled = false;
            window->repaint();
            postAfterPress(window, [settled = m_settled] { *settled = true; });
            return false;
        }
        return *m_settled;
    }

private:
    QPointer<QWidget> m_window;
    std::shared_ptr<bool> m_settled = std::make_shared<bool>(false);
};

// Runs check on the next modal window of type T, then closes it when check left it open. The
// watch is armed before the window opens and looks on every turn of the event loop. A window
// counts as open once it is on screen, what its opening posted has run (a window loads once it
// was painted), nothing is on its way and its wait picture is gone: a window that loads on
// opening lets events run before its request, and the check must not run inside that turn,
// where the request cannot go out, nor while its request is on its way (a user's press is
// refused then).
template <typename T>
void whenModalOpens(QObject* context, std::function<void(T*)> check)
{
    auto* poll = new QTimer(context);
    poll->setInterval(0);
    // The window a call was posted to once it was on screen, and whether that call has run.
    struct Opening
    {
        QPointer<QWidget> window;
        bool settled = false;
    };
    auto opening = std::make_shared<Opening>();
    QObject::connect(poll, &QTimer::timeout, context, [poll, check, opening] {
        if (GuardedWait::isActive())
            return;
        auto* window = dynamic_cast<T*>(frontWindow());
        if (!window || !window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        if (opening->window != window) {
            // Posted after what the window's first paint posted (its first activation).
            *opening = {window, false};
            postAfterPress(window, [opening] { opening->settled = true; });
            return;
        }
        if (!opening->settled)
            return;
        if (auto* wait = window->template findChild<QWidget*>(QStringLiteral("picWait")); wait && wait->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        check(window);
        if (window->isVisible())
            window->reject();
    });
    poll->start();
}

// A bound of the test's own on a modal window it answers: a window of type T still open after
// ms fails the test and is closed, so an answer that went astray ends the test instead of
// leaving the window's event loop waiting until the test's timeout kills the process.
template <typename T>
void closeModalAfter(QObject* context, int ms)
{
    QTimer::singleShot(ms, context, [ms] {
        if (auto* window = dynamic_cast<T*>(frontWindow())) {
            ADD_FAILURE() << window->objectName().toStdString() << " is still open after " << ms << " ms";
            window->reject();
        }
    });
}

} // namespace tn::test
