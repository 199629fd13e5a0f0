/*
 * Draws one buffer of a mesh per render call. The world matrix depends on whether the vertices are
 * already placed, and a mesh that skins without a buffer of its own borrows a process-heap block
 * for that draw. The block's life has a fixed order: allocate, point the mesh's vertex arrays at
 * it, announce it to the mesh, draw, release, restore the streams.
 */
#include "CSkinnedMeshSceneNode.h"

#include "CColladaSkinnedMesh.h"
#include "CProcessBufferHeap.h"
#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace collada
{

CSkinnedMeshSceneNode::CSkinnedMeshSceneNode(scene::IColladaMesh* mesh, IRootSceneNode* root, SNode* node, s32 id,
                                             const core::vector3df& position, const core::quaternion& rotation,
                                             const core::vector3df& scale)
    : scene::CColladaMeshSceneNode(mesh, root, node, id, position, rotation, scale)
{
    setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
}

CSkinnedMeshSceneNode::~CSkinnedMeshSceneNode() {}

scene::IColladaSkinnedMesh* CSkinnedMeshSceneNode::getSkinnedMesh() const
{
    // A null Mesh also casts to null, so callers need to test only the result.
    return dynamic_cast<scene::IColladaSkinnedMesh*>(Mesh);
}

const core::aabbox3df& CSkinnedMeshSceneNode::getTransformedBoundingBox() const
{
    // Applying AbsoluteTransformation here would place a world-space box a second time.
    return getBoundingBox();
}

void CSkinnedMeshSceneNode::setIsSkinningEnabled(bool enabled)
{
    if (scene::IColladaSkinnedMesh* mesh = getSkinnedMesh())
        mesh->setIsSkinningEnabled(enabled);
}

void CSkinnedMeshSceneNode::render(void* data)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!Mesh || !driver)
        return;
    scene::IColladaSkinnedMesh* skinned = getSkinnedMesh();

    // Skinned vertices are in world space; an unskinned source is placed by
    // the node (and, for a skin, by its bind shape).
    const bool skinnedVertices = skinned && (skinned->isSkinningEnabled() || skinned->hasSkinBuffer());
    // A mesh that has a skin buffer takes this path even while skinning is disabled.
    if (skinnedVertices) {
        driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    } else {
        // Only ET_SKIN brings a bind shape; static, morphing and modular meshes end up with the
        // node's matrix alone.
        const scene::CColladaSkinnedMesh* skin =
            Mesh->getType() == scene::IColladaMesh::ET_SKIN ? dynamic_cast<scene::CColladaSkinnedMesh*>(Mesh) : nullptr;
        if (skin && !skin->isBindShapeIdentity()) {
            if (AbsoluteTransformation.hasIdentityFlag()) {
                driver->setTransform(video::ETS_WORLD, skin->getBindShapeMatrix());
            } else {
                core::matrix4 world(core::matrix4::EM4CONST_NOTHING);
                scene::IColladaSkinnedMesh::multiplyAffine(world, AbsoluteTransformation, skin->getBindShapeMatrix());
                driver->setTransform(video::ETS_WORLD, world);
            }
        } else {
            driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
        }
    }

    // A mesh without a skin buffer of its own skins into a block lent for
    // this one draw.
    void* scratch = nullptr;
    bool drawable = true;
    if (skinned && skinned->isSkinningEnabled() && !skinned->hasSkinBuffer()) {
        const scene::IMeshBuffer* first = Mesh->getMeshBufferCount() ? Mesh->getMeshBuffer(0) : nullptr;
        const u32 n = first ? first->getVertexCount() : 0;
        // The vertex type is tested before the cast, because getVertices is read as component
        // arrays only for that type.
        const bool normals = first && first->getVertexType() == video::EVT_COMPONENT_ARRAYS &&
                             static_cast<const video::S3DVertexComponentArrays*>(first->getVertices())->Normal.Data;
        // 12 bytes hold three floats, so 100 vertices take 1200 bytes, or 2400 with normals. The
        // count comes from buffer 0 whichever buffer is drawn, since the arrays belong to the
        // mesh.
        scratch = allocProcessBuffer(static_cast<size_t>(n) * (normals ? 24 : 12));
        video::S3DVertexComponentArrays& arrays = skinned->getVertexArrays();
        if (scratch && normals) {
            // Positions and normals are interleaved: vertex 2 has its position at byte 48 and its
            // normal at byte 60.
            arrays.Position.Data = scratch;
            arrays.Position.Stride = 24;
            arrays.Normal.Data = static_cast<u8*>(scratch) + 12;
            arrays.Normal.Stride = 24;
        } else if (scratch) {
            arrays.Position.Data = scratch;
            arrays.Position.Stride = 12;
            // The smaller block has no room for normals, so the stream is cleared.
            arrays.Normal.Data = nullptr;
            arrays.Normal.Stride = 0;
        } else {
            // Without a block there are no positions to draw this time.
            drawable = false;
        }
        // Must follow the assignments above, as the step announces arrays that already point at
        // the block.
        if (scratch)
            skinned->onPrepareBuffersForRendering(scene::IColladaMesh::EPBS_SCRATCH_ARRAYS);
    }

    // Data 1 means buffer 0. Null wraps to 0xFFFFFFFF and is also rejected by the data test below.
    const u32 index = static_cast<u32>(reinterpret_cast<uintptr_t>(data)) - 1;
    scene::IMeshBuffer* buffer =
        drawable && data && index < Mesh->getMeshBufferCount() ? Mesh->getMeshBuffer(index) : nullptr;
    if (buffer) {
        const video::SMaterial* material = bufferMaterial(index);
        driver->setMaterial(material ? *material : buffer->getMaterial());
        driver->drawMeshBuffer(buffer);
    }

    // Runs even when no buffer was drawn, because the arrays were redirected as soon as the block
    // was lent.
    if (scratch) {
        releaseProcessBuffer(scratch);
        skinned->restoreSkinBufferStreams();
    }
}

} // namespace collada
} // namespace vdr
