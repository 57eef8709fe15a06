// bench_ending: the time from the "예" to "종료 하시겠습니까?" to the program gone, against a
// bare Qt window's quit (bench_ending_bare), in interleaved rounds. Runs offscreen.
//
// Each round runs, in turns (the order changes every round), the bare window and the program
// twice: once ended with nothing on its way (on the board, at rest), once while the waiting
// settings page's first load drips in a byte at a time from the stand-in (tools/shop_service,
// started here on loopback with the demo shop). The program runs from a fresh program folder
// with its own temporary and configuration folders, signed in by the user driver of the ending
// tests (tests/shell/helpers/user_driver.cpp), which presses 종료 and answers 예 and notes the
// moment it did; the time runs from that moment to the program's exit. Prints each round, the
// medians with the ranges and the load average, and exits 1 when the median of either per-round
// ratio of the program's time to the bare window's is above its goal, or when any round of the
// program took the round's limit or longer.
//   --rounds N (default 7), --goal R (the ratio's, default 1.5), --round-limit MS (default 500;
//   both scaled by TN_BENCH_GOAL_SCALE as the benchmarks' goals are)
#include "bench_figures.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using tn::bench::median;

const QByteArray kQuestion = "box 종료 하시겠습니까?";

// The stand-in with the demo shop on a port of its own, faults as given; stopped on destruction.
class StandIn
{
public:
    StandIn(const QString& certs, int port, const QStringList& faults) : m_port(port)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(TNHALL_SHOP_SERVICE),
                        QStringList {QStringLiteral("--seed"), QStringLiteral(TNHALL_SOURCE_DIR "/tools/shop_service/demo_seed"),
                                     QStringLiteral("--certs"), certs, QStringLiteral("--port"), QString::number(port)}
                            + faults);
    }
    ~StandIn()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Listening within 10 s.
    bool ready()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 && m_process.state() != QProcess::NotRunning) {
            QTcpSocket probe;
            probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_port));
            // Still running once it answers: a stand-in that could not listen has ended.
            if (probe.waitForConnected(200))
                return !m_process.waitForFinished(300);
            QThread::msleep(100);
        }
        return false;
    }

private:
    QProcess m_process;
    int m_port;
};

// A program folder naming the stand-in on port: the program and the files the build puts
// beside it. Returns the program's path in it.
std::optional<QString> makeProgramFolder(const QString& folder, int port, const QString& caFile)
{
    const QFileInfo program(QStringLiteral(TNHALL_PROGRAM));
    if (!QDir().mkpath(folder))
        return std::nullopt;
    QStringList files = program.dir().entryList({QStringLiteral("libtnhall_*.so")}, QDir::Files);
    files << program.fileName() << QStringLiteral("tnHallOrder.0.db");
    for (const QString& file : files) {
        if (!QFile::copy(program.dir().filePath(file), QDir(folder).filePath(file)))
            return std::nullopt;
    }
    QFile cfg(QDir(folder).filePath(QStringLiteral("Tnhall.cfg")));
    if (!cfg.open(QIODevice::WriteOnly))
        return std::nullopt;
    cfg.write(QStringLiteral("[Service]\r\nHost=127.0.0.1:%1\r\nCAFile=%2\r\n").arg(port).arg(caFile).toUtf8());
    return QDir(folder).filePath(program.fileName());
}

// One run until the program is gone: the milliseconds from the "예" its driver noted to its exit.
std::optional<double> endingTime(const QString& program, const QString& scratch, const QString& scenario)
{
    const QString log = QDir(scratch).filePath(QStringLiteral("drive.log"));
    QFile::remove(log);
    // A fresh temporary and configuration folder each run: no lock or remembered login of the last.
    const QString home = QDir(scratch).filePath(QStringLiteral("home"));
    QDir(home).removeRecursively();
    QDir().mkpath(home + QStringLiteral("/config"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TMPDIR"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("TNHALL_DRIVE_LOG"), log);
    if (!scenario.isEmpty()) {
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TNHALL_USER_DRIVER));
        environment.insert(QStringLiteral("TNHALL_DRIVE_LOGIN"), QStringLiteral("demo:demo1234"));
        environment.insert(QStringLiteral("TNHALL_DRIVE_SCENARIO"), scenario);
        environment.insert(QStringLiteral("TNHALL_DRIVE_CLOSE_AFTER_MS"), QStringLiteral("1500"));
    } else {
        environment.remove(QStringLiteral("LD_PRELOAD"));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QDir(scratch).filePath(QStringLiteral("stderr.txt")));
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.start(program, {});
    if (!process.waitForStarted())
        return std::nullopt;
    const bool ended = process.waitForFinished(60000);
    const qint64 gone = QDateTime::currentMSecsSinceEpoch();
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    QFile file(log);
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const qsizetype at = text.indexOf(kQuestion);
    if (!ended || at < 0) {
        std::fprintf(stderr, "bench_ending: %s (%s) %s\n%s\n", qPrintable(program), qPrintable(scenario),
                     ended ? "ended without its question" : "did not end", text.right(2000).constData());
        return std::nullopt;
    }
    const qint64 answered = text.left(at).split('\n').last().trimmed().toLongLong();
    return double(gone - answered);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 7;
    double goal = 1.5;
    double roundLimit = 500;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--goal" && i + 1 < argc)
            goal = std::atof(argv[++i]);
        else if (arg == "--round-limit" && i + 1 < argc)
            roundLimit = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_ending [--rounds N] [--goal R] [--round-limit MS]\n");
            return 2;
        }
    }
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 2;
    // Each stand-in makes its own CA in its own folder, on a port that was free a moment ago.
    const auto freePort = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return int(probe.serverPort());
    };
    const QString quietCerts = QDir(scratch.path()).filePath(QStringLiteral("certs-quiet"));
    const QString drippingCerts = QDir(scratch.path()).filePath(QStringLiteral("certs-dripping"));
    QDir().mkpath(quietCerts);
    QDir().mkpath(drippingCerts);
    const int quietPort = freePort();
    const int drippingPort = freePort();
    // The waiting settings page's last first load, a byte every 300 ms: it would take minutes.
    StandIn quiet(quietCerts, quietPort, {});
    StandIn dripping(drippingCerts, drippingPort,
                     {QStringLiteral("--drip"), QStringLiteral("/program/checkkakaosms.php:300")});
    if (!quiet.ready() || !dripping.ready()) {
        std::fprintf(stderr, "bench_ending: the stand-in did not start\n");
        return 2;
    }
    const auto quietProgram = makeProgramFolder(QDir(scratch.path()).filePath(QStringLiteral("quiet")), quietPort,
                                                QDir(quietCerts).filePath(QStringLiteral("ca.pem")));
    const auto drippingProgram = makeProgramFolder(QDir(scratch.path()).filePath(QStringLiteral("dripping")),
                                                   drippingPort, QDir(drippingCerts).filePath(QStringLiteral("ca.pem")));
    if (!quietProgram || !drippingProgram) {
        std::fprintf(stderr, "bench_ending: cannot make a program folder\n");
        return 2;
    }
    struct Kind
    {
        const char* name;
        QString program;
        QString scenario;
        std::vector<double> times;
    };
    std::vector<Kind> kinds {{"bare", QStringLiteral(TNHALL_BARE_ENDING), {}, {}},
                             {"at rest", *quietProgram, QStringLiteral("idle"), {}},
                             {"dripping", *drippingProgram, QStringLiteral("settings"), {}}};
    const tn::bench::LoadAverage loadBefore = tn::bench::loadAverage();
    std::printf("round  bare ms  at rest ms  dripping ms\n");
    for (int round = 0; round < rounds; ++round) {
        double row[3] {};
        for (size_t turn = 0; turn < kinds.size(); ++turn) {
            const size_t which = (turn + size_t(round)) % kinds.size();
            const std::optional<double> time = endingTime(kinds[which].program, scratch.path(), kinds[which].scenario);
            if (!time)
                return 2;
            kinds[which].times.push_back(*time);
            row[which] = *time;
        }
        std::printf("%5d  %7.0f  %10.0f  %11.0f\n", round + 1, row[0], row[1], row[2]);
        std::fflush(stdout);
    }
    // Each round's ratios of the program's time to the bare window's of the same round.
    const auto ratiosOf = [&kinds](size_t which) {
        std::vector<double> ratios;
        for (size_t r = 0; r < kinds[which].times.size(); ++r)
            ratios.push_back(kinds[which].times[r] / std::max(kinds[0].times[r], 0.1));
        return ratios;
    };
    const std::vector<double> restRatios = ratiosOf(1);
    const std::vector<double> drippingRatios = ratiosOf(2);
    std::printf("median: bare %.0f ms (%s), at rest %.0f ms (%s), dripping %.0f ms (%s)\n", median(kinds[0].times),
                tn::bench::rangeText(kinds[0].times, 0).c_str(), median(kinds[1].times),
                tn::bench::rangeText(kinds[1].times, 0).c_str(), median(kinds[2].times),
                tn::bench::rangeText(kinds[2].times, 0).c_str());
    std::printf("%s\n", tn::bench::loadNote(loadBefore, tn::bench::loadAverage()).c_str());
    goal *= tn::bench::goalScale();
    roundLimit *= tn::bench::goalScale();
    const double restRatio = median(restRatios);
    const double drippingRatio = median(drippingRatios);
    double slowest = 0;
    for (const size_t which : {size_t(1), size_t(2)})
        slowest = std::max(slowest, *std::max_element(kinds[which].times.begin(), kinds[which].times.end()));
    const bool ratioMet = restRatio <= goal && drippingRatio <= goal;
    const bool roundsMet = slowest < roundLimit;
    std::printf("ending / bare quit (median of %d rounds, 예 to gone): at rest %.2f (%s), dripping %.2f (%s), goal %.2f: %s\n",
                rounds, restRatio, tn::bench::rangeText(restRatios).c_str(), drippingRatio,
                tn::bench::rangeText(drippingRatios).c_str(), goal, ratioMet ? "met" : "MISSED");
    std::printf("slowest round of the program %.0f ms, limit %.0f ms: %s\n", slowest, roundLimit,
                roundsMet ? "met" : "MISSED");
    const bool met = ratioMet && roundsMet;
    return met ? 0 : 1;
}
