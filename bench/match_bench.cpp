// The match simulation's per-frame work on a loaded headless match, each as a
// share of one 33.3 ms frame: every player's two proximity lists refreshed and
// a meet point computed by each of the 22 players on the ball carrier; the
// carrier's running-lane search among 11 obstacles; the ball's flight step;
// the defence's decision and movement steps in a pursuit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ai/AIStateSkeletons.h"
#include <sys/resource.h>

#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessMatch.h"
#include "lib/headlessmatch/HeadlessTeams.h"
#include "match/Player.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "ratio.h"

using vdr::core::vector3df;

namespace
{
constexpr double FRAME_MS = 1000.0 / 30.0;
constexpr double QUERY_GOAL = 0.005;
constexpr double STEP_GOAL = 0.002;
constexpr double DEFENCE_GOAL = 0.03;

//! Builds the headless match; false (the benchmark skipped) when it cannot.
bool build(HeadlessTeams& match, benchmark::State& state)
{
    std::string error;
    if (match.Build(0, 1, 0, error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

// A benchmark's body runs several times while the library settles its
// iteration count; only the last run is the one reported. Each figure is
// kept from that run and printed once, when the program ends.
struct RatioLines
{
    struct Line
    {
        std::string name;
        double value;
        double goal;
    };
    std::vector<Line> lines;

    void set(const char* name, double value, double goal)
    {
        for (Line& l : lines)
            if (l.name == name) {
                l.value = value;
                l.goal = goal;
                return;
            }
        lines.push_back({name, value, goal});
    }
    ~RatioLines()
    {
        for (const Line& l : lines)
            std::printf("ratio %s %.6f (goal %.3f)\n", l.name.c_str(), l.value, l.goal);
    }
} s_ratioLines;

//! Reports the measured time per iteration as a share of one frame.
void reportShare(benchmark::State& state, double seconds, const char* name, double goal)
{
    const double ms = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["frame_share_%"] = benchmark::Counter(ms / FRAME_MS * 100.0);
    s_ratioLines.set(name, ms / FRAME_MS, goal);
}
} // namespace

static void BM_ProximityAndMeetPoint22(benchmark::State& state)
{
    HeadlessTeams match;
    if (!build(match, state))
        return;
    match.gm->m_offence = 0;
    match.gm->m_defence = 1;
    match.SetupPlay(0, 1, 20, 1);
    Player* players[22];
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> x(-2000, 2000), z(-1500, 1500), v(-0.5f, 0.5f);
    for (int i = 0; i < 22; ++i) {
        players[i] = (i < 11 ? match.home : match.away)->GetPlayListPlayer(i % 11);
        players[i]->m_vPosition = vector3df(x(gen), 0, z(gen));
        players[i]->m_vSpeed = vector3df(v(gen), 0, v(gen));
    }
    Player* carrier = players[5];
    match.ball->m_state = Ball::STATE_CARRIED;
    match.ball->m_pHolder = carrier;

    using clock = std::chrono::steady_clock;
    double seconds = 0;
    uint32_t frame = 100;
    for (auto _ : state) {
        // Every record is due: the worst frame, when all 44 lists refresh.
        frame += 10;
        const MatchClock now{33, 33, frame, 0};
        const auto t0 = clock::now();
        for (Player* p : players) {
            benchmark::DoNotOptimize(p->GetProximityPlayerList(now).size());
            benchmark::DoNotOptimize(p->GetProximityTeammatePlayerList(now).size());
            if (p != carrier)
                benchmark::DoNotOptimize(p->GetMeetPoint(carrier, now));
        }
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
    }
    reportShare(state, seconds, "match_queries_frame_share", QUERY_GOAL);
}
BENCHMARK(BM_ProximityAndMeetPoint22)->Unit(benchmark::kMicrosecond);

static void BM_HoleFinding11(benchmark::State& state)
{
    HeadlessTeams match;
    if (!build(match, state))
        return;
    match.gm->m_offence = 0;
    match.gm->m_defence = 1;
    match.SetupPlay(0, 1, 20, 1);
    Player* carrier = match.home->GetPlayListPlayer(5);
    const float dir = match.home->GetDirection();
    carrier->m_vPosition = vector3df(0, 0, 0);
    // The 11 defenders ahead of the carrier, spread across the field: the
    // obstacles of the search; the team mates stand ahead and are none.
    for (int i = 0; i < 11; ++i) {
        match.away->GetPlayListPlayer(i)->m_vPosition = vector3df(-2200.0f + 440.0f * i, 0, 800 * dir);
        Player* mate = match.home->GetPlayListPlayer(i);
        if (mate != carrier)
            mate->m_vPosition = vector3df(-2200.0f + 440.0f * i, 0, 3000 * dir);
    }
    match.ball->m_state = Ball::STATE_CARRIED;
    match.ball->m_pHolder = carrier;
    match.gm->m_pActivePlayer = carrier;

    using clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        benchmark::DoNotOptimize(carrier->ComputeWaypoint(carrier->m_vPosition, false));
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
    }
    reportShare(state, seconds, "match_hole_finding_frame_share", STEP_GOAL);
}
BENCHMARK(BM_HoleFinding11)->Unit(benchmark::kMicrosecond);

static void BM_BallFlightStep(benchmark::State& state)
{
    HeadlessTeams match;
    if (!build(match, state))
        return;
    Ball* ball = match.ball.get();
    const MatchClock step{33, 33, 1, 0};
    using clock = std::chrono::steady_clock;
    double seconds = 0;
    int frame = 0;
    for (auto _ : state) {
        // A pass in the air, relaunched before it lands.
        if (frame++ % 30 == 0) {
            ball->m_state = Ball::STATE_DEFLECTED;
            ball->m_vPosition = vector3df(0, 200, 0);
            ball->m_vVelocity = vector3df(0.3f, 0.5f, 0.8f);
        }
        const auto t0 = clock::now();
        ball->ApplyBasicPhysic(step);
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
        benchmark::DoNotOptimize(ball->m_vPosition);
    }
    reportShare(state, seconds, "match_ball_flight_frame_share", STEP_GOAL);
}
BENCHMARK(BM_BallFlightStep)->Unit(benchmark::kMicrosecond);

static void BM_DefenceFrame(benchmark::State& state)
{
    HeadlessTeams match;
    if (!build(match, state))
        return;
    match.gm->m_offence = 0;
    match.gm->m_defence = 1;
    match.SetupPlay(0, 1, 20, 1);
    match.gm->m_playState = GameplayManager::PLAY_LIVE;
    Player* carrier = match.home->GetPlayListPlayer(5);
    match.ball->m_state = Ball::STATE_CARRIED;
    match.ball->m_pHolder = carrier;
    const float dir = match.home->GetDirection();
    Player* pile[5];
    for (int i = 0, n = 0; i < 11 && n < 5; ++i)
        if (match.home->GetPlayListPlayer(i) != carrier)
            pile[n++] = match.home->GetPlayListPlayer(i);

    using clock = std::chrono::steady_clock;
    double seconds = 0;
    uint32_t frame = 100;
    for (auto _ : state) {
        // The same frame every time: the carrier in a pile of six within
        // 70 cm, the 11 defenders chasing him from 2 to 15 m.
        carrier->m_vPosition = vector3df(0, 0, 0);
        carrier->m_vSpeed = vector3df(0, 0, 0.3f * dir);
        for (int i = 0; i < 5; ++i) {
            const float a = 1.2566f * static_cast<float>(i);
            pile[i]->m_vPosition = vector3df(60.0f * std::cos(a), 0, 60.0f * std::sin(a));
            pile[i]->m_vSpeed = vector3df(0, 0, 0.2f * dir);
        }
        for (int i = 0; i < 11; ++i) {
            Player* d = match.away->GetPlayListPlayer(i);
            d->m_vPosition = vector3df(-1000.0f + 200.0f * static_cast<float>(i), 0, (200.0f + 120.0f * i) * dir);
            d->m_vSpeed = vector3df(0, 0, -0.4f * dir);
            d->SwitchAIState(AIDStopBallCarrierState::GetInstance());
            d->SwitchState(AIDStopBallCarrierState::GetInstance());
        }
        Tackle::GetInstance()->Reset();
        frame += 10;
        const MatchClock now{33, 33, frame, frame * 33};
        const auto t0 = clock::now();
        for (int i = 0; i < 11; ++i)
            match.away->GetPlayListPlayer(i)->UpdatePlayerAI(now);
        for (int i = 0; i < 11; ++i)
            match.away->GetPlayListPlayer(i)->UpdatePlayer(now);
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
    }
    reportShare(state, seconds, "match_defence_frame_share", DEFENCE_GOAL);
}
BENCHMARK(BM_DefenceFrame)->Unit(benchmark::kMicrosecond);
//! The totals of whole matches of the computer against itself, one per
//! iteration from the first seed on, with two-minute quarters.
struct MatchTotals
{
    double cpuSeconds = 0;
    double gameMs = 0;
    uint64_t frames = 0;
};

static bool playMatches(benchmark::State& state, uint32_t seed, MatchTotals& totals)
{
    for (auto _ : state) {
        HeadlessMatch match;
        HeadlessMatchConfig config;
        config.seed = seed++;
        config.scripted = false;
        const std::clock_t c0 = std::clock();
        std::string error;
        if (!match.Run(config, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        totals.cpuSeconds += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        totals.gameMs += static_cast<double>(match.GameTime());
        totals.frames += match.Frames();
    }
    return true;
}

// Simulated game time over the CPU time it took. The ratio is the CPU time
// per game time over that of the goal (500 game seconds a CPU second); the
// peak resident memory of the process that played it is set against 64 MB.
static void BM_WholeMatch(benchmark::State& state)
{
    MatchTotals totals;
    if (!playMatches(state, 1, totals))
        return;
    const double speed = totals.gameMs / 1000.0 / totals.cpuSeconds;
    state.counters["game_s_per_cpu_s"] = benchmark::Counter(speed);
    state.counters["per_goal"] = benchmark::Counter(500.0 / speed);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["peak_rss_mb"] = benchmark::Counter(peakMb);
    s_ratioLines.set("match_peak_rss", peakMb / 64.0, 1.0);
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(3);
QBX_RATIO_COUNTER("match_whole_game_time_per_cpu", "BM_WholeMatch/iterations:3", "per_goal", 1.0);

// The frames of those matches, 22 players on the field: CPU time per frame
// as a share of the 33.3 ms frame (goal below 2 ms).
static void BM_MatchFrame(benchmark::State& state)
{
    MatchTotals totals;
    if (!playMatches(state, 11, totals))
        return;
    const double ms = totals.cpuSeconds * 1000.0 / static_cast<double>(totals.frames);
    state.counters["cpu_ms_per_frame"] = benchmark::Counter(ms);
    s_ratioLines.set("match_frame_share", ms / FRAME_MS, 2.0 / FRAME_MS);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond)->Iterations(2);
