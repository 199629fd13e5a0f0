/*
 * Keeps two kinds of case-insensitive name tables: one maps standard member names to their enum
 * numbers, the other holds built-in method values per kind. Queries come through inline tests in
 * the header, which reject most names by length and first character, and only the remainder reach
 * the hash lookups here. The member filter is computed at compile time, while the method filter
 * grows with the tables and is reset with them. Both sets can be cleared and built again.
 */
#include "standard_members.h"

#include <array>

#include "as_value.h"
#include "builtin_natives.h"
#include "container.h"
#include "sprite_instance.h"

namespace kxswf
{
namespace
{
typedef hash<kx_stringi, int32_t, stringi_hash_functor> standard_property_map;
typedef hash<kx_stringi, as_value, stringi_hash_functor> standard_method_map;

standard_property_map s_standard_property_map;
// Owned here. An entry stays null until new_standard_method_map creates the table, and lookups
// treat null as a miss.
standard_method_map* s_standard_method_map[BUILTIN_COUNT] = {};
// The kind's table must already exist, since the pointer is used unchecked.
void add_builtin(builtin_object kind, const kx_stringi& name, const as_value& val)
{
    s_standard_method_map[kind]->set(name, val);
    // Without this bit get_builtin would miss the name although the table holds it. For "length"
    // it is bit (6 * 31 + 108) & 63 = 38. Names may share a bit, which costs a lookup but never a
    // wrong answer.
    detail::s_builtin_name_filter[kind] |= detail::builtin_filter_bit(name);
}

// The order must match as_standard_member, because the index becomes the enum value: "_x" is 0 and
// "enabled" is 39.
constexpr const char* s_standard_member_names[AS_STANDARD_MEMBER_COUNT] = {
    "_x",          "_y",       "_xscale",      "_yscale",         "_currentframe", "_totalframes",  "_alpha",
    "_visible",    "_width",   "_height",      "_rotation",       "_target",       "_framesloaded", "_name",
    "_droptarget", "_url",     "_highquality", "_focusrect",      "_soundbuftime", "_xmouse",       "_ymouse",
    "_parent",     "text",     "htmlText",     "textWidth",       "textHeight",    "textColor",     "border",
    "multiline",   "wordWrap", "type",         "backgroundColor", "_this",         "this",          "_root",
    ".",           "..",       "_level0",      "_global",         "enabled"};

constexpr int32_t name_length(const char* name)
{
    int32_t n = 0;
    while (name[n])
        ++n;
    return n;
}

constexpr std::array<uint64_t, detail::MAX_STANDARD_NAME_LENGTH + 1> standard_name_first_chars()
{
    std::array<uint64_t, detail::MAX_STANDARD_NAME_LENGTH + 1> bits = {};
    // "text", "type" and "this" all set bit 116 & 63 = 52 of entry 4. A name longer than
    // MAX_STANDARD_NAME_LENGTH would index past the array and stop the compile.
    for (const char* name : s_standard_member_names)
        bits[static_cast<std::size_t>(name_length(name))] |= detail::first_char_bit(name[0]);
    return bits;
}
} // namespace

void standard_property_map_init()
{
    if (s_standard_property_map.size() != 0)
        return;
    s_standard_property_map.set_raw_capacity(64);
    for (int32_t i = 0; i < AS_STANDARD_MEMBER_COUNT; ++i)
        s_standard_property_map.add(kx_stringi(s_standard_member_names[i]), i);
}

namespace detail
{
// The header's extern declaration gives this constant external linkage, which the inline
// get_standard_member needs.
constexpr std::array<uint64_t, MAX_STANDARD_NAME_LENGTH + 1> s_standard_name_first_chars = standard_name_first_chars();

// Names that merely pass the filter end here too: "_zoom" shares its length and first character
// with "_name", is not found, and leaves the preset M_INVALID_MEMBER.
as_standard_member find_standard_member(const kx_stringi& name)
{
    standard_property_map_init();
    int32_t member = M_INVALID_MEMBER;
    s_standard_property_map.get(name, &member);
    return static_cast<as_standard_member>(member);
}
} // namespace detail

void clear_standard_property_map()
{
    s_standard_property_map.clear();
}

namespace detail
{
uint64_t s_builtin_name_filter[BUILTIN_COUNT] = {};

bool get_builtin_from_table(builtin_object kind, const kx_stringi& name, as_value* val)
{
    return get_builtin_from_table(kind, name, standard_method_map::compute_hash(name), val);
}

bool get_builtin_from_table(builtin_object kind, const kx_stringi& name, uint32_t h, as_value* val)
{
    const standard_method_map* table = s_standard_method_map[kind];
    return table && table->get(name, h, val);
}
} // namespace detail

void new_standard_method_map(builtin_object kind)
{
    // An existing table is kept, so entries added before a repeated call survive.
    if (!s_standard_method_map[kind])
        s_standard_method_map[kind] = new (swf::MEMHINT_DEFAULT) standard_method_map;
}

void set_builtin(builtin_object kind, const kx_stringi& name, const as_value& val)
{
    new_standard_method_map(kind);
    add_builtin(kind, name, val);
}

void standard_method_map_init()
{
    struct method
    {
        builtin_object kind;
        const char* name;
        as_c_function_ptr func;
    };
    static const method s_methods[] = {
        {BUILTIN_OBJECT_METHOD, "addProperty", as_object_addproperty},
        {BUILTIN_OBJECT_METHOD, "registerClass", as_object_registerclass},
        {BUILTIN_OBJECT_METHOD, "hasOwnProperty", as_object_hasownproperty},
        {BUILTIN_OBJECT_METHOD, "watch", as_object_watch},
        {BUILTIN_OBJECT_METHOD, "unwatch", as_object_unwatch},
        {BUILTIN_OBJECT_METHOD, "addEventListener", as_object_add_event_listener},
        {BUILTIN_NUMBER_METHOD, "toString", as_number_to_string},
        {BUILTIN_NUMBER_METHOD, "valueOf", as_number_valueof},
        {BUILTIN_BOOLEAN_METHOD, "toString", as_boolean_to_string},
        {BUILTIN_BOOLEAN_METHOD, "valueOf", as_boolean_valueof},
        {BUILTIN_STRING_METHOD, "toString", string_to_string},
        {BUILTIN_STRING_METHOD, "fromCharCode", string_from_char_code},
        {BUILTIN_STRING_METHOD, "charCodeAt", string_char_code_at},
        {BUILTIN_STRING_METHOD, "concat", string_concat},
        {BUILTIN_STRING_METHOD, "indexOf", string_index_of},
        {BUILTIN_STRING_METHOD, "lastIndexOf", string_last_index_of},
        {BUILTIN_STRING_METHOD, "slice", string_slice},
        {BUILTIN_STRING_METHOD, "split", string_split},
        {BUILTIN_STRING_METHOD, "substring", string_substring},
        {BUILTIN_STRING_METHOD, "substr", string_substr},
        {BUILTIN_STRING_METHOD, "toLowerCase", string_to_lowercase},
        {BUILTIN_STRING_METHOD, "toUpperCase", string_to_uppercase},
        {BUILTIN_STRING_METHOD, "charAt", string_char_at},
    };
    // Kinds in the order 0, 2, 3, 4, 1; the movie-clip table (1) is filled
    // by the movie clips' own code.
    new_standard_method_map(BUILTIN_OBJECT_METHOD);
    new_standard_method_map(BUILTIN_NUMBER_METHOD);
    new_standard_method_map(BUILTIN_BOOLEAN_METHOD);
    new_standard_method_map(BUILTIN_STRING_METHOD);
    new_standard_method_map(BUILTIN_SPRITE_METHOD);
    // The tables must be created before this loop, as add_builtin does not create them.
    for (const method& m : s_methods)
        add_builtin(m.kind, kx_stringi(m.name), as_value(m.func));
    // Built from two values, so it does not fit a row of s_methods, which holds a single function
    // pointer.
    add_builtin(BUILTIN_STRING_METHOD, kx_stringi("length"), as_value(as_value(string_length), as_value()));
    sprite_method_map_init();
}

void clear_standard_method_map()
{
    for (int kind = 0; kind < BUILTIN_COUNT; ++kind) {
        delete s_standard_method_map[kind];
        // Null makes later lookups miss and lets new_standard_method_map create the table afresh.
        s_standard_method_map[kind] = nullptr;
        detail::s_builtin_name_filter[kind] = 0;
    }
}
} // namespace kxswf
