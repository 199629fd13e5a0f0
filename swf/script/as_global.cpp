// The global functions ASSetPropFlags, setInterval and clearInterval, and
// the interval timer.
#include "as_environment.h"
#include "as_timer.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "character.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "player.h"
#include "root.h"

namespace kxswf
{
namespace
{
// The SWF version of the player's root movie; 0 without one.
int root_movie_version(player* p)
{
    root* r = p ? p->get_root() : nullptr;
    as_object* movie = r ? r->get_root_movie() : nullptr;
    if (!movie || !movie->is(AS_CHARACTER))
        return 0;
    movie_definition* def = static_cast<character*>(movie)->get_movie_definition();
    return def ? def->get_version() : 0;
}

void change_flags(as_value* member, int32_t set, int32_t clear)
{
    // Clearing comes first, so a bit in both masks ends up set: flags 3 with set 1 and clear 7
    // give 1.
    member->set_flags((member->get_flags() & ~clear) | set);
}
} // namespace

void as_global_assetpropflags(const fn_call& fn)
{
    const int version = root_movie_version(fn.get_player());
    as_object* target = fn.arg(0).to_object();
    if (!target) {
        log_error("error: assetpropflags for NULL object\n");
        return;
    }
    as_object* names = fn.arg(1).to_object();
    int32_t set = to_int32(fn.arg(2)) & 7;
    // The version matters only for exactly three arguments: version 5 then clears the three low
    // bits before setting, other versions clear nothing.
    int32_t clear = fn.arg_count == 3 ? (version == 5 ? 7 : 0) : to_int32(fn.arg(3)) & 7;
    // Two empty masks are a request of their own: bit 1 is set on the target's whole member table,
    // whatever names were passed.
    if (set == 0 && clear == 0) {
        set = 1;
        names = nullptr;
    }
    as_object::member_table& members = target->get_members();
    if (!names) {
        for (auto it = members.begin(); it != members.end(); ++it)
            change_flags(&it->second, set, clear);
        return;
    }
    // The names are the values of this object's members, not their keys. Entries that are not
    // strings, and names the target lacks, are skipped; no member is created.
    as_object::member_table& list = names->get_members();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!it->second.is_string())
            continue;
        auto found = members.find(it->second.to_kx_stringi());
        if (found != members.end())
            change_flags(&found->second, set, clear);
    }
}

// Arguments 0 to 2 are the object, the method name and the interval; the rest are kept for the
// timed function. setInterval(clip, "tick", 500, 7) gives an interval of 0.5 seconds and the
// single kept argument 7. Without a root the timer is not registered as a listener.
as_timer::as_timer(const as_value& func, double interval_ms, const fn_call& fn)
    : as_object(fn.get_player()), m_interval(static_cast<float>(interval_ms) / 1000.0f), m_function(func),
      m_elapsed(0.0f)
{
    for (int i = 3; i < fn.arg_count; ++i)
        m_args.push_back(fn.arg(i));
    if (root* r = get_root())
        r->get_listeners().add(this);
}

as_timer::~as_timer() {}

void as_timer::clear()
{
    if (root* r = get_root())
        r->get_listeners().remove(this);
}

// The function and its kept arguments may be referenced from nowhere else, so the timer has to
// report them to the collector itself.
void as_timer::mark_references(as_object_worklist& pending)
{
    as_object::mark_references(pending);
    mark_value(m_function, pending);
    for (int i = 0; i < m_args.size(); ++i)
        mark_value(m_args[i], pending);
}

void as_timer::cut_references(const ref_cutter& cut, as_object_worklist& pending)
{
    as_object::cut_references(cut, pending);
    cut_value(m_function, cut, pending);
    for (int i = 0; i < m_args.size(); ++i)
        cut_value(m_args[i], cut, pending);
}

void as_global_setinterval(const fn_call& fn)
{
    // Set first, so that the early returns below hand null to the script.
    fn.result->set_as_object(nullptr);
    if (fn.arg_count < 3)
        return;
    // The method is looked up once, now: the timer receives the function found, not its name.
    as_object* obj = fn.arg(0).to_object();
    as_value method;
    if (!obj || !obj->get_member(fn.arg(1).to_kx_stringi(), &method) || !method.is_function())
        return;
    fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_timer(method, fn.arg(2).to_number(), fn));
}

void as_global_clearinterval(const fn_call& fn)
{
    // Any other argument count is ignored, as is a value that holds no timer.
    if (fn.arg_count != 1)
        return;
    if (as_timer* timer = object_of_class<as_timer>(fn.arg(0), AS_TIMER))
        timer->clear();
}
} // namespace kxswf
