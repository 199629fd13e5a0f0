/*
 * Keeps weak references to script objects and passes events, frame advances and named method calls
 * on to those still alive. Removal and death leave an empty slot behind, so callers work with live
 * indices, counted by skipping such slots, and not with array positions. Each pass walks a copy of
 * the list and holds a strong reference to the object it is calling.
 */
#include "listener.h"

#include <climits>
#include <cstdlib>

#include "as_environment.h"
#include "as_function.h"
#include "as_object.h"
#include "event_id.h"

namespace kxswf
{
void listener::add(as_object* listener_obj)
{
    if (!listener_obj)
        return;
    int free_slot = -1;
    for (int i = 0; i < m_listeners.size(); ++i) {
        as_object* obj = m_listeners[i].get_ptr(); // clears a dead entry
        if (obj == listener_obj)
            return;
        // The scan goes on after a free slot turns up, because the object may be listed further
        // along.
        if (!obj)
            free_slot = i;
    }
    if (free_slot >= 0) {
        m_listeners[free_slot] = listener_obj;
    } else {
        const weak_ptr<as_object> entry(listener_obj);
        m_listeners.push_back(entry);
    }
}

void listener::remove(as_object* listener_obj)
{
    for (int i = 0; i < m_listeners.size(); ++i) {
        as_object* obj = m_listeners[i].get_ptr();
        if (obj && obj == listener_obj)
            m_listeners[i] = nullptr;
    }
}

int listener::size() const
{
    int count = 0;
    for (int i = 0; i < m_listeners.size(); ++i) {
        if (m_listeners[i].get_ptr())
            ++count;
    }
    return count;
}

as_object* listener::operator[](int index) const
{
    if (index < 0 || index >= m_listeners.size())
        return nullptr;
    // With the slots A, dead, B, index 1 passes over the dead slot and returns B.
    int live = 0;
    for (int i = 0; i < m_listeners.size(); ++i) {
        as_object* obj = m_listeners[i].get_ptr();
        if (!obj)
            continue;
        if (live == index)
            return obj;
        ++live;
    }
    return nullptr;
}

as_object* listener::operator[](const kx_stringi& name) const
{
    const long index = std::strtol(name.c_str(), nullptr, 10);
    // long can be wider than int, so the range is checked before the cast.
    if (index < INT_MIN || index > INT_MAX)
        return nullptr;
    return (*this)[static_cast<int>(index)];
}

void listener::enumerate(as_environment* env) const
{
    int live = 0;
    for (int i = 0; i < m_listeners.size(); ++i) {
        if (m_listeners[i].get_ptr())
            env->push(as_value(live++));
    }
}

void listener::notify(const event_id& ev)
{
    array<weak_ptr<as_object>> copy(m_listeners);
    for (int i = 0; i < copy.size(); ++i) {
        // The strong reference keeps the object alive even if its own handler drops the last other
        // one.
        smart_ptr<as_object> obj(copy[i].get_ptr());
        if (obj.get_ptr())
            obj->on_event(ev);
    }
}

void listener::advance(float delta_time)
{
    array<weak_ptr<as_object>> copy(m_listeners);
    for (int i = 0; i < copy.size(); ++i) {
        smart_ptr<as_object> obj(copy[i].get_ptr());
        if (obj.get_ptr())
            obj->advance(delta_time);
    }
}

void listener::notify(const kx_string& event_name, const fn_call& fn)
{
    player* p = fn.get_player();
    if (!p || !fn.get_root())
        return;
    array<weak_ptr<as_object>> copy(m_listeners);
    for (int i = 0; i < copy.size(); ++i) {
        smart_ptr<as_object> obj(copy[i].get_ptr());
        if (!obj.get_ptr())
            continue;
        as_value method;
        // Objects without a member of that name are passed over.
        if (obj->get_member(kx_stringi(event_name), &method))
            call_method(method, fn.env, as_value(obj.get_ptr()), fn.arg_count, fn.env->m_stack.size() - 1);
    }
}
} // namespace kxswf
