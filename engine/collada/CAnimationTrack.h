#ifndef VDR_C_ANIMATION_TRACK_H_INCLUDED
#define VDR_C_ANIMATION_TRACK_H_INCLUDED

#include "IAnimationTrackEx.h"
#include "IReferenceCounted.h"

namespace vdr
{
namespace collada
{

//! The track of one animation record: the operations of IAnimationTrackEx
//! without the record argument. A typed track names its shared twin, which
//! does the arithmetic on the kept record; the evaluation at a time runs here
//! through the track's own key readers.
//!
//! The record lives in a loaded scene file and must outlive the track.
class CAnimationTrack : public virtual IReferenceCounted
{
public:
    explicit CAnimationTrack(const SAnimation& animation) : Animation(&animation) {}

    const SAnimation& getAnimation() const { return *Animation; }

    virtual s32 getValueSize() const;
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out) const;
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target);
    virtual void getKeyBasedValue(s32 key, s32 next, f32 factor, void* out) const;
    virtual void applyKeyBasedValue(s32 key, s32 next, f32 factor, void* target) const;
    virtual void getKeyBasedValue(s32 key, void* out) const;
    virtual void applyKeyBasedValue(s32 key, void* target) const;
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const;
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight);
    virtual void getKeyBasedValue(s32 key, s32 next, f32 factor, void* out, f32 weight) const;
    virtual void applyKeyBasedValue(s32 key, s32 next, f32 factor, void* target, f32 weight) const;
    virtual void getKeyBasedValue(s32 key, void* out, f32 weight) const;
    virtual void applyKeyBasedValue(s32 key, void* target, f32 weight) const;
    //! The shared track of the same kind; null for a kind without one.
    virtual IAnimationTrackEx* getAnimationTrackEx() const = 0;

    //! The value at a time in milliseconds, into out or into the target;
    //! keyIndex receives the key found. The weighted forms mix into what is
    //! there.
    virtual void getValue(s32 time, void* out, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, bool interpolate) const;
    virtual void getValue(s32 time, void* out, s32& keyIndex, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, s32& keyIndex, bool interpolate) const;
    virtual void getValue(s32 time, void* out, f32 weight, bool interpolate) const;
    virtual void getValue(s32 time, void* out, s32& keyIndex, f32 weight, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, f32 weight, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, s32& keyIndex, f32 weight, bool interpolate) const;

protected:
    const SAnimation* Animation;

private:
    void get(s32 time, void* out, s32* keyIndex, bool interpolate) const;
    void apply(s32 time, void* target, s32* keyIndex, bool interpolate) const;
    void get(s32 time, void* out, s32* keyIndex, f32 weight, bool interpolate) const;
    void apply(s32 time, void* target, s32* keyIndex, f32 weight, bool interpolate) const;
};

} // namespace collada
} // namespace vdr

#endif
