// The program's own composition on the built data set: the shell starts as
// the game does, the loading state loads a match through to the in-match
// state, and every seam then holds the program's implementation; once the
// match has been left and unloaded every seam is back at its default.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../engine/gles/GlesPixelSupport.h"
#include "app/program/AppPath.h"
#include "app/Application.h"
#include "shell/ProgramLoader.h"
#include "shell/CompositionRoot.h"
#include "match/EvAI.h"
#include "app/EventManager.h"
#include "states/GSGameLoading.h"
#include "states/GSGameplay.h"
#include "states/GameplayIcons.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "match/IMatchHost.h"
#include "match/IMatchInput.h"
#include "match/IMatchPresentation.h"
#include "match/IMatchSound.h"
#include "states/MatchPresentation.h"
#include "shell/MatchSound.h"
#include "app/program/Memory.h"
#include "OwnProcess.h"
#include "match/PlayerPool.h"
#include "match/QteChooser.h"
#include "app/SeamRegistry.h"
#include "Audio/SoundManager.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "presentation/TeamShirts.h"
#include "TestAppFolder.h"
#include "BuiltDataSet.h"

namespace
{

//! A chooser a headless run might have left behind.
struct StrayChooser : QteChooser
{
    bool Choose(const int32_t[3], int32_t, int32_t&) override { return false; }
};

//! One seam and the program object it must hold: its name, whether it holds
//! that object, and whether it holds its default. The seams themselves are
//! found through the registry (below); this list checks the objects.
struct Seam
{
    const char* name;
    std::function<bool()> program;
    std::function<bool()> byDefault;
};

std::vector<Seam> seams()
{
    using namespace CompositionRoot;
    MatchPresentation* presentation = &Presentation();
    return {
        {"IMatchSound", [] { return IMatchSound::Get() == &Sound(); },
         [] { return dynamic_cast<MatchSound*>(IMatchSound::Get()) == nullptr; }},
        {"ISoundMatchView", [] { return SoundManager::GetInstance()->GetMatchView() == &SoundView(); },
         [] { return dynamic_cast<MatchSoundView*>(SoundManager::GetInstance()->GetMatchView()) == nullptr; }},
        {"IMatchPresentation",
         [presentation] { return IMatchPresentation::Get() == static_cast<IMatchPresentation*>(presentation); },
         [] { return dynamic_cast<MatchPresentation*>(IMatchPresentation::Get()) == nullptr; }},
        {"IMatchHost", [presentation] { return IMatchHost::Get() == static_cast<IMatchHost*>(presentation); },
         [] { return dynamic_cast<MatchPresentation*>(IMatchHost::Get()) == nullptr; }},
        {"IMatchInput", [presentation] { return IMatchInput::Get() == static_cast<IMatchInput*>(presentation); },
         [] { return dynamic_cast<MatchPresentation*>(IMatchInput::Get()) == nullptr; }},
        {"Hud coach view", [] { return Hud::s_isCoachViewSettled == &MatchPresentation::IsCoachViewSettled; },
         [] { return Hud::s_isCoachViewSettled == nullptr; }},
        {"Hud touchdown", [] { return Hud::s_showTouchdownAnim == &MatchPresentation::ShowTouchdownAnim; },
         [] { return Hud::s_showTouchdownAnim == nullptr; }},
        {"team shirts", [] { return Team::GetTextureHook() == &TeamShirts::Apply; },
         [] { return Team::GetTextureHook() == nullptr; }},
        {"player models", [] { return PlayerPool::GetModelFactory() == &ModelFactory(); },
         [] { return PlayerPool::GetModelFactory() == nullptr; }},
        // The icon taps answer the user's choices: no chooser may stay.
        {"quick-time chooser", [] { return Tackle::GetChooser() == nullptr; },
         [] { return Tackle::GetChooser() == nullptr; }},
        {"icons' view", [] { return dynamic_cast<GameplayIcons::MatchView*>(GameplayIcons::GetView()) != nullptr; },
         [] { return GameplayIcons::GetView() == nullptr; }},
        {"IMatchLoader", [] { return GSGameLoading::GetMatchLoader() == &Loader(); },
         [] { return GSGameLoading::GetMatchLoader() != &Loader(); }},
        {"match events",
         [] {
             return EvAI::GetEventManager() != nullptr &&
                    EvAI::GetEventManager() == Application::GetInstance()->m_eventManager;
         },
         [] { return EvAI::GetEventManager() == nullptr; }},
    };
}

//! Every seam that registered itself, outside a match: its default.
void expectAllAtDefault(const char* when)
{
    ASSERT_FALSE(SeamRegistry::All().empty());
    for (const SeamEntry& e : SeamRegistry::All())
        EXPECT_TRUE(e.atDefault()) << e.name << " " << when;
}

//! Every seam that registered itself, in a match: the program's own, unless
//! its default is the real behaviour.
void expectAllWired()
{
    for (const SeamEntry& e : SeamRegistry::All()) {
        if (e.defaultIsReal)
            EXPECT_TRUE(e.atDefault()) << e.name << " should keep its default: " << e.defaultIsReal;
        else
            EXPECT_FALSE(e.atDefault()) << e.name << " is not installed by the program for a match";
    }
}

//! Runs the application's frames until the test holds or the count runs out.
bool framesUntil(Application* app, const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit && !done(); ++i) {
        if (!app->m_device->run())
            return false;
        app->Update();
    }
    return done();
}

TEST(Composition, TheLoadingStateWiresEverySeamAndLeavingTheMatchUnwiresIt)
{
    if (!std::filesystem::exists(DATA + "Res.array"))
        GTEST_SKIP() << "needs the built data set";
    inOwnProcess([] {
        TestAppFolder saves; // the save folder of the run
        SetAppPath(DATA.c_str());
        vdr::VideruroDevice* device = glpix::gameDevice();
        ASSERT_NE(device, nullptr);
        Application* app = Application::GetInstance();
        // The shell's start-up as the game runs it, with a development state
        // that shows nothing in the intro's place.
        app->m_testState = "GSTutorial";
        ProgramLoader::Install();
        app->InitSDL(device);
        ASSERT_TRUE(framesUntil(
            app, [app] { return app->m_loadingComplete; }, 50));
        for (const Seam& s : seams())
            EXPECT_TRUE(s.byDefault()) << s.name << " before the match";
        expectAllAtDefault("before the match");
        StrayChooser stray;
        Tackle::SetChooser(&stray);

        GameplayManager* gm = GameplayManager::GetInstance();
        gm->SetGameParameters(24, 6, 0, 24, GameplayManager::MODE_SINGLE);
        StateMachine* sm = app->m_stateMachine;
        sm->_switchState(gameNew<GSGameLoading>());
        ASSERT_TRUE(framesUntil(
            app, [] { return GSGameplay::m_pInstance != nullptr; }, 400))
            << "the match did not load";
        for (const Seam& s : seams())
            EXPECT_TRUE(s.program()) << s.name << " in the match";
        expectAllWired();
        ASSERT_NE(gm->m_sides[0].team, nullptr);
        // The installed view reads the loaded match.
        EXPECT_EQ(SoundManager::GetInstance()->GetMatchView()->GetPlayState(), gm->m_playState);

        // Leaving the match: every state goes, the match is unloaded, the
        // match's seams are taken out.
        while (sm->popState()) {
        }
        gm->Unload();
        StateRegistry::UnwireMatch();
        for (const Seam& s : seams())
            EXPECT_TRUE(s.byDefault()) << s.name << " after the match";
        expectAllAtDefault("after the match");
        app->Quit();
        device->closeDevice();
        device->run();
        app->m_device = nullptr;
        device->drop();
    });
}

} // namespace
