/*
 * Emits a single particle from the origin whenever the emission clock comes due, and reads and
 * writes just the common emitter settings.
 */
#ifndef VDR_C_PARTICLE_POINT_EMITTER_H_INCLUDED
#define VDR_C_PARTICLE_POINT_EMITTER_H_INCLUDED

#include "CParticleEmitterBase.h"

namespace vdr
{
namespace scene
{

//! One particle per due call, at the origin of the system's space; the same
//! record is handed out each time.
class CParticlePointEmitter : public CParticleEmitterBase<IParticleEmitter>
{
public:
    CParticlePointEmitter(const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f), u32 minPPS = 5,
                          u32 maxPPS = 10, video::SColor minStartColor = video::SColor(255, 0, 0, 0),
                          video::SColor maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                          u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0)
        : CParticleEmitterBase(direction, minPPS, maxPPS, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax,
                               maxAngleDegrees),
          Particle{}
    {}

    s32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray) override
    {
        u32 amount = 0;
        // due must run on each call because it gathers the time in Time. The amount it reports is
        // not used: an amount of 3 still yields one particle.
        if (!ParticleEmission::due(Time, timeSinceLastCall, MinParticlesPerSecond, MaxParticlesPerSecond, amount))
            return 0;
        // fill leaves the position alone, so it keeps the zero from the constructor's Particle{}.
        // The caller gets a pointer to this member and has to copy the record before the next due
        // call overwrites it.
        fill(Particle, now);
        outArray = &Particle;
        return 1;
    }

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override
    {
        (void)options;
        writeCommon(out);
    }
    using IParticleEmitter::deserializeAttributes;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override
    {
        (void)startIndex;
        (void)options;
        return readCommon(in);
    }
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_POINT; }

private:
    SParticle Particle;
};

} // namespace scene
} // namespace vdr

#endif
