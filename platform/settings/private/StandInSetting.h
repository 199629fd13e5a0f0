// What the stand-ins' settings share: a value of the environment as a
// message shows it, and a switch that is 1 or 0, any other value said.
#ifndef QBX_STAND_IN_SETTING_H_INCLUDED
#define QBX_STAND_IN_SETTING_H_INCLUDED

#include <string>

namespace standin
{
//! The value as a message shows it: a byte outside printable ASCII, and the
//! backslash, as \xNN; at most 40 bytes, then "..." when there are more.
std::string shownValue(const char* text);

//! The switch NAME of the environment: true when it is "1"; false when it is
//! unset, empty or "0"; any other value is false too, and said on standard
//! error ("LIBRARY: NAME is 1 or 0, not 'VALUE': OFF") the first time it is
//! read, and again only once it has changed.
bool settingSwitch(const char* name, const char* library, const char* off);
} // namespace standin

#endif
