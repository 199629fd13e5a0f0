/*
 * The clock is read once, when the object is made, and each getter derives its field from that
 * stored time. Getters called later on the same object therefore describe the same moment, and a
 * new Date is needed to see time move on.
 */
#include "as_date.h"

#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "kx_timer.h"
#include "kxswf_log.h"

namespace kxswf
{
namespace
{
// One getter per field; a this that is not a Date leaves the result alone.
template <int (*F)(uint64_t)>
void date_field(const fn_call& fn)
{
    // F is a template argument, so each instance is a plain function that fits the getter table.
    if (as_date* date = this_of_class<as_date>(fn, AS_DATE))
        fn.result->set_double(F(date->get_time()));
}

void as_date_gettime(const fn_call& fn)
{
    if (as_date* date = this_of_class<as_date>(fn, AS_DATE))
        fn.result->set_double(static_cast<double>(kx_timer::get_time(date->get_time())));
}
} // namespace

as_date::as_date(const fn_call& fn) : as_object(fn.get_player()), m_time(kx_timer::get_systime())
{
    // Arguments are only logged; the object still holds the current time.
    if (fn.arg_count >= 1)
        log_error("Additional parameters are not supported yet\n");
    struct getter
    {
        const char* name;
        as_c_function_ptr func;
    };
    // The table is shared, but its entries are installed on every instance. getTime has its own
    // function because F must return int.
    static const getter getters[] = {
        {"getDate", date_field<kx_timer::get_date>},
        {"getDay", date_field<kx_timer::get_day>},
        {"getFullYear", date_field<kx_timer::get_fullyear>},
        {"getHours", date_field<kx_timer::get_hours>},
        {"getMilliseconds", date_field<kx_timer::get_milli>},
        {"getMinutes", date_field<kx_timer::get_minutes>},
        {"getMonth", date_field<kx_timer::get_month>},
        {"getSeconds", date_field<kx_timer::get_seconds>},
        {"getTime", as_date_gettime},
        {"getYear", date_field<kx_timer::get_year>},
    };
    for (const getter& g : getters)
        builtin_member(kx_stringi(g.name), as_value(g.func));
}

void as_global_date_ctor(const fn_call& fn)
{
    fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_date(fn));
}
} // namespace kxswf
