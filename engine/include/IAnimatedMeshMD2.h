#ifndef VDR_I_ANIMATED_MESH_MD2_H_INCLUDED
#define VDR_I_ANIMATED_MESH_MD2_H_INCLUDED

#include "IAnimatedMesh.h"

namespace vdr
{
namespace scene
{

//! The standard animations of an MD2 player model, by their key frames.
enum EMD2_ANIMATION_TYPE
{
    EMD2_ANIM_STAND = 0,
    EMD2_ANIM_RUN,
    EMD2_ANIM_ATTACK,
    EMD2_ANIM_PAIN1,
    EMD2_ANIM_PAIN2,
    EMD2_ANIM_PAIN3,
    EMD2_ANIM_JUMP,
    EMD2_ANIM_FLIP,
    EMD2_ANIM_SALUTE,
    EMD2_ANIM_TAUNT,
    EMD2_ANIM_WAVE,
    EMD2_ANIM_POINT,
    EMD2_ANIM_CROUCH_STAND,
    EMD2_ANIM_CROUCH_WALK,
    EMD2_ANIM_CROUCH_ATTACK,
    EMD2_ANIM_CROUCH_PAIN,
    EMD2_ANIM_CROUCH_DEATH,
    EMD2_ANIM_DEATH1,
    EMD2_ANIM_DEATH2,
    EMD2_ANIM_DEATH3,
    EMD2_ANIM_EXTRA,
    EMD2_ANIM_COUNT
};

//! First and last key frame and speed of each EMD2_ANIMATION_TYPE.
struct SMD2AnimationType
{
    s32 begin;
    s32 end;
    s32 fps;
};
extern const SMD2AnimationType MD2AnimationTypeList[EMD2_ANIM_COUNT];

//! A keyframe mesh read from an MD2 file. Frames on this interface are
//! sub-frames: four per key frame.
class IAnimatedMeshMD2 : public IAnimatedMesh
{
public:
    //! Sub-frames of a standard animation; a type past the table writes
    //! nothing.
    virtual void getFrameLoop(EMD2_ANIMATION_TYPE type, s32& outBegin, s32& outEnd, s32& outFPS) const = 0;
    //! Sub-frames of an animation named in the file; false, writing nothing,
    //! when no animation has exactly that name.
    virtual bool getFrameLoop(const c8* name, s32& outBegin, s32& outEnd, s32& outFPS) const = 0;
    virtual s32 getAnimationCount() const = 0;
    //! Null past the last animation.
    virtual const c8* getAnimationName(s32 nr) const = 0;
};

} // namespace scene
} // namespace vdr

#endif
