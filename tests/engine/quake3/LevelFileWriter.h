#ifndef QBX_TESTS_LEVEL_FILE_WRITER_H
#define QBX_TESTS_LEVEL_FILE_WRITER_H

// Level files ("IBSP") written field by field for the level tests.
#include "vdrByteOrder.h"

#include <cstring>
#include <string>
#include <vector>

namespace q3test
{

inline void putU32(std::string& s, vdr::u32 v)
{
    vdr::u8 b[4];
    vdr::core::putLE32(b, v);
    s.append(reinterpret_cast<const char*>(b), 4);
}

inline void putF32(std::string& s, vdr::f32 f)
{
    vdr::u32 v;
    std::memcpy(&v, &f, 4);
    putU32(s, v);
}

//! A face record; the lightmap placement and face vectors are zero.
inline std::string faceRecord(vdr::s32 texture, vdr::s32 type, vdr::s32 firstVertex, vdr::s32 vertexCount,
                              vdr::s32 firstMeshVert, vdr::s32 meshVertCount, vdr::s32 lightmap, vdr::s32 width,
                              vdr::s32 height)
{
    std::string s;
    for (vdr::s32 v : {texture, 0, type, firstVertex, vertexCount, firstMeshVert, meshVertCount, lightmap})
        putU32(s, static_cast<vdr::u32>(v));
    s.append(64, '\0');
    putU32(s, static_cast<vdr::u32>(width));
    putU32(s, static_cast<vdr::u32>(height));
    return s;
}

//! A level file with the 17 lumps laid out one after another (missing ones empty).
inline std::string levelFile(const std::vector<std::string>& lumps, vdr::s32 version = 46)
{
    std::string head = "IBSP";
    putU32(head, static_cast<vdr::u32>(version));
    std::string body;
    vdr::u32 offset = 8 + 17 * 8;
    for (vdr::u32 i = 0; i < 17; ++i) {
        const std::string lump = i < lumps.size() ? lumps[i] : std::string();
        putU32(head, offset);
        putU32(head, static_cast<vdr::u32>(lump.size()));
        body += lump;
        offset += static_cast<vdr::u32>(lump.size());
    }
    return head + body;
}

} // namespace q3test

#endif
