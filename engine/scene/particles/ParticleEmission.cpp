/*
 * Decides how many particles are due and gives each new one its direction, lifetime and colour.
 * The caller keeps the time accumulator that due() adds to and resets, and fill() then writes one
 * particle per call. The start values fill() stores are what the fade and gravity affectors later
 * compute from, and turn() also serves the rotation affector.
 */
#include "CParticleEmitterBase.h"

#include "vdrMath.h"

namespace vdr
{
namespace scene
{

bool ParticleEmission::due(u32& time, u32 timeSinceLastCall, u32 minPPS, u32 maxPPS, u32& amount)
{
    time += timeSinceLastCall;
    // Equal limits skip the draw, which would be a modulo by zero. Otherwise the upper limit is
    // exclusive: 10 and 20 give 10 to 19.
    const f32 rate = maxPPS == minPPS
                         ? static_cast<f32>(minPPS)
                         : static_cast<f32>(minPPS) + static_cast<f32>(static_cast<u32>(draw()) % (maxPPS - minPPS));
    const f32 interval = 1000.0f / rate;
    // A rate of 0 makes the interval infinite, so nothing is ever due. On this path amount is
    // untouched and the time keeps adding up.
    if (!(static_cast<f32>(time) > interval))
        return false;
    // Rounds to the nearest count: 130 ms at 50 per second is 6.5 intervals, giving 7.
    amount = core::sat_cast<u32>(static_cast<f32>(time) / interval + 0.5f);
    time = 0;
    // Limits a burst after a long pause to two seconds' worth at the top rate; 64 bits keep the
    // doubling from overflowing.
    const u64 cap = 2ull * maxPPS;
    if (amount > cap)
        amount = static_cast<u32>(cap);
    return true;
}

void ParticleEmission::turn(f32& a, f32& b, f32 ca, f32 cb, f64 degrees)
{
    const f64 rad = degrees * (core::PI64 / 180.0);
    const f32 s = static_cast<f32>(std::sin(rad)), c = static_cast<f32>(std::cos(rad));
    // Both offsets are saved first, because b needs the old value of a.
    const f32 x = a - ca, y = b - cb;
    a = x * c - y * s + ca;
    b = x * s + y * c + cb;
}

f32 ParticleEmission::drawWithin(f32 divisor)
{
    // Draws before the divisor is tested, so a zero divisor uses up a number as well.
    const f32 r = static_cast<f32>(draw());
    return divisor == 0.0f ? 0.0f : std::fmod(r, divisor);
}

void ParticleEmission::fill(SParticle& p, u32 now, const core::vector3df& direction, s32 maxAngleDegrees, u32 minLife,
                            u32 maxLife, const video::SColor& minColor, const video::SColor& maxColor)
{
    p.startTime = now;
    p.velocity = direction;
    if (maxAngleDegrees) {
        // Twice the angle can pass 32 bits for values read from files.
        const s64 span = 2 * static_cast<s64>(maxAngleDegrees);
        // For 30 degrees the span is 60, so a draw of 75 gives 15 - 30 = -15. Each call draws
        // anew.
        auto angle = [&] { return static_cast<f64>(draw() % span - maxAngleDegrees); };
        turn(p.velocity.X, p.velocity.Y, 0, 0, angle());
        turn(p.velocity.Y, p.velocity.Z, 0, 0, angle());
        turn(p.velocity.X, p.velocity.Z, 0, 0, angle());
    }

    p.endTime = maxLife == minLife ? now + minLife : now + minLife + static_cast<u32>(draw()) % (maxLife - minLife);

    // One t serves the four channels, so the colour lies on the line between both limits. It
    // weights the minimum: 100 and 200 at t = 0.25 give 175.
    f32 t = static_cast<f32>(draw() % 100) / 100.0f;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    auto channel = [t](u32 m, u32 M) {
        return core::sat_cast<u32>(static_cast<f32>(m) * t + static_cast<f32>(M) * (1.0f - t)) & 0xFF;
    };
    p.color.set(channel(minColor.getAlpha(), maxColor.getAlpha()), channel(minColor.getRed(), maxColor.getRed()),
                channel(minColor.getGreen(), maxColor.getGreen()), channel(minColor.getBlue(), maxColor.getBlue()));
    // Copied last, once colour and velocity are final, since affectors restart from these values.
    p.startColor = p.color;
    p.startVelocity = p.velocity;
}

} // namespace scene
} // namespace vdr
