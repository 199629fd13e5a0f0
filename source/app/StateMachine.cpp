/*
 * Keeps a stack of owned states and tells them of each change: a push pauses the old top and a pop
 * resumes the state it uncovers. updateFrame stores the frame before passing it on, so hooks can
 * read it through Frame. draw sets m_currentLayer for the length of one layer, and recurseDraw
 * relies on it to draw the states underneath.
 */
#include "StateMachine.h"

#include "StateBase.h"
#include "vdrTypes.h"

StateMachine::StateMachine() {}

StateMachine::~StateMachine()
{
    clear();
}

void StateMachine::clear()
{
    while (!m_stack.empty()) {
        StateBase* s = m_stack.back();
        s->dtor(this);
        m_stack.pop_back();
        delete s;
    }
}

void StateMachine::_pushState(StateBase* state)
{
    if (!state)
        return;
    if (!m_stack.empty())
        top()->pause(this);
    m_stack.push_back(state);
    state->ctor(this);
}

void StateMachine::_switchState(StateBase* state)
{
    if (!state)
        return;
    if (!m_stack.empty()) {
        StateBase* old = m_stack.back();
        old->dtor(this);
        m_stack.pop_back();
        delete old;
    }
    m_stack.push_back(state);
    state->ctor(this);
}

bool StateMachine::popState()
{
    if (m_stack.empty())
        return false;
    StateBase* old = m_stack.back();
    old->dtor(this);
    // Off the stack before its destructor runs, so the stack never holds a
    // deleted state.
    m_stack.pop_back();
    delete old;
    if (!m_stack.empty())
        top()->resume(this);
    return true;
}

void StateMachine::update(double dt)
{
    FrameTime frame;
    frame.dt = vdr::core::sat_cast<uint32_t>(dt);
    frame.dtScaled = static_cast<int32_t>(frame.dt);
    updateFrame(frame);
}

void StateMachine::updateFrame(const FrameTime& frame)
{
    m_frame = frame;
    if (!m_stack.empty())
        top()->update(this, frame);
}

void StateMachine::animate(double)
{
    if (!m_stack.empty())
        top()->animate(this);
}

void StateMachine::drawLayer(StateBase* state, int32_t layer, const StateMachine* sm)
{
    switch (layer) {
    case 0:
        state->drawBG(sm);
        break;
    case 1:
        state->draw3D(sm);
        break;
    case 2:
        state->drawHUD(sm);
        break;
    default:
        break;
    }
}

void StateMachine::draw(void* layer) const
{
    if (m_stack.empty())
        return;
    m_currentLayer = layerOf(layer);
    drawLayer(top(), m_currentLayer, this);
    m_currentLayer = -1;
}

int32_t StateMachine::getDrawingLayer() const
{
    return -1;
}

void StateMachine::sleep()
{
    // The test comes before the decrement, so three states are visited as 2, 1, 0 and an empty
    // stack never enters the body.
    for (std::size_t i = m_stack.size(); i-- > 0;)
        m_stack[i]->sleep(this);
}

void StateMachine::wakeup()
{
    for (std::size_t i = 0; i < m_stack.size(); ++i)
        m_stack[i]->wakeup(this);
}

void StateMachine::recurseDraw() const
{
    if (m_currentLayer == -1 || m_stack.empty())
        return;
    const int32_t saved = m_recursionIndex;
    // With three states, a call from the top's hook finds -1, takes index 2 and draws state 1; a
    // call from that hook takes index 1 and draws state 0, whose own call draws nothing.
    const int32_t index = saved == -1 ? static_cast<int32_t>(m_stack.size()) - 1 : saved;
    if (index > 0 && index <= static_cast<int32_t>(m_stack.size())) {
        m_recursionIndex = index - 1;
        drawLayer(m_stack[static_cast<std::size_t>(index - 1)], m_currentLayer, this);
    }
    // Restored so that a hook calling twice draws the same state both times.
    m_recursionIndex = saved;
}

void StateMachine::_trace(const char*) const {}
