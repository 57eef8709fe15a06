#pragma once

// The board's controls that most of its tests look at, found by the names they carry: SPR0 and
// SPR1 are the page grids, SPR2 the store that holds the whole list, CMD0 .. CMD9 the buttons.
// Header only: for the tests that link the board.
#include "foundation/grid/grid_widget.h"
#include "testsupport/windows/widget_lookup.h"

#include <QPushButton>
#include <QTimer>

namespace tn::test {

inline Grid& boardGrid(const QWidget& board, int index)
{
    return *namedChild<Grid>(board, QStringLiteral("SPR%1").arg(index));
}

inline QPushButton* boardButton(const QWidget& board, int index)
{
    return namedChild<QPushButton>(board, QStringLiteral("CMD%1").arg(index));
}

inline QTimer* boardRefresh(const QWidget& board)
{
    return namedChild<QTimer>(board, "Timer_Refresh");
}

} // namespace tn::test
