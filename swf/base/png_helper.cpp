/*
 * Hands its arguments straight to the C library, whose rules therefore apply: png_memcpy needs
 * ranges that don't overlap, and png_strlen a terminated string.
 */
#include "png_helper.h"

#include <cstring>

namespace kxswf
{
void* png_memset(void* dst, int value, std::size_t count)
{
    return std::memset(dst, value, count);
}

void* png_memcpy(void* dst, const void* src, std::size_t count)
{
    return std::memcpy(dst, src, count);
}

int png_memcmp(const void* a, const void* b, std::size_t count)
{
    return std::memcmp(a, b, count);
}

std::size_t png_strlen(const char* text)
{
    return std::strlen(text);
}
} // namespace kxswf
