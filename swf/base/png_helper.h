#ifndef KXSWF_PNG_HELPER_H_INCLUDED
#define KXSWF_PNG_HELPER_H_INCLUDED

#include <cstddef>

namespace kxswf
{
// Memory hooks for a PNG reader: the C library's functions.
void* png_memset(void* dst, int value, std::size_t count);
void* png_memcpy(void* dst, const void* src, std::size_t count);
int png_memcmp(const void* a, const void* b, std::size_t count);
std::size_t png_strlen(const char* text);
} // namespace kxswf

#endif
