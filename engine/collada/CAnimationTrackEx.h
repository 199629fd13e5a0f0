#ifndef VDR_C_ANIMATION_TRACK_EX_H_INCLUDED
#define VDR_C_ANIMATION_TRACK_EX_H_INCLUDED

#include "IAnimationTrackEx.h"

namespace vdr
{
namespace collada
{

//! Where a time lies among the keys of an animation's first sampler.
struct SKeyPosition
{
    //! The last key whose time is at most the time; 0 before key 1.
    s32 Key;
    s32 Next;
    //! Position between Key and Next, 0 to 1.
    f32 Factor;
    //! Key alone gives the value (on a key, the last key, no interpolation).
    bool Single;
};

//! The keys of the first sampler that both its times and its values hold; 0
//! when the animation has no sampler or no keys.
s32 getKeyCount(const SAnimation& animation);

//! The key values of the first sampler, or null.
const void* getKeyValues(const SAnimation& animation);

//! The first and last key time of the first sampler, in milliseconds; false,
//! with both 0, when it has no key.
bool getKeyTimeRange(const SAnimation& animation, s32& first, s32& last);

//! Finds the keys around time: a binary search over keys 1 to n - 1 gives the
//! last key not after the time. The key alone serves when the time is on it,
//! when it is the last key, when interpolation is off or when the sampler
//! holds its keys (interpolation mode 0); otherwise the factor towards the
//! next key is limited to 0..1. False when there is no key to read.
bool findKey(const SAnimation& animation, s32 time, bool interpolate, SKeyPosition& at);

//! Evaluates at a time through a one-key and a two-key reader and stores the
//! key found in keyIndex (when given). Nothing happens without keys.
template <class One, class Two>
void evaluateAt(const SAnimation& animation, s32 time, bool interpolate, s32* keyIndex, One one, Two two)
{
    SKeyPosition at;
    if (!findKey(animation, time, interpolate, at))
        return;
    if (at.Single)
        one(at.Key);
    else
        two(at.Key, at.Next, at.Factor);
    if (keyIndex)
        *keyIndex = at.Key;
}

//! Keeps the base's overloads visible in a track class that overrides some
//! of them.
#define VDR_TRACK_OVERLOADS(Base)                                                                                      \
    using Base::getBlendedValue;                                                                                       \
    using Base::applyBlendedValue;                                                                                     \
    using Base::getKeyBasedValue;                                                                                      \
    using Base::applyKeyBasedValue;                                                                                    \
    using Base::getValue;                                                                                              \
    using Base::applyValue

//! The common part of the shared tracks: apply forms that compute into the
//! target, weighted forms that do nothing, the evaluation at a time, and
//! plain byte copies for applyValue and retrieveValue.
class CAnimationTrackEx : public IAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(IAnimationTrackEx);
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                          f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const override;
    void applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* target) const override;
    void applyKeyBasedValue(const SAnimation& animation, s32 key, void* target) const override;
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) const override;
    void applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* target,
                            f32 weight) const override;
    void applyKeyBasedValue(const SAnimation& animation, s32 key, void* target, f32 weight) const override;

    void getValue(const SAnimation& animation, s32 time, void* out, bool interpolate) const override;
    void applyValue(const SAnimation& animation, s32 time, void* target, bool interpolate) const override;
    void getValue(const SAnimation& animation, s32 time, void* out, s32& keyIndex, bool interpolate) const override;
    void applyValue(const SAnimation& animation, s32 time, void* target, s32& keyIndex,
                    bool interpolate) const override;
    void applyValue(const void* value, void* target) const override;
    void getValue(const SAnimation& animation, s32 time, void* out, f32 weight, bool interpolate) const override;
    void getValue(const SAnimation& animation, s32 time, void* out, s32& keyIndex, f32 weight,
                  bool interpolate) const override;
    void applyValue(const SAnimation& animation, s32 time, void* target, f32 weight, bool interpolate) const override;
    void applyValue(const SAnimation& animation, s32 time, void* target, s32& keyIndex, f32 weight,
                    bool interpolate) const override;
    void retrieveValue(void* target, void* out) const override;

private:
    void get(const SAnimation& animation, s32 time, void* out, s32* keyIndex, bool interpolate) const;
    void apply(const SAnimation& animation, s32 time, void* target, s32* keyIndex, bool interpolate) const;
    void get(const SAnimation& animation, s32 time, void* out, s32* keyIndex, f32 weight, bool interpolate) const;
    void apply(const SAnimation& animation, s32 time, void* target, s32* keyIndex, f32 weight, bool interpolate) const;
};

} // namespace collada
} // namespace vdr

#endif
