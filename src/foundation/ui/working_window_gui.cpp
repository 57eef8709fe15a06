/*
 * Runs a dialog as a working window: it is shown without modality, a local event loop waits on it,
 * and a WorkingWindowScope holds it for that time. The loop ends when the dialog finishes, is
 * destroyed or is hidden by the program. The second function masks a window so that the end
 * controls stay reachable.
 */
#include "foundation/ui/working_window_gui.h"

#include "foundation/ui/main_window_state.h"
#include "foundation/working_windows.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QRegion>

namespace tn {

namespace {

// Ends the working window's loop once the program hides the window: a window that hides itself
// is closed, as for QDialog::exec().
class HiddenWatch : public QObject
{
public:
    HiddenWatch(QWidget* window, QEventLoop* loop) : QObject(window), m_loop(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Spontaneous hides come from the window system, not from the program, so they do not end
        // the wait.
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched == parent())
            m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

} // namespace

int runWorkingWindow(QDialog& dialog)
{
    // The dialog may be deleted during the loop, so the callbacks and the code after it ask this
    // pointer first.
    QPointer<QDialog> window(&dialog);
    dialog.setWindowModality(Qt::NonModal);
    dialog.setResult(0);
    QEventLoop loop;
    const WorkingWindowScope working(
        &dialog,
        [window] {
            if (window) {
                window->raise();
                window->activateWindow();
            }
        },
        [window] {
            if (window && window->isVisible())
                window->reject();
        });
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    auto* watch = new HiddenWatch(&dialog, &loop);
    dialog.show();
    // A quit sent before exec() is lost, so a dialog that closed while being shown must not enter
    // the loop.
    if (window && window->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!window)
        return QDialog::Rejected;
    // The watch points to the local loop and must go before it; a deleted dialog has already taken
    // its child along.
    delete watch;
    return window->result();
}

void leaveEndControlsClear(QWidget& window, const QRegion& shape)
{
    const MainWindowState* main = MainWindowState::current();
    const QRect bar = main ? main->endControlsArea() : QRect();
    // A window's own place on the screen is its geometry (the program's windows are frameless).
    const QRect over = bar.translated(-window.geometry().topLeft()) & window.rect();
    if (over.isEmpty()) {
        if (shape.isEmpty())
            window.clearMask();
        else
            window.setMask(shape);
        return;
    }
    // With no shape given, the whole rectangle is the shape to cut from.
    window.setMask((shape.isEmpty() ? QRegion(window.rect()) : shape).subtracted(over));
}

} // namespace tn
