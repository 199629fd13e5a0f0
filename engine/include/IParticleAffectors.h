#ifndef VDR_I_PARTICLE_AFFECTORS_H_INCLUDED
#define VDR_I_PARTICLE_AFFECTORS_H_INCLUDED

#include "IParticleAffector.h"

namespace vdr
{
namespace scene
{

//! Pulls particles toward a point or pushes them away, per axis.
class IParticleAttractionAffector : public IParticleAffector
{
public:
    virtual void setPoint(const core::vector3df& point) = 0;
    virtual void setAttract(bool attract) = 0;
    virtual void setAffectX(bool affect) = 0;
    virtual void setAffectY(bool affect) = 0;
    virtual void setAffectZ(bool affect) = 0;
    virtual const core::vector3df& getPoint() const = 0;
    virtual bool getAttract() const = 0;
    virtual bool getAffectX() const = 0;
    virtual bool getAffectY() const = 0;
    virtual bool getAffectZ() const = 0;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_ATTRACT; }
};

//! Blends particle colours toward a target colour near the end of life.
class IParticleFadeOutAffector : public IParticleAffector
{
public:
    virtual void setTargetColor(const video::SColor& targetColor) = 0;
    virtual void setFadeOutTime(f32 fadeOutTime) = 0;
    virtual const video::SColor& getTargetColor() const = 0;
    virtual f32 getFadeOutTime() const = 0;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_FADE_OUT; }
};

//! Moves particle velocities from their start value to a gravity vector.
class IParticleGravityAffector : public IParticleAffector
{
public:
    virtual void setTimeForceLost(f32 timeForceLost) = 0;
    virtual void setGravity(const core::vector3df& gravity) = 0;
    virtual f32 getTimeForceLost() const = 0;
    virtual const core::vector3df& getGravity() const = 0;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_GRAVITY; }
};

//! Turns particles about a pivot point.
class IParticleRotationAffector : public IParticleAffector
{
public:
    virtual void setPivotPoint(const core::vector3df& point) = 0;
    virtual void setSpeed(const core::vector3df& speed) = 0;
    virtual const core::vector3df& getPivotPoint() const = 0;
    virtual const core::vector3df& getSpeed() const = 0;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_ROTATE; }
};

//! Grows particles to a target size and shrinks them before they die.
class IParticleSizeAffector : public IParticleAffector
{
public:
    virtual void setTargetSize(f32 targetSize) = 0;
    virtual void setVariation(f32 variation) = 0;
    virtual void setGrowForTime(f32 growTime) = 0;
    virtual void setFadeForTime(f32 fadeTime) = 0;
    virtual f32 getTargetSize() const = 0;
    virtual f32 getVariation() const = 0;
    virtual f32 getGrowForTime() const = 0;
    virtual f32 getFadeForTime() const = 0;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_SIZE; }
};

//! Spins particle quads about their normal.
class IParticleSpinAffector : public IParticleAffector
{
public:
    virtual void setSpinTime(f32 spinTime) = 0;
    virtual void setVariation(f32 variation) = 0;
    virtual f32 getSpinTime() const = 0;
    virtual f32 getVariation() const = 0;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_SPIN; }
};

} // namespace scene
} // namespace vdr

#endif
