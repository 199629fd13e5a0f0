/*
 * Moves a node round a circle, taking its place from the time alone, so skipped or repeated frames
 * cause no drift. init turns the direction into two perpendicular unit vectors that span the
 * circle's plane, and animateNode mixes them by sine and cosine. Those vectors are not serialized,
 * so init has to run after each change of the direction.
 */
#include "CSceneNodeAnimatorFlyCircle.h"

#include "IAttributes.h"
#include "ISceneNode.h"

#include <cmath>

namespace vdr
{
namespace scene
{

CSceneNodeAnimatorFlyCircle::CSceneNodeAnimatorFlyCircle(u32 time, const core::vector3df& center, f32 radius, f32 speed,
                                                         const core::vector3df& direction)
    : Center(center), Direction(direction), VecU(0, 0, 0), VecV(0, 0, 0), Radius(radius), Speed(speed), StartTime(time)
{
    init();
}

void CSceneNodeAnimatorFlyCircle::init()
{
    Direction.normalize();
    // A non-zero direction with a Y part is not parallel to x, and one without is not parallel to
    // y, so the cross product has a length to normalize. The factor 50 drops out there. Direction
    // (0, 1, 0) gives VecV (0, 0, -1) and VecU (-1, 0, 0).
    if (Direction.Y != 0.0f)
        VecV = Direction.crossProduct(core::vector3df(50, 0, 0)).normalize();
    else
        VecV = Direction.crossProduct(core::vector3df(0, 50, 0)).normalize();
    VecU = Direction.crossProduct(VecV).normalize();
}

void CSceneNodeAnimatorFlyCircle::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node)
        return;
    // At Speed 0.001, 1000 ms make t = 1 radian. At t = 0 the node stands at Center + Radius *
    // VecU.
    const f32 t = static_cast<f32>(timeMs - StartTime) * Speed;
    const f32 s = std::sin(t), c = std::cos(t);
    node->setPosition(core::vector3df(Center.X + Radius * (s * VecV.X + c * VecU.X),
                                      Center.Y + Radius * (s * VecV.Y + c * VecU.Y),
                                      Center.Z + Radius * (s * VecV.Z + c * VecU.Z)));
}

void CSceneNodeAnimatorFlyCircle::serializeAttributes(io::IAttributes* out,
                                                      io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    out->addVector3d("Center", Center);
    out->addFloat("Radius", Radius);
    out->addFloat("Speed", Speed);
    out->addVector3d("Direction", Direction);
}

void CSceneNodeAnimatorFlyCircle::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    (void)options;
    Center = in->getAttributeAsVector3d("Center");
    Radius = in->getAttributeAsFloat("Radius");
    Speed = in->getAttributeAsFloat("Speed");
    Direction = in->getAttributeAsVector3d("Direction");
    StartTime = 0;
    if (core::iszero(Direction.X) && core::iszero(Direction.Y) && core::iszero(Direction.Z))
        Direction.set(0, 1, 0);
    else
        Direction.normalize();
    init();
}

ISceneNodeAnimator* CSceneNodeAnimatorFlyCircle::createClone()
{
    // Passing StartTime on keeps the copy in phase with this animator.
    return new (EMH_DEFAULT) CSceneNodeAnimatorFlyCircle(StartTime, Center, Radius, Speed, Direction);
}

} // namespace scene
} // namespace vdr
