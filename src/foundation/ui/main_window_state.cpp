/*
 * Holds the one registered main window and passes the shorthands on to it; with none registered
 * they answer null or false, or do nothing. The pointer does not own the window.
 */
#include "foundation/ui/main_window_state.h"

namespace tn {

namespace {
MainWindowState* g_current = nullptr;
} // namespace

MainWindowState::~MainWindowState()
{
    // A state destroyed after another was registered must leave the newer one in place.
    if (g_current == this)
        g_current = nullptr;
}

MainWindowState* MainWindowState::current()
{
    return g_current;
}

void MainWindowState::setCurrent(MainWindowState* state)
{
    g_current = state;
}

QWidget* mainWindowToDim()
{
    return g_current ? g_current->window() : nullptr;
}

bool mainRefreshOn()
{
    return g_current && g_current->refreshOn();
}

bool mainAlarmOn()
{
    return g_current && g_current->alarmOn();
}

void setMainCurrentWork(const QString& text)
{
    if (g_current)
        g_current->setCurrentWork(text);
}

void setMainTopInfo(int index, const QString& text, const QColor& colour, int style)
{
    if (g_current)
        g_current->setTopInfo(index, text, colour, style);
}

} // namespace tn
