// What both of qbxdrive's scripted players need: the name of the state on
// top and SDL mouse events at landscape points.
#ifndef QBX_DRIVE_EVENTS_H_INCLUDED
#define QBX_DRIVE_EVENTS_H_INCLUDED

#include <SDL/SDL.h>

#include <string>

// The HUD sheet's animations the players tap (the sheet places them on the screen).
constexpr int ANIM_KICK_BUTTON = 195;
constexpr int ANIM_AIM_BUTTON = 200;
constexpr int ANIM_PAUSE = 207;
constexpr int ANIM_OK = 424;
constexpr int ANIM_RECEIVE = 426;
constexpr int ANIM_HEADS = 434;
// The touch rectangles of the button table: the play call's OK, next and
// back, and the instant replay's exit.
constexpr int BUTTON_OK = 0;
constexpr int BUTTON_NEXT = 1;
constexpr int BUTTON_BACK = 2;
constexpr int BUTTON_REPLAY_EXIT = 3;

class Application;
class StateBase;

//! The state's class name, "(none)" for none.
std::string StateName(const StateBase* s);

//! Pushes a mouse motion, button-down or button-up event at the landscape
//! point (x, y) of the 480 x 320 screen, which is SDL (320 - y, x).
void PushMouse(Uint8 type, int x, int y);

//! The centre, in landscape pixels, of the first frame of an animation of
//! the HUD's sprite sheet (the sheet places it on the screen); false when the
//! sheet is not loaded or the frame is empty.
bool HudAnimCentre(int anim, int& x, int& y);

//! The centre of a touch rectangle of the button table; false for an index
//! outside the table.
bool ButtonCentre(int button, int& x, int& y);

//! The centre of the pad's B button while it offers the snap; false otherwise.
bool SnapButtonCentre(const Application* app, int& x, int& y);

#endif
