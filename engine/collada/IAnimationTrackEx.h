#ifndef VDR_I_ANIMATION_TRACK_EX_H_INCLUDED
#define VDR_I_ANIMATION_TRACK_EX_H_INCLUDED

#include "SCollada.h"

namespace vdr
{
namespace collada
{

//! The typed operations of one kind of animated value, shared by every
//! animation of that kind: the animation record comes with each call and the
//! object itself holds nothing. Values are read from the keys of the record's
//! first sampler, mixed by weight, and written into the bound target (a node
//! vector or rotation, a colour, a texture matrix, a material, a node).
//!
//! key and next are key indices, factor the position between them (0 to 1);
//! out is a value buffer of getValueSize() bytes; values holds count such
//! values one after the other, with one weight each.
class IAnimationTrackEx
{
public:
    //! Bytes of one value.
    virtual s32 getValueSize() const = 0;
    //! Mixes count values by their weights into out.
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out) const = 0;
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const = 0;
    //! The value between two keys.
    virtual void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const = 0;
    //! The value of one key.
    virtual void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const = 0;
    //! The weighted forms mix the result into what out already holds.
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const = 0;
    virtual void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                                  f32 weight) const = 0;
    virtual void getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const = 0;
    virtual void applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* target) const = 0;
    virtual void applyKeyBasedValue(const SAnimation& animation, s32 key, void* target) const = 0;
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) const = 0;
    virtual void applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* target,
                                    f32 weight) const = 0;
    virtual void applyKeyBasedValue(const SAnimation& animation, s32 key, void* target, f32 weight) const = 0;

    //! The value at a time in milliseconds; keyIndex receives the key found.
    virtual void getValue(const SAnimation& animation, s32 time, void* out, bool interpolate) const = 0;
    virtual void applyValue(const SAnimation& animation, s32 time, void* target, bool interpolate) const = 0;
    virtual void getValue(const SAnimation& animation, s32 time, void* out, s32& keyIndex, bool interpolate) const = 0;
    virtual void applyValue(const SAnimation& animation, s32 time, void* target, s32& keyIndex,
                            bool interpolate) const = 0;
    //! Writes a value computed before (a rest value, a blend) into a target.
    virtual void applyValue(const void* value, void* target) const = 0;
    virtual void getValue(const SAnimation& animation, s32 time, void* out, f32 weight, bool interpolate) const = 0;
    virtual void getValue(const SAnimation& animation, s32 time, void* out, s32& keyIndex, f32 weight,
                          bool interpolate) const = 0;
    virtual void applyValue(const SAnimation& animation, s32 time, void* target, f32 weight,
                            bool interpolate) const = 0;
    virtual void applyValue(const SAnimation& animation, s32 time, void* target, s32& keyIndex, f32 weight,
                            bool interpolate) const = 0;
    //! Reads the target's current value into out.
    virtual void retrieveValue(void* target, void* out) const = 0;

protected:
    // The tracks are static objects that are never deleted through this
    // interface; a trivial destructor keeps their initialisation static too.
    ~IAnimationTrackEx() = default;
};

//! The shared track of a kind the post-load pass stored in an animation
//! (SAnimation::getTrackOperations); null for ETO_NONE.
IAnimationTrackEx* getAnimationTrackEx(E_TRACK_OPERATIONS kind);

} // namespace collada
} // namespace vdr

#endif
