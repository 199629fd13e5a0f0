// Stand-ins for the natives of the built-in script classes until those land:
// each logs its name once and leaves the result undefined. Remove an entry
// here when its real function is added.
#include "builtin_natives.h"

#include "as_object.h"
#include "kxswf_log.h"

namespace kxswf
{
namespace
{
// Says once per placeholder that it stands in.
void log_once(bool* logged, const char* name, const char* what)
{
    // The flag belongs to the calling function and comes in by pointer, so this one helper serves
    // the functions and the object factories alike. It is set before the message goes out and
    // nothing here clears it, which keeps a native that a script calls in every frame from filling
    // the log.
    if (!*logged) {
        *logged = true;
        // The two texts join into one line, such as "string_concat: not available in this build"
        // or "math_init: a plain object in this build".
        log_msg("%s: %s in this build\n", name, what);
    }
}
} // namespace

// Each expansion defines a whole function, so s_logged is a separate flag per native and a call to
// one does not silence another. #name turns the function's own name into the logged text. The call
// parameter is unnamed because neither the arguments nor the result is touched.
#define KXSWF_PLACEHOLDER_NATIVE(name)                                                                                 \
    void name(const fn_call&)                                                                                          \
    {                                                                                                                  \
        static bool s_logged = false;                                                                                  \
        log_once(&s_logged, #name, "not available");                                                                   \
    }

// Each name must match a declaration in builtin_natives.h. A second definition of the same
// function elsewhere would clash at link time, which is why as_global_trace, defined in
// global_trace.cpp, has no entry in this list.
KXSWF_PLACEHOLDER_NATIVE(as_object_addproperty)
KXSWF_PLACEHOLDER_NATIVE(as_object_registerclass)
KXSWF_PLACEHOLDER_NATIVE(as_object_hasownproperty)
KXSWF_PLACEHOLDER_NATIVE(as_object_watch)
KXSWF_PLACEHOLDER_NATIVE(as_object_unwatch)
KXSWF_PLACEHOLDER_NATIVE(as_object_add_event_listener)
KXSWF_PLACEHOLDER_NATIVE(as_global_object_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_number_to_string)
KXSWF_PLACEHOLDER_NATIVE(as_number_valueof)
KXSWF_PLACEHOLDER_NATIVE(as_boolean_to_string)
KXSWF_PLACEHOLDER_NATIVE(as_boolean_valueof)
KXSWF_PLACEHOLDER_NATIVE(as_global_number_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_global_boolean_ctor)
KXSWF_PLACEHOLDER_NATIVE(string_to_string)
KXSWF_PLACEHOLDER_NATIVE(string_from_char_code)
KXSWF_PLACEHOLDER_NATIVE(string_char_code_at)
KXSWF_PLACEHOLDER_NATIVE(string_concat)
KXSWF_PLACEHOLDER_NATIVE(string_index_of)
KXSWF_PLACEHOLDER_NATIVE(string_last_index_of)
KXSWF_PLACEHOLDER_NATIVE(string_slice)
KXSWF_PLACEHOLDER_NATIVE(string_split)
KXSWF_PLACEHOLDER_NATIVE(string_substring)
KXSWF_PLACEHOLDER_NATIVE(string_substr)
KXSWF_PLACEHOLDER_NATIVE(string_to_lowercase)
KXSWF_PLACEHOLDER_NATIVE(string_to_uppercase)
KXSWF_PLACEHOLDER_NATIVE(string_char_at)
KXSWF_PLACEHOLDER_NATIVE(string_length)
KXSWF_PLACEHOLDER_NATIVE(as_global_string_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_global_sound_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_global_textfield_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_global_textformat_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_global_mcloader_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_global_color_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_global_date_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_global_assetpropflags)
KXSWF_PLACEHOLDER_NATIVE(as_global_netstream_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_global_netconnection_ctor)
KXSWF_PLACEHOLDER_NATIVE(as_global_setinterval)
KXSWF_PLACEHOLDER_NATIVE(as_global_clearinterval)
KXSWF_PLACEHOLDER_NATIVE(as_global_parse_float)
KXSWF_PLACEHOLDER_NATIVE(as_global_parse_int)
KXSWF_PLACEHOLDER_NATIVE(as_global_isnan)

// Global objects: a plain object each until their classes land.
#define KXSWF_PLACEHOLDER_OBJECT(name)                                                                                 \
    as_object* name(player* p)                                                                                         \
    {                                                                                                                  \
        static bool s_logged = false;                                                                                  \
        log_once(&s_logged, #name, "a plain object");                                                                  \
        return new (swf::MEMHINT_DEFAULT) as_object(p);                                                                \
    }

KXSWF_PLACEHOLDER_OBJECT(selection_init)
KXSWF_PLACEHOLDER_OBJECT(math_init)
KXSWF_PLACEHOLDER_OBJECT(key_init)
KXSWF_PLACEHOLDER_OBJECT(broadcaster_init)
KXSWF_PLACEHOLDER_OBJECT(flash_init)

void key_object_transition(as_object*, int code, bool down)
{
    // Unlike the placeholders above, this logs on each call, with no once-only flag. The key
    // object is ignored, so no listener hears of the key; code 65 with down true logs "key 65 down
    // not recorded in this build".
    log_msg("key_object_transition: key %d %s not recorded in this build\n", code, down ? "down" : "up");
}
} // namespace kxswf
