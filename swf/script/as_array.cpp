#include "as_array.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "action_buffer.h"
#include "as_environment.h"
#include "kxswf_log.h"

namespace kxswf
{
as_array::as_array(player* player_ptr) : as_object(player_ptr)
{
    builtin_member(kx_stringi("toString"), as_value(as_array_tostring));
    builtin_member(kx_stringi("push"), as_value(as_array_push));
    builtin_member(kx_stringi("pop"), as_value(as_array_pop));
    builtin_member(kx_stringi("length"), as_value(as_value(as_array_length), as_value()));
    set_ctor(as_value(as_global_array_ctor));
}

int as_array::size()
{
    int count = 0;
    for (member_table::iterator it = m_members.begin(); it != m_members.end(); ++it) {
        if ((it->second.get_flags() & as_value::DONT_ENUM) == 0)
            ++count;
    }
    // Every push and pop counts the members, so a loop of them does work
    // that grows with the square of its length: the script pays for it.
    spend_work(m_members.size());
    return count;
}

void as_array::push(const as_value& val)
{
    set_member(kx_stringi(number_to_string(size())), val);
}

void as_array::pop(as_value* val)
{
    const kx_stringi name(number_to_string(size() - 1));
    as_value element;
    if (get_member(name, &element)) {
        *val = element;
        erase(name);
    }
}

void as_array::erase(const kx_stringi& name)
{
    m_members.remove(name);
}

const char* as_array::to_string()
{
    array<kx_stringi> names;
    for (member_table::iterator it = m_members.begin(); it != m_members.end(); ++it) {
        if ((it->second.get_flags() & as_value::DONT_ENUM) == 0)
            names.push_back(it->first);
    }
    // Names in case-insensitive text order: "10" sorts before "2". No two
    // member names are equal without regard to case, so any sort gives this
    // order; one in n log n steps, as an array of a million elements may
    // ask.
    // The walk, the sort and the join are the script's work.
    int64_t steps = m_members.size();
    for (int n = names.size(); n > 1; n >>= 1)
        steps += names.size();
    spend_work(steps);
    if (names.size() > 1)
        std::sort(&names[0], &names[0] + names.size(), [](const kx_stringi& a, const kx_stringi& b) {
            return kx_string::stricmp(a.c_str(), b.c_str()) < 0;
        });
    // Joined in a buffer that grows by doubling (a string grows by its
    // length), up to the longest string, where the join is cut.
    std::string text;
    for (int i = 0; i < names.size(); ++i) {
        as_value element;
        get_member(names[i], &element);
        const kx_string& piece = element.to_kx_string();
        const std::size_t comma = i + 1 < names.size() ? 1 : 0;
        if (text.size() + static_cast<std::size_t>(piece.length()) + comma >
            static_cast<std::size_t>(kx_string::MAX_LENGTH)) {
            kx_string::note_refused_growth();
            break;
        }
        text.append(piece.c_str(), static_cast<std::size_t>(piece.length()));
        text.append(comma, ',');
    }
    m_string_value = text.c_str();
    return m_string_value.c_str();
}

namespace
{
as_array* this_array(const fn_call& fn)
{
    return fn.this_object && fn.this_object->is(AS_ARRAY) ? static_cast<as_array*>(fn.this_object) : nullptr;
}
} // namespace

void as_array_tostring(const fn_call& fn)
{
    if (as_array* a = this_array(fn))
        fn.result->set_string(a->to_string());
}

void as_array_push(const fn_call& fn)
{
    as_array* a = this_array(fn);
    if (!a)
        return;
    if (fn.arg_count > 0)
        a->push(fn.arg(0));
    fn.result->set_double(a->size());
}

void as_array_pop(const fn_call& fn)
{
    if (as_array* a = this_array(fn))
        a->pop(fn.result);
}

void as_array_length(const fn_call& fn)
{
    if (as_array* a = this_array(fn))
        fn.result->set_double(a->size());
}

void as_global_array_ctor(const fn_call& fn)
{
    smart_ptr<as_array> a(new (swf::MEMHINT_DEFAULT) as_array(fn.get_player()));

    if (fn.arg_count == -1 && fn.first_arg_index == -1) {
        // The array literal: the count, then the elements, on the stack.
        as_environment* env = fn.env;
        if (env && env->m_stack.size() > 0) {
            const double n = env->m_stack[env->m_stack.size() - 1].to_number();
            env->m_stack.resize(env->m_stack.size() - 1);
            for (int i = 0; i < n && env->m_stack.size() > 0; ++i) {
                a->set_member(kx_stringi(number_to_string(i)), env->m_stack[env->m_stack.size() - 1]);
                env->m_stack.resize(env->m_stack.size() - 1);
            }
        }
    } else if (fn.arg_count == 1) {
        double n = fn.arg(0).to_number();
        if (n > MAX_ARRAY_CONSTRUCT_LENGTH) {
            log_error("Array: length %g cut to %d\n", n, MAX_ARRAY_CONSTRUCT_LENGTH);
            n = MAX_ARRAY_CONSTRUCT_LENGTH;
        }
        for (int i = 0; i < n; ++i)
            a->set_member(kx_stringi(number_to_string(i)), as_value());
    } else {
        for (int i = 0; i < fn.arg_count; ++i)
            a->set_member(kx_stringi(number_to_string(i)), fn.arg(i));
    }
    fn.result->set_as_object(a.get_ptr());
}
} // namespace kxswf
