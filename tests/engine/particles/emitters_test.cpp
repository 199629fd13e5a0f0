// The particle record and the shape emitters: emission clock, draws and the
// settings they read from attribute sets.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "CAttributes.h"
#include "CMeshBuffer.h"
#include "SMesh.h"
#include "os.h"
#include "particles/CParticleBoxEmitter.h"
#include "particles/CParticleMeshEmitter.h"
#include "particles/CParticleSystemSceneNode.h"
#include "particles/CParticlePointEmitter.h"
#include "particles/CParticleRoundEmitters.h"
#include "ParticleColors.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

core::vector3df V(f32 x, f32 y, f32 z)
{
    return core::vector3df(x, y, z);
}

// At 10 particles per second the interval is 100 ms, the figure behind the counts in the tests
// below. The spread angle of 0 keeps the velocity exactly as given. The caller owns the result and
// drops it.
CParticleBoxEmitter* box10(u32 minLife = 2000, u32 maxLife = 4000)
{
    return new (EMH_DEFAULT) CParticleBoxEmitter(core::aabbox3df(0, 0, 0, 4, 2, 2), V(0, 0.03f, 0), 10, 10, Black,
                                                 White, minLife, maxLife, 0);
}

} // namespace

TEST(ParticleEmitter, ClockEmitsWhenAnIntervalHasPassedAndCapsLongPauses)
{
    CParticleBoxEmitter* box = box10();
    // This address is a marker and is never dereferenced. It shows that a call which emits nothing
    // leaves the output pointer as it was.
    SParticle* const untouched = reinterpret_cast<SParticle*>(0x1);
    SParticle* out = untouched;
    // The calls gather 30, 60 and 90 ms, all short of the 100 ms interval.
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(box->emitt(0, 30, out), 0);
    EXPECT_EQ(out, untouched);
    EXPECT_EQ(box->emitt(0, 30, out), 1) << "120 ms gathered";
    // Had the 20 ms been carried over, 20 + 90 = 110 ms would have passed the interval and a
    // particle would appear here.
    EXPECT_EQ(box->emitt(0, 90, out), 0) << "the 20 ms beyond the interval were dropped";

    // The box emitter rounds pause over interval to the nearest count: 1049 ms gives 10.49 and so
    // 10, 1050 ms gives 10.5 and so 11. A pause of 5000 ms would give 50 but stops at 20, twice
    // the rate. The point emitter yields one particle however long the pause.
    struct Case
    {
        u32 pause;
        s32 box, point;
    };
    box->drop();
    for (const Case& c : {Case{1000, 10, 1}, Case{5000, 20, 1}, Case{1049, 10, 1}, Case{1050, 11, 1}}) {
        // A new emitter per case starts with no gathered time, so one pause cannot influence the
        // next.
        CParticleBoxEmitter* fresh = box10();
        // This emitter lives on the stack and is destroyed at the end of the scope; dropping its
        // last reference would delete memory that did not come from new.
        CParticlePointEmitter point(V(0, 1, 0), 10, 10, Black, White, 100, 100, 0);
        EXPECT_EQ(fresh->emitt(0, c.pause, out), c.box) << c.pause;
        EXPECT_EQ(point.emitt(0, c.pause, out), c.point) << c.pause;
        // The point emitter wrote the output pointer last, so this looks at its particle, which is
        // born at the origin.
        EXPECT_EQ(out->position, V(0, 0, 0));
        fresh->drop();
    }

    // Without a rate nothing is ever due.
    CParticleBoxEmitter none(core::aabbox3df(0, 0, 0, 1, 1, 1), V(0, 1, 0), 0, 0, Black, White, 1, 1, 0);
    // With both rates at 0 there is no interval that could pass, so even 100 seconds yield
    // nothing.
    EXPECT_EQ(none.emitt(0, 100000, out), 0);
}

TEST(ParticleEmitter, DrawsOfPositionVelocityLifeAndColour)
{
    // Restarting the random sequence makes the draws below the same on every run, whatever tests
    // ran before.
    os::Randomizer::reset();
    CParticleBoxEmitter* box = box10();
    SParticle* out = nullptr;
    // 5000 ms would be 50 particles, and the cap for long pauses brings them down to 20.
    const s32 n = box->emitt(10000, 5000, out);
    ASSERT_EQ(n, 20);
    for (s32 i = 0; i < n; ++i) {
        const SParticle& p = out[i];
        EXPECT_TRUE(core::aabbox3df(0, 0, 0, 4, 2, 2).isPointInside(p.position));
        EXPECT_EQ(p.velocity, V(0, 0.03f, 0));
        EXPECT_EQ(p.startVelocity, p.velocity);
        EXPECT_EQ(p.startTime, 10000u);
        EXPECT_GE(p.endTime, 12000u);
        // The upper life is exclusive: the draw adds at most 1999 to the minimum of 2000, so the
        // latest end is 10000 + 3999.
        EXPECT_LE(p.endTime, 13999u);
        EXPECT_EQ(p.color, p.startColor);
        // Both ends are opaque; the float blend may round down by one.
        EXPECT_GE(p.color.getAlpha(), 254u);
        // One blend factor serves all channels, so mixing black and white gives equal red and
        // green.
        EXPECT_EQ(p.color.getRed(), p.color.getGreen());
        EXPECT_GE(p.color.getRed(), 2u) << "the minimum colour is never reached";
        EXPECT_EQ(p.size, 0.0f);
    }
    box->drop();

    // A spread keeps the speed and stays within the angle.
    CParticlePointEmitter spread(V(0, 1, 0), 10, 10, Black, White, 100, 100, 30);
    for (int i = 0; i < 50; ++i) {
        spread.emitt(0, 200, out);
        EXPECT_NEAR(out->velocity.getLength(), 1.0f, 1e-5f);
        // The bound is three times the spread angle. For 30 degrees that is 90, whose cosine is
        // about 0, so Y may fall to roughly zero but not clearly below it.
        EXPECT_GT(out->velocity.Y, std::cos(3 * 30 * 3.1415927f / 180.0f) - 1e-4f);
    }
}

TEST(ParticleEmitter, RoundShapesPlaceAroundTheirCentre)
{
    const core::vector3df c(5, 6, 7);
    SParticle* out = nullptr;
    CParticleSphereEmitter sphere(c, 2.0f, V(0, 1, 0), 100, 100, Black, White, 10, 10, 0);
    CParticleRingEmitter ring(c, 3.0f, 1.0f, V(0, 1, 0), 100, 100, Black, White, 10, 10, 0);
    CParticleCylinderEmitter outline(c, 2.0f, V(0, 1, 0), 4.0f, true, V(0, 1, 0), 100, 100, Black, White, 10, 10, 0);
    // At 100 particles per second the interval is 10 ms, so 1000 ms give exactly 100 particles for
    // each of the three shapes.
    const s32 n = sphere.emitt(0, 1000, out);
    ASSERT_EQ(n, 100);
    // The limit is the diagonal of an offset of 2 on all three axes, 2 * 1.732 = 3.46, so a
    // particle may lie farther out than the radius of 2.
    for (s32 i = 0; i < n; ++i)
        EXPECT_LE(out[i].position.getDistanceFrom(c), 2.0f * std::sqrt(3.0f) + 1e-3f);
    ASSERT_EQ(ring.emitt(0, 1000, out), 100);
    for (s32 i = 0; i < 100; ++i) {
        // Y is left out to measure the distance from the vertical axis through the centre.
        const f32 h = core::vector3df(out[i].position.X - c.X, 0, out[i].position.Z - c.Z).getLength();
        EXPECT_NEAR(out[i].position.Y, c.Y, 1e-4f);
        // A radius of 3 with a thickness of 1 spans 2.5 to 3.5. The offset acts on X and Z alike,
        // which stretches the distance by the square root of 2, to about 3.54 and 4.95.
        EXPECT_GE(h, 2.5f * std::sqrt(2.0f) - 1e-3f);
        EXPECT_LE(h, 3.5f * std::sqrt(2.0f) + 1e-3f);
    }
    ASSERT_EQ(outline.emitt(0, 1000, out), 100);
    for (s32 i = 0; i < 100; ++i) {
        const f32 h = core::vector3df(out[i].position.X - c.X, 0, out[i].position.Z - c.Z).getLength();
        // The outline has no thickness, so each particle lies at the one distance 2 * 1.414 =
        // 2.83.
        EXPECT_NEAR(h, 2.0f * std::sqrt(2.0f), 1e-3f);
        EXPECT_GE(out[i].position.Y, c.Y);
        EXPECT_LE(out[i].position.Y, c.Y + 4.0f);
    }

    // The outline makes one draw fewer per particle.
    auto nextDraw = [&](bool outlineOnly, int extra) {
        // The number of draws is found by comparison: from the same restart, two runs return the
        // same next value if they used up equally many draws. The extra calls make up the
        // difference.
        os::Randomizer::reset();
        // 120 ms at this rate is one particle, so the difference between the two modes is the
        // difference for one particle.
        CParticleCylinderEmitter e(c, 2.0f, V(0, 1, 0), 4.0f, outlineOnly, V(0, 1, 0), 10, 10, Black, White, 10, 10, 0);
        e.emitt(0, 120, out);
        for (int i = 0; i < extra; ++i)
            os::Randomizer::rand();
        return os::Randomizer::rand();
    };
    EXPECT_EQ(nextDraw(false, 0), nextDraw(true, 1));

    // Zero extents give offsets of 0 instead of a remainder by zero.
    CParticleBoxEmitter flat(core::aabbox3df(1, 1, 1, 1, 1, 1), V(0, 1, 0), 10, 10, Black, White, 10, 10, 0);
    // 150 ms over an interval of 100 ms is 1.5, which rounds to two particles.
    ASSERT_EQ(flat.emitt(0, 150, out), 2);
    EXPECT_EQ(out[1].position, V(1, 1, 1));
}

TEST(ParticleEmitter, SettingsFromAttributesAreKeptInRange)
{
    CParticleBoxEmitter* box = box10();
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    box->serializeAttributes(attr);
    EXPECT_EQ(attr->getAttributeName(0), std::string("Box"));
    // The box is stored as half its extents: (4, 2, 2) becomes (2, 1, 1). Where it lay is not part
    // of the value.
    EXPECT_EQ(attr->getAttributeAsVector3d("Box"), V(2, 1, 1));
    // The return value is the index of the last attribute read, which lets a caller continue
    // reading behind it.
    const s32 last = box->deserializeAttributes(0, attr);
    EXPECT_EQ(last, attr->findAttribute("MaxAngleDegrees"));
    // Reading back builds the box around the origin from the half extents, so (0, 0, 0)-(4, 2, 2)
    // returns as (-2, -1, -1)-(2, 1, 1).
    EXPECT_EQ(box->getBox(), core::aabbox3df(-2, -1, -1, 2, 1, 1));

    struct Case
    {
        core::vector3df box, direction;
        s32 minPPS, maxPPS, minLife, maxLife;
        core::aabbox3df expectBox;
        core::vector3df expectDirection;
        u32 expectMin, expectMax, expectMinLife, expectMaxLife;
    };
    // The first case replaces box sides of 0 and -1 by 1 and a zero direction by a small upward
    // one, limits the rates to 1 and 200, and raises the maximum life to the minimum. In the
    // second the maximum rate of 0 becomes 1 and pulls the minimum of 300 down with it. In the
    // third a minimum of -5 ends at the maximum of 50 and not at 1, as a value does that is read
    // as unsigned and then limited.
    for (const Case& c :
         {Case{V(2, 0, -1), V(0, 0, 0), 0, 500, 3000, 1000, core::aabbox3df(-2, -1, -1, 2, 1, 1), V(0, 0.01f, 0), 1,
               200, 3000, 3000},
          Case{V(1, 1, 1), V(1, 0, 0), 300, 0, 10, 20, core::aabbox3df(-1, -1, -1, 1, 1, 1), V(1, 0, 0), 1, 1, 10, 20},
          Case{V(1, 1, 1), V(1, 0, 0), -5, 50, 10, 20, core::aabbox3df(-1, -1, -1, 1, 1, 1), V(1, 0, 0), 50, 50, 10,
               20}}) {
        // One attribute set and one emitter serve all cases, so every value that is checked is
        // written anew each time.
        attr->setAttribute("Box", c.box);
        attr->setAttribute("Direction", c.direction);
        attr->setAttribute("MinParticlesPerSecond", c.minPPS);
        attr->setAttribute("MaxParticlesPerSecond", c.maxPPS);
        attr->setAttribute("MinLifeTime", c.minLife);
        attr->setAttribute("MaxLifeTime", c.maxLife);
        box->deserializeAttributes(0, attr);
        EXPECT_EQ(box->getBox(), c.expectBox);
        EXPECT_EQ(box->getDirection(), c.expectDirection);
        EXPECT_EQ(box->getMinParticlesPerSecond(), c.expectMin) << c.minPPS << " " << c.maxPPS;
        EXPECT_EQ(box->getMaxParticlesPerSecond(), c.expectMax);
        EXPECT_EQ(box->getMinLifeTime(), c.expectMinLife);
        EXPECT_EQ(box->getMaxLifeTime(), c.expectMaxLife);
    }
    attr->drop();
    box->drop();
}

namespace
{

//! A mesh of buffers with the given vertex counts; vertex k of buffer j sits
//! at (j, k, 0) with the normal (0, 1, 0).
SMesh* meshOf(std::initializer_list<u32> counts)
{
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    u32 j = 0;
    // A count of 0 still adds a buffer, which the random mode test needs for its empty one.
    for (u32 n : counts) {
        auto* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
        for (u32 k = 0; k < n; ++k)
            b->Vertices.push_back(video::S3DVertex(f32(j), f32(k), 0, 0, 1, 0, White, 0, 0));
        mesh->addMeshBuffer(b);
        // The mesh holds its own reference after the add, so the one from new is released here.
        b->drop();
        ++j;
    }
    return mesh;
}

} // namespace

TEST(ParticleMeshEmitter, EveryVertexModeEmitsEachVertexOfEachBufferPerPass)
{
    // Eight vertices in two buffers, so one pass emits eight particles.
    SMesh* mesh = meshOf({3, 5});
    CParticleMeshEmitter e(mesh, true, V(5, 5, 5), 100.0f, -1, true, 10, 10, Black, White, 100, 100, 0);
    EXPECT_EQ(e.getType(), EPET_MESH);
    SParticle* out = nullptr;
    ASSERT_EQ(e.emitt(0, 200, out), 16) << "two passes over 3 + 5 vertices";
    for (u32 i = 0; i < 16; ++i) {
        // k is the place within a pass: the first three belong to buffer 0, the rest to buffer 1.
        // For i = 12, k is 4, which is vertex 1 of buffer 1, at (1, 1, 0).
        const u32 k = i % 8;
        EXPECT_EQ(out[i].position, k < 3 ? V(0, f32(k), 0) : V(1, f32(k - 3), 0)) << i;
        EXPECT_EQ(out[i].velocity, V(0, 1.0f / 100.0f, 0)) << "the normal over the modifier";
        EXPECT_EQ(out[i].startVelocity, out[i].velocity);
    }
    // From here the constructor's direction counts; above it was ignored in favour of the vertex
    // normals.
    e.setUseNormalDirection(false);
    ASSERT_EQ(e.emitt(0, 120, out), 8);
    EXPECT_EQ(out[0].velocity, V(5, 5, 5));

    // Through the node: its creation operation and one update.
    CParticleSystemSceneNode* node = new (EMH_DEFAULT) CParticleSystemSceneNode(false, -1);
    IParticleMeshEmitter* made =
        node->createMeshEmitter(mesh, true, V(0, 0, 0), 100.0f, -1, true, 10, 10, Black, White, 100, 100, 0);
    node->setEmitter(made);
    made->drop();
    // The first update only starts the node's clock. The second covers 200 ms, again two passes of
    // eight vertices, and at 1200 none of the 100 ms lives has ended.
    node->doParticleSystem(1000);
    node->doParticleSystem(1200);
    EXPECT_EQ(node->getNumberOfParticles(), 16u);
    node->drop();

    CParticleMeshEmitter none(nullptr, false, V(0, 1, 0), 1.0f, -1, true, 10, 10, Black, White, 100, 100, 0);
    EXPECT_EQ(none.emitt(0, 200, out), 0) << "no mesh, no particle";
    io::CAttributes attributes;
    e.serializeAttributes(&attributes);
    // This kind of emitter writes no settings into an attribute set.
    EXPECT_EQ(attributes.getAttributeCount(), 0u);
    mesh->drop();
}

TEST(ParticleMeshEmitter, RandomModeDrawsTheBufferThenTheVertex)
{
    SMesh* mesh = meshOf({3, 5, 0});
    SParticle* out = nullptr;

    // Buffer number 1 fixes the buffer while the vertex stays random. One particle per pass gives
    // 10 for the 1000 ms.
    CParticleMeshEmitter fixed(mesh, false, V(0, 1, 0), 1.0f, 1, false, 10, 10, Black, White, 100, 100, 0);
    ASSERT_EQ(fixed.emitt(0, 1000, out), 10);
    for (s32 i = 0; i < 10; ++i)
        EXPECT_EQ(out[i].position.X, 1.0f) << "every particle on buffer 1";

    os::Randomizer::reset();
    CParticleMeshEmitter drawn(mesh, false, V(0, 1, 0), 1.0f, -1, false, 10, 10, Black, White, 100, 100, 0);
    const s32 n = drawn.emitt(0, 1000, out);
    // The same draws by hand: per pass the buffer, the vertex (not for the
    // empty buffer) and the colour.
    os::Randomizer::reset();
    // The vector takes positions only; passes that hit the empty buffer leave no entry, so its
    // size is also the expected count.
    std::vector<core::vector3df> expected;
    for (int pass = 0; pass < 10; ++pass) {
        // The empty buffer counts in the remainder, so it is drawn like the other two.
        const u32 b = static_cast<u32>(os::Randomizer::rand()) % 3;
        const u32 count = b == 0 ? 3 : (b == 1 ? 5 : 0);
        // Leaving the pass here skips the vertex and colour draws. Making them anyway would put
        // all later passes out of step with the emitter.
        if (count == 0)
            continue;
        const u32 v = static_cast<u32>(os::Randomizer::rand()) % count;
        // The colour value is not needed, but its draw is. Equal life bounds and an angle of 0
        // need no further draws.
        os::Randomizer::rand();
        expected.push_back(V(f32(b), f32(v), 0));
    }
    ASSERT_EQ(n, static_cast<s32>(expected.size()));
    EXPECT_LT(n, 10) << "passes on the empty buffer add nothing";
    for (s32 i = 0; i < n; ++i)
        EXPECT_EQ(out[i].position, expected[i]) << i;

    CParticleMeshEmitter beyond(mesh, false, V(0, 1, 0), 1.0f, 7, false, 10, 10, Black, White, 100, 100, 0);
    EXPECT_EQ(beyond.emitt(0, 1000, out), 0) << "a buffer the mesh does not have";
    mesh->drop();
}
