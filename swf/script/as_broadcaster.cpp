/*
 * An object given to initialize gains a listener list and three functions that work on it. Those
 * functions keep no state: each call looks the list up again on its this object, so one set of
 * functions serves every broadcaster. The list answers scripts by index and by length.
 */
#include "as_broadcaster.h"

#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"

namespace kxswf
{
namespace
{
// The this object's list, when "_listeners" still holds one.
as_listener* listeners_of(const fn_call& fn)
{
    as_value list;
    // The lookup runs on each call because scripts can replace or delete the member; the callers
    // then do nothing.
    if (!fn.this_object || !fn.this_object->get_member(kx_stringi("_listeners"), &list))
        return nullptr;
    return object_of_class<as_listener>(list, AS_LISTENER);
}

void as_broadcast_addlistener(const fn_call& fn)
{
    as_listener* list = listeners_of(fn);
    if (list && fn.arg(0).to_object())
        list->add(fn.arg(0).to_object());
}

void as_broadcast_removelistener(const fn_call& fn)
{
    if (as_listener* list = listeners_of(fn))
        list->remove(fn.arg(0).to_object());
}

void as_broadcast_sendmessage(const fn_call& fn)
{
    if (as_listener* list = listeners_of(fn))
        list->broadcast(fn);
}

void as_broadcaster_initialize(const fn_call& fn)
{
    // Anything but exactly one argument holding an object leaves everything unchanged.
    as_object* obj = fn.arg_count == 1 ? fn.arg(0).to_object() : nullptr;
    if (!obj)
        return;
    // Initializing the same object again puts a new, empty list in place of the old one.
    obj->set_member(kx_stringi("_listeners"), as_value(new (swf::MEMHINT_DEFAULT) as_listener(fn.get_player())));
    obj->set_member(kx_stringi("addListener"), as_value(as_broadcast_addlistener));
    obj->set_member(kx_stringi("removeListener"), as_value(as_broadcast_removelistener));
    obj->set_member(kx_stringi("broadcastMessage"), as_value(as_broadcast_sendmessage));
}
} // namespace

bool as_listener::get_member(const kx_stringi& name, as_value* val)
{
    // Names other than length go straight to the list, so ordinary members are not consulted here.
    if (name == kx_stringi("length"))
        val->set_double(m_listeners.size());
    else
        val->set_as_object(m_listeners[name]);
    return true;
}

as_object* broadcaster_init(player* p)
{
    as_object* broadcaster = new (swf::MEMHINT_DEFAULT) as_object(p);
    broadcaster->builtin_member(kx_stringi("initialize"), as_value(as_broadcaster_initialize));
    return broadcaster;
}
} // namespace kxswf
