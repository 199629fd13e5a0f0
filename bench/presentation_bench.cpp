// Presentation: the replay capture of one frame (22 models, ball, camera)
// beside a plain copy of one snapshot into a ring slot.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "AIBaseState.h"
#include "ActionReplay.h"
#include "AnimatedModel.h"
#include "Ball.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "HeadlessAnimationChannels.h"
#include "MatchClock.h"
#include "Player.h"

using vdr::core::vector3df;

namespace
{
constexpr double REPLAY_GOAL = 4.0;

struct ReplayScene
{
    ReplayScene()
        : driver(new (vdr::EMH_DEFAULT) vdr::video::CNullDriver(nullptr, vdr::core::dimension2d<vdr::s32>(480, 320))),
          smgr(new (vdr::EMH_DEFAULT) vdr::scene::CSceneManager(driver, nullptr, nullptr))
    {
        MatchClock::Reset();
        for (int i = 0; i < 22; ++i) {
            players.push_back(std::make_unique<Player>());
            models.push_back(std::make_unique<AnimatedModel>());
            models.back()->Bind(new HeadlessAnimationChannels([](int32_t, int32_t) { return 1000; }),
                                AnimatedModel::REF_ID_MID);
            models.back()->SetAnim(0x0203 + i, 1, true, false, 0, false);
            models.back()->Update();
            players.back()->m_pModel = models.back().get();
            lists[i / 11][i % 11] = players.back().get();
        }
        ball.m_pHolder = lists[1][3];
        AIBaseState::s_pBall = &ball;
        smgr->setActiveCamera(smgr->addCameraSceneNode(nullptr, vector3df(0, 900, -1500), vector3df(0, 0, 0)));
        ActionReplay::Sources sources;
        sources.scene = smgr;
        replay.SetSources(sources);
        replay.SaveGeneralInfo(lists[0], lists[1]);
    }
    ~ReplayScene()
    {
        for (auto& p : players)
            p->m_pModel = nullptr;
        AIBaseState::s_pBall = nullptr;
        smgr->drop();
        driver->drop();
    }

    vdr::video::CNullDriver* driver;
    vdr::scene::CSceneManager* smgr;
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::unique_ptr<AnimatedModel>> models;
    Player* lists[2][11];
    Ball ball;
    ActionReplay replay;
};

double g_captureNs = 0;
double g_copyNs = 0;

void printRatio()
{
    if (g_captureNs > 0 && g_copyNs > 0)
        std::printf("ratio replay_capture_vs_memcpy %.3f (goal %.1f)\n", g_captureNs / g_copyNs, REPLAY_GOAL);
}

void BM_ReplayCapture(benchmark::State& state)
{
    auto scene = std::make_unique<ReplayScene>();
    using clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        scene->replay.SaveFrameInfo();
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
        benchmark::DoNotOptimize(scene->replay.GetWriteIndex());
    }
    g_captureNs = seconds * 1e9 / static_cast<double>(state.iterations());
    printRatio();
}
BENCHMARK(BM_ReplayCapture);

void BM_SnapshotMemcpy(benchmark::State& state)
{
    std::vector<ActionReplay::FrameReplayInfo> ring(ActionReplay::SLOTS);
    ActionReplay::FrameReplayInfo snapshot{};
    int slot = 0;
    using clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        std::memcpy(static_cast<void*>(&ring[static_cast<size_t>(slot)]), &snapshot, sizeof(snapshot));
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(clock::now() - t0).count();
        slot = slot == ActionReplay::SLOTS - 1 ? 0 : slot + 1;
    }
    g_copyNs = seconds * 1e9 / static_cast<double>(state.iterations());
    printRatio();
}
BENCHMARK(BM_SnapshotMemcpy);
} // namespace
