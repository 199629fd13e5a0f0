// Writes native texture files ("BTEX"): the 8-byte prefix, the 52-byte header
// and the levels, every number a little-endian 32-bit word.
#ifndef QBX_TOOLS_LIB_BTEXWRITER_NATIVE_TEXTURE_WRITER_H_INCLUDED
#define QBX_TOOLS_LIB_BTEXWRITER_NATIVE_TEXTURE_WRITER_H_INCLUDED

#include <cstdint>
#include <vector>

namespace btex
{

using Bytes = std::vector<uint8_t>;

enum Code : uint32_t
{
    RGBA5551 = 1,
    RGBA4444 = 16,
    RGBA5551b = 17,
    RGBA8888 = 18,
    RGB565 = 19,
    RGB888 = 21,
    L8 = 22,
    LA88 = 23,
    PVRTC2 = 24,
    PVRTC4 = 25
};

const uint32_t HAS_ALPHA = 0x8000;

//! Bits per pixel of a format code; 0 for codes without a GL upload.
inline uint32_t bitsPerPixel(uint32_t code)
{
    switch (code) {
    case RGBA5551:
    case RGBA4444:
    case RGBA5551b:
    case RGB565:
    case LA88:
        return 16;
    case RGBA8888:
        return 32;
    case RGB888:
        return 24;
    case L8:
        return 8;
    case PVRTC2:
        return 2;
    case PVRTC4:
        return 4;
    default:
        return 0;
    }
}

//! Bytes of one level: whole pixels, or PVRTC blocks of 8 bytes, at least
//! 2 by 2 of them.
inline uint64_t levelBytes(uint32_t code, uint32_t w, uint32_t h)
{
    if (code == PVRTC2 || code == PVRTC4) {
        const uint64_t bw = code == PVRTC2 ? 8 : 4;
        const uint64_t bx = w / bw < 2 ? 2 : w / bw, by = h / 4 < 2 ? 2 : h / 4;
        return bx * by * 8;
    }
    return uint64_t(w) * h * bitsPerPixel(code) / 8;
}

//! The levels of a mip chain laid end to end, each filled by fill(level, i).
template <class Fill>
Bytes levels(uint32_t code, uint32_t w, uint32_t h, uint32_t mipCount, Fill fill)
{
    Bytes data;
    for (uint32_t level = 0; level <= mipCount; ++level) {
        const uint64_t n = levelBytes(code, w, h);
        for (uint64_t i = 0; i < n; ++i)
            data.push_back(fill(level, i));
        w = w > 1 ? w >> 1 : 1;
        h = h > 1 ? h >> 1 : 1;
    }
    return data;
}

struct Header
{
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t mipCount = 0;
    //! Format code in the low byte, HAS_ALPHA for PVRTC with alpha.
    uint32_t flags = RGBA8888;
    //! Taken from the code when 0.
    uint32_t bitsPerPixel = 0;
    //! The data-size word; the data's size when negative.
    int64_t dataSize = -1;
    uint32_t headerSize = 52;
    const char* magic = "PVR!";
};

inline void put32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

inline Bytes write(const Header& h, const Bytes& data)
{
    Bytes out = {'B', 'T', 'E', 'X', 'p', 'v', 'r', 0};
    put32(out, h.headerSize);
    put32(out, h.height);
    put32(out, h.width);
    put32(out, h.mipCount);
    put32(out, h.flags);
    put32(out, h.dataSize < 0 ? uint32_t(data.size()) : uint32_t(h.dataSize));
    put32(out, h.bitsPerPixel ? h.bitsPerPixel : bitsPerPixel(h.flags & 0xFF));
    for (int i = 0; i < 4; ++i)
        put32(out, 0); // channel masks
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(h.magic[i]));
    put32(out, 1); // surfaces
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

//! A whole file: header and a mip chain of bytes (level * 16 + i) & 0xFF.
inline Bytes file(uint32_t code, uint32_t w, uint32_t h, uint32_t mipCount, uint32_t extraFlags = 0)
{
    Header hd;
    hd.width = w;
    hd.height = h;
    hd.mipCount = mipCount;
    hd.flags = code | extraFlags;
    return write(
        hd, levels(code, w, h, mipCount, [](uint32_t level, uint64_t i) { return uint8_t((level * 16 + i) & 0xFF); }));
}

} // namespace btex

#endif
