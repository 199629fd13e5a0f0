#ifndef VDR_C_SCENE_NODE_ANIMATOR_BLENDER_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_BLENDER_H_INCLUDED

#include "IColladaSceneNodeAnimator.h"
#include "vdrArray.h"

namespace vdr
{
namespace collada
{

//! Plays several scene-file animators over the same targets at once and
//! mixes their values by weight. Each child computes its values into its
//! own slots of one value buffer; every step the blender reduces the
//! children's values of each target with the children's weights into the
//! target. Child 0 defines the targets.
//!
//! Value buffer: for target i in order, one value of getTargetSize(i) bytes
//! per child, child k's at value slot i + k * getTargetSize(i).
class CSceneNodeAnimatorBlender : public ISceneNodeAnimator
{
public:
    CSceneNodeAnimatorBlender();
    //! Releases every child.
    ~CSceneNodeAnimatorBlender() override;

    //! Appends a child with one reference held; compile must run again.
    void addAnimator(ISceneNodeAnimator* child);

    //! Lays out the value buffer (the given one, else the blender's own) and
    //! binds the children's targets into it; every weight becomes 0. Runs
    //! after the last child was added and before the first step.
    void compile(core::array<u8>* buffer = nullptr);
    bool needsCompile() const { return NeedsCompile; }

    //! One weight per child, written between steps; each step normalises
    //! them in place.
    core::array<f32>& getWeights() { return Weights; }
    const core::array<ISceneNodeAnimator*>& getAnimators() const { return Children; }
    //! Where child 0's value of target i lies in the value buffer.
    void* getValueSlot(s32 i) const;

    //! Applies the blend; the node is not used.
    void animateNode(scene::ISceneNode* node, u32 timeMs) override;

    // Forwarded to child 0; 0 or null without children.
    s32 getLength() const override;
    SChannel* getAnimationTrack(s32 i) override;
    IAnimationTrackEx* getAnimationTrackEx(s32 i) override;
    const c8* getBindURI(s32 i) override;
    s32 getTargetCount() override;
    s32 getTargetSize(s32 i) override;
    s32 getTargetsSize() override;

    //! The children compute, then each bound target receives the blend.
    void computeAnimationValues(u32 timeMs) override;
    void applyAnimationValues(u32 timeMs) override;

    using ISceneNodeAnimator::setTarget;
    void setTarget(s32 i, void* target) override;

private:
    template <bool Apply>
    void step(u32 timeMs);

    bool NeedsCompile;
    core::array<ISceneNodeAnimator*> Children;
    core::array<f32> Weights;
    core::array<u8> OwnBuffer;
    core::array<void*> ValueSlots;
    core::array<void*> Targets;
};

} // namespace collada
} // namespace vdr

#endif
