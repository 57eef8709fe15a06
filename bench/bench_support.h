#pragma once

// Helpers shared by the benchmarks: sizes from the environment, the process's peak memory, the
// load average and the verdicts that fail a run.

#include "bench_figures.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tn::bench {

inline int sizeFromEnvironment(const char* name, int fallback)
{
    const int value = qEnvironmentVariableIntValue(name);
    return value > 0 ? value : fallback;
}

// The floor of reading an answer: a raw tag scan of its bytes, one memchr for the "[" of each
// tag and one for its "]", the value's bytes counted (so that the scan is not optimised away).
// Nothing is matched, decoded, kept or checked: what any reader of the answer must at least do.
inline size_t rawTagScan(std::string_view bytes)
{
    size_t total = 0;
    const char* at = bytes.data();
    const char* const end = bytes.data() + bytes.size();
    while (at < end) {
        const void* open = std::memchr(at, '[', size_t(end - at));
        if (!open)
            break;
        const char* value = static_cast<const char*>(open) + 1;
        const void* close = std::memchr(value, ']', size_t(end - value));
        const char* valueEnd = close ? static_cast<const char*>(close) : end;
        total += size_t(valueEnd - value);
        at = valueEnd;
    }
    return total;
}

// Every event that is waiting runs, the paints they ask for too.
inline void emptyEventQueue()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Copies the history template the build puts beside the benchmark ("tnHallOrder.0.db") to
// target, writable by its owner; false when it could not.
inline bool copyHistoryTemplate(const QString& target)
{
    const QString source = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tnHallOrder.0.db"));
    return QFile::copy(source, target) && QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The peak resident size since the last reset, in megabytes (Linux: VmHWM of the process).
inline double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Starts the peak over from the present resident size.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The time of one iteration of every repetition of a benchmark, in milliseconds, by its name
// with its arguments ("BM_BoardAnswerRead/5000"), in the order they ran: kept by the shared
// main from the runs it reports, so they are the figures printed. When the run reported only
// the aggregates of the repetitions (--benchmark_report_aggregates_only), their median is the
// one figure kept.
inline std::vector<double>& repetitions(const std::string& name)
{
    static std::map<std::string, std::vector<double>> figures;
    return figures[name];
}

// The same repetitions' processor time (that of the benchmark's thread, or of the process for
// a benchmark that measures the process's), in milliseconds, in the same order.
inline std::vector<double>& processorRepetitions(const std::string& name)
{
    static std::map<std::string, std::vector<double>> figures;
    return figures[name];
}

// The benchmarks whose repetitions(name) is the median aggregate alone, with the number of
// repetitions it was taken over.
inline std::map<std::string, std::size_t>& aggregatedRepetitions()
{
    static std::map<std::string, std::size_t> counts;
    return counts;
}

// How many repetitions of `name` the figures stand for.
inline std::size_t repetitionCount(const std::string& name)
{
    const auto aggregated = aggregatedRepetitions().find(name);
    return aggregated != aggregatedRepetitions().end() ? aggregated->second : repetitions(name).size();
}

// What a verdict found: its figures, printed, and each goal it missed, in words.
struct VerdictReport
{
    std::vector<std::pair<std::string, double>> figures;
    QStringList missed;

    // The median of the repetitions of `name` (their number kept as a figure); 0, and a goal
    // missed, when it did not run.
    double medianOf(const std::string& name)
    {
        const std::vector<double>& values = repetitions(name);
        if (values.empty())
            missed << QStringLiteral("%1: not measured").arg(QString::fromStdString(name));
        figures.emplace_back(name + " repetitions", double(repetitionCount(name)));
        return median(values);
    }
    // The median of the processor times of the repetitions of `name`; 0, and a goal missed,
    // when it did not run.
    double processorMedianOf(const std::string& name)
    {
        const std::vector<double>& values = processorRepetitions(name);
        if (values.empty())
            missed << QStringLiteral("%1: no processor time measured").arg(QString::fromStdString(name));
        return median(values);
    }
    // A figure that is to be at most `goal` (scaled by goalScale()).
    void atMost(const std::string& name, double value, double goal)
    {
        const double limit = goal * goalScale();
        figures.emplace_back(name, value);
        if (!(value <= limit))
            missed << QStringLiteral("%1 is %2, above its goal of at most %3").arg(QString::fromStdString(name)).arg(value).arg(limit);
    }
    // A figure that is to be at least `goal` (scaled by goalScale()).
    void atLeast(const std::string& name, double value, double goal)
    {
        const double floor = goal / goalScale();
        figures.emplace_back(name, value);
        if (!(value >= floor))
            missed << QStringLiteral("%1 is %2, below its goal of at least %3").arg(QString::fromStdString(name)).arg(value).arg(floor);
    }
    // A figure that is to be below `goal` (scaled by goalScale()).
    void below(const std::string& name, double value, double goal)
    {
        const double limit = goal * goalScale();
        figures.emplace_back(name, value);
        if (!(value < limit))
            missed << QStringLiteral("%1 is %2, not below its goal of %3").arg(QString::fromStdString(name)).arg(value).arg(limit);
    }
};

// A benchmark's verdict on its goals, judged once every benchmark of the run is done (so over all
// the repetitions, in whatever order they ran). The shared main (qt_benchmark_main.cpp) prints
// each verdict beside the load average and ends the run with exit code 1 when one missed a goal;
// a benchmark with a verdict therefore uses that main, not BENCHMARK_MAIN. Called at namespace
// scope:
//   const bool g_verdict = addVerdict("visit search", [](VerdictReport& report) { ... });
bool addVerdict(const char* name, std::function<void(VerdictReport& report)> check);

} // namespace tn::bench
