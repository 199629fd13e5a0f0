// What both of qbxdrive's scripted players need: the name of the state on
// top and SDL mouse events at landscape points.
#ifndef QBX_DRIVE_EVENTS_H_INCLUDED
#define QBX_DRIVE_EVENTS_H_INCLUDED

#include <SDL/SDL.h>

#include <string>

#include "data/MatchControls.h"

// The rows of the button table: the play call's OK, next and back, and the
// instant replay's exit.
constexpr int BUTTON_OK = MatchControls::PLAY_CALL_OK.row;
constexpr int BUTTON_NEXT = MatchControls::PLAY_CALL_NEXT.row;
constexpr int BUTTON_BACK = MatchControls::PLAY_CALL_BACK.row;
constexpr int BUTTON_REPLAY_EXIT = MatchControls::REPLAY_EXIT.row;

// Where a finger lands on the play call's card in front of the camera, and
// how far a drag goes: a turn needs every move of the finger to stay on a card.
constexpr int CARDS_X = 250, CARDS_Y = 160, DRAG_PIXELS = 10;

class Application;
class GSMenuPlayBook;
class StateBase;

//! The state's class name, "(none)" for none.
std::string StateName(const StateBase* s);

//! Pushes a mouse motion, button-down or button-up event at the landscape
//! point (x, y) of the 480 x 320 screen, which is SDL (320 - y, x).
void PushMouse(Uint8 type, int x, int y);

//! Queues a mouse event at the landscape point, pushed that many passes of
//! the main loop from now.
void QueueMouse(int passes, Uint8 type, int x, int y);
//! Pushes the queued events that are due; true when some were waiting at
//! the start of this pass (the finger is still busy with its gesture).
bool PushDueMouse();
//! A finger down this pass and up two passes later.
void TapAt(int x, int y);
//! A finger down this pass, moved by (dx, dy) two passes later in one step,
//! and lifted two passes after that.
void Swipe(int x, int y, int dx, int dy);

//! True when the play in front of the play call's last level is a pass.
bool PlayInFrontIsPass(const GSMenuPlayBook* book);

//! The centre, in landscape pixels, of the first frame of an animation of
//! the HUD's sprite sheet (the sheet places it on the screen); false when the
//! sheet is not loaded or the frame is empty.
bool HudAnimCentre(int anim, int& x, int& y);

//! The centre of a touch rectangle of the button table; false for an index
//! outside the table.
bool ButtonCentre(int button, int& x, int& y);

//! The centre of the pad's B button while it offers the snap and the HUD
//! draws the pad; false otherwise.
bool SnapButtonCentre(int& x, int& y);

//! Chooses the save folder of the run, for every scenario, before the game
//! opens a save: QBXDRIVE_SAVE_DIR (made when missing, kept), else a fresh
//! folder of the run's own, removed at the end; never the user's. The game
//! reads it from QBX_SAVE_DIR. Prints "qbxdrive: saves in F".
void ChooseSaveFolder();
//! The path of a file of the run's save folder ("" before it is chosen).
std::string SaveFilePath(const char* name);

//! QBXDRIVE_SHOTS: the folder that receives the named frames as NAME.png;
//! empty when no frames are wanted.
const std::string& ShotsFolder();

#endif
