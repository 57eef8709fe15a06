// The whole preparation of the local history for 150,000 members and 1,000,000 waiting entries,
// served by the stand-in service (its own process, HTTPS on loopback), beside the raw transfer
// of the same three answers and a raw SQLite insert of the same rows with one prepared statement
// in one transaction. The rebuild should take at most 1.5 times the sum of the two, with the
// process's peak memory under 1 GB and the logs it writes under 1 MB. The verdict takes the
// medians of the repetitions (the largest peak and logs) and fails the run when a goal is missed.
//   TN_BENCH_ENTRIES / TN_BENCH_MEMBERS change the sizes.
#include "bench_support.h"
#include "foundation/local_database.h"
#include "foundation/paths.h"
#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/history_rebuild.h"
#include "waiting_board/history/member_table.h"
#include "waiting_board/history/waiting_history.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

using namespace tn;
using namespace tn::bench;

namespace {

// Every repetition's figures, in the order they ran.
struct Figures
{
    std::vector<double> rebuildSeconds;
    std::vector<double> transferSeconds;
    std::vector<double> insertSeconds;
    std::vector<double> peakMegabytes;
    std::vector<double> logMegabytes;
    qint64 rows = 0;
};

// The bytes of every log file in the program folder.
qint64 logBytes()
{
    qint64 total = 0;
    for (const QFileInfo& file : QDir(programFolder()).entryInfoList({QStringLiteral("*.log")}, QDir::Files))
        total += file.size();
    return total;
}
Figures g_figures;

// A port of the loopback that nobody listens on now.
quint16 freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// The stand-in with the generated shop, and a program folder pointing at it.
class BenchShop
{
public:
    static BenchShop& instance()
    {
        static BenchShop shop;
        return shop;
    }
    bool ready() const { return m_ready; }

private:
    BenchShop()
    {
        const QString certs = m_dir.filePath(QStringLiteral("certs"));
        QDir().mkpath(certs);
        const QString seedFile = m_dir.filePath(QStringLiteral("seed.json"));
        QJsonObject history {{QStringLiteral("members"), sizeFromEnvironment("TN_BENCH_MEMBERS", 150000)},
                             {QStringLiteral("associateShare"), 0.25},
                             {QStringLiteral("entries"), sizeFromEnvironment("TN_BENCH_ENTRIES", 1000000)},
                             {QStringLiteral("days"), 365},
                             {QStringLiteral("randomSeed"), 7}};
        QFile seed(seedFile);
        if (!seed.open(QIODevice::WriteOnly))
            return;
        seed.write(QJsonDocument(QJsonObject {{QStringLiteral("history"), history}}).toJson());
        seed.close();

        const quint16 port = freePort();
        m_service.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("shop_service")));
        m_service.setArguments({QStringLiteral("--seed"), seedFile, QStringLiteral("--certs"), certs, QStringLiteral("--port"),
                                QString::number(port)});
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start();
        if (!m_service.waitForStarted())
            return;

        const QString folder = m_dir.filePath(QStringLiteral("program"));
        QDir().mkpath(folder);
        setProgramFolder(folder);
        QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tnHallOrder.0.db")),
                    historyTemplatePath());
        gCfg.setFileName(QDir(folder).filePath(QStringLiteral("Tnhall.cfg")));
        gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("CAFile"), QDir(certs).filePath(QStringLiteral("ca.pem")));
        Login.ServerURL = QStringLiteral("https://127.0.0.1:") + QString::number(port);
        Login.LoginID = QStringLiteral("demo");
        Login.LoginPW = QStringLiteral("demo1234");
        // The stand-in makes its shop before it listens.
        for (int i = 0; i < 600 && !m_ready; ++i) {
            QThread::msleep(200);
            m_ready = GetWinHttp(serviceUrl(QStringLiteral("/program/alramsavingLoading.php")), FormBody::withLogin())
                          .status
                == 200;
        }
    }
    ~BenchShop()
    {
        m_service.kill();
        m_service.waitForFinished();
    }

    QTemporaryDir m_dir;
    QProcess m_service;
    bool m_ready = false;
};

void BM_HistoryRebuild(benchmark::State& state)
{
    if (!BenchShop::instance().ready()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    double peak = 0;
    double logs = 0;
    for (auto _ : state) {
        resetPeak();
        const qint64 logsBefore = logBytes();
        QElapsedTimer timer;
        timer.start();
        const std::atomic<bool> running {false};
        const bool ok = takeHistoryResult(prepareHistory(Login, running));
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        peak = peakMegabytes();
        logs = double(logBytes() - logsBefore) / 1048576.0;
        if (!ok) {
            state.SkipWithError("the rebuild failed");
            return;
        }
        g_figures.rebuildSeconds.push_back(seconds);
        g_figures.peakMegabytes.push_back(peak);
        g_figures.logMegabytes.push_back(logs);
    }
    JetDatabase db;
    JetRecordset rs;
    if (JetOpenDB(db, historyDatabasePath()) && JetOpenRST(db, rs, JetQuery("SELECT count(*) FROM 웨이팅")))
        g_figures.rows = rs.value(0, 0).toLongLong();
    state.counters["rows"] = double(g_figures.rows);
    state.counters["peak_MB"] = peak;
    state.counters["log_MB"] = logs;
    state.counters["members"] = FullMemberCount + TempMemberCount;
    state.counters["unregistered"] = UnregisteredGuestCount;
}

// The same three requests, their answers received whole and nothing done with them.
void BM_RawTransfer(benchmark::State& state)
{
    if (!BenchShop::instance().ready()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    const FormBody full = FormBody::withLogin()
                              .add(QStringLiteral("SettingText1"), QStringLiteral("0"))
                              .add(QStringLiteral("SettingText2"), QStringLiteral("전체회원 분석"))
                              .add(QStringLiteral("RegT1"), QString())
                              .add(QStringLiteral("RegT2"), QString());
    const FormBody associates = FormBody::withLogin().add(QStringLiteral("textz"), QStringLiteral("임시"));
    const FormBody list = FormBody::withLogin()
                              .add(QStringLiteral("day"), QStringLiteral("all"))
                              .add(QStringLiteral("day2"), QStringLiteral("all"))
                              .add(QStringLiteral("noshowt"), QStringLiteral("N"))
                              .add(QStringLiteral("select"), QStringLiteral("all"));
    const std::pair<const char*, const FormBody*> requests[] = {
        {"/vbPHP/MemberAnalyzeLoading1.php", &full}, {"/program/SearchMember1.php", &associates}, {"/vbPHP/waittingorderload.php", &list}};
    qint64 bytes = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const auto& [path, body] : requests) {
            HttpRequest request;
            request.url = serviceUrl(QString::fromLatin1(path));
            request.body = body->encoded();
            request.timeouts = {10000, 10000, 60000, 60000};
            const HttpResult result = httpPerform(request);
            if (result.status != 200) {
                state.SkipWithError("a transfer failed");
                return;
            }
            bytes += result.body.size();
        }
        g_figures.transferSeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    state.SetBytesProcessed(bytes);
}

// The rows the rebuild wrote, inserted again into a fresh copy of the template from prepared
// UTF-8 texts, with the connection settings the rebuild uses.
void BM_RawInsert(benchmark::State& state)
{
    struct Row
    {
        std::array<std::optional<QByteArray>, 13> cells;
    };
    std::vector<Row> rows;
    if (!BenchShop::instance().ready()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    // Interleaved repetitions may run this before the first rebuild: the rows are made then.
    if (!QFileInfo::exists(historyDatabasePath()) && !takeHistoryResult(prepareHistory(Login, std::atomic<bool> {false}))) {
        state.SkipWithError("the rebuild failed");
        return;
    }
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(historyDatabasePath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM 웨이팅", -1, &select, nullptr);
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < 13; ++c) {
                if (sqlite3_column_type(select, c) != SQLITE_NULL)
                    row.cells[size_t(c)] = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(select, c)),
                                                      sqlite3_column_bytes(select, c));
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    if (rows.empty()) {
        state.SkipWithError("no rows to insert (the rebuild did not run)");
        return;
    }
    const QString target = programPath(QStringLiteral("raw_insert.db"));
    bool inserted = true;
    for (auto _ : state) {
        QFile::remove(target);
        QFile::copy(historyTemplatePath(), target);
        QElapsedTimer timer;
        timer.start();
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(target).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO 웨이팅 (NUM, 방문일, cPhoneT, cNum, cNameT, cLevelT, cSexT, cAgeT, cBirthdayT, cMemoT, "
                           "cKindT, 최초방문일, 총방문수) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        for (const Row& row : rows) {
            for (int c = 0; c < 13; ++c) {
                const auto& cell = row.cells[size_t(c)];
                if (!cell)
                    sqlite3_bind_null(insert, c + 1);
                else if (c == 3 || c == 12)
                    sqlite3_bind_int64(insert, c + 1, cell->toLongLong());
                else
                    sqlite3_bind_text(insert, c + 1, cell->constData(), int(cell->size()), SQLITE_STATIC);
            }
            if (sqlite3_step(insert) != SQLITE_DONE)
                inserted = false;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (!inserted) {
            state.SkipWithError("an insert failed");
            break;
        }
        g_figures.insertSeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    QFile::remove(target);
    state.SetItemsProcessed(qint64(rows.size()));
}

const bool g_verdict = addVerdict("the history rebuild", [](VerdictReport& report) {
    const double rebuild = median(g_figures.rebuildSeconds);
    const double floor = median(g_figures.transferSeconds) + median(g_figures.insertSeconds);
    const auto largest = [](const std::vector<double>& values) {
        return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    };
    const double peak = largest(g_figures.peakMegabytes);
    const double logs = largest(g_figures.logMegabytes);
    report.figures = {{"rebuild_s", rebuild},
                      {"transfer_s", median(g_figures.transferSeconds)},
                      {"insert_s", median(g_figures.insertSeconds)}};
    if (rebuild <= 0 || g_figures.transferSeconds.empty() || g_figures.insertSeconds.empty())
        report.missed << QStringLiteral("the benchmarks did not all run");
    report.atMost("ratio to the raw transfer and insert", floor > 0 ? rebuild / floor : 0, 1.5);
    report.below("peak_MB", peak, 1024);
    report.below("log_MB", logs, 1);
});

// In this order: the rebuild first, so that its peak memory is its own (interleaved repetitions,
// --benchmark_enable_random_interleaving=true, start its peak over from what the process holds
// then).
BENCHMARK(BM_HistoryRebuild)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawTransfer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsert)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
