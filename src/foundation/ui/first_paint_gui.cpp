#include "foundation/ui/first_paint_gui.h"

#include "foundation/guarded_wait.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace tn {

FirstPaintGate::FirstPaintGate(QWidget* window, std::function<void()> activate)
    : QObject(window), m_window(window), m_activate(std::move(activate))
{
    window->installEventFilter(this);
}

bool FirstPaintGate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Show) {
        m_painted = false;
        // The window system's expose is seen on the window's own handle, made by now.
        if (QWindow* handle = m_window->windowHandle(); handle && handle != m_handle) {
            handle->installEventFilter(this);
            m_handle = handle;
        }
    } else if (watched == m_handle && event->type() == QEvent::Expose && !m_painted && m_handle->isExposed()) {
        // The expose paints the window before the events go on: the activation runs after it.
        m_painted = true;
        postAfterPress(m_window, [this] {
            if (m_window->isVisible())
                m_activate();
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tn
