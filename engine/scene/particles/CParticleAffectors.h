/*
 * Holds the settings of six particle effects, each applied through affect(), which gets the
 * current time and an array of particles with its count. The constructors take durations as whole
 * milliseconds; apart from the spin time, they are kept as floats. The two effects with a speed
 * per second, attraction and rotation, also keep a LastTime. The other four write and read their
 * settings as attributes instead.
 */
#ifndef VDR_C_PARTICLE_AFFECTORS_H_INCLUDED
#define VDR_C_PARTICLE_AFFECTORS_H_INCLUDED

#include "IParticleAffectors.h"

namespace vdr
{
namespace scene
{

class CParticleAttractionAffector : public IParticleAttractionAffector
{
public:
    // attract comes third here, before the axis flags, although its member is declared after them.
    // A call that passes only point and speed attracts on all three axes.
    CParticleAttractionAffector(const core::vector3df& point = core::vector3df(), f32 speed = 1.0f, bool attract = true,
                                bool affectX = true, bool affectY = true, bool affectZ = true)
        : Point(point), Speed(speed), AffectX(affectX), AffectY(affectY), AffectZ(affectZ), Attract(attract),
          LastTime(0)
    {}

    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setPoint(const core::vector3df& point) override { Point = point; }
    void setAttract(bool attract) override { Attract = attract; }
    // The three axes are switched independently; turning off Y alone leaves X and Z as they were.
    void setAffectX(bool affect) override { AffectX = affect; }
    void setAffectY(bool affect) override { AffectY = affect; }
    void setAffectZ(bool affect) override { AffectZ = affect; }
    // Returns a reference to the member, so it shows later setPoint() calls and is valid only as
    // long as the affector lives.
    const core::vector3df& getPoint() const override { return Point; }
    bool getAttract() const override { return Attract; }
    bool getAffectX() const override { return AffectX; }
    bool getAffectY() const override { return AffectY; }
    bool getAffectZ() const override { return AffectZ; }
    // The speed accessors carry no override, unlike the others, so the compiler does not check
    // them against the interface.
    virtual void setSpeed(f32 speed) { Speed = speed; }
    virtual f32 getSpeed() const { return Speed; }

private:
    core::vector3df Point;
    f32 Speed; // units per second
    bool AffectX, AffectY, AffectZ;
    bool Attract;
    // Has neither a constructor parameter nor an accessor: it starts at 0, and changing the
    // settings leaves it alone.
    u32 LastTime;
};

class CParticleFadeOutAffector : public IParticleFadeOutAffector
{
public:
    // A time of 0 is stored as 1 ms, which keeps the constructed value usable as a divisor. The
    // default target has all four channels at 0, so it is black and fully transparent.
    CParticleFadeOutAffector(const video::SColor& targetColor = video::SColor(0, 0, 0, 0), u32 fadeOutTime = 1000)
        : TargetColor(targetColor), FadeOutTime(fadeOutTime ? static_cast<f32>(fadeOutTime) : 1.0f)
    {}

    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setTargetColor(const video::SColor& targetColor) override { TargetColor = targetColor; }
    void setFadeOutTime(f32 fadeOutTime) override { FadeOutTime = fadeOutTime; }
    const video::SColor& getTargetColor() const override { return TargetColor; }
    f32 getFadeOutTime() const override { return FadeOutTime; }

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const override;
    using IParticleAffector::deserializeAttributes;
    // Declaring this overload would hide the base class's others of the same name; the using line
    // above keeps them callable. The gravity, size and spin affectors do the same.
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options) override;

private:
    video::SColor TargetColor;
    f32 FadeOutTime; // ms
};

class CParticleGravityAffector : public IParticleGravityAffector
{
public:
    // The default of -0.03 units per ms is 30 units per second along negative Y. The conversion of
    // the time to f32 is exact up to 16,777,216 ms, about 4.6 hours.
    CParticleGravityAffector(const core::vector3df& gravity = core::vector3df(0.0f, -0.03f, 0.0f),
                             u32 timeForceLost = 1000)
        : TimeForceLost(static_cast<f32>(timeForceLost)), Gravity(gravity)
    {}

    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setTimeForceLost(f32 timeForceLost) override { TimeForceLost = timeForceLost; }
    void setGravity(const core::vector3df& gravity) override { Gravity = gravity; }
    f32 getTimeForceLost() const override { return TimeForceLost; }
    const core::vector3df& getGravity() const override { return Gravity; }

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const override;
    using IParticleAffector::deserializeAttributes;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options) override;

private:
    f32 TimeForceLost;       // ms
    core::vector3df Gravity; // velocity reached, units per ms
};

class CParticleRotationAffector : public IParticleRotationAffector
{
public:
    // At the default 5 degrees per second, a full turn about one axis takes 72 seconds. Each axis
    // has a rate of its own, and a negative value reverses the direction.
    CParticleRotationAffector(const core::vector3df& speed = core::vector3df(5.0f, 5.0f, 5.0f),
                              const core::vector3df& pivotPoint = core::vector3df())
        : PivotPoint(pivotPoint), Speed(speed), LastTime(0)
    {}

    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setPivotPoint(const core::vector3df& point) override { PivotPoint = point; }
    void setSpeed(const core::vector3df& speed) override { Speed = speed; }
    const core::vector3df& getPivotPoint() const override { return PivotPoint; }
    const core::vector3df& getSpeed() const override { return Speed; }

private:
    core::vector3df PivotPoint;
    core::vector3df Speed; // degrees per second about each axis
    // As in the attraction affector, this starts at 0 and no setter touches it, so a new speed or
    // pivot does not restart the timing.
    u32 LastTime;
};

class CParticleSizeAffector : public IParticleSizeAffector
{
public:
    // The fade time is 0 by default and is stored as such, so code that works with FadeTime has to
    // allow for zero.
    CParticleSizeAffector(f32 targetSize = 1.0f, f32 variation = 0.0f, u32 growTime = 1000, u32 fadeTime = 0)
        : TargetSize(targetSize), Variation(variation), GrowTime(static_cast<f32>(growTime)),
          FadeTime(static_cast<f32>(fadeTime))
    {}

    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setTargetSize(f32 targetSize) override { TargetSize = targetSize; }
    void setVariation(f32 variation) override { Variation = variation; }
    void setGrowForTime(f32 growTime) override { GrowTime = growTime; }
    void setFadeForTime(f32 fadeTime) override { FadeTime = fadeTime; }
    f32 getTargetSize() const override { return TargetSize; }
    f32 getVariation() const override { return Variation; }
    f32 getGrowForTime() const override { return GrowTime; }
    f32 getFadeForTime() const override { return FadeTime; }

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const override;
    using IParticleAffector::deserializeAttributes;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options) override;

private:
    f32 TargetSize;
    f32 Variation;          // percent
    f32 GrowTime, FadeTime; // ms
};

class CParticleSpinAffector : public IParticleSpinAffector
{
public:
    // A spin time of 0 is replaced by the default of 1000 ms, since a full turn in no time has no
    // finite rate. 1500 ms a turn, for instance, means 240 degrees per second.
    CParticleSpinAffector(u32 spinTime = 1000, f32 variation = 0.0f)
        : SpinTime(spinTime ? spinTime : 1000), Variation(variation)
    {}

    void affect(u32 now, SParticle* particlearray, u32 count) override;

    void setSpinTime(f32 spinTime) override;
    void setVariation(f32 variation) override { Variation = variation; }
    // The interface speaks in floats but the member holds whole milliseconds, so this never
    // returns a fraction, whatever was passed to setSpinTime().
    f32 getSpinTime() const override { return static_cast<f32>(SpinTime); }
    f32 getVariation() const override { return Variation; }

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const override;
    using IParticleAffector::deserializeAttributes;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options) override;

private:
    u32 SpinTime;  // ms per full turn
    f32 Variation; // percent
};

} // namespace scene
} // namespace vdr

#endif
