/*
 * Draws a scene-file mesh one buffer at a time. prepareMaterial fills the material list;
 * registration then refreshes the transparency flags if they are marked stale, queues the buffers
 * that have a material in the solid or transparent pass, and render later draws the buffer its
 * user data names. bufferMaterial chooses between scene material and buffer's own for flags,
 * registration and drawing alike, so the three agree. The node owns one reference on the mesh and
 * on each non-null material until its destructor.
 */
#include "CColladaMeshSceneNode.h"

#include <cstdint>

#include "CMaterial.h"
#include "IMaterialRenderer.h"
#include "IMeshBuffer.h"
#include "IRootSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

CColladaMeshSceneNode::CColladaMeshSceneNode(IColladaMesh* mesh, collada::IRootSceneNode* root, collada::SNode* node,
                                             s32 id, const core::vector3df& position, const core::quaternion& rotation,
                                             const core::vector3df& scale)
    : IMeshSceneNode(id, position, rotation, scale), Node(node), Mesh(mesh), Root(root), ReadOnlyMaterials(false),
      MaterialsChanged(true)
{
    if (Mesh)
        Mesh->grab();
}

CColladaMeshSceneNode::~CColladaMeshSceneNode()
{
    if (Mesh)
        Mesh->drop();
    for (u32 i = 0; i < Materials.size(); ++i)
        if (Materials[i])
            Materials[i]->drop();
}

bool CColladaMeshSceneNode::drawsSceneMaterialsOnly() const
{
    // An empty list on a mesh with buffers, as before prepareMaterial has run, fails the count
    // test; a mesh without buffers passes it with nothing to check.
    if (ReadOnlyMaterials || !Mesh || Materials.size() != Mesh->getMeshBufferCount())
        return false;
    for (u32 i = 0; i < Materials.size(); ++i)
        if (!Materials[i])
            return false;
    return true;
}

void CColladaMeshSceneNode::takeMaterials(const CColladaMeshSceneNode& source,
                                          const core::array<collada::CMaterial*>& materials)
{
    // The new references are taken before the old ones go: a material in both lists might
    // otherwise lose its last reference in between.
    for (u32 i = 0; i < materials.size(); ++i)
        if (materials[i])
            materials[i]->grab();
    for (u32 i = 0; i < Materials.size(); ++i)
        if (Materials[i])
            Materials[i]->drop();
    Materials = materials;
    ReadOnlyMaterials = source.ReadOnlyMaterials;
    TransparentFlags = source.TransparentFlags;
    MaterialsChanged = source.MaterialsChanged;
}

void CColladaMeshSceneNode::prepareMaterial()
{
    for (u32 i = 0; i < Materials.size(); ++i)
        if (Materials[i])
            Materials[i]->drop();
    Materials.clear();
    if (!Mesh)
        return;
    const u32 n = Mesh->getMeshBufferCount();
    Materials.reallocate(n);
    for (u32 i = 0; i < n; ++i) {
        // BufferMaterials may be shorter than the buffer list; a buffer past its end counts as
        // having no record.
        const collada::SMaterial* record = i < Mesh->BufferMaterials.size() ? Mesh->BufferMaterials[i] : nullptr;
        collada::CMaterial* material = nullptr;
        if (record) {
            const c8* id = record->Id.c_str();
            if (Root) {
                material = Root->getMaterial(id, Mesh->getDatabase());
                // The pointer belongs to the root's list, so the node adds a reference to match
                // the drop in its destructor.
                if (material)
                    material->grab();
            } else {
                // No scene to share it through: the node keeps the only
                // reference.
                material = Mesh->getDatabase().constructMaterial(id, nullptr);
            }
        }
        // A buffer without a material of the scene draws with its own.
        Materials.push_back(material);
    }
    MaterialsChanged = true;
}

video::SMaterial* CColladaMeshSceneNode::bufferMaterial(u32 i)
{
    // A null entry or a number past the list falls through to the buffer's own material, as does
    // every buffer of a read-only node.
    if (!ReadOnlyMaterials && i < Materials.size() && Materials[i])
        return &Materials[i]->getMaterial();
    IMeshBuffer* buffer = getMeshBuffer(i);
    return buffer ? &buffer->getMaterial() : nullptr;
}

void CColladaMeshSceneNode::onMaterialChanged()
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    const u32 n = Mesh ? Mesh->getMeshBufferCount() : 0;
    // Sized afresh on each run, so there is one flag per buffer. Without a driver, a material or a
    // renderer a buffer counts as solid.
    TransparentFlags.set_used(n);
    for (u32 i = 0; i < n; ++i) {
        const video::SMaterial* material = bufferMaterial(i);
        video::IMaterialRenderer* renderer =
            driver && material ? driver->getMaterialRenderer(static_cast<u32>(material->MaterialType)) : nullptr;
        TransparentFlags[i] = renderer && renderer->isTransparent() ? 1 : 0;
    }
}

void CColladaMeshSceneNode::notifyMaterialChanged()
{
    MaterialsChanged = true;
}

void CColladaMeshSceneNode::OnRegisterSceneNode()
{
    if (!isVisible() || !Mesh || !SceneManager)
        return;
    // The flags must be current before the loop below picks a pass from them. The constructor and
    // prepareMaterial set the mark, so new materials are sorted at the next registration.
    if (MaterialsChanged) {
        onMaterialChanged();
        MaterialsChanged = false;
    }
    bool taken = false;
    const u32 n = Mesh->getMeshBufferCount();
    for (u32 i = 0; i < n; ++i) {
        const video::SMaterial* material = bufferMaterial(i);
        if (!material)
            continue;
        const bool transparent = i < TransparentFlags.size() && TransparentFlags[i];
        // Adding 1 keeps buffer 0 from travelling as a null pointer: buffer 0 goes as 1, buffer 4
        // as 5, and render subtracts it again.
        void* data = reinterpret_cast<void*>(static_cast<uintptr_t>(i) + 1);
        if (SceneManager->registerNodeForRendering(this, material, data, transparent ? ESNRP_TRANSPARENT : ESNRP_SOLID))
            taken = true;
    }
    // Meshes that compute their vertices do so only for what will be drawn.
    if (taken)
        Mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    IMeshSceneNode::OnRegisterSceneNode();
}

void CColladaMeshSceneNode::OnAnimate(u32 timeMs)
{
    if (!isVisible())
        return;
    IMeshSceneNode::OnAnimate(timeMs);
    if (Mesh)
        Mesh->OnAnimate(timeMs);
}

void CColladaMeshSceneNode::render(void* data)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!Mesh || !driver)
        return;
    const u32 i = static_cast<u32>(reinterpret_cast<uintptr_t>(data) - 1);
    IMeshBuffer* buffer = getMeshBuffer(i);
    if (!buffer)
        return;
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    // Dereferenced without a test because buffer is not null here, so bufferMaterial has at least
    // that buffer's own material to return.
    driver->setMaterial(*bufferMaterial(i));
    driver->drawMeshBuffer(buffer);
}

const core::aabbox3df& CColladaMeshSceneNode::getBoundingBox() const
{
    static const core::aabbox3df none(0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
    return Mesh ? Mesh->getBoundingBox() : none;
}

const c8* CColladaMeshSceneNode::getUID() const
{
    if (Node)
        return Node->UID.c_str() ? Node->UID.c_str() : "";
    return Mesh ? Mesh->getId() : "";
}

video::SMaterial& CColladaMeshSceneNode::getMaterial(u32 i)
{
    // The result is the live material, not a copy. A change to a shared scene material shows on
    // the other nodes that use it, and a change of its type needs notifyMaterialChanged to sort
    // the buffer into its pass again.
    if (i < Materials.size())
        if (video::SMaterial* material = bufferMaterial(i))
            return *material;
    return IMeshSceneNode::getMaterial(i);
}

u32 CColladaMeshSceneNode::getMaterialCount() const
{
    return Materials.size();
}

void CColladaMeshSceneNode::setMesh(IMesh* mesh)
{
    (void)mesh;
}

void CColladaMeshSceneNode::setReadOnlyMaterials(bool readonly)
{
    (void)readonly;
    ReadOnlyMaterials = true;
    // The buffers' own materials may split differently into the passes.
    MaterialsChanged = true;
}

IMeshBuffer* CColladaMeshSceneNode::getMeshBuffer(u32 i)
{
    return Mesh ? Mesh->getMeshBuffer(i) : nullptr;
}

} // namespace scene
} // namespace vdr
