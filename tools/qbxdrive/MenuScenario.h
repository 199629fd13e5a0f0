// The menus' walks of qbxdrive: a fixed list of taps and swipes, each aimed
// at a named button of the screen on top. QBXDRIVE_SCENARIO=menus walks
// every front-end screen and the roster editor; QBXDRIVE_SCENARIO=ingame
// starts a season's match, calls plays on every level of the play call on
// offence and on defence, visits every page of the pause menu and leaves
// the match from it; QBXDRIVE_SCENARIO=finals plays a season out to its end,
// its playoff to the final and the champion; QBXDRIVE_SCENARIO=resume,
// resume_playoff and resume_season_playoff leave a match of a season, a
// playoff and a season's playoff through the pause menu and take it up
// again, from the hub and from the loaded save; QBXDRIVE_SCENARIO=failures
// damages the saves and checks that each failure is told. Each walk's steps
// are a table of its own file under walks/ (Walks.h); this runner does them.
// Every walk checks the screens it acts on (ScreenChecks.h).
#ifndef QBX_MENU_SCENARIO_H_INCLUDED
#define QBX_MENU_SCENARIO_H_INCLUDED

//! True when the environment selects one of the menus' walks.
bool MenuScenarioSelected();
//! One pass of the main loop: notes the screen on top, then pushes the SDL
//! events of the walk's next tap once that screen has settled.
void MenuScenarioStep();

#endif
