/*
 * Ties one animation record to the value arithmetic of a shared track object, so callers need not
 * pass the record. Blending and key reads go straight to the twin. Reads at a time go through
 * evaluateAt, which picks the keys and calls this object's own virtual key readers, and these
 * reach the twin in turn. Overriding a key reader in a derived class therefore changes the
 * time-based calls as well.
 */
#include "CAnimationTrack.h"

#include "CAnimationTrackEx.h"

namespace vdr
{
namespace collada
{

// Every typed operation goes to the shared twin with the kept record. A track
// without a twin overrides what it reads; its apply forms then write its own
// values into the target.

s32 CAnimationTrack::getValueSize() const
{
    // Without a twin the size is 0, so a derived track that has none must override this if callers
    // size their buffers by it.
    const IAnimationTrackEx* ex = getAnimationTrackEx();
    return ex ? ex->getValueSize() : 0;
}

void CAnimationTrack::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // Without a twin nothing is written and out keeps its old content.
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->getBlendedValue(values, weights, count, out);
}

void CAnimationTrack::applyBlendedValue(void* values, f32* weights, s32 count, void* target)
{
    // The fallback is a virtual call, so a derived track without a twin need supply only the get
    // form. The target must then accept the same bytes as out.
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->applyBlendedValue(values, weights, count, target);
    else
        getBlendedValue(values, weights, count, target);
}

void CAnimationTrack::getKeyBasedValue(s32 key, s32 next, f32 factor, void* out) const
{
    // Both key numbers are passed on unchecked. Those from findKey are in range when two keys are
    // needed; a direct caller has to keep them below getKeyCount itself.
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->getKeyBasedValue(*Animation, key, next, factor, out);
}

void CAnimationTrack::applyKeyBasedValue(s32 key, s32 next, f32 factor, void* target) const
{
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->applyKeyBasedValue(*Animation, key, next, factor, target);
    else
        getKeyBasedValue(key, next, factor, target);
}

void CAnimationTrack::getKeyBasedValue(s32 key, void* out) const
{
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->getKeyBasedValue(*Animation, key, out);
}

void CAnimationTrack::applyKeyBasedValue(s32 key, void* target) const
{
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->applyKeyBasedValue(*Animation, key, target);
    else
        getKeyBasedValue(key, target);
}

void CAnimationTrack::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    // The weight goes through as it is, and the mixing is the twin's business. A twin that keeps
    // the empty weighted forms of CAnimationTrackEx leaves out unchanged.
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->getBlendedValue(values, weights, count, out, weight);
}

void CAnimationTrack::applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight)
{
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->applyBlendedValue(values, weights, count, target, weight);
    else
        getBlendedValue(values, weights, count, target, weight);
}

void CAnimationTrack::getKeyBasedValue(s32 key, s32 next, f32 factor, void* out, f32 weight) const
{
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->getKeyBasedValue(*Animation, key, next, factor, out, weight);
}

void CAnimationTrack::applyKeyBasedValue(s32 key, s32 next, f32 factor, void* target, f32 weight) const
{
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->applyKeyBasedValue(*Animation, key, next, factor, target, weight);
    else
        getKeyBasedValue(key, next, factor, target, weight);
}

void CAnimationTrack::getKeyBasedValue(s32 key, void* out, f32 weight) const
{
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->getKeyBasedValue(*Animation, key, out, weight);
}

void CAnimationTrack::applyKeyBasedValue(s32 key, void* target, f32 weight) const
{
    if (const IAnimationTrackEx* ex = getAnimationTrackEx())
        ex->applyKeyBasedValue(*Animation, key, target, weight);
    else
        getKeyBasedValue(key, target, weight);
}

void CAnimationTrack::get(s32 time, void* out, s32* keyIndex, bool interpolate) const
{
    // At most one of the two lambdas runs. With no keys neither does, and both out and the key
    // index stay as they were, so a caller should set them beforehand.
    evaluateAt(
        *Animation, time, interpolate, keyIndex, [&](s32 key) { getKeyBasedValue(key, out); },
        [&](s32 key, s32 next, f32 f) { getKeyBasedValue(key, next, f, out); });
}

void CAnimationTrack::apply(s32 time, void* target, s32* keyIndex, bool interpolate) const
{
    // Uses the apply readers instead of a get followed by a copy, so a twin with its own way of
    // writing into a target is respected at any time.
    evaluateAt(
        *Animation, time, interpolate, keyIndex, [&](s32 key) { applyKeyBasedValue(key, target); },
        [&](s32 key, s32 next, f32 f) { applyKeyBasedValue(key, next, f, target); });
}

void CAnimationTrack::get(s32 time, void* out, s32* keyIndex, f32 weight, bool interpolate) const
{
    // The key index is stored even when the weighted reader writes nothing, so a new index does
    // not show that out changed.
    evaluateAt(
        *Animation, time, interpolate, keyIndex, [&](s32 key) { getKeyBasedValue(key, out, weight); },
        [&](s32 key, s32 next, f32 f) { getKeyBasedValue(key, next, f, out, weight); });
}

void CAnimationTrack::apply(s32 time, void* target, s32* keyIndex, f32 weight, bool interpolate) const
{
    evaluateAt(
        *Animation, time, interpolate, keyIndex, [&](s32 key) { applyKeyBasedValue(key, target, weight); },
        [&](s32 key, s32 next, f32 f) { applyKeyBasedValue(key, next, f, target, weight); });
}

void CAnimationTrack::getValue(s32 time, void* out, bool interpolate) const
{
    get(time, out, nullptr, interpolate);
}

void CAnimationTrack::applyValue(s32 time, void* target, bool interpolate) const
{
    apply(time, target, nullptr, interpolate);
}

void CAnimationTrack::getValue(s32 time, void* out, s32& keyIndex, bool interpolate) const
{
    get(time, out, &keyIndex, interpolate);
}

void CAnimationTrack::applyValue(s32 time, void* target, s32& keyIndex, bool interpolate) const
{
    // The index is output only: the search starts afresh on each call and ignores the value passed
    // in.
    apply(time, target, &keyIndex, interpolate);
}

// The type of the third argument picks between the four-argument overloads: a plain s32 variable
// binds to the key index form, an f32 is taken as a weight.
void CAnimationTrack::getValue(s32 time, void* out, f32 weight, bool interpolate) const
{
    get(time, out, nullptr, weight, interpolate);
}

void CAnimationTrack::getValue(s32 time, void* out, s32& keyIndex, f32 weight, bool interpolate) const
{
    get(time, out, &keyIndex, weight, interpolate);
}

void CAnimationTrack::applyValue(s32 time, void* target, f32 weight, bool interpolate) const
{
    apply(time, target, nullptr, weight, interpolate);
}

void CAnimationTrack::applyValue(s32 time, void* target, s32& keyIndex, f32 weight, bool interpolate) const
{
    apply(time, target, &keyIndex, weight, interpolate);
}

} // namespace collada
} // namespace vdr
