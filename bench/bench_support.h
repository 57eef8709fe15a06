#pragma once

// Helpers shared by the benchmarks: sizes from the environment, the process's peak memory and
// the verdicts that fail a run.

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tn::bench {

inline int sizeFromEnvironment(const char* name, int fallback)
{
    const int value = qEnvironmentVariableIntValue(name);
    return value > 0 ? value : fallback;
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

// The median of the figures of several repetitions; 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

// What a verdict found: its figures, printed, and each goal it missed, in words.
struct VerdictReport
{
    std::vector<std::pair<std::string, double>> figures;
    QStringList missed;
};

// A benchmark's verdict on its goals, judged once every benchmark of the run is done (so over all
// the repetitions, in whatever order they ran). The shared main (qt_benchmark_main.cpp) prints
// each verdict and ends the run with exit code 1 when one missed a goal; a benchmark with a
// verdict therefore uses that main, not BENCHMARK_MAIN. Called at namespace scope:
//   const bool g_verdict = addVerdict("visit search", [](VerdictReport& report) { ... });
bool addVerdict(const char* name, std::function<void(VerdictReport& report)> check);

} // namespace tn::bench
