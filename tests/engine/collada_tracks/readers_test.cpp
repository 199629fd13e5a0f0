// The key readers of each kind of value and what they write into their
// targets: vectors and components, rotations and angles, colours, texture
// matrices, visibility and transparency.

#include <cmath>

#include "CAnimationTracks.h"
#include "TrackTestSupport.h"

namespace tracks_test
{
namespace
{

using namespace collada;
using namespace collada::animation_track;

const f32 Pi = 3.14159265f;

class ReadersTest : public ::testing::Test
{
protected:
    // One animation for each kind of reader, nearly all with keys at 0 and 100 so that a time
    // reads as a percentage. The number after each name is the channel type, which also decides
    // how many values make up one key.
    TrackFile file{"animations [" + animation("pos", 1, "0 100", 2, "1 2 3 5 6 7") +
                   animation("z", 4, "0 100", 2, "2 4") + animation("rot", 5, "0 100", 2, "0 0 0 1 0 1 0 0") +
                   animation("angle", 9, "0 100", 2, "0 3.14159265") +
                   animation("light", 19, "0 100", 2, "0 255 10 255 0 20") +
                   animation("color", 24, "0 100", 2, "255 0 0 255 0 0 255 255") +
                   animation("vis", 23, "0 100 200", 3, "0 1 0.999") + animation("alpha", 25, "0 100", 2, "0.5 1") +
                   animation("u", 15, "0 100", 2, "0.2 0.4") + animation("v", 16, "0 100", 2, "0.2 0.4") +
                   animation("uv", 47, "0 100", 2, "0 90") + animation("weight", 17, "0 100", 2, "0 1") + "]"};
};

TEST_F(ReadersTest, VectorsAndTheirComponents)
{
    core::vector3df v(9.f, 9.f, 9.f);
    // Two keys and a fraction interpolate: halfway from (1, 2, 3) to (5, 6, 7) is (3, 4, 5). The
    // overload with a single key copies that key.
    CPositionEx::s_Instance.getKeyBasedValue(file["pos"], 0, 1, 0.5f, &v);
    EXPECT_EQ(v, core::vector3df(3.f, 4.f, 5.f));
    CPositionEx::s_Instance.getKeyBasedValue(file["pos"], 1, &v);
    EXPECT_EQ(v, core::vector3df(5.f, 6.f, 7.f));

    // A component track writes its own component only, weighted or not.
    v.set(9.f, 9.f, 9.f);
    // A quarter of the way from 2 to 4 is 2.5. The 9s in X and Y show that nothing else is
    // written.
    CPositionZEx::s_Instance.getKeyBasedValue(file["z"], 0, 1, 0.25f, &v);
    EXPECT_EQ(v, core::vector3df(9.f, 9.f, 2.5f));
    // This mixes into the 2.5 left by the call above: halfway from there to key 1, which is 4,
    // gives 3.25.
    CPositionZEx::s_Instance.getKeyBasedValue(file["z"], 1, &v, 0.5f);
    EXPECT_EQ(v, core::vector3df(9.f, 9.f, 3.25f));
}

TEST_F(ReadersTest, RotationsInterpolateBySlerp)
{
    // From no rotation to half a turn about y: halfway is a quarter turn.
    core::quaternion q;
    // Keys are stored as x, y, z, w. Half a turn is (0, 1, 0, 0), and a quarter turn has sin 45
    // and cos 45 degrees, both the root of 0.5.
    CQuaternionEx::s_Instance.getKeyBasedValue(file["rot"], 0, 1, 0.5f, &q);
    expectQuaternion(q, 0.f, std::sqrt(0.5f), 0.f, std::sqrt(0.5f));
    // The keys may be given in falling order. With fraction 0 the first one named is the result.
    CQuaternionEx::s_Instance.getKeyBasedValue(file["rot"], 1, 0, 0.f, &q);
    expectQuaternion(q, 0.f, 1.f, 0.f, 0.f);

    // Weighted: slerp from what is there towards the key.
    q.set(0.f, 0.f, 0.f, 1.f);
    // The target is the start of the slerp here, so it has to hold a valid rotation before the
    // call.
    CQuaternionEx::s_Instance.getKeyBasedValue(file["rot"], 1, &q, 0.5f);
    expectQuaternion(q, 0.f, std::sqrt(0.5f), 0.f, std::sqrt(0.5f));
}

TEST_F(ReadersTest, AnAngleKeepsTheAxisOfTheRotationThere)
{
    const SAnimation& a = file["angle"];
    // Halfway between the keys 0 and Pi the angle is Pi / 2. A quaternion holds the sine and
    // cosine of half its angle, hence Pi / 4.
    const f32 s = std::sin(Pi / 4.f);
    const f32 c = std::cos(Pi / 4.f);
    // The old angle is thrown away and only the axis survives: the start with X = 0.3 ends as a
    // full quarter turn about x. Where no axis can be taken from the start, because it is the
    // identity or its W is no cosine, y is used.
    struct Case
    {
        const char* what;
        core::quaternion start;
        core::quaternion expected;
    } const cases[] = {
        {"identity turns about y", core::quaternion(0.f, 0.f, 0.f, 1.f), core::quaternion(0.f, s, 0.f, c)},
        {"an x rotation keeps x", core::quaternion(0.3f, 0.f, 0.f, 0.9539392f), core::quaternion(s, 0.f, 0.f, c)},
        {"w outside -1..1 turns about y", core::quaternion(1.f, 0.f, 0.f, 1.5f), core::quaternion(0.f, s, 0.f, c)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        core::quaternion q = k.start;
        // The quaternion is both input and output, so each case begins from a fresh copy of its
        // start.
        CQuaternionAngleEx::s_Instance.getKeyBasedValue(a, 0, 1, 0.5f, &q);
        expectQuaternion(q, k.expected.X, k.expected.Y, k.expected.Z, k.expected.W);
    }

    // The weighted form always turns about y, in the shared and the
    // per-animation track alike.
    core::quaternion q;
    CQuaternionAngle track(a);
    // With weight 1 the result is the track's own rotation at 50, a quarter turn.
    track.getValue(50, &q, 1.f, true);
    expectQuaternion(q, 0.f, s, 0.f, c);
}

TEST_F(ReadersTest, LightColoursLeaveAlphaAndMaterialColoursTruncate)
{
    // The light keys hold three values each, with no alpha, so the 0.25 set here must come through
    // each call below.
    video::SColorf light(0.f, 0.f, 0.f, 0.25f);
    // Red runs from 0 to 255 and is scaled to 0..1, so halfway is 127.5 / 255 = 0.5. Blue runs
    // from 10 to 20 and gives 15 / 255.
    CLightColorEx::s_Instance.getKeyBasedValue(file["light"], 0, 1, 0.5f, &light);
    EXPECT_NEAR(light.r, 0.5f, 1e-6f);
    EXPECT_NEAR(light.g, 0.5f, 1e-6f);
    EXPECT_NEAR(light.b, 15.f / 255.f, 1e-6f);
    EXPECT_EQ(light.a, 0.25f);
    CLightColor track(file["light"]);
    track.applyValue(100, &light, true);
    EXPECT_EQ(light.r, 1.f);
    EXPECT_EQ(light.g, 0.f);
    EXPECT_EQ(light.a, 0.25f);

    video::SColor color;
    // These keys hold red, green, blue and alpha, while the packed colour has alpha in its top
    // byte: 255 0 0 255 becomes 0xffff0000.
    CLightColor4Ex::s_Instance.getKeyBasedValue(file["color"], 0, &color);
    EXPECT_EQ(color.color, 0xffff0000u);
    // Red falls from 255 to 0 as blue rises. Both are 127.5 halfway and are cut to 127, which is
    // 0x7f; rounding up would give 0x80.
    CLightColor4Ex::s_Instance.getKeyBasedValue(file["color"], 0, 1, 0.5f, &color);
    EXPECT_EQ(color.color, 0xff7f007fu);
}

TEST_F(ReadersTest, VisibilityIsNeverInterpolated)
{
    const SAnimation& a = file["vis"];
    // The 7 is neither of the two results, so it shows that the first read writes the target.
    u32 value = 7;
    CVisibilityEx::s_Instance.getKeyBasedValue(a, 2, &value);
    EXPECT_EQ(value, 0u) << "0.999 is hidden";
    CVisibilityEx::s_Instance.getKeyBasedValue(a, 1, &value);
    EXPECT_EQ(value, 1u);
    // Even at 0.9 of the way the first key's value is taken, so the node stays hidden until the
    // next key is reached.
    CVisibilityEx::s_Instance.getKeyBasedValue(a, 0, 1, 0.9f, &value);
    EXPECT_EQ(value, 0u);

    VisibilityNode node;
    CVisibility track(a);
    // The times pick key 1, key 0 and, past the end, key 2, whose 0.999 counts as hidden.
    track.applyValue(150, &node, true);
    track.applyValue(90, &node, true);
    track.applyValue(300, &node, true);
    // The second false is recorded too: the track calls the node each time, whether or not its
    // state changes.
    EXPECT_EQ(node.Calls, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(node.isVisible());

    u32 visible = 1;
    CVisibilityEx::s_Instance.applyValue(&visible, &node);
    EXPECT_TRUE(node.isVisible());
    visible = 0x100; // only the low byte counts
    CVisibilityEx::s_Instance.applyValue(&visible, &node);
    EXPECT_FALSE(node.isVisible());
    // The result covers the whole u32: the 0x100 left from above is gone as well.
    CVisibilityEx::s_Instance.retrieveValue(&node, &visible);
    EXPECT_EQ(visible, 0u);
}

TEST_F(ReadersTest, TransparencySetsTheDiffuseAlphaOnlyWhenItChanges)
{
    video::SMaterial m;
    m.DiffuseColor = video::SColor(0xffabcdefu);
    // The mask is cleared so that the bit tested below can only come from the track.
    m.ChangeMask = 0;
    CTransparency track(file["alpha"]);
    // An alpha of 0.5 is 127.5 of 255, cut to 0x7f. The colour's other three bytes stay as they
    // were.
    track.applyValue(0, &m, true);
    EXPECT_EQ(m.DiffuseColor.color, 0x7fabcdefu);
    EXPECT_TRUE(m.ChangeMask & video::SMaterial::ECM_DIFFUSE);

    m.ChangeMask = 0;
    track.applyValue(0, &m, true);
    EXPECT_EQ(m.ChangeMask, 0u) << "an unchanged alpha writes nothing";
    // The target is a whole material in the get form too, which is why the value size below is
    // that of SMaterial and not of a float.
    track.getValue(100, &m, true);
    EXPECT_EQ(m.DiffuseColor.getAlpha(), 255u);
    EXPECT_EQ(track.getValueSize(), static_cast<s32>(sizeof(video::SMaterial)));
    EXPECT_EQ(track.getAnimationTrackEx(), &CTransparencyEx::Instance);
}

TEST_F(ReadersTest, TextureOffsetsAndRotationWriteTheirCells)
{
    struct Case
    {
        const char* animation;
        // Index into the matrix of the one element that this track writes and reads back.
        u32 cell;
    } const offsets[] = {{"u", 8}, {"v", 9}};
    for (const Case& c : offsets) {
        SCOPED_TRACE(c.animation);
        // Reads go through a constant view: element access would clear the flag.
        core::matrix4 m;
        const core::matrix4& cm = m;
        // Cell 0 gets a value that is not the identity's, to show that the track leaves it alone.
        // This write must come before the flag is set, or it would clear the flag again.
        m[0] = 3.f;
        m.setIdentityFlag(true);
        CAnimationTrack* track =
            c.animation[0] == 'u' ? static_cast<CAnimationTrack*>(new COffsetU(file["u"])) : new COffsetV(file["v"]);
        // Halfway between 0.2 and 0.4 is 0.3. The flag has to go, since a matrix still marked as
        // the identity could be skipped by code that trusts the mark.
        track->applyValue(50, &m, true);
        EXPECT_NEAR(cm[c.cell], 0.3f, 1e-6f);
        EXPECT_EQ(cm[0], 3.f);
        EXPECT_FALSE(m.hasIdentityFlag());
        f32 out = 0.f;
        // The flag is set once more because reading the value back is expected to clear it too.
        m.setIdentityFlag(true);
        track->getAnimationTrackEx()->retrieveValue(&m, &out);
        EXPECT_NEAR(out, 0.3f, 1e-6f);
        EXPECT_FALSE(m.hasIdentityFlag());
        // The track was made with new above, and this gives up the loop's reference to it.
        track->drop();
    }

    core::matrix4 m;
    const core::matrix4& cm = m;
    // Cell 2 takes no part in a texture rotation, so its 5 must survive.
    m[2] = 5.f;
    m.setIdentityFlag(true);
    // The key is 0 degrees. The six cells checked below are written even so, and the flag is
    // cleared.
    CRotateUVEx::s_Instance.applyKeyBasedValue(file["uv"], 0, &m);
    EXPECT_EQ(cm[0], 1.f);
    EXPECT_EQ(cm[1], 0.f);
    EXPECT_EQ(cm[4], 0.f);
    EXPECT_EQ(cm[5], 1.f);
    EXPECT_EQ(cm[8], 0.f);
    EXPECT_EQ(cm[9], 0.f);
    EXPECT_EQ(cm[2], 5.f);
    EXPECT_FALSE(m.hasIdentityFlag()) << "written, though it is the identity";

    // The key is 90 degrees. The conversion constant is slightly larger than pi, so the cosine
    // misses zero by about 1.7e-6: not equal to 0, yet within the 1e-5 allowed.
    CRotateUVEx::s_Instance.applyKeyBasedValue(file["uv"], 1, &m);
    EXPECT_NE(cm[0], 0.f) << "the degree conversion uses 3.141596";
    EXPECT_NEAR(cm[0], 0.f, 1e-5f);
    EXPECT_NEAR(cm[1], -1.f, 1e-6f);
    // The texture centre stays where it is.
    EXPECT_NEAR(0.5f * cm[0] + 0.5f * cm[4] + cm[8], 0.5f, 1e-6f);
    // The offsets in cells 8 and 9 make up for turning about the corner. With cell 1 at -1 and
    // cell 5 near 0, cell 9 has to be about 1.
    EXPECT_NEAR(0.5f * cm[1] + 0.5f * cm[5] + cm[9], 0.5f, 1e-6f);
}

TEST_F(ReadersTest, AMorphWeightIsWrittenStraight)
{
    f32 weight = -1.f;
    CWeight track(file["weight"]);
    // A quarter of the way from 0 to 1 replaces the -1 outright, without mixing or scaling.
    track.applyValue(25, &weight, true);
    EXPECT_EQ(weight, 0.25f);
    EXPECT_EQ(track.getAnimationTrackEx(), &CWeightEx::s_Instance);
}

} // namespace
} // namespace tracks_test
