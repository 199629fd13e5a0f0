// The menus' walk of qbxdrive (QBXDRIVE_SCENARIO=menus): a fixed list of
// taps through every front-end screen, the roster editor and the in-match
// menus, each aimed at the centre of a named button of the screen on top.
#ifndef QBX_MENU_SCENARIO_H_INCLUDED
#define QBX_MENU_SCENARIO_H_INCLUDED

//! True when the environment selects the menus' walk.
bool MenuScenarioSelected();
//! One pass of the main loop: notes the screen on top, then pushes the SDL
//! events of the walk's next tap once that screen has settled.
void MenuScenarioStep();

#endif
