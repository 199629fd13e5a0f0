#ifndef VDR_I_MESH_MANIPULATOR_H_INCLUDED
#define VDR_I_MESH_MANIPULATOR_H_INCLUDED

#include "IAnimatedMesh.h"
#include "IReferenceCounted.h"
#include "SColor.h"
#include "matrix4.h"
#include "vector2d.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{

class IMesh;
class IMeshBuffer;

//! The engine's service for editing meshes and deriving new meshes from them.
//! One instance, owned by the video driver, serves the whole program.
//!
//! Every index list is read as a list of complete 16-bit triangles whatever
//! the buffer's primitive type; a triangle naming a vertex at or past the
//! vertex count is skipped. No operation marks a buffer dirty. Null arguments
//! do nothing; operations with a result then answer null or 0. New meshes come
//! with one reference for the caller.
class IMeshManipulator : public virtual IReferenceCounted
{
public:
    virtual ~IMeshManipulator() {}

    //! Reverses the winding of every triangle.
    virtual void flipSurfaces(IMesh* mesh) const = 0;
    //! The low 8 bits of alpha become every vertex colour's alpha (vertex
    //! types 0 to 2).
    virtual void setVertexColorAlpha(IMesh* mesh, s32 alpha) const = 0;
    virtual void setVertexColors(IMesh* mesh, video::SColor color) const = 0;
    virtual void recalculateNormals(IMesh* mesh, bool smooth = false, bool angleWeighted = false) const = 0;
    virtual void recalculateNormals(IMeshBuffer* buffer, bool smooth = false, bool angleWeighted = false) const = 0;
    virtual void scale(IMesh* mesh, const core::vector3df& factor) const = 0;
    virtual void scale(IMeshBuffer* buffer, const core::vector3df& factor) const = 0;
    virtual void scaleMesh(IMesh* mesh, const core::vector3df& factor) const { scale(mesh, factor); }
    //! Level 1: the first texture coordinates; 0 and 2 or more: the second
    //! (vertex type 1 only).
    virtual void scaleTCoords(IMesh* mesh, const core::vector2df& factor, u32 level = 1) const = 0;
    virtual void scaleTCoords(IMeshBuffer* buffer, const core::vector2df& factor, u32 level = 1) const = 0;
    //! Positions as points, normals by the rotation part (then normalised).
    virtual void transform(IMesh* mesh, const core::matrix4& m) const = 0;
    virtual void transform(IMeshBuffer* buffer, const core::matrix4& m) const = 0;
    virtual void transformMesh(IMesh* mesh, const core::matrix4& m) const { transform(mesh, m); }
    virtual IMesh* createMeshCopy(IMesh* mesh) const = 0;
    virtual void makePlanarTextureMapping(IMesh* mesh, f32 resolution = 0.001f) const = 0;
    virtual IMesh* createMeshWithTangents(IMesh* mesh, bool recalculateNormals = false, bool smooth = false,
                                          bool angleWeighted = false) const = 0;
    virtual IMesh* createMeshWith2TCoords(IMesh* mesh) const = 0;
    virtual IMesh* createMeshUniquePrimitives(IMesh* mesh) const = 0;
    virtual IMesh* createMeshWelded(IMesh* mesh, f32 tolerance = 0.000001f) const = 0;
    virtual s32 getPolyCount(IMesh* mesh) const = 0;
    virtual s32 getPolyCount(IAnimatedMesh* mesh) const = 0;
    virtual IAnimatedMesh* createAnimatedMesh(IMesh* mesh, E_ANIMATED_MESH_TYPE type = EAMT_UNKNOWN) const = 0;
};

} // namespace scene
} // namespace vdr

#endif
