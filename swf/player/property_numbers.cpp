// The properties that the get-property and set-property actions address by
// number.
#include "as_object.h"
#include "kx_string.h"
#include "kxswf_log.h"
#include "standard_members.h"

namespace kxswf
{
namespace
{
// From 19 on the numbers differ from the standard members: 19 names no
// member, 20 and 21 are the mouse coordinates.
const kx_string s_property_names[PROPERTY_COUNT] = {
    "_x",           "_y",           "_xscale",       "_yscale",       "_currentframe",
    "_totalframes", "_alpha",       "_visible",      "_width",        "_height",
    "_rotation",    "_target",      "_framesloaded", "_name",         "_droptarget",
    "_url",         "_highquality", "_focusrect",    "_soundbuftime", "@@ mystery quality member",
    "_xmouse",      "_ymouse"};
} // namespace

as_value get_property(as_object* obj, int prop_number)
{
    as_value val;
    if (static_cast<unsigned>(prop_number) >= static_cast<unsigned>(PROPERTY_COUNT)) {
        log_error("error: invalid property query, property number %d\n", prop_number);
        return val;
    }
    if (obj)
        obj->get_member(kx_stringi(s_property_names[prop_number]), &val);
    return val;
}

void set_property(as_object* obj, int prop_number, const as_value& val)
{
    if (static_cast<unsigned>(prop_number) >= static_cast<unsigned>(PROPERTY_COUNT)) {
        log_error("error: invalid set_property, property number %d\n", prop_number);
        return;
    }
    if (obj)
        obj->set_member(kx_stringi(s_property_names[prop_number]), val);
}
} // namespace kxswf
