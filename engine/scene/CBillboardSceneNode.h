#ifndef VDR_C_BILLBOARD_SCENE_NODE_H_INCLUDED
#define VDR_C_BILLBOARD_SCENE_NODE_H_INCLUDED

#include "IBillboardSceneNode.h"
#include "S3DVertex.h"
#include "SMaterial.h"

namespace vdr
{
namespace scene
{

//! A textured rectangle centred on the node's absolute position that faces
//! the active camera; the node's own rotation then turns it about its centre.
//! It is drawn only when registered with user data, as the node registers
//! itself.
class CBillboardSceneNode : public IBillboardSceneNode
{
public:
    CBillboardSceneNode(s32 id, const core::vector3df& position, const core::dimension2d<f32>& size,
                        video::SColor colorTop = video::SColor(0xFFFFFFFF),
                        video::SColor colorBottom = video::SColor(0xFFFFFFFF));

    void OnRegisterSceneNode() override;
    //! Faces the camera; draws only with non-null data.
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_BILLBOARD; }
    //! Same id, position and size; white at top and bottom.
    ISceneNode* clone() override;

    //! The base attributes, "Width", "Height", "Shade_Top", "Shade_Down".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! A zero width or height is stored as 1; the box uses the size as given.
    void setSize(const core::dimension2d<f32>& size) override;
    const core::dimension2d<f32>& getSize() const override { return Size; }
    void setColor(const video::SColor& color) override;
    void setColor(const video::SColor& topColor, const video::SColor& bottomColor) override;
    void getColor(video::SColor& topColor, video::SColor& bottomColor) const override;

    //! The four corners as the last render left them.
    const video::S3DVertex* getVertices() const { return Vertices; }

private:
    core::dimension2d<f32> Size;
    core::aabbox3df Box;
    video::SMaterial Material;
    video::S3DVertex Vertices[4];
    u16 Indices[6];
};

} // namespace scene
} // namespace vdr

#endif
