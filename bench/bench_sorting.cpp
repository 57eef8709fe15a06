// The member phone index of the statistics: built, sorted and searched once per member.
#include "foundation/sorting.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {
tn::TwoColumnIndex phoneIndex(int rows)
{
    // The fixed seed gives the same phones in every run, so timings compare like with like.
    QRandomGenerator random(42);
    tn::TwoColumnIndex index;
    index.reserve(rows);
    // Padding to eight digits keeps each key at eleven characters: a draw of 42 becomes
    // "01000000042". Draws may repeat, so keys can too.
    for (int i = 0; i < rows; ++i)
        index.append({QStringLiteral("010%1").arg(random.bounded(100000000), 8, 10, QLatin1Char('0')), i});
    return index;
}

void BM_QuickSort2Col(benchmark::State& state)
{
    const tn::TwoColumnIndex unsorted = phoneIndex(int(state.range(0)));
    for (auto _ : state) {
        // The sort works in place, so each iteration needs a fresh unsorted copy; copying is timed
        // too.
        tn::TwoColumnIndex index = unsorted;
        tn::QuickSort2Col(index);
        benchmark::DoNotOptimize(index.constData());
    }
}
BENCHMARK(BM_QuickSort2Col)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_QuickSort2ColSortedInput(benchmark::State& state)
{
    tn::TwoColumnIndex sorted = phoneIndex(int(state.range(0)));
    tn::QuickSort2Col(sorted);
    for (auto _ : state) {
        tn::TwoColumnIndex index = sorted;
        tn::QuickSort2Col(index);
        benchmark::DoNotOptimize(index.constData());
    }
}
BENCHMARK(BM_QuickSort2ColSortedInput)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_BinarySearch(benchmark::State& state)
{
    tn::TwoColumnIndex index = phoneIndex(200000);
    // The search needs sorted keys; sorting before the loop keeps it untimed.
    tn::QuickSort2Col(index);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tn::BinarySearch(index, index.at(i).key));
        // 7919 shares no factor with 200000, so the probes jump about (197975 wraps to 5894) and
        // reach every row before repeating.
        i = (i + 7919) % int(index.size());
    }
}
BENCHMARK(BM_BinarySearch);
} // namespace

BENCHMARK_MAIN();
