// The main of the benchmarks that build widgets: one QApplication under the offscreen platform.
// It also judges the benchmarks' verdicts after the run (bench_support.h).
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
int judgeVerdicts()
{
    int code = 0;
    for (const Verdict& verdict : verdicts()) {
        VerdictReport report;
        verdict.check(report);
        std::printf("Verdict of %s:", verdict.name.c_str());
        for (const auto& [name, value] : report.figures)
            std::printf(" %s=%g", name.c_str(), value);
        std::printf("\n");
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return tn::bench::judgeVerdicts();
}
