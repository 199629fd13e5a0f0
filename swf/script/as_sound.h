#ifndef KXSWF_AS_SOUND_H_INCLUDED
#define KXSWF_AS_SOUND_H_INCLUDED

#include "as_object.h"
#include "smart_ptr.h"

namespace kxswf
{
class character;

//! A script Sound: a sound of the back end, owned when it came from
//! loadSound, and an optional display object (held weakly) whose exports
//! attachSound searches.
class as_sound : public as_object
{
public:
    as_sound(player* p, character* target);
    ~as_sound() override;

    bool is(int class_id) const override { return class_id == AS_SOUND || as_object::is(class_id); }

    //! Deletes an owned sound through the back end, when there is one.
    void release_loaded_sound();

    int32_t m_id;
    bool m_is_loaded_sound;
    weak_ptr<character> m_target;
};

//! A NetConnection: answers only connect(null).
class as_netconnection : public as_object
{
public:
    explicit as_netconnection(player* p);

    bool is(int class_id) const override { return class_id == AS_NETCONNECTION || as_object::is(class_id); }
};

//! The Selection object.
class as_selection : public as_object
{
public:
    explicit as_selection(player* p);

    bool is(int class_id) const override { return class_id == AS_SELECTION || as_object::is(class_id); }
};
} // namespace kxswf

#endif
