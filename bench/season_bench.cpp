// A whole season's simulation: every game of the 17 weeks simulated and the
// standings ranked after each week, as the season does around the user's
// matches, against a plain loop over one rand() draw per game (the fewest
// draws a season can make) in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/headlessmatch/MatchTables.h"
#include "career/Season.h"

namespace
{
constexpr double SEASON_GOAL = 50.0;
constexpr int GAMES_PER_SEASON = 256;

double s_seasonSeconds = 0;
double s_floorSeconds = 0;
int64_t s_seasons = 0;
int64_t s_floors = 0;

// The closing line, once both benchmarks have run all their repetitions.
struct Report
{
    ~Report()
    {
        if (s_seasons == 0 || s_floors == 0)
            return;
        const double season = s_seasonSeconds / static_cast<double>(s_seasons);
        const double floor = s_floorSeconds / static_cast<double>(s_floors);
        std::printf("season %.1f us, floor %.2f us\n", season * 1e6, floor * 1e6);
        std::printf("ratio season_simulation_vs_rand %.2f (goal %.0f)\n", season / floor, SEASON_GOAL);
    }
} s_report;
} // namespace

static void BM_WholeSeasonSimulation(benchmark::State& state)
{
    std::string error;
    if (!MatchTables::LoadProject(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    static Season season;
    using clock = std::chrono::steady_clock;
    std::srand(11);
    for (auto _ : state) {
        state.PauseTiming();
        season.NewSeason(0, false);
        state.ResumeTiming();
        const auto t0 = clock::now();
        while (season.m_week < Season::WEEK_COUNT) {
            season.SimulateWeek();
            season.UpdateSortedStanding();
        }
        s_seasonSeconds += std::chrono::duration<double>(clock::now() - t0).count();
        ++s_seasons;
        benchmark::DoNotOptimize(season.m_standings[0].wins);
    }
}
BENCHMARK(BM_WholeSeasonSimulation)->Unit(benchmark::kMicrosecond);

static void BM_RandFloor(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    std::srand(11);
    for (auto _ : state) {
        const auto t0 = clock::now();
        int sum = 0;
        for (int g = 0; g < GAMES_PER_SEASON; ++g)
            sum += std::rand() % 62;
        s_floorSeconds += std::chrono::duration<double>(clock::now() - t0).count();
        ++s_floors;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RandFloor)->Unit(benchmark::kMicrosecond);
