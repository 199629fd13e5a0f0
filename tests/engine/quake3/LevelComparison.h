#ifndef QBX_TESTS_LEVEL_COMPARISON_H
#define QBX_TESTS_LEVEL_COMPARISON_H

// What a level built both ways must share: the triangles of each texture
// and lightmap pair, as positions and texture coordinates, and the boxes.

#include "ITexture.h"
#include "SMesh.h"
#include "quake3/CQ3LevelMesh.h"
#include "vdrByteOrder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace q3test
{

//! The lightmap record a texture was made from: the number after
//! ".lightmap.", less numberOffset; -1 without a lightmap.
inline int lightmapRecord(vdr::video::ITexture* texture, int numberOffset)
{
    if (!texture)
        return -1;
    const std::string name = texture->getName().c_str();
    const size_t at = name.rfind(".lightmap.");
    return at == std::string::npos ? -2 : std::atoi(name.c_str() + at + 10) - numberOffset;
}

//! A texture and lightmap pair: the texture by address (both builds share
//! the driver's cache), the lightmap by record.
typedef std::pair<const void*, int> MaterialKey;

struct LevelTriangle
{
    MaterialKey material;
    //! Position, texture and lightmap coordinates of the corners, as bits:
    //! files carry NaN coordinates, which both builds must pass alike.
    std::array<vdr::u32, 21> corners;
    bool operator<(const LevelTriangle& o) const
    {
        return std::tie(material, corners) < std::tie(o.material, o.corners);
    }
    bool operator==(const LevelTriangle& o) const { return material == o.material && corners == o.corners; }
};

//! Every triangle of the meshes, sorted.
inline std::vector<LevelTriangle> levelTriangles(const std::vector<vdr::scene::IMesh*>& meshes, int numberOffset)
{
    using namespace vdr;
    std::vector<LevelTriangle> out;
    for (scene::IMesh* mesh : meshes)
        for (u32 b = 0; mesh && b < mesh->getMeshBufferCount(); ++b) {
            const auto* buffer =
                static_cast<const scene::CMeshBuffer<video::S3DVertex2TCoords>*>(mesh->getMeshBuffer(b));
            const MaterialKey key(buffer->Material.getTexture(0),
                                  lightmapRecord(buffer->Material.getTexture(1), numberOffset));
            for (u32 i = 0; i + 2 < buffer->Indices.size(); i += 3) {
                LevelTriangle t{key, {}};
                for (u32 k = 0; k < 3; ++k) {
                    const video::S3DVertex2TCoords& v = buffer->Vertices[buffer->Indices[i + k]];
                    const f32 values[7] = {v.Position.X, v.Position.Y, v.Position.Z, v.TCoords.X,
                                           v.TCoords.Y,  v.TCoords2.X, v.TCoords2.Y};
                    std::memcpy(&t.corners[k * 7], values, sizeof(values));
                }
                out.push_back(t);
            }
        }
    std::sort(out.begin(), out.end());
    return out;
}

//! Triangles per texture and lightmap pair.
inline std::map<MaterialKey, vdr::u64> trianglesPerMaterial(const std::vector<LevelTriangle>& triangles)
{
    std::map<MaterialKey, vdr::u64> counts;
    for (const LevelTriangle& t : triangles)
        ++counts[t.material];
    return counts;
}

//! A copy of a level file whose faces that keep returns false get type 0,
//! which neither build draws.
template <class Keep>
std::string keepFaces(std::string level, Keep keep)
{
    const vdr::u8* directory = reinterpret_cast<const vdr::u8*>(level.data()) + 8;
    const vdr::u32 offset = vdr::core::le32(directory + vdr::scene::kFaces * 8);
    const vdr::u32 count = vdr::core::le32(directory + vdr::scene::kFaces * 8 + 4) / vdr::scene::BSP_FACE_SIZE;
    for (vdr::u32 f = 0; f < count; ++f) {
        const size_t type = static_cast<size_t>(offset) + f * vdr::scene::BSP_FACE_SIZE + 8;
        if (type + 4 > level.size())
            break;
        if (!keep(f))
            std::memset(&level[type], 0, 4);
    }
    return level;
}

} // namespace q3test

#endif
