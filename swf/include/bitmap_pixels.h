#ifndef KXSWF_BITMAP_PIXELS_H_INCLUDED
#define KXSWF_BITMAP_PIXELS_H_INCLUDED

#include <cstdint>
#include <cstring>

namespace kxswf
{
//! A bitmap of four bytes a pixel (what bitmap_info::lock hands out) holds
//! 32-bit words 0xAARRGGBB in the machine's byte order, the layout the
//! engine's textures take; one of one byte a pixel holds alpha bytes.
//! Writes count pixels given as red, green, blue, alpha bytes in that layout.
inline void store_argb(unsigned char* dst, const unsigned char* rgba, int count)
{
    for (int i = 0; i < count; ++i, dst += 4, rgba += 4) {
        const uint32_t argb = (static_cast<uint32_t>(rgba[3]) << 24) | (static_cast<uint32_t>(rgba[0]) << 16) |
                              (static_cast<uint32_t>(rgba[1]) << 8) | rgba[2];
        std::memcpy(dst, &argb, 4);
    }
}
} // namespace kxswf

#endif
