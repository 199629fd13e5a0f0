/*
 * Keeps creators and hooks as function pointers in file-wide variables, so that callers of Create
 * or WireMatch need none of the menu headers included here. A creator slot left null falls back to
 * a built-in one that allocates with gameNew. The preloader and finalizer start as GSPauseMenu's,
 * the wiring pair as null, and a hook must be set before the call that is to run it.
 */
#include "StateRegistry.h"

#include "menus/GSMenu.h"
#include "GSKick.h"
#include "menus/GSMenuPlayBook.h"
#include "menus/GSMenuRoster.h"
#include "menus/GSPauseMenu.h"
#include "GSPresentation.h"
#include "GSSummary.h"
#include "app/program/Memory.h"
#include "vdrAssert.h"

namespace
{

StateBase* newMenu()
{
    return gameNew<GSMenu>();
}
StateBase* newPlayCall()
{
    return gameNew<GSMenuPlayBook>();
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
    return gameNew<GSPauseMenu>();
}
StateBase* newMenuRoster()
{
    return gameNew<GSMenuRoster>();
}

// Indexed by Id, so the order follows the enum and not the functions above: PAUSE_MENU is 2, hence
// newPauseMenu comes third.
const StateRegistry::Creator FALLBACKS[StateRegistry::COUNT] = {newMenu, newPlayCall, newPauseMenu, newPresentation,
                                                                newKick, newSummary,  newMenuRoster};
StateRegistry::Creator g_creators[StateRegistry::COUNT] = {};
StateRegistry::Preloader g_preloader = GSPauseMenu::Preload;
bool g_teamStatsOnly = false;
void (*g_finalizer)() = GSPauseMenu::FinalizeMenus;
void (*g_wire)() = nullptr;
void (*g_unwire)() = nullptr;

} // namespace

void StateRegistry::Register(Id id, Creator creator)
{
    if (id >= 0 && id < COUNT)
        g_creators[id] = creator;
}

StateBase* StateRegistry::Create(Id id)
{
    VDR_ASSERT(id >= 0 && id < COUNT);
    // Repeats the asserted range, so that a bad id yields null wherever the assertion does not
    // stop the program.
    if (id < 0 || id >= COUNT)
        return nullptr;
    const Creator create = g_creators[id] ? g_creators[id] : FALLBACKS[id];
    return create ? create() : nullptr;
}

void StateRegistry::SetPauseMenuPreloader(Preloader preloader)
{
    // Unlike Register, null does not bring the default back: PreloadPauseMenu then reports true
    // without loading.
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

void StateRegistry::SetMatchWiring(void (*wire)(), void (*unwire)())
{
    g_wire = wire;
    g_unwire = unwire;
}

void StateRegistry::WireMatch()
{
    if (g_wire)
        g_wire();
}

void StateRegistry::UnwireMatch()
{
    if (g_unwire)
        g_unwire();
}
