// Mixing several values of one target by weight, the weighted blends, and
// the two interpolations they rest on (quaternion slerp, 32-bit colours).

#include <cmath>

#include "CAnimationTracks.h"
#include "TrackTestSupport.h"

namespace tracks_test
{
namespace
{

using namespace collada;
using namespace collada::animation_track;
using core::quaternion;
using core::vector3df;

// Sine and cosine of 45 degrees: (0, H, 0, H) lies halfway between no rotation and a half turn
// about Y.
const f32 H = std::sqrt(0.5f);

TEST(TrackBlend, PositionsSkipZeroWeightsAndVectorsDoNot)
{
    // Equal components let one number check each case. For weights 0.5, 0.25, 0.25 the blend is 0
    // + 0.5 + 2.25 = 2.75. With all weights zero, two positions give the second value but three
    // give the zero vector.
    vector3df v[] = {vector3df(0.f), vector3df(2.f), vector3df(9.f)};
    struct Case
    {
        const IAnimationTrackEx* track;
        std::vector<f32> weights;
        vector3df expected;
    } const cases[] = {
        {&CPositionEx::s_Instance, {0.5f, 0.5f, 0.f}, vector3df(1.f)},
        {&CPositionEx::s_Instance, {0.f, 0.f}, vector3df(2.f)},
        {&CPositionEx::s_Instance, {0.f, 0.f, 0.f}, vector3df(0.f)},
        {&CPositionEx::s_Instance, {0.25f}, vector3df(0.f)},
        {&CPositionYEx::s_Instance, {0.5f, 0.f, 0.5f}, vector3df(4.5f)},
        {&CVector3dEx::s_Instance, {0.5f, 0.5f}, vector3df(1.f)},
        {&CVector3dEx::s_Instance, {0.5f, 0.25f, 0.25f}, vector3df(2.75f)},
        // Leading zero weights: the rest decide, not a non-number.
        {&CVector3dEx::s_Instance, {0.f, 0.f, 1.f}, vector3df(9.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.weights));
        std::vector<f32> w = c.weights;
        vector3df out(-1.f);
        c.track->getBlendedValue(v, w.data(), static_cast<s32>(w.size()), &out);
        EXPECT_NEAR(out.X, c.expected.X, 1e-5f);
        EXPECT_EQ(out.X, out.Y);
        EXPECT_EQ(out.X, out.Z);
    }
    vector3df out(-1.f);
    f32 none = 0.f;
    CPositionEx::s_Instance.getBlendedValue(v, &none, 0, &out);
    EXPECT_EQ(out, vector3df(-1.f)) << "no values write nothing";
}

TEST(TrackBlend, RotationsChainSlerps)
{
    quaternion v[] = {quaternion(0.f, 0.f, 0.f, 1.f), quaternion(0.f, 1.f, 0.f, 0.f), quaternion(1.f, 0.f, 0.f, 0.f)};
    quaternion half;
    half.slerp(v[0], v[1], 0.5f);
    struct Case
    {
        // The weights steer a chain of slerps rather than a sum: 1, 0.3, 0.3 stays at the first
        // rotation, and 0, 0, 0.7 takes the third whole. Two zero weights give the first rotation,
        // where positions give the second.
        std::vector<f32> weights;
        quaternion expected;
    } const cases[] = {
        {{1.f, 0.3f, 0.3f}, v[0]}, {{0.5f, 0.5f, 0.f}, half},
        {{0.5f, 0.5f}, half},      {{0.f, 0.f, 0.f}, quaternion(0.f, 0.f, 0.f, 1.f)},
        {{0.f, 0.f}, v[0]},        {{0.f, 1.f}, v[1]},
        {{0.f, 0.f, 0.7f}, v[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.weights));
        std::vector<f32> w = c.weights;
        quaternion out(9.f, 9.f, 9.f, 9.f);
        CQuaternionEx::s_Instance.getBlendedValue(v, w.data(), static_cast<s32>(w.size()), &out);
        expectQuaternion(out, c.expected.X, c.expected.Y, c.expected.Z, c.expected.W);
        quaternion angle(9.f, 9.f, 9.f, 9.f);
        CQuaternionAngleEx::s_Instance.getBlendedValue(v, w.data(), static_cast<s32>(w.size()), &angle);
        EXPECT_EQ(angle, out) << "both rotation tracks blend alike";
    }
}

TEST(TrackBlend, WeightedBlendsMixIntoTheValueThere)
{
    vector3df v[] = {vector3df(2.f), vector3df(4.f)};
    f32 w[] = {0.5f, 0.5f};
    vector3df out(1.f, 2.f, 3.f);
    // The blend is 0.5 * 2 + 0.5 * 4 = 3. Weight 0 keeps what is there, weight 1 replaces it, and
    // 0.5 with no values halves 3 to 1.5.
    CPositionEx::s_Instance.getBlendedValue(v, w, 2, &out, 0.f);
    EXPECT_EQ(out, vector3df(1.f, 2.f, 3.f));
    CVector3dEx::s_Instance.getBlendedValue(v, w, 2, &out, 1.f);
    EXPECT_EQ(out, vector3df(3.f));
    CPositionEx::s_Instance.getBlendedValue(v, w, 0, &out, 0.5f);
    EXPECT_EQ(out, vector3df(1.5f)) << "no values blend to the zero vector";

    // Weight 0 keeps the rotation; its sign flips when it points away from
    // the blend.
    quaternion q[] = {quaternion(0.f, 0.f, 0.f, 1.f), quaternion(0.f, 0.f, 0.f, 1.f)};
    quaternion r(0.f, 0.f, 0.f, -1.f);
    CQuaternionEx::s_Instance.getBlendedValue(q, w, 2, &r, 0.f);
    expectQuaternion(r, 0.f, 0.f, 0.f, 1.f);
    r.set(0.f, 1.f, 0.f, 0.f);
    // No values count as no rotation here, so halfway from the half turn about Y is (0, H, 0, H).
    CQuaternionEx::s_Instance.getBlendedValue(q, w, 0, &r, 0.5f);
    expectQuaternion(r, 0.f, H, 0.f, H);

    // The other kinds take no weight.
    f32 floats[] = {1.f, 2.f};
    f32 f = 7.f;
    CFloatEx::s_Instance.getBlendedValue(floats, w, 2, &f, 0.5f);
    EXPECT_EQ(f, 7.f);
}

TEST(TrackBlend, ColoursAndFloats)
{
    // 0xc8643214 has the channels 200, 100, 50 and 20; times 0.75 they are 150, 75, 37.5 and 15,
    // and 37.5 is cut to 37.
    video::SColor colors[] = {video::SColor(0x00000000u), video::SColor(0xc8643214u)};
    f32 w[] = {0.25f, 0.75f, 0.f};
    video::SColor c;
    CLightColor4Ex::s_Instance.getBlendedValue(colors, w, 2, &c);
    EXPECT_EQ(c, video::SColor(150, 75, 37, 15)) << "each channel truncated from 0.75 of the second";

    video::SColor three[] = {video::SColor(0xff000000u), video::SColor(0x0000ff00u), video::SColor(0xffffffffu)};
    f32 thirds[] = {0.5f, 0.5f, 0.f};
    // Half of 255 is 127.5, cut to 127: alpha comes from the first colour, green from the second,
    // and the white one with weight 0 adds nothing.
    CLightColor4Ex::s_Instance.getBlendedValue(three, thirds, 3, &c);
    EXPECT_EQ(c, video::SColor(127, 0, 127, 0));

    video::SColorf lights[] = {video::SColorf(0.f, 0.f, 0.f, 0.f), video::SColorf(1.f, 0.5f, 0.25f, 1.f)};
    video::SColorf l;
    CLightColorEx::s_Instance.getBlendedValue(lights, w, 2, &l);
    EXPECT_FLOAT_EQ(l.r, 0.75f);
    EXPECT_FLOAT_EQ(l.a, 0.75f) << "alpha blends too";

    f32 offsets[] = {0.2f, 0.4f};
    f32 halves[] = {0.5f, 0.5f};
    core::matrix4 m;
    const core::matrix4& cm = m;
    // Marks a cell that the U offset must not touch; the blend 0.5 * 0.2 + 0.5 * 0.4 = 0.3 goes to
    // cell 8.
    m[0] = 2.f;
    COffsetUEx::s_Instance.applyBlendedValue(offsets, halves, 2, &m);
    EXPECT_NEAR(cm[8], 0.3f, 1e-6f);
    EXPECT_EQ(cm[0], 2.f);
    f32 sum = -1.f;
    CFloatEx::s_Instance.getBlendedValue(offsets, halves, 0, &sum);
    EXPECT_EQ(sum, 0.f);

    // No angles: the unrotated cells.
    m[0] = 0.f;
    m[8] = 0.7f;
    CRotateUVEx::s_Instance.applyBlendedValue(offsets, halves, 0, &m);
    EXPECT_EQ(cm[0], 1.f);
    EXPECT_EQ(cm[8], 0.f);
}

TEST(TrackBlend, VisibilityHidesWhenAnyTakingPartHides)
{
    u32 values[] = {1, 0};
    struct Case
    {
        // A small weight counts as much as a large one: 0.01 on the hidden value is enough to
        // hide. With both weights zero nothing takes part and the result is visible.
        f32 w0, w1;
        u32 expected;
    } const cases[] = {{1.f, 0.f, 1}, {1.f, 0.01f, 0}, {0.f, 1.f, 0}, {0.f, 0.f, 1}};
    for (const Case& c : cases) {
        f32 w[] = {c.w0, c.w1};
        u32 out = 7;
        CVisibilityEx::s_Instance.getBlendedValue(values, w, 2, &out);
        EXPECT_EQ(out, c.expected) << c.w0 << " " << c.w1;
    }
    VisibilityNode node;
    f32 w[] = {0.5f, 0.5f};
    // Applying does not mix first: each value taking part makes its own setVisible() call, in
    // order, so the node ends hidden here.
    CVisibilityEx::s_Instance.applyBlendedValue(values, w, 2, &node);
    EXPECT_EQ(node.Calls, (std::vector<bool>{true, false}));
    u32 out = 7;
    CVisibilityEx::s_Instance.getBlendedValue(values, w, 0, &out);
    EXPECT_EQ(out, 1u);
}

TEST(TrackBlend, TransparencyAndTextureListsDoNotBlend)
{
    video::SMaterial values[2];
    values[1].DiffuseColor = video::SColor(0x10203040u);
    f32 w[] = {0.f, 1.f};
    video::SMaterial out;
    out.DiffuseColor = video::SColor(0xffffffffu);
    // The second material has the full weight, yet the output keeps its colour, because this
    // track's blend leaves it alone.
    CTransparencyEx::Instance.applyBlendedValue(values, w, 2, &out);
    EXPECT_EQ(out.DiffuseColor.color, 0xffffffffu);
}

TEST(Slerp, BranchesAndSigns)
{
    const quaternion id(0.f, 0.f, 0.f, 1.f);
    const quaternion turnY(0.f, 1.f, 0.f, 0.f);
    const f32 s = std::sin(0.2f);
    const f32 c = std::cos(0.2f);
    // Makes a unit quaternion whose dot product with id is 0.97, close enough for the linear
    // branch. Halfway, W is (1 + 0.97) / 2 = 0.985, and the result is not brought back to unit
    // length.
    const f32 lin = std::sqrt(1.f - 0.97f * 0.97f);
    struct Case
    {
        const char* what;
        quaternion a, b;
        f32 t;
        // When the dot product is negative the first rotation is negated, so the result takes the
        // signs of the second. In the fourth case the halfway angle is 22.5 degrees, 0.3926991
        // radians, with both parts negative.
        quaternion expected;
    } const cases[] = {
        {"ends", id, turnY, 0.f, id},
        {"ends", id, turnY, 1.f, turnY},
        {"halfway along the arc", id, turnY, 0.5f, quaternion(0.f, H, 0.f, H)},
        {"dot below 0 negates the first", id, quaternion(0.f, -1.f, 0.f, -1.f) * H, 0.5f,
         quaternion(0.f, -std::sin(0.3926991f), 0.f, -std::cos(0.3926991f))},
        {"a rotation with itself", quaternion(s, 0.f, 0.f, c), quaternion(s, 0.f, 0.f, c), 0.3f,
         quaternion(s, 0.f, 0.f, c)},
        {"nearly equal blends linearly", id, quaternion(0.f, lin, 0.f, 0.97f), 0.5f,
         quaternion(0.f, 0.5f * lin, 0.f, 0.985f)},
        {"opposite signs are the same rotation", quaternion(s, 0.f, 0.f, c), quaternion(-s, 0.f, 0.f, -c), 0.7f,
         quaternion(-s, 0.f, 0.f, -c)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        quaternion q;
        q.slerp(k.a, k.b, k.t);
        expectQuaternion(q, k.expected.X, k.expected.Y, k.expected.Z, k.expected.W);
    }
    // Just outside the linear branch the arc is taken: the result is unit.
    quaternion q;
    // A linear blend at dot product 0.94 would have a squared length of (1 + 0.94) / 2 = 0.97 and
    // fail the check below.
    const f32 arc = std::sqrt(1.f - 0.94f * 0.94f);
    q.slerp(id, quaternion(0.f, arc, 0.f, 0.94f), 0.5f);
    EXPECT_NEAR(q.dotProduct(q), 1.f, 1e-5f);
}

TEST(ColorInterpolation, WeightsThisColourByD)
{
    const video::SColor a(0xff000000u);
    const video::SColor b(0x00ff80ffu);
    struct Case
    {
        // The share of this colour, held to 0..1; a non-number acts as 0. For 0.25, alpha is
        // 63.75, cut to 0x3f, red and blue are 191.25, cut to 0xbf, and green is 128 * 0.75 = 96,
        // or 0x60.
        f32 d;
        u32 expected;
    } const cases[] = {
        {1.f, 0xff000000u}, {0.f, 0x00ff80ffu},  {0.25f, 0x3fbf60bfu},
        {7.f, 0xff000000u}, {-1.f, 0x00ff80ffu}, {std::nanf(""), 0x00ff80ffu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.getInterpolated(b, c.d).color, c.expected) << c.d;
}

} // namespace
} // namespace tracks_test
