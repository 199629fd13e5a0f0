#ifndef VDR_C_ANIMATION_TRACKS_H_INCLUDED
#define VDR_C_ANIMATION_TRACKS_H_INCLUDED

// The tracks of single animation records, one class per kind of animated
// value. Each does the arithmetic of its shared twin (CAnimationTracksEx.h)
// on its own record; only the texture list has no twin.

#include "CAnimationTrack.h"
#include "CAnimationTracksEx.h"

namespace vdr
{
namespace video
{
class ITexture;
}

namespace collada
{

class CResFile;

namespace animation_track
{

//! Declares a track class whose twin is the given shared instance.
#define VDR_TRACK_CLASS(Name, Base, Twin)                                                                              \
    class Name : public Base                                                                                           \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Name(const SAnimation& animation) : Base(animation) {}                                                \
        IAnimationTrackEx* getAnimationTrackEx() const override { return &Twin; }                                      \
    }

//! Positions and scales (channel types 1 and 10).
VDR_TRACK_CLASS(CPosition, CAnimationTrack, CPositionEx::s_Instance);
//! One component of a position or scale (2 to 4, 11 to 13).
VDR_TRACK_CLASS(CPositionX, CPosition, CPositionXEx::s_Instance);
VDR_TRACK_CLASS(CPositionY, CPosition, CPositionYEx::s_Instance);
VDR_TRACK_CLASS(CPositionZ, CPosition, CPositionZEx::s_Instance);
VDR_TRACK_CLASS(CVector3d, CAnimationTrack, CVector3dEx::s_Instance);
VDR_TRACK_CLASS(CQuaternion, CAnimationTrack, CQuaternionEx::s_Instance);
VDR_TRACK_CLASS(CQuaternionAngle, CAnimationTrack, CQuaternionAngleEx::s_Instance);
VDR_TRACK_CLASS(CFloat, CAnimationTrack, CFloatEx::s_Instance);
VDR_TRACK_CLASS(CWeight, CAnimationTrack, CWeightEx::s_Instance);
VDR_TRACK_CLASS(COffsetU, CAnimationTrack, COffsetUEx::s_Instance);
VDR_TRACK_CLASS(COffsetV, CAnimationTrack, COffsetVEx::s_Instance);
VDR_TRACK_CLASS(CRotateUV, CAnimationTrack, CRotateUVEx::s_Instance);
VDR_TRACK_CLASS(CLightColor, CAnimationTrack, CLightColorEx::s_Instance);
//! 32-bit material colours (24 and 46).
VDR_TRACK_CLASS(CLightColor4, CAnimationTrack, CLightColor4Ex::s_Instance);
VDR_TRACK_CLASS(CVisibility, CAnimationTrack, CVisibilityEx::s_Instance);
VDR_TRACK_CLASS(CTransparency, CAnimationTrack, CTransparencyEx::Instance);

#undef VDR_TRACK_CLASS

//! An animated texture: the embedded animation of an image file list, whose
//! key values are the texture slots the loaded file bound. The value is the
//! texture of the key (an ITexture pointer; keys are never interpolated) and
//! the target the image's current texture, written without a reference. No
//! blending and no shared twin.
class CImageFileList : public CAnimationTrack
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrack);

    //! file is the loaded scene file holding the record, which turns the
    //! slots into textures; the list's loop length is its last key time.
    CImageFileList(const SAnimation& animation, const CResFile* file);

    s32 getValueSize() const override;
    void getKeyBasedValue(s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(s32 key, void* out) const override;
    IAnimationTrackEx* getAnimationTrackEx() const override { return nullptr; }

    //! The texture at a time taken modulo the loop length (when there is
    //! one); a single key is taken without a search.
    void getValue(s32 time, void* out) const;
    void getValue(s32 time, void* out, s32& keyIndex) const;

    s32 getLength() const { return Length; }

private:
    video::ITexture* getTexture(s32 key) const;

    const CResFile* File;
    //! The keys whose times and slots lie inside the file; 0 when none do.
    s32 KeyCount;
    s32 Length;
};

} // namespace animation_track
} // namespace collada
} // namespace vdr

#endif
