// The option dialog of a large item: five option groups of 30 options each, filled (every
// option button, check box and price label made) with its first 금액합계.
#include "foundation/tables/menu_table.h"
#include "menu_pad/menu_select_main_window.h"
#include "menu_pad/option_item_dialog.h"

#include <QLabel>

#include <benchmark/benchmark.h>

using namespace tn;

namespace {

void BM_OptionDialogFill(benchmark::State& state)
{
    MenuRecord record;
    record[MenuCol::Num] = QStringLiteral("1");
    record[MenuCol::Title] = QStringLiteral("모둠 세트");
    record[MenuCol::Price] = QStringLiteral("25000");
    for (int g = 0; g < 5; ++g) {
        QString group = QStringLiteral("N◈그룹 %1◈%2").arg(g + 1).arg(g % 2 == 0 ? QStringLiteral("1") : QStringLiteral("2"));
        for (int i = 0; i < 30; ++i)
            group += QStringLiteral("◈옵션 %1-%2◈%3").arg(g + 1).arg(i + 1).arg(i * 100);
        record[MenuCol::Add1 + g] = group;
    }
    pad::frmMenuSelectMain* pad = pad::menuPad();
    for (auto _ : state) {
        pad::frmMenuSelectSubB dialog(pad, record);
        dialog.show(); // the filling and the first 금액합계 run as the dialog is shown
        benchmark::DoNotOptimize(dialog.findChild<QLabel*>(QStringLiteral("Total"))->text());
        state.PauseTiming();
        dialog.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptionDialogFill)->Unit(benchmark::kMillisecond);

} // namespace
