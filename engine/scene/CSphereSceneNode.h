#ifndef VDR_C_SPHERE_SCENE_NODE_H_INCLUDED
#define VDR_C_SPHERE_SCENE_NODE_H_INCLUDED

#include "IMeshSceneNode.h"

namespace vdr
{
namespace scene
{

//! A sphere of a radius and tessellation centred on the node's origin. It
//! registers itself with user data and draws only when render gets it.
class CSphereSceneNode : public IMeshSceneNode
{
public:
    //! The parent and manager are not used: the node gets both when it is
    //! added to the tree. The rotation is Euler angles in radians.
    CSphereSceneNode(f32 radius, u32 polyCountX, u32 polyCountY, ISceneNode* parent, ISceneManager* mgr, s32 id = -1,
                     const core::vector3df& position = core::vector3df(0, 0, 0),
                     const core::vector3df& rotation = core::vector3df(0, 0, 0),
                     const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CSphereSceneNode() override;

    void OnRegisterSceneNode() override;
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override;
    //! Buffer 0's material for index 0, the base's answer otherwise.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_SPHERE; }

    //! The base attributes, "Radius", "PolyCountX" and "PolyCountY".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Rebuilds the mesh only when the radius or a count changed.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The sphere keeps its own mesh.
    void setMesh(IMesh*) override {}
    IMesh* getMesh() override { return Mesh; }
    void setReadOnlyMaterials(bool) override {}
    bool isReadOnlyMaterials() const override { return false; }

    using ISceneNode::clone;
    //! A copy under newParent (null: this node's parent) for newManager (null:
    //! this node's manager). A copy attached to a parent belongs to it; one
    //! without parent comes with the caller's reference.
    virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);

    f32 getRadius() const { return Radius; }
    u32 getPolyCountX() const { return PolyCountX; }
    u32 getPolyCountY() const { return PolyCountY; }

private:
    IMesh* Mesh;
    core::aabbox3df Box;
    f32 Radius;
    u32 PolyCountX;
    u32 PolyCountY;
};

} // namespace scene
} // namespace vdr

#endif
