#ifndef QBX_APP_STAND_INS_H_INCLUDED
#define QBX_APP_STAND_INS_H_INCLUDED

// The objects the application, the input controllers and the target icons
// create and call whose own code is not written yet. Each keeps the name of
// the class it stands for and only the operations and state its callers use,
// logs once that it stands in ("stand-in: <name>"), and otherwise holds what
// tests and callers set, so that the real class replaces it here and the
// callers stay as they are. The list of them is kept beside
// Application::GlobalLoader.

#include "StateBase.h"

//! Prints "stand-in: <what>" the first time it is called with that text.
void LogStandIn(const char* what);

// --- the front end the splash state switches to ---

//! The front-end menu state: it stays on the stack and shows nothing.
class GSMenu : public StateBase
{
public:
    void ctor(const StateMachine* sm) override;
};

#endif
