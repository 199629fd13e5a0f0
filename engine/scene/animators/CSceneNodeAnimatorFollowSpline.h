#ifndef VDR_C_SCENE_NODE_ANIMATOR_FOLLOW_SPLINE_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_FOLLOW_SPLINE_H_INCLUDED

#include "ISceneNodeAnimator.h"
#include "vector3d.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

//! Moves the node along a closed cardinal spline through the points, passing
//! speed points per second; tightness 0.5 gives a Catmull-Rom curve.
class CSceneNodeAnimatorFollowSpline : public ISceneNodeAnimator
{
public:
    CSceneNodeAnimatorFollowSpline(u32 startTime, const core::array<core::vector3df>& points, f32 speed = 1.0f,
                                   f32 tightness = 0.5f);

    void animateNode(ISceneNode* node, u32 timeMs) override;
    //! Points as "Point1", "Point2", …; for the editor one more at the origin.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_FOLLOW_SPLINE; }
    ISceneNodeAnimator* createClone() override;

private:
    core::array<core::vector3df> Points;
    f32 Speed;
    f32 Tightness;
    u32 StartTime;
};

} // namespace scene
} // namespace vdr

#endif
