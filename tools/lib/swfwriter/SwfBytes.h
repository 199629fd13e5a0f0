// What the SWF writer's files (SwfWriter.h) share: numbers little-endian,
// 16.16 fixed point, zlib streams.
#ifndef QBX_SWFWRITER_BYTES_H_INCLUDED
#define QBX_SWFWRITER_BYTES_H_INCLUDED

#include <cmath>
#include <cstdint>

#include "SwfWriter.h"

namespace swfwriter
{
inline void put_le(Bytes& out, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline int32_t to_fixed(double v)
{
    return static_cast<int32_t>(std::lround(v * 65536.0));
}

//! One zlib stream (SwfWriter.cpp); throws when zlib fails.
Bytes zlib_bytes(const Bytes& data, int level = 6);
} // namespace swfwriter

#endif
