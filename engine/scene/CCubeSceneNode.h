#ifndef VDR_C_CUBE_SCENE_NODE_H_INCLUDED
#define VDR_C_CUBE_SCENE_NODE_H_INCLUDED

#include "IMeshSceneNode.h"
#include "SMesh.h"

namespace vdr
{
namespace scene
{

//! An axis-aligned cube of a given edge length centred on the node's origin,
//! white, with every face showing the whole texture. Its geometry lives in a
//! mesh the node holds by value.
class CCubeSceneNode : public IMeshSceneNode
{
public:
    //! The rotation is Euler angles in radians.
    CCubeSceneNode(f32 size, s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                   const core::vector3df& rotation = core::vector3df(0, 0, 0),
                   const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    //! Rebuilds the vertices for the stored size.
    void setSize();

    void OnRegisterSceneNode() override;
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override;
    //! Buffer 0's material, whatever the index.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_CUBE; }
    ISceneNode* clone() override;

    //! The base attributes and "Size" (kept at 0.0001 or more when read).
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The cube keeps its own mesh.
    void setMesh(IMesh*) override {}
    IMesh* getMesh() override { return &Mesh; }
    void setReadOnlyMaterials(bool) override {}
    bool isReadOnlyMaterials() const override { return false; }

    f32 getSize() const { return Size; }

private:
    SMesh Mesh;
    f32 Size;
};

} // namespace scene
} // namespace vdr

#endif
