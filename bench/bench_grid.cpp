// Filling the largest list a window shows and moving pages out of it.
#include "foundation/grid/grid_widget.h"


#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 200000;
constexpr int kCols = 14;

// Dropping to no rows first makes a repeated fill start from an empty grid, and redraw stays off
// until the last cell is set. Columns count from 0 and rows from 1, so row 3, column 4 holds 304.
void fillGrid(tn::Grid& grid)
{
    grid.setRedraw(false);
    grid.setMaxRows(0);
    grid.setMaxCols(kCols);
    grid.setMaxRows(kRows);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c <= kCols; ++c)
            grid.setText(c, r, QString::number(r * 100 + c));
    grid.setRedraw(true);
}

void BM_Fill200kRows(benchmark::State& state)
{
    tn::Grid grid;
    grid.resize(500, 600);
    for (auto _ : state)
        fillGrid(grid);
    // Items are cells: 200,000 rows of 15 columns, 3,000,000 a fill.
    state.SetItemsProcessed(state.iterations() * kRows * (kCols + 1));
}
BENCHMARK(BM_Fill200kRows)->Unit(benchmark::kMillisecond);

void BM_BlockCopyTenRows(benchmark::State& state)
{
    tn::Grid store, page;
    fillGrid(store);
    page.setMaxCols(kCols);
    page.setMaxRows(10);
    int first = 1;
    for (auto _ : state) {
        page.setBlock(0, 1, store.block(0, first, kCols, first + 9));
        // Steps through the store in twenties: 1, 21, up to 199981, whose successor 200001 wraps
        // to 1. Row 0 is never reached, and the last block ends at 199990, inside the store.
        first = (first + 20) % kRows;
    }
}
BENCHMARK(BM_BlockCopyTenRows)->Unit(benchmark::kMicrosecond);

void BM_BlockCopyWholeStore(benchmark::State& state)
{
    tn::Grid store, copy;
    fillGrid(store);
    copy.setMaxCols(kCols);
    copy.setMaxRows(kRows);
    for (auto _ : state)
        copy.setBlock(0, 1, store.block(0, 1, kCols, kRows));
}
BENCHMARK(BM_BlockCopyWholeStore)->Unit(benchmark::kMillisecond);

void BM_SortStore(benchmark::State& state)
{
    tn::Grid store;
    fillGrid(store);
    for (auto _ : state)
        store.sortRows({{4, Qt::DescendingOrder}});
}
BENCHMARK(BM_SortStore)->Unit(benchmark::kMillisecond);

} // namespace
