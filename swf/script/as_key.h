#ifndef KXSWF_AS_KEY_H_INCLUDED
#define KXSWF_AS_KEY_H_INCLUDED

#include <cstdint>

#include "as_object.h"
#include "listener.h"

namespace kxswf
{
//! The Key object: the pressed state of key codes 0 to 222, the last key
//! seen and the listeners told of presses and releases.
class as_key : public as_object
{
public:
    static constexpr int KEY_COUNT = 223;

    explicit as_key(player* p);

    bool is(int class_id) const override { return class_id == AS_KEY || as_object::is(class_id); }

    //! Codes outside 0 to 222 are ignored entirely.
    void set_key_down(int code);
    void set_key_up(int code);
    bool is_key_down(int code) const;
    int get_last_key_pressed() const { return m_last_key_pressed; }

    void add_listener(as_object* obj) { m_listeners.add(obj); }
    void remove_listener(as_object* obj) { m_listeners.remove(obj); }

private:
    // Sets or clears the key's bit and tells the listeners; false for a
    // code out of range.
    bool set_key(int code, bool down);

    uint8_t m_keymap[28];
    int32_t m_last_key_pressed;
    listener m_listeners;
};
} // namespace kxswf

#endif
