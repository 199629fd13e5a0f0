#ifndef VDR_C_WATER_SURFACE_SCENE_NODE_H_INCLUDED
#define VDR_C_WATER_SURFACE_SCENE_NODE_H_INCLUDED

#include "CMeshSceneNode.h"

namespace vdr
{
namespace scene
{

//! A mesh node that draws a waving copy of its mesh: at every registration
//! each vertex height of the copy is the rest height plus two wave terms of
//! the engine time, and the copy's normals are recalculated.
class CWaterSurfaceSceneNode : public CMeshSceneNode
{
public:
    //! Joins the parent (the manager's root when null) itself. The rotation
    //! is Euler radians.
    CWaterSurfaceSceneNode(f32 waveHeight, f32 waveSpeed, f32 waveLength, IMesh* mesh, ISceneNode* parent,
                           ISceneManager* mgr, s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                           const core::vector3df& rotation = core::vector3df(0, 0, 0),
                           const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CWaterSurfaceSceneNode() override;

    //! Registers for the automatic pass, animates, then registers as a mesh
    //! node (so a visible node is drawn twice a frame).
    void OnRegisterSceneNode() override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_WATER_SURFACE; }

    //! "WaveLength", "WaveSpeed", "WaveHeight", the mesh node's attributes
    //! and "Mesh" as the rest mesh's name.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Writes the copy's heights for the current engine time. Nothing moves
    //! while the speed or the wave length is 0; only the buffers and vertices
    //! both meshes have are walked.
    void animateWaterSurface();

    IMesh* getRestMesh() const { return RestMesh; }

private:
    //! The base's mesh becomes the rest mesh and a fresh copy is drawn.
    void makeCopy();

    f32 WaveLength;
    f32 WaveSpeed;
    f32 WaveHeight;
    IMesh* RestMesh;
};

} // namespace scene
} // namespace vdr

#endif
