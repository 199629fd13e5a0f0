/*
 * Tracks which keys are pressed in a bitmap and exposes that state to script. The player's side
 * enters through key_object_transition, which leads to set_key for the bit and the last key and
 * then to the listeners. Script enters through the natives that the constructor installs; those
 * that need the state first recover the key object from this and do nothing if it is of another
 * class. A code out of range stops at set_key, so it changes no state and notifies nobody.
 */
#include "as_key.h"

#include <cstring>

#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "event_id.h"
#include "kxswf_log.h"

namespace kxswf
{
namespace
{
as_key* this_key(const fn_call& fn)
{
    return this_of_class<as_key>(fn, AS_KEY);
}

void key_is_down(const fn_call& fn)
{
    as_key* key = this_key(fn);
    if (!key)
        return;
    if (fn.arg_count < 1) {
        log_error("key_is_down needs one argument (the key code)\n");
        return;
    }
    fn.result->set_bool(key->is_key_down(to_int32(fn.arg(0))));
}

void key_get_code(const fn_call& fn)
{
    if (as_key* key = this_key(fn))
        fn.result->set_double(key->get_last_key_pressed());
}

void key_get_ascii(const fn_call& fn)
{
    as_key* key = this_key(fn);
    if (!key)
        return;
    // The result stays undefined while the last code is 0, its value before the first key event.
    // After that the code itself becomes a string of one character: 65 gives "A".
    fn.result->set_undefined();
    const int code = key->get_last_key_pressed();
    if (code >= 1) {
        const char text[2] = {static_cast<char>(code), 0};
        fn.result->set_string(text);
    }
}

void key_add_listener(const fn_call& fn)
{
    as_key* key = this_key(fn);
    if (!key)
        return;
    if (fn.arg_count < 1) {
        log_error("key_add_listener needs one argument (the listener object)\n");
        return;
    }
    if (as_object* obj = fn.arg(0).to_object())
        key->add_listener(obj);
    else
        log_error("key_add_listener passed a NULL object; ignored\n");
}

void key_remove_listener(const fn_call& fn)
{
    as_key* key = this_key(fn);
    if (!key)
        return;
    if (fn.arg_count < 1) {
        log_error("key_remove_listener needs one argument (the listener object)\n");
        return;
    }
    key->remove_listener(fn.arg(0).to_object());
}

void key_is_toggled(const fn_call& fn)
{
    fn.result->set_bool(false);
}
} // namespace

as_key::as_key(player* p) : as_object(p), m_last_key_pressed(0)
{
    // The 28 bytes hold 224 bits, enough for codes 0 to 222; code 222 is bit 6 of byte 27. Raising
    // KEY_COUNT above 224 needs a larger array.
    std::memset(m_keymap, 0, sizeof(m_keymap));
    struct constant
    {
        const char* name;
        int code;
    };
    static const constant constants[] = {
        {"BACKSPACE", 8}, {"CAPSLOCK", 20}, {"CONTROL", 17}, {"DELETEKEY", 46}, {"DOWN", 40}, {"END", 35},
        {"ENTER", 13},    {"ESCAPE", 27},   {"HOME", 36},    {"INSERT", 45},    {"LEFT", 37}, {"PGDN", 34},
        {"PGUP", 33},     {"RIGHT", 39},    {"SHIFT", 16},   {"SPACE", 32},     {"TAB", 9},   {"UP", 38},
    };
    for (const constant& c : constants)
        set_member(kx_stringi(c.name), as_value(c.code));
    builtin_member(kx_stringi("addListener"), as_value(key_add_listener));
    builtin_member(kx_stringi("getAscii"), as_value(key_get_ascii));
    builtin_member(kx_stringi("getCode"), as_value(key_get_code));
    builtin_member(kx_stringi("isDown"), as_value(key_is_down));
    builtin_member(kx_stringi("isToggled"), as_value(key_is_toggled));
    builtin_member(kx_stringi("removeListener"), as_value(key_remove_listener));
}

bool as_key::set_key(int code, bool down)
{
    // The unsigned cast turns a negative code into a huge number, so one comparison rejects both
    // ends of the range.
    if (static_cast<unsigned>(code) >= static_cast<unsigned>(KEY_COUNT))
        return false;
    // Releases are recorded as well as presses, so getCode reports the key of the latest event of
    // either kind.
    m_last_key_pressed = code;
    // The upper bits of the code choose the byte and the lower three the bit: LEFT, 37, is byte 4
    // with mask 0x20.
    const uint8_t mask = static_cast<uint8_t>(1u << (code & 7));
    if (down)
        m_keymap[code >> 3] |= mask;
    else
        m_keymap[code >> 3] &= static_cast<uint8_t>(~mask);
    return true;
}

void as_key::set_key_down(int code)
{
    // The bit changes before the listeners run, so a handler that calls isDown sees the new state.
    // The old bit is not compared, so a repeated press of a held key notifies again.
    if (set_key(code, true))
        m_listeners.notify(event_id(event_id::KEY_DOWN));
}

void as_key::set_key_up(int code)
{
    if (set_key(code, false))
        m_listeners.notify(event_id(event_id::KEY_UP));
}

bool as_key::is_key_down(int code) const
{
    // Script can pass any number here; without this test the index could run outside m_keymap.
    if (static_cast<unsigned>(code) >= static_cast<unsigned>(KEY_COUNT))
        return false;
    return (m_keymap[code >> 3] & (1u << (code & 7))) != 0;
}

as_object* key_init(player* p)
{
    return new (swf::MEMHINT_DEFAULT) as_key(p);
}

void key_object_transition(as_object* key, int code, bool down)
{
    // The caller passes a plain object pointer, so the class has to be checked before the
    // static_cast below.
    if (!key || !key->is(AS_KEY))
        return;
    as_key* k = static_cast<as_key*>(key);
    if (down)
        k->set_key_down(code);
    else
        k->set_key_up(code);
}
} // namespace kxswf
