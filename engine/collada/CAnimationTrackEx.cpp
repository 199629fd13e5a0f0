/*
 * Finds which keys surround a time and turns them into values for the shared tracks. The free
 * functions read an animation's first sampler, and getKeyCount is the gate: the time array is
 * touched only after it has returned more than 0. The class methods pass the keys found, through
 * evaluateAt, to virtual key readers, whose unweighted get forms are left to the concrete track.
 * By default the apply forms call the get forms with the target as output.
 */
#include "CAnimationTrackEx.h"

#include <cstring>

namespace vdr
{
namespace collada
{

namespace
{

// Answers null unless both the time source and the value source are present, so callers can follow
// Input and Output without testing them again.
const SSampler* firstSampler(const SAnimation& animation)
{
    if (animation.SamplerCount.get() == 0)
        return nullptr;
    const SSampler* s = animation.Samplers.get();
    return s && !s->Input.isNull() && !s->Output.isNull() ? s : nullptr;
}

} // namespace

s32 getKeyCount(const SAnimation& animation)
{
    const SSampler* s = firstSampler(animation);
    if (!s)
        return 0;
    // The load check vouches for both sources' counts; a file whose value
    // source is shorter than its times only animates the keys it has.
    u32 n = s->Input->Count.get();
    const u32 values = s->Output->Count.get();
    if (values < n)
        n = values;
    // Counts above the s32 maximum are refused so that the cast below cannot turn negative. The
    // null tests let a caller with a positive count read both arrays.
    if (n > 0x7fffffffu || s->Input->Values.isNull() || s->Output->Values.isNull())
        return 0;
    return static_cast<s32>(n);
}

const void* getKeyValues(const SAnimation& animation)
{
    // The counts are not looked at here, so a non-null result alone does not prove that a key can
    // be read; getKeyCount decides that.
    const SSampler* s = firstSampler(animation);
    return s ? s->Output->Values.get() : nullptr;
}

bool getKeyTimeRange(const SAnimation& animation, s32& first, s32& last)
{
    first = last = 0;
    const s32 n = getKeyCount(animation);
    if (n <= 0)
        return false;
    const res::s32le* times = firstSampler(animation)->Input->getValues<res::s32le>();
    // Taken by position, not by size: times out of order can give a first that is greater than
    // last.
    first = times[0].get();
    last = times[n - 1].get();
    return true;
}

bool findKey(const SAnimation& animation, s32 time, bool interpolate, SKeyPosition& at)
{
    const s32 n = getKeyCount(animation);
    if (n <= 0)
        return false;
    const SSampler& sampler = *firstSampler(animation);
    const res::s32le* times = sampler.Input->getValues<res::s32le>();

    // Key 0 is left out of the search because it is the answer when no later key fits. Each step
    // leaves key hi + 1 either past the end or after the time, so hi ends on the wanted key. With
    // times 0, 100, 200, 300 and time 150, mid 2 sets hi to 1, mid 1 sets lo to 2, and hi stays 1.
    // Among equal times the last one wins; a single key skips the loop.
    s32 lo = 1;
    s32 hi = n - 1;
    while (lo <= hi) {
        const s32 mid = lo + (hi - lo) / 2;
        if (time < times[mid].get())
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    at.Key = hi;
    at.Next = hi + 1;
    at.Factor = 0.f;
    const s32 keyTime = times[hi].get();
    // Must be settled before Next is used: on the last key Next equals n, one past the arrays.
    at.Single = time == keyTime || hi == n - 1 || !interpolate || sampler.Interpolation.get() == 0;
    if (at.Single)
        return true;

    // In 64 bits: times of a file may lie far apart. Keys out of order give
    // no span and hold the first key.
    const s64 span = static_cast<s64>(times[at.Next].get()) - keyTime;
    // For keys at 100 and 200 and time 150 this is 50 / 100 = 0.5.
    f32 f = span > 0 ? static_cast<f32>(static_cast<s64>(time) - keyTime) / static_cast<f32>(span) : 0.f;
    // A time before key 0 gives a negative factor, such as -0.2 for time -20 with keys at 0 and
    // 100, and is held at the first key.
    if (!(f > 0.f))
        f = 0.f;
    else if (f > 1.f)
        f = 1.f;
    at.Factor = f;
    return true;
}

// Computing straight into the target suits a target laid out like the value itself; a track with
// another kind of target has to override the apply forms.
void CAnimationTrackEx::applyBlendedValue(void* values, f32* weights, s32 count, void* target) const
{
    getBlendedValue(values, weights, count, target);
}

// The empty weighted readers leave out untouched, so the weighted apply and time-based calls below
// write no value unless a track overrides them.
void CAnimationTrackEx::getBlendedValue(void*, f32*, s32, void*, f32) const {}

void CAnimationTrackEx::getKeyBasedValue(const SAnimation&, s32, s32, f32, void*, f32) const {}

void CAnimationTrackEx::getKeyBasedValue(const SAnimation&, s32, void*, f32) const {}

void CAnimationTrackEx::applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor,
                                           void* target) const
{
    getKeyBasedValue(animation, key, next, factor, target);
}

void CAnimationTrackEx::applyKeyBasedValue(const SAnimation& animation, s32 key, void* target) const
{
    getKeyBasedValue(animation, key, target);
}

void CAnimationTrackEx::applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) const
{
    getBlendedValue(values, weights, count, target, weight);
}

void CAnimationTrackEx::applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* target,
                                           f32 weight) const
{
    getKeyBasedValue(animation, key, next, factor, target, weight);
}

void CAnimationTrackEx::applyKeyBasedValue(const SAnimation& animation, s32 key, void* target, f32 weight) const
{
    getKeyBasedValue(animation, key, target, weight);
}

void CAnimationTrackEx::get(const SAnimation& animation, s32 time, void* out, s32* keyIndex, bool interpolate) const
{
    evaluateAt(
        animation, time, interpolate, keyIndex, [&](s32 key) { getKeyBasedValue(animation, key, out); },
        [&](s32 key, s32 next, f32 f) { getKeyBasedValue(animation, key, next, f, out); });
}

void CAnimationTrackEx::apply(const SAnimation& animation, s32 time, void* target, s32* keyIndex,
                              bool interpolate) const
{
    evaluateAt(
        animation, time, interpolate, keyIndex, [&](s32 key) { applyKeyBasedValue(animation, key, target); },
        [&](s32 key, s32 next, f32 f) { applyKeyBasedValue(animation, key, next, f, target); });
}

void CAnimationTrackEx::get(const SAnimation& animation, s32 time, void* out, s32* keyIndex, f32 weight,
                            bool interpolate) const
{
    evaluateAt(
        animation, time, interpolate, keyIndex, [&](s32 key) { getKeyBasedValue(animation, key, out, weight); },
        [&](s32 key, s32 next, f32 f) { getKeyBasedValue(animation, key, next, f, out, weight); });
}

void CAnimationTrackEx::apply(const SAnimation& animation, s32 time, void* target, s32* keyIndex, f32 weight,
                              bool interpolate) const
{
    evaluateAt(
        animation, time, interpolate, keyIndex, [&](s32 key) { applyKeyBasedValue(animation, key, target, weight); },
        [&](s32 key, s32 next, f32 f) { applyKeyBasedValue(animation, key, next, f, target, weight); });
}

void CAnimationTrackEx::getValue(const SAnimation& animation, s32 time, void* out, bool interpolate) const
{
    get(animation, time, out, nullptr, interpolate);
}

void CAnimationTrackEx::applyValue(const SAnimation& animation, s32 time, void* target, bool interpolate) const
{
    apply(animation, time, target, nullptr, interpolate);
}

void CAnimationTrackEx::getValue(const SAnimation& animation, s32 time, void* out, s32& keyIndex,
                                 bool interpolate) const
{
    get(animation, time, out, &keyIndex, interpolate);
}

void CAnimationTrackEx::applyValue(const SAnimation& animation, s32 time, void* target, s32& keyIndex,
                                   bool interpolate) const
{
    apply(animation, time, target, &keyIndex, interpolate);
}

void CAnimationTrackEx::applyValue(const void* value, void* target) const
{
    // Both sides must hold getValueSize bytes and must not overlap, as memcpy requires.
    std::memcpy(target, value, static_cast<size_t>(getValueSize()));
}

void CAnimationTrackEx::getValue(const SAnimation& animation, s32 time, void* out, f32 weight, bool interpolate) const
{
    get(animation, time, out, nullptr, weight, interpolate);
}

void CAnimationTrackEx::getValue(const SAnimation& animation, s32 time, void* out, s32& keyIndex, f32 weight,
                                 bool interpolate) const
{
    get(animation, time, out, &keyIndex, weight, interpolate);
}

void CAnimationTrackEx::applyValue(const SAnimation& animation, s32 time, void* target, f32 weight,
                                   bool interpolate) const
{
    apply(animation, time, target, nullptr, weight, interpolate);
}

void CAnimationTrackEx::applyValue(const SAnimation& animation, s32 time, void* target, s32& keyIndex, f32 weight,
                                   bool interpolate) const
{
    apply(animation, time, target, &keyIndex, weight, interpolate);
}

void CAnimationTrackEx::retrieveValue(void* target, void* out) const
{
    // Copies the other way round from applyValue: target is the source here, so a value saved this
    // way can be put back with that call.
    std::memcpy(out, target, static_cast<size_t>(getValueSize()));
}

} // namespace collada
} // namespace vdr
