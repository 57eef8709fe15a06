#pragma once

// The board's loads run off the window's thread: a test that has started one (the opening, a
// tick, a press) waits here for its list to be shown before it looks. Header only: for the
// tests that link the board.
#include "waiting_board/board_window.h"

#include <QTest>

namespace tn::test {

inline bool boardLoaded(const board::frm웨이팅& board, int timeoutMs = 20000)
{
    return QTest::qWaitFor([&] { return !board.isLoading(); }, timeoutMs);
}

} // namespace tn::test
