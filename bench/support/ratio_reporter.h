// The reporter that benchmarks print their "ratio" lines from.
#ifndef QBX_BENCH_RATIO_REPORTER_H_INCLUDED
#define QBX_BENCH_RATIO_REPORTER_H_INCLUDED

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qbxbench
{
// Keeps each benchmark's CPU time per iteration (ns) by name: on a shared
// machine it moves less than the wall time. With --benchmark_repetitions the
// median of the repetitions is kept.
class ratio_reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.iterations <= 0)
                continue;
            const double ns = run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[name] = ns;
            else if (run.run_type == Run::RT_Iteration)
                m_times[name] = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double time(const std::string& name) const
    {
        const auto median = m_medians.find(name);
        if (median != m_medians.end())
            return median->second;
        const auto it = m_times.find(name);
        return it == m_times.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_medians;
};

inline void print_ratio(const ratio_reporter& r, const char* name, const std::string& project, const std::string& peer,
                        double goal)
{
    const double t = r.time(project);
    const double floor = r.time(peer);
    if (t > 0 && floor > 0)
        std::printf("ratio %s %.2f (goal %g)\n", name, t / floor, goal);
}
} // namespace qbxbench

#endif
