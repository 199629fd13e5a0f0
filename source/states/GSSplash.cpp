/*
 * Loads the saved settings when the state is entered, applies them to sound and banner messages,
 * and moves on to the menu at the first update.
 */
#include "GSSplash.h"

#include "menus/GSMenu.h"
#include "app/Application.h"
#include "match/GameplayManager.h"
#include "app/program/Memory.h"
#include "career/SaveGame.h"
#include "app/StateMachine.h"
#include "app/UIOrientationBase.h"

void GSSplash::ctor(const StateMachine*)
{
    Application* app = Application::GetInstance();
    GameplayManager* gm = GameplayManager::GetInstance();
    GameSettings& settings = gm->m_settings;
    SaveGame* save = app->m_saveGame ? app->m_saveGame : SaveGame::Service();
    // Loading comes first because the sound and vibration calls below use the settings it leaves.
    if (!save->LoadGameSettings()) {
        // No settings yet (or of another version): the orientation the
        // device starts in decides whether the interface turns.
        settings.uiOrientationSet = app->m_orientation && app->m_orientation->GetUIOrientation() != 0;
    }
    settings.ApplySoundSettings(false);
    app->EnableBannerMessage(settings.vibrationOn);
}

void GSSplash::update(StateMachine* sm, const FrameTime&)
{
    // The application's own state machine is preferred; the caller's serves if there is none.
    StateMachine* machine = Application::GetInstance()->m_stateMachine;
    (machine ? machine : sm)->_switchState(gameNew<GSMenu>());
}
