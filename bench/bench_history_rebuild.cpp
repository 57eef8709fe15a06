// The whole preparation of the local history for 150,000 members and 1,000,000 waiting entries,
// beside its floor measured in the same run: the longer of the raw transfer of the same three
// answers (read and dropped) and a raw tag scan of their bytes (a memchr for each tag's brackets:
// the parse must end before a row can be written), and the honest write of the same rows (inserted into a fresh copy of the template
// without the table's indexes, the indexes made again, the file flushed to the disk). The
// answers are made once by the stand-in service, then served from memory by a small server of
// this benchmark (plain HTTP on loopback), so that neither side counts the stand-in's time. Over
// loopback (a stress of the reading: hundreds of megabytes in a fraction of a second) the rebuild
// should take at most 1.15 times the floor. On a shop's line, the same server paced at
// TN_BENCH_LINE_MBIT (100 when unset) in pieces of 64 KiB, the rebuild is judged against the
// paced transfer and the honest write: at most 1.05 times (the main verdict; run it on one
// processor and on two, taskset -c N and -c N,M). Its peak memory at most 150 MB over what
// the process held just before it (the first rebuild and every later one) and the logs it writes
// under 1 MB. The verdict takes the medians of the repetitions (the largest peak and logs) and
// fails the run when a goal is missed. Beside the floor it shows what the floor leaves out: the
// rows' building, and the program's own reading of the answers (which one processor cannot run
// beside the transfer).
//   TN_BENCH_ENTRIES / TN_BENCH_MEMBERS change the sizes.
#include "bench_support.h"
#include "foundation/local_database.h"
#include "foundation/paths.h"
#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "waiting_board/history/batch_queue.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/history_rebuild.h"
#include "waiting_board/history/member_table.h"
#include "waiting_board/history/phone_table.h"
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
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

using namespace tn;
using namespace tn::bench;

namespace {

// The login values of the benchmark's shop, as a login leaves them.
LoginValues& benchLogin()
{
    static LoginValues login;
    return login;
}

// Every repetition's figures, in the order they ran.
struct Figures
{
    std::vector<double> rebuildSeconds;
    std::vector<double> transferSeconds;
    std::vector<double> pacedRebuildSeconds;
    std::vector<double> pacedTransferSeconds;
    std::vector<double> tagScanSeconds;
    std::vector<double> writeSeconds;
    std::vector<double> rowBuildingSeconds;
    std::vector<double> readingSeconds;
    std::vector<double> peakMegabytes;   // over the resident memory just before each rebuild
    std::vector<double> beforeMegabytes; // the resident memory just before each rebuild
    std::vector<double> logMegabytes;
    qint64 rows = 0;
    HistoryCounts counts; // of the last rebuild
};
Figures g_figures;

// The bytes of every log file in the program folder.
qint64 logBytes()
{
    qint64 total = 0;
    for (const QFileInfo& file : QDir(programFolder()).entryInfoList({QStringLiteral("*.log")}, QDir::Files))
        total += file.size();
    return total;
}

// The process's resident memory now, in megabytes (Linux: the second figure of statm, in pages).
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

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

// The three requests of a rebuild, by path.
struct ListRequest
{
    const char* path;
    FormBody body;
};
std::vector<ListRequest> listRequests()
{
    return {{"/vbPHP/MemberAnalyzeLoading1.php", FormBody::withLogin(benchLogin())
                                                     .add(QStringLiteral("SettingText1"), QStringLiteral("0"))
                                                     .add(QStringLiteral("SettingText2"), QStringLiteral("전체회원 분석"))
                                                     .add(QStringLiteral("RegT1"), QString())
                                                     .add(QStringLiteral("RegT2"), QString())},
            {"/program/SearchMember1.php", FormBody::withLogin(benchLogin()).add(QStringLiteral("textz"), QStringLiteral("임시"))},
            {"/vbPHP/waittingorderload.php", FormBody::withLogin(benchLogin())
                                                 .add(QStringLiteral("day"), QStringLiteral("all"))
                                                 .add(QStringLiteral("day2"), QStringLiteral("all"))
                                                 .add(QStringLiteral("noshowt"), QStringLiteral("N"))
                                                 .add(QStringLiteral("select"), QStringLiteral("all"))}};
}

// Serves prepared answers by path over plain HTTP on loopback, one connection at a time, from
// its own thread: what a request costs here is the copy of the bytes into the socket. Paced (a
// rate in bytes a second), an answer goes in pieces of 64 KiB, each sent once the line would
// have carried the ones before it: a shop's line rather than loopback.
class MemoryServer
{
public:
    explicit MemoryServer(std::map<std::string, QByteArray> answers, double bytesPerSecond = 0)
        : m_answers(std::move(answers))
        , m_bytesPerSecond(bytesPerSecond)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~MemoryServer()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        if (m_thread.joinable())
            m_thread.join();
    }
    quint16 port() const { return m_port; }
    const std::map<std::string, QByteArray>& answers() const { return m_answers; }

private:
    void serve()
    {
        while (!m_stop) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            answer(client);
            ::close(client);
        }
    }
    // Reads the request line, the headers and the body the length names, then writes the answer.
    void answer(int client)
    {
        QByteArray request;
        char buffer[16384];
        qsizetype headEnd = -1;
        qsizetype length = 0;
        for (;;) {
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return;
            request.append(buffer, got);
            if (headEnd < 0 && (headEnd = request.indexOf("\r\n\r\n")) >= 0) {
                const qsizetype at = request.toLower().indexOf("content-length:");
                length = at < 0 ? 0 : request.mid(at + 15, request.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            }
            if (headEnd >= 0 && request.size() >= headEnd + 4 + length)
                break;
        }
        const QByteArray path = request.left(request.indexOf('\r')).split(' ').value(1);
        const auto it = m_answers.find(path.toStdString());
        const QByteArray body = it == m_answers.end() ? QByteArray() : it->second;
        const QByteArray head = (it == m_answers.end() ? QByteArray("HTTP/1.1 404 Not Found\r\n") : QByteArray("HTTP/1.1 200 OK\r\n"))
            + "Content-Type: text/html; charset=UTF-8\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\n\r\n";
        const auto sendAll = [client](const char* bytes, qsizetype size) {
            for (qsizetype sent = 0; sent < size;) {
                const ssize_t put = ::send(client, bytes + sent, size_t(size - sent), MSG_NOSIGNAL);
                if (put <= 0)
                    return false;
                sent += put;
            }
            return true;
        };
        if (!sendAll(head.constData(), head.size()))
            return;
        constexpr qsizetype kPacedPiece = 64 * 1024;
        const qsizetype piece = m_bytesPerSecond > 0 ? kPacedPiece : body.size();
        const auto start = std::chrono::steady_clock::now();
        for (qsizetype at = 0; at < body.size(); at += piece) {
            if (m_bytesPerSecond > 0)
                std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(double(at) / m_bytesPerSecond)));
            if (!sendAll(body.constData() + at, std::min(piece, body.size() - at)))
                return;
        }
    }

    std::map<std::string, QByteArray> m_answers;
    double m_bytesPerSecond = 0;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

// The two lines the answers come over: loopback, where hundreds of megabytes arrive in a
// fraction of a second (a stress of the reading), and a shop's line, paced at
// TN_BENCH_LINE_MBIT megabits a second (100 when unset), where the transfer takes most of the
// rebuild and the reading runs beside it.
enum class Line
{
    Loopback,
    Paced,
};
double lineMegabits()
{
    return sizeFromEnvironment("TN_BENCH_LINE_MBIT", 100);
}

// The generated shop: its three answers made once by the stand-in (its own process, ended once
// they are in) and served from memory, and a program folder pointing at them.
class BenchShop
{
public:
    static BenchShop& instance()
    {
        static BenchShop shop;
        return shop;
    }
    bool ready() const { return m_server && m_server->port() != 0 && m_paced && m_paced->port() != 0; }
    const std::map<std::string, QByteArray>& answers() const { return m_server->answers(); }
    // The requests go from now on to the loopback server, or to the paced one.
    void use(Line line) const
    {
        benchLogin().ServerURL = QStringLiteral("http://127.0.0.1:")
            + QString::number((line == Line::Paced ? m_paced : m_server)->port());
    }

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
        QProcess service;
        service.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("shop_service")));
        service.setArguments({QStringLiteral("--seed"), seedFile, QStringLiteral("--certs"), certs, QStringLiteral("--port"),
                              QString::number(port)});
        service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service.start();
        if (!service.waitForStarted())
            return;

        const QString folder = m_dir.filePath(QStringLiteral("program"));
        QDir().mkpath(folder);
        setProgramFolder(folder);
        copyHistoryTemplate(historyTemplatePath());
        gCfg.setFileName(QDir(folder).filePath(QStringLiteral("Tnhall.cfg")));
        gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("CAFile"), QDir(certs).filePath(QStringLiteral("ca.pem")));
        benchLogin().ServerURL = QStringLiteral("https://127.0.0.1:") + QString::number(port);
        benchLogin().LoginID = QStringLiteral("demo");
        benchLogin().LoginPW = QStringLiteral("demo1234");
        // The stand-in makes its shop before it listens.
        bool listening = false;
        for (int i = 0; i < 600 && !listening; ++i) {
            QThread::msleep(200);
            listening = GetWinHttp(serviceUrl(benchLogin(), QStringLiteral("/program/alramsavingLoading.php")), FormBody::withLogin(benchLogin())).status == 200;
        }
        std::map<std::string, QByteArray> answers;
        for (const ListRequest& list : listRequests()) {
            HttpRequest request;
            request.url = serviceUrl(benchLogin(), QString::fromLatin1(list.path));
            request.body = list.body.encoded();
            request.timeouts = {10000, 10000, 60000, 60000};
            const HttpResult result = listening ? httpPerform(request) : HttpResult {};
            if (result.status != 200)
                break;
            answers[list.path] = result.body;
        }
        service.kill();
        service.waitForFinished();
        if (answers.size() != listRequests().size())
            return;
        m_paced = std::make_unique<MemoryServer>(answers, lineMegabits() * 1e6 / 8);
        m_server = std::make_unique<MemoryServer>(std::move(answers));
        use(Line::Loopback);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<MemoryServer> m_server;
    std::unique_ptr<MemoryServer> m_paced;
};

// One rebuild, its time, its peak over the memory just before it and the logs it wrote kept
// among the figures; false when it failed.
bool measuredRebuild(Line line = Line::Loopback)
{
    BenchShop::instance().use(line);
    const double before = residentMegabytes();
    resetPeak();
    const qint64 logsBefore = logBytes();
    QElapsedTimer timer;
    timer.start();
    const std::atomic<bool> running {false};
    bool ok = false;
    {
        // The result is let go inside the time, as the window lets it go.
        const HistoryResult result = prepareHistory(benchLogin(), running);
        ok = takeHistoryResult(result);
        if (ok)
            g_figures.counts = result.counts();
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double peak = peakMegabytes() - before;
    if (!ok)
        return false;
    (line == Line::Paced ? g_figures.pacedRebuildSeconds : g_figures.rebuildSeconds).push_back(seconds);
    g_figures.peakMegabytes.push_back(peak);
    g_figures.beforeMegabytes.push_back(before);
    g_figures.logMegabytes.push_back(double(logBytes() - logsBefore) / 1048576.0);
    return true;
}

void BM_HistoryRebuild(benchmark::State& state)
{
    if (!BenchShop::instance().ready()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    const Line line = Line(state.range(0));
    for (auto _ : state) {
        if (!measuredRebuild(line)) {
            state.SkipWithError("the rebuild failed");
            return;
        }
    }
    JetDatabase db;
    JetRecordset rs;
    if (JetOpenDB(db, historyDatabasePath()) && JetOpenRST(db, rs, JetQuery("SELECT count(*) FROM 웨이팅")))
        g_figures.rows = rs.value(0, 0).toLongLong();
    state.counters["rows"] = double(g_figures.rows);
    state.counters["peak_over_MB"] = g_figures.peakMegabytes.back();
    state.counters["before_MB"] = g_figures.beforeMegabytes.back();
    state.counters["log_MB"] = g_figures.logMegabytes.back();
    state.counters["members"] = g_figures.counts.fullMembers + g_figures.counts.tempMembers;
    state.counters["unregistered"] = g_figures.counts.unregisteredGuests;
}

// The rows of the honest write come from a rebuild: when a floor runs before any rebuild
// (interleaved repetitions), that rebuild is the session's first and is measured as such.
bool historyMade(benchmark::State& state)
{
    if (!BenchShop::instance().ready()) {
        state.SkipWithError("the stand-in service did not start");
        return false;
    }
    if (!g_figures.rebuildSeconds.empty() || !g_figures.pacedRebuildSeconds.empty() || measuredRebuild())
        return true;
    state.SkipWithError("the rebuild failed");
    return false;
}

// The same three requests, their answers read as they arrive and dropped.
void BM_RawTransfer(benchmark::State& state)
{
    if (!BenchShop::instance().ready()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    qint64 bytes = 0;
    const std::vector<ListRequest> lists = listRequests();
    const Line line = Line(state.range(0));
    BenchShop::instance().use(line);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const ListRequest& list : lists) {
            HttpRequest request;
            request.url = serviceUrl(benchLogin(), QString::fromLatin1(list.path));
            request.body = list.body.encoded();
            request.timeouts = {10000, 10000, 60000, 60000};
            request.sink = [&bytes](QByteArrayView piece) { bytes += piece.size(); };
            if (httpPerform(request).status != 200) {
                state.SkipWithError("a transfer failed");
                return;
            }
        }
        (line == Line::Paced ? g_figures.pacedTransferSeconds : g_figures.transferSeconds).push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    state.SetBytesProcessed(bytes);
}

// A raw tag scan of the same three answers' bytes.
void BM_RawTagScan(benchmark::State& state)
{
    if (!BenchShop::instance().ready()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    const std::map<std::string, QByteArray>& answers = BenchShop::instance().answers();
    const std::vector<ListRequest> lists = listRequests();
    qint64 bytes = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const ListRequest& list : lists) {
            const QByteArray& answer = answers.at(list.path);
            benchmark::DoNotOptimize(rawTagScan(std::string_view(answer.constData(), size_t(answer.size()))));
            bytes += answer.size();
        }
        g_figures.tagScanSeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    state.SetBytesProcessed(bytes);
}

// The rebuild's own reading of the same three answers, with nothing fetched or written: the
// answers' bytes handed to the record stream in pieces as a transfer gives them, the members read
// into their table, its index sorted and what the writing looks up of them made, and every record
// of the waiting list read into its visit (handed to a sink that only counts them). What the floor
// takes as a raw tag scan, as the program does it.
void BM_AnswerReading(benchmark::State& state)
{
    if (!BenchShop::instance().ready()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    const std::map<std::string, QByteArray>& answers = BenchShop::instance().answers();
    const std::vector<ListRequest> lists = listRequests();
    static constexpr qsizetype kPiece = 16384; // what libcurl hands on at a time
    const auto feed = [](const QByteArray& answer, RecordStream& stream) {
        for (qsizetype at = 0; at < answer.size(); at += kPiece)
            stream.feed(QByteArrayView(answer).sliced(at, std::min(kPiece, answer.size() - at)));
        stream.finish();
    };
    qint64 visits = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::optional<HistoryMembers> lookup;
        MemberReader members([&lookup](const MemberTable& table) { lookup.emplace(table); });
        for (size_t i = 0; i < 2; ++i) {
            const MemberKind kind = i == 0 ? MemberKind::Full : MemberKind::Associate;
            RecordStream stream(u"<menuvlrs>", u"</menuvlrs>", [&](QByteArrayView record) { members.add(record, kind); });
            feed(answers.at(lists[i].path), stream);
        }
        members.close();
        visits = 0;
        HistoryVisitReader reader([&visits](const HistoryVisit&) { ++visits; }, size_t(g_figures.counts.fullMembers + g_figures.counts.tempMembers) * 2);
        RecordPipe pipe([&reader](QByteArrayView record, int) { reader.read(record); });
        RecordStream stream(u"<menuvlrs>", u"</menuvlrs>", [&pipe](QByteArrayView record) { pipe.add(record); });
        feed(answers.at(lists[2].path), stream);
        pipe.finish(false);
        const Loaded<MemberTable> table = members.finish(false);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!table || !lookup) {
            state.SkipWithError("the members were not read");
            return;
        }
        g_figures.readingSeconds.push_back(seconds);
    }
    state.counters["visits"] = double(visits);
}

// The rows of the history as SQLite holds them: every text one after another, each cell its
// place there and its type. Two large blocks, given back whole when they go.
struct StoredRows
{
    struct Cell
    {
        qint64 offset = 0;
        int size = 0;
        int type = SQLITE_NULL;
    };
    QByteArray texts;
    std::vector<Cell> cells;

    static constexpr int kColumns = 13;
    qsizetype rows() const { return qsizetype(cells.size() / kColumns); }

    bool read(const QString& file)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return false;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM 웨이팅 ORDER BY rowid", -1, &select, nullptr);
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < kColumns; ++c) {
                Cell cell;
                cell.type = sqlite3_column_type(select, c);
                if (cell.type == SQLITE_INTEGER) {
                    cell.offset = sqlite3_column_int64(select, c);
                } else if (cell.type != SQLITE_NULL) {
                    cell.offset = texts.size();
                    cell.size = sqlite3_column_bytes(select, c);
                    texts.append(reinterpret_cast<const char*>(sqlite3_column_text(select, c)), cell.size);
                }
                cells.push_back(cell);
            }
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        return !cells.empty();
    }
    // The rows of the history the rebuild made; false, the benchmark skipped, when there are none.
    bool readOrSkip(benchmark::State& state)
    {
        if (read(historyDatabasePath()))
            return true;
        state.SkipWithError("no rows in the history (the rebuild did not run)");
        return false;
    }
};

bool run(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The honest write of the rows the rebuild wrote: a fresh copy of the template, its table's
// indexes dropped, every row inserted with one prepared statement in one transaction, the
// indexes made again, the file flushed to the disk; with the connection settings of the rebuild
// (no journal, no lock of SQLite's own around each call).
void BM_HonestWrite(benchmark::State& state)
{
    if (!historyMade(state))
        return;
    const QString target = programPath(QStringLiteral("honest_write.db"));
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StoredRows stored;
        if (!stored.readOrSkip(state))
            return;
        rows = stored.rows();
        QFile::remove(target);
        QFile::copy(historyTemplatePath(), target);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        sqlite3* db = nullptr;
        bool ok = sqlite3_open_v2(QFile::encodeName(target).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
                == SQLITE_OK
            && run(db, "PRAGMA journal_mode=OFF") && run(db, "PRAGMA synchronous=OFF") && run(db, "BEGIN")
            && run(db, "DROP INDEX 웨이팅_cPhoneT") && run(db, "DROP INDEX 웨이팅_방문일");
        sqlite3_stmt* insert = nullptr;
        ok = ok
            && sqlite3_prepare_v2(db,
                                  "INSERT INTO 웨이팅 (NUM, 방문일, cPhoneT, cNum, cNameT, cLevelT, cSexT, cAgeT, cBirthdayT, cMemoT, "
                                  "cKindT, 최초방문일, 총방문수) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                  -1, &insert, nullptr)
                == SQLITE_OK;
        for (qsizetype r = 0; ok && r < rows; ++r) {
            for (int c = 0; c < StoredRows::kColumns; ++c) {
                const StoredRows::Cell& cell = stored.cells[size_t(r * StoredRows::kColumns + c)];
                if (cell.type == SQLITE_NULL)
                    sqlite3_bind_null(insert, c + 1);
                else if (cell.type == SQLITE_INTEGER)
                    sqlite3_bind_int64(insert, c + 1, cell.offset);
                else
                    sqlite3_bind_text(insert, c + 1, stored.texts.constData() + cell.offset, cell.size, SQLITE_STATIC);
            }
            ok = sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        ok = ok && run(db, "CREATE INDEX 웨이팅_cPhoneT ON 웨이팅 (cPhoneT, 방문일)")
            && run(db, "CREATE INDEX 웨이팅_방문일 ON 웨이팅 (방문일)") && run(db, "COMMIT");
        sqlite3_close(db);
        QFile file(target);
        ok = ok && file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
        file.close();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        QFile::remove(target);
        stored = {};
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the honest write failed");
            return;
        }
        g_figures.writeSeconds.push_back(seconds);
    }
    state.SetItemsProcessed(rows);
}

// The least the rows' building must do between the parse and the insert, on the rows the
// rebuild wrote (read beforehand, each row's texts one after another with the kind and size of
// each of its cells, and the members' columns by their phone, each member's in one place): each
// visit counted into the first day and the count of its cPhoneT (one look into a table of
// phones, its place kept), the member of each cPhoneT looked up once, and every row's texts
// copied once into batches of 1,024 rows with the cells the insert binds: its own, its
// member's, its phone's first day and count. Nothing is read back, checked or converted, and
// the members' own table is not made.
void BM_RowBuilding(benchmark::State& state)
{
    if (!historyMade(state))
        return;
    constexpr int kDay = 1;
    constexpr int kPhone = 2;
    constexpr int kMember = 3;
    constexpr int kFirstDay = 11;
    constexpr int kVisits = 12;
    // A row as the parse would hand it on: where its texts start, and each cell's kind and size
    // (an integer cell's value in place of its size).
    struct Row
    {
        qint64 begin = 0;
        std::array<qint32, StoredRows::kColumns> sizes {};
        std::array<qint8, StoredRows::kColumns> types {};
        // Where the text of column starts among the row's texts.
        qint64 at(int column) const
        {
            qint64 offset = begin;
            for (int c = 0; c < column; ++c)
                offset += types[size_t(c)] == SQLITE_TEXT ? sizes[size_t(c)] : 0;
            return offset;
        }
    };
    struct Totals
    {
        QByteArrayView first;
        int count = 0;
    };
    struct BoundCell
    {
        qint64 value = 0;
        qint32 size = 0;
        qint32 kind = 0;
    };
    qint64 rowCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StoredRows stored;
        if (!stored.readOrSkip(state))
            return;
        rowCount = stored.rows();
        std::vector<Row> rows(static_cast<size_t>(rowCount));
        const QByteArrayView texts(stored.texts);
        // The text of column in row, empty for a cell of another kind.
        const auto textOf = [&texts](const Row& row, int column) {
            return row.types[size_t(column)] == SQLITE_TEXT ? texts.sliced(row.at(column), row.sizes[size_t(column)]) : QByteArrayView();
        };
        // The members' columns (4 to 10 of the rows of a member) as the join reads them: by the
        // member's phone, each member's sizes and kinds with its texts right after them.
        constexpr int kMemberColumns = kFirstDay - kMember - 1;
        struct MemberHead
        {
            std::array<qint32, kMemberColumns> sizes {};
            std::array<qint8, kMemberColumns> types {};
            qint32 textSize = 0;
        };
        QByteArray memberBlock;
        PhoneTable<int> memberPhones;
        qint64 position = 0; // the texts of the rows come one after another, in column order
        for (qsizetype r = 0; r < rowCount; ++r) {
            Row& row = rows[size_t(r)];
            row.begin = position;
            for (int c = 0; c < StoredRows::kColumns; ++c) {
                const StoredRows::Cell& cell = stored.cells[size_t(r * StoredRows::kColumns + c)];
                row.types[size_t(c)] = qint8(cell.type);
                row.sizes[size_t(c)] = cell.type == SQLITE_INTEGER ? qint32(cell.offset) : cell.size;
                if (cell.type == SQLITE_TEXT)
                    position += cell.size;
            }
            if (row.types[kMember] == SQLITE_INTEGER) {
                memberPhones.findOrAdd(textOf(row, kPhone), [&] {
                    const int at = int(memberBlock.size());
                    MemberHead head;
                    std::copy_n(row.sizes.begin() + kMember + 1, kMemberColumns, head.sizes.begin());
                    std::copy_n(row.types.begin() + kMember + 1, kMemberColumns, head.types.begin());
                    head.textSize = qint32(row.at(kFirstDay) - row.at(kMember + 1));
                    memberBlock.append(reinterpret_cast<const char*>(&head), sizeof(head));
                    memberBlock.append(texts.sliced(row.at(kMember + 1), head.textSize));
                    memberBlock.append(QByteArray((8 - memberBlock.size() % 8) % 8, '\0'));
                    return at;
                });
            }
        }
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        PhoneTable<int> places;
        places.reserve(size_t(g_figures.counts.fullMembers + g_figures.counts.tempMembers) * 2);
        std::vector<Totals> totals;
        std::vector<int> placeOfRow(static_cast<size_t>(rowCount));
        for (qsizetype r = 0; r < rowCount; ++r) {
            const Row& row = rows[size_t(r)];
            const QByteArrayView day = textOf(row, kDay);
            const QByteArrayView phone = textOf(row, kPhone);
            const int place = places.findOrAdd(phone, [&totals] { return int(totals.size()); });
            if (size_t(place) == totals.size())
                totals.push_back({day, 0});
            Totals& t = totals[size_t(place)];
            if (day < t.first)
                t.first = day;
            ++t.count;
            placeOfRow[size_t(r)] = place;
        }
        constexpr int kNotLookedUp = -2;
        std::vector<int> placeMembers(totals.size(), kNotLookedUp);
        QByteArray batchTexts;
        std::vector<BoundCell> batchCells;
        qint64 kept = 0;
        for (qsizetype r = 0; r < rowCount; ++r) {
            const Row& row = rows[size_t(r)];
            const int place = placeOfRow[size_t(r)];
            int& member = placeMembers[size_t(place)];
            if (member == kNotLookedUp) {
                const int* found = memberPhones.find(textOf(row, kPhone));
                member = found ? *found : -1;
            }
            // The visit's own texts, the member's columns (from the member, when there is one),
            // the first day of the phone's totals: three copies, then the row's cells over them.
            MemberHead head;
            const char* memberTexts = nullptr;
            if (member >= 0) {
                std::memcpy(&head, memberBlock.constData() + member, sizeof(head));
                memberTexts = memberBlock.constData() + member + sizeof(head);
            }
            const qint64 start = batchTexts.size();
            const qint64 ownEnd = row.at(kMember + 1);
            batchTexts.append(texts.sliced(row.begin, ownEnd - row.begin));
            if (memberTexts)
                batchTexts.append(memberTexts, head.textSize);
            else
                batchTexts.append(texts.sliced(ownEnd, row.at(kFirstDay) - ownEnd));
            if (row.types[kFirstDay] == SQLITE_TEXT)
                batchTexts.append(totals[size_t(place)].first);
            qint64 offset = start;
            for (int c = 0; c < StoredRows::kColumns; ++c) {
                const bool ofMember = memberTexts && c > kMember && c < kFirstDay;
                BoundCell cell;
                cell.kind = ofMember ? head.types[size_t(c - kMember - 1)] : row.types[size_t(c)];
                if (cell.kind == SQLITE_TEXT) {
                    cell.value = offset;
                    cell.size = ofMember ? head.sizes[size_t(c - kMember - 1)] : row.sizes[size_t(c)];
                    offset += cell.size;
                } else if (cell.kind == SQLITE_INTEGER) {
                    cell.value = c == kVisits ? totals[size_t(place)].count : row.sizes[size_t(c)];
                }
                batchCells.push_back(cell);
            }
            if (batchCells.size() >= size_t(1024 * StoredRows::kColumns)) {
                kept += batchTexts.size() + member;
                benchmark::DoNotOptimize(batchCells.data());
                batchTexts.clear();
                batchCells.clear();
            }
        }
        benchmark::DoNotOptimize(kept);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        stored = {};
        rows = {};
        state.ResumeTiming();
        g_figures.rowBuildingSeconds.push_back(seconds);
    }
    state.SetItemsProcessed(rowCount);
}

const bool g_verdict = addVerdict("the history rebuild", [](VerdictReport& report) {
    const double rebuild = median(g_figures.rebuildSeconds);
    const double transfer = median(g_figures.transferSeconds);
    const double tagScan = median(g_figures.tagScanSeconds);
    const double write = median(g_figures.writeSeconds);
    const double rowBuilding = median(g_figures.rowBuildingSeconds);
    const double reading = median(g_figures.readingSeconds);
    const auto largest = [](const std::vector<double>& values) {
        return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    };
    const std::vector<double>& peaks = g_figures.peakMegabytes;
    const double firstPeak = peaks.empty() ? 0 : peaks.front();
    const double laterPeak = peaks.size() < 2 ? 0 : *std::max_element(peaks.begin() + 1, peaks.end());
    report.figures = {{"rebuild_s", rebuild},
                      {"transfer_s", transfer},
                      {"tag_scan_s", tagScan},
                      {"honest_write_s", write},
                      {"row_building_s", rowBuilding},
                      {"answer_reading_s", reading},
                      {"rows", double(g_figures.rows)},
                      {"before_first_MB", g_figures.beforeMegabytes.empty() ? 0 : g_figures.beforeMegabytes.front()},
                      {"before_last_MB", g_figures.beforeMegabytes.empty() ? 0 : g_figures.beforeMegabytes.back()}};
    if (rebuild <= 0 || transfer <= 0 || tagScan <= 0 || write <= 0 || rowBuilding <= 0 || reading <= 0)
        report.missed << QStringLiteral("the benchmarks did not all run");
    if (peaks.size() < 2)
        report.missed << QStringLiteral("no repeated rebuild: run with --benchmark_repetitions of 2 or more");
    // The answers are read as they arrive: the parse runs beside the transfer, and the rows are
    // written once both are done.
    const double floor = std::max(transfer, tagScan) + write;
    report.figures.emplace_back("floor_s", floor);
    // On one processor nothing runs beside anything: the parse cannot hide behind the transfer.
    const double oneProcessorFloor = transfer + tagScan + write;
    report.figures.emplace_back("ratio to transfer + tag scan + honest write", oneProcessorFloor > 0 ? rebuild / oneProcessorFloor : 0);
    // The floor above leaves out the rows' building (each row carries its phone's totals, known
    // only once the whole list is in): with it, and on one processor with it.
    const double floorWithRows = floor + rowBuilding;
    report.figures.emplace_back("floor_with_rows_s", floorWithRows);
    report.figures.emplace_back("ratio to max(transfer, tag scan) + row building + honest write",
                                floorWithRows > 0 ? rebuild / floorWithRows : 0);
    report.figures.emplace_back("ratio to transfer + tag scan + row building + honest write",
                                oneProcessorFloor > 0 ? rebuild / (oneProcessorFloor + rowBuilding) : 0);
    // On one processor the program's own reading of the answers, not a tag scan, comes between
    // the transfer and the writing: the rebuild beside the sum of the work it does.
    const double oneProcessorWork = transfer + reading + rowBuilding + write;
    report.figures.emplace_back("ratio to transfer + answer reading + row building + honest write",
                                oneProcessorWork > 0 ? rebuild / oneProcessorWork : 0);
    report.atMost("ratio to max(transfer, tag scan) and the honest write", floor > 0 ? rebuild / floor : 0, 1.15);
    // On a shop's line the transfer takes most of the time and the reading runs beside it: the
    // rebuild against the paced transfer and the honest write, the main verdict.
    const double pacedRebuild = median(g_figures.pacedRebuildSeconds);
    const double pacedTransfer = median(g_figures.pacedTransferSeconds);
    report.figures.emplace_back("line_Mbit", lineMegabits());
    report.figures.emplace_back("paced_rebuild_s", pacedRebuild);
    report.figures.emplace_back("paced_transfer_s", pacedTransfer);
    if (pacedRebuild <= 0 || pacedTransfer <= 0)
        report.missed << QStringLiteral("the paced rebuild or transfer did not run");
    const double pacedFloor = pacedTransfer + write;
    report.atMost("paced: ratio to the paced transfer and the honest write", pacedFloor > 0 ? pacedRebuild / pacedFloor : 0, 1.05);
    report.atMost("first_peak_over_MB", firstPeak, 150);
    report.atMost("repeated_peak_over_MB", laterPeak, 150);
    report.below("log_MB", largest(g_figures.logMegabytes), 1);
});

// In this order: the rebuild first, so that its first repetition is the session's first
// rebuild (interleaved repetitions, --benchmark_enable_random_interleaving=true, measure each
// peak over what the process holds just then).
BENCHMARK(BM_HistoryRebuild)->Arg(int(Line::Loopback))->Arg(int(Line::Paced))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawTransfer)->Arg(int(Line::Loopback))->Arg(int(Line::Paced))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawTagScan)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HonestWrite)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowBuilding)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswerReading)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
