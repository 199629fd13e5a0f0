#ifndef VDR_C_SCENE_NODE_ANIMATOR_FLY_STRAIGHT_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_FLY_STRAIGHT_H_INCLUDED

#include "ISceneNodeAnimator.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{

//! Moves the node from the start to the end point in the given time, then
//! holds it there or starts over.
class CSceneNodeAnimatorFlyStraight : public ISceneNodeAnimator
{
public:
    CSceneNodeAnimatorFlyStraight(const core::vector3df& startPoint, const core::vector3df& endPoint, u32 timeForWay,
                                  bool loop, u32 now);

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_FLY_STRAIGHT; }
    ISceneNodeAnimator* createClone() override;

private:
    void recalculateImidiateValues();

    core::vector3df Start;
    core::vector3df End;
    core::vector3df Vector;
    f32 WayLength;
    f32 TimeFactor;
    u32 StartTime;
    u32 TimeForWay;
    bool Loop;
};

} // namespace scene
} // namespace vdr

#endif
