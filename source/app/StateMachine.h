#ifndef QBX_STATE_MACHINE_H_INCLUDED
#define QBX_STATE_MACHINE_H_INCLUDED

#include <cstdint>
#include <vector>

#include "IAnimatable.h"
#include "IDrawable.h"
#include "ISleepable.h"
#include "IUpdatable.h"
#include "vdrAssert.h"

class StateBase;

//! The stack of game states, bottom first. Each frame's update, animation and
//! drawing go to the top state only; sleep and wakeup go to every state. The
//! machine owns the states on its stack and deletes them when they leave.
class StateMachine : public IUpdatable, public IAnimatable, public IDrawable, public ISleepable
{
public:
    StateMachine();
    ~StateMachine() override;

    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    //! Puts a new state on top; the old top is paused. Null is ignored.
    void _pushState(StateBase* state);
    //! Replaces the top state; the state below it is not told. Null is ignored.
    void _switchState(StateBase* state);
    //! Removes the top state and resumes the one below; false on an empty stack.
    bool popState();
    //! Ends and deletes every state, top first, resuming none.
    void clear();

    //! A frame of `dt` ms at a time scale of 1.
    void update(double dt) override;
    //! Hands the frame to the top state.
    void updateFrame(const FrameTime& frame) override;
    void animate(double dt) override;
    void draw(void* layer) const override;
    //! -1: the machine comes first in the 2D list.
    int32_t getDrawingLayer() const override;
    void sleep() override;
    void wakeup() override;

    //! From inside a draw hook: draws the same layer of the state below the one
    //! being drawn. Outside drawing, or from the bottom state, it draws nothing.
    void recurseDraw() const;

    void _trace(const char* text) const;

    //! The frame last handed to the top state: the draw hooks, which get no
    //! time, animate by it.
    const FrameTime& Frame() const { return m_frame; }
    //! That frame's unscaled time in ms, as the draw hooks advance their
    //! animations by it; 0 without a machine.
    static int32_t FrameDt(const StateMachine* sm) { return sm ? static_cast<int32_t>(sm->m_frame.dt) : 0; }

    //! The top state, or null on an empty stack.
    const StateBase* GetTop() const { return m_stack.empty() ? nullptr : m_stack.back(); }

private:
    StateBase* top() const
    {
        VDR_ASSERT(!m_stack.empty());
        return m_stack.back();
    }
    static void drawLayer(StateBase* state, int32_t layer, const StateMachine* sm);

    std::vector<StateBase*> m_stack;
    FrameTime m_frame;
    //! Index of the state drawn by recurseDraw; -1 while the top is drawn.
    mutable int32_t m_recursionIndex = -1;
    //! Layer being drawn; -1 outside draw.
    mutable int32_t m_currentLayer = -1;
};

#endif
