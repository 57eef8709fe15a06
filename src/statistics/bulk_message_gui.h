#pragma once

#include "statistics/bulk_message.h"

#include <QVector>

namespace tn {
class Grid;
} // namespace tn

namespace tn::statistics {

// The ticked rows of the result grid (tick column 2 holding 1), with their member number
// (column 1 "AN") and phone as shown (column 5), in grid order.
QVector<TickedRow> tickedRowsOf(const Grid& grid);

} // namespace tn::statistics
