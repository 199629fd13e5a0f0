/*
 * Moves, recolours, resizes and spins a batch of particles once per call, with times in
 * milliseconds. Attraction and rotation add a step to the current position, so each keeps its own
 * clock in LastTime. Fade, gravity, size and spin recompute their result from the particle's start
 * and end data, so calling them twice at the same time does not compound the effect. The attribute
 * readers take names in the order the writers add them, so both sides must change together.
 */
#include "CParticleAffectors.h"

#include "CParticleEmitterBase.h"

#include "IAttributes.h"
#include "os.h"
#include "vdrMath.h"

#include <cmath>
#include <cstring>

namespace vdr
{
namespace scene
{

namespace
{

//! Walks an attribute set from an index, taking each expected name only when
//! it is the next one; the index stays at the first mismatch.
struct IndexReader
{
    io::IAttributes* in;
    s32 index;
    // Sticky: after one mismatch the later next() calls fail too, so a reader never picks up
    // fields beyond a gap.
    bool ok;

    bool next(const c8* name)
    {
        if (!ok)
            return false;
        const c8* at = in ? in->getAttributeName(index) : nullptr;
        ok = at && std::strcmp(at, name) == 0;
        return ok;
    }
    // Consumes the attribute by moving the index on, so call it once after next() has returned
    // true.
    f32 asFloat() { return in->getAttributeAsFloat(index++); }
};

//! Seconds since the previous call; the first call only starts the clock.
bool secondsSinceLast(u32& lastTime, u32 now, f32& dt)
{
    // A stored 0 means the clock has not started, which is why dt stays unset on that path.
    if (lastTime == 0) {
        lastTime = now;
        return false;
    }
    // Unsigned subtraction keeps the gap right when the counter wraps. From 5000 to 5040 gives
    // 0.04 seconds.
    dt = static_cast<f32>(now - lastTime) / 1000.0f;
    lastTime = now;
    return true;
}

//! A per-particle variation in percent hundredths drawn once; a variation
//! too small to give a whole divisor draws nothing.
f32 drawVariation(f32 variation)
{
    // Written as a negated test so that a NaN variation also returns 0.
    if (!(variation > 0.0f))
        return 0.0f;
    const s32 k = core::sat_cast<s32>(variation * 100.0f);
    const s32 r = os::Randomizer::rand();
    // A variation of 2.5 gives k = 250, and a draw of 1234 then yields 234 / 100 = 2.34. The test
    // on k also prevents a modulo by zero.
    return k > 0 ? static_cast<f32>(r % k) / 100.0f : 0.0f;
}

} // namespace

void CParticleAttractionAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    f32 dt = 0;
    // The clock is read first in this condition, so it advances even while disabled or without
    // particles. Otherwise re-enabling would apply the whole pause as one big step.
    if (!secondsSinceLast(LastTime, now, dt) || !Enabled || count == 0)
        return;
    for (u32 i = 0; i < count; ++i) {
        SParticle& p = particlearray[i];
        core::vector3df d = Point - p.position;
        // A particle exactly on the point has no direction; the test avoids dividing by zero and
        // leaves it in place.
        if (d.getLengthSQ() != 0.0f)
            d /= d.getLength();
        // d has unit length here, so Speed is in units per second: 30 over 0.04 seconds moves 1.2
        // units.
        d *= Speed * dt;
        if (!Attract)
            d = -d;
        // The axis flags mask the finished step, so a disabled axis shortens the move rather than
        // redirecting it.
        if (AffectX)
            p.position.X += d.X;
        if (AffectY)
            p.position.Y += d.Y;
        if (AffectZ)
            p.position.Z += d.Z;
    }
}

void CParticleFadeOutAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    if (!Enabled)
        return;
    for (u32 i = 0; i < count; ++i) {
        SParticle& p = particlearray[i];
        // The subtraction is unsigned, so a particle past its end time gets a huge remainder and
        // keeps its colour.
        const f32 r = static_cast<f32>(p.endTime - now);
        // r cannot be negative, so passing this test implies FadeOutTime is above zero and the
        // division is valid. With 250 of 1000 ms left the factor is 0.25.
        if (r < FadeOutTime)
            p.color = p.startColor.getInterpolated(TargetColor, r / FadeOutTime);
    }
}

void CParticleFadeOutAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    out->addColor("TargetColor", TargetColor);
    out->addFloat("FadeOutTime", FadeOutTime);
}

s32 CParticleFadeOutAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                    io::SAttributeReadWriteOptions*)
{
    IndexReader r{in, startIndex, true};
    if (r.next("TargetColor"))
        TargetColor = in->getAttributeAsColor(r.index++);
    if (r.next("FadeOutTime"))
        FadeOutTime = r.asFloat();
    // The index stands after the last accepted attribute, so the caller can go on from there. If
    // the first name does not match, it equals startIndex.
    return r.index;
}

void CParticleGravityAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    if (!Enabled)
        return;
    for (u32 i = 0; i < count; ++i) {
        SParticle& p = particlearray[i];
        const f32 age = static_cast<f32>(now - p.startTime);
        // Without a time to lose the force, every particle follows gravity
        // at once, the newborn ones included.
        f32 f = TimeForceLost > 0.0f ? age / TimeForceLost : 1.0f;
        // Clamps the share to 0..1, so a particle older than TimeForceLost moves at exactly
        // Gravity.
        f = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
        // Gravity acts as the final velocity, not as an acceleration. At age 500 of 2000 f is
        // 0.25, giving three quarters of the start velocity plus a quarter of Gravity. This
        // overwrites earlier changes to velocity.
        p.velocity = p.startVelocity * (1.0f - f) + Gravity * f;
    }
}

void CParticleGravityAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    out->addVector3d("Gravity", Gravity);
    out->addFloat("TimeForceLost", TimeForceLost);
}

s32 CParticleGravityAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                    io::SAttributeReadWriteOptions*)
{
    IndexReader r{in, startIndex, true};
    if (r.next("Gravity"))
        Gravity = in->getAttributeAsVector3d(r.index++);
    if (r.next("TimeForceLost"))
        TimeForceLost = r.asFloat();
    return r.index;
}

void CParticleRotationAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    f32 dt = 0;
    if (!secondsSinceLast(LastTime, now, dt) || !Enabled || count == 0)
        return;
    const core::vector3df& c = PivotPoint;
    for (u32 i = 0; i < count; ++i) {
        core::vector3df& p = particlearray[i].position;
        // The turns run in the order X, Y, Z on the same position, each starting from the previous
        // result. Speed is in degrees per second: 90 over 0.04 seconds turns 3.6 degrees.
        if (Speed.X != 0)
            ParticleEmission::turn(p.Y, p.Z, c.Y, c.Z, dt * Speed.X);
        if (Speed.Y != 0)
            ParticleEmission::turn(p.X, p.Z, c.X, c.Z, dt * Speed.Y);
        if (Speed.Z != 0)
            ParticleEmission::turn(p.X, p.Y, c.X, c.Y, dt * Speed.Z);
    }
}

void CParticleSizeAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    if (!Enabled)
        return;
    for (u32 i = 0; i < count; ++i) {
        SParticle& p = particlearray[i];
        // A particle counts as new only if its start time equals this call's time, so the
        // variation is drawn once, provided emission and affector use the same now.
        if (p.startTime == now)
            p.sizeVariation = drawVariation(Variation);
        // The variation shrinks the size: a target of 10 with a variation of 20 gives 8.
        const f32 s = TargetSize + p.sizeVariation * TargetSize / -100.0f;
        p.size = s;
        const f32 age = static_cast<f32>(now - p.startTime);
        if (GrowTime > 0.0f && GrowTime > age)
            p.size = s * age / GrowTime;
        const f32 remaining = static_cast<f32>(p.endTime - now);
        // Fading is tested last and starts from s, so it replaces the growth result where both
        // periods overlap.
        if (FadeTime > 0.0f && FadeTime > remaining)
            p.size = s * remaining / FadeTime;
    }
}

void CParticleSizeAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    out->addFloat("TargetSize", TargetSize);
    out->addFloat("Variation", Variation);
    out->addFloat("GrowForTime", GrowTime);
    out->addFloat("FadeForTime", FadeTime);
}

s32 CParticleSizeAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    IndexReader r{in, startIndex, true};
    f32* const fields[] = {&TargetSize, &Variation, &GrowTime, &FadeTime};
    const c8* const names[] = {"TargetSize", "Variation", "GrowForTime", "FadeForTime"};
    // The names must keep the order used by serializeAttributes; the first mismatch ends the loop
    // and leaves the remaining fields unchanged.
    for (u32 k = 0; k < 4 && r.next(names[k]); ++k)
        *fields[k] = r.asFloat();
    return r.index;
}

void CParticleSpinAffector::affect(u32 now, SParticle* particlearray, u32 count)
{
    if (!Enabled)
        return;
    const f32 spin = static_cast<f32>(SpinTime);
    for (u32 i = 0; i < count; ++i) {
        SParticle& p = particlearray[i];
        if (p.startTime == now)
            p.spinVariation = drawVariation(Variation);
        p.spinAngle = 0;
        // The variation shortens the turn: 1000 ms with a variation of 20 gives a period of 800
        // ms.
        const s32 period = core::sat_cast<s32>(spin + spin * p.spinVariation / -100.0f);
        if (period > 0) {
            const s32 age = static_cast<s32>(now - p.startTime);
            // The angle is in radians. At age 1000 with period 800 the remainder is 200, a quarter
            // turn.
            p.spinAngle = static_cast<f32>(age % period) / static_cast<f32>(period) * 3.1415927f * 2.0f;
        }
    }
}

void CParticleSpinAffector::setSpinTime(f32 spinTime)
{
    SpinTime = core::sat_cast<u32>(spinTime);
}

void CParticleSpinAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    out->addFloat("SpinTime", static_cast<f32>(SpinTime));
    out->addFloat("Variation", Variation);
}

s32 CParticleSpinAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    IndexReader r{in, startIndex, true};
    // Goes through the setter because the attribute is a float while SpinTime is a whole number.
    if (r.next("SpinTime"))
        setSpinTime(r.asFloat());
    if (r.next("Variation"))
        Variation = r.asFloat();
    return r.index;
}

} // namespace scene
} // namespace vdr
