#ifndef VDR_C_OCT_TREE_SCENE_NODE_H_INCLUDED
#define VDR_C_OCT_TREE_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"
#include "OctTree.h"
#include "S3DVertex.h"
#include "SMaterial.h"
#include "vdrString.h"

namespace vdr
{
namespace scene
{

class IMesh;

//! Draws a static mesh through an octree: per pass only the triangles of
//! the octree nodes not wholly outside the active camera's frustum, one draw
//! per material, each material in the pass its transparency asks for.
class COctTreeSceneNode : public ISceneNode
{
public:
    COctTreeSceneNode(s32 id, s32 minimalPolysPerNode = 256);
    ~COctTreeSceneNode() override;

    //! Copies the mesh's buffers into chunks and builds the tree; false for a
    //! null mesh (nothing changes). Buffers whose vertex type differs from
    //! the first buffer's, or with 32-bit indices, are left out with a log
    //! line.
    bool createTree(IMesh* mesh);
    void deleteTree();

    void OnRegisterSceneNode() override;
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override { return MeshBox; }
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return Materials.size(); }
    ESCENE_NODE_TYPE getType() const override { return ESNT_OCT_TREE; }

    //! The base attributes, "MinimalPolysPerNode" and "Mesh".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Rebuilds from the named mesh (or the current one) when the name or the
    //! threshold changed.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The tree of the vertex type built, for inspection (null otherwise).
    const OctTree<video::S3DVertex>* getStandardTree() const { return StandardTree; }
    s32 getTreeVertexType() const { return TreeVertexType; }
    u32 getRenderCallCount() const { return RenderCallCount; }

private:
    template <class T>
    u32 buildTree(IMesh* mesh, core::array<typename OctTree<T>::SMeshChunk>& chunks, OctTree<T>*& tree, u32& polys);
    template <class T>
    void drawTree(OctTree<T>* tree, core::array<typename OctTree<T>::SMeshChunk>& chunks, const SViewFrustum& frustum,
                  bool transparentPass);
    bool isTransparent(const video::SMaterial& material) const;

    core::aabbox3df MeshBox;
    OctTree<video::S3DVertex>* StandardTree;
    core::array<OctTree<video::S3DVertex>::SMeshChunk> StandardChunks;
    OctTree<video::S3DVertex2TCoords>* TwoCoordsTree;
    core::array<OctTree<video::S3DVertex2TCoords>::SMeshChunk> TwoCoordsChunks;
    OctTree<video::S3DVertexTangents>* TangentsTree;
    core::array<OctTree<video::S3DVertexTangents>::SMeshChunk> TangentsChunks;
    s32 TreeVertexType;
    core::array<video::SMaterial> Materials;
    core::stringc MeshFileName;
    s32 MinimalPolysPerNode;
    u32 RenderCallCount;
};

} // namespace scene
} // namespace vdr

#endif
