#pragma once

#include "statistics/bulk_message.h"

namespace tn {
class Grid;
} // namespace tn

namespace tn::statistics {

// The recipients of the ticked rows of the result grid (tick column 2 holding 1), by their member
// number (column 1 "AN") and phone as shown (column 5), in grid order: read in one sweep of the
// grid, the texts in place, and from the values of the rows behind it (RecipientRows) where the
// grid has made no text of them yet.
Recipients recipientsOf(const Grid& grid);

} // namespace tn::statistics
