#ifndef QBX_STATE_REGISTRY_H_INCLUDED
#define QBX_STATE_REGISTRY_H_INCLUDED

#include <cstdint>

class StateBase;

//! The states the match pushes but that live elsewhere (the menus), made by
//! name through creators their owners register. A name without a creator
//! makes the program's own fallback (see StateRegistry.cpp).
namespace StateRegistry
{
enum Id
{
    MENU = 0,      //!< "GSMenu", the front end
    MENU_PLAYBOOK, //!< "GSMenuPlayBook", the play call between plays
    PAUSE_MENU,    //!< "GSPauseMenu", the in-game menu
    PRESENTATION,  //!< "GSPresentation", the show before the first play
    KICK,          //!< "GSKick", every kick
    SUMMARY,       //!< "GSSummary", at period and game end
    MENU_ROSTER,   //!< "GSMenuRoster", the roster editor over a menu
    COUNT
};

typedef StateBase* (*Creator)();
typedef bool (*Preloader)();

//! Installs the creator of a state; null puts back the fallback.
void Register(Id id, Creator creator);
//! A new state of the id (GameAlloc'ed, owned by the state machine once pushed).
StateBase* Create(Id id);
//! The in-game menu's preload while a match loads; true without one.
void SetPauseMenuPreloader(Preloader preloader);
bool PreloadPauseMenu();
//! The in-game menu shows only its team statistics while this is set; it
//! clears it when it closes (GSPauseMenu::s_IsTeamStatsOnly).
void SetTeamStatsOnly(bool on);
bool IsTeamStatsOnly();
//! The menu layer shut down when a match ends (RazidaZO::Finalize); nothing without one.
void SetMenuFinalizer(void (*finalize)());
void FinalizeMenus();
//! What wires a match to the program (its seams) when the loading state
//! starts it, and unwires it once the match has been left and unloaded;
//! nothing without them (tests wire their own).
void SetMatchWiring(void (*wire)(), void (*unwire)());
void WireMatch();
void UnwireMatch();
} // namespace StateRegistry

#endif
