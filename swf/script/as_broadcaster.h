#ifndef KXSWF_AS_BROADCASTER_H_INCLUDED
#define KXSWF_AS_BROADCASTER_H_INCLUDED

#include "as_object.h"
#include "listener.h"

namespace kxswf
{
//! The "_listeners" list of a broadcaster: weak references shown to scripts
//! by index and "length", and nothing else.
class as_listener : public as_object
{
public:
    explicit as_listener(player* p) : as_object(p) {}

    bool is(int class_id) const override { return class_id == AS_LISTENER || as_object::is(class_id); }
    //! "length" or an entry by index; always found.
    bool get_member(const kx_stringi& name, as_value* val) override;
    void enumerate(as_environment* env) override { m_listeners.enumerate(env); }

    void add(as_object* obj) { m_listeners.add(obj); }
    void remove(as_object* obj) { m_listeners.remove(obj); }
    int size() const { return m_listeners.size(); }
    //! Messages are not delivered.
    void broadcast(const fn_call& /*fn*/) {}

private:
    listener m_listeners;
};
} // namespace kxswf

#endif
