#include "IColladaSceneNodeAnimator.h"

#include <strings.h>

#include <cstring>

#include "CColladaLightSceneNode.h"
#include "CColladaMorphingMesh.h"
#include "CColladaImage.h"
#include "CMaterial.h"
#include "IRootSceneNode.h"
#include "ISceneNode.h"

namespace vdr
{
namespace collada
{

namespace
{

//! The change-mask bit of a material whose texture matrix changed.
const u32 TEXTURE_MATRIX_CHANGED = 0x10;
//! A channel type that binding leaves alone.
const u32 UNBOUND_CHANNEL = 14;

bool sameText(const c8* a, const c8* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

//! Node identifiers are found without regard to case, so a node going away
//! is matched the same way: no target may outlive the node it points into.
bool sameNodeId(const c8* a, const c8* b)
{
    return a && b && strcasecmp(a, b) == 0;
}

//! The registry of the scene the node belongs to: the node itself or the
//! nearest ancestor that is a scene root.
IRootSceneNode* findRoot(scene::ISceneNode* node)
{
    for (; node; node = node->getParent())
        if (IRootSceneNode* root = dynamic_cast<IRootSceneNode*>(node))
            return root;
    return nullptr;
}

template <class T>
T* findInList(const core::list<T*>& list, const c8* id, bool (*matches)(const T&, const c8*))
{
    for (T* entry : list)
        if (entry && matches(*entry, id))
            return entry;
    return nullptr;
}

bool lightMatches(const CLightSceneNode& light, const c8* id)
{
    const SLight* record = light.getLightID();
    return record && sameText(record->Id.c_str(), id);
}

bool morphMatches(const CColladaMorphingMesh& mesh, const c8* id)
{
    return sameText(mesh.getId(), id);
}

//! The engine material of the scene's material of that id; taking it makes
//! the first layer follow the material's image, as drawing it would.
video::SMaterial* materialOf(IRootSceneNode* root, const c8* id)
{
    CMaterial* material = root ? root->findMaterial(id) : nullptr;
    return material ? &material->getMaterial() : nullptr;
}

} // namespace

ISceneNodeAnimator::ISceneNodeAnimator()
    : Mode(EM_INTERPOLATE), BoundNode(nullptr), Length(0), EventsManager(nullptr), Callback(FxEchoNotHandledEvents),
      CallbackUserData(nullptr)
{}

ISceneNodeAnimator::~ISceneNodeAnimator()
{
    if (EventsManager)
        EventsManager->drop();
}

void ISceneNodeAnimator::setEventsCallback(EventsCallback callback, void* userData)
{
    Callback = callback;
    CallbackUserData = userData;
}

void ISceneNodeAnimator::setEventsManager(CEventsManager* manager)
{
    if (manager)
        manager->grab();
    if (EventsManager)
        EventsManager->drop();
    EventsManager = manager;
}

s32 ISceneNodeAnimator::timeWithoutTimeline(u32 timeMs) const
{
    // A range of no length has one time only.
    return Length > 0 ? static_cast<s32>(timeMs % static_cast<u32>(Length)) : 0;
}

void ISceneNodeAnimator::updateTime(u32 timeMs)
{
    scene::ITimelineController* timeline = TimelineCtrl;
    if (!timeline)
        return;
    const s32 before = timeline->CurrentTime;
    timeline->update(static_cast<s32>(timeMs));
    const s32 after = timeline->CurrentTime;
    if (!EventsManager)
        return;
    const s32 clipStart = timeline->getCurrentClipStart();
    const s32 clipEnd = timeline->getCurrentClipEnd();
    if (before == after || !EventsManager->getCallback())
        return;
    if (after > before) {
        EventsManager->fireEvents(before, after, after);
        return;
    }
    // The clip wrapped: the rest of the clip, then its beginning, with the
    // delays counted across the wrap.
    EventsManager->fireEvents(before, clipEnd, static_cast<s64>(clipEnd) + after - clipStart);
    EventsManager->fireEvents(clipStart, after, after);
}

void ISceneNodeAnimator::onBind(scene::ISceneNode* node)
{
    if (node == BoundNode)
        return;
    BoundNode = node;
    if (getTargetCount() != 0)
        forceBind();
}

void ISceneNodeAnimator::onUnbind(scene::ISceneNode* node)
{
    if (!node)
        return;
    forceUnbind(node->getUID());
    // The node may be on its way out; keep no pointer to it.
    if (node == BoundNode)
        BoundNode = nullptr;
}

bool ISceneNodeAnimator::hasCompatibleTarget(const SChannel& channel)
{
    return matchCompatible(channel, nullptr, false);
}

bool ISceneNodeAnimator::setCompatibleTarget(const SChannel& channel, void* target)
{
    return matchCompatible(channel, target, true);
}

bool ISceneNodeAnimator::matchCompatible(const SChannel& channel, void* target, bool store)
{
    const u32 type = channel.ChannelType.get();
    const s32 n = getTargetCount();
    for (s32 i = 0; i < n; ++i) {
        if (!sameText(getBindURI(i), channel.Target.c_str()))
            continue;
        const SChannel* own = getAnimationTrack(i);
        if (!own)
            continue;
        const bool compatible =
            type == SChannel::MORPH_WEIGHT ? own->SubIndex == channel.SubIndex : own->ChannelType.get() == type;
        if (!compatible)
            continue;
        if (store)
            setTarget(i, target);
        return true;
    }
    return false;
}

void ISceneNodeAnimator::setTarget(const c8* id, void* target)
{
    const s32 n = getTargetCount();
    for (s32 i = 0; i < n; ++i) {
        if (sameText(getBindURI(i), id)) {
            setTarget(i, target);
            return;
        }
    }
}

void* ISceneNodeAnimator::findTarget(const SChannel& channel, const c8* id, IRootSceneNode* root)
{
    if (!id)
        return nullptr;
    const u32 type = channel.ChannelType.get();
    switch (type) {
    case SChannel::POSITION:
    case SChannel::POSITION_X:
    case SChannel::POSITION_Y:
    case SChannel::POSITION_Z:
    case SChannel::ROTATION:
    case SChannel::ROTATION_ANGLE:
    case SChannel::SCALE:
    case SChannel::SCALE_X:
    case SChannel::SCALE_Y:
    case SChannel::SCALE_Z:
    case SChannel::VISIBILITY: {
        scene::ISceneNode* node = BoundNode->getSceneNodeFromUID(id);
        if (!node)
            return nullptr;
        node->addBindedAnimator(this);
        // The tracks write the node's own transformation parts in place.
        if (type <= SChannel::POSITION_Z) {
            node->setIsAnimated(scene::ESNAF_POSITION, true);
            return const_cast<core::vector3df*>(&node->getPosition());
        }
        if (type == SChannel::ROTATION || type == SChannel::ROTATION_ANGLE) {
            node->setIsAnimated(scene::ESNAF_ROTATION, true);
            return const_cast<core::quaternion*>(&node->getRotation());
        }
        if (type == SChannel::VISIBILITY)
            return node;
        node->setIsAnimated(scene::ESNAF_SCALE, true);
        return const_cast<core::vector3df*>(&node->getScale());
    }
    case SChannel::TEXTURE_OFFSET_U:
    case SChannel::TEXTURE_OFFSET_V:
    case SChannel::TEXTURE_ROTATION: {
        video::SMaterial* m = materialOf(root, id);
        if (!m)
            return nullptr;
        video::SMaterialLayer& layer = m->TextureLayer[0];
        if (!layer.hasTextureMatrix()) {
            // The layer gets a matrix of its own for the track to write.
            m->ChangeMask |= TEXTURE_MATRIX_CHANGED;
            layer.setTextureMatrix(core::IdentityMatrix);
        }
        return layer.TextureMatrix;
    }
    case SChannel::DIFFUSE_COLOR: {
        video::SMaterial* m = materialOf(root, id);
        return m ? &m->DiffuseColor : nullptr;
    }
    case SChannel::TRANSPARENCY:
        return materialOf(root, id);
    case SChannel::AMBIENT_COLOR: {
        video::SMaterial* m = materialOf(root, id);
        return m ? &m->AmbientColor : nullptr;
    }
    case SChannel::MORPH_WEIGHT: {
        CColladaMorphingMesh* mesh = root ? findInList<CColladaMorphingMesh>(root->Morphs, id, morphMatches) : nullptr;
        return mesh ? mesh->getTargetWeight(channel.SubIndex) : nullptr;
    }
    case SChannel::TEXTURE_LIST: {
        CImage* image = root ? root->getImage(id, root->getDatabase()) : nullptr;
        return image ? image->getTextureTarget() : nullptr;
    }
    case SChannel::LIGHT_COLOR: {
        CLightSceneNode* light = root ? findInList<CLightSceneNode>(root->Lights, id, lightMatches) : nullptr;
        return light ? &light->getLightData().DiffuseColor : nullptr;
    }
    default:
        return nullptr;
    }
}

void ISceneNodeAnimator::forceBind()
{
    if (!BoundNode)
        return;
    IRootSceneNode* root = findRoot(BoundNode);
    const s32 n = getTargetCount();
    for (s32 i = 0; i < n; ++i) {
        const SChannel* channel = getAnimationTrack(i);
        if (channel && channel->ChannelType.get() == UNBOUND_CHANNEL)
            continue; // bound by nothing: the target stays as it is
        setTarget(i, channel ? findTarget(*channel, getBindURI(i), root) : nullptr);
    }
}

void ISceneNodeAnimator::forceUnbind(const c8* id)
{
    const s32 n = getTargetCount();
    for (s32 i = 0; i < n; ++i)
        if (sameNodeId(getBindURI(i), id))
            setTarget(i, nullptr);
}

void ISceneNodeAnimator::forceUnbindAll()
{
    // Held apart: letting the bound node itself go clears BoundNode.
    scene::ISceneNode* const bound = BoundNode;
    if (!bound)
        return;
    const s32 n = getTargetCount();
    for (s32 i = 0; i < n; ++i) {
        if (scene::ISceneNode* node = bound->getSceneNodeFromUID(getBindURI(i)))
            node->removeBindedAnimator(this);
        setTarget(i, nullptr);
    }
    BoundNode = nullptr;
}

} // namespace collada
} // namespace vdr
