#ifndef VDR_C_SKY_BOX_SCENE_NODE_H_INCLUDED
#define VDR_C_SKY_BOX_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"
#include "S3DVertex.h"
#include "SMaterial.h"

namespace vdr
{
namespace scene
{

//! Six textured faces around the active camera, drawn in the sky-box pass
//! one face per registration; an orthographic camera gets the face it looks
//! at as a full-screen image.
class CSkyBoxSceneNode : public ISceneNode
{
public:
    //! Any texture may be null; a face without one is not drawn.
    CSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left, video::ITexture* right,
                     video::ITexture* front, video::ITexture* back, s32 id);

    void OnRegisterSceneNode() override;
    //! The user data is the face number plus 1; other values draw nothing.
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    //! Faces 0 to 5; other numbers get the base's answer.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return 6; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_SKY_BOX; }

    //! A copy with the same materials and no texture inset, attached to
    //! nothing; the arguments are not used.
    using ISceneNode::clone;
    virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);

    //! Face f's four vertices start at 4 f.
    const video::S3DVertex* getFaceVertices() const { return FaceVertices; }

private:
    core::aabbox3df BoundingBox;
    u16 FaceIndices[4];
    video::S3DVertex FaceVertices[24];
    video::SMaterial FaceMaterials[6];
};

} // namespace scene
} // namespace vdr

#endif
