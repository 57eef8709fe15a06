#pragma once

#include "foundation/guarded_wait.h"

#include <QObject>
#include <QWidget>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace tn::test {

// Runs the events until a call posted to context now has run and the turn that ran it has
// ended: whatever was posted before it (a first activation with its loads) is done.
inline bool runPostedCalls(QObject* context, int timeoutMs = 10000)
{
    auto ran = std::make_shared<bool>(false);
    postAfterPress(context, [ran] { *ran = true; });
    return QTest::qWaitFor([&] { return *ran; }, timeoutMs);
}

// A dialog that loads once it has been painted (its first activation held by its first paint):
// on screen, and what its first paint posted has run.
inline bool waitUntilOpened(QWidget& window)
{
    return QTest::qWaitForWindowExposed(&window) && runPostedCalls(&window);
}

// A lone window's activation as the program's wiring gives it when its page is shown
// (PageEntry::prepare): the first activation armed, then the activation posted as after a
// press; returns once it has run.
template <typename W>
void activateAsWired(W& window)
{
    window.armFirstActivation();
    postAfterPress(&window, [&window] { window.Form_Activate(); });
    EXPECT_TRUE(runPostedCalls(&window));
}

} // namespace tn::test
