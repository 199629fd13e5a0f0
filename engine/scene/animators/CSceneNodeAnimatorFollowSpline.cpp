/*
 * Moves a node round a closed loop of points on a smooth curve. animateNode splits the elapsed
 * time into a segment index and a fraction, picks the four points around that segment and blends
 * them with cubic weights. Points are stored under names numbered from 1, and reading stops at the
 * first number that is missing.
 */
#include "CSceneNodeAnimatorFollowSpline.h"

#include "IAttributes.h"
#include "ISceneNode.h"
#include "NumberedName.h"

#include <cmath>

namespace vdr
{
namespace scene
{

CSceneNodeAnimatorFollowSpline::CSceneNodeAnimatorFollowSpline(u32 startTime,
                                                               const core::array<core::vector3df>& points, f32 speed,
                                                               f32 tightness)
    : Points(points), Speed(speed), Tightness(tightness), StartTime(startTime)
{}

void CSceneNodeAnimatorFollowSpline::animateNode(ISceneNode* node, u32 timeMs)
{
    const u32 n = Points.size();
    if (!node || n == 0)
        return;
    // One point makes no segment, and wrap below needs at least two: with one, idx + 2 would still
    // be out of range after a single subtraction.
    if (n == 1) {
        node->setPosition(Points[0]);
        return;
    }

    // With 4 points and Speed 2, 2750 ms give dt = 5.5: five points are passed, u = 0.5 and idx =
    // 5 % 4 = 1, so the node is between Points[1] and Points[2].
    const f32 dt = static_cast<f32>(timeMs - StartTime) * Speed * 0.001f;
    const f32 whole = std::floor(dt);
    const f32 u = dt - whole;
    const s32 idx = static_cast<s32>(static_cast<u32>(core::sat_cast<s32>(whole)) % n);
    const s32 sn = static_cast<s32>(n);
    auto wrap = [sn](s32 k) { return static_cast<u32>(k < 0 ? k + sn : (k >= sn ? k - sn : k)); };

    const core::vector3df& p0 = Points[wrap(idx - 1)];
    const core::vector3df& p1 = Points[wrap(idx)];
    const core::vector3df& p2 = Points[wrap(idx + 1)];
    const core::vector3df& p3 = Points[wrap(idx + 2)];

    // At u = 0 h1 is 1 and the other weights are 0, giving p1; at u = 1 only h2 remains, giving
    // p2.
    const f32 h1 = 2.0f * u * u * u - 3.0f * u * u + 1.0f;
    const f32 h2 = -2.0f * u * u * u + 3.0f * u * u;
    const f32 h3 = u * u * u - 2.0f * u * u + u;
    const f32 h4 = u * u * u - u * u;

    // The tangent at p2 is the one the next segment uses at its start, so direction and speed do
    // not jump at a point.
    const core::vector3df t1 = (p2 - p0) * Tightness;
    const core::vector3df t2 = (p3 - p1) * Tightness;
    node->setPosition(p1 * h1 + p2 * h2 + t1 * h3 + t2 * h4);
}

void CSceneNodeAnimatorFollowSpline::serializeAttributes(io::IAttributes* out,
                                                         io::SAttributeReadWriteOptions* options) const
{
    out->addFloat("Speed", Speed);
    out->addFloat("Tightness", Tightness);
    u32 count = Points.size();
    if (options && (options->Flags & io::EARWF_FOR_EDITOR))
        ++count;
    for (u32 i = 0; i < count; ++i)
        out->addVector3d(numberedName("Point", i + 1).c_str(),
                         i < Points.size() ? Points[i] : core::vector3df(0, 0, 0));
}

void CSceneNodeAnimatorFollowSpline::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    Speed = in->getAttributeAsFloat("Speed");
    Tightness = in->getAttributeAsFloat("Tightness");
    Points.clear();
    for (u32 k = 1;; ++k) {
        const core::stringc name = numberedName("Point", k);
        if (!in->existsAttribute(name.c_str()))
            break;
        Points.push_back(in->getAttributeAsVector3d(name.c_str()));
    }

    // The editor writes one empty point to add to; drop it again.
    if (options && (options->Flags & io::EARWF_FOR_EDITOR)) {
        // Up to two trailing points at the origin are dropped, but the list is not cut below two:
        // A, B, 0, 0 becomes A, B.
        for (int pass = 0; pass < 2; ++pass) {
            if (Points.size() > 2) {
                const core::vector3df& last = Points[Points.size() - 1];
                if (core::iszero(last.X) && core::iszero(last.Y) && core::iszero(last.Z))
                    Points.erase(Points.size() - 1);
            }
        }
    }
}

ISceneNodeAnimator* CSceneNodeAnimatorFollowSpline::createClone()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(StartTime, Points, Speed, Tightness);
}

} // namespace scene
} // namespace vdr
