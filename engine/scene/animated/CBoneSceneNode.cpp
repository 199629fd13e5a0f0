/*
 * Keeps one skeleton bone as a scene node and moves it in two separate passes. OnAnimate lets the
 * animators change the visible nodes, and updateAbsolutePositionOfAllChildren then turns the
 * results into absolute transformations. The bone's index and animation mode are also written to
 * and read from attributes.
 */
#include "CBoneSceneNode.h"

#include "IAttributes.h"
#include "ISceneNodeAnimator.h"

namespace vdr
{
namespace scene
{

// Indexed by the mode when serialising, so the order must match the enum's values. The null marks
// the end, as no count is passed along.
const c8* const BoneAnimationModeNames[] = {"automatic", "animated", "unanimated", nullptr};

CBoneSceneNode::CBoneSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, u32 boneIndex, const c8* boneName)
    : IBoneSceneNode(parent, mgr, id), BoneIndex(boneIndex), Box(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f),
      AnimationMode(BONE_ANIMATION_AUTOMATIC), SkinningSpace(BONE_SKINNING_LOCAL)
{
    setName(boneName);
}

void CBoneSceneNode::OnAnimate(u32 timeMs)
{
    // A hidden bone stops its whole subtree: neither its own animators nor its children run.
    if (!isVisible())
        return;
    for (AnimatorList::Iterator it = Animators.begin(); it != Animators.end(); ++it)
        (*it)->animateNode(this, timeMs);
    for (ChildList::Iterator it = Children.begin(); it != Children.end(); ++it)
        (*it)->OnAnimate(timeMs);
}

void CBoneSceneNode::updateAbsolutePositionOfAllChildren()
{
    updateAbsolutePositionOfAllChildren(this);
}

void CBoneSceneNode::updateAbsolutePositionOfAllChildren(ISceneNode* node)
{
    // Parent first, because a child's absolute transformation builds on its parent's. The walk
    // takes plain scene nodes, so objects attached to a bone are updated too, and visibility is
    // not checked.
    node->updateAbsolutePosition(false);
    const ChildList& children = node->getChildren();
    for (ChildList::ConstIterator it = children.begin(); it != children.end(); ++it)
        updateAbsolutePositionOfAllChildren(*it);
}

void CBoneSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addInt("BoneIndex", static_cast<s32>(BoneIndex));
    out->addEnum("AnimationMode", BoneAnimationModeNames[AnimationMode], BoneAnimationModeNames);
}

void CBoneSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    BoneIndex = static_cast<u32>(in->getAttributeAsInt("BoneIndex"));
    const s32 mode = in->getAttributeAsEnumeration("AnimationMode", BoneAnimationModeNames);
    // An unknown text leaves the mode alone rather than storing an
    // out-of-range value that serialising would index with.
    if (mode >= BONE_ANIMATION_AUTOMATIC && mode <= BONE_ANIMATION_UNANIMATED)
        AnimationMode = static_cast<E_BONE_ANIMATION_MODE>(mode);
    setName(in->getAttributeAsString("BoneName"));
    ISceneNode::deserializeAttributes(in, options);
}

} // namespace scene
} // namespace vdr
