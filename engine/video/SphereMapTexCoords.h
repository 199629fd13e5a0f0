#ifndef VDR_SPHERE_MAP_TEX_COORDS_H_INCLUDED
#define VDR_SPHERE_MAP_TEX_COORDS_H_INCLUDED

#include "EOrthoOrientation.h"
#include "matrix4.h"

namespace vdr
{
namespace video
{

//! Sphere-map texture coordinates of vertices start to end - 1, as GL's
//! sphere-map generation makes them, turned for the screen orientation.
//! Every array is read and written at the vertex index times its stride
//! (bytes). The eye vector is the position under m, normalised; the normal
//! goes through normalMatrix and is normalised when one is given, else
//! through the upper 3×3 part of m as it is.
void computeSphereMapTexCoords(const core::matrix4& m, const core::matrix4* normalMatrix, u32 start, u32 end,
                               const void* positions, u32 positionStride, const void* normals, u32 normalStride,
                               void* out, u32 outStride, E_ORTHO_ORIENTATION orientation);

//! Texture coordinates from the normals alone: 0.5 + 0.5 × the normal under
//! the upper 3×3 part of m (normalised when renormalize is set), turned for
//! the screen orientation.
void computeSimpleSphereMapTexCoords(const core::matrix4& m, u32 start, u32 end, const void* normals, u32 normalStride,
                                     void* out, u32 outStride, bool renormalize, E_ORTHO_ORIENTATION orientation);

} // namespace video
} // namespace vdr

#endif
