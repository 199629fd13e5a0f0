/*
 * Ties a particle emitter's record to the scene: its materials, its forces and its place in the
 * transparent pass. The constructor enters the node in the root's list, prepareMaterial collects
 * the shared materials, and attach finds the force nodes under a given root and binds them to this
 * system. At each frame OnRegisterSceneNode queues the node with its first material, and render
 * only sets up matrices without drawing.
 */
#include "CParticleSystemSceneNode.h"

#include "CForceSceneNode.h"
#include "CMaterial.h"
#include "ICameraSceneNode.h"
#include "IRootSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "SViewFrustum.h"

namespace vdr
{
namespace collada
{

CParticleSystemSceneNode::CParticleSystemSceneNode(const CColladaDatabase& database, SEmitter* emitter,
                                                   res::vector<res::String>* forces, IRootSceneNode* root)
    : scene::ISceneNode(-1, core::vector3df(0.f, 0.f, 0.f), core::quaternion(), core::vector3df(1.f, 1.f, 1.f)),
      IObject(database), ViewMatrix(nullptr), Emitter(emitter), Forces(forces), Root(root)
{
    const CResFile* file = Database.getResFile();
    // The id is read only once the image confirms that it is text inside the file.
    if (Emitter && file && file->getImage().isText(Emitter->Id))
        setId(Emitter->Id.c_str());
    if (Root)
        Root->ParticleSystems.push_back(this);
}

CParticleSystemSceneNode::~CParticleSystemSceneNode()
{
    // Gives back the references taken in prepareMaterial.
    for (u32 i = 0; i < Materials.size(); ++i)
        Materials[i]->drop();
}

void CParticleSystemSceneNode::initParticleSystem() {}

void CParticleSystemSceneNode::prepareMaterial()
{
    Materials.reallocate(Materials.size() + MaterialRecords.size());
    if (!Root)
        return;
    for (u32 i = 0; i < MaterialRecords.size(); ++i) {
        const SMaterial* record = MaterialRecords[i];
        // Skipped records leave no gap, so an index into Materials may differ from the record's
        // index.
        if (!record)
            continue;
        // One scene material per record, shared by every node of the scene.
        CMaterial* material = Root->getMaterial(record->Id.c_str(), Database);
        if (!material)
            continue;
        // This reference is the node's own, apart from whatever the root's list holds.
        material->grab();
        Materials.push_back(material);
    }
}

void CParticleSystemSceneNode::attach(scene::ISceneNode* root)
{
    const CResFile* file = Database.getResFile();
    if (!root || !Forces || !file)
        return;
    // The reference list lies in the instance record of the file: follow it
    // only as far as the image holds it.
    const res::File& image = file->getImage();
    // The list record itself must lie in the image before holds may read it to check its elements.
    if (!image.contains(Forces, sizeof(*Forces)) || !image.holds(*Forces))
        return;
    for (const res::String& reference : *Forces) {
        if (!image.isText(reference) || reference.c_str()[0] == 0)
            continue;
        // The first character is skipped, so "#wind" looks up "wind". Empty texts were passed over
        // above, which keeps the + 1 within the text.
        scene::ISceneNode* node = root->getSceneNodeFromUID(reference.c_str() + 1);
        if (!node)
            continue;
        // Only direct children of the node found are considered, not deeper ones.
        for (scene::ISceneNode* child : node->getChildren())
            if (child->getType() == scene::ESNT_COLLADA_FORCE)
                if (particle_system::CForceSceneNode* force = dynamic_cast<particle_system::CForceSceneNode*>(child))
                    force->bind(this);
    }
}

void CParticleSystemSceneNode::OnRegisterSceneNode()
{
    if (!SceneManager || !isVisible())
        return;
    // With no materials the node is still registered, with a null material.
    const video::SMaterial* material = Materials.empty() ? nullptr : &getMaterial(0);
    SceneManager->registerNodeForRendering(this, material, nullptr, scene::ESNRP_TRANSPARENT);
}

void CParticleSystemSceneNode::render(void* data)
{
    (void)data;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    // Filled only when a target has been set, as the constructor leaves it null; without an active
    // camera it receives the identity.
    if (ViewMatrix) {
        const scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
        *ViewMatrix = camera ? camera->getViewFrustum()->Matrices[scene::SViewFrustum::VFM_VIEW] : core::IdentityMatrix;
    }
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
}

video::SMaterial& CParticleSystemSceneNode::getMaterial(u32 index)
{
    // Also covers a node without materials, where even index 0 goes to the base class.
    if (index >= Materials.size())
        return scene::ISceneNode::getMaterial(index);
    return Materials[index]->getMaterial();
}

const core::aabbox3df& CParticleSystemSceneNode::getBoundingBox() const
{
    static const core::aabbox3df box(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f);
    return box;
}

} // namespace collada
} // namespace vdr
