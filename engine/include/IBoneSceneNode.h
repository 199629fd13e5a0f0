#ifndef VDR_I_BONE_SCENE_NODE_H_INCLUDED
#define VDR_I_BONE_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"

namespace vdr
{
namespace scene
{

enum E_BONE_ANIMATION_MODE
{
    BONE_ANIMATION_AUTOMATIC = 0,
    BONE_ANIMATION_ANIMATED,
    BONE_ANIMATION_UNANIMATED
};

//! Texts of E_BONE_ANIMATION_MODE for the "AnimationMode" attribute.
extern const c8* const BoneAnimationModeNames[];

enum E_BONE_SKINNING_SPACE
{
    //! The joint's animated matrix is relative to its parent joint.
    BONE_SKINNING_LOCAL = 0,
    //! The joint's local animated matrix is used as its global one.
    BONE_SKINNING_GLOBAL
};

//! A scene node standing for one joint of a skinned mesh: it either shows
//! the joint's animated pose or drives it.
class IBoneSceneNode : public ISceneNode
{
public:
    IBoneSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id = -1)
        : ISceneNode(parent, mgr, id), PositionHint(-1), ScaleHint(-1), RotationHint(-1)
    {}

    const c8* getBoneName() const { return getName(); }
    virtual u32 getBoneIndex() const = 0;
    virtual bool setAnimationMode(E_BONE_ANIMATION_MODE mode) = 0;
    virtual E_BONE_ANIMATION_MODE getAnimationMode() const = 0;
    virtual void setSkinningSpace(E_BONE_SKINNING_SPACE space) = 0;
    virtual E_BONE_SKINNING_SPACE getSkinningSpace() const = 0;
    //! Brings the absolute transformations of this node and every node below
    //! it up to date, parents first.
    virtual void updateAbsolutePositionOfAllChildren() = 0;

    void render(void* data) override { (void)data; }

    //! Key-search hints of the joint, carried while the node drives the pose.
    s32 PositionHint;
    s32 ScaleHint;
    s32 RotationHint;
};

} // namespace scene
} // namespace vdr

#endif
