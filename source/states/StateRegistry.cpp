#include "StateRegistry.h"

#include "AppStandIns.h"
#include "GSKick.h"
#include "GSMenuRoster.h"
#include "GSPresentation.h"
#include "GSSummary.h"
#include "Application.h"
#include "Memory.h"
#include "PlayCaller.h"
#include "StateMachine.h"

namespace
{

StateMachine* machine(StateMachine* sm)
{
    StateMachine* m = Application::GetInstance()->m_stateMachine;
    return m ? m : sm;
}

// Until the menus register their states, the play call is the computer's
// coach calling for the user's side, and the in-game menu closes at once:
// each stand-in does its work in its first update and pops itself.
class PlayCallStandIn : public StateBase
{
public:
    void update(StateMachine* sm) override
    {
        LogStandIn("GSMenuPlayBook");
        s_caller.CallPlay();
        machine(sm)->popState();
    }
    static PlayCaller s_caller;
};
PlayCaller PlayCallStandIn::s_caller;

class PauseMenuStandIn : public StateBase
{
public:
    void update(StateMachine* sm) override
    {
        LogStandIn("GSPauseMenu");
        StateRegistry::SetTeamStatsOnly(false);
        machine(sm)->popState();
    }
};

StateBase* newMenu()
{
    return gameNew<GSMenu>();
}
StateBase* newPlayCall()
{
    return gameNew<PlayCallStandIn>();
}
StateBase* newPresentation()
{
    return gameNew<GSPresentation>();
}
StateBase* newKick()
{
    return gameNew<GSKick>();
}
StateBase* newSummary()
{
    return gameNew<GSSummary>();
}
StateBase* newPauseMenu()
{
    return gameNew<PauseMenuStandIn>();
}
StateBase* newMenuRoster()
{
    return gameNew<GSMenuRoster>();
}

const StateRegistry::Creator FALLBACKS[StateRegistry::COUNT] = {newMenu, newPlayCall, newPauseMenu, newPresentation,
                                                                newKick, newSummary,  newMenuRoster};
StateRegistry::Creator g_creators[StateRegistry::COUNT] = {};
StateRegistry::Preloader g_preloader = nullptr;
bool g_teamStatsOnly = false;
void (*g_finalizer)() = nullptr;

} // namespace

void StateRegistry::Register(Id id, Creator creator)
{
    if (id >= 0 && id < COUNT)
        g_creators[id] = creator;
}

StateBase* StateRegistry::Create(Id id)
{
    if (id < 0 || id >= COUNT)
        return nullptr;
    const Creator create = g_creators[id] ? g_creators[id] : FALLBACKS[id];
    return create ? create() : nullptr;
}

void StateRegistry::SetPauseMenuPreloader(Preloader preloader)
{
    g_preloader = preloader;
}

bool StateRegistry::PreloadPauseMenu()
{
    return g_preloader ? g_preloader() : true;
}

void StateRegistry::SetTeamStatsOnly(bool on)
{
    g_teamStatsOnly = on;
}

bool StateRegistry::IsTeamStatsOnly()
{
    return g_teamStatsOnly;
}

void StateRegistry::SetMenuFinalizer(void (*finalize)())
{
    g_finalizer = finalize;
}

void StateRegistry::FinalizeMenus()
{
    if (g_finalizer)
        g_finalizer();
}
