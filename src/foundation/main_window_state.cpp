/*
 * Keeps one unowned pointer to the current state, null until set.
 */
#include "foundation/main_window_state.h"

namespace tn {

namespace {
MainWindowState* g_current = nullptr;
} // namespace

MainWindowState::~MainWindowState()
{
    // A state already replaced must not clear its successor.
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

} // namespace tn
