// The visit search of the statistics page on two histories made here from the template's schema:
// 1,000,000 visits of 150,000 guests over five years, and a tenth of that (100,000 visits of
// 15,000 guests). For each: one month, a quarter, a half, one year and all time, the search as
// "검색 하기" runs it (the statement on the page's worker thread, the rows handed back, the labels
// and the grid filled, the first screen painted), beside:
//   - its floor: the program's statement stepped with the same rows kept (each listed row's
//     texts in one buffer), and a bare QTableView of the grid's geometry (size, font, row and
//     header heights, columns) painting its first screen of those rows;
//   - the same grouped result through each of its two plans (the day index, the phone index in
//     phone order; written here, stepped to the end with every column read) and the program's
//     own statement alone.
// Goals, for each period of each history: the search at most 1.0 times its floor (the grid paints
// its first screen faster than the bare table, which pays for the hand-off and the fill); the
// statement at most 1.3 times the faster plan; all time on the large history under 3 s and under
// 400 MB peak resident memory. The event queue is emptied before each timed part; every part of a
// repetition takes its turn with the others, so that they meet the same load of the machine.
// The verdict takes the medians over the repetitions (the iterations of each benchmark, and
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true for more) and fails the
// run when a goal is missed. Run it pinned to one processor (taskset -c 12): the worker's thread
// and the page's then take turns on it, as on a computer of one processor.
//   TN_BENCH_VISITS / TN_BENCH_GUESTS change the large sizes (the small one is a tenth).
#include "bench_support.h"
#include "bench_visit_history.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/local_database.h"
#include "foundation/paths.h"
#include "foundation/session/shop_session.h"
#include "statistics/statistics_window.h"
#include "statistics/visit_search.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/member_table.h"
#include "waiting_board/history/waiting_history.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using namespace tn;
using namespace tn::bench;
using namespace tn::statistics;

namespace {

// "month_large", the name of a period's figures and goals.
std::string figuresName(const Period& period, Size size)
{
    return std::string(period.name) + "_" + sizeName(size);
}

// One repetition of a period.
struct Figures
{
    double searchSeconds = 0;
    double floorStatementSeconds = 0; // the statement with the rows kept
    double floorPaintSeconds = 0;     // the bare table's first screen
    double programSeconds = 0;
    double dayIndexSeconds = 0;
    double phoneOrderSeconds = 0;
    double peakMegabytes = 0;
    qint64 rows = 0;

    double best() const { return std::min(dayIndexSeconds, phoneOrderSeconds); }
    double floor() const { return floorStatementSeconds + floorPaintSeconds; }
    double planRatio() const { return programSeconds / best(); }
    double floorRatio() const { return searchSeconds / floor(); }
};
// Every repetition of each period of each history, in the order they ran.
std::map<std::string, std::vector<Figures>> g_figures;

// The grouped result of the search through each of the two plans, written here so that the
// program's choice is measured against both: the day index, or the phone index in phone order.
enum class Plan
{
    Program,
    DayIndex,
    PhoneOrder,
};

QByteArray planStatement(Plan plan, const Period& period)
{
    const QString program = visitQuery(waiting(), period.from, period.to).sql;
    if (plan == Plan::Program)
        return program.toUtf8();
    const QString head = QStringLiteral(
        "SELECT w.cNum AS fNum, w.cNameT AS fNameT, w.cLevelT AS fLevelT, g.cPhoneT AS cPhoneT,"
        " w.cSexT AS fSexT, w.cAgeT AS fAgeT, w.cBirthdayT AS fBirthdayT,"
        " w.최초방문일 AS f최초방문일, g.m방문일 AS m방문일, g.방문수 AS 방문수,"
        " w.총방문수 AS f총방문수, w.cMemoT AS fMemoT"
        " FROM (SELECT cPhoneT, min(rowid) AS firstRow, min(방문일) AS m방문일, count(*) AS 방문수 FROM 웨이팅");
    const QString where = plan == Plan::DayIndex ? QStringLiteral(" INDEXED BY 웨이팅_방문일 WHERE 방문일")
                                                 : QStringLiteral(" INDEXED BY 웨이팅_cPhoneT WHERE +방문일");
    return (head + where
            + QStringLiteral(" BETWEEN ? AND ? GROUP BY cPhoneT) AS g JOIN 웨이팅 AS w ON w.rowid = g.firstRow"
                             " ORDER BY g.cPhoneT"))
        .toUtf8();
}

// One statement prepared and bound as the program binds it, every column of every row read as
// the search reads it: a connection without SQLite's lock around each call, each value read once
// in its own type (a number as a number, a text as its bytes).
qint64 rawQuery(Plan plan, const Period& period)
{
    const QByteArray sql = planStatement(plan, period);
    const QByteArray from = period.from.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    const QByteArray to = period.to.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(historyDatabasePath()).constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_bind_text(statement, 1, from.constData(), int(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, to.constData(), int(to.size()), SQLITE_STATIC);
    qint64 rows = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            sqlite3_value* value = sqlite3_column_value(statement, c);
            switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_value_int64(value));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_value_double(value));
                break;
            case SQLITE_NULL:
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_value_text(value));
                benchmark::DoNotOptimize(sqlite3_value_bytes(value));
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// The kept rows as a bare table model shows them: each cell's text made when the view asks for
// it, in the grid's columns, nothing else said of a cell.
class BareRowsModel final : public QAbstractTableModel
{
public:
    void show(KeptRows&& rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows.rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 16; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const int gridColumn = index.column() + 1;
        if (gridColumn == 10)
            return m_rows.text(index.row(), f최초방문일) == m_rows.text(index.row(), m방문일) ? QString() : QStringLiteral("O");
        for (int c = 0; c < kStatementColumns; ++c) {
            if (kGridColumnOf[c] == gridColumn)
                return m_rows.text(index.row(), c);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return orientation == Qt::Vertical ? QVariant(section + 1) : QVariant(m_headers.value(section));
    }
    void setHeaders(QStringList headers) { m_headers = std::move(headers); }

private:
    KeptRows m_rows;
    QStringList m_headers;
};

// Counts the paints of a widget that show rows: a screen is painted once its viewport has been
// with rows in it (the grid's rows read as gone while its search is on its way).
class PaintCount : public QObject
{
public:
    PaintCount(QWidget* watched, std::function<bool()> showsRows)
        : m_showsRows(std::move(showsRows))
    {
        watched->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_showsRows())
            ++paints;
        return false;
    }

private:
    std::function<bool()> m_showsRows;
};

// Events run until the watched viewport has painted again.
void runUntilPainted(const PaintCount& count, int before)
{
    while (count.paints == before)
        QCoreApplication::processEvents();
}

// A bare QTableView of the grid's geometry: its size, font, row and header heights, its
// columns' widths and which of them are hidden, the row header's width, its scroll bars.
struct BareTable
{
    BareRowsModel model;
    QTableView view;
    std::unique_ptr<PaintCount> paints;

    explicit BareTable(const Grid& grid)
    {
        const QTableView& like = *grid.view();
        QStringList headers;
        for (int c = 1; c <= 16; ++c)
            headers << grid.text(c, 0);
        model.setHeaders(headers);
        view.setModel(&model);
        view.setFont(like.font());
        view.resize(like.size());
        view.setHorizontalScrollBarPolicy(like.horizontalScrollBarPolicy());
        view.setVerticalScrollBarPolicy(like.verticalScrollBarPolicy());
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(like.verticalHeader()->defaultSectionSize());
        view.verticalHeader()->setFixedWidth(like.verticalHeader()->width());
        view.horizontalHeader()->setFixedHeight(like.horizontalHeader()->height());
        for (int c = 0; c < 16; ++c) {
            view.setColumnWidth(c, like.columnWidth(c));
            view.setColumnHidden(c, like.isColumnHidden(c));
        }
        view.show();
        paints = std::make_unique<PaintCount>(view.viewport(), [this] { return model.rowCount() > 0; });
        emptyEventQueue();
    }
};

// The page's search as "검색 하기" runs it, from the press to its first screen painted, beside
// its floor, the two plans of its grouped result and the program's own statement, all taking
// turns so that they meet the same load of the machine. The first search of each period grows
// the grid and counts like the others.
void BM_SearchAgainstPlans(benchmark::State& state)
{
    const Size size = Size(state.range(1));
    const BenchHistory& history = BenchHistory::instance(size);
    if (!history.ready()) {
        state.SkipWithError("the history could not be made");
        return;
    }
    history.use();
    const Period& period = kPeriods[state.range(0)];
    state.SetLabel(std::string(period.name) + " " + sizeName(size) + " (" + std::to_string(history.visits()) + " visits)");
    // One page and one bare table for every period, ended with the application: a widget still
    // alive when the QApplication is gone would crash the benchmark at its exit.
    static frm통계* page = nullptr;
    static BareTable* bare = nullptr;
    static PaintCount* gridPaints = nullptr;
    if (!page) {
        page = new frm통계(benchSession());
        page->setStatisticsKind(QStringLiteral("웨이팅"));
        page->show();
        emptyEventQueue();
        const Grid& grid = *page->findChild<Grid*>(QStringLiteral("SPR(0)"));
        gridPaints = new PaintCount(grid.view()->viewport(), [shown = &grid] { return shown->maxRows() > 0; });
        bare = new BareTable(grid);
        qAddPostRoutine([] {
            delete bare;
            bare = nullptr;
            delete page;
            page = nullptr;
            delete gridPaints;
            gridPaints = nullptr;
        });
    }
    page->findChild<QDateEdit*>(QStringLiteral("기간(0)"))->setDate(period.from);
    page->findChild<QDateEdit*>(QStringLiteral("기간(1)"))->setDate(period.to);
    const qint64 minimum = minimumVisitsOf(waiting(), page->findChild<QLineEdit*>(QStringLiteral("txt방문수"))->text());
    const Grid& grid = *page->findChild<Grid*>(QStringLiteral("SPR(0)"));
    Figures figures;
    bool ok = true;
    qint64 rows[3] = {};
    qint64 keptRows = 0;
    double seconds[3] = {};
    double searchSeconds = 0, floorStatementSeconds = 0, floorPaintSeconds = 0;
    // Of the search, what follows the rows' hand-off: the first screen painted.
    double searchPaintSeconds = 0;
    resetPeak();
    for (auto _ : state) {
        QElapsedTimer timer;
        for (const Plan plan : {Plan::DayIndex, Plan::PhoneOrder, Plan::Program}) {
            emptyEventQueue();
            timer.start();
            rows[int(plan)] = rawQuery(plan, period);
            seconds[int(plan)] += double(timer.nsecsElapsed()) / 1e9;
        }

        // The floor: the statement with the rows kept, then the bare table's first screen of them.
        emptyEventQueue();
        KeptRows kept;
        timer.restart();
        keptRows = keptQuery(period, minimum, kept);
        floorStatementSeconds += double(timer.nsecsElapsed()) / 1e9;
        emptyEventQueue();
        int before = bare->paints->paints;
        timer.restart();
        bare->model.show(std::move(kept));
        runUntilPainted(*bare->paints, before);
        floorPaintSeconds += double(timer.nsecsElapsed()) / 1e9;

        // The search: started by the press, the statement on the page's worker, the rows handed
        // back and shown, the first screen painted.
        emptyEventQueue();
        before = gridPaints->paints;
        timer.restart();
        ok = page->Load_웨이팅검색결과() && ok;
        while (page->isSearching())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 shownNs = timer.nsecsElapsed();
        runUntilPainted(*gridPaints, before);
        searchSeconds += double(timer.nsecsElapsed()) / 1e9;
        searchPaintSeconds += double(timer.nsecsElapsed() - shownNs) / 1e9;
        ok = page->searchComplete() && ok;
    }
    const double n = double(state.iterations());
    figures.dayIndexSeconds = seconds[int(Plan::DayIndex)] / n;
    figures.phoneOrderSeconds = seconds[int(Plan::PhoneOrder)] / n;
    figures.programSeconds = seconds[int(Plan::Program)] / n;
    figures.searchSeconds = searchSeconds / n;
    figures.floorStatementSeconds = floorStatementSeconds / n;
    figures.floorPaintSeconds = floorPaintSeconds / n;
    figures.peakMegabytes = peakMegabytes();
    figures.rows = grid.maxRows();
    state.counters["rows"] = double(figures.rows);
    state.counters["day_index_s"] = figures.dayIndexSeconds;
    state.counters["phone_order_s"] = figures.phoneOrderSeconds;
    state.counters["statement_s"] = figures.programSeconds;
    state.counters["floor_statement_s"] = figures.floorStatementSeconds;
    state.counters["floor_paint_s"] = figures.floorPaintSeconds;
    state.counters["floor_s"] = figures.floor();
    state.counters["search_s"] = figures.searchSeconds;
    state.counters["search_paint_s"] = searchPaintSeconds / n;
    state.counters["plan_ratio"] = figures.planRatio();
    state.counters["floor_ratio"] = figures.floorRatio();
    state.counters["peak_MB"] = figures.peakMegabytes;
    const bool sameRows = rows[0] == rows[1] && rows[1] == rows[2] && figures.rows == rows[0] && keptRows == rows[0];
    if (!ok || !sameRows)
        state.SkipWithError("the search failed, or the plans or the floor listed other rows than the search");
    else
        g_figures[figuresName(period, size)].push_back(figures);
}

// The medians of the repetitions of each period against the goals, with their ranges.
const bool g_verdict = addVerdict("the visit search", [](VerdictReport& report) {
    for (const Size size : {Size::Large, Size::Small}) {
        for (const Period& period : kPeriods) {
            const std::string name = figuresName(period, size);
            const std::vector<Figures>& runs = g_figures[name];
            if (runs.empty()) {
                report.missed << QStringLiteral("%1: not measured").arg(QString::fromStdString(name));
                continue;
            }
            std::vector<double> planRatios, floorRatios, searches, floors;
            for (const Figures& f : runs) {
                planRatios.push_back(f.planRatio());
                floorRatios.push_back(f.floorRatio());
                searches.push_back(f.searchSeconds * 1e3);
                floors.push_back(f.floor() * 1e3);
            }
            const auto [low, high] = std::minmax_element(floorRatios.begin(), floorRatios.end());
            report.figures.emplace_back(name + "_search_ms", median(searches));
            report.figures.emplace_back(name + "_floor_ms", median(floors));
            report.figures.emplace_back(name + "_floor_ratio_min", *low);
            report.figures.emplace_back(name + "_floor_ratio_max", *high);
            // The statement against the faster plan; the search (handed off, the grid filled and
            // painted) against the bare toolkit's floor.
            report.atMost(name + "_plan_ratio", median(planRatios), 1.3);
            report.atMost(name + "_floor_ratio", median(floorRatios), 1.0);
        }
    }
    const std::vector<Figures>& all = g_figures[figuresName(kPeriods[4], Size::Large)];
    if (all.empty())
        return;
    std::vector<double> seconds;
    double peak = 0;
    for (const Figures& f : all) {
        seconds.push_back(f.searchSeconds);
        peak = std::max(peak, f.peakMegabytes);
    }
    report.below("all_large_search_s", median(seconds), 3);
    report.below("all_large_peak_MB", peak, 400);
    report.figures.emplace_back("repetitions", double(all.size()));
});

// Period, history; the small history's searches are short, so they run more often.
BENCHMARK(BM_SearchAgainstPlans)->Args({0, 0})->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstPlans)->Args({1, 0})->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstPlans)->Args({2, 0})->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstPlans)->Args({3, 0})->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstPlans)->Args({4, 0})->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstPlans)->Args({0, 1})->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstPlans)->Args({1, 1})->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstPlans)->Args({2, 1})->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstPlans)->Args({3, 1})->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstPlans)->Args({4, 1})->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
