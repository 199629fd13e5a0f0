// The six particle affectors: what each changes per update, their clocks,
// per-particle draws and the attribute sets they read back.

#include <gtest/gtest.h>

#include "CAttributes.h"
#include "os.h"
#include "particles/CParticleAffectors.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

// The braces zero all fields that are not set here. Colour and start colour are equal, so a
// particle that an affector leaves alone can be recognised by its colour.
SParticle particle(u32 start, u32 end, const core::vector3df& pos = core::vector3df())
{
    SParticle p{};
    p.position = pos;
    p.startTime = start;
    p.endTime = end;
    p.startColor = p.color = video::SColor(255, 200, 100, 0);
    p.startVelocity = core::vector3df(1, 0, 0);
    return p;
}

} // namespace

TEST(ParticleAffector, AttractionAndRotationStartTheirClockOnTheFirstCallEvenWhileDisabled)
{
    CParticleAttractionAffector pull(core::vector3df(0, 0, 0), 10.0f, true, true, false, true);
    SParticle ps[2] = {particle(0, 9999, core::vector3df(10, 10, 0)), particle(0, 9999)};
    pull.setEnabled(false);
    // The first call only starts the clock. The second, at 1500, moves the clock on although the
    // affector is disabled.
    pull.affect(1000, ps, 2);
    pull.affect(1500, ps, 2);
    EXPECT_EQ(ps[0].position, core::vector3df(10, 10, 0));
    pull.setEnabled(true);
    pull.affect(2000, ps, 2); // 0.5 s at 10 units/s, no jump for the disabled time
    // The pull is 5 units along the diagonal, of which X gets 5 / 1.414 = 3.54. The direction is
    // normalised before Y is left out, otherwise X would move by the full 5.
    const f32 step = 5.0f / std::sqrt(2.0f);
    EXPECT_NEAR(ps[0].position.X, 10 - step, 1e-4);
    EXPECT_EQ(ps[0].position.Y, 10) << "y is not affected";
    EXPECT_EQ(ps[1].position, core::vector3df()) << "a particle on the point stays";

    // Pushing away has no direction either for a particle that lies on the point, so it still does
    // not move.
    pull.setAttract(false);
    pull.affect(3000, ps + 1, 1);
    EXPECT_EQ(ps[1].position, core::vector3df());

    // 90 degrees a second about z, around the pivot (1, 0, 0); x speed 0 skips y-z.
    CParticleRotationAffector turn(core::vector3df(0, 0, 90), core::vector3df(1, 0, 0));
    // Relative to the pivot the particle is at (1, 0). A quarter turn makes that (0, 1), which is
    // (1, 1) after the pivot is added back.
    SParticle r = particle(0, 9999, core::vector3df(2, 0, 5));
    // This call only sets the clock; the next one, 1000 ms later, turns by the full 90 degrees.
    turn.affect(100, &r, 1);
    EXPECT_EQ(r.position, core::vector3df(2, 0, 5));
    turn.affect(1100, &r, 1);
    EXPECT_NEAR(r.position.X, 1, 1e-5);
    EXPECT_NEAR(r.position.Y, 1, 1e-5);
    EXPECT_EQ(r.position.Z, 5);
}

TEST(ParticleAffector, FadeOutBlendsOverTheLastMillisecondsOnly)
{
    // The target is fully transparent blue, as the first argument is alpha, so all four channels
    // have a distance to cover.
    CParticleFadeOutAffector fade(video::SColor(0, 0, 0, 255), 1000);
    struct Case
    {
        u32 now;
        video::SColor expected;
    };
    // Fading needs less time left than the fade time. At 1500, 500 of 1000 ms are left, so each
    // channel lies halfway: alpha 127.5 is cut to 127, red is 100, green 50 and blue 127. At 2001
    // the unsigned difference wraps to a huge number, which is not below 1000.
    for (const Case& c : {Case{1000, video::SColor(255, 200, 100, 0)}, // remaining == fade time
                          Case{1500, video::SColor(127, 100, 50, 127)}, Case{2000, video::SColor(0, 0, 0, 255)},
                          Case{2001, video::SColor(255, 200, 100, 0)}}) { // past its end: wrapped, untouched
        SParticle p = particle(0, 2000);
        fade.affect(c.now, &p, 1);
        EXPECT_EQ(p.color.color, c.expected.color) << c.now;
    }
    fade.setFadeOutTime(0);
    SParticle p = particle(0, 2000);
    fade.affect(2000, &p, 1);
    EXPECT_EQ(p.color.color, p.startColor.color) << "a fade time of 0 disables fading";
    // The constructor raises a time of 0 to 1, whereas the setter above accepts 0.
    EXPECT_EQ(CParticleFadeOutAffector(video::SColor(0), 0).getFadeOutTime(), 1.0f);
}

TEST(ParticleAffector, GravityMovesFromStartVelocityToGravity)
{
    CParticleGravityAffector g(core::vector3df(0, -1, 0), 1000);
    // The third start time wraps below zero, and unsigned subtraction brings it back: 500 - (-500)
    // = 1000. The ages are therefore 0, 500 and 1000 ms against a time of 1000.
    SParticle ps[3] = {particle(500, 9999), particle(0, 9999), particle(-500u, 9999)};
    g.affect(500, ps, 3);
    EXPECT_EQ(ps[0].velocity, core::vector3df(1, 0, 0));
    // Halfway, half of the start velocity (1, 0, 0) and half of gravity (0, -1, 0) add up.
    EXPECT_EQ(ps[1].velocity, core::vector3df(0.5f, -0.5f, 0));
    EXPECT_EQ(ps[2].velocity, core::vector3df(0, -1, 0));

    CParticleGravityAffector instant(core::vector3df(0, -1, 0), 0);
    SParticle newborn = particle(500, 9999);
    // Age and time are both 0, so a plain division would be 0 / 0.
    instant.affect(500, &newborn, 1);
    EXPECT_EQ(newborn.velocity, core::vector3df(0, -1, 0)) << "time 0 at age 0 follows gravity, no NaN";
}

TEST(ParticleAffector, SizeGrowsAndFadesAndDrawsItsVariationOnce)
{
    struct Case
    {
        u32 grow, fade, now;
        f32 size;
    };
    // Target size is 8 and life is 2000 ms. Growing for 250 of 1000 ms gives 8 * 0.25 = 2; at 1900
    // there are 100 of 500 fading ms left, so 8 * 0.2 = 1.6.
    for (const Case& c : {Case{0, 0, 0, 8}, Case{1000, 0, 0, 0}, Case{1000, 0, 250, 2}, Case{1000, 500, 1900, 1.6f},
                          Case{0, 500, 2000, 0}}) {
        CParticleSizeAffector s(8.0f, 0.0f, c.grow, c.fade);
        SParticle p = particle(0, 2000);
        s.affect(c.now, &p, 1);
        EXPECT_NEAR(p.size, c.size, 1e-5) << c.grow << " " << c.fade << " " << c.now;
    }

    // Resets the generator to read its first number, then resets it again so that the affector
    // draws the same one.
    os::Randomizer::reset();
    const s32 r = os::Randomizer::rand();
    os::Randomizer::reset();
    CParticleSizeAffector varied(10.0f, 50.0f, 0, 0);
    // Only the first particle has age 0 at time 100, so only it draws a variation; the second
    // keeps the 20 set by hand.
    SParticle ps[2] = {particle(100, 9999), particle(0, 9999)};
    ps[1].sizeVariation = 20;
    varied.affect(100, ps, 2);
    // The variation of 50 percent is drawn in hundredths: 50 * 100 = 5000 steps, giving 0 to
    // 49.99.
    EXPECT_FLOAT_EQ(ps[0].sizeVariation, static_cast<f32>(r % 5000) / 100.0f);
    // The variation shrinks the size by that percentage: 10 less 20 percent is 8.
    EXPECT_FLOAT_EQ(ps[1].size, 8.0f) << "an older particle keeps its variation";

    // In hundredths 0.005 becomes 0.5, which is cut to 0, and a remainder by 0 must not be
    // computed.
    CParticleSizeAffector tiny(10.0f, 0.005f, 0, 0);
    SParticle p = particle(0, 9999);
    tiny.affect(0, &p, 1);
    EXPECT_EQ(p.sizeVariation, 0.0f) << "a variation below one hundredth draws nothing";
}

TEST(ParticleAffector, SpinTurnsOncePerShortenedPeriod)
{
    CParticleSpinAffector spin(0, 0.0f);
    // The constructor turns a spin time of 0 into 1000 ms.
    EXPECT_EQ(spin.getSpinTime(), 1000.0f);
    SParticle p = particle(0, 9999);
    spin.affect(250, &p, 1);
    EXPECT_NEAR(p.spinAngle, 3.1415927f / 2, 1e-5);
    // Whole turns drop out: 1250 ms is one period plus the same 250 ms.
    spin.affect(1250, &p, 1);
    EXPECT_NEAR(p.spinAngle, 3.1415927f / 2, 1e-5);
    p.spinVariation = 50; // period 500 ms
    spin.affect(125, &p, 1);
    EXPECT_NEAR(p.spinAngle, 3.1415927f / 2, 1e-5);
    // A variation of 100 percent shortens the period to 0, and the angle is then 0 instead of a
    // division by zero.
    p.spinVariation = 100;
    spin.affect(125, &p, 1);
    EXPECT_EQ(p.spinAngle, 0.0f);
    // The setter holds negative times at 0 and, unlike the constructor, does not replace 0 by a
    // default.
    spin.setSpinTime(-5);
    EXPECT_EQ(spin.getSpinTime(), 0.0f);
    p.spinVariation = 0;
    spin.affect(125, &p, 1);
    EXPECT_EQ(p.spinAngle, 0.0f);
}

TEST(ParticleAffector, AttributesRoundTripFromAnIndexAndStopAtAForeignName)
{
    io::CAttributes* out = new (EMH_DEFAULT) io::CAttributes();
    CParticleFadeOutAffector(video::SColor(1, 2, 3, 4), 300).serializeAttributes(out, nullptr);
    CParticleGravityAffector(core::vector3df(0, -2, 1), 700).serializeAttributes(out, nullptr);
    CParticleSizeAffector(3.0f, 12.5f, 40, 60).serializeAttributes(out, nullptr);
    CParticleSpinAffector spinSrc(0, 4.0f);
    // The fraction is lost on the way through the attributes, so 1234 is read back.
    spinSrc.setSpinTime(1234.9f);
    spinSrc.serializeAttributes(out, nullptr);
    // Four sets in a row give 2 + 2 + 4 + 2 = 10 attributes; this foreign one is the eleventh and
    // must stay unread.
    out->addInt("Other", 1);
    ASSERT_EQ(out->getAttributeCount(), 11);

    CParticleFadeOutAffector fade;
    CParticleGravityAffector gravity;
    CParticleSizeAffector size;
    CParticleSpinAffector spin;
    // Each call returns the index after the last attribute it took, which is where the next
    // affector starts. The calls must follow the order of writing.
    EXPECT_EQ(fade.deserializeAttributes(0, out, nullptr), 2);
    EXPECT_EQ(gravity.deserializeAttributes(2, out, nullptr), 4);
    EXPECT_EQ(size.deserializeAttributes(4, out, nullptr), 8);
    EXPECT_EQ(spin.deserializeAttributes(8, out, nullptr), 10);
    EXPECT_EQ(fade.getTargetColor().color, video::SColor(1, 2, 3, 4).color);
    EXPECT_EQ(fade.getFadeOutTime(), 300.0f);
    EXPECT_EQ(gravity.getGravity(), core::vector3df(0, -2, 1));
    EXPECT_EQ(gravity.getTimeForceLost(), 700.0f);
    EXPECT_EQ(size.getVariation(), 12.5f);
    EXPECT_EQ(size.getFadeForTime(), 60.0f);
    EXPECT_EQ(spin.getSpinTime(), 1234.0f);
    EXPECT_EQ(spin.getVariation(), 4.0f);

    CParticleSizeAffector wrong(9.0f);
    // Index 1 is the second fade-out attribute. The size affector takes nothing, returns the index
    // unchanged and keeps its size of 9.
    EXPECT_EQ(wrong.deserializeAttributes(1, out, nullptr), 1) << "starts on a foreign name";
    EXPECT_EQ(wrong.getTargetSize(), 9.0f);
    EXPECT_EQ(CParticleAttractionAffector().deserializeAttributes(0, out, nullptr), 0);
    out->drop();
}
