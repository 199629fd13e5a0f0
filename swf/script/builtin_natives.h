#ifndef KXSWF_BUILTIN_NATIVES_H_INCLUDED
#define KXSWF_BUILTIN_NATIVES_H_INCLUDED

namespace kxswf
{
struct fn_call;

// Object methods (the standard method table of kind 0) and constructor.
void as_object_addproperty(const fn_call& fn);
void as_object_registerclass(const fn_call& fn);
void as_object_hasownproperty(const fn_call& fn);
void as_object_watch(const fn_call& fn);
void as_object_unwatch(const fn_call& fn);
void as_object_add_event_listener(const fn_call& fn);
void as_global_object_ctor(const fn_call& fn);

// Number and Boolean (kinds 2 and 3) and their constructors.
void as_number_to_string(const fn_call& fn);
void as_number_valueof(const fn_call& fn);
void as_boolean_to_string(const fn_call& fn);
void as_boolean_valueof(const fn_call& fn);
void as_global_number_ctor(const fn_call& fn);
void as_global_boolean_ctor(const fn_call& fn);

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
} // namespace kxswf

#endif
