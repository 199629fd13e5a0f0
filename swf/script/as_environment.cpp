/*
 * This is the state a running script works against: the current target, the value stack, local
 * variables and registers. Variable names are split into path and member first; plain names are
 * searched through the with scopes, the locals and the target, and reads go on to the standard
 * names and the global object. Calls bracket their locals with begin_call and end_call, and their
 * registers with push_register_block and pop_register_block. The last part lets object cleanup
 * walk the references held here and gives natives access to their arguments.
 */
#include "as_environment.h"

#include <cstring>

#include "character.h"
#include "kxswf_log.h"
#include "player.h"
#include "root.h"
#include "standard_members.h"
#include "vdrAssert.h"

namespace kxswf
{
as_environment::as_environment(player* player_ptr) : m_player(player_ptr) {}

as_environment::~as_environment() {}

as_value* as_environment::get_register(int n)
{
    // Registers count back from the end of the array. With three slots in use, a block opened for
    // count 4 makes eight: register 0 is index 7 and register 4 is index 3.
    if (n < 0 || n >= get_register_block_size())
        return nullptr;
    return &m_local_registers[m_local_registers.size() - 1 - n];
}

void as_environment::set_register(int n, const as_value& val)
{
    if (as_value* reg = get_register(n))
        *reg = val;
}

void as_environment::push_register_block(int count)
{
    // One slot more than count, so that register number count itself is valid.
    m_local_registers.resize(m_local_registers.size() + count + 1);
    m_register_block_sizes.push_back(count + 1);
}

void as_environment::pop_register_block(int count)
{
    // Calls close their blocks newest first, each with the count it opened with.
    VDR_ASSERT(m_register_block_sizes.size() > 0 &&
               m_register_block_sizes[m_register_block_sizes.size() - 1] == count + 1);
    VDR_ASSERT(m_local_registers.size() >= count + 1);
    m_local_registers.resize(m_local_registers.size() - (count + 1));
    m_register_block_sizes.resize(m_register_block_sizes.size() - 1);
}

character* as_environment::get_target()
{
    // The target may be an object that is not a display object; callers here then get null,
    // although member access still works on it.
    as_object* target = m_target.get_ptr();
    return target && target->is(AS_CHARACTER) ? static_cast<character*>(target) : nullptr;
}

void as_environment::set_target(character* target)
{
    m_target = target;
}

void as_environment::set_target(const as_value& target, character* initial_target)
{
    // An empty string goes back to initial_target. Other strings and objects are resolved from the
    // current target, and a failed lookup or a result that is not a character keeps that target.
    // Values of other types are ignored.
    if (target.is_string()) {
        if (target.to_kx_string().length() == 0) {
            set_target(initial_target);
            return;
        }
    } else if (!target.is_object()) {
        return;
    }
    as_object* current = m_target.get_ptr();
    if (!current)
        return;
    as_object* found = current->find_target(target);
    if (found && found->is(AS_CHARACTER))
        set_target(static_cast<character*>(found));
}

as_object* as_environment::find_target(const as_value& target)
{
    as_object* current = m_target.get_ptr();
    return current ? current->find_target(target) : nullptr;
}

bool as_environment::get_member(const kx_stringi& name, as_value* val)
{
    as_object* target = m_target.get_ptr();
    return target ? target->get_member(name, val) : false;
}

bool as_environment::set_member(const kx_stringi& name, const as_value& val)
{
    as_object* target = m_target.get_ptr();
    return target ? target->set_member(name, val) : false;
}

bool as_environment::parse_path(const kx_string& var_path, kx_string* path, kx_string* var)
{
    const char* text = var_path.c_str();
    // The last ':' and the last '.' in one pass (most names have neither).
    const char* colon = nullptr;
    const char* dot = nullptr;
    for (const char* c = text; *c; ++c) {
        if (*c == ':')
            colon = c;
        else if (*c == '.')
            dot = c;
    }
    // A colon takes precedence over a dot, wherever the two stand: "a:b.c" gives path "a" and
    // variable "b.c".
    if (colon) {
        *var = colon + 1;
        int32_t end = static_cast<int32_t>(colon - text);
        // A slash before the colon is dropped, so "/a/:x" gives path "/a"; "/:x" keeps "/", which
        // would otherwise become empty.
        if (end >= 2 && text[end - 1] == '/')
            --end;
        *path = kx_string(text, end);
        return true;
    }
    // "a.b.c" gives path "a.b" and variable "c".
    if (dot) {
        *var = dot + 1;
        *path = kx_string(text, static_cast<int32_t>(dot - text));
        return true;
    }
    // Neither output is written in this case, so callers go on with the whole name.
    return false;
}

as_value as_environment::get_variable(const kx_string& varname, const with_stack& scope)
{
    kx_string path;
    kx_string var;
    if (!parse_path(varname, &path, &var))
        return get_variable_raw(varname, scope);

    const as_value path_value(path);
    // The path is tried from the current target first and from the global object only if that
    // finds nothing. If both fail, the result is undefined.
    as_object* target = find_target(path_value);
    if (!target) {
        player* p = get_player();
        if (p && p->get_global())
            target = p->get_global()->find_target(path_value);
    }
    as_value val;
    if (target)
        target->get_member(kx_stringi(var), &val);
    return val;
}

as_value as_environment::get_variable_raw(const kx_string& varname, const with_stack& scope)
{
    // One result object for every path, so that it is returned in place.
    as_value val;
    lookup_variable(varname, scope, &val);
    if (val.is_property()) {
        // A property read from a member is given as its getter's value.
        const as_value evaluated(val);
        val = evaluated;
    }
    return val;
}

// The first match wins, so a with object's member hides a local, a local hides a target member,
// and a target member hides a standard name such as M_THIS.
void as_environment::lookup_variable(const kx_string& varname, const with_stack& scope, as_value* val)
{
    const kx_stringi& key = to_stringi(varname);

    // The scopes are searched from the last entry back, so the innermost one is asked first.
    for (int i = scope.size(); i-- > 0;) {
        as_object* obj = scope[i].m_object.get_ptr();
        if (obj && obj->get_member(key, val))
            return;
    }

    const int local = find_local(varname, true);
    if (local >= 0) {
        *val = m_locals[local].m_value;
        return;
    }

    if (as_object* target = m_target.get_ptr()) {
        if (target->get_member(key, val))
            return;
    }

    switch (get_standard_member(key)) {
    case M_THIS:
        val->set_as_object(get_target());
        return;
    case M_ROOT:
    case M_LEVEL0: {
        root* r = get_root();
        val->set_as_object(r ? r->get_root_movie() : nullptr);
        return;
    }
    case M_GLOBAL: {
        player* p = get_player();
        val->set_as_object(p ? p->get_global() : nullptr);
        return;
    }
    default:
        break;
    }

    // Last resort; a name unknown here too leaves val as the caller passed it.
    player* p = get_player();
    if (p && p->get_global())
        p->get_global()->get_member(key, val);
}

void as_environment::set_variable(const kx_string& varname, const as_value& val, const with_stack& scope)
{
    kx_string path;
    kx_string var;
    if (!parse_path(varname, &path, &var)) {
        set_variable_raw(varname, val, scope);
        return;
    }
    // Unlike reading, writing by path has no fallback to the global object: without a character at
    // the path the value is dropped.
    as_object* target = find_target(as_value(path));
    if (target && target->is(AS_CHARACTER))
        target->set_member(kx_stringi(var), val);
}

void as_environment::set_variable_raw(const kx_string& varname, const as_value& val, const with_stack& scope)
{
    const kx_stringi& key = to_stringi(varname);
    // A with object takes the value only if it already has the member; otherwise the write passes
    // on outwards, and new names are not created on it.
    for (int i = scope.size(); i-- > 0;) {
        as_object* obj = scope[i].m_object.get_ptr();
        as_value current;
        if (obj && obj->get_member(key, &current)) {
            obj->set_member(key, val);
            return;
        }
    }

    const int local = find_local(varname, true);
    if (local >= 0) {
        m_locals[local].m_value = val;
        return;
    }

    // A name found nowhere becomes a member of the target, or a local when there is no target.
    if (as_object* target = m_target.get_ptr())
        target->set_member(key, val);
    else
        add_local(varname, val);
}

void as_environment::declare_local(const kx_string& varname)
{
    // Declaring a name again keeps its present value, whereas set_local overwrites it.
    if (find_local(varname, false) < 0)
        add_local(varname, as_value());
}

void as_environment::set_local(const kx_string& varname, const as_value& val)
{
    const int local = find_local(varname, false);
    if (local >= 0)
        m_locals[local].m_value = val;
    else
        add_local(varname, val);
}

void as_environment::add_local(const kx_string& varname, const as_value& val)
{
    // Copied first: the value may live in m_locals, which the append moves.
    const frame_slot slot(varname, val);
    m_locals.push_back(slot);
}

int as_environment::begin_call()
{
    // The count is taken before the unnamed barrier slot is added. With 5 locals it returns 5 and
    // leaves 6; end_call(5) later removes the barrier and everything added after it.
    const int count = m_locals.size();
    add_local(kx_string(), as_value());
    return count;
}

void as_environment::end_call(int local_count)
{
    // The count begin_call gave: the call's barrier is still in place.
    VDR_ASSERT(local_count >= 0 && local_count < m_locals.size());
    m_locals.resize(local_count);
}

root* as_environment::get_root()
{
    player* p = get_player();
    return p ? p->get_root() : nullptr;
}

kx_string get_full_url(const kx_string& workdir, const char* url)
{
    // A leading slash or a colon in second place, as in "C:", marks a full path. Testing url[0]
    // first keeps an empty url from being read past its end.
    if (url[0] == '/' || (url[0] != 0 && url[1] == ':'))
        return kx_string(url);
    kx_string full(workdir);
    // No separator is inserted, so workdir must end with its own: "movies/" and "a.swf" give
    // "movies/a.swf".
    full += url;
    return full;
}

int get_file_type(const char* url)
{
    const int32_t length = static_cast<int32_t>(std::strlen(url));
    // A bare ".swf" is exactly four characters long and so has no type.
    if (length <= 4)
        return 0;
    // The last four characters; a name ending in multi-byte characters has
    // fewer than four bytes there and matches nothing.
    const char* tail = url + length - 4;
    if (kx_string::stricmp(tail, ".swf") == 0)
        return 1;
    if (kx_string::stricmp(tail, ".jpg") == 0)
        return 2;
    if (kx_string::stricmp(tail, ".3ds") == 0)
        return 3;
    return 0;
}

const char* next_slash_or_dot(const char* word)
{
    for (const char* p = word; *p; ++p) {
        // A pair of dots is skipped as one unit: in "../a" the result is the slash at index 2,
        // while in "a.b" it is the dot at index 1.
        if (*p == '.' && p[1] == '.')
            ++p;
        else if (*p == '/' || *p == '.')
            return p;
    }
    return nullptr;
}

intptr_t as_environment::load_file(const char* url, const as_value& target_value)
{
    as_object* found = find_target(target_value);
    if (!found || !found->is(AS_CHARACTER))
        return 0;
    // Held for the rest of the call, since removing or replacing the target can drop the
    // references others have to it.
    smart_ptr<character> target(static_cast<character*>(found));

    // An empty url unloads: a target with a parent is removed from it, and one without a parent is
    // only emptied.
    if (url[0] == 0) {
        if (character* parent = target->get_parent())
            parent->remove_display_object(target.get_ptr());
        else
            target->clear_display_objects();
        return 0;
    }

    player* p = get_player();
    const kx_string full_url = get_full_url(kx_string(p ? p->get_workdir() : ""), url);
    switch (get_file_type(full_url.c_str())) {
    case 1: {
        movie_def_impl* def = p ? p->create_movie(full_url.c_str()) : nullptr;
        // The pointer travels as an integer, and 0 stands for no movie.
        return def ? reinterpret_cast<intptr_t>(target->replace_me(def)) : 0;
    }
    case 2:
        log_error("kxswf is not linked to jpeglib -- can't load jpeg image data!\n");
        return 0;
    case 3:
        log_error("kxswf is not linked to lib3ds -- can't load 3DS file\n");
        return 0;
    default:
        return 0;
    }
}

void as_environment::cut_references(const ref_cutter& cut, as_object_worklist& pending)
{
    if (cut.matches(m_target.get_ptr()))
        m_target = nullptr;

    // A matching value becomes undefined; any other object is queued for the caller to follow, so
    // this function itself does not recurse.
    auto cut_one = [&](as_value& val) {
        as_object* obj = val.to_object();
        if (!obj)
            return;
        if (cut.matches(obj))
            val.set_undefined();
        else
            pending.push_back(obj);
    };
    for (int i = 0; i < m_locals.size(); ++i)
        cut_one(m_locals[i].m_value);
    for (int i = 0; i < m_stack.size(); ++i)
        cut_one(m_stack[i]);
    for (as_value& reg : m_global_registers)
        cut_one(reg);
    for (int i = 0; i < m_local_registers.size(); ++i)
        cut_one(m_local_registers[i]);
}

void as_environment::clear_refs(as_object_visited* visited, as_object* victim)
{
    as_object_worklist pending;
    // Own references are dealt with first; the queued objects then go on with the same visited
    // set.
    cut_references(ref_cutter(victim), pending);
    for (int i = 0; i < pending.size(); ++i)
        pending[i]->clear_refs(visited, victim);
}

// Lists the objects held by the target, locals, stack and both kinds of registers. A new place
// that stores values must be added here and in cut_references.
void as_environment::mark_references(as_object_worklist& pending) const
{
    auto mark = [&](const as_value& val) {
        if (as_object* obj = val.to_object())
            pending.push_back(obj);
    };
    if (as_object* target = m_target.get_ptr())
        pending.push_back(target);
    for (int i = 0; i < m_locals.size(); ++i)
        mark(m_locals[i].m_value);
    for (int i = 0; i < m_stack.size(); ++i)
        mark(m_stack[i]);
    for (const as_value& reg : m_global_registers)
        mark(reg);
    for (int i = 0; i < m_local_registers.size(); ++i)
        mark(m_local_registers[i]);
}

void as_environment::this_alive()
{
    as_object_worklist pending;
    mark_references(pending);
    for (int i = 0; i < pending.size(); ++i)
        pending[i]->this_alive();
}

as_value& fn_call::arg(int n) const
{
    if (env && n >= 0 && n < arg_count) {
        // Arguments lie downwards from the first: with first_arg_index 7, arg(0) is slot 7 and
        // arg(2) is slot 5. The reference is to the stack slot itself, so writing to it changes
        // the stack.
        const int index = first_arg_index - n;
        if (index >= 0 && index < env->m_stack.size())
            return env->m_stack[index];
    }
    // A fresh undefined value each time, so that a caller's change to it
    // does not reach the next reader.
    static thread_local as_value s_undefined;
    s_undefined.set_undefined();
    s_undefined.set_flags(0);
    return s_undefined;
}

player* fn_call::get_player() const
{
    return env ? env->get_player() : nullptr;
}

root* fn_call::get_root() const
{
    return env ? env->get_root() : nullptr;
}
} // namespace kxswf
