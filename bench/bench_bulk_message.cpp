// The bulk text message to a whole search result: the ticks read from the grid, the phones
// checked, the recipient list and the request body built for 150,000 ticked rows, against two
// floors in the same run: one sweep over the same rows' check column, and what any sender must
// at least do besides: the same sweep reading each ticked row's member number and phone in place
// and copying their characters, with the list's fixed parts, into one buffer of the body's size.
// The verdict, on the medians of the interleaved repetitions: the message at most 2 times the
// sweep; the ratio to the second floor is printed beside it.
#include "bench_support.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/settings/app_state.h"
#include "statistics/bulk_message.h"
#include "statistics/bulk_message_gui.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kRows = 150000;

void fillTickedGrid(tn::Grid& grid)
{
    grid.setRedraw(false);
    grid.setMaxCols(16);
    grid.setMaxRows(kRows);
    for (int r = 1; r <= kRows; ++r) {
        grid.setText(1, r, QString::number(r));
        grid.setCheckValue(2, r, 1);
        grid.setText(3, r, QStringLiteral("손님"));
        // One row in a hundred holds a waiting number where no phone was known.
        grid.setText(5, r, r % 100 == 0 ? QString::number(r % 1000) : QStringLiteral("010-%1-%2").arg(1000 + r % 9000).arg(r % 10000, 4, 10, QLatin1Char('0')));
    }
    grid.setRedraw(true);
}

// The grid of 150,000 ticked rows, made once for both sides and kept to the process's end (a
// widget cannot be destroyed after the application).
const tn::Grid& tickedGrid()
{
    static tn::Grid* const grid = [] {
        auto* made = new tn::Grid;
        made->resize(800, 600);
        fillTickedGrid(*made);
        return made;
    }();
    return *grid;
}

// The floor: the ticked rows found in one sweep of the check column, nothing else read.
void BM_CheckColumnSweep(benchmark::State& state)
{
    const tn::Grid& grid = tickedGrid();
    for (auto _ : state) {
        const std::vector<int> ticked = grid.rowsCheckedIn(2);
        benchmark::DoNotOptimize(ticked.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CheckColumnSweep)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The floor of what the message must do besides the sweep: each ticked row's member number and
// phone read in place and their characters narrowed into one buffer (the dashes left out as
// they come), with the 16 fixed bytes of the row's part of the list; nothing checked.
void BM_SweepReadAndCopy(benchmark::State& state)
{
    const tn::Grid& grid = tickedGrid();
    static constexpr char kFixed[] = "b%5B%5Dba%5B%5Da";
    constexpr qsizetype kFixedSize = sizeof(kFixed) - 1;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray body(qsizetype(kRows) * 40, Qt::Uninitialized);
        char* out = body.data();
        for (int row = 1; row <= kRows; ++row) {
            if (!tn::isCheckedText(grid.textView(2, row)))
                continue;
            std::memcpy(out, kFixed, kFixedSize);
            out += kFixedSize;
            for (const QChar c : grid.textView(1, row))
                *out++ = char(c.unicode());
            for (const QChar c : grid.textView(5, row)) {
                *out = char(c.unicode());
                out += c != u'-';
            }
        }
        bytes = out - body.data();
        benchmark::DoNotOptimize(body.data());
    }
    state.counters["bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SweepReadAndCopy)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_RecipientsOf150kTickedRows(benchmark::State& state)
{
    const tn::Grid& grid = tickedGrid();
    tn::statistics::BulkMessage message;
    message.text = QStringLiteral("[데모 식당] 감사 쿠폰을 보내드립니다.\r\n다음 방문 때 보여주세요.");
    message.groupText = QStringLiteral("검색된 회원 (호출, 완료 중): 150,000명");
    message.couponNum = QStringLiteral("12");
    message.couponText = QStringLiteral("쿠폰: 재방문\r\n적립:500원\r\n기한 : 당일\n");
    qsizetype bytes = 0;
    for (auto _ : state) {
        message.recipients = tn::statistics::recipientsOf(grid);
        const QByteArray body = tn::statistics::bulkMessageBody(tn::LoginValues {}, message).encoded();
        bytes = body.size();
        benchmark::DoNotOptimize(body.data());
    }
    state.counters["recipients"] = message.recipients.count;
    state.counters["body_bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RecipientsOf150kTickedRows)->Repetitions(5)->Unit(benchmark::kMillisecond);

const bool g_verdict = tn::bench::addVerdict("the bulk message", [](tn::bench::VerdictReport& report) {
    const double message = report.medianOf("BM_RecipientsOf150kTickedRows");
    const double sweep = report.medianOf("BM_CheckColumnSweep");
    const double readAndCopy = report.medianOf("BM_SweepReadAndCopy");
    report.figures.emplace_back("150k ticked ms", message);
    report.figures.emplace_back("150k ticked / the sweep reading and copying the phones", readAndCopy > 0 ? message / readAndCopy : 0);
    report.atMost("150k ticked / one sweep of the check column", sweep > 0 ? message / sweep : 0, 2);
});

} // namespace
