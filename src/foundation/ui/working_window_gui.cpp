#include "foundation/ui/working_window_gui.h"

#include "foundation/working_windows.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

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
    if (window && window->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!window)
        return QDialog::Rejected;
    delete watch;
    return window->result();
}

} // namespace tn
