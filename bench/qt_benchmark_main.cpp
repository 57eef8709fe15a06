// The main of the benchmarks that build widgets: one QApplication under the offscreen platform.
// It also judges the benchmarks' verdicts after the run (bench_support.h), each printed beside
// the load average before and after the run.
#include "bench_support.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace tn::bench {

namespace {

struct Verdict
{
    std::string name;
    std::function<void(VerdictReport&)> check;
};

std::vector<Verdict>& verdicts()
{
    static std::vector<Verdict> list;
    return list;
}

// Prints every verdict; 1 when one of them missed a goal, else 0.
int judgeVerdicts(const LoadAverage& before)
{
    const std::string load = loadNote(before, loadAverage());
    int code = 0;
    for (const Verdict& verdict : verdicts()) {
        VerdictReport report;
        verdict.check(report);
        std::printf("Verdict of %s:", verdict.name.c_str());
        for (const auto& [name, value] : report.figures)
            std::printf(" %s=%g", name.c_str(), value);
        std::printf("\n  %s\n", load.c_str());
        if (goalScale() != 1)
            std::printf("  goals scaled by TN_BENCH_GOAL_SCALE=%g\n", goalScale());
        for (const QString& goal : report.missed)
            std::printf("  MISSED: %s\n", goal.toLocal8Bit().constData());
        if (report.missed.isEmpty()) {
            std::printf("  every goal met\n");
        } else {
            code = 1;
        }
    }
    std::fflush(stdout);
    return code;
}

// The console's report, which also keeps each repetition's time for the verdicts.
class KeepingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            repetitions(name).push_back(run.real_accumulated_time * 1e3 / double(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

bool addVerdict(const char* name, std::function<void(VerdictReport& report)> check)
{
    verdicts().push_back({name, std::move(check)});
    return true;
}

} // namespace tn::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const tn::bench::LoadAverage before = tn::bench::loadAverage();
    tn::bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return tn::bench::judgeVerdicts(before);
}
