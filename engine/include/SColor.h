#ifndef VDR_S_COLOR_H_INCLUDED
#define VDR_S_COLOR_H_INCLUDED

#include "EColorFormat.h"
#include "vdrTypes.h"

namespace vdr
{
namespace video
{

//! A colour in one 32-bit word 0xAARRGGBB, also the layout of the pixel
//! format ECF_A8R8G8B8.
class SColor
{
public:
    constexpr SColor() : color(0) {}
    constexpr SColor(u32 clr) : color(clr) {}
    constexpr SColor(u32 a, u32 r, u32 g, u32 b)
        : color(((a & 0xff) << 24) | ((r & 0xff) << 16) | ((g & 0xff) << 8) | (b & 0xff))
    {}

    constexpr u32 getAlpha() const { return color >> 24; }
    constexpr u32 getRed() const { return (color >> 16) & 0xff; }
    constexpr u32 getGreen() const { return (color >> 8) & 0xff; }
    constexpr u32 getBlue() const { return color & 0xff; }

    void setAlpha(u32 a) { color = ((a & 0xff) << 24) | (color & 0x00ffffff); }
    void setRed(u32 r) { color = ((r & 0xff) << 16) | (color & 0xff00ffff); }
    void setGreen(u32 g) { color = ((g & 0xff) << 8) | (color & 0xffff00ff); }
    void setBlue(u32 b) { color = (b & 0xff) | (color & 0xffffff00); }
    void set(u32 a, u32 r, u32 g, u32 b) { color = SColor(a, r, g, b).color; }
    void set(u32 col) { color = col; }

    bool operator==(const SColor& other) const { return color == other.color; }
    bool operator!=(const SColor& other) const { return color != other.color; }

    //! This colour weighted by d and the other by 1 - d (d clamped to 0..1),
    //! each channel computed in float and truncated toward zero.
    SColor getInterpolated(const SColor& other, f32 d) const
    {
        if (!(d > 0.f))
            d = 0.f;
        else if (d > 1.f)
            d = 1.f;
        const f32 inv = 1.f - d;
        return SColor(core::sat_cast<u32>(getAlpha() * d + other.getAlpha() * inv),
                      core::sat_cast<u32>(getRed() * d + other.getRed() * inv),
                      core::sat_cast<u32>(getGreen() * d + other.getGreen() * inv),
                      core::sat_cast<u32>(getBlue() * d + other.getBlue() * inv));
    }

    u32 color;
};

//! A colour as four floats, red, green, blue, alpha, each normally in 0..1.
class SColorf
{
public:
    constexpr SColorf() : r(0.f), g(0.f), b(0.f), a(1.f) {}
    constexpr SColorf(f32 red, f32 green, f32 blue, f32 alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}
    SColorf(SColor c) : r(c.getRed() / 255.f), g(c.getGreen() / 255.f), b(c.getBlue() / 255.f), a(c.getAlpha() / 255.f)
    {}

    f32 r;
    f32 g;
    f32 b;
    f32 a;
};

// Single-pixel packing rules shared by the images, the blitter and the
// colour converters.

//! 0xAARRGGBB to A1R5G5B5: the top bits of each channel, alpha bit = alpha >= 128.
inline u16 A8R8G8B8toA1R5G5B5(u32 c)
{
    return static_cast<u16>(((c & 0x80000000u) >> 16) | ((c & 0x00F80000u) >> 9) | ((c & 0x0000F800u) >> 6) |
                            ((c & 0x000000F8u) >> 3));
}

//! 0xAARRGGBB to R5G6B5.
inline u16 A8R8G8B8toR5G6B5(u32 c)
{
    return static_cast<u16>(((c & 0x00F80000u) >> 8) | ((c & 0x0000FC00u) >> 5) | ((c & 0x000000F8u) >> 3));
}

//! A1R5G5B5 to 0xAARRGGBB with the top bits of each channel replicated into
//! its low bits; alpha 255 when the alpha bit is set, else 0.
inline u32 A1R5G5B5toA8R8G8B8(u16 c)
{
    const u32 r = (c >> 10) & 0x1F, g = (c >> 5) & 0x1F, b = c & 0x1F;
    return ((c & 0x8000) ? 0xFF000000u : 0u) | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) |
           ((b << 3) | (b >> 2));
}

//! R5G6B5 to 0xAARRGGBB by plain shifts (low bits zero), alpha 255.
inline u32 R5G6B5toA8R8G8B8(u16 c)
{
    return 0xFF000000u | ((c & 0xF800u) << 8) | ((c & 0x07E0u) << 5) | ((c & 0x001Fu) << 3);
}

//! R5G6B5 to A1R5G5B5: green keeps its top 5 bits, alpha bit set.
inline u16 R5G6B5toA1R5G5B5(u16 c)
{
    return static_cast<u16>(0x8000 | ((c & 0xFFC0) >> 1) | (c & 0x1F));
}

//! A1R5G5B5 to R5G6B5: green's 5 bits become the top of 6, alpha dropped.
inline u16 A1R5G5B5toR5G6B5(u16 c)
{
    return static_cast<u16>(((c & 0x7FE0) << 1) | (c & 0x1F));
}

} // namespace video
} // namespace vdr

#endif
