#pragma once

// The visit histories the statistics page's benchmarks search, made here from the template's
// schema: 1,000,000 visits of 150,000 guests over five years, and a tenth of that (100,000
// visits of 15,000 guests); TN_BENCH_VISITS / TN_BENCH_GUESTS change the large sizes. Beside
// them the floor's rows: the program's statement stepped as the bare toolkit would, every text of
// every listed row kept in one buffer.

#include "bench_support.h"
#include "foundation/local_database.h"
#include "foundation/paths.h"
#include "foundation/session/shop_session.h"
#include "statistics/visit_search.h"
#include "waiting_board/history/history_database.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tn::bench {

using statistics::VisitVariant;
using statistics::visitQuery;
using statistics::visitVariant;

struct Period
{
    const char* name;
    QDate from;
    QDate to;
};
inline const Period kPeriods[] = {
    {"month", {2025, 12, 1}, {2025, 12, 31}},
    {"quarter", {2025, 10, 1}, {2025, 12, 31}},
    {"half", {2025, 7, 1}, {2025, 12, 31}},
    {"year", {2025, 1, 1}, {2025, 12, 31}},
    {"all", {2021, 1, 1}, {2025, 12, 31}},
};

// The two histories: the large one, and the small one of a tenth of its visits and guests.
enum class Size
{
    Large,
    Small,
};
inline const char* sizeName(Size size)
{
    return size == Size::Large ? "large" : "small";
}

// The signed-in shop the page is handed: the searches read its counts of the history.
inline ShopSession& benchSession()
{
    static ShopSession session {LoginValues {}};
    return session;
}

// A program folder with the generated history, written as the rebuild writes it: in day order,
// each row with its phone's first visit and visit count. use() makes it the program's.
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

inline const VisitVariant& waiting()
{
    return *visitVariant(QStringLiteral("웨이팅"));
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
inline qint64 keptQuery(const Period& period, qint64 minimumVisits, KeptRows& kept)
{
    const QByteArray sql = visitQuery(waiting(), period.from, period.to).sql.toUtf8();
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

} // namespace tn::bench
