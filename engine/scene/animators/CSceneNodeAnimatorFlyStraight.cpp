/*
 * Moves a node along a straight line at even speed, taking its place from the time since StartTime
 * and not from the last frame. recalculateImidiateValues prepares a unit vector and a length per
 * millisecond, which animateNode multiplies by the elapsed time. Both derive from the end points
 * and TimeForWay and must be worked out again when one of those changes.
 */
#include "CSceneNodeAnimatorFlyStraight.h"

#include "IAttributes.h"
#include "ISceneNode.h"

#include <cmath>

namespace vdr
{
namespace scene
{

CSceneNodeAnimatorFlyStraight::CSceneNodeAnimatorFlyStraight(const core::vector3df& startPoint,
                                                             const core::vector3df& endPoint, u32 timeForWay, bool loop,
                                                             u32 now)
    : Start(startPoint), End(endPoint), WayLength(0), TimeFactor(0), StartTime(now), TimeForWay(timeForWay), Loop(loop)
{
    recalculateImidiateValues();
}

void CSceneNodeAnimatorFlyStraight::recalculateImidiateValues()
{
    Vector = End - Start;
    WayLength = Vector.getLength();
    // Equal start and end points leave a zero vector, which must not be divided by its zero
    // length.
    if (Vector.getLengthSQ() != 0.0f)
        Vector *= 1.0f / WayLength;
    // From (0, 0, 0) to (10, 0, 0) in 2000 ms this is 0.005 per ms. A zero TimeForWay gives no
    // finite value, but animateNode then takes the end point without reading it.
    TimeFactor = WayLength / static_cast<f32>(TimeForWay);
}

void CSceneNodeAnimatorFlyStraight::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node)
        return;
    const u32 t = timeMs - StartTime;
    core::vector3df pos;
    // A looping way of no time has no place along it: hold the end point.
    if ((!Loop && t >= TimeForWay) || TimeForWay == 0) {
        pos = End;
    } else {
        // The remainder starts each loop afresh: with 2000 ms for the way, t = 2500 gives f = 500,
        // a quarter of it.
        const f32 f = static_cast<f32>(
            std::fmod(static_cast<f64>(static_cast<f32>(t)), static_cast<f64>(static_cast<f32>(TimeForWay))));
        pos = Start + Vector * (TimeFactor * f);
    }
    node->setPosition(pos);
}

void CSceneNodeAnimatorFlyStraight::serializeAttributes(io::IAttributes* out,
                                                        io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    out->addVector3d("Start", Start);
    out->addVector3d("End", End);
    out->addInt("TimeForWay", static_cast<s32>(TimeForWay));
    out->addBool("Loop", Loop);
}

void CSceneNodeAnimatorFlyStraight::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    (void)options;
    Start = in->getAttributeAsVector3d("Start");
    End = in->getAttributeAsVector3d("End");
    TimeForWay = static_cast<u32>(in->getAttributeAsInt("TimeForWay"));
    Loop = in->getAttributeAsBool("Loop");
    // StartTime is not among the attributes, so the run keeps its time base.
    recalculateImidiateValues();
}

ISceneNodeAnimator* CSceneNodeAnimatorFlyStraight::createClone()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorFlyStraight(Start, End, TimeForWay, Loop, StartTime);
}

} // namespace scene
} // namespace vdr
