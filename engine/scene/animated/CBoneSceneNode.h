/*
 * Declares a bone node that mostly stores state for other code to query: index, animation mode,
 * skinning space and a fixed box. Its transformations are refreshed by a separate call after
 * animating.
 */
#ifndef VDR_C_BONE_SCENE_NODE_H_INCLUDED
#define VDR_C_BONE_SCENE_NODE_H_INCLUDED

#include "IBoneSceneNode.h"

namespace vdr
{
namespace scene
{

class CBoneSceneNode : public IBoneSceneNode
{
public:
    CBoneSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id = 0, u32 boneIndex = 0, const c8* boneName = nullptr);

    u32 getBoneIndex() const override { return BoneIndex; }
    // Stores the mode unchecked and always returns true. Pass only named modes, since serialising
    // uses the value as an array index.
    bool setAnimationMode(E_BONE_ANIMATION_MODE mode) override
    {
        AnimationMode = mode;
        return true;
    }
    E_BONE_ANIMATION_MODE getAnimationMode() const override { return AnimationMode; }
    void setSkinningSpace(E_BONE_SKINNING_SPACE space) override { SkinningSpace = space; }
    E_BONE_SKINNING_SPACE getSkinningSpace() const override { return SkinningSpace; }
    const core::aabbox3df& getBoundingBox() const override { return Box; }

    //! Runs the animators and animates the children of a visible node; the
    //! absolute transformation waits for updateAbsolutePositionOfAllChildren.
    void OnAnimate(u32 timeMs) override;
    // Despite the name, this updates the bone itself as well as its descendants.
    void updateAbsolutePositionOfAllChildren() override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    void updateAbsolutePositionOfAllChildren(ISceneNode* node);

    u32 BoneIndex;
    // A cube from -1 to 1 on each axis, set at construction and not fitted to the mesh.
    core::aabbox3df Box;
    E_BONE_ANIMATION_MODE AnimationMode;
    E_BONE_SKINNING_SPACE SkinningSpace;
};

} // namespace scene
} // namespace vdr

#endif
