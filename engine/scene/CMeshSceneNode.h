#ifndef VDR_C_MESH_SCENE_NODE_H_INCLUDED
#define VDR_C_MESH_SCENE_NODE_H_INCLUDED

#include "IMeshSceneNode.h"
#include "SMaterial.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

//! Draws one static mesh at the node's absolute transformation. The node
//! keeps a copy of the mesh's materials, one per buffer, so that changes made
//! through it reach this node only; with read-only materials it draws with the
//! mesh's own. A mesh may mix opaque and transparent buffers: the node
//! registers for the solid pass, the transparent pass or both and draws in
//! each only the buffers of that pass.
class CMeshSceneNode : public IMeshSceneNode
{
public:
    CMeshSceneNode(IMesh* mesh, s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                   const core::quaternion& rotation = core::quaternion(),
                   const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CMeshSceneNode() override;

    void OnRegisterSceneNode() override;
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override;
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_MESH; }
    ISceneNode* clone() override;

    //! The base attributes, "Mesh" (its name in the mesh cache) and
    //! "ReadOnlyMaterials".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Null is ignored.
    void setMesh(IMesh* mesh) override;
    IMesh* getMesh() override { return Mesh; }
    void setReadOnlyMaterials(bool readonly) override { ReadOnlyMaterials = readonly; }
    bool isReadOnlyMaterials() const override { return ReadOnlyMaterials; }

private:
    void copyMaterials();
    //! The material buffer i is drawn with: the buffer's own with read-only
    //! materials or when the buffer came after the last setMesh, else copy i.
    const video::SMaterial& drawMaterial(u32 i, const video::SMaterial& own) const;
    bool isTransparent(const video::SMaterial& material) const;
    void drawNormals();
    //! The mesh's name in the manager's mesh cache, or an empty text.
    const c8* cachedName() const;

    core::array<video::SMaterial> Materials;
    core::aabbox3df Box;
    video::SMaterial ReadOnlyMaterial;
    IMesh* Mesh;
    s32 PassCount;
    bool ReadOnlyMaterials;
};

} // namespace scene
} // namespace vdr

#endif
