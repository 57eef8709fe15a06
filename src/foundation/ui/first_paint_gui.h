#pragma once

#include <QObject>

#include <functional>

class QWidget;
class QWindow;

namespace tn {

// Holds a window's first activation until the window has been exposed (and so painted) since
// it was last shown.
// A load may only start once the window and its wait picture are on screen: a window activated before its first expose (no window manager, or one that
// activates at once) would otherwise load before anything of it was drawn. After each showing's
// first paint, activate runs once, on the next turn of the events. The gate belongs to window.
class FirstPaintGate : public QObject
{
public:
    FirstPaintGate(QWidget* window, std::function<void()> activate);

    // The window has been painted since it was last shown: its activations may run.
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QWindow* m_handle = nullptr;
    std::function<void()> m_activate;
    bool m_painted = false;
};

} // namespace tn
