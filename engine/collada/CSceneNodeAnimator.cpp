/*
 * Samples a file's animation tracks at the time of one timeline and hands each value to the target
 * bound to that track. A track enters through addAnimationTrack with a null target, and nothing is
 * written for it until setTarget gives it one. Both animateNode and computeAnimationValues end in
 * evaluate, which first moves the timeline, then walks the bindings; the two differ in whether the
 * track applies its value or puts it in a buffer.
 */
#include "CSceneNodeAnimator.h"

#include <algorithm>
#include <cstdint>

#include "CAnimationTrack.h"
#include "CAnimationTrackEx.h"
#include "CTimelineController.h"

namespace vdr
{
namespace collada
{

CSceneNodeAnimator::CSceneNodeAnimator(SLibraryAnimationClips* clips, bool sharedKeySlot)
    : Weight(1.0f), SharedKeySlot(sharedKeySlot), Start(0), End(0), Clips(clips)
{
    CTimelineController* timeline = new (EMH_DEFAULT) CTimelineController();
    if (clips && !clips->empty()) {
        timeline->setClipLibrary(clips);
        timeline->setClip(0);
    } else {
        timeline->setRange(Start, End);
    }
    // The drop below gives up the reference from new, so it must follow this call; from then on
    // the timeline lives by the animator's hold on it.
    setTimelineCtrl(timeline);
    timeline->drop();
}

CSceneNodeAnimator::~CSceneNodeAnimator()
{
    removeAnimationTracks();
}

void CSceneNodeAnimator::animateNode(scene::ISceneNode* node, u32 timeMs)
{
    (void)node;
    applyAnimationValues(timeMs);
}

void CSceneNodeAnimator::updateTime(u32 timeMs)
{
    if (hasWork())
        ISceneNodeAnimator::updateTime(timeMs);
}

s32& CSceneNodeAnimator::keySlot(u32 i)
{
    return Bindings[SharedKeySlot ? 0 : i].KeyIndex;
}

template <class Evaluate>
void CSceneNodeAnimator::evaluate(u32 timeMs, Evaluate evaluateOne)
{
    if (!hasWork())
        return;
    // The timeline moves before CurrentTime is read, otherwise the tracks would be sampled at the
    // previous step's time. With only an events manager present, the timeline still moves and the
    // loop does nothing.
    ISceneNodeAnimator::updateTime(timeMs);
    const s32 t = TimelineCtrl ? TimelineCtrl->CurrentTime : timeWithoutTimeline(timeMs);
    const bool interpolate = interpolates();
    for (u32 i = 0; i < Bindings.size(); ++i) {
        const SBinding& b = Bindings[i];
        if (b.Target)
            evaluateOne(*b.Track, t, b.Target, keySlot(i), interpolate);
    }
}

void CSceneNodeAnimator::computeAnimationValues(u32 timeMs)
{
    evaluate(timeMs, [this](const CAnimationTrack& track, s32 t, void* target, s32& key, bool interpolate) {
        if (Weight != 1.0f)
            track.getValue(t, target, key, Weight, interpolate);
        else
            track.getValue(t, target, key, interpolate);
    });
}

void CSceneNodeAnimator::applyAnimationValues(u32 timeMs)
{
    evaluate(timeMs, [this](const CAnimationTrack& track, s32 t, void* target, s32& key, bool interpolate) {
        if (Weight != 1.0f)
            track.applyValue(t, target, key, Weight, interpolate);
        else
            track.applyValue(t, target, key, interpolate);
    });
}

SChannel* CSceneNodeAnimator::getAnimationTrack(s32 i)
{
    if (i < 0 || static_cast<u32>(i) >= Bindings.size())
        return nullptr;
    return Bindings[static_cast<u32>(i)].Track->getAnimation().Channel.get();
}

IAnimationTrackEx* CSceneNodeAnimator::getAnimationTrackEx(s32 i)
{
    if (i < 0 || static_cast<u32>(i) >= Bindings.size())
        return nullptr;
    return Bindings[static_cast<u32>(i)].Track->getAnimationTrackEx();
}

void CSceneNodeAnimator::setTarget(s32 i, void* target)
{
    if (i >= 0 && static_cast<u32>(i) < Bindings.size())
        Bindings[static_cast<u32>(i)].Target = target;
}

const c8* CSceneNodeAnimator::getBindURI(s32 i)
{
    const SChannel* channel = getAnimationTrack(i);
    return channel ? channel->Target.c_str() : nullptr;
}

s32 CSceneNodeAnimator::getTargetCount()
{
    return static_cast<s32>(Bindings.size());
}

s32 CSceneNodeAnimator::getTargetSize(s32 i)
{
    if (i < 0 || static_cast<u32>(i) >= Bindings.size())
        return 0;
    return Bindings[static_cast<u32>(i)].Track->getValueSize();
}

// Unbound tracks count too; CSceneNodeAnimatorBlender::compile sizes its buffer from child 0's
// sum.
s32 CSceneNodeAnimator::getTargetsSize()
{
    s32 sum = 0;
    for (u32 i = 0; i < Bindings.size(); ++i)
        sum += Bindings[i].Track->getValueSize();
    return sum;
}

void CSceneNodeAnimator::addAnimationTrack(CAnimationTrack* track)
{
    if (!track)
        return;
    track->grab();
    Bindings.push_back(SBinding{track, nullptr, 0});

    s32 first;
    s32 last;
    getKeyTimeRange(track->getAnimation(), first, last);
    // The difference is taken in 64 bits because it can leave the s32 range: keys from -2000000000
    // to 2000000000 span 4000000000, which is clamped to 2147483647.
    const s32 length = static_cast<s32>(std::clamp<s64>(static_cast<s64>(last) - first, INT32_MIN, INT32_MAX));
    // The first track replaces the range instead of widening it, or the initial 0 would stay as
    // Start. Length is the longest single track, not End - Start: keys 500..900 and then 100..300
    // give Start 100, End 900 and Length 400.
    if (Bindings.size() == 1) {
        Start = first;
        End = last;
        Length = length;
    } else {
        Start = first < Start ? first : Start;
        End = last > End ? last : End;
        Length = length > Length ? length : Length;
    }
    if (TimelineCtrl)
        TimelineCtrl->setRange(Start, End);
}

void CSceneNodeAnimator::removeAnimationTrack(CAnimationTrack* track)
{
    for (u32 i = 0; i < Bindings.size(); ++i) {
        if (Bindings[i].Track == track) {
            // The binding goes before the reference, so the list never holds a track that drop may
            // have destroyed. A track added twice keeps its second binding and that binding's
            // reference.
            Bindings.erase(i);
            track->drop();
            return;
        }
    }
}

void CSceneNodeAnimator::removeAnimationTracks()
{
    for (u32 i = 0; i < Bindings.size(); ++i)
        Bindings[i].Track->drop();
    Bindings.clear();
}

} // namespace collada
} // namespace vdr
