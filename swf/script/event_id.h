#ifndef KXSWF_EVENT_ID_H_INCLUDED
#define KXSWF_EVENT_ID_H_INCLUDED

#include <cstdint>

#include "as_value.h"
#include "container.h"
#include "kx_string.h"

namespace kxswf
{
//! An event for on_event: its code, a key character and optional arguments
//! (not owned).
struct event_id
{
    enum id_code
    {
        INVALID = 0,
        PRESS,
        RELEASE,
        RELEASE_OUTSIDE,
        ROLL_OVER,
        ROLL_OUT,
        DRAG_OVER,
        DRAG_OUT,
        KEY_PRESS,
        INITIALIZE,
        LOAD,
        UNLOAD,
        ENTER_FRAME,
        MOUSE_DOWN,
        MOUSE_UP,
        MOUSE_MOVE,
        KEY_DOWN,
        KEY_UP,
        DATA,
        CONSTRUCT,
        SETFOCUS,
        KILLFOCUS,
        ONLOAD_COMPLETE,
        ONLOAD_ERROR,
        ONLOAD_INIT,
        ONLOAD_PROGRESS,
        ONLOAD_START,
        EVENT_COUNT
    };

    uint8_t m_id;
    uint8_t m_key_code;
    uint16_t m_unused;
    array<as_value>* m_args;

    event_id() : m_id(INVALID), m_key_code(0), m_unused(0), m_args(nullptr) {}
    event_id(int id, array<as_value>* args = nullptr)
        : m_id(static_cast<uint8_t>(id)), m_key_code(0), m_unused(0), m_args(args)
    {}

    //! The script handler's name ("onPress"); empty for a code without one.
    const kx_string& get_function_name() const;
};
} // namespace kxswf

#endif
