#ifndef VDR_S_PARTICLE_H_INCLUDED
#define VDR_S_PARTICLE_H_INCLUDED

#include "SColor.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{

//! One particle: seventeen four-byte fields copied by value from the
//! emitters into the particle system.
struct SParticle
{
    //! World coordinates for global particles, node coordinates otherwise.
    core::vector3df position;
    //! Movement per millisecond.
    core::vector3df velocity;
    //! Engine time of emission and the last time the particle lives.
    u32 startTime;
    u32 endTime;
    video::SColor color;
    video::SColor startColor;
    core::vector3df startVelocity;
    //! Quad edge length and its per-particle reduction in percent (size
    //! affector).
    f32 size;
    f32 sizeVariation;
    //! Quad turn about its normal in radians and its per-particle speed-up in
    //! percent (spin affector).
    f32 spinAngle;
    f32 spinVariation;
};

static_assert(sizeof(SParticle) == 68, "particle records are seventeen four-byte fields");

} // namespace scene
} // namespace vdr

#endif
