#include "CColorConverter.h"

#include <cstring>

#include "SPixelAccess.h"

namespace vdr
{
namespace video
{

namespace
{

inline u16 paletteTo16(const s32* palette, u32 index)
{
    return static_cast<u16>(0x8000 | A8R8G8B8toA1R5G5B5(static_cast<u32>(palette[index])));
}

// Output rows of the block converters: top to bottom, or bottom-up with flip.
template <class T>
class RowWriter
{
public:
    RowWriter(T* out, s32 width, s32 height, bool flip)
        : Row(flip ? out + static_cast<size_t>(width) * static_cast<size_t>(height) : out), Width(width), Flip(flip)
    {}
    //! The row to write next.
    T* next()
    {
        if (Flip) {
            Row -= Width;
            return Row;
        }
        T* r = Row;
        Row += Width;
        return r;
    }

private:
    T* Row;
    s32 Width;
    bool Flip;
};

template <class Fn>
void paletteRows(const u8* in, s16* out, s32 width, s32 height, s32 linepad, bool flip, u32 bitsPerIndex, Fn index)
{
    RowWriter<s16> rows(out, width, height, flip);
    const u32 perByte = 8 / bitsPerIndex;
    for (s32 y = 0; y < height; ++y) {
        s16* row = rows.next();
        for (s32 x = 0; x < width; ++x) {
            const u32 slot = static_cast<u32>(x) % perByte;
            const u32 shift = 8 - bitsPerIndex * (slot + 1);
            row[x] = static_cast<s16>(index((in[static_cast<u32>(x) / perByte] >> shift) & ((1u << bitsPerIndex) - 1)));
        }
        in += (static_cast<u32>(width) + perByte - 1) / perByte + linepad;
    }
}

} // namespace

void CColorConverter::convert1BitTo16Bit(const u8* in, s16* out, s32 width, s32 height, s32 linepad, bool flip)
{
    if (!in || !out || width <= 0 || height <= 0)
        return;
    paletteRows(in, out, width, height, linepad, flip, 1, [](u32 bit) { return bit ? 0xFFFFu : 0x8000u; });
}

void CColorConverter::convert4BitTo16Bit(const u8* in, s16* out, s32 width, s32 height, const s32* palette, s32 linepad,
                                         bool flip)
{
    if (!in || !out || !palette || width <= 0 || height <= 0)
        return;
    paletteRows(in, out, width, height, linepad, flip, 4, [palette](u32 i) { return paletteTo16(palette, i); });
}

void CColorConverter::convert8BitTo16Bit(const u8* in, s16* out, s32 width, s32 height, const s32* palette, s32 linepad,
                                         bool flip)
{
    if (!in || !out || !palette || width <= 0 || height <= 0)
        return;
    paletteRows(in, out, width, height, linepad, flip, 8, [palette](u32 i) { return paletteTo16(palette, i); });
}

void CColorConverter::convert16BitTo16Bit(const s16* in, s16* out, s32 width, s32 height, s32 linepad, bool flip)
{
    if (!in || !out || width <= 0 || height <= 0)
        return;
    RowWriter<s16> rows(out, width, height, flip);
    for (s32 y = 0; y < height; ++y) {
        std::memcpy(rows.next(), in, static_cast<size_t>(width) * 2);
        in += width + linepad / 2;
    }
}

void CColorConverter::convert24BitTo24Bit(const u8* in, u8* out, s32 width, s32 height, s32 linepad, bool flip,
                                          bool bgr)
{
    if (!in || !out || width <= 0 || height <= 0)
        return;
    const size_t lineWidth = static_cast<size_t>(width) * 3;
    RowWriter<u8> rows(out, static_cast<s32>(lineWidth), height, flip);
    for (s32 y = 0; y < height; ++y) {
        u8* row = rows.next();
        if (bgr) {
            for (size_t x = 0; x < lineWidth; x += 3) {
                row[x] = in[x + 2];
                row[x + 1] = in[x + 1];
                row[x + 2] = in[x];
            }
        } else {
            std::memcpy(row, in, lineWidth);
        }
        in += lineWidth + linepad;
    }
}

void CColorConverter::convert32BitTo32Bit(const s32* in, s32* out, s32 width, s32 height, s32 linepad, bool flip)
{
    if (!in || !out || width <= 0 || height <= 0)
        return;
    RowWriter<s32> rows(out, width, height, flip);
    for (s32 y = 0; y < height; ++y) {
        std::memcpy(rows.next(), in, static_cast<size_t>(width) * 4);
        in += width + linepad;
    }
}

void CColorConverter::convert16bitToA8R8G8B8andResize(const s16* in, s32* out, s32 newWidth, s32 newHeight,
                                                      s32 currentWidth, s32 currentHeight)
{
    if (!in || !out || newWidth <= 0 || newHeight <= 0)
        return;
    const f32 sourceXStep = static_cast<f32>(currentWidth) / static_cast<f32>(newWidth);
    const f32 sourceYStep = static_cast<f32>(currentHeight) / static_cast<f32>(newHeight);
    const s64 last = static_cast<s64>(currentWidth) * currentHeight - 1;
    for (s32 x = 0; x < newWidth; ++x) {
        f32 sy = 0.f;
        for (s32 y = 0; y < newHeight; ++y) {
            s64 index = core::sat_cast<s32>(static_cast<f32>(static_cast<s64>(core::sat_cast<s32>(sy)) * currentWidth) +
                                            static_cast<f32>(x) * sourceXStep);
            sy += sourceYStep;
            if (index > last)
                index = last;
            if (index < 0)
                continue;
            const u16 t = static_cast<u16>(in[index]);
            const u32 a = (t & 0x8000) ? 0xFF000000u : 0u;
            out[static_cast<size_t>(y) * newWidth + x] =
                static_cast<s32>(a | ((t & 0x7C00u) << 9) | ((t & 0x03E0u) << 6) | ((t & 0x001Fu) << 3));
        }
    }
}

// Pixel runs.

void CColorConverter::convert_A1R5G5B5toR8G8B8(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 2, d += 3) {
        const u16 p = loadPixel16(s);
        d[0] = static_cast<u8>((p & 0x001F) << 3);
        d[1] = static_cast<u8>((p & 0x03E0) >> 2);
        d[2] = static_cast<u8>((p & 0x7C00) >> 7);
    }
}

void CColorConverter::convert_A1R5G5B5toB8G8R8(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 2, d += 3) {
        const u16 p = loadPixel16(s);
        d[0] = static_cast<u8>((p & 0x7C00) >> 7);
        d[1] = static_cast<u8>((p & 0x03E0) >> 2);
        d[2] = static_cast<u8>((p & 0x001F) << 3);
    }
}

void CColorConverter::convert_A1R5G5B5toA8R8G8B8(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 2, d += 4)
        storePixel32(d, A1R5G5B5toA8R8G8B8(loadPixel16(s)));
}

void CColorConverter::convert_A1R5G5B5toA1R5G5B5(const void* sP, s32 sN, void* dP)
{
    if (sN > 0)
        std::memcpy(dP, sP, static_cast<size_t>(sN) * 2);
}

void CColorConverter::convert_A1R5G5B5toR5G6B5(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 2, d += 2)
        storePixel16(d, A1R5G5B5toR5G6B5(loadPixel16(s)));
}

void CColorConverter::convert_A8R8G8B8toR8G8B8(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 4, d += 3) {
        const u32 p = loadPixel32(s);
        d[0] = static_cast<u8>(p >> 16);
        d[1] = static_cast<u8>(p >> 8);
        d[2] = static_cast<u8>(p);
    }
}

void CColorConverter::convert_A8R8G8B8toB8G8R8(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 4, d += 3) {
        const u32 p = loadPixel32(s);
        d[0] = static_cast<u8>(p);
        d[1] = static_cast<u8>(p >> 8);
        d[2] = static_cast<u8>(p >> 16);
    }
}

void CColorConverter::convert_A8R8G8B8toA8R8G8B8(const void* sP, s32 sN, void* dP)
{
    if (sN > 0)
        std::memcpy(dP, sP, static_cast<size_t>(sN) * 4);
}

void CColorConverter::convert_A8R8G8B8toA1R5G5B5(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 4, d += 2)
        storePixel16(d, A8R8G8B8toA1R5G5B5(loadPixel32(s)));
}

void CColorConverter::convert_A8R8G8B8toR5G6B5(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 4, d += 2)
        storePixel16(d, A8R8G8B8toR5G6B5(loadPixel32(s)));
}

void CColorConverter::convert_A8R8G8B8toR3G3B2(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 4, ++d) {
        const u32 p = loadPixel32(s);
        const u32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        *d = static_cast<u8>((r & 0xE0) | ((g >> 5) << 2) | (b >> 6));
    }
}

void CColorConverter::convert_R8G8B8toR8G8B8(const void* sP, s32 sN, void* dP)
{
    if (sN > 0)
        std::memcpy(dP, sP, static_cast<size_t>(sN) * 3);
}

void CColorConverter::convert_R8G8B8toA8R8G8B8(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 3, d += 4)
        storePixel32(d, 0xFF000000u | (static_cast<u32>(s[0]) << 16) | (static_cast<u32>(s[1]) << 8) | s[2]);
}

void CColorConverter::convert_R8G8B8toA1R5G5B5(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 3, d += 2)
        storePixel16(d, static_cast<u16>(0x8000 | ((s[0] >> 3) << 10) | ((s[1] >> 3) << 5) | (s[2] >> 3)));
}

void CColorConverter::convert_R8G8B8toR5G6B5(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 3, d += 2)
        storePixel16(d, static_cast<u16>(((s[0] >> 3) << 11) | ((s[1] >> 2) << 5) | (s[2] >> 3)));
}

void CColorConverter::convert_R5G6B5toR5G6B5(const void* sP, s32 sN, void* dP)
{
    if (sN > 0)
        std::memcpy(dP, sP, static_cast<size_t>(sN) * 2);
}

void CColorConverter::convert_R5G6B5toR8G8B8(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 2, d += 3) {
        const u16 p = loadPixel16(s);
        d[0] = static_cast<u8>((p & 0xF800) >> 8);
        d[1] = static_cast<u8>((p & 0x07E0) >> 3);
        d[2] = static_cast<u8>((p & 0x001F) << 3);
    }
}

void CColorConverter::convert_R5G6B5toB8G8R8(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 2, d += 3) {
        const u16 p = loadPixel16(s);
        d[0] = static_cast<u8>((p & 0x001F) << 3);
        d[1] = static_cast<u8>((p & 0x07E0) >> 3);
        d[2] = static_cast<u8>((p & 0xF800) >> 8);
    }
}

void CColorConverter::convert_R5G6B5toA8R8G8B8(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 2, d += 4)
        storePixel32(d, R5G6B5toA8R8G8B8(loadPixel16(s)));
}

void CColorConverter::convert_R5G6B5toA1R5G5B5(const void* sP, s32 sN, void* dP)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += 2, d += 2)
        storePixel16(d, R5G6B5toA1R5G5B5(loadPixel16(s)));
}

void CColorConverter::convert_viaFormat(const void* sP, ECOLOR_FORMAT sF, s32 sN, void* dP, ECOLOR_FORMAT dF)
{
    typedef void (*Converter)(const void*, s32, void*);
    // Rows: source format; columns: target format (A1R5G5B5, R5G6B5,
    // R8G8B8, A8R8G8B8).
    static const Converter table[4][4] = {
        {convert_A1R5G5B5toA1R5G5B5, convert_A1R5G5B5toR5G6B5, convert_A1R5G5B5toB8G8R8, convert_A1R5G5B5toA8R8G8B8},
        {convert_R5G6B5toA1R5G5B5, convert_R5G6B5toR5G6B5, convert_R5G6B5toR8G8B8, convert_R5G6B5toA8R8G8B8},
        {convert_R8G8B8toA1R5G5B5, convert_R8G8B8toR5G6B5, convert_R8G8B8toR8G8B8, convert_R8G8B8toA8R8G8B8},
        {convert_A8R8G8B8toA1R5G5B5, convert_A8R8G8B8toR5G6B5, convert_A8R8G8B8toR8G8B8, convert_A8R8G8B8toA8R8G8B8}};
    const u32 s = static_cast<u32>(sF), d = static_cast<u32>(dF);
    if (s > ECF_A8R8G8B8 || d > ECF_A8R8G8B8 || !sP || !dP)
        return;
    table[s][d](sP, sN, dP);
}

} // namespace video
} // namespace vdr
