#pragma once

// The board's loads run off the window's thread: a test that has started one (the opening, a
// tick, a press) waits here for its list to be shown, its wait picture gone, before it looks.
// Header only: for the tests that link the board.
#include "foundation/guarded_wait.h"
#include "waiting_board/board_window.h"

#include <QTest>

namespace tn::test {

// Opens a lone board as the main window's entry for it does: the page is shown, then its first
// activation is armed and runs once the showing's events are through.
inline bool activateBoard(board::frm웨이팅& board)
{
    board.show();
    board.armFirstActivation();
    bool activated = false;
    postAfterPress(&board, [&board, &activated] {
        board.Form_Activate();
        activated = true;
    });
    return QTest::qWaitFor([&] { return activated; });
}

// The board's wait picture is up: a load (or a press's request) is on its way.
inline bool boardWaitShown(const board::frm웨이팅& board)
{
    const auto* picture = board.findChild<QWidget*>(QStringLiteral("picWait"));
    return picture && !picture->isHidden();
}

inline bool boardLoaded(const board::frm웨이팅& board, int timeoutMs = 20000)
{
    return QTest::qWaitFor([&] { return !boardWaitShown(board); }, timeoutMs);
}

} // namespace tn::test
