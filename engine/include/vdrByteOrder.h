/*
 * Assembles integers and a float from single bytes by shifting, and splits integers back into
 * bytes the same way. The caller guarantees that the pointer covers the full width, since no
 * length is checked.
 */
#ifndef VDR_BYTE_ORDER_H_INCLUDED
#define VDR_BYTE_ORDER_H_INCLUDED

#include "vdrTypes.h"

#include <cstring>

namespace vdr
{
namespace core
{

// Byte-exact fields of file formats, whatever the host's byte order and
// alignment.

inline u16 le16(const u8* p)
{
    return static_cast<u16>(p[0] | (p[1] << 8));
}

// Each byte is widened to u32 before its shift: as a promoted int, a top byte of 0x80 or more
// shifted by 24 would reach the sign bit.
inline u32 le32(const u8* p)
{
    return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
           (static_cast<u32>(p[3]) << 24);
}

inline u64 le64(const u8* p)
{
    return static_cast<u64>(le32(p)) | (static_cast<u64>(le32(p + 4)) << 32);
}

inline f32 lef32(const u8* p)
{
    const u32 bits = le32(p);
    f32 f;
    // Copies the bit pattern; a pointer cast would break the aliasing rules.
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

inline u16 be16(const u8* p)
{
    return static_cast<u16>((p[0] << 8) | p[1]);
}

inline u32 be32(const u8* p)
{
    return (static_cast<u32>(p[0]) << 24) | (static_cast<u32>(p[1]) << 16) | (static_cast<u32>(p[2]) << 8) |
           static_cast<u32>(p[3]);
}

// Only the low 16 bits of v are stored: 0x12345 is written as 45 23.
inline void putLE16(u8* p, u32 v)
{
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}

inline void putLE32(u8* p, u32 v)
{
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
    p[2] = static_cast<u8>(v >> 16);
    p[3] = static_cast<u8>(v >> 24);
}

} // namespace core
} // namespace vdr

#endif
