#ifndef VDR_C_SCENE_NODE_ANIMATOR_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_H_INCLUDED

#include "IColladaSceneNodeAnimator.h"
#include "vdrArray.h"

namespace vdr
{
namespace collada
{

class CAnimationTrack;

//! The clip animator: plays every animation of one scene file on the scene
//! built from it. It holds one track per animation, each bound to its
//! target in the scene, all driven by one timeline controller over the
//! file's clip library (the first clip to start with), or over the tracks'
//! whole key range when the file has no clips.
class CSceneNodeAnimator : public ISceneNodeAnimator
{
public:
    //! One track and the object it drives.
    struct SBinding
    {
        //! One reference held.
        CAnimationTrack* Track;
        //! Null until bound.
        void* Target;
        //! The key found by the last evaluation; never read back.
        s32 KeyIndex;
    };

    //! clips is the file's clip library (not owned; null or empty for a
    //! file without clips); with sharedKeySlot every binding writes its key
    //! index into the first binding's slot.
    CSceneNodeAnimator(SLibraryAnimationClips* clips, bool sharedKeySlot);
    //! Releases every track.
    ~CSceneNodeAnimator() override;

    //! Applies the values at the timeline's time.
    void animateNode(scene::ISceneNode* node, u32 timeMs) override;
    //! The base's, when there is something to animate.
    void updateTime(u32 timeMs) override;
    //! Evaluates every bound track into its target taken as a value buffer.
    void computeAnimationValues(u32 timeMs) override;
    //! Writes every bound track's value into the engine object it drives.
    void applyAnimationValues(u32 timeMs) override;

    //! The channel of binding i's animation; null outside the list or for
    //! an animation without channel.
    SChannel* getAnimationTrack(s32 i) override;
    IAnimationTrackEx* getAnimationTrackEx(s32 i) override;
    using ISceneNodeAnimator::setTarget;
    void setTarget(s32 i, void* target) override;
    const c8* getBindURI(s32 i) override;
    s32 getTargetCount() override;
    s32 getTargetSize(s32 i) override;
    s32 getTargetsSize() override;

    //! Appends the track (one reference taken) and widens the played range
    //! to its keys; with a clip library the current clip restarts instead.
    void addAnimationTrack(CAnimationTrack* track);
    //! Removes the first binding of the track and releases it; the range
    //! stays as it is.
    void removeAnimationTrack(CAnimationTrack* track);
    void removeAnimationTracks();

    const SBinding& getBinding(s32 i) const { return Bindings[static_cast<u32>(i)]; }

    //! Not 1.0: the tracks mix their values into the targets by this weight.
    void setWeight(f32 weight) { Weight = weight; }
    f32 getWeight() const { return Weight; }

    //! Earliest first key and latest last key of the tracks, in ms.
    s32 getStart() const { return Start; }
    s32 getEnd() const { return End; }
    SLibraryAnimationClips* getClipLibrary() const { return Clips; }

private:
    //! Tracks to evaluate, or events to deliver: a file with events only
    //! still advances its timeline.
    bool hasWork() const { return Bindings.size() != 0 || EventsManager != nullptr; }
    //! The key-index slot binding i writes to.
    s32& keySlot(u32 i);
    template <class Evaluate>
    void evaluate(u32 timeMs, Evaluate evaluateOne);

    f32 Weight;
    bool SharedKeySlot;
    s32 Start;
    s32 End;
    SLibraryAnimationClips* Clips;
    core::array<SBinding> Bindings;
};

} // namespace collada
} // namespace vdr

#endif
