/*
 * Gives every input event its own IEvent subclass. Each constructor passes its fixed id to the
 * base and copies its arguments into public fields, so a receiver can compare getEventID with
 * EGameEventID and then cast to the matching class. The two touch events also carry
 * QBX_POOLED_EVENT, which ties their size to EventPool::BLOCK_SIZE.
 */
#ifndef QBX_GAME_EVENTS_H_INCLUDED
#define QBX_GAME_EVENTS_H_INCLUDED

#include <cstdint>

#include "EventPool.h"
#include "IEvent.h"

//! Event ids of the game.
enum EGameEventID : int32_t
{
    EV_KEYBOARD = 0,
    EV_MOUSE_MOVE = 1,
    EV_MOUSE_BUTTON = 2,
    EV_MOUSE_WHEEL = 3,
    EV_TOUCH_SCREEN_PRESS = 4,
    EV_TOUCH_SCREEN_MOVE = 5,
    // The ids are not contiguous: 6 and 7 belong to no event here, so a table indexed by id needs
    // nine entries, not seven.
    EV_AI = 8
};

class EvKeyboard : public IEvent
{
public:
    EvKeyboard(uint32_t character, int32_t key, bool pressed, bool shift, bool control)
        : IEvent(EV_KEYBOARD), m_char(character), m_key(key), m_pressed(pressed), m_shift(shift), m_control(control)
    {}

    uint32_t m_char;
    int32_t m_key;
    bool m_pressed;
    bool m_shift;
    bool m_control;
};

class EvMouseMove : public IEvent
{
public:
    EvMouseMove(int16_t x, int16_t y) : IEvent(EV_MOUSE_MOVE), m_x(x), m_y(y) {}

    // Signed 16 bits hold -32768 to 32767; a wider coordinate is narrowed at the constructor call,
    // before it gets here.
    int16_t m_x;
    int16_t m_y;
};

//! button: 0 left, 1 middle, 2 right.
class EvMouseButton : public IEvent
{
public:
    EvMouseButton(int32_t button, bool pressed, int16_t x, int16_t y)
        : IEvent(EV_MOUSE_BUTTON), m_button(button), m_pressed(pressed), m_x(x), m_y(y)
    {}

    int32_t m_button;
    bool m_pressed;
    int16_t m_x;
    int16_t m_y;
};

class EvMouseWheel : public IEvent
{
public:
    explicit EvMouseWheel(int32_t wheel) : IEvent(EV_MOUSE_WHEEL), m_wheel(wheel) {}

    int32_t m_wheel;
};

//! pressed: true for a touch that began, false for one that ended or was cancelled.
class EvTouchScreenPress : public IEvent
{
public:
    EvTouchScreenPress(int16_t x, int16_t y, int32_t touchID, bool pressed)
        : IEvent(EV_TOUCH_SCREEN_PRESS), m_x(x), m_y(y), m_touchID(touchID), m_pressed(pressed)
    {}
    QBX_POOLED_EVENT

    int16_t m_x;
    int16_t m_y;
    int32_t m_touchID;
    bool m_pressed;
};

class EvTouchScreenMove : public IEvent
{
public:
    EvTouchScreenMove(int16_t x, int16_t y, int32_t touchID)
        : IEvent(EV_TOUCH_SCREEN_MOVE), m_x(x), m_y(y), m_touchID(touchID)
    {}
    QBX_POOLED_EVENT

    int16_t m_x;
    int16_t m_y;
    int32_t m_touchID;
};

// A field added to either touch class can push it past the block size; the build then stops here.
static_assert(sizeof(EvTouchScreenPress) <= EventPool::BLOCK_SIZE && sizeof(EvTouchScreenMove) <= EventPool::BLOCK_SIZE,
              "touch events fit the pool's blocks");

// The match's event (EV_AI) is EvAI, with its codes, in EvAI.h.

#endif
