// A frame of the in-match state (the simulation step with the camera
// direction, touches, pad, HUD settings and the play-over wait) beside the
// match manager's update alone, both on one headless match in the same
// loop, one after the other in every iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Application.h"
#include "Ball.h"
#include "Camera.h"
#include "GSGameplay.h"
#include "GameplayManager.h"
#include "HeadlessTeams.h"
#include "MatchClock.h"
#include "Memory.h"
#include "StateMachine.h"
#include "Team.h"
#include "ratio.h"

static void BM_GameplayFrame(benchmark::State& state)
{
    HeadlessTeams match;
    std::string error;
    if (!match.Build(0, 1, 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameplayManager* gm = match.gm;
    gm->m_offence = 0;
    gm->m_defence = 1;
    gm->m_userSide = 0;
    gm->m_timer.StartPeriod(15 * 60000);
    if (!match.SetupPlay(0, 0, 20, 0)) {
        state.SkipWithError("the play cannot be set up");
        return;
    }
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    gm->m_kickingKind = GameplayManager::KICKING_NONE;
    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    gm->m_resumeFromSave = true;
    Camera camera;
    gm->m_pCamera = &camera;

    Application* app = Application::GetInstance();
    StateMachine sm;
    app->m_stateMachine = &sm;
    app->m_dt = 33;
    app->m_dtScaled = 33;
    GSGameplay* play = gameNew<GSGameplay>();
    sm._pushState(play);
    sm.popState(); // the play-call screen it opened
    uint32_t frame = 0;

    using clock = std::chrono::steady_clock;
    double stateTime = 0, matchTime = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        sm.update(0);
        sm.animate(0);
        const auto t1 = clock::now();
        MatchClock::SetFrame(33, 33, ++frame, frame * 33);
        gm->Update(false);
        gm->Animate();
        const auto t2 = clock::now();
        stateTime += std::chrono::duration<double>(t1 - t0).count();
        matchTime += std::chrono::duration<double>(t2 - t1).count();
        // Screens the state opens between plays close at once.
        while (sm.GetTop() != play && sm.popState()) {
        }
    }
    state.counters["state_ms"] = benchmark::Counter(stateTime * 1000 / static_cast<double>(state.iterations()));
    state.counters["match_ms"] = benchmark::Counter(matchTime * 1000 / static_cast<double>(state.iterations()));
    state.counters["state/match"] = benchmark::Counter(matchTime > 0 ? stateTime / matchTime : 0);
    while (sm.popState()) {
    }
    app->m_stateMachine = nullptr;
    gm->m_pCamera = nullptr;
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
QBX_RATIO_COUNTER("gameplay_frame", "BM_GameplayFrame/iterations:3000", "state/match", 1.25);
