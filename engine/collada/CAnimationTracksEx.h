#ifndef VDR_C_ANIMATION_TRACKS_EX_H_INCLUDED
#define VDR_C_ANIMATION_TRACKS_EX_H_INCLUDED

// The shared tracks, one per kind of animated value, each with its single
// instance. Values and keys:
//   CPositionEx            vector3df (12)    3 floats; the node's position or scale
//   CPositionX/Y/ZEx       vector3df (12)    1 float, written into its own component
//   CVector3dEx            vector3df (12)    3 floats
//   CQuaternionEx          quaternion (16)   4 floats X, Y, Z, W
//   CQuaternionAngleEx     quaternion (16)   1 float, an angle in radians
//   CFloatEx, CWeightEx    f32 (4)           1 float
//   COffsetUEx, COffsetVEx f32 (4)           1 float; target: a texture matrix
//   CRotateUVEx            f32 degrees (4)   1 float; target: a texture matrix
//   CLightColorEx          SColorf (16)      3 bytes R, G, B; alpha is never written
//   CLightColor4Ex         SColor (4)        4 bytes R, G, B, A
//   CVisibilityEx          u32 0 or 1 (4)    1 float, visible from 1.0 on; target: the node
//   CTransparencyEx        SMaterial         1 float opacity; target: the material

#include "CAnimationTrackEx.h"

namespace vdr
{
namespace collada
{
namespace animation_track
{

//! Positions and scales. Blends skip zero weights (a running mean).
class CPositionEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                          f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const override;

    static CPositionEx s_Instance;
};

//! One component of a position or scale; the other two keep their values.
//! Blends work on whole vectors, as CPositionEx.
template <int Component>
class CPositionComponentEx : public CPositionEx
{
public:
    VDR_TRACK_OVERLOADS(CPositionEx);
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                          f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const override;
};

class CPositionXEx : public CPositionComponentEx<0>
{
public:
    static CPositionXEx s_Instance;
};

class CPositionYEx : public CPositionComponentEx<1>
{
public:
    static CPositionYEx s_Instance;
};

class CPositionZEx : public CPositionComponentEx<2>
{
public:
    static CPositionZEx s_Instance;
};

//! Vectors: as CPositionEx, but the blend takes every weight, zero or not.
class CVector3dEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                          f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const override;

    static CVector3dEx s_Instance;
};

//! Rotations; keys interpolate by slerp.
class CQuaternionEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                          f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const override;

    //! The rotation blend both rotation tracks use: a chain of slerps, each
    //! value weighted against the sum of the weights before it. Zero weights
    //! take no part; with three or more values all of weight 0, the identity.
    static void getBlendedValueEx(void* values, f32* weights, s32 count, void* out);

    static CQuaternionEx s_Instance;
};

//! A rotation angle: replaces the angle of the rotation already in out and
//! keeps its axis (the y axis when out has none). The weighted forms always
//! turn about the y axis. Blends as CQuaternionEx.
class CQuaternionAngleEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                          f32 weight) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const override;

    static CQuaternionAngleEx s_Instance;
};

//! Floats; the blend is the weighted sum.
class CFloatEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;

    static CFloatEx s_Instance;
};

//! One morph target weight of a morphing mesh: a float.
class CWeightEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;

    static CWeightEx s_Instance;
};

//! A texture translation: the float goes into one translation cell of the
//! target texture matrix (8 for u, 9 for v), whose identity flag is cleared.
template <u32 Cell>
class COffsetEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;
    void applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* target) const override;
    void applyKeyBasedValue(const SAnimation& animation, s32 key, void* target) const override;
    void applyValue(const void* value, void* target) const override;
    void retrieveValue(void* target, void* out) const override;
};

class COffsetUEx : public COffsetEx<8>
{
public:
    static COffsetUEx s_Instance;
};

class COffsetVEx : public COffsetEx<9>
{
public:
    static COffsetVEx s_Instance;
};

//! A texture rotation in degrees about the texture centre (0.5, 0.5),
//! written into cells 0, 1, 4, 5, 8 and 9 of the target texture matrix.
class CRotateUVEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;
    void applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* target) const override;
    void applyKeyBasedValue(const SAnimation& animation, s32 key, void* target) const override;
    void applyValue(const void* value, void* target) const override;
    //! The matrix holds no angle to read back: out is left as it is.
    void retrieveValue(void* target, void* out) const override;

    static CRotateUVEx s_Instance;
};

//! A light's colour from byte keys; alpha is never written.
class CLightColorEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;

    static CLightColorEx s_Instance;
};

//! A 32-bit material colour; interpolated channels are truncated.
class CLightColor4Ex : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;

    static CLightColor4Ex s_Instance;
};

//! A node's visibility: keys are not interpolated, and the apply forms call
//! the node's setVisible.
class CVisibilityEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    //! Visible unless a value that takes part (weight not 0) is hidden.
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;
    void applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* target) const override;
    void applyKeyBasedValue(const SAnimation& animation, s32 key, void* target) const override;
    void applyValue(const void* value, void* target) const override;
    void retrieveValue(void* target, void* out) const override;

    static CVisibilityEx s_Instance;
};

//! A material's opacity: the alpha byte of its diffuse colour. An unchanged
//! alpha leaves the material untouched. No blending.
class CTransparencyEx : public CAnimationTrackEx
{
public:
    VDR_TRACK_OVERLOADS(CAnimationTrackEx);
    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const override;
    void getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const override;
    //! Material values are objects: copied by assignment, which keeps the
    //! references of their textures right.
    void applyValue(const void* value, void* target) const override;
    void retrieveValue(void* target, void* out) const override;

    static CTransparencyEx Instance;
};

} // namespace animation_track
} // namespace collada
} // namespace vdr

#endif
