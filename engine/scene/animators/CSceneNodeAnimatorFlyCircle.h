#ifndef VDR_C_SCENE_NODE_ANIMATOR_FLY_CIRCLE_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_FLY_CIRCLE_H_INCLUDED

#include "ISceneNodeAnimator.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{

//! Moves the node on a circle around the centre, in the plane across the
//! direction, at the speed in radians per millisecond.
class CSceneNodeAnimatorFlyCircle : public ISceneNodeAnimator
{
public:
    CSceneNodeAnimatorFlyCircle(u32 time, const core::vector3df& center, f32 radius, f32 speed,
                                const core::vector3df& direction);

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Restarts at time 0; a zero direction becomes +y.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_FLY_CIRCLE; }
    ISceneNodeAnimator* createClone() override;

private:
    void init();

    core::vector3df Center;
    core::vector3df Direction;
    core::vector3df VecU;
    core::vector3df VecV;
    f32 Radius;
    f32 Speed;
    u32 StartTime;
};

} // namespace scene
} // namespace vdr

#endif
