#ifndef VDR_C_COLLADA_MESH_SCENE_NODE_H_INCLUDED
#define VDR_C_COLLADA_MESH_SCENE_NODE_H_INCLUDED

#include "IColladaMesh.h"
#include "IMeshSceneNode.h"
#include "vdrArray.h"

namespace vdr
{
namespace collada
{
class CMaterial;
class IRootSceneNode;
} // namespace collada

namespace scene
{

//! The node that draws a mesh built from a scene file. Every mesh buffer is
//! registered on its own, with its own material and with the buffer number
//! plus 1 as user data, and render() draws that one buffer. The materials are
//! the scene root's shared CMaterial objects, one per buffer. The mesh is
//! told when one of its buffers survived culling, so that meshes that compute
//! their vertices do so only for visible nodes.
class CColladaMeshSceneNode : public IMeshSceneNode
{
public:
    //! Holds a reference on the mesh; the root is not referenced.
    CColladaMeshSceneNode(IColladaMesh* mesh, collada::IRootSceneNode* root, collada::SNode* node, s32 id,
                          const core::vector3df& position, const core::quaternion& rotation,
                          const core::vector3df& scale);
    ~CColladaMeshSceneNode() override;

    //! Binds one shared material per mesh buffer, by the identifier of the
    //! buffer's material record: found in the root's list, or built by the
    //! mesh's database and filed there.
    void prepareMaterial();

    void OnRegisterSceneNode() override;
    void OnAnimate(u32 timeMs) override;
    //! data is the buffer number plus 1.
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override;
    //! The node record's identifier, else the mesh's.
    const c8* getUID() const override;
    //! The current engine material of buffer i.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override;
    void notifyMaterialChanged() override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_COLLADA_MESH; }
    //! Recomputes which buffers draw in the transparent pass.
    void onMaterialChanged() override;

    //! The mesh is fixed: does nothing.
    void setMesh(IMesh* mesh) override;
    IMesh* getMesh() override { return Mesh; }
    //! Switches to the buffers' own materials, whatever the argument; there
    //! is no way back.
    void setReadOnlyMaterials(bool readonly) override;
    bool isReadOnlyMaterials() const override { return ReadOnlyMaterials; }

    virtual IMeshBuffer* getMeshBuffer(u32 i);

    IColladaMesh* getColladaMesh() const { return Mesh; }

    //! Whether every buffer draws with a material of the scene: not
    //! read-only, one material per buffer, none missing. Only then may a copy
    //! share the mesh, whose buffers' own materials it would share too.
    bool drawsSceneMaterialsOnly() const;
    //! The scene material of each buffer (null where there is none).
    const core::array<collada::CMaterial*>& getSceneMaterials() const { return Materials; }
    //! Takes materials, one per buffer (grabbed here), in place of its own,
    //! with source's transparent flags and material switches.
    void takeMaterials(const CColladaMeshSceneNode& source, const core::array<collada::CMaterial*>& materials);
    collada::SNode* getNode() const { return Node; }

protected:
    //! The material buffer i draws with, or null when there is none.
    video::SMaterial* bufferMaterial(u32 i);

    collada::SNode* Node;
    IColladaMesh* Mesh;
    collada::IRootSceneNode* Root;
    bool ReadOnlyMaterials;
    bool MaterialsChanged;
    //! One per buffer; null where the buffer's material could not be found
    //! or built (that buffer draws with its own material).
    core::array<collada::CMaterial*> Materials;
    //! One per buffer: 1 when its material renders transparent.
    core::array<u8> TransparentFlags;
};

} // namespace scene
} // namespace vdr

#endif
