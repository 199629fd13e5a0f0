#include "CMeshSceneNode.h"

#include "DebugNormals.h"
#include "EDebugSceneTypes.h"
#include "IAnimatedMesh.h"
#include "IAttributes.h"
#include "IMaterialRenderer.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MaterialPasses.h"

#include <cstring>

namespace vdr
{
namespace scene
{

CMeshSceneNode::CMeshSceneNode(IMesh* mesh, s32 id, const core::vector3df& position, const core::quaternion& rotation,
                               const core::vector3df& scale)
    : IMeshSceneNode(id, position, rotation, scale), Box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f), Mesh(nullptr),
      PassCount(0), ReadOnlyMaterials(false)
{
    if (mesh) {
        Mesh = mesh;
        copyMaterials();
        Mesh->grab();
    }
}

CMeshSceneNode::~CMeshSceneNode()
{
    if (Mesh)
        Mesh->drop();
}

void CMeshSceneNode::setMesh(IMesh* mesh)
{
    if (!mesh)
        return;
    mesh->grab();
    if (Mesh)
        Mesh->drop();
    Mesh = mesh;
    copyMaterials();
}

void CMeshSceneNode::copyMaterials()
{
    Materials.clear();
    if (Mesh)
        copyBufferMaterials(Mesh, Materials);
}

const video::SMaterial& CMeshSceneNode::drawMaterial(u32 i, const video::SMaterial& own) const
{
    return ReadOnlyMaterials || i >= Materials.size() ? own : Materials[i];
}

bool CMeshSceneNode::isTransparent(const video::SMaterial& material) const
{
    return isTransparentMaterial(SceneManager, material);
}

void CMeshSceneNode::OnRegisterSceneNode()
{
    if (!isVisible())
        return;

    PassCount = 0;
    if (ReadOnlyMaterials && Mesh) {
        registerForMaterialPasses(SceneManager, this, Mesh->getMeshBufferCount(), [this](u32 i) {
            const IMeshBuffer* mb = Mesh->getMeshBuffer(i);
            return mb ? &mb->getMaterial() : nullptr;
        });
    } else {
        registerForMaterialPasses(SceneManager, this, Materials.size(), [this](u32 i) { return &Materials[i]; });
    }
    ISceneNode::OnRegisterSceneNode();
}

void CMeshSceneNode::render(void*)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!Mesh || !driver)
        return;

    const bool transparentPass = SceneManager->getSceneNodeRenderPass() == ESNRP_TRANSPARENT;
    ++PassCount;
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    Box = Mesh->getBoundingBox();

    const u32 bufferCount = Mesh->getMeshBufferCount();
    if (DebugDataVisible && PassCount == 1 && (DebugDataVisible & EDS_HALF_TRANSPARENCY)) {
        for (u32 i = 0; i < bufferCount; ++i) {
            const IMeshBuffer* mb = Mesh->getMeshBuffer(i);
            if (!mb)
                continue;
            video::SMaterial material = drawMaterial(i, mb->getMaterial());
            material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
            driver->setMaterial(material);
            driver->drawMeshBuffer(mb);
        }
    } else {
        for (u32 i = 0; i < bufferCount; ++i) {
            const IMeshBuffer* mb = Mesh->getMeshBuffer(i);
            if (!mb)
                continue;
            const video::SMaterial& material = drawMaterial(i, mb->getMaterial());
            if (isTransparent(material) != transparentPass)
                continue;
            driver->setMaterial(material);
            driver->drawMeshBuffer(mb);
        }
    }

    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);

    if (!DebugDataVisible || PassCount != 1)
        return;

    video::SMaterial debugMaterial;
    debugMaterial.setFlag(video::EMF_LIGHTING, false);
    driver->setMaterial(debugMaterial);

    if (DebugDataVisible & EDS_BBOX)
        driver->draw3DBox(Box, video::SColor(0xFFFFFFFF));

    if (DebugDataVisible & EDS_BBOX_BUFFERS)
        for (u32 i = 0; i < bufferCount; ++i)
            if (const IMeshBuffer* mb = Mesh->getMeshBuffer(i))
                driver->draw3DBox(mb->getBoundingBox(), video::SColor(0xFFBE8080));

    if (DebugDataVisible & EDS_NORMALS)
        drawNormals();

    if (DebugDataVisible & EDS_MESH_WIRE_OVERLAY) {
        debugMaterial.setFlag(video::EMF_WIREFRAME, true);
        driver->setMaterial(debugMaterial);
        for (u32 i = 0; i < bufferCount; ++i)
            if (const IMeshBuffer* mb = Mesh->getMeshBuffer(i))
                driver->drawMeshBuffer(mb);
    }
}

void CMeshSceneNode::drawNormals()
{
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    const IMesh* arrowMesh = getDebugNormalArrow(SceneManager);
    if (!arrowMesh)
        return;
    const core::matrix4* after = AbsoluteTransformation.isIdentity() ? nullptr : &AbsoluteTransformation;
    for (u32 b = 0; b < Mesh->getMeshBufferCount(); ++b)
        if (const IMeshBuffer* mb = Mesh->getMeshBuffer(b))
            drawNormalArrows(driver, arrowMesh, mb, nullptr, after);
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
}

const core::aabbox3df& CMeshSceneNode::getBoundingBox() const
{
    return Mesh ? Mesh->getBoundingBox() : Box;
}

u32 CMeshSceneNode::getMaterialCount() const
{
    if (Mesh && ReadOnlyMaterials)
        return Mesh->getMeshBufferCount();
    return Materials.size();
}

video::SMaterial& CMeshSceneNode::getMaterial(u32 i)
{
    if (Mesh && ReadOnlyMaterials && i < Mesh->getMeshBufferCount()) {
        // A copy: changes to it reach nothing that is drawn.
        if (const IMeshBuffer* mb = Mesh->getMeshBuffer(i))
            ReadOnlyMaterial = mb->getMaterial();
        else
            ReadOnlyMaterial = video::SMaterial();
        return ReadOnlyMaterial;
    }
    if (i < Materials.size())
        return Materials[i];
    return ISceneNode::getMaterial(i);
}

const c8* CMeshSceneNode::cachedName() const
{
    IMeshCache* cache = SceneManager ? SceneManager->getMeshCache() : nullptr;
    const c8* name = cache && Mesh ? cache->getMeshFilename(Mesh) : nullptr;
    return name ? name : "";
}

void CMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addString("Mesh", cachedName());
    out->addBool("ReadOnlyMaterials", ReadOnlyMaterials);
}

void CMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    const core::stringc newName = in->getAttributeAsString("Mesh");
    ReadOnlyMaterials = in->getAttributeAsBool("ReadOnlyMaterials");

    if (!newName.empty() && SceneManager && std::strcmp(newName.c_str(), cachedName()) != 0) {
        if (IAnimatedMesh* animated = SceneManager->getMesh(newName.c_str()))
            if (IMesh* mesh = animated->getMesh(0, 255, -1, -1))
                setMesh(mesh);
    }
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CMeshSceneNode::clone()
{
    CMeshSceneNode* copy =
        new (EMH_DEFAULT) CMeshSceneNode(Mesh, ID, RelativeTranslation, RelativeRotation, RelativeScale);
    copy->cloneMembers(this);
    copy->ReadOnlyMaterials = ReadOnlyMaterials;
    copy->Materials = Materials;
    return copy;
}

} // namespace scene
} // namespace vdr
