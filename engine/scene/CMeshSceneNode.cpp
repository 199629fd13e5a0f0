/*
 * Draws a static mesh buffer by buffer with the node's own copies of its materials, which are
 * indexed like the mesh's buffers. OnRegisterSceneNode has to come before render: it resets the
 * pass counter and scans the materials to choose the passes. render then runs for each pass, reads
 * the current pass from the scene manager and skips buffers of the other kind, while debug shapes
 * are added in the first of these calls only. The read-only flag switches drawing to the mesh's
 * own materials and is saved, loaded and cloned with the node.
 */
#include "CMeshSceneNode.h"

#include "IAnimatedMesh.h"
#include "IAttributes.h"
#include "IMaterialRenderer.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "RenderPasses.h"

#include <cstring>

namespace vdr
{
namespace scene
{

namespace
{

// Debug-data bits.
const s32 DEBUG_BOX = 0x01;
const s32 DEBUG_NORMALS = 0x02;
const s32 DEBUG_WIREFRAME = 0x08;
const s32 DEBUG_HALF_TRANSPARENCY = 0x10;
const s32 DEBUG_BUFFER_BOXES = 0x20;

const c8* const DEBUG_NORMAL_MESH = "__debugnormal";

} // namespace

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
    // The new mesh is grabbed before the old one is dropped, so setting the mesh the node already
    // holds cannot destroy it in between.
    mesh->grab();
    if (Mesh)
        Mesh->drop();
    Mesh = mesh;
    // Material changes made through this node end here, since the copies are rebuilt from the new
    // mesh.
    copyMaterials();
}

void CMeshSceneNode::copyMaterials()
{
    Materials.clear();
    if (!Mesh)
        return;
    // A null buffer repeats the material before it.
    video::SMaterial working;
    // One entry goes in for every buffer, null or not, so that entry i belongs to buffer i.
    // Buffers A, null, C give the entries A, A, C; a null first buffer gets a default material.
    for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i) {
        if (const IMeshBuffer* mb = Mesh->getMeshBuffer(i))
            working = mb->getMaterial();
        Materials.push_back(working);
    }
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

    // render counts up from here; starting at zero on each registration is what lets it recognise
    // its first pass.
    PassCount = 0;
    u32 solid = 0;
    u32 transparent = 0;
    if (ReadOnlyMaterials && Mesh) {
        // The scan ends once both kinds are found, so the counts tell whether a kind occurs, not
        // how often: solid, transparent, solid stops after two buffers with 1 and 1.
        for (u32 i = 0; i < Mesh->getMeshBufferCount() && !(solid && transparent); ++i) {
            const IMeshBuffer* mb = Mesh->getMeshBuffer(i);
            if (mb && isTransparent(mb->getMaterial()))
                ++transparent;
            else
                ++solid;
        }
    } else {
        for (u32 i = 0; i < Materials.size() && !(solid && transparent); ++i) {
            if (isTransparent(Materials[i]))
                ++transparent;
            else
                ++solid;
        }
    }

    registerForMaterialPasses(this, SceneManager, solid, transparent);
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
    if (DebugDataVisible && PassCount == 1 && (DebugDataVisible & DEBUG_HALF_TRANSPARENCY)) {
        for (u32 i = 0; i < bufferCount; ++i) {
            const IMeshBuffer* mb = Mesh->getMeshBuffer(i);
            if (!mb)
                continue;
            // A copy, because the type changes for this draw only; the node's and the mesh's
            // materials keep theirs.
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
            // A mesh with one opaque and one transparent buffer is rendered twice; this test lets
            // each buffer through in just one of the two calls.
            if (isTransparent(material) != transparentPass)
                continue;
            driver->setMaterial(material);
            driver->drawMeshBuffer(mb);
        }
    }

    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);

    // A node registered for both passes would otherwise draw its debug shapes twice.
    if (!DebugDataVisible || PassCount != 1)
        return;

    video::SMaterial debugMaterial;
    debugMaterial.setFlag(video::EMF_LIGHTING, false);
    driver->setMaterial(debugMaterial);

    if (DebugDataVisible & DEBUG_BOX)
        driver->draw3DBox(Box, video::SColor(0xFFFFFFFF));

    if (DebugDataVisible & DEBUG_BUFFER_BOXES)
        for (u32 i = 0; i < bufferCount; ++i)
            if (const IMeshBuffer* mb = Mesh->getMeshBuffer(i))
                driver->draw3DBox(mb->getBoundingBox(), video::SColor(0xFFBE8080));

    if (DebugDataVisible & DEBUG_NORMALS)
        drawNormals();

    if (DebugDataVisible & DEBUG_WIREFRAME) {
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
    IAnimatedMesh* arrow = SceneManager->addArrowMesh(DEBUG_NORMAL_MESH, video::SColor(0xFFECEC00),
                                                      video::SColor(0xFF999900), 4, 8, 1.0f, 0.6f, 0.05f, 0.3f);
    // When no mesh comes back, one may already exist under this name, so it is looked up; if that
    // fails too, no normals are drawn.
    if (!arrow)
        arrow = SceneManager->getMesh(DEBUG_NORMAL_MESH);
    IMesh* arrowMesh = arrow ? arrow->getMesh(0) : nullptr;
    if (!arrowMesh)
        return;

    const bool absoluteIsIdentity = AbsoluteTransformation.isIdentity();
    for (u32 b = 0; b < Mesh->getMeshBufferCount(); ++b) {
        const IMeshBuffer* mb = Mesh->getMeshBuffer(b);
        if (!mb)
            continue;
        for (u32 v = 0; v < mb->getVertexCount(); ++v) {
            const core::vector3df& n = mb->getNormal(v);
            // The shortest turn from (0, 1, 0) to a unit normal n has the cross product (n.Z, 0,
            // -n.X) as its axis and 1 plus the dot product as w. For n = (1, 0, 0) this is (0, 0,
            // -1, 1), which normalizes to about (0, 0, -0.707, 0.707), a quarter turn about z.
            core::quaternion q(n.Z, 0.0f, -n.X, 1.0f + n.Y);
            // The normal (0, -1, 0) has no shortest turn from (0, 1, 0):
            // any half turn serves, this one about x.
            if (q.X == 0.0f && q.Y == 0.0f && q.Z == 0.0f && q.W == 0.0f)
                q = core::quaternion(1.0f, 0.0f, 0.0f, 0.0f);
            q.normalize();
            core::matrix4 m = q.getMatrix();
            m.setTranslation(mb->getPosition(v));
            if (!absoluteIsIdentity)
                m = m * AbsoluteTransformation;
            driver->setTransform(video::ETS_WORLD, m);
            for (u32 a = 0; a < arrowMesh->getMeshBufferCount(); ++a)
                driver->drawMeshBuffer(arrowMesh->getMeshBuffer(a));
        }
    }
    // The arrows changed the world transform; the wireframe draw that can follow in render needs
    // the node's own back.
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
}

const core::aabbox3df& CMeshSceneNode::getBoundingBox() const
{
    // Box answers only while there is no mesh. It is then still the cube from -1 to 1 set by the
    // constructor, since render returns before touching it.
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
        // One member serves every index, so the next such call overwrites what this reference
        // shows: use or copy it before asking for another buffer.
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
    // Never null, so that strcmp and addString can take the result as it is, even without a
    // manager, a cache or a mesh.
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

    // Loading the same mesh again would go through setMesh and throw away changed materials, so
    // only a different, non-empty name is loaded. If no mesh comes back, the old one stays.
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
    // The constructor has just copied the mesh's materials; replacing them carries over the
    // changes made on this node.
    copy->Materials = Materials;
    return copy;
}

} // namespace scene
} // namespace vdr
