#include "CompositionRoot.h"

#include "presentation/AnimatedModelCache.h"
#include "app/Application.h"
#include "match/EvAI.h"
#include "states/GSGameLoading.h"
#include "states/GSGameplay.h"
#include "states/GameplayIcons.h"
#include "match/GameplayManager.h"
#include "states/MatchPresentation.h"
#include "MatchSound.h"
#include "app/program/Memory.h"
#include "match/PlayerPool.h"
#include "Audio/SoundManager.h"
#include "states/StateRegistry.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "presentation/TeamShirts.h"

namespace
{

// The program's loader: the match manager's staged load and set-up, the
// in-game menu's preload through the state registry, and the in-match state.
class GameMatchLoader : public IMatchLoader
{
public:
    LoadResult LoadStage(const FrameTime& frame) override
    {
        return GameplayManager::GetInstance()->Load(frame) ? LOAD_DONE : LOAD_MORE;
    }
    void SetupNewGame() override { GameplayManager::GetInstance()->SetupNewGame(); }
    bool PreloadPauseMenu() override { return StateRegistry::PreloadPauseMenu(); }
    StateBase* NewGameplay() override { return gameNew<GSGameplay>(); }
    const char* FailedName() const override { return "GSPauseMenu"; }
};

GameplayIcons::MatchView& iconsView()
{
    static GameplayIcons::MatchView view;
    return view;
}

} // namespace

void CompositionRoot::Install()
{
    StateRegistry::SetMatchWiring(&WireMatch, &UnwireMatch);
}

void CompositionRoot::WireMatch()
{
    IMatchSound::Set(&Sound());
    SoundManager::GetInstance()->SetMatchView(&SoundView());
    InstallPresentation(&Presentation());
    PlayerPool::SetModelFactory(&ModelFactory());
    Team::SetTextureHook(&TeamShirts::Apply);
    // The user's quick-time choices are the play screen's icon taps
    // (GameplayIcons reaches Tackle::SetChoice): no chooser decides for him.
    Tackle::SetChooser(nullptr);
    GameplayIcons::SetView(&iconsView());
    GSGameLoading::SetMatchLoader(&Loader());
    // The match's events reach the play screen through the application's
    // event manager.
    EvAI::SetEventManager(Application::GetInstance()->m_eventManager);
}

void CompositionRoot::UnwireMatch()
{
    IMatchSound::Set(nullptr);
    SoundManager::GetInstance()->SetMatchView(nullptr);
    RemovePresentation();
    PlayerPool::SetModelFactory(nullptr);
    Team::SetTextureHook(nullptr);
    Tackle::SetChooser(nullptr);
    GameplayIcons::SetView(nullptr);
    GSGameLoading::SetMatchLoader(nullptr);
    EvAI::SetEventManager(nullptr);
}

void CompositionRoot::InstallPresentation(MatchPresentation* presentation)
{
    MatchPresentation::Install(presentation);
}

void CompositionRoot::RemovePresentation()
{
    InstallPresentation(nullptr);
}

MatchSound& CompositionRoot::Sound()
{
    static MatchSound sound;
    return sound;
}

MatchSoundView& CompositionRoot::SoundView()
{
    static MatchSoundView view;
    return view;
}

MatchPresentation& CompositionRoot::Presentation()
{
    // Made on the first match (it reads the match manager's settings) and
    // kept for every match of the run.
    static MatchPresentation* presentation = new MatchPresentation();
    return *presentation;
}

IPlayerModelFactory& CompositionRoot::ModelFactory()
{
    static AnimatedModelFactory factory;
    return factory;
}

IMatchLoader& CompositionRoot::Loader()
{
    static GameMatchLoader loader;
    return loader;
}
