#ifndef VDR_C_MESH_MANIPULATOR_H_INCLUDED
#define VDR_C_MESH_MANIPULATOR_H_INCLUDED

#include "IMeshManipulator.h"

namespace vdr
{
namespace scene
{

//! The engine's mesh manipulator; the video driver creates and owns the one
//! instance. It has no state of its own.
class CMeshManipulator : public IMeshManipulator
{
public:
    CMeshManipulator() {}

    void flipSurfaces(IMesh* mesh) const override;
    void setVertexColorAlpha(IMesh* mesh, s32 alpha) const override;
    void setVertexColors(IMesh* mesh, video::SColor color) const override;
    void recalculateNormals(IMesh* mesh, bool smooth = false, bool angleWeighted = false) const override;
    void recalculateNormals(IMeshBuffer* buffer, bool smooth = false, bool angleWeighted = false) const override;
    void scale(IMesh* mesh, const core::vector3df& factor) const override;
    void scale(IMeshBuffer* buffer, const core::vector3df& factor) const override;
    void scaleTCoords(IMesh* mesh, const core::vector2df& factor, u32 level = 1) const override;
    void scaleTCoords(IMeshBuffer* buffer, const core::vector2df& factor, u32 level = 1) const override;
    void transform(IMesh* mesh, const core::matrix4& m) const override;
    void transform(IMeshBuffer* buffer, const core::matrix4& m) const override;
    IMesh* createMeshCopy(IMesh* mesh) const override;
    void makePlanarTextureMapping(IMesh* mesh, f32 resolution = 0.001f) const override;
    IMesh* createMeshWithTangents(IMesh* mesh, bool recalculateNormals = false, bool smooth = false,
                                  bool angleWeighted = false) const override;
    IMesh* createMeshWith2TCoords(IMesh* mesh) const override;
    IMesh* createMeshUniquePrimitives(IMesh* mesh) const override;
    IMesh* createMeshWelded(IMesh* mesh, f32 tolerance = 0.000001f) const override;
    s32 getPolyCount(IMesh* mesh) const override;
    s32 getPolyCount(IAnimatedMesh* mesh) const override;
    IAnimatedMesh* createAnimatedMesh(IMesh* mesh, E_ANIMATED_MESH_TYPE type = EAMT_UNKNOWN) const override;

    //! The tangent frame of the triangle (p1, p2, p3) with texture coordinates
    //! (c1, c2, c3): its face normal, tangent and binormal, the last two
    //! negated when they would form a left-handed frame with the normal.
    static void calculateTangents(core::vector3df& normal, core::vector3df& tangent, core::vector3df& binormal,
                                  const core::vector3df& p1, const core::vector3df& p2, const core::vector3df& p3,
                                  const core::vector2df& c1, const core::vector2df& c2, const core::vector2df& c3);
};

} // namespace scene
} // namespace vdr

#endif
