// What both of qbxdrive's scripted players need: the name of the state on
// top and SDL mouse events at landscape points.
#ifndef QBX_DRIVE_EVENTS_H_INCLUDED
#define QBX_DRIVE_EVENTS_H_INCLUDED

#include <SDL/SDL.h>

#include <string>

class StateBase;

//! The state's class name, "(none)" for none.
std::string StateName(const StateBase* s);

//! Pushes a mouse motion, button-down or button-up event at the landscape
//! point (x, y) of the 480 x 320 screen, which is SDL (320 - y, x).
void PushMouse(Uint8 type, int x, int y);

#endif
