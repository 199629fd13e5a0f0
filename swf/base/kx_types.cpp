/*
 * Checks the byte order by reading four known characters as one integer.
 */
#include "kx_types.h"

#include <cstdint>
#include <cstring>

namespace kxswf
{
bool kx_types_validate()
{
    const char text[] = "1234";
    uint32_t word;
    std::memcpy(&word, text, sizeof(word));
    // '1' (0x31) has the lowest address, so a little-endian load puts it in the lowest byte.
    return word == 0x34333231u;
}
} // namespace kxswf
