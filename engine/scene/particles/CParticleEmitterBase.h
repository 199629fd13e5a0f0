#ifndef VDR_C_PARTICLE_EMITTER_BASE_H_INCLUDED
#define VDR_C_PARTICLE_EMITTER_BASE_H_INCLUDED

#include "IAttributes.h"
#include "IParticleEmitter.h"
#include "os.h"
#include "vdrArray.h"

#include <cmath>

namespace vdr
{
namespace scene
{

//! The emission clock, direction spread, life and colour draws that every
//! emitter shares. Particles are drawn in a fixed order from the engine's
//! random generator.
class ParticleEmission
{
public:
    //! Draws this call's rate; false until more time than one interval has
    //! gathered. When due the amount is the gathered time in intervals (halves
    //! up), at most twice the maximum rate, and the time restarts at 0.
    static bool due(u32& time, u32 timeSinceLastCall, u32 minPPS, u32 maxPPS, u32& amount);

    //! startTime, velocity (spread), endTime, colours and startVelocity of a
    //! particle whose position is already set.
    static void fill(SParticle& p, u32 now, const core::vector3df& direction, s32 maxAngleDegrees, u32 minLife,
                     u32 maxLife, const video::SColor& minColor, const video::SColor& maxColor);

    //! Turns (a, b) by the angle in degrees about (ca, cb), a toward b.
    static void turn(f32& a, f32& b, f32 ca, f32 cb, f64 degrees);

    //! The float remainder of a draw by the divisor, 0 for a divisor of 0.
    static f32 drawWithin(f32 divisor);

    static s32 draw() { return os::Randomizer::rand(); }
};

//! Common settings and accessors of the emitters over the interface I.
template <class I>
class CParticleEmitterBase : public I
{
public:
    CParticleEmitterBase(const core::vector3df& direction, u32 minPPS, u32 maxPPS, const video::SColor& minColor,
                         const video::SColor& maxColor, u32 minLife, u32 maxLife, s32 maxAngle)
        : Direction(direction), MinParticlesPerSecond(minPPS), MaxParticlesPerSecond(maxPPS), MinStartColor(minColor),
          MaxStartColor(maxColor), MinLifeTime(minLife), MaxLifeTime(maxLife), MaxAngleDegrees(maxAngle), Time(0)
    {}

    void setDirection(const core::vector3df& newDirection) override { Direction = newDirection; }
    void setMinParticlesPerSecond(u32 minPPS) override { MinParticlesPerSecond = minPPS; }
    void setMaxParticlesPerSecond(u32 maxPPS) override { MaxParticlesPerSecond = maxPPS; }
    void setMinStartColor(const video::SColor& color) override { MinStartColor = color; }
    void setMaxStartColor(const video::SColor& color) override { MaxStartColor = color; }
    const core::vector3df& getDirection() const override { return Direction; }
    u32 getMinParticlesPerSecond() const override { return MinParticlesPerSecond; }
    u32 getMaxParticlesPerSecond() const override { return MaxParticlesPerSecond; }
    const video::SColor& getMinStartColor() const override { return MinStartColor; }
    const video::SColor& getMaxStartColor() const override { return MaxStartColor; }

    u32 getMinLifeTime() const { return MinLifeTime; }
    u32 getMaxLifeTime() const { return MaxLifeTime; }
    s32 getMaxAngleDegrees() const { return MaxAngleDegrees; }

protected:
    void fill(SParticle& p, u32 now) const
    {
        ParticleEmission::fill(p, now, Direction, MaxAngleDegrees, MinLifeTime, MaxLifeTime, MinStartColor,
                               MaxStartColor);
    }

    //! Writes the common settings in their order.
    void writeCommon(io::IAttributes* out) const
    {
        out->addVector3d("Direction", Direction);
        out->addInt("MinParticlesPerSecond", static_cast<s32>(MinParticlesPerSecond));
        out->addInt("MaxParticlesPerSecond", static_cast<s32>(MaxParticlesPerSecond));
        out->addColor("MinStartColor", MinStartColor);
        out->addColor("MaxStartColor", MaxStartColor);
        out->addInt("MinLifeTime", static_cast<s32>(MinLifeTime));
        out->addInt("MaxLifeTime", static_cast<s32>(MaxLifeTime));
        out->addInt("MaxAngleDegrees", MaxAngleDegrees);
    }

    //! Reads them back with the rates kept to 1…200 and the life range in
    //! order; the index of "MaxAngleDegrees".
    s32 readCommon(io::IAttributes* in)
    {
        Direction = in->getAttributeAsVector3d("Direction");
        if (Direction.getLength() == 0.0f)
            Direction.set(0, 0.01f, 0);
        u32 minPPS = static_cast<u32>(in->getAttributeAsInt("MinParticlesPerSecond"));
        u32 maxPPS = static_cast<u32>(in->getAttributeAsInt("MaxParticlesPerSecond"));
        minPPS = minPPS > 1 ? minPPS : 1;
        maxPPS = maxPPS == 0 ? 1 : (maxPPS < 200 ? maxPPS : 200);
        MinParticlesPerSecond = minPPS < maxPPS ? minPPS : maxPPS;
        MaxParticlesPerSecond = maxPPS;
        MinStartColor = in->getAttributeAsColor("MinStartColor");
        MaxStartColor = in->getAttributeAsColor("MaxStartColor");
        MinLifeTime = static_cast<u32>(in->getAttributeAsInt("MinLifeTime"));
        MaxLifeTime = static_cast<u32>(in->getAttributeAsInt("MaxLifeTime"));
        MaxAngleDegrees = in->getAttributeAsInt("MaxAngleDegrees");
        if (MaxLifeTime < MinLifeTime)
            MaxLifeTime = MinLifeTime;
        return in->findAttribute("MaxAngleDegrees");
    }

    core::vector3df Direction;
    u32 MinParticlesPerSecond;
    u32 MaxParticlesPerSecond;
    video::SColor MinStartColor;
    video::SColor MaxStartColor;
    u32 MinLifeTime;
    u32 MaxLifeTime;
    s32 MaxAngleDegrees;
    u32 Time;
};

//! An emitter whose particles are born on a shape: each due call empties the
//! storage and fills it with the new particles.
template <class I>
class CParticleShapeEmitter : public CParticleEmitterBase<I>
{
public:
    using CParticleEmitterBase<I>::CParticleEmitterBase;

    s32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray) override
    {
        u32 amount = 0;
        if (!ParticleEmission::due(this->Time, timeSinceLastCall, this->MinParticlesPerSecond,
                                   this->MaxParticlesPerSecond, amount))
            return 0;
        Particles.set_used(0);
        beginEmission();
        for (u32 i = 0; i < amount; ++i) {
            SParticle p{};
            place(p.position);
            this->fill(p, now);
            Particles.push_back(p);
        }
        outArray = Particles.pointer();
        return static_cast<s32>(Particles.size());
    }

protected:
    //! Once per due call, before the first particle.
    virtual void beginEmission() {}
    //! Draws the start position.
    virtual void place(core::vector3df& position) = 0;

    core::array<SParticle> Particles;
};

} // namespace scene
} // namespace vdr

#endif
