#ifndef KXSWF_LISTENER_H_INCLUDED
#define KXSWF_LISTENER_H_INCLUDED

#include "container.h"
#include "kx_string.h"
#include "smart_ptr.h"

namespace kxswf
{
class as_environment;
class as_object;
struct event_id;
struct fn_call;

//! Weak references to script objects that receive events or per-frame
//! advances. Entries keep their positions; a cleared or dead slot is reused
//! by the next add. Passes walk a copy, so listeners may change the list.
class listener
{
public:
    //! Adds the object unless it is null or already listed.
    void add(as_object* listener_obj);
    //! Clears every entry of the object.
    void remove(as_object* listener_obj);
    //! Live entries.
    int size() const;
    //! The i-th live entry, or null.
    as_object* operator[](int index) const;
    //! The entry whose live index the name spells in decimal, or null.
    as_object* operator[](const kx_stringi& name) const;
    //! Pushes the live indices (for..in).
    void enumerate(as_environment* env) const;

    //! Calls on_event of every live entry.
    void notify(const event_id& ev);
    //! Calls advance of every live entry.
    void advance(float delta_time);
    //! Calls the named method of every live entry with the frame's
    //! arguments.
    void notify(const kx_string& event_name, const fn_call& fn);

private:
    // Const operations clear the dead entries they meet.
    mutable array<weak_ptr<as_object>> m_listeners;
};
} // namespace kxswf

#endif
