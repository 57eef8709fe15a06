#include "statistics/bulk_message_gui.h"

#include "foundation/grid_widget.h"

namespace tn::statistics {

namespace {
constexpr int kMemberCol = 1;
constexpr int kTickCol = 2;
constexpr int kPhoneCol = 5;
} // namespace

QVector<TickedRow> tickedRowsOf(const Grid& grid)
{
    QVector<TickedRow> rows;
    for (int row = 1; row <= grid.maxRows(); ++row) {
        if (grid.checkValue(kTickCol, row).value_or(0) == 1)
            rows.append({grid.text(kMemberCol, row), grid.text(kPhoneCol, row)});
    }
    return rows;
}

} // namespace tn::statistics
