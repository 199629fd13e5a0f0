#ifndef KXSWF_BUILTIN_NATIVES_H_INCLUDED
#define KXSWF_BUILTIN_NATIVES_H_INCLUDED

#include <cstdint>

namespace kxswf
{
class as_object;
class as_value;
class kx_string;
class player;
struct fn_call;

// Object methods (the standard method table of kind 0) and constructor.
void as_object_addproperty(const fn_call& fn);
void as_object_registerclass(const fn_call& fn);
void as_object_hasownproperty(const fn_call& fn);
void as_object_watch(const fn_call& fn);
void as_object_unwatch(const fn_call& fn);
void as_object_add_event_listener(const fn_call& fn);
//! Dumps the this object; reachable from no table.
void as_object_dump(const fn_call& fn);
void as_global_object_ctor(const fn_call& fn);

// Number and Boolean (kinds 2 and 3) and their constructors.
void as_number_to_string(const fn_call& fn);
void as_number_valueof(const fn_call& fn);
void as_boolean_to_string(const fn_call& fn);
void as_boolean_valueof(const fn_call& fn);
void as_global_number_ctor(const fn_call& fn);
void as_global_boolean_ctor(const fn_call& fn);

//! Whole-text parses: at least one character consumed and nothing left over
//! (leading blanks are skipped, trailing ones fail). The output is written
//! even on failure; the integer form is base 10, saturated to 32 bits.
bool string_to_number(int32_t* result, const char* str);
bool string_to_number(double* result, const char* str);

// String (kind 4) and its constructor.
void string_to_string(const fn_call& fn);
void string_from_char_code(const fn_call& fn);
void string_char_code_at(const fn_call& fn);
void string_concat(const fn_call& fn);
void string_index_of(const fn_call& fn);
void string_last_index_of(const fn_call& fn);
void string_slice(const fn_call& fn);
void string_split(const fn_call& fn);
void string_substring(const fn_call& fn);
void string_substr(const fn_call& fn);
void string_to_lowercase(const fn_call& fn);
void string_to_uppercase(const fn_call& fn);
void string_char_at(const fn_call& fn);
void string_length(const fn_call& fn);
void as_global_string_ctor(const fn_call& fn);

// The other globals of the global object.
void as_global_trace(const fn_call& fn);
void as_global_sound_ctor(const fn_call& fn);
void as_global_movieclip_ctor(const fn_call& fn);
void as_global_textfield_ctor(const fn_call& fn);
void as_global_textformat_ctor(const fn_call& fn);
void as_global_mcloader_ctor(const fn_call& fn);
void as_global_color_ctor(const fn_call& fn);
void as_global_date_ctor(const fn_call& fn);
void as_global_assetpropflags(const fn_call& fn);
void as_global_netstream_ctor(const fn_call& fn);
void as_global_netconnection_ctor(const fn_call& fn);
void as_global_setinterval(const fn_call& fn);
void as_global_clearinterval(const fn_call& fn);
//! The player's version text.
void as_global_get_version(const fn_call& fn);
void as_global_parse_float(const fn_call& fn);
void as_global_parse_int(const fn_call& fn);
void as_global_isnan(const fn_call& fn);
//! Installed under no global name.
void as_global_xmlsock_ctor(const fn_call& fn);

// Constructors of the flash.geom package.
void as_global_point_ctor(const fn_call& fn);
void as_global_matrix_ctor(const fn_call& fn);
void as_global_transform_ctor(const fn_call& fn);
void as_global_color_transform_ctor(const fn_call& fn);

// Global objects, each new for the player; the caller takes the reference.
as_object* selection_init(player* p);
as_object* math_init(player* p);
as_object* key_init(player* p);
as_object* broadcaster_init(player* p);
as_object* flash_init(player* p);
as_object* geom_init(player* p);
as_object* event_init(player* p);
as_object* mouse_event_init(player* p);

//! Records a key transition on the script Key object (class AS_KEY) and
//! notifies its listeners.
void key_object_transition(as_object* key, int code, bool down);
} // namespace kxswf

#endif
