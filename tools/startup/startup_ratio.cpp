// bench_startup: the time from starting the program to its login window on screen, against the
// same for a bare Qt window with the program's font and the login window's line boxes and check
// boxes (bench_startup_bare), in interleaved rounds. Run it under an X
// server, e.g.  xvfb-run -a build/bin/bench_startup
//
// Each round starts both programs once, in turns (the order changes every round), each with
// the start-up probe preloaded, and takes the time from the start to the probe's line that the
// first window has been shown; the program is then stopped. The program runs from a fresh
// program folder with the shipped skin and sound, its own temporary and configuration folders
// (no lock or remembered login of another run). Prints each round, the medians, the median of
// the per-round ratios of the time and of the processor time the programs used until then (user
// and system time of all their threads), beside the load average, and exits 1 when either ratio
// is above its goal: work moved onto other threads shortens the wait only on a computer with
// processors to spare, and a counter PC's are often busy.
//   --rounds N (default 15), --goal R (the time ratio's, default 1.2), --processor-goal R
//   (default 1.25; both scaled by TN_BENCH_GOAL_SCALE as the benchmarks' goals are),
//   --program PATH, --bare PATH
#include "bench_figures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run
{
    double milliseconds = 0;
    double processorMs = 0;
    long residentKb = 0;
};

double now()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

using tn::bench::median;

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// A program folder as an install has it: the program, the files the build puts beside it, the
// skin and the sound, and a configuration naming a service (nothing is asked of it before the
// login). Returns the program's path in it.
std::optional<QString> makeProgramFolder(const QString& program, const QString& folder)
{
    const QFileInfo info(program);
    if (!QDir().mkpath(folder))
        return std::nullopt;
    const QString target = QDir(folder).filePath(info.fileName());
    if (!QFile::copy(program, target))
        return std::nullopt;
    QStringList besides = info.dir().entryList({QStringLiteral("libtnhall_*.so")}, QDir::Files);
    besides << QStringLiteral("tnHallOrder.0.db");
    for (const QString& beside : besides) {
        const QString file = info.dir().filePath(beside);
        if (QFileInfo::exists(file) && !QFile::copy(file, QDir(folder).filePath(beside)))
            return std::nullopt;
    }
    for (const char* name : {"skin", "sound"}) {
        const QString from = QDir(QStringLiteral(TNHALL_SOURCE_DIR)).filePath(QString::fromLatin1(name));
        if (!copyFolder(from, QDir(folder).filePath(QString::fromLatin1(name))))
            return std::nullopt;
    }
    QFile cfg(QDir(folder).filePath(QStringLiteral("Tnhall.cfg")));
    if (!cfg.open(QIODevice::WriteOnly))
        return std::nullopt;
    cfg.write("[Service]\r\nHost=127.0.0.1:9\r\n");
    return target;
}

class Starter
{
public:
    Starter(const QString& scratch) : m_scratch(scratch)
    {
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (name != "LD_PRELOAD" && name != "TMPDIR" && name != "XDG_CONFIG_HOME" && name != "XDG_RUNTIME_DIR")
                m_environment.push_back(entry);
        }
        m_environment.push_back("LD_PRELOAD=" + std::string(TNHALL_STARTUP_PROBE));
        m_environment.push_back("TMPDIR=" + scratch.toStdString());
        m_environment.push_back("XDG_RUNTIME_DIR=" + scratch.toStdString());
        m_environment.push_back("XDG_CONFIG_HOME=" + QDir(scratch).filePath(QStringLiteral("config")).toStdString());
    }

    // One start until the first window is shown; the program is stopped then.
    std::optional<Run> run(const QString& program)
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return std::nullopt;
        const std::string errors = QDir(m_scratch).filePath(QStringLiteral("stderr.txt")).toStdString();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string path = program.toStdString();
        std::vector<char*> argv {const_cast<char*>(path.c_str()), nullptr};
        std::vector<char*> envp;
        for (std::string& entry : m_environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        const double start = now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", path.c_str(), std::strerror(spawned));
            return std::nullopt;
        }
        std::optional<Run> result;
        QByteArray seen;
        const QByteArray marker = "startup-probe shown ";
        while (!result) {
            pollfd fd {out[0], POLLIN, 0};
            if (poll(&fd, 1, 60000) <= 0)
                break;
            char buffer[512];
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            seen.append(buffer, n);
            const qsizetype at = seen.indexOf(marker);
            if (at >= 0 && seen.indexOf('\n', at) >= 0) {
                Run r;
                r.milliseconds = now() - start;
                const QList<QByteArray> values = seen.mid(at + marker.size()).split('\n').value(0).split(' ');
                r.residentKb = values.value(0).toLong();
                r.processorMs = values.value(1).toDouble();
                result = r;
            }
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(out[0]);
        if (!result) {
            QFile log(QString::fromStdString(errors));
            const QByteArray text = log.open(QIODevice::ReadOnly) ? log.readAll().left(4000) : QByteArray();
            std::fprintf(stderr, "bench_startup: %s showed no window (no X server? run under xvfb-run -a)\n%s\n",
                         path.c_str(), text.constData());
        }
        return result;
    }

private:
    QString m_scratch;
    std::vector<std::string> m_environment;
};

} // namespace

int main(int argc, char** argv)
{
    int rounds = 15;
    double goal = 1.2;
    double processorGoal = 1.25;
    QString program = QStringLiteral(TNHALL_PROGRAM);
    QString bare = QStringLiteral(TNHALL_BARE_WINDOW);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--rounds" && hasValue)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--goal" && hasValue)
            goal = std::atof(argv[++i]);
        else if (arg == "--processor-goal" && hasValue)
            processorGoal = std::atof(argv[++i]);
        else if (arg == "--program" && hasValue)
            program = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--bare" && hasValue)
            bare = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_startup [--rounds N] [--goal R] [--processor-goal R] [--program PATH] [--bare PATH]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "bench_startup: no X server; run it as  xvfb-run -a %s\n", argv[0]);
        return 2;
    }
    QTemporaryDir scratch;
    const auto installed = scratch.isValid()
        ? makeProgramFolder(program, QDir(scratch.path()).filePath(QStringLiteral("program")))
        : std::nullopt;
    if (!installed) {
        std::fprintf(stderr, "bench_startup: cannot make a program folder for %s\n", qPrintable(program));
        return 2;
    }
    const tn::bench::LoadAverage loadBefore = tn::bench::loadAverage();
    Starter starter(scratch.path());
    // One start of each first, not counted: it fills the file cache.
    if (!starter.run(bare) || !starter.run(*installed))
        return 2;
    std::vector<double> bareTimes, programTimes, ratios, processorRatios, bareKb, programKb;
    std::printf("round  bare ms  program ms  ratio  processor: bare ms  program ms  ratio\n");
    for (int round = 0; round < rounds; ++round) {
        std::optional<Run> b, p;
        if (round % 2 == 0) {
            b = starter.run(bare);
            p = starter.run(*installed);
        } else {
            p = starter.run(*installed);
            b = starter.run(bare);
        }
        if (!b || !p)
            return 2;
        bareTimes.push_back(b->milliseconds);
        programTimes.push_back(p->milliseconds);
        ratios.push_back(p->milliseconds / b->milliseconds);
        processorRatios.push_back(p->processorMs / std::max(b->processorMs, 0.1));
        bareKb.push_back(double(b->residentKb));
        programKb.push_back(double(p->residentKb));
        std::printf("%5d  %7.1f  %10.1f  %5.2f             %7.1f  %10.1f  %5.2f\n", round + 1, b->milliseconds,
                    p->milliseconds, ratios.back(), b->processorMs, p->processorMs, processorRatios.back());
    }
    const double ratio = median(ratios);
    const double processorRatio = median(processorRatios);
    std::printf("median: bare %.1f ms, program %.1f ms; resident bare %.1f MB, program %.1f MB\n",
                median(bareTimes), median(programTimes), median(bareKb) / 1024, median(programKb) / 1024);
    std::printf("%s\n", tn::bench::loadNote(loadBefore, tn::bench::loadAverage()).c_str());
    goal *= tn::bench::goalScale();
    processorGoal *= tn::bench::goalScale();
    // On a busy machine the waits for a processor swamp the wall times; the processor time
    // the programs used until their window was shown says what they did themselves.
    const bool timeMet = ratio <= goal;
    const bool processorMet = processorRatio <= processorGoal;
    std::printf("start-up ratio (median of %d rounds, range %s): %.2f, goal %.2f: %s\n", rounds,
                tn::bench::rangeText(ratios).c_str(), ratio, goal, timeMet ? "met" : "MISSED");
    std::printf("processor time ratio (median of %d rounds, range %s): %.2f, goal %.2f: %s\n", rounds,
                tn::bench::rangeText(processorRatios).c_str(), processorRatio, processorGoal,
                processorMet ? "met" : "MISSED");
    return timeMet && processorMet ? 0 : 1;
}
