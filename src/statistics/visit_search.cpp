#include "statistics/visit_search.h"

#include "foundation/conversions.h"
#include "foundation/error_report.h"
#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/text_helpers.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/member_table.h"
#include "waiting_board/history/waiting_history.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

#include <sched.h>

namespace tn::statistics {

namespace {

const QString kModule = QStringLiteral("frm통계");

const std::array<VisitVariant, 4>& variants()
{
    static const std::array<VisitVariant, 4> table = {{
        {QStringLiteral("예약"), QStringLiteral("Load_예약검색결과"), QStringLiteral("예약"), false, false, false, false,
         QStringLiteral("검색된 회원 (확정, 완료 중): ")},
        {QStringLiteral("포장"), QStringLiteral("Load_포장검색결과"), QStringLiteral("포장"), true, false, false, false,
         QStringLiteral("검색된 회원 (접수, 완료 중): ")},
        {QStringLiteral("웨이팅"), QStringLiteral("Load_웨이팅검색결과"), QStringLiteral("웨이팅"), false, false, true, true,
         QStringLiteral("검색된 회원 (호출, 완료 중): ")},
        {QStringLiteral("배달"), QStringLiteral("Load_배달검색결과"), QStringLiteral("배달"), true, true, false, false,
         QStringLiteral("검색된 회원 (수락, 완료 중): ")},
    }};
    return table;
}

QString dayText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The texts of the columns that many guests share (levels, ages, counts, memos), made once per
// distinct value and shared by every cell that shows it: a long result then holds few copies.
class SharedTexts
{
public:
    // The field's value joined to an empty text: a NULL gives "". The row is the statement's
    // own (JetRow) or a kept one (JetRowBatch::Row).
    template <typename Row> const QString& operator()(const Row& row, int column)
    {
        return of(row, row.cellOf(column), column);
    }

    // The same for the field's value read already.
    template <typename Row> const QString& of(const Row& row, const JetCell& cell, int column)
    {
        switch (cell.type) {
        case JetCell::Type::Null:
            return m_empty;
        case JetCell::Type::Text: {
            const auto key = std::string_view(cell.utf8.data(), size_t(cell.utf8.size()));
            // Rows in phone order often repeat a column's value of the row before: that one is
            // kept per column and compared first.
            if (column >= 0 && size_t(column) >= m_recent.size())
                m_recent.resize(size_t(column) + 1);
            Recent* recent = column >= 0 ? &m_recent[size_t(column)] : nullptr;
            if (recent && recent->text && recent->bytes == key)
                return *recent->text;
            auto found = m_utf8.find(key);
            if (found == m_utf8.end())
                found = m_utf8.emplace(std::string(key), QString::fromUtf8(cell.utf8)).first;
            if (recent) {
                recent->bytes = found->first;
                recent->text = &found->second;
            }
            return found->second;
        }
        case JetCell::Type::Integer: {
            // Counts and ages are small: their texts stand in a table by value.
            if (cell.integer >= 0 && cell.integer < kSmallNumbers) {
                QString& text = m_small[size_t(cell.integer)];
                if (text.isNull())
                    text = QString::number(cell.integer);
                return text;
            }
            auto found = m_numbers.find(cell.integer);
            if (found == m_numbers.end())
                found = m_numbers.emplace(cell.integer, QString::number(cell.integer)).first;
            return found->second;
        }
        default: // a real number or bytes: seldom
            m_other = row.text(column);
            return m_other;
        }
    }

private:
    // Looked up by the row's own bytes, which last only until the next row; kept as copies.
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // A column's last text: its bytes and the shared text (the map's nodes stay where they are).
    struct Recent
    {
        std::string_view bytes;
        const QString* text = nullptr;
    };
    static constexpr qint64 kSmallNumbers = 4096;
    const QString m_empty;
    std::vector<QString> m_small = std::vector<QString>(size_t(kSmallNumbers));
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_utf8;
    std::unordered_map<qint64, QString> m_numbers;
    std::vector<Recent> m_recent;
    QString m_other;
};

// CLngEx of the field's text; a whole number in CLngEx's range is that number itself.
qint64 visitCount(const JetCell& cell, const QString& text)
{
    if (cell.type == JetCell::Type::Integer && cell.integer >= std::numeric_limits<int>::min()
        && cell.integer <= std::numeric_limits<int>::max())
        return cell.integer;
    return CLngEx(text);
}

// Two fields compared as texts.
template <typename Row> bool sameText(const Row& row, int a, int b)
{
    const JetCell left = row.cellOf(a);
    const JetCell right = row.cellOf(b);
    if (left.type == JetCell::Type::Text && right.type == JetCell::Type::Text)
        return left.utf8 == right.utf8;
    return row.text(a) == row.text(b);
}

// The rows a batch holds before it is handed to the listing, and the bytes a row is given room
// for at first (a row of the history holds about a hundred).
constexpr qsizetype kBatchRows = 512;
constexpr qsizetype kBatchRowBytes = 160;

// The rows of the statement are kept in batches by the thread that steps it and listed here, on
// a thread of their own, meanwhile: the texts of the rows are made while the statement finds the
// next ones. The batches are listed in the order they were handed over. Each batch is made with
// room for its rows and, once listed, comes back emptied with that room to be filled again: the
// stepping thread only copies each value's bytes, without growing what it keeps as it goes.
class ListingThread
{
public:
    using List = std::function<void(const JetRowBatch::Row&)>;
    ListingThread(List list, int columns)
        : m_columns(columns)
        , m_thread([this, list = std::move(list)] { run(list); })
    {
    }
    ~ListingThread()
    {
        try {
            finish();
        } catch (...) {
            // An abandoned listing's failure has no one to tell.
        }
    }
    ListingThread(const ListingThread&) = delete;
    ListingThread& operator=(const ListingThread&) = delete;

    void push(JetRowBatch batch)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_batches.push_back(std::move(batch));
        }
        m_ready.notify_one();
    }

    // An empty batch to fill: one listed already, or a new one with room for a whole batch.
    JetRowBatch emptyBatch()
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_spare.empty()) {
                JetRowBatch batch = std::move(m_spare.back());
                m_spare.pop_back();
                return batch;
            }
        }
        JetRowBatch batch(m_columns);
        batch.reserve(kBatchRows, kBatchRowBytes);
        return batch;
    }

    // Waits until every batch handed over is listed; what the listing threw is thrown here.
    // After an error the batches left are dropped: the rows listed before it stay.
    void finish()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_ready.notify_one();
        m_thread.join();
        if (m_error)
            std::rethrow_exception(std::exchange(m_error, nullptr));
    }

private:
    void run(const List& list)
    {
        for (;;) {
            JetRowBatch batch;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return m_closed || !m_batches.empty(); });
                if (m_batches.empty())
                    return;
                batch = std::move(m_batches.front());
                m_batches.pop_front();
            }
            if (!m_error) {
                try {
                    for (qsizetype r = 0; r < batch.size(); ++r)
                        list(batch.row(r));
                } catch (...) {
                    m_error = std::current_exception();
                }
            }
            batch.clear();
            const std::lock_guard lock(m_mutex);
            m_spare.push_back(std::move(batch));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    const int m_columns;
    std::deque<JetRowBatch> m_batches;
    std::vector<JetRowBatch> m_spare;  // listed, emptied, their room kept
    bool m_closed = false;
    std::exception_ptr m_error;  // the listing thread's until it is joined
    std::thread m_thread;        // last: it starts once the rest is made
};

// Whether the program may run on more than one processor: on one, a listing thread only takes
// turns with the statement's and adds its start, its end and the switches between them.
bool severalProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return true;
    return CPU_COUNT(&allowed) > 1;
}

} // namespace

const VisitVariant* visitVariant(const QString& kind)
{
    for (const VisitVariant& variant : variants()) {
        if (variant.kind == kind)
            return &variant;
    }
    return nullptr;
}

JetQuery visitQuery(const VisitVariant& variant, const QDate& from, const QDate& to)
{
    // The grouped part finds each phone's first row of the period by its rowid; the outer part
    // reads that row's fields, which is what First() gave.
    QString sql = QStringLiteral(
        "SELECT w.cNum AS fNum, w.cNameT AS fNameT, w.cLevelT AS fLevelT, g.cPhoneT AS cPhoneT,"
        " w.cSexT AS fSexT, w.cAgeT AS fAgeT, w.cBirthdayT AS fBirthdayT,");
    if (variant.amount)
        sql += QStringLiteral(" g.s금액 AS s금액,");
    if (variant.areas)
        sql += QStringLiteral(" w.지역1 AS f지역1, w.지역2 AS f지역2, w.지역3 AS f지역3,");
    sql += QStringLiteral(" w.최초방문일 AS f최초방문일, g.m방문일 AS m방문일, g.방문수 AS 방문수,"
                          " w.총방문수 AS f총방문수, w.cMemoT AS fMemoT"
                          " FROM (SELECT cPhoneT, min(rowid) AS firstRow, min(방문일) AS m방문일, count(*) AS 방문수");
    if (variant.amount)
        sql += QStringLiteral(", sum(금액) AS s금액");
    // A short period is found through the day index and its few visits sorted by phone. For a
    // long one "+방문일" keeps the planner off the day index: the phone index, which holds the
    // day too, gives the groups in phone order without sorting the visits of the period.
    const bool shortPeriod = from.daysTo(to) < kDayIndexPeriodDays;
    sql += QStringLiteral(" FROM ") + variant.table
        + (shortPeriod ? QStringLiteral(" WHERE 방문일") : QStringLiteral(" WHERE +방문일"))
        + QStringLiteral(" BETWEEN ? AND ? GROUP BY cPhoneT) AS g JOIN ") + variant.table
        + QStringLiteral(" AS w ON w.rowid = g.firstRow ORDER BY g.cPhoneT");
    return JetQuery(sql, {dayText(from), dayText(to)});
}

MemberCounts memberCounts(const VisitVariant& variant)
{
    MemberCounts counts;
    counts.full = FullMemberCount;
    counts.associates = qint64(TempMemberCount) + (variant.addsUnregistered ? UnregisteredGuestCount : 0);
    return counts;
}

qint64 minimumVisitsOf(const VisitVariant& variant, const QString& boxText)
{
    return variant.minimumVisits ? CLngEx(boxText) : 0;
}

VisitSearch runVisitSearch(const VisitVariant& variant, const QDate& from, const QDate& to, qint64 minimumVisits,
                           GridTexts room)
{
    VisitSearch search;
    search.cells = std::move(room);
    const QString where = QStringLiteral("E)") + kModule + QStringLiteral("->") + variant.procedure;
    JetDatabase db;
    const QString path = historyDatabasePath();
    // Only this thread touches the connection: the listing thread reads kept copies of the rows.
    if (!JetOpenDB(db, path, false, false, {}, {}, true)) {
        MsgLog(where + QStringLiteral(" DB OPEN Error: '") + path + QStringLiteral("'"));
        search.unreadable = true;
        return search;
    }
    constexpr size_t width = kVisitCols + 1;
    const QString dash = QStringLiteral("-");
    const QString revisit = QStringLiteral("O");
    SharedTexts shared;
    struct Fields
    {
        int fNum, fNameT, fLevelT, cPhoneT, fSexT, fAgeT, fBirthdayT, s금액, f최초방문일, m방문일, 방문수, f총방문수, fMemoT;
        std::array<int, 3> f지역;
    } f {};
    // Each attempt at the statement starts the list over.
    const auto start = [&](const QStringList& names) {
        const auto field = [&names](const char* name) { return JetFieldIndex(names, QString::fromUtf8(name)); };
        f = {field("fNum"), field("fNameT"), field("fLevelT"), field("cPhoneT"), field("fSexT"), field("fAgeT"),
             field("fBirthdayT"), field("s금액"), field("f최초방문일"), field("m방문일"), field("방문수"), field("f총방문수"),
             field("fMemoT"), {field("f지역1"), field("f지역2"), field("f지역3")}};
        search.rows = search.periodVisits = search.newGuests = search.returningGuests = 0;
        search.cells.assign(width, QString());
        search.purple.clear();
    };
    // A row of the statement itself or one kept in a batch.
    const auto list = [&](const auto& row) {
        const JetCell visitsCell = row.cellOf(f.방문수);
        const QString visitsText = shared.of(row, visitsCell, f.방문수);
        const qint64 visits = visitCount(visitsCell, visitsText);
        if (visits < minimumVisits)
            return;
        // The row's texts are made in place, in the cells the grid takes over.
        search.cells.resize(search.cells.size() + width);
        const std::span<QString> cells(search.cells.end() - qsizetype(width), width);
        cells[1] = row.text(row.cellOf(f.fNum), f.fNum);
        cells[3] = row.text(row.cellOf(f.fNameT), f.fNameT);
        if (cells[3].isEmpty())
            cells[3] = dash;
        cells[4] = shared(row, f.fLevelT);
        // The phone is formatted from its bytes; only one that cannot be is shown as it stands.
        const JetCell phone = row.cellOf(f.cPhoneT);
        cells[5] = phone.type == JetCell::Type::Text ? FormatPhone(phone.utf8, false)
                                                     : FormatPhone(row.text(phone, f.cPhoneT), false);
        if (cells[5].isEmpty())
            cells[5] = row.text(phone, f.cPhoneT);
        cells[6] = shared(row, f.fSexT);
        cells[7] = shared(row, f.fAgeT);
        cells[8] = shared(row, f.fBirthdayT);
        if (variant.amount)
            cells[kAmountCol] = row.text(f.s금액);
        cells[kVisitsCol] = visitsText;
        cells[kTotalVisitsCol] = shared(row, f.f총방문수);
        if (variant.areas) {
            for (int c = kFirstAreaCol; c <= kLastAreaCol; ++c)
                cells[size_t(c)] = shared(row, f.f지역[size_t(c - kFirstAreaCol)]);
        }
        cells[16] = shared(row, f.fMemoT);
        const bool isNew = sameText(row, f.f최초방문일, f.m방문일);
        if (!isNew)
            cells[kRevisitCol] = revisit;
        search.purple.push_back(visitsText != cells[kTotalVisitsCol]);
        ++search.rows;
        search.periodVisits += visits;
        ++(isNew ? search.newGuests : search.returningGuests);
    };
    // One listing per attempt at the statement, on a thread of its own where there is a
    // processor for it; the batch being filled for it. On one processor each row is listed
    // straight from the statement: a copy kept for a thread that cannot run beside it would
    // only cost its bytes.
    const bool listingThread = severalProcessors();
    std::optional<ListingThread> listing;
    JetRowBatch batch;
    const auto begin = [&](const QStringList& names) {
        // An attempt that started over drops the earlier one's listing, and its failure.
        listing.reset();
        start(names);
        if (listingThread) {
            listing.emplace(list, int(names.size()));
            batch = listing->emptyBatch();
        }
    };
    const auto keep = [&](const JetRow& row) {
        if (!listing) {
            list(row);
            return;
        }
        batch.append(row);
        if (batch.size() >= kBatchRows)
            listing->push(std::exchange(batch, listing->emptyBatch()));
    };
    const JetQuery query = visitQuery(variant, from, to);
    try {
        const bool read = JetReadRows(db, query, begin, keep);
        if (read && listing) {
            listing->push(std::move(batch));
            listing->finish();
        }
        if (read) {
            search.ok = true;
        } else {
            listing.reset();
            // The dates are bound, not in the text: the line names them beside the statement.
            MsgLog(where + QStringLiteral(" RS OPEN Error: \r\n") + query.sql + QStringLiteral("\r\n(") + dayText(from)
                   + QStringLiteral(", ") + dayText(to) + QStringLiteral(")"));
            search.rows = search.periodVisits = search.newGuests = search.returningGuests = 0;
            search.cells.clear();
            search.purple.clear();
            search.unreadable = true;
        }
    } catch (const std::exception& error) {
        // The listing ends before its rows are looked at.
        listing.reset();
        logException(kModule, variant.procedure, 0, error);
        // The rows listed before the error stay; a row it stopped halfway goes.
        search.cells.resize(size_t(search.rows + 1) * width);
        search.purple.resize(size_t(search.rows));
    }
    db.close();
    return search;
}

QString memberCaption(qint64 count)
{
    return formatCount(count) + QStringLiteral(" 명");
}

QString percentText(qint64 count, qint64 total)
{
    QString text = QString::number(CfgStore::RoundTo(double(count) / double(total) * 100.0, 1), 'f', 1);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

QString shareCaption(qint64 count, qint64 total, const QString& unit)
{
    if (total == 0)
        return formatCount(count) + unit + QStringLiteral(" ( 0% )");
    return formatCount(count) + unit + QStringLiteral(" (") + percentText(count, total) + QStringLiteral("%)");
}

QString summaryText(const VisitVariant& variant, qint64 rows)
{
    return variant.summary + formatCount(rows) + QStringLiteral("명");
}

} // namespace tn::statistics
