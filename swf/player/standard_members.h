#ifndef KXSWF_STANDARD_MEMBERS_H_INCLUDED
#define KXSWF_STANDARD_MEMBERS_H_INCLUDED

#include <array>
#include <cstddef>
#include <cstdint>

#include "as_value.h"
#include "kx_string.h"

namespace kxswf
{
class as_object;

//! Built-in member names that display objects and variable lookup switch on.
enum as_standard_member
{
    M_INVALID_MEMBER = -1,
    M_X = 0,
    M_Y,
    M_XSCALE,
    M_YSCALE,
    M_CURRENTFRAME,
    M_TOTALFRAMES,
    M_ALPHA,
    M_VISIBLE,
    M_WIDTH,
    M_HEIGHT,
    M_ROTATION,
    M_TARGET,
    M_FRAMESLOADED,
    M_NAME,
    M_DROPTARGET,
    M_URL,
    M_HIGHQUALITY,
    M_FOCUSRECT,
    M_SOUNDBUFTIME,
    M_XMOUSE,
    M_YMOUSE,
    M_PARENT,
    M_TEXT,
    M_HTMLTEXT,
    M_TEXTWIDTH,
    M_TEXTHEIGHT,
    M_TEXTCOLOR,
    M_BORDER,
    M_MULTILINE,
    M_WORDWRAP,
    M_TYPE,
    M_BACKGROUNDCOLOR,
    M_THIS_PROPERTY, // "_this"
    M_THIS,
    M_ROOT,
    M_DOT,
    M_DOTDOT,
    M_LEVEL0,
    M_GLOBAL,
    M_ENABLED,
    AS_STANDARD_MEMBER_COUNT
};

//! The kinds of standard method tables.
enum builtin_object
{
    BUILTIN_OBJECT_METHOD = 0,
    BUILTIN_SPRITE_METHOD = 1,
    BUILTIN_NUMBER_METHOD = 2,
    BUILTIN_BOOLEAN_METHOD = 3,
    BUILTIN_STRING_METHOD = 4,
    BUILTIN_COUNT
};

namespace detail
{
// The longest standard name, "backgroundColor".
constexpr int32_t MAX_STANDARD_NAME_LENGTH = 15;
// Per name length, one bit for each first character (folded to lower case,
// modulo 64) that standard names of that length begin with: nearly every
// other name is told apart here without hashing.
extern const std::array<uint64_t, MAX_STANDARD_NAME_LENGTH + 1> s_standard_name_first_chars;

constexpr uint64_t first_char_bit(char first)
{
    const unsigned c = static_cast<unsigned char>(first);
    return uint64_t(1) << ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) & 63u);
}

as_standard_member find_standard_member(const kx_stringi& name);
} // namespace detail

//! The member's number, compared without regard to case; M_INVALID_MEMBER
//! for any other name. Builds the table on first use.
inline as_standard_member get_standard_member(const kx_stringi& name)
{
    const int32_t n = name.length();
    if (n > detail::MAX_STANDARD_NAME_LENGTH || (detail::s_standard_name_first_chars[static_cast<std::size_t>(n)] &
                                                 detail::first_char_bit(name.c_str()[0])) == 0)
        return M_INVALID_MEMBER;
    return detail::find_standard_member(name);
}
//! Builds the standard member table when it is empty. The first player does
//! it under the player lock, so that players made on other threads find it
//! built.
void standard_property_map_init();
//! Frees the standard member table; the next query builds it again.
void clear_standard_property_map();

//! Number of the properties that get_property and set_property address.
constexpr int PROPERTY_COUNT = 22;
//! Reads the numbered property (0 "_x" to 21 "_ymouse") through the
//! object's get_member; undefined, with a log line, for another number.
as_value get_property(as_object* obj, int prop_number);
//! Writes the numbered property through the object's set_member; another
//! number changes nothing and logs.
void set_property(as_object* obj, int prop_number, const as_value& val);

namespace detail
{
// Per table, one bit for each (length, first letter) pair of its names:
// most lookups miss, and most misses end at this test without hashing.
extern uint64_t s_builtin_name_filter[BUILTIN_COUNT];

inline uint64_t builtin_filter_bit(const kx_stringi& name)
{
    unsigned char first = static_cast<unsigned char>(name.c_str()[0]);
    if (first >= 'A' && first <= 'Z')
        first = static_cast<unsigned char>(first + ('a' - 'A'));
    return uint64_t(1) << ((static_cast<uint32_t>(name.length()) * 31u + first) & 63u);
}

bool get_builtin_from_table(builtin_object kind, const kx_stringi& name, as_value* val);
bool get_builtin_from_table(builtin_object kind, const kx_stringi& name, uint32_t h, as_value* val);
} // namespace detail

//! False when the kind's table cannot hold the name; true says nothing.
inline bool may_be_builtin(builtin_object kind, const kx_stringi& name)
{
    return kind >= 0 && kind < BUILTIN_COUNT &&
           (detail::s_builtin_name_filter[kind] & detail::builtin_filter_bit(name)) != 0;
}

//! True when the kind's table holds the name; the value is copied to val
//! when val is not null.
inline bool get_builtin(builtin_object kind, const kx_stringi& name, as_value* val)
{
    return may_be_builtin(kind, name) && detail::get_builtin_from_table(kind, name, val);
}
//! The same with the name's hash from the member tables' compute_hash,
//! which the method tables share.
inline bool get_builtin(builtin_object kind, const kx_stringi& name, uint32_t h, as_value* val)
{
    return may_be_builtin(kind, name) && detail::get_builtin_from_table(kind, name, h, val);
}
//! Creates the kind's empty table when it has none.
void new_standard_method_map(builtin_object kind);
//! Fills the tables. Called by the first player, under the player lock.
void standard_method_map_init();
//! Frees the tables. Called when the last player goes, under the player lock.
void clear_standard_method_map();
//! Adds or replaces one method of a kind's table (creating the table).
void set_builtin(builtin_object kind, const kx_stringi& name, const as_value& val);
} // namespace kxswf

#endif
