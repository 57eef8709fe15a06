// The board's menu text of one entry whose pre-order lacks its closing tags: the time per byte
// must stay the same from 16 KB to 1 MB (one malformed entry is read in one forward pass).
#include "waiting_board/entry_texts.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

QString malformedMenu(qsizetype bytes)
{
    const QString line = QStringLiteral("<menuliner>\r\n<mnuname>짜장면\r\n<mnucount>2</mnucount>\r\n"
                                        "<mnuprice>13000</mnuprice>\r\n<menuvlr>\r\n<field>곱빼기</field>\r\n"
                                        "<submenu>보통</submenu>\r\n<subprice>+0원</subprice>\r\n");
    QString text;
    while (text.size() < bytes)
        text += line;
    return text;
}

void BM_MenuTextWithoutClosingTags(benchmark::State& state)
{
    const QString menu = malformedMenu(state.range(0) * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(tn::entryMenuText(menu));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(menu.size()) * 2);
}

} // namespace

BENCHMARK(BM_MenuTextWithoutClosingTags)->Arg(16)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
