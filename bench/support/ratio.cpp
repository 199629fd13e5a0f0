// The benchmark programs' main: runs the benchmarks through the console
// reporter, keeps each run's time and counters, then prints the registered
// comparisons.
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qbxbench
{
namespace
{

struct comparison
{
    std::string name;
    std::string project; // benchmark whose time (or counter) is reported
    std::string peer;    // benchmark to divide by; empty for a counter
    std::string counter;
    double budget = 0; // seconds; a ratio to a fixed time when set
    double goal;
};

std::vector<comparison>& comparisons()
{
    static std::vector<comparison> list;
    return list;
}

struct measured
{
    std::vector<double> times; // seconds per iteration, one per repetition
    std::map<std::string, double> counters;
    int runs = 0;

    //! The median repetition: on a shared machine it moves least with other work.
    double time() const
    {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        if (n == 0)
            return 0;
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

class collecting_reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            measured& m = results[run.benchmark_name()];
            // Seconds per iteration, whatever unit the benchmark prints in.
            if (run.iterations > 0)
                m.times.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
            for (const auto& c : run.counters)
                m.counters[c.first] += c.second.value;
            ++m.runs;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, measured> results;
};

} // namespace

bool compare(const char* name, const char* project, const char* peer, double goal)
{
    comparisons().push_back({name, project, peer, std::string(), 0, goal});
    return true;
}

bool compare_budget(const char* name, const char* benchmark, double seconds, double goal)
{
    comparisons().push_back({name, benchmark, std::string(), std::string(), seconds, goal});
    return true;
}

bool compare_counter(const char* name, const char* benchmark, const char* counter, double goal)
{
    comparisons().push_back({name, benchmark, std::string(), counter, 0, goal});
    return true;
}

} // namespace qbxbench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    qbxbench::collecting_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Comparisons whose benchmarks were filtered out or failed print nothing.
    // The console reporter may leave a colour reset at the start of a line:
    // the ratio lines start on a fresh one.
    std::fflush(stdout);
    std::printf("\n");
    for (const qbxbench::comparison& c : qbxbench::comparisons()) {
        const auto project = reporter.results.find(c.project);
        if (project == reporter.results.end())
            continue;
        const qbxbench::measured& p = project->second;
        double value;
        if (c.budget > 0) {
            value = p.time() / c.budget;
        } else if (c.peer.empty()) {
            const auto counter = p.counters.find(c.counter);
            if (counter == p.counters.end())
                continue;
            value = counter->second / p.runs;
        } else {
            const auto peer = reporter.results.find(c.peer);
            if (peer == reporter.results.end() || peer->second.time() <= 0)
                continue;
            value = p.time() / peer->second.time();
        }
        std::printf("ratio %s %.3f (goal %g)\n", c.name.c_str(), value, c.goal);
    }
    return 0;
}
