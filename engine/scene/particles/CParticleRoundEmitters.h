/*
 * Three shape emitters that differ in how place picks a start position. Each one offsets the
 * centre by a distance, then swings the point about the centre with ParticleEmission::turn, which
 * changes the direction but not the distance. The base class calls place once per new particle and
 * adds velocity, life and colour afterwards. The draws come from one shared random generator, so
 * changing their number or order changes the particles that follow.
 */
#ifndef VDR_C_PARTICLE_ROUND_EMITTERS_H_INCLUDED
#define VDR_C_PARTICLE_ROUND_EMITTERS_H_INCLUDED

#include "CParticleEmitterBase.h"
#include "IParticleShapeEmitters.h"

namespace vdr
{
namespace scene
{

//! Particles born around a centre: shifted by d on all three axes, then
//! turned about the centre by three random whole-degree angles.
class CParticleSphereEmitter : public CParticleShapeEmitter<IParticleSphereEmitter>
{
public:
    CParticleSphereEmitter(const core::vector3df& center, f32 radius, const core::vector3df& direction, u32 minPPS,
                           u32 maxPPS, const video::SColor& minStartColor, const video::SColor& maxStartColor,
                           u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
        : CParticleShapeEmitter(direction, minPPS, maxPPS, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax,
                                maxAngleDegrees),
          Center(center), Radius(radius)
    {}

    void setCenter(const core::vector3df& center) override { Center = center; }
    void setRadius(f32 radius) override { Radius = radius; }
    const core::vector3df& getCenter() const override { return Center; }
    f32 getRadius() const override { return Radius; }
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_SPHERE; }

protected:
    void place(core::vector3df& p) override
    {
        // A draw is a whole number, so the remainder is taken at 1000 times the radius and scaled
        // back, which gives steps of 0.001: radius 2 and a draw of 4567 leave 567, so d is 0.567.
        // A radius of 0 puts the particle on the centre.
        const f32 d = ParticleEmission::drawWithin(Radius * 1000.0f) * 0.001f;
        p = Center + core::vector3df(d, d, d);
        // Each turn works on the coordinates the one before it left, so the order XY, YZ, XZ is
        // part of the result. A draw of 725 turns by 5 degrees.
        ParticleEmission::turn(p.X, p.Y, Center.X, Center.Y, ParticleEmission::draw() % 360);
        ParticleEmission::turn(p.Y, p.Z, Center.Y, Center.Z, ParticleEmission::draw() % 360);
        ParticleEmission::turn(p.X, p.Z, Center.X, Center.Z, ParticleEmission::draw() % 360);
    }

private:
    core::vector3df Center;
    f32 Radius;
};

//! Particles born on a ring of some thickness in a plane parallel to XZ.
class CParticleRingEmitter : public CParticleShapeEmitter<IParticleRingEmitter>
{
public:
    CParticleRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness, const core::vector3df& direction,
                         u32 minPPS, u32 maxPPS, const video::SColor& minStartColor, const video::SColor& maxStartColor,
                         u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
        : CParticleShapeEmitter(direction, minPPS, maxPPS, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax,
                                maxAngleDegrees),
          Center(center), Radius(radius), RingThickness(ringThickness)
    {}

    void setCenter(const core::vector3df& center) override { Center = center; }
    void setRadius(f32 radius) override { Radius = radius; }
    void setRingThickness(f32 ringThickness) override { RingThickness = ringThickness; }
    const core::vector3df& getCenter() const override { return Center; }
    f32 getRadius() const override { return Radius; }
    f32 getRingThickness() const override { return RingThickness; }
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_RING; }

protected:
    void place(core::vector3df& p) override
    {
        // Half the thickness lies on either side of the Radius offset: thickness 4 and a draw of
        // 4567 give d 0.567, and an odd second draw makes it -0.567, toward the centre.
        f32 d = ParticleEmission::drawWithin(RingThickness * 0.5f * 1000.0f) * 0.001f;
        if (ParticleEmission::draw() % 2)
            d = -d;
        p.set(Center.X + Radius + d, Center.Y, Center.Z + Radius + d);
        // Despite its name this holds degrees, in steps of a tenth: a draw of 5234 leaves 1634 and
        // turns by 163.4.
        const f32 tenths = static_cast<f32>(ParticleEmission::draw() % 3600) * 0.1f;
        ParticleEmission::turn(p.X, p.Z, Center.X, Center.Z, static_cast<f64>(tenths));
    }

private:
    core::vector3df Center;
    f32 Radius;
    f32 RingThickness;
};

//! Particles born on or inside a circle parallel to XZ and moved along the
//! normal by up to the length.
class CParticleCylinderEmitter : public CParticleShapeEmitter<IParticleCylinderEmitter>
{
public:
    CParticleCylinderEmitter(const core::vector3df& center, f32 radius, const core::vector3df& normal, f32 length,
                             bool outlineOnly, const core::vector3df& direction, u32 minPPS, u32 maxPPS,
                             const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin,
                             u32 lifeTimeMax, s32 maxAngleDegrees)
        : CParticleShapeEmitter(direction, minPPS, maxPPS, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax,
                                maxAngleDegrees),
          Center(center), Normal(normal), Radius(radius), Length(length), OutlineOnly(outlineOnly)
    {}

    void setCenter(const core::vector3df& center) override { Center = center; }
    void setNormal(const core::vector3df& normal) override { Normal = normal; }
    void setRadius(f32 radius) override { Radius = radius; }
    void setLength(f32 length) override { Length = length; }
    void setOutlineOnly(bool outlineOnly = true) override { OutlineOnly = outlineOnly; }
    const core::vector3df& getCenter() const override { return Center; }
    const core::vector3df& getNormal() const override { return Normal; }
    f32 getRadius() const override { return Radius; }
    f32 getLength() const override { return Length; }
    bool getOutlineOnly() const override { return OutlineOnly; }
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_CYLINDER; }

protected:
    void place(core::vector3df& p) override
    {
        // With OutlineOnly the offset is Radius itself and no draw is spent on it.
        const f32 d = OutlineOnly ? Radius : ParticleEmission::drawWithin(Radius * 1000.0f) * 0.001f;
        p.set(Center.X + d, Center.Y, Center.Z + d);
        // The circle is turned in XZ whatever Normal is; Normal serves only for the shift below.
        ParticleEmission::turn(p.X, p.Z, Center.X, Center.Z, ParticleEmission::draw() % 360);
        const f32 l = ParticleEmission::drawWithin(Length * 1000.0f) * 0.001f;
        // Normal is used as given, not normalised, so its length scales the shift: Normal (0, 2,
        // 0) with l 1.5 raises the particle by 3. A Length of 0 keeps it in the circle's plane.
        p += Normal * l;
    }

private:
    core::vector3df Center;
    core::vector3df Normal;
    f32 Radius;
    f32 Length;
    bool OutlineOnly;
};

} // namespace scene
} // namespace vdr

#endif
