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

struct Period
{
    const char* name;
    QDate from;
    QDate to;
};
const Period kPeriods[] = {
    {"month", {2025, 12, 1}, {2025, 12, 31}},
    {"quarter", {2025, 10, 1}, {2025, 12, 31}},
    {"half", {2025, 7, 1}, {2025, 12, 31}},
    {"year", {2025, 1, 1}, {2025, 12, 31}},
    {"all", {2021, 1, 1}, {2025, 12, 31}},
};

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

// The two histories: the large one, and the small one of a tenth of its visits and guests.
enum class Size
{
    Large,
    Small,
};
const char* sizeName(Size size)
{
    return size == Size::Large ? "large" : "small";
}
// "month_large", the name of a period's figures and goals.
std::string figuresName(const Period& period, Size size)
{
    return std::string(period.name) + "_" + sizeName(size);
}

// A program folder with the generated history, written as the rebuild writes it: in day order,
// each row with its phone's first visit and visit count. use() makes it the program's.
// The signed-in shop the page is handed: the searches read its counts of the history.
ShopSession& benchSession()
{
    static ShopSession session {LoginValues {}};
    return session;
}

class BenchHistory
{
public:
    static BenchHistory& instance(Size size)
    {
        static BenchHistory large(sizeFromEnvironment("TN_BENCH_VISITS", 1000000), sizeFromEnvironment("TN_BENCH_GUESTS", 150000));
        static BenchHistory small(std::max(1, large.m_visits / 10), std::max(1, large.m_guests / 10));
        return size == Size::Large ? large : small;
    }
    bool ready() const { return m_ready; }
    int visits() const { return m_visits; }

    // The program's folder and the session's member counts are this history's.
    void use() const
    {
        setProgramFolder(m_dir.path());
        benchSession().historyCounts = {.unregisteredGuests = m_guests / 4,
                                        .fullMembers = m_guests - m_guests / 4 - m_guests / 10,
                                        .tempMembers = m_guests / 10};
    }

private:
    BenchHistory(int visits, int guests) : m_visits(visits), m_guests(guests)
    {
        use();
        m_ready = copyHistoryTemplate(historyDatabasePath()) && generate(visits, guests);
    }

    bool generate(int visits, int guests)
    {
        QRandomGenerator random(29);
        const QDate first(2021, 1, 1);
        const int days = int(first.daysTo(QDate(2025, 12, 31))) + 1;
        struct Visit
        {
            int day;
            int guest;
        };
        std::vector<Visit> rows(static_cast<size_t>(visits));
        for (Visit& visit : rows) {
            // Regulars come often: a quarter of the guests make most of the visits.
            const int guest = random.bounded(4) == 0 ? random.bounded(guests) : random.bounded(std::max(1, guests / 4));
            visit = {random.bounded(days), guest};
        }
        std::stable_sort(rows.begin(), rows.end(), [](const Visit& a, const Visit& b) { return a.day < b.day; });
        std::vector<int> firstDay(static_cast<size_t>(guests), -1);
        std::vector<int> total(static_cast<size_t>(guests), 0);
        for (const Visit& visit : rows) {
            if (firstDay[size_t(visit.guest)] < 0)
                firstDay[size_t(visit.guest)] = visit.day;
            ++total[size_t(visit.guest)];
        }
        std::vector<QByteArray> dayTexts(static_cast<size_t>(days));
        for (int d = 0; d < days; ++d)
            dayTexts[size_t(d)] = first.addDays(d).toString(QStringLiteral("yyyy-MM-dd")).toUtf8();

        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(historyDatabasePath()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return false;
        sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO 웨이팅 (NUM, 방문일, cPhoneT, cNum, cNameT, cLevelT, cSexT, cAgeT, cBirthdayT, cMemoT, "
                           "cKindT, 최초방문일, 총방문수) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        const QByteArray full = QStringLiteral("정회원").toUtf8();
        const QByteArray unregistered = QStringLiteral("미등록").toUtf8();
        const QByteArray guestLevel = QStringLiteral("(미)").toUtf8();
        const QByteArray level = QStringLiteral("골드").toUtf8();
        const QByteArray memo = QStringLiteral("창가 자리 선호").toUtf8();
        bool ok = insert != nullptr;
        int number = 0;
        for (const Visit& visit : rows) {
            if (!ok)
                break;
            const bool member = visit.guest % 4 != 0;
            const QByteArray num = QByteArray::number(++number % 900 + 1);
            const QByteArray phone = "010" + QByteArray::number(10000000 + visit.guest);
            const QByteArray name = QStringLiteral("손님%1").arg(visit.guest).toUtf8();
            const QByteArray age = QByteArray::number(20 + visit.guest % 50);
            const QByteArray birthday = QByteArray::number(101 + visit.guest % 1200);
            sqlite3_bind_text(insert, 1, num.constData(), int(num.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, dayTexts[size_t(visit.day)].constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, phone.constData(), int(phone.size()), SQLITE_TRANSIENT);
            if (member)
                sqlite3_bind_int64(insert, 4, visit.guest + 1);
            sqlite3_bind_text(insert, 5, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 6, member ? level.constData() : guestLevel.constData(), -1, SQLITE_STATIC);
            if (member) {
                sqlite3_bind_text(insert, 7, visit.guest % 2 ? "남" : "여", -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 8, age.constData(), int(age.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 9, birthday.constData(), int(birthday.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 10, memo.constData(), int(memo.size()), SQLITE_STATIC);
            }
            sqlite3_bind_text(insert, 11, member ? full.constData() : unregistered.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 12, dayTexts[size_t(firstDay[size_t(visit.guest)])].constData(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 13, total[size_t(visit.guest)]);
            ok = sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
            sqlite3_clear_bindings(insert);
        }
        sqlite3_finalize(insert);
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }

    QTemporaryDir m_dir;
    int m_visits = 0;
    int m_guests = 0;
    bool m_ready = false;
};

const VisitVariant& waiting()
{
    return *visitVariant(QStringLiteral("웨이팅"));
}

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

// The rows a search lists as the floor keeps them: every text of every listed row in one
// buffer, a row's cells found by their ends.
struct KeptRows
{
    int columns = 0;
    std::string bytes;
    std::vector<quint32> ends; // columns per row, each cell's end in bytes

    int rows() const { return columns ? int(ends.size() / size_t(columns)) : 0; }
    QString text(int row, int column) const
    {
        const size_t cell = size_t(row) * size_t(columns) + size_t(column);
        const quint32 begin = cell == 0 ? 0 : ends[cell - 1];
        return QString::fromUtf8(bytes.data() + begin, qsizetype(ends[cell] - begin));
    }
};

// The statement's columns in the order the program's statement gives them for the waiting
// search, and the grid's column each shows in (0: none).
enum StatementColumn
{
    fNum, fNameT, fLevelT, cPhoneT, fSexT, fAgeT, fBirthdayT, f최초방문일, m방문일, 방문수, f총방문수, fMemoT, kStatementColumns
};
constexpr int kGridColumnOf[kStatementColumns] = {1, 3, 4, 5, 6, 7, 8, 0, 0, 11, 12, 16};

// The program's statement stepped to its end as the bare toolkit would, the rows of at least
// minimumVisits visits kept; the number of rows listed, -1 when it failed.
qint64 keptQuery(const Period& period, qint64 minimumVisits, KeptRows& kept)
{
    const QByteArray sql = planStatement(Plan::Program, period);
    const QByteArray from = period.from.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    const QByteArray to = period.to.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    kept = KeptRows {};
    kept.columns = kStatementColumns;
    kept.bytes.reserve(1 << 16);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(historyDatabasePath()).constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK
        || sqlite3_column_count(statement) != kStatementColumns) {
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return -1;
    }
    sqlite3_bind_text(statement, 1, from.constData(), int(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, to.constData(), int(to.size()), SQLITE_STATIC);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (sqlite3_column_int64(statement, 방문수) < minimumVisits)
            continue;
        for (int c = 0; c < kStatementColumns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            kept.bytes.append(text ? text : "", size_t(sqlite3_column_bytes(statement, c)));
            kept.ends.push_back(quint32(kept.bytes.size()));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return kept.rows();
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

// Every event that is waiting runs, the paints they ask for too.
void emptyEventQueue()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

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
