/*
 * Keeps the playback position in float seconds and publishes it as whole milliseconds in
 * CurrentTime. update advances the position and wraps or clamps it at the end, while setClip,
 * setRange and jumpTo place it directly. The bounds are held both in milliseconds and as a start
 * and length in seconds, and looping needs the two forms to agree. Clip bounds and names are read
 * through getClip, so a bad index gives a fallback instead of a read outside the library.
 */
#include "CTimelineController.h"

#include <strings.h>

#include <cmath>

#include "vdrTypes.h"

namespace vdr
{
namespace collada
{

CTimelineController::CTimelineController()
    : Callback(nullptr), CallbackUserData(nullptr), Start(0), End(0), Loop(false), StartSeconds(0.f),
      LengthSeconds(0.f), LastSceneTime(0.f), CurrentSeconds(0.f), Scale(1.0f), Clips(nullptr), CurrentClip(0),
      EndReached(false), Started(false)
{}

CTimelineController::~CTimelineController() {}

void CTimelineController::update(s32 sceneTimeMs)
{
    const f32 t = static_cast<f32>(sceneTimeMs) / 1000.f;
    f32 advance = 0.f;
    // At scale 2, scene times 1000 and then 1500 advance the position by 1 second.
    if (Started)
        advance = (t - LastSceneTime) * Scale;
    else
        Started = true;
    LastSceneTime = t;
    CurrentSeconds += advance;

    const f32 endSeconds = static_cast<f32>(End) / 1000.f;
    // Landing exactly on the end neither wraps nor calls back.
    if (CurrentSeconds > endSeconds) {
        if (Loop) {
            // For a clip from 1000 to 3000, position 7.5 overshoots by 4.5, and fmod by 2 leaves
            // 0.5, so play resumes at 1.5 with a single callback. A zero length goes to the start,
            // because fmod by zero gives NaN.
            CurrentSeconds =
                StartSeconds + (LengthSeconds != 0.f ? std::fmod(CurrentSeconds - endSeconds, LengthSeconds) : 0.f);
            if (Callback)
                Callback(this, CallbackUserData);
        } else {
            CurrentSeconds = endSeconds;
            // The clamped position can pass the end again on each update, so the flag limits the
            // callback to one. It is set before the call so that a jumpTo or setClip made there
            // can clear it.
            if (!EndReached) {
                EndReached = true;
                if (Callback)
                    Callback(this, CallbackUserData);
            }
        }
    }
    // After the callback, so that a jumpTo or setClip made there counts now.
    CurrentTime = core::sat_cast<s32>(CurrentSeconds * 1000.f);
}

void CTimelineController::jumpTo(s32 time)
{
    CurrentTime = time;
    CurrentSeconds = static_cast<f32>(time) / 1000.f;
    // Without this the next update would add the scene time elapsed since the last one to the new
    // position.
    Started = false;
    EndReached = false;
}

void CTimelineController::setClip(s32 index)
{
    // Must come first, because the two getters below read CurrentClip. For an index outside the
    // library they return the present Start and End, so the old range restarts.
    CurrentClip = index;
    EndReached = false;
    Start = getCurrentClipStart();
    End = getCurrentClipEnd();
    CurrentTime = Start;
    // Widened to 64 bits so that bounds far apart do not overflow. Started is left alone, so the
    // next update still advances by the elapsed scene time.
    LengthSeconds = static_cast<f32>(static_cast<s64>(End) - Start) / 1000.f;
    StartSeconds = static_cast<f32>(Start) / 1000.f;
    CurrentSeconds = StartSeconds;
}

s32 CTimelineController::setClip(const c8* name)
{
    const s32 index = getClipIndex(name);
    if (index >= 0)
        setClip(index);
    return index;
}

s32 CTimelineController::getClipIndex(const c8* name) const
{
    const s32 n = getClipCount();
    if (!name)
        return -1;
    for (s32 i = 0; i < n; ++i) {
        const c8* clipName = (*Clips)[static_cast<u32>(i)].Name.c_str();
        // strcasecmp must not be given null, hence the test before it.
        if (clipName && strcasecmp(clipName, name) == 0)
            return i;
    }
    return -1;
}

s32 CTimelineController::getClipCount() const
{
    // The loader refuses libraries of 2^31 clips or more.
    return Clips ? static_cast<s32>(Clips->size()) : 0;
}

const SAnimationClip* CTimelineController::getClip(s32 index) const
{
    // Without a library the count is 0, so this check also keeps Clips from being dereferenced
    // when null.
    return index >= 0 && index < getClipCount() ? &(*Clips)[static_cast<u32>(index)] : nullptr;
}

s32 CTimelineController::getClipStart(s32 index) const
{
    const SAnimationClip* clip = getClip(index);
    return clip ? clip->Start.get() : 0;
}

s32 CTimelineController::getClipEnd(s32 index) const
{
    const SAnimationClip* clip = getClip(index);
    return clip ? clip->End.get() : 0;
}

namespace
{

//! end - start, wrapping like the handheld's arithmetic for bounds far apart.
s32 span(s32 start, s32 end)
{
    // Unsigned subtraction avoids signed overflow: -2000000000 to 2000000000 gives -294967296.
    return static_cast<s32>(static_cast<u32>(end) - static_cast<u32>(start));
}

} // namespace

s32 CTimelineController::getClipLength(s32 index) const
{
    return span(getClipStart(index), getClipEnd(index));
}

s32 CTimelineController::getCurrentClipStart() const
{
    return getClip(CurrentClip) ? getClipStart(CurrentClip) : Start;
}

s32 CTimelineController::getCurrentClipEnd() const
{
    return getClip(CurrentClip) ? getClipEnd(CurrentClip) : End;
}

s32 CTimelineController::getCurrentClipLength() const
{
    return span(getCurrentClipStart(), getCurrentClipEnd());
}

s32 CTimelineController::getCurrentClipIndex() const
{
    return CurrentClip;
}

const c8* CTimelineController::getClipName(s32 index) const
{
    const SAnimationClip* clip = getClip(index);
    return clip ? clip->Name.c_str() : nullptr;
}

void CTimelineController::setLoop(bool loop)
{
    Loop = loop;
}

bool CTimelineController::getLoop() const
{
    return Loop;
}

void CTimelineController::setScale(f32 scale)
{
    Scale = scale;
}

f32 CTimelineController::getScale() const
{
    return Scale;
}

void CTimelineController::setRange(s32 start, s32 end)
{
    if (!Clips) {
        Start = start;
        End = end;
        LengthSeconds = static_cast<f32>(static_cast<s64>(end) - start) / 1000.f;
        StartSeconds = static_cast<f32>(start) / 1000.f;
    }
    // Uses the member, not the argument: with a library attached and a clip starting at 1000,
    // setRange(0, 500) jumps to 1000.
    jumpTo(Start);
}

void CTimelineController::init(s32 start, s32 end)
{
    // The position and the bounds in seconds keep their values, so looping still wraps by the
    // earlier range until setClip or setRange renews them.
    Start = start;
    End = end;
}

} // namespace collada
} // namespace vdr
