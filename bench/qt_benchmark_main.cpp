// The main of the benchmarks that build widgets: one QApplication under the offscreen platform.
// It also judges the benchmarks' verdicts after the run (bench_support.h), each printed beside
// the load average before and after the run: on the standard output under the console's report,
// on the error stream when the report there is JSON or CSV.
#include "bench_support.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

// Prints every verdict to out; 1 when one of them missed a goal, else 0.
int judgeVerdicts(const LoadAverage& before, std::FILE* out)
{
    const std::string load = loadNote(before, loadAverage());
    int code = 0;
    for (const Verdict& verdict : verdicts()) {
        VerdictReport report;
        verdict.check(report);
        std::fprintf(out, "Verdict of %s:", verdict.name.c_str());
        for (const auto& [name, value] : report.figures)
            std::fprintf(out, " %s=%g", name.c_str(), value);
        std::fprintf(out, "\n  %s\n", load.c_str());
        if (goalScale() != 1)
            std::fprintf(out, "  goals scaled by TN_BENCH_GOAL_SCALE=%g\n", goalScale());
        for (const QString& goal : report.missed)
            std::fprintf(out, "  MISSED: %s\n", goal.toLocal8Bit().constData());
        if (report.missed.isEmpty()) {
            std::fprintf(out, "  every goal met\n");
        } else {
            code = 1;
        }
    }
    std::fflush(out);
    return code;
}

// The name the verdicts know a benchmark by: its function with its arguments.
std::string verdictName(const benchmark::BenchmarkReporter::Run& run)
{
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty())
        name += "/" + run.run_name.args;
    return name;
}

// The time of one iteration of the run in milliseconds. An aggregate's accumulated time is
// scaled by Google Benchmark to its count of iterations, so the same division holds for it.
double millisecondsPerIteration(const benchmark::BenchmarkReporter::Run& run)
{
    return run.real_accumulated_time * 1e3 / double(run.iterations);
}

// The same of its processor time.
double processorMillisecondsPerIteration(const benchmark::BenchmarkReporter::Run& run)
{
    return run.cpu_accumulated_time * 1e3 / double(run.iterations);
}

// The report that Google Benchmark's own flags choose (--benchmark_format, --benchmark_color,
// --benchmark_counters_tabular; --benchmark_out and --benchmark_out_format are its file
// reporter's), which also keeps each repetition's time for the verdicts. When a run reports
// only the aggregates of the repetitions (--benchmark_report_aggregates_only or
// --benchmark_display_aggregates_only), their median is what the verdicts get.
class KeepingReporter : public benchmark::BenchmarkReporter
{
public:
    KeepingReporter()
        : m_shown(benchmark::CreateDefaultDisplayReporter())
    {
    }

    // Whether the report goes to the console as text: the verdicts follow it there, and go to
    // the error stream when the standard output carries JSON or CSV.
    bool showsText() const { return dynamic_cast<benchmark::ConsoleReporter*>(m_shown) != nullptr; }

    bool ReportContext(const Context& context) override { return m_shown->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            if (run.run_type == Run::RT_Iteration) {
                repetitions(verdictName(run)).push_back(millisecondsPerIteration(run));
                processorRepetitions(verdictName(run)).push_back(processorMillisecondsPerIteration(run));
            } else if (run.aggregate_name == "median" && run.aggregate_unit == benchmark::kTime) {
                m_medians[verdictName(run)] = {millisecondsPerIteration(run), processorMillisecondsPerIteration(run),
                                               std::size_t(run.repetitions)};
            }
        }
        m_shown->ReportRuns(runs);
    }

    void Finalize() override
    {
        m_shown->Finalize();
        // A benchmark whose repetitions were not reported one by one is judged by its median.
        for (const auto& [name, median] : m_medians) {
            if (repetitions(name).empty()) {
                repetitions(name).push_back(median.milliseconds);
                processorRepetitions(name).push_back(median.processorMilliseconds);
                aggregatedRepetitions()[name] = median.repetitions;
            }
        }
    }

private:
    struct Median
    {
        double milliseconds = 0;
        double processorMilliseconds = 0;
        std::size_t repetitions = 0;
    };

    // Google Benchmark's own, kept for the whole process.
    benchmark::BenchmarkReporter* m_shown;
    std::map<std::string, Median> m_medians;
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
    // The verdicts compare medians of repetitions, so the repetitions of every benchmark are
    // interleaved unless the command line says otherwise: a passing load then weighs on both
    // sides of a ratio alike.
    std::vector<char*> arguments(argv, argv + argc);
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(arguments.begin(), arguments.end(), [](const char* argument) {
            return std::string_view(argument).starts_with("--benchmark_enable_random_interleaving");
        }))
        arguments.push_back(interleaved);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    const tn::bench::LoadAverage before = tn::bench::loadAverage();
    tn::bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return tn::bench::judgeVerdicts(before, reporter.showsText() ? stdout : stderr);
}
