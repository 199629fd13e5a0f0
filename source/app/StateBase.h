#ifndef QBX_STATE_BASE_H_INCLUDED
#define QBX_STATE_BASE_H_INCLUDED

#include "FrameTime.h"

class StateMachine;

//! One screen or phase of the game, kept on the StateMachine's stack. Every
//! hook is empty by default. The state machine owns its states and deletes them
//! through this virtual destructor when they leave.
class StateBase
{
public:
    virtual ~StateBase();

    //! Has just become the top by a push or a switch.
    virtual void ctor(const StateMachine* sm);
    //! Is about to be removed by a pop, a switch or the machine's destruction.
    virtual void dtor(const StateMachine* sm);
    //! Another state was pushed on top of it.
    virtual void pause(const StateMachine* sm);
    //! The state above it was popped.
    virtual void resume(const StateMachine* sm);
    //! Every running frame, top state only. May push, switch or pop; a state
    //! that removes itself is deleted before this call returns, so it must
    //! return at once without touching its own data. `frame` is the frame the
    //! state machine was given.
    virtual void update(StateMachine* sm, const FrameTime& frame);
    virtual void animate(StateMachine* sm);
    //! Layers 0, 1 and 2, top state only.
    virtual void drawBG(const StateMachine* sm);
    virtual void draw3D(const StateMachine* sm);
    virtual void drawHUD(const StateMachine* sm);
    //! The application pauses or resumes; every state on the stack.
    virtual void sleep(const StateMachine* sm);
    virtual void wakeup(const StateMachine* sm);
};

#endif
