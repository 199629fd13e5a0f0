// The methods every script object answers before its own members, and the
// global Object function.
#include "as_environment.h"
#include "as_function.h"
#include "as_object.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "character.h"
#include "character_def.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "player.h"

namespace kxswf
{
character_def* find_exported_resource(character* ch, const kx_string& name)
{
    // Each level's own definition first, then the parent's; the walk is
    // bounded by the display tree's depth.
    for (character* c = ch; c; c = c->get_parent()) {
        movie_definition* def = c->get_movie_definition();
        if (def && def->is(AS_MOVIE_DEFINITION_SUB)) {
            if (character_def* res = static_cast<movie_definition_sub*>(def)->get_exported_resource(name))
                return res;
        }
    }
    return nullptr;
}

void as_global_object_ctor(const fn_call& fn)
{
    fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_object(fn.get_player()));
}

void as_object_addproperty(const fn_call& fn)
{
    if (fn.arg_count != 3 || !fn.this_object) {
        fn.result->set_bool(false);
        return;
    }
    as_value prop(fn.arg(1), fn.arg(2));
    prop.set_flags(as_value::DONT_ENUM);
    fn.this_object->set_member(fn.arg(0).to_kx_stringi(), prop);
    fn.result->set_bool(true);
}

void as_object_registerclass(const fn_call& fn)
{
    fn.result->set_bool(false);
    if (fn.arg_count != 2)
        return;
    character* target = fn.env ? fn.env->get_target() : nullptr;
    if (!target)
        return;
    const kx_string name = fn.arg(0).to_kx_string();
    character_def* def = find_exported_resource(target, name);
    if (!def) {
        log_error("can't find exported resource '%s'\n", name.c_str());
        return;
    }
    if (fn.arg(1).is_function()) {
        def->set_registered_class_constructor(fn.arg(1));
        fn.result->set_bool(true);
    }
}

void as_object_hasownproperty(const fn_call& fn)
{
    if (fn.arg_count != 1 || !fn.this_object) {
        fn.result->set_bool(false);
        return;
    }
    fn.result->set_bool(fn.this_object->get_members().find_index(fn.arg(0).to_kx_stringi()) >= 0);
}

void as_object_watch(const fn_call& fn)
{
    if (fn.arg_count < 2 || !fn.this_object) {
        fn.result->set_bool(false);
        return;
    }
    const kx_string name = fn.arg(0).to_kx_string();
    const as_value user_data = fn.arg_count > 2 ? fn.arg(2) : as_value();
    fn.result->set_bool(fn.this_object->watch(name, fn.arg(1).to_function(), user_data));
}

void as_object_unwatch(const fn_call& fn)
{
    if (fn.arg_count != 1 || !fn.this_object) {
        fn.result->set_bool(false);
        return;
    }
    fn.result->set_bool(fn.this_object->unwatch(fn.arg(0).to_kx_string()));
}

void as_object_add_event_listener(const fn_call& fn)
{
    // Registers nothing: no event objects are ever sent. The lookups are kept
    // for what they touch (a getter on "flash" runs) and must not fail.
    if (fn.arg_count < 2 || !fn.this_object)
        return;
    as_object* global = fn.this_object->get_global();
    as_value flash;
    if (!global || !global->get_member(kx_stringi("flash"), &flash))
        return;
    as_object* package = flash.to_object();
    as_object* package_global = package ? package->get_global() : nullptr;
    as_value mouse_event;
    if (package_global)
        package_global->get_member(kx_stringi("MouseEvent"), &mouse_event);
}

void as_object_dump(const fn_call& fn)
{
    if (fn.this_object)
        fn.this_object->dump();
}
} // namespace kxswf
