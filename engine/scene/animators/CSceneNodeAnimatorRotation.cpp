/*
 * Turns a node step by step from its present rotation, so the result depends on the calls before
 * and on rotations set elsewhere. animateNode scales the step to the time since LastTime through
 * power, applies it and moves LastTime up.
 */
#include "CSceneNodeAnimatorRotation.h"

#include "IAttributes.h"
#include "ISceneNode.h"

#include <algorithm>
#include <cmath>

namespace vdr
{
namespace scene
{

CSceneNodeAnimatorRotation::CSceneNodeAnimatorRotation(u32 time, const core::quaternion& rotation)
    : Rotation(rotation), LastTime(time)
{}

core::quaternion CSceneNodeAnimatorRotation::power(const core::quaternion& step, f32 f)
{
    core::quaternion unit(step);
    const f32 lengthSQ = unit.dotProduct(unit);
    if (lengthSQ == 0.0f)
        return core::quaternion();
    unit.normalize();
    // W is the cosine of half the angle. Rounding can push it just past 1, where acos has no
    // result, hence the clamp.
    const f64 halfAngle = std::acos(std::clamp(static_cast<f64>(unit.W), -1.0, 1.0));
    const f64 sinHalf = std::sin(halfAngle);
    // Near a zero or full turn the sine vanishes and cannot serve as the divisor below.
    if (std::fabs(sinHalf) < 1e-9)
        return core::quaternion();
    // A step of 10 degrees with f = 2.5 goes from a half angle of 5 to one of 12.5 degrees, a turn
    // of 25.
    const f64 newHalf = halfAngle * f;
    const f64 s = std::sin(newHalf) / sinHalf;
    return core::quaternion(static_cast<f32>(unit.X * s), static_cast<f32>(unit.Y * s), static_cast<f32>(unit.Z * s),
                            static_cast<f32>(std::cos(newHalf)));
}

void CSceneNodeAnimatorRotation::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node)
        return;
    const u32 elapsed = timeMs - LastTime;
    if (elapsed == 0)
        return;
    // Adding the step to each component would stretch the quaternion and
    // with it the node; compose the turn instead and keep unit length.
    core::quaternion q = node->getRotation() * power(Rotation, static_cast<f32>(elapsed) / 10.0f);
    q.normalize();
    node->setRotation(q);
    // Set only once the turn is applied, so time that passes while node is null is made up on the
    // next call that has one.
    LastTime = timeMs;
}

void CSceneNodeAnimatorRotation::serializeAttributes(io::IAttributes* out,
                                                     io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    out->addQuaternion("Rotation", Rotation);
}

void CSceneNodeAnimatorRotation::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    (void)options;
    Rotation = in->getAttributeAsQuaternion("Rotation");
}

ISceneNodeAnimator* CSceneNodeAnimatorRotation::createClone()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorRotation(LastTime, Rotation);
}

} // namespace scene
} // namespace vdr
