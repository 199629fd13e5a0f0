#ifndef VDR_S_3D_VERTEX_H_INCLUDED
#define VDR_S_3D_VERTEX_H_INCLUDED

#include "SColor.h"
#include "vector2d.h"
#include "vector3d.h"

namespace vdr
{
namespace video
{

//! How a vertex pointer handed to the driver is to be read.
enum E_VERTEX_TYPE
{
    //! S3DVertex records, stride 36.
    EVT_STANDARD = 0,
    //! S3DVertex2TCoords records, stride 44.
    EVT_2TCOORDS = 1,
    //! S3DVertexTangents records, stride 60.
    EVT_TANGENTS = 2,
    //! The pointer designates an S3DVertexComponentArrays, not records.
    EVT_COMPONENT_ARRAYS = 3
};

//! The names of the record layouts in the engine's XML mesh files, by
//! E_VERTEX_TYPE; the component-array type has no name (the closing null).
inline const c8* const sBuiltInVertexTypeNames[] = {"standard", "2tcoords", "tangents", nullptr};

//! Interleaved vertex: position, normal, colour, texture coordinates.
struct S3DVertex
{
    S3DVertex() {}
    S3DVertex(f32 x, f32 y, f32 z, f32 nx, f32 ny, f32 nz, SColor c, f32 tu, f32 tv)
        : Position(x, y, z), Normal(nx, ny, nz), Color(c), TCoords(tu, tv)
    {}
    S3DVertex(const core::vector3df& pos, const core::vector3df& normal, SColor color,
              const core::vector2d<f32>& tcoords)
        : Position(pos), Normal(normal), Color(color), TCoords(tcoords)
    {}

    core::vector3df Position;
    core::vector3df Normal;
    SColor Color;
    core::vector2d<f32> TCoords;
};

//! A vertex with a second set of texture coordinates.
struct S3DVertex2TCoords : public S3DVertex
{
    S3DVertex2TCoords() {}
    S3DVertex2TCoords(const core::vector3df& pos, const core::vector3df& normal, SColor color,
                      const core::vector2d<f32>& tcoords, const core::vector2d<f32>& tcoords2)
        : S3DVertex(pos, normal, color, tcoords), TCoords2(tcoords2)
    {}

    core::vector2d<f32> TCoords2;
};

//! A vertex with tangent and binormal, for normal and parallax maps.
struct S3DVertexTangents : public S3DVertex
{
    S3DVertexTangents() {}
    S3DVertexTangents(const core::vector3df& pos, const core::vector3df& normal, SColor color,
                      const core::vector2d<f32>& tcoords, const core::vector3df& tangent,
                      const core::vector3df& binormal)
        : S3DVertex(pos, normal, color, tcoords), Tangent(tangent), Binormal(binormal)
    {}

    core::vector3df Tangent;
    core::vector3df Binormal;
};

static_assert(sizeof(S3DVertex) == 36, "S3DVertex is 36 bytes");
static_assert(sizeof(S3DVertex2TCoords) == 44, "S3DVertex2TCoords is 44 bytes");
static_assert(sizeof(S3DVertexTangents) == 60, "S3DVertexTangents is 60 bytes");

} // namespace video
} // namespace vdr

#endif
