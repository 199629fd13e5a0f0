#ifndef VDR_C_SHADOW_VOLUME_SCENE_NODE_H_INCLUDED
#define VDR_C_SHADOW_VOLUME_SCENE_NODE_H_INCLUDED

#include "IShadowVolumeSceneNode.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

//! Stencil shadow volumes of a mesh, rebuilt once per frame in the parent's
//! object space: every edge of every triangle facing a light is extruded away
//! from it, and the z-fail method also closes the volume with caps.
class CShadowVolumeSceneNode : public IShadowVolumeSceneNode
{
public:
    CShadowVolumeSceneNode(const IMesh* shadowMesh, ISceneNode* parent, ISceneManager* mgr, s32 id,
                           bool zfailmethod = true, f32 infinity = 10000.0f);
    ~CShadowVolumeSceneNode() override;

    void setShadowMesh(const IMesh* mesh) override;
    void updateShadowVolumes() override;
    void OnRegisterSceneNode() override;
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_SHADOW_VOLUME; }

    //! One volume: a triangle list of Count vertices in storage of fixed size.
    struct SShadowVolume
    {
        core::array<core::vector3df> Vertices;
        s32 Count = 0;
    };
    const core::array<SShadowVolume>& getVolumes() const { return Volumes; }
    s32 getVolumesUsed() const { return VolumesUsed; }

private:
    void createShadowVolume(const core::vector3df& light);
    void createZPassVolume(s32 faceCount, u32& edgeCount, core::vector3df light, SShadowVolume& svp, bool caps);
    void calculateAdjacency();
    static void appendTriangle(SShadowVolume& svp, const core::vector3df& a, const core::vector3df& b,
                               const core::vector3df& c);

    core::aabbox3df Box;
    core::array<SShadowVolume> Volumes;
    // Positions and indices of all buffers; indices are kept in 32 bits so
    // that a mesh of more than 65,536 vertices does not wrap.
    core::array<core::vector3df> MeshVertices;
    core::array<u32> MeshIndices;
    core::array<u32> FaceNeighbours;
    core::array<u32> CastingEdges;
    const IMesh* ShadowMesh;
    s32 IndexCount;
    s32 VertexCount;
    s32 VolumesUsed;
    f32 ExtrusionLength;
    bool ZFailMethod;
};

} // namespace scene
} // namespace vdr

#endif
