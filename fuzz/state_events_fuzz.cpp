// Bytes become touches, releases, right-button presses, tilts and frame
// times fed to a headless match running in one of the match's states: the
// in-match state (with its kick, play-call, summary and pause screens as the
// game pushes them), the kick, the period summary or the instant replay.
// Byte 0 picks the state and the play situation; then four bytes per input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/AccelerometerSDL.h"
#include "presentation/ActionReplay.h"
#include "app/Application.h"
#include "match/Ball.h"
#include "presentation/Camera.h"
#include "app/EventManager.h"
#include "states/GSActionReplay.h"
#include "states/GSGameplay.h"
#include "states/GSKick.h"
#include "states/GSSummary.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessTeams.h"
#include "app/program/Memory.h"
#include "app/StateMachine.h"
#include "match/Team.h"
#include "app/TouchScreenSDL.h"

namespace
{

const int32_t PLAY_STATES[] = {GameplayManager::PLAY_WAIT_SNAP,   GameplayManager::PLAY_LIVE,
                               GameplayManager::PLAY_DEAD,        GameplayManager::PLAY_KICK_SETUP,
                               GameplayManager::PLAY_PERIOD_OVER, GameplayManager::PLAY_GAME_OVER};

StateBase* makeState(int32_t which, ActionReplay& ring)
{
    switch (which) {
    case 0:
        return gameNew<GSGameplay>();
    case 1:
        return gameNew<GSKick>();
    case 2:
        return gameNew<GSSummary>();
    default:
        return gameNew<GSActionReplay>(&ring);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static ActionReplay* ring = new ActionReplay();
    HeadlessTeams match;
    std::string error;
    if (!match.Build(0, 1, 0, error))
        return 0;
    GameplayManager* gm = match.gm;
    // The summary may unload the match at its end: the match owns its objects from here.
    match.home.release();
    match.away.release();
    match.ball.release();

    Application* app = Application::GetInstance();
    EventManager events;
    TouchScreenSDL touch(&events);
    AccelerometerSDL tilt(&events);
    StateMachine sm;
    EventManager* const appEvents = app->m_eventManager;
    app->m_eventManager = &events;
    app->m_touchScreen = &touch;
    app->m_accelerometer = &tilt;
    app->m_stateMachine = &sm;
    Camera* camera = new Camera();
    gm->m_pCamera = camera;
    gm->m_timer.StartPeriod(120000);

    const uint8_t setup = data[0];
    gm->m_userSide = setup & 1;
    gm->m_offence = (setup >> 1) & 1;
    gm->m_defence = 1 - gm->m_offence;
    gm->m_playKind = (setup >> 2) % 3;
    gm->m_kickingKind = (setup >> 4) % 3;
    gm->m_playState = PLAY_STATES[(setup >> 5) % 6];
    gm->m_resumeFromSave = true;
    if (Team* kicking = gm->m_sides[gm->m_defence].team)
        gm->m_pBall->PlayerGetPossession(kicking->GetPlayListPlayer(0));
    ring->ClearFrameArray();
    ring->SaveGeneralInfo(gm->m_sides[0].team->GetPlayList(), gm->m_sides[1].team->GetPlayList());
    for (int i = 0; i < 3; ++i)
        ring->SaveFrameInfo();

    sm._pushState(gameNew<StateBase>());
    sm._pushState(makeState(setup % 4, *ring));
    for (size_t i = 1; i + 3 < size && sm.GetTop(); i += 4) {
        const uint8_t op = data[i] % 6;
        const int16_t x = static_cast<int16_t>(data[i + 1] * 2);
        const int16_t y = static_cast<int16_t>(data[i + 2] + data[i + 3] / 4);
        switch (op) {
        case 0:
        case 1: {
            EvTouchScreenPress press(x, y, 0, op == 0);
            events.raise(press);
            touch.m_latchedBegan = op == 0;
            touch.m_latchedEnded = op == 1;
            touch.m_latchedBeganX = x;
            touch.m_latchedBeganY = y;
            break;
        }
        case 2: {
            EvTouchScreenMove move(x, y, 0);
            events.raise(move);
            break;
        }
        case 3: {
            EvMouseButton button(data[i + 1] % 3, true, x, y);
            events.raise(button);
            break;
        }
        case 4:
            tilt.moved((data[i + 1] - 128) / 64.0f, (data[i + 2] - 128) / 64.0f, (data[i + 3] - 128) / 64.0f);
            break;
        default:
            break;
        }
        app->m_dt = op == 5 ? data[i + 1] % 80 : 33;
        app->m_dtScaled = static_cast<int32_t>(app->m_dt);
        sm.update(0);
        sm.animate(0);
        touch.m_latchedBegan = touch.m_latchedEnded = false;
    }

    while (sm.popState()) {
    }
    app->m_stateMachine = nullptr;
    app->m_touchScreen = nullptr;
    app->m_accelerometer = nullptr;
    app->m_eventManager = appEvents;
    // Without a presentation the match leaves its camera to its maker.
    gm->m_pCamera = nullptr;
    delete camera;
    gm->Unload();
    HeadlessTeams::ResetSimulationStatics();
    return 0;
}
