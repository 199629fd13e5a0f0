/*
 * Reads on/off switches from the environment and reports other values on standard error, made
 * printable first.
 */
#include "StandInSetting.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace standin
{
std::string shownValue(const char* text)
{
    constexpr std::size_t LIMIT = 40;
    std::string shown;
    std::size_t i = 0;
    // The limit counts bytes read, not characters written: a tab becomes the four characters \x09
    // but uses up one of the 40.
    for (; text && text[i] && i < LIMIT; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7f && b != '\\') {
            shown += static_cast<char>(b);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            shown += hex;
        }
    }
    return text && text[i] ? shown + "..." : shown;
}

bool settingSwitch(const char* name, const char* library, const char* off)
{
    const char* value = std::getenv(name);
    if (!value || !*value || std::strcmp(value, "0") == 0)
        return false;
    if (std::strcmp(value, "1") == 0)
        return true;
    // The switches are read at every call, from more than one thread.
    static std::mutex lock;
    static std::map<std::string, std::string> said;
    const std::lock_guard<std::mutex> held(lock);
    // A new name starts with an empty string, which value cannot be here, so the first bad value
    // is reported. A 1 or 0 in between does not reset this, so the same bad value coming back
    // stays quiet.
    std::string& last = said[name];
    if (last != value) {
        last = value;
        std::fprintf(stderr, "%s: %s is 1 or 0, not '%s': %s\n", library, name, shownValue(value).c_str(), off);
    }
    return false;
}
} // namespace standin
