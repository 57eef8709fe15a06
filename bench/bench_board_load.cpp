// One refresh of the waiting board on a long list: the list answer, as its UTF-8 bytes come from
// the service, read into the store with every display text, sorted, and the first page taken out
// for the two page grids; beside it the same bytes read once by the byte reader with nothing
// built, the floor a refresh is measured against, and the answer's 16-bit copy, which a board
// that read the list as text paid on top of its fill (a figure, not a goal).
// The refresh is measured twice: the first fill (a board that has shown no list yet: a new store
// and new grids, on memory given back to the system before it) and the warm refresh a minute
// later (the same parties into a board that shows them, each one's minutes since registration,
// "timeeffect", one on: how the list comes back in a shop every minute). The refresh of the
// unchanged list is a figure beside them. The verdict, on the medians of the interleaved
// repetitions: the first fill at most 4 times one read of its answer at 5,000 and 50,000 entries
// (at 500 a figure) and the warm refresh at most 2.5 times at 500, 5,000 and 50,000, and the
// growth of each from 5,000 to 50,000 at most 1.1 times the read's own growth; the processor
// time's ratios are printed beside.
#include "bench_support.h"
#include "foundation/grid/grid_widget.h"
#include "waiting_board/board_grids_gui.h"
#include "foundation/service/server_answer.h"
#include "foundation/text/conversions.h"
#include "waiting_board/board_loader.h"
#include "waiting_board/waiting_entry_record.h"
#include "waiting_board/waiting_store.h"

#include <QDateTime>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <malloc.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

using namespace tn;

namespace {

QString tokenText(const char* name, const QString& value)
{
    const QString n = QString::fromLatin1(name);
    return n + QStringLiteral("[") + value + QStringLiteral("]") + n;
}

// The list answer's UTF-8, as the service sends it and the board reads it, minutesOn minutes
// after the first: every party's "timeeffect" that many minutes more.
QByteArray listAnswer(int parties, int minutesOn = 0)
{
    static const char* states[] = {"접수", "안내", "호출", "완료", "완료2", "취소", "noshow"};
    static const char* channels[] = {"웹주문", "현장주문", "수기등록", "앱접수"};
    const QDateTime start(QDate(2026, 3, 4), QTime(9, 0));
    QString answer = QStringLiteral("allcount[%1]allcount scount[%1]scount").arg(parties);
    for (int i = 1; i <= parties; ++i) {
        const QString menu = i % 3 == 0
            ? QStringLiteral("<menuliner>\r\n<mnuname>김치찌개</mnuname>\r\n<mnucount>2</mnucount>\r\n<mnuprice>18000</mnuprice>\r\n"
                             "<menuvlr>\r\n<field>맵기</field>\r\n<submenu>보통</submenu>\r\n<subprice>+0원</subprice>\r\n</menuvlr>\r\n"
                             "</menuliner>\r\n<menuliner>\r\n<mnuname>공기밥</mnuname>\r\n<mnucount>2</mnucount>\r\n"
                             "<mnuprice>2000</mnuprice>\r\n</menuliner>\r\n")
            : QString();
        answer += QStringLiteral("<menuvlrs>") + tokenText("num", QString::number(i))
            + tokenText("YN", QString::fromUtf8(states[i % 7])) + tokenText("waitnums", QString::number(i))
            + tokenText("phone", QStringLiteral("010-%1-%2").arg(1000 + i % 9000).arg(2000 + i % 8000))
            + tokenText("Table", yesNo(i % 2 != 0))
            + tokenText("personcount", QStringLiteral("<persontype>1</persontype><sexmale>2</sexmale><sexfemale>1</sexfemale>"))
            + tokenText("timeeffect", QStringLiteral("%1분").arg(i % 90 + minutesOn)) + tokenText("checkcount", QString::number(i % 12))
            + tokenText("menu", menu)
            // Shuffled times over two days, so the sort has real work to do.
            + tokenText("regdate", start.addSecs((i * 7919) % 172800).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            + tokenText("SelectTables", QString()) + tokenText("waitname", QString::fromUtf8(channels[i % 4]))
            + tokenText("requestname", QStringLiteral("손님")) + QStringLiteral("</menuvlrs>");
    }
    return answer.toUtf8();
}

// The floor of a refresh: the same answer's bytes read once, every field of every record found
// as a view, nothing built.
void BM_BoardAnswerRead(benchmark::State& state)
{
    const QByteArray answer = listAnswer(int(state.range(0)));
    for (auto _ : state) {
        qsizetype total = 0;
        Utf8RecordReader records(answer, u"<menuvlrs>", u"</menuvlrs>");
        Utf8Tokens tokens;
        while (auto record = records.next()) {
            tokens.reset(*record);
            const Utf8WaitingEntryView entry = Utf8WaitingEntryView::fromTokens(tokens);
            total += entry.num.size() + entry.regdate.size() + entry.menu.size() + entry.waitname.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BoardAnswerRead)->Arg(500)->Arg(5000)->Arg(50000)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The answer's bytes made one text, as a reader of the list as text must first do.
void BM_BoardAnswerText(benchmark::State& state)
{
    const QByteArray answer = listAnswer(int(state.range(0)));
    for (auto _ : state) {
        QString text = QString::fromUtf8(answer);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BoardAnswerText)->Arg(500)->Arg(5000)->Arg(50000)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_BoardRefresh(benchmark::State& state)
{
    const QByteArray answer = listAnswer(int(state.range(0)));
    StoreFillOptions options;
    options.today = QDate(2026, 3, 5);
    WaitingStore store;
    for (auto _ : state) {
        fillWaitingStore(answer, options, store);
        const QStringList pages = pageComboItems(store.rowCount());
        auto left = store.block(0, board::kPageGridRows);
        auto right = store.block(board::kPageGridRows, board::kPageGridRows);
        benchmark::DoNotOptimize(pages);
        benchmark::DoNotOptimize(left);
        benchmark::DoNotOptimize(right);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BoardRefresh)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// A board as the window has it: the store and its three laid-out grids.
struct Board
{
    WaitingStore store;
    tn::Grid storeGrid;
    tn::Grid left;
    tn::Grid right;
    QStringList pages;

    Board()
    {
        for (tn::Grid* grid : {&storeGrid, &left, &right}) {
            grid->resize(502, 600);
            tn::board::layoutBoardGrid(*grid);
        }
    }

    // The refresh as the board window runs it: the store handed over to the store grid and the
    // first page shown in the two page grids.
    void refresh(const QByteArray& answer, const StoreFillOptions& options)
    {
        tn::board::moveGridToStore(storeGrid, store);
        fillWaitingStore(answer, options, store);
        storeGrid.setRedraw(false);
        tn::board::moveStoreToGrid(store, storeGrid);
        storeGrid.setRedraw(true);
        // As the window does: the page list is built again only when the number of pages changes.
        if (pageCountOf(store.rowCount()) != pages.size())
            pages = pageComboItems(store.rowCount());
        benchmark::DoNotOptimize(pages);
        tn::board::showBoardPage(storeGrid, left, right, 0);
    }
};

StoreFillOptions benchOptions()
{
    StoreFillOptions options;
    options.today = QDate(2026, 3, 5);
    return options;
}

// The first list a board shows: a new board each iteration, made and let go outside the time,
// and the memory it let go handed back to the system, so the fill finds its pages as a board
// that was just opened does.
// Beside the time, the pages the fill had the system map ("faults", a mean per fill, counted
// outside the time): on a virtual machine each costs more than many rows of the fill's own work.
void BM_BoardFirstFill(benchmark::State& state)
{
    const QByteArray answer = listAnswer(int(state.range(0)));
    const StoreFillOptions options = benchOptions();
    const auto minorFaults = [] {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_minflt);
    };
    double faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Board>();
        malloc_trim(0);
        const double faultsBefore = minorFaults();
        state.ResumeTiming();
        board->refresh(answer, options);
        state.PauseTiming();
        faults += minorFaults() - faultsBefore;
        board.reset();
        state.ResumeTiming();
    }
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BoardFirstFill)->Arg(500)->Arg(5000)->Arg(50000)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The same parties into a board that shows them a minute later: every party's minutes one more
// (and back again, every other refresh), the rest of each record as it was.
void BM_BoardWarmRefresh(benchmark::State& state)
{
    const QByteArray answers[] = {listAnswer(int(state.range(0))), listAnswer(int(state.range(0)), 1)};
    const StoreFillOptions options = benchOptions();
    Board board;
    board.refresh(answers[0], options);
    int next = 1;
    for (auto _ : state) {
        board.refresh(answers[next], options);
        next = 1 - next;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BoardWarmRefresh)->Arg(500)->Arg(5000)->Arg(50000)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The same list again, byte for byte, into a board that shows it (a figure).
void BM_BoardUnchangedRefresh(benchmark::State& state)
{
    const QByteArray answer = listAnswer(int(state.range(0)));
    const StoreFillOptions options = benchOptions();
    Board board;
    board.refresh(answer, options);
    for (auto _ : state)
        board.refresh(answer, options);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BoardUnchangedRefresh)->Arg(500)->Arg(5000)->Arg(50000)->Repetitions(5)->Unit(benchmark::kMillisecond);

const bool g_verdict = tn::bench::addVerdict("the board refresh", [](tn::bench::VerdictReport& report) {
    std::map<std::string, double> read;
    for (const char* n : {"500", "5000", "50000"})
        read[n] = report.medianOf(std::string("BM_BoardAnswerRead/") + n);
    // The read itself grows more than tenfold from 5,000 to 50,000 (the answer leaves the
    // caches): the refresh's growth is judged against the read's own.
    const double readGrowth = read["5000"] > 0 ? read["50000"] / read["5000"] : 0;
    report.figures.emplace_back("BM_BoardAnswerRead at 50000 / at 5000", readGrowth);
    for (const char* n : {"500", "5000", "50000"}) {
        const double copy = report.medianOf(std::string("BM_BoardAnswerText/") + n);
        report.figures.emplace_back(std::string("BM_BoardAnswerText (ms) at ") + n, copy);
        report.figures.emplace_back(std::string("BM_BoardAnswerText / read at ") + n, read[n] > 0 ? copy / read[n] : 0);
    }
    for (const char* n : {"500", "5000", "50000"}) {
        const double unchanged = report.medianOf(std::string("BM_BoardUnchangedRefresh/") + n);
        report.figures.emplace_back(std::string("BM_BoardUnchangedRefresh / read at ") + n, read[n] > 0 ? unchanged / read[n] : 0);
    }
    // The first fill of a short list is mostly the making of the board's grids: it is judged
    // from 5,000 parties on, its figure at 500 printed.
    for (const auto& [kind, goal, judgedFrom] :
         {std::tuple {"BM_BoardFirstFill", 4.0, 5000}, std::tuple {"BM_BoardWarmRefresh", 2.5, 500}}) {
        std::map<std::string, double> refresh;
        for (const char* n : {"500", "5000", "50000"}) {
            const std::string name = std::string(kind) + "/" + n;
            refresh[n] = report.medianOf(name);
            const double readCpu = report.processorMedianOf(std::string("BM_BoardAnswerRead/") + n);
            report.figures.emplace_back(std::string(kind) + " / read at " + n + " (processor)",
                                        readCpu > 0 ? report.processorMedianOf(name) / readCpu : 0);
            const double ratio = read[n] > 0 ? refresh[n] / read[n] : 0;
            if (std::stoi(n) >= judgedFrom)
                report.atMost(std::string(kind) + " / read at " + n, ratio, goal);
            else
                report.figures.emplace_back(std::string(kind) + " / read at " + n, ratio);
        }
        const double growth = refresh["5000"] > 0 ? refresh["50000"] / refresh["5000"] : 0;
        report.figures.emplace_back(std::string(kind) + " at 50000 / at 5000", growth);
        report.atMost(std::string(kind) + " growth 5000 to 50000 / the read's", readGrowth > 0 ? growth / readGrowth : 0, 1.1);
    }
});

} // namespace
