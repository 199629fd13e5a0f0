/*
 * Implements the base script object: a member table plus a constructor, a prototype link, a
 * "prototype" value and optional watches. Reads go through built-in methods, own members and then
 * the prototype chain; writes go through property setters and watches before they reach the table.
 * Calls into scripts may change or release the object, so it is held and its table searched again
 * around them. Chains may loop, hence the step limits and visited sets. For collection, this_alive
 * marks what an object reaches and clear_refs cuts references to a victim, both with worklists
 * instead of recursion.
 */
#include "as_object.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "action_buffer.h"
#include "as_environment.h"
#include "as_function.h"
#include "builtin_natives.h"
#include "call_depth.h"
#include "event_id.h"
#include "kx_value_memory.h"
#include "kxswf_log.h"
#include "player.h"
#include "root.h"
#include "standard_members.h"

namespace kxswf
{
namespace
{
bool is_prototype_name(const kx_stringi& name)
{
    return name.length() == 9 && kx_string::stricmp(name.c_str(), "prototype") == 0;
}
} // namespace

// The account is kept in m_account so that the destructor refunds the one that was charged, even
// if current_value_account has changed since. The charge covers sizeof(as_object) only, and the
// refund must match it.
as_object::as_object(player* player_ptr)
    : m_watch(nullptr), m_player(player_ptr), m_collection_mark(0),
      m_account(player_ptr ? player_ptr->get_value_account() : current_value_account())
{
    m_account->charge(static_cast<int64_t>(sizeof(as_object)));
    if (player_ptr)
        player_ptr->register_object(this);
}

namespace
{
// Objects whose last reference went while another object was being
// destroyed: the outermost destructor releases them one by one, so that
// freeing a long chain of objects does not nest a destructor per link.
thread_local array<smart_ptr<as_object>>* s_release_queue = nullptr;

// Needs s_release_queue to be set. The queue takes its reference before val drops its own, so the
// object cannot be destroyed here. An object with other holders merely loses one reference when
// the queue is emptied.
void defer_release(as_value& val)
{
    if (as_object* obj = val.to_object()) {
        const smart_ptr<as_object> entry(obj);
        s_release_queue->push_back(entry);
        val.set_undefined();
    }
}
} // namespace

// For a chain A to B to C, A's destructor installs the queue and puts B in it. Releasing B runs
// B's destructor, which finds the queue installed, adds C and returns; the loop then releases C.
// The nesting stays at two destructors however long the chain is.
as_object::~as_object()
{
    array<smart_ptr<as_object>> queue;
    const bool outermost = s_release_queue == nullptr;
    if (outermost)
        s_release_queue = &queue;

    for (member_table::iterator it = m_members.begin(); it != m_members.end(); ++it)
        defer_release(it->second);
    defer_release(m_ctor);
    defer_release(m_proto_value);
    if (m_proto.get_ptr()) {
        s_release_queue->push_back(m_proto);
        m_proto = nullptr;
    }
    // Deleted while the queue is still installed, so objects that die with the watches pass their
    // own references to the queue.
    delete m_watch;

    if (outermost) {
        while (queue.size() > 0) {
            // Held by a local while it leaves the queue: its destructor may
            // append to the queue.
            smart_ptr<as_object> last(queue[queue.size() - 1]);
            queue.resize(queue.size() - 1);
            last = nullptr;
        }
        // Must wait until the loop is done: a destructor run in it that found null here would
        // start a queue of its own and nest again.
        s_release_queue = nullptr;
    }
    m_account->refund(static_cast<int64_t>(sizeof(as_object)));
}

const char* as_object::to_string()
{
    return "[object Object]";
}

// The base text "[object Object]" starts with no number, so strtod gives 0 for it.
double as_object::to_number()
{
    const char* text = to_string();
    return text ? std::strtod(text, nullptr) : 0.0;
}

// The order decides what hides what: a built-in method wins over an own member of the same name,
// and an own member over an inherited one. False means that nothing was found.
bool as_object::get_member_default(const kx_stringi& name, as_value* val)
{
    // One hash serves the method table, this table and the prototypes'
    // tables; it is made once it is needed.
    uint32_t h = 0;
    bool hashed = false;
    if (may_be_builtin(BUILTIN_OBJECT_METHOD, name)) {
        h = member_table::compute_hash(name);
        hashed = true;
        if (get_builtin(BUILTIN_OBJECT_METHOD, name, h, val))
            return true;
    }

    // This name is found even when no prototype value was set, in which case val is undefined. The
    // test ignores case.
    if (is_prototype_name(name)) {
        *val = m_proto_value;
        return true;
    }

    if (m_members.size() == 0 && !m_proto.get_ptr())
        return false;
    if (!hashed)
        h = member_table::compute_hash(name);
    const member_table::iterator member = m_members.size() ? m_members.find(name, h) : m_members.end();
    if (member != m_members.end()) {
        *val = member->second;
    } else if (!get_inherited_member(name, h, val)) {
        return false;
    }
    // A property found on a prototype is bound to the object that was asked, so its getter and
    // setter act on this object and not on the prototype.
    if (val->is_property())
        val->set_property_target(this);
    return true;
}

// h must be the hash of name, since it is used for every table on the way. The loop takes only
// objects that are exactly as_object; the first one of a derived class ends it and is asked
// through get_member, so that its own lookup rules apply.
bool as_object::get_inherited_member(const kx_stringi& name, uint32_t h, as_value* val)
{
    // Plain objects on the chain are searched here: their own lookup would
    // repeat the built-in and "prototype" steps that have already failed.
    as_object* proto = m_proto.get_ptr();
    for (int32_t steps = 0; proto && typeid(*proto) == typeid(as_object); ++steps) {
        if (steps == MAX_CALL_DEPTH)
            return false; // a prototype chain that loops
        const member_table::iterator member = proto->m_members.find(name, h);
        if (member != proto->m_members.end()) {
            *val = member->second;
            return true;
        }
        proto = proto->m_proto.get_ptr();
    }
    if (!proto)
        return false;
    // The depth guard also ends a chain that loops through other classes.
    call_depth_guard depth;
    return depth.entered() && proto->get_member(name, val);
}

bool as_object::get_member(const kx_stringi& name, as_value* val)
{
    return get_member_default(name, val);
}

// Tries in turn a plain own member, a property setter, a watch and the table. True means the set
// was handled, not that the value was stored: a read-only member keeps its old value and still
// gives true.
bool as_object::set_member(const kx_stringi& name, const as_value& new_value)
{
    // An own member that is no property and no watch: the general steps
    // below would end in a plain store.
    if (!m_watch) {
        const member_table::iterator own = m_members.find(name);
        if (own != m_members.end() && !own->second.is_property()) {
            notify_set_member(name, new_value);
            if ((own->second.get_flags() & as_value::READ_ONLY) == 0)
                own->second = new_value;
            return true;
        }
    }

    as_value val(new_value);

    as_value current;
    const bool found = get_member_default(name, &current);
    // The search includes the prototype chain, so an inherited property takes the value through
    // its setter instead of being hidden by a new own member. Neither the watch nor
    // notify_set_member runs in this case.
    if (found && current.is_property()) {
        current.set_property(val);
        return true;
    }

    if (m_watch) {
        // A copy of the record, so the watch function may call unwatch or watch on this name while
        // it runs.
        as_watch watch;
        if (m_watch->get(name, &watch) && watch.m_func.get_ptr()) {
            call_depth_guard depth;
            if (depth.entered()) {
                as_environment env(get_player());
                // Arguments are pushed last to first, which leaves the first on top at index size
                // - 1. The function thus receives the name, the old value, the new value and the
                // user data.
                env.push(watch.m_user_data);
                env.push(val);
                env.push(found ? current : as_value());
                env.push(as_value(name.to_kx_string()));
                // val also receives the function's return value, and that is what gets stored: a
                // watch that returns nothing stores undefined, and so does one skipped at the
                // depth limit.
                val.set_undefined();
                smart_ptr<as_object> hold(this);
                const as_value this_value(this);
                (*watch.m_func)(fn_call(&val, this, this_value, &env, 4, env.m_stack.size() - 1));
            } else {
                val.set_undefined();
            }
        }
    }

    notify_set_member(name, new_value);

    // Looked up only now, because the watch function may have added or removed members.
    const member_table::iterator member = m_members.find(name);
    if (member != m_members.end()) {
        if ((member->second.get_flags() & as_value::READ_ONLY) == 0)
            member->second = val;
        return true;
    }
    if (is_prototype_name(name)) {
        m_proto_value = val;
        return true;
    }
    m_members.add(name, val);
    return true;
}

// DONT_ENUM keeps the built-in names out of enumerate.
void as_object::builtin_member(const kx_stringi& name, const as_value& val)
{
    // The caller's value carries the flag too, as the installers expect.
    const_cast<as_value&>(val).set_flags(as_value::DONT_ENUM);
    set_member(name, val);
}

bool as_object::get_ctor(as_value* val) const
{
    if (!m_ctor.is_function())
        return false;
    *val = m_ctor;
    return true;
}

// Runs the member named after the event, own or inherited, and gives false if there is none. True
// says that the member was found; the outcome of the call is not reported.
bool as_object::on_event(const event_id& id)
{
    const kx_string& name = id.get_function_name();
    if (name.length() == 0)
        return false;
    as_value method;
    if (!get_member(kx_stringi(name), &method))
        return false;

    as_environment env(get_player());
    const int nargs = id.m_args ? id.m_args->size() : 0;
    // Pushed last to first so that the first argument ends on top: for (clip, 40, 100) the stack
    // is 100, 40, clip, and the index passed on is 2.
    for (int i = nargs; i-- > 0;)
        env.push((*id.m_args)[i]);
    smart_ptr<as_object> hold(this);
    call_method(method, &env, as_value(this), nargs, env.m_stack.size() - 1);
    return true;
}

// Pushes the names of own members only; inherited ones are not listed.
void as_object::enumerate(as_environment* env)
{
    for (member_table::iterator it = m_members.begin(); it != m_members.end(); ++it) {
        if ((it->second.get_flags() & as_value::DONT_ENUM) == 0)
            env->push(as_value(it->first.to_kx_string()));
    }
}

bool as_object::watch(const kx_string& name, as_function* func, const as_value& user_data)
{
    if (!func)
        return false;
    // The table is made at the first watch and unwatch leaves it in place even when empty, so from
    // then on set_member takes its general path for this object.
    if (!m_watch)
        m_watch = new (swf::MEMHINT_DEFAULT) hash<kx_stringi, as_watch, stringi_hash_functor>;
    as_watch record;
    record.m_func = func;
    record.m_user_data = user_data;
    m_watch->set(kx_stringi(name), record);
    return true;
}

bool as_object::unwatch(const kx_string& name)
{
    if (!m_watch || m_watch->find_index(kx_stringi(name)) < 0)
        return false;
    m_watch->remove(kx_stringi(name));
    return true;
}

void as_object::copy_to(as_object* target)
{
    if (!target)
        return;
    // Copy first: the target's setters and watches may change this table.
    array<kx_stringi> names;
    array<as_value> values;
    for (member_table::iterator it = m_members.begin(); it != m_members.end(); ++it) {
        names.push_back(it->first);
        values.push_back(it->second);
    }
    // Each copy is a member set, and a script pays for it as for one.
    spend_actions(names.size());
    // Goes through set_member rather than the table, so the target's properties, watches and
    // read-only members apply to each copy.
    for (int i = 0; i < names.size(); ++i)
        target->set_member(names[i], values[i]);
}

void as_object::dump(kx_string& indent)
{
    indent += "  ";
    std::printf("%s*** object 0x%p ***\n", indent.c_str(), static_cast<void*>(this));
    for (member_table::iterator it = m_members.begin(); it != m_members.end(); ++it) {
        const as_value& val = it->second;
        const char* name = it->first.c_str();
        as_object* obj = val.to_object();
        // The specific function kinds are tested first; the AS_FUNCTION branch then prints
        // whatever function is left as an as_c_function.
        if (obj && obj->is(AS_S_FUNCTION))
            std::printf("%s%s: <as_s_function 0x%p>\n", indent.c_str(), name, static_cast<void*>(obj));
        else if (obj && obj->is(AS_3_FUNCTION))
            std::printf("%s%s: <as_3_function 0x%p>\n", indent.c_str(), name, static_cast<void*>(obj));
        else if (obj && obj->is(AS_FUNCTION))
            std::printf("%s%s: <as_c_function 0x%p>\n", indent.c_str(), name, static_cast<void*>(obj));
        else if (obj)
            std::printf("%s%s: <as_object 0x%p>\n", indent.c_str(), name, static_cast<void*>(obj));
        else if (val.is_property())
            std::printf("%s%s: <property>\n", indent.c_str(), name);
        else
            std::printf("%s%s: %s\n", indent.c_str(), name, val.to_string());
    }
    if (m_proto.get_ptr())
        m_proto->dump(indent);
    indent.resize(indent.length() - 2);
}

void as_object::dump()
{
    kx_string indent;
    dump(indent);
}

root* as_object::get_root()
{
    player* p = get_player();
    return p ? p->get_root() : nullptr;
}

as_object* as_object::get_global()
{
    player* p = get_player();
    return p ? p->get_global() : nullptr;
}

// Gives this object a new prototype and records ctor as its constructor. The members of the
// constructor's prototype are copied onto this object itself, while the new prototype takes over
// only that prototype's constructor; is_instance_of can then match ctor on the first step and the
// inherited constructor on the next. The returned pointer is owned by m_proto.
as_object* as_object::create_proto(const as_value& ctor)
{
    as_object* proto = new (swf::MEMHINT_DEFAULT) as_object(get_player());
    m_proto = proto;
    proto->m_this_ptr = m_this_ptr;

    if (as_object* ctor_obj = ctor.to_object()) {
        as_value prototype;
        ctor_obj->get_member(kx_stringi("prototype"), &prototype);
        if (as_object* ctor_proto = prototype.to_object()) {
            ctor_proto->copy_to(this);
            if (ctor_proto->m_ctor.is_function())
                proto->m_ctor = ctor_proto->m_ctor;
        }
    }
    m_ctor = ctor;
    return proto;
}

// Walks the prototype chain comparing constructors; a null func gives false.
bool as_object::is_instance_of(const as_function* func) const
{
    // The global Object constructor stands in for a missing constructor.
    smart_ptr<as_c_function> object_ctor;
    int32_t steps = 0; // a prototype chain may loop
    for (const as_object* obj = this; obj && steps < MAX_CALL_DEPTH; obj = obj->m_proto.get_ptr(), ++steps) {
        const as_function* ctor = obj->m_ctor.to_function();
        if (!ctor) {
            if (!object_ctor.get_ptr())
                object_ctor = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, as_global_object_ctor);
            ctor = object_ctor.get_ptr();
        }
        if (func && func->is(AS_S_FUNCTION) && ctor->is(AS_S_FUNCTION) && func == ctor)
            return true;
        if (func && func->is(AS_C_FUNCTION) && ctor->is(AS_C_FUNCTION) &&
            static_cast<const as_c_function*>(func)->m_func == static_cast<const as_c_function*>(ctor)->m_func)
            return true;
    }
    return false;
}

// A value that is no string is returned as its object, or null if it has none. "/" alone gives the
// root movie, "/a/b" starts from it, and "a.b" or "a/b" starts from this object.
as_object* as_object::find_target(const as_value& target)
{
    if (!target.is_string())
        return target.to_object();

    const kx_string& whole = target.to_kx_string();
    const char* path = whole.c_str();
    if (*path == 0)
        return this;

    smart_ptr<as_object> obj(this);
    if (*path == '/') {
        player* p = get_player();
        root* r = p ? p->get_root() : nullptr;
        obj = r ? r->get_root_movie() : nullptr;
        ++path;
        if (!obj.get_ptr()) {
            log_error("can't find target %s\n", whole.c_str());
            return nullptr;
        }
        if (*path == 0)
            return obj.get_ptr();
    }

    // One name per step; a step that finds no object ends the walk. A path
    // with slashes is split at slashes only ("a/b.c" names member "b.c" of
    // a); otherwise at dots that are not part of "..".
    const bool slash_path = std::strchr(path, '/') != nullptr;
    for (;;) {
        const char* split = nullptr;
        if (slash_path) {
            split = std::strchr(path, '/');
        } else {
            const char* dot = std::strchr(path, '.');
            if (dot && dot[1] != '.')
                split = dot;
        }
        // For "a.b.c" the steps look up "a", "b" and "c". A path of ".." has no split point and is
        // looked up as one name, and "../x" looks up ".." and then "x".
        const kx_stringi name(split ? kx_string(path, static_cast<int32_t>(split - path)) : kx_string(path));
        as_value member;
        obj->get_member(name, &member);
        as_object* next = member.to_object();
        if (!next) {
            log_error("can't find target %s\n", whole.c_str());
            return nullptr;
        }
        if (!split)
            return next;
        obj = next;
        path = split + 1;
    }
}

// Queues what a value refers to without marking it. An object may be queued many times; this_alive
// sorts out the repeats when it takes them off.
void as_object::mark_value(const as_value& val, as_object_worklist& pending)
{
    if (as_object* obj = val.to_object()) {
        pending.push_back(obj);
    } else if (val.is_property()) {
        if (as_object* target = val.get_property_target())
            pending.push_back(target);
        if (as_property* record = val.to_property()) {
            if (record->get_getter())
                pending.push_back(record->get_getter());
            if (record->get_setter())
                pending.push_back(record->get_setter());
        }
    }
}

void as_object::mark_references(as_object_worklist& pending)
{
    for (member_table::iterator it = m_members.begin(); it != m_members.end(); ++it)
        mark_value(it->second, pending);
    mark_value(m_ctor, pending);
    mark_value(m_proto_value, pending);
    if (m_proto.get_ptr())
        pending.push_back(m_proto.get_ptr());
    if (m_watch) {
        for (auto it = m_watch->begin(); it != m_watch->end(); ++it) {
            if (it->second.m_func.get_ptr())
                pending.push_back(it->second.m_func.get_ptr());
            mark_value(it->second.m_user_data, pending);
        }
    }
    // An object with an environment also keeps alive what that environment holds.
    if (as_environment* env = get_environment())
        env->mark_references(pending);
}

// Marks this object and all it reaches as alive for its player. It returns at once if the object
// has no player or is already marked.
void as_object::this_alive()
{
    player* collector = get_player();
    if (!collector || !collector->is_garbage(this))
        return;

    // Objects of no player (native functions and what they hold) have no
    // heap entry but may hold this player's objects: they are walked too,
    // once each, through the visited set.
    as_object_visited foreign;
    as_object_worklist pending;
    pending.push_back(this);
    while (pending.size() > 0) {
        as_object* obj = pending[pending.size() - 1];
        pending.resize(pending.size() - 1);
        player* owner = obj->get_player();
        if (owner == collector) {
            if (!collector->is_garbage(obj))
                continue;
            // Marked before its references are queued, which ends cycles: if A and B refer to each
            // other, A is marked and queues B, B is marked and queues A, and A is then skipped as
            // no longer garbage.
            collector->set_alive(obj);
        } else if (!owner) {
            if (foreign.find_index(obj) >= 0)
                continue;
            foreign.add(obj, true);
        } else {
            continue; // another player collects its own objects
        }
        obj->mark_references(pending);
    }
}

// Empties a value that refers to the victim; any other object is queued so that its references are
// searched in turn.
void as_object::cut_value(as_value& val, const ref_cutter& cut, as_object_worklist& pending)
{
    if (as_object* obj = val.to_object()) {
        if (cut.matches(obj)) {
            // The flags are saved and put back, so the emptied member stays read-only or hidden
            // from enumeration as before.
            const int32_t flags = val.get_flags();
            val.set_undefined();
            val.set_flags(flags);
        } else {
            pending.push_back(obj);
        }
    } else if (val.is_property() && val.get_property_target() && cut.matches(val.get_property_target())) {
        val.set_property_target(nullptr);
    }
}

void as_object::cut_references(const ref_cutter& cut, as_object_worklist& pending)
{
    // Values are emptied in place and no entry is removed, so the iterator stays valid.
    for (member_table::iterator it = m_members.begin(); it != m_members.end(); ++it)
        cut_value(it->second, cut, pending);
    // The values outside the table are followed as well, so that a cycle
    // through a prototype or a constructor is broken like one through members.
    cut_value(m_ctor, cut, pending);
    cut_value(m_proto_value, cut, pending);
    if (m_proto.get_ptr() && cut.matches(m_proto.get_ptr()))
        m_proto = nullptr;
    else if (m_proto.get_ptr())
        pending.push_back(m_proto.get_ptr());
    if (m_watch) {
        for (auto it = m_watch->begin(); it != m_watch->end(); ++it) {
            if (it->second.m_func.get_ptr() && cut.matches(it->second.m_func.get_ptr()))
                it->second.m_func = nullptr;
            else if (it->second.m_func.get_ptr())
                pending.push_back(it->second.m_func.get_ptr());
            cut_value(it->second.m_user_data, cut, pending);
        }
    }
    if (as_environment* env = get_environment())
        env->cut_references(cut, pending);
}

// Cuts the references to victim held by this object and by the objects reached from it. Objects
// already in visited are skipped, so one set may serve several starting objects for the same
// victim, but another victim needs a fresh set.
void as_object::clear_refs(as_object_visited* visited, as_object* victim)
{
    const ref_cutter cut(victim);
    as_object_worklist pending;
    pending.push_back(this);
    while (pending.size() > 0) {
        as_object* obj = pending[pending.size() - 1];
        pending.resize(pending.size() - 1);
        if (visited->find_index(obj) >= 0)
            continue;
        // Entered before its references are followed, so each object is handled once and cycles
        // end.
        visited->add(obj, true);
        obj->cut_references(cut, pending);
    }
}
} // namespace kxswf
