// The match simulation's per-frame queries on a loaded headless match: every
// player's two proximity lists refreshed and a meet point computed by each of
// the 22 players on the ball carrier, as a share of one 33.3 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "Ball.h"
#include "GameplayManager.h"
#include "HeadlessTeams.h"
#include "MatchClock.h"
#include "Player.h"
#include "Team.h"

using vdr::core::vector3df;

namespace
{
constexpr double FRAME_MS = 1000.0 / 30.0;
constexpr double QUERY_GOAL = 0.005;
} // namespace

static void BM_ProximityAndMeetPoint22(benchmark::State& state)
{
    HeadlessTeams match;
    std::string error;
    if (!match.Build(0, 1, 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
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
        MatchClock::SetFrame(33, 33, frame, 0);
        const auto t0 = clock::now();
        for (Player* p : players) {
            benchmark::DoNotOptimize(p->GetProximityPlayerList().size());
            benchmark::DoNotOptimize(p->GetProximityTeammatePlayerList().size());
            if (p != carrier)
                benchmark::DoNotOptimize(p->GetMeetPoint(carrier));
        }
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
    }
    const double ms = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["frame_share_%"] = benchmark::Counter(ms / FRAME_MS * 100.0);
    std::printf("ratio match_queries_frame_share %.6f (goal %.3f)\n", ms / FRAME_MS, QUERY_GOAL);
}
BENCHMARK(BM_ProximityAndMeetPoint22)->Unit(benchmark::kMicrosecond);
