// The built-in members of a player's global object.
#include "as_environment.h"
#include "as_object.h"
#include "as_array.h"
#include "as_value.h"
#include "builtin_natives.h"
#include "kx_timer.h"
#include "movie_library.h"
#include "player.h"

namespace kxswf
{
// The answer goes back through fn.result, not a return value. Scripts reach this as getVersion(),
// a call, while $version below is a plain string member.
void as_global_get_version(const fn_call& fn)
{
    fn.result->set_string(get_kxswf_version());
}

// Fills the global object with the names scripts find without importing anything. m_global must
// already hold its object, since the pointer is used here without a test.
void player::action_init()
{
    m_start_time = kx_timer::get_ticks();
    as_object* global = m_global.get_ptr();
    set_alive(global);
    // Asks for room for 64 members up front, over twice the 28 added below, so that registering
    // them need not grow the table step by step.
    global->get_members().set_raw_capacity(64);

    // In this order; names are matched without regard to case.
    global->builtin_member("trace", as_value(as_global_trace));
    // Entries of this kind store only a function; nothing is constructed until a script calls it.
    global->builtin_member("Object", as_value(as_global_object_ctor));
    global->builtin_member("Sound", as_value(as_global_sound_ctor));
    global->builtin_member("Array", as_value(as_global_array_ctor));
    global->builtin_member("MovieClip", as_value(as_global_movieclip_ctor));
    global->builtin_member("TextField", as_value(as_global_textfield_ctor));
    global->builtin_member("TextFormat", as_value(as_global_textformat_ctor));
    global->builtin_member("MovieClipLoader", as_value(as_global_mcloader_ctor));
    global->builtin_member("String", as_value(as_global_string_ctor));
    global->builtin_member("Number", as_value(as_global_number_ctor));
    global->builtin_member("Boolean", as_value(as_global_boolean_ctor));
    global->builtin_member("Color", as_value(as_global_color_ctor));
    global->builtin_member("Date", as_value(as_global_date_ctor));
    // Unlike the constructors, selection_init runs right here and its result becomes the member.
    // The same goes for math, Key, AsBroadcaster and flash, which also receive this player.
    global->builtin_member("Selection", as_value(selection_init(this)));
    global->builtin_member("ASSetPropFlags", as_value(as_global_assetpropflags));
    global->builtin_member("NetStream", as_value(as_global_netstream_ctor));
    global->builtin_member("NetConnection", as_value(as_global_netconnection_ctor));
    // Because case is ignored, the lower-case name also answers to a script's Math.
    global->builtin_member("math", as_value(math_init(this)));
    global->builtin_member("Key", as_value(key_init(this)));
    global->builtin_member("AsBroadcaster", as_value(broadcaster_init(this)));
    global->builtin_member("flash", as_value(flash_init(this)));
    global->builtin_member("setInterval", as_value(as_global_setinterval));
    global->builtin_member("clearInterval", as_value(as_global_clearinterval));
    global->builtin_member("getVersion", as_value(as_global_get_version));
    global->builtin_member("parseFloat", as_value(as_global_parse_float));
    global->builtin_member("parseInt", as_value(as_global_parse_int));
    global->builtin_member("isNaN", as_value(as_global_isnan));
    global->builtin_member("$version", as_value("kxSWF"));
}
} // namespace kxswf
