#ifndef VDR_C_SCENE_NODE_ANIMATOR_SET_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_SET_H_INCLUDED

#include "CAnimationSet.h"
#include "IColladaSceneNodeAnimator.h"
#include "vdrArray.h"

namespace vdr
{
namespace collada
{

//! Plays one library of an animation set at a time on a scene. The targets
//! are bound once for the set's channels; switching library only re-times
//! the timeline and replaces the events, because every library drives the
//! same channels.
class CSceneNodeAnimatorSet : public ISceneNodeAnimator
{
public:
    //! Holds one reference on the set (compiled before) and starts on
    //! library 0.
    explicit CSceneNodeAnimatorSet(CAnimationSet* set);
    //! Releases the set.
    ~CSceneNodeAnimatorSet() override;

    //! Applies the values at the timeline's time.
    void animateNode(scene::ISceneNode* node, u32 timeMs) override;
    //! Evaluates the current library into the targets taken as value
    //! buffers.
    void computeAnimationValues(u32 timeMs) override;
    //! Writes the current library's values into the engine objects bound.
    void applyAnimationValues(u32 timeMs) override;

    SChannel* getAnimationTrack(s32 i) override;
    IAnimationTrackEx* getAnimationTrackEx(s32 i) override;
    using ISceneNodeAnimator::setTarget;
    void setTarget(s32 i, void* target) override;
    const c8* getBindURI(s32 i) override;
    s32 getTargetCount() override;
    //! The value size of channel i's shared track; 0 for a channel without
    //! one.
    s32 getTargetSize(s32 i) override;
    s32 getTargetsSize() override;

    //! Plays library i from its first clip, or over the key range of its
    //! first animation when it has no clip; the targets stay bound.
    void setCurrentAnimation(s32 i);
    s32 getCurrentAnimation() const { return CurrentAnimation; }
    //! The set's library count.
    s32 getAnimationCount() const { return Set->getAnimationCount(); }
    s32 getAnimationStart(s32 i) const { return Set->getAnimationStart(i); }
    s32 getAnimationEnd(s32 i) const { return Set->getAnimationEnd(i); }
    s32 getAnimationLength(s32 i) const { return Set->getAnimationLength(i); }
    //! The id of library i's first visual scene; null when it has none.
    const c8* getAnimationVisualSceneID(s32 i) const;

    CAnimationSet* getAnimationSet() const { return Set; }

private:
    template <bool Apply>
    void evaluate(u32 timeMs);

    CAnimationSet* Set;
    core::array<void*> Targets;
    core::array<s32> KeySlots;
    s32 TableOffset;
    s32 CurrentAnimation;
};

} // namespace collada
} // namespace vdr

#endif
