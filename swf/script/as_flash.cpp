// The "flash" package tree: flash.geom's constructors and the one event
// constant.
#include "as_flash.h"

#include "builtin_natives.h"

namespace kxswf
{
namespace
{
// The builders' objects are held by the value that installs them.
void install(as_object* owner, const char* name, as_object* member)
{
    // Ownership passes to the member's value here, so a builder's result must not be deleted by
    // whoever installed it.
    owner->builtin_member(kx_stringi(name), as_value(member));
}
} // namespace

as_object* mouse_event_init(player* p)
{
    as_object* mouse_event = new (swf::MEMHINT_DEFAULT) as_mouse_event(p);
    mouse_event->builtin_member(kx_stringi("CLICK"), as_value("click"));
    return mouse_event;
}

as_object* event_init(player* p)
{
    as_object* events = new (swf::MEMHINT_DEFAULT) as_event(p);
    install(events, "MouseEvent", mouse_event_init(p));
    return events;
}

as_object* geom_init(player* p)
{
    as_object* geom = new (swf::MEMHINT_DEFAULT) as_object(p);
    // Script reaches this native function as flash.geom.Point.
    geom->builtin_member(kx_stringi("Point"), as_value(as_global_point_ctor));
    geom->builtin_member(kx_stringi("Matrix"), as_value(as_global_matrix_ctor));
    geom->builtin_member(kx_stringi("Transform"), as_value(as_global_transform_ctor));
    geom->builtin_member(kx_stringi("ColorTransform"), as_value(as_global_color_transform_ctor));
    return geom;
}

// Builds the tree from the leaves up, so that script finds the constant under
// flash.Events.MouseEvent.CLICK. The package object comes back as a raw pointer that nothing here
// holds; the caller has to store it in a value or a counted pointer.
as_object* flash_init(player* p)
{
    as_object* flash = new (swf::MEMHINT_DEFAULT) as_object(p);
    install(flash, "geom", geom_init(p));
    install(flash, "Events", event_init(p));
    return flash;
}
} // namespace kxswf
