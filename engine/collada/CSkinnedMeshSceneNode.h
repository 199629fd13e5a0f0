#ifndef VDR_C_SKINNED_MESH_SCENE_NODE_H_INCLUDED
#define VDR_C_SKINNED_MESH_SCENE_NODE_H_INCLUDED

#include "CColladaMeshSceneNode.h"
#include "IColladaSkinnedMesh.h"

namespace vdr
{
namespace collada
{

//! The node of a skinned or modular skinned mesh. Unlike the plain mesh
//! node it animates its mesh, draws skinned vertices (already in world
//! space) with an identity world transformation, and skins a mesh without a
//! skin buffer of its own into a scratch block of the process heap at each
//! draw. It is culled by its mesh's world-space box. The mesh node already
//! animates its mesh with the node.
class CSkinnedMeshSceneNode : public scene::CColladaMeshSceneNode
{
public:
    CSkinnedMeshSceneNode(scene::IColladaMesh* mesh, IRootSceneNode* root, SNode* node, s32 id,
                          const core::vector3df& position, const core::quaternion& rotation,
                          const core::vector3df& scale);
    ~CSkinnedMeshSceneNode() override;

    //! data is the buffer number plus 1 given at registration.
    void render(void* data) override;
    //! The mesh's box as it stands: it is already in world space.
    const core::aabbox3df& getTransformedBoundingBox() const override;

    void setIsSkinningEnabled(bool enabled);

    //! The mesh as a skinned mesh; null for a mesh of another kind.
    scene::IColladaSkinnedMesh* getSkinnedMesh() const;
};

} // namespace collada
} // namespace vdr

#endif
