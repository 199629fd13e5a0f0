#ifndef VDR_C_SKY_DOME_SCENE_NODE_H_INCLUDED
#define VDR_C_SKY_DOME_SCENE_NODE_H_INCLUDED

#include "CMeshBuffer.h"
#include "ISceneNode.h"

namespace vdr
{
namespace scene
{

//! A textured part of a sphere of radius 1000 whose centre sits 50 above
//! the node's origin, pole up, kept on the active camera and drawn in the
//! sky-box pass (not for an orthographic camera).
class CSkyDomeSceneNode : public ISceneNode
{
public:
    //! Resolutions below 1 become 1, and they are lowered until the dome's
    //! vertices fit 16-bit indices. A sphere percentage above 2 (or not a
    //! number) is 2: the whole sphere; 1 is a hemisphere.
    CSkyDomeSceneNode(video::ITexture* texture, u32 horizontalResolution, u32 verticalResolution, f64 texturePercentage,
                      f64 spherePercentage, s32 id);
    ~CSkyDomeSceneNode() override;

    void OnRegisterSceneNode() override;
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override { return Buffer->getBoundingBox(); }
    video::SMaterial& getMaterial(u32) override { return Buffer->getMaterial(); }
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_SKY_BOX; }

    const CMeshBuffer<video::S3DVertex>* getBuffer() const { return Buffer; }

private:
    CMeshBuffer<video::S3DVertex>* Buffer;
};

} // namespace scene
} // namespace vdr

#endif
