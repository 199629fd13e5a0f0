/*
 * Does the arithmetic that tracks of one kind share: reading a key or a point between two keys,
 * blending several values by weight, and moving a result to or from its target. The record comes
 * in with each key call, together with key indices the caller has already found, as they are not
 * range checked here. Helpers at the top decode keys, mix values and write matrices, rotations or
 * materials; the track methods combine them. A record without key values leaves the output as it
 * was. The lookup at the end maps a kind to its shared object.
 */
#include "CAnimationTracksEx.h"

#include <cmath>

#include "ISceneNode.h"
#include "SMaterial.h"
#include "quaternion.h"

namespace vdr
{
namespace collada
{
namespace animation_track
{

// One object per kind, handed out by address and used by many tracks at once, so state that
// belongs to a single track must not be kept in it.
CPositionEx CPositionEx::s_Instance;
CPositionXEx CPositionXEx::s_Instance;
CPositionYEx CPositionYEx::s_Instance;
CPositionZEx CPositionZEx::s_Instance;
CVector3dEx CVector3dEx::s_Instance;
CQuaternionEx CQuaternionEx::s_Instance;
CQuaternionAngleEx CQuaternionAngleEx::s_Instance;
CFloatEx CFloatEx::s_Instance;
CWeightEx CWeightEx::s_Instance;
COffsetUEx COffsetUEx::s_Instance;
COffsetVEx COffsetVEx::s_Instance;
CRotateUVEx CRotateUVEx::s_Instance;
CLightColorEx CLightColorEx::s_Instance;
CLightColor4Ex CLightColor4Ex::s_Instance;
CVisibilityEx CVisibilityEx::s_Instance;
CTransparencyEx CTransparencyEx::Instance;

namespace
{

using core::quaternion;
using core::vector3df;
using video::SColor;
using video::SColorf;

// Key values of the first sampler, laid out per track kind.
const res::f32le* floatKeys(const SAnimation& animation)
{
    // The result can be null, which is why the key methods test it before they write. The stored
    // floats are read with get(), not as plain f32.
    return static_cast<const res::f32le*>(getKeyValues(animation));
}

const u8* byteKeys(const SAnimation& animation)
{
    return static_cast<const u8*>(getKeyValues(animation));
}

f32 lerp(f32 a, f32 b, f32 f)
{
    // f is not limited, so a factor outside 0..1 extrapolates: a = 2 and b = 6 give 3 for f = 0.25
    // and 8 for f = 1.5.
    return a + f * (b - a);
}

vector3df lerp(const vector3df& a, const vector3df& b, f32 f)
{
    return vector3df(lerp(a.X, b.X, f), lerp(a.Y, b.Y, f), lerp(a.Z, b.Z, f));
}

//! w of value mixed into current, 1 - w of current kept.
f32 mixIn(f32 current, f32 value, f32 w)
{
    // With current 10, value 20 and w 0.25 this is 5 + 7.5 = 12.5. A w of 0 keeps current and a w
    // of 1 replaces it.
    return w * value + (1.f - w) * current;
}

void mixIn(vector3df& current, const vector3df& value, f32 w)
{
    current.X = mixIn(current.X, value.X, w);
    current.Y = mixIn(current.Y, value.Y, w);
    current.Z = mixIn(current.Z, value.Z, w);
}

f32 clamp01(f32 f)
{
    // The negated test also catches a NaN, which fails the comparison and so becomes 0.
    if (!(f > 0.f))
        return 0.f;
    return f > 1.f ? 1.f : f;
}

f32 floatKey(const res::f32le* k, s32 key)
{
    return k[key].get();
}

f32 floatBetween(const res::f32le* k, s32 key, s32 next, f32 factor)
{
    return lerp(k[key].get(), k[next].get(), factor);
}

vector3df vectorKey(const res::f32le* k, s32 key)
{
    // A key is three floats, so key 2 starts at float 6. The index is widened first so that the
    // product cannot overflow 32 bits.
    const res::f32le* p = k + 3 * static_cast<s64>(key);
    return vector3df(p[0].get(), p[1].get(), p[2].get());
}

vector3df vectorBetween(const res::f32le* k, s32 key, s32 next, f32 factor)
{
    return lerp(vectorKey(k, key), vectorKey(k, next), factor);
}

quaternion quaternionKey(const res::f32le* k, s32 key)
{
    // A key is four floats in the order X, Y, Z, W, so key 2 starts at float 8.
    const res::f32le* p = k + 4 * static_cast<s64>(key);
    return quaternion(p[0].get(), p[1].get(), p[2].get(), p[3].get());
}

vector3df& vectorOf(void* p)
{
    // The cast is unchecked. The pointer has to refer to an initialised vector3df when a weighted
    // method uses it, because those read the old value before they write.
    return *static_cast<vector3df*>(p);
}

quaternion& quaternionOf(void* p)
{
    return *static_cast<quaternion*>(p);
}

f32& floatOf(void* p)
{
    return *static_cast<f32*>(p);
}

//! The weighted sum of the floats, from 0.
f32 weightedSum(const void* values, const f32* weights, s32 count)
{
    // The weights are not normalised, so they must add up to 1 for a mean: values 2 and 4 give 3
    // with weights 0.5 and 0.5, but 6 with 1 and 1. No values give 0.
    const f32* v = static_cast<const f32*>(values);
    f32 sum = 0.f;
    for (s32 i = 0; i < count; ++i)
        sum = sum + weights[i] * v[i];
    return sum;
}

//! The running mean that leaves zero weights out: two values mix by the
//! second's share, more values one after the other, each by its weight
//! against the sum so far. mix(a, b, f) gives f of b and 1 - f of a. False
//! for no values.
template <class T, class Mix>
bool runningMean(const void* values, const f32* w, s32 count, T& out, Mix mix)
{
    const T* v = static_cast<const T*>(values);
    if (count <= 0)
        return false;
    if (count == 1) {
        out = v[0];
    } else if (count == 2) {
        // A zero weight on one side copies the other value unmixed. Two zero weights also end
        // here, with the second value, so 0 / 0 is not computed.
        if (w[0] == 0.f)
            out = v[1];
        else if (w[1] == 0.f)
            out = v[0];
        else
            out = mix(v[0], v[1], w[1] / (w[0] + w[1]));
    } else {
        // With weights 1, 1, 2 the second value enters with share 1/2 and the third with 2/4,
        // which leaves 1/4, 1/4 and 1/2. If the first weight is 0, the first nonzero one gets
        // share w / w = 1 and replaces v[0].
        T acc = v[0];
        f32 sum = w[0];
        for (s32 i = 1; i < count; ++i) {
            // Needed for more than speed: while sum is still 0, the division below would be 0 / 0.
            if (w[i] == 0.f)
                continue;
            sum = sum + w[i];
            acc = mix(acc, v[i], w[i] / sum);
        }
        out = acc;
    }
    return true;
}

bool blendPositions(const void* values, const f32* w, s32 count, vector3df& out)
{
    // With no values out stays untouched, and both callers build on that: one then skips its own
    // write, the other goes on with the zero vector it prepared.
    return runningMean(values, w, count, out,
                       [](const vector3df& a, const vector3df& b, f32 f) { return lerp(a, b, f); });
}

//! The running mean of the vectors, every weight taking part. While the
//! weights so far add up to 0 the first value stands, so that leading zero
//! weights give the mean of the rest instead of a non-number.
bool blendVectors(const void* values, const f32* w, s32 count, vector3df& out)
{
    const vector3df* v = static_cast<const vector3df*>(values);
    if (count <= 0)
        return false;
    vector3df acc = v[0];
    f32 sum = w[0];
    for (s32 i = 1; i < count; ++i) {
        sum = sum + w[i];
        // With weights 0, 0, 2 the first step is skipped and the second has share 2 / 2 = 1, so
        // the result is v[2].
        if (sum != 0.f)
            acc = lerp(acc, v[i], w[i] / sum);
    }
    out = acc;
    return true;
}

//! The rotation cells of a texture matrix for an angle in degrees, turning
//! about the texture centre (0.5, 0.5).
void rotateTexture(void* target, f32 degrees)
{
    core::matrix4& m = *static_cast<core::matrix4*>(target);
    const f32 radians = degrees / 180.f * 3.141596f;
    f32 s;
    f32 c;
    sincosf(radians, &s, &c);
    m[0] = c;
    m[1] = -s;
    m[4] = s;
    m[5] = c;
    // These two cells keep the centre in place. At 90 degrees c is 0 and s is 1, so m[8] is 0 and
    // m[9] is 1, and (0.5, 0.5) maps to (0.5 + 0, -0.5 + 1), which is itself again.
    m[8] = (1.f - c - s) * 0.5f;
    m[9] = (1.f - c + s) * 0.5f;
    // The cells were written directly, so a flag that still marks the matrix as identity would no
    // longer match them.
    m.setIdentityFlag(false);
}

//! The rotation by angle about the axis of the rotation q holds (the y axis
//! when q has none or is no rotation).
void setAngle(quaternion& q, f32 angle)
{
    // For a unit rotation n is the sine of half its angle. Near 0 there is no axis to recover, and
    // dividing by n would blow up rounding errors, so the y axis stands in.
    const f32 n = std::sqrt(q.X * q.X + q.Y * q.Y + q.Z * q.Z);
    vector3df axis(0.f, 1.f, 0.f);
    if (!(n <= 0.000001f || q.W > 1.f || q.W < -1.f))
        axis = vector3df(q.X / n, q.Y / n, q.Z / n);
    f32 s;
    f32 c;
    // A quaternion holds the sine and cosine of half the angle. The angle is in radians here,
    // unlike the degrees rotateTexture takes.
    sincosf(angle * 0.5f, &s, &c);
    q = quaternion(axis.X * s, axis.Y * s, axis.Z * s, c);
}

//! Mixes the rotation by angle about the y axis into q with weight w.
void mixAngle(quaternion& q, f32 angle, f32 w)
{
    f32 s;
    f32 c;
    sincosf(angle * 0.5f, &s, &c);
    // The slerp starts from q itself, so w = 0 keeps the current rotation and w = 1 ends at the
    // one about y.
    q.slerp(q, quaternion(0.f, s, 0.f, c), w);
}

SColorf lightColorKey(const u8* k, s32 key)
{
    // A key is three bytes without alpha; 255 becomes 1.0 and 51 becomes 0.2. The alpha of c does
    // not come from the key, so the callers pass results through setRGB, which drops it.
    const u8* p = k + 3 * static_cast<s64>(key);
    SColorf c;
    c.r = p[0] / 255.f;
    c.g = p[1] / 255.f;
    c.b = p[2] / 255.f;
    return c;
}

//! r, g and b of the colour; alpha stays.
void setRGB(void* out, const SColorf& c)
{
    // Since alpha is not written, a colour that is blended later needs its alpha set beforehand:
    // mixColor mixes that channel too.
    SColorf& o = *static_cast<SColorf*>(out);
    o.r = c.r;
    o.g = c.g;
    o.b = c.b;
}

SColorf mixColor(const SColorf& a, const SColorf& b, f32 f)
{
    // f of b and 1 - f of a, alpha included.
    return SColorf(f * b.r + (1.f - f) * a.r, f * b.g + (1.f - f) * a.g, f * b.b + (1.f - f) * a.b,
                   f * b.a + (1.f - f) * a.a);
}

u32 channelBetween(u32 a, u32 b, f32 f)
{
    // The difference is taken in floats because b - a in u32 would wrap when b is smaller. From
    // 200 to 100 at f = 0.5 this gives 200 - 50 = 150.
    const f32 first = static_cast<f32>(a);
    return core::sat_cast<u32>(first + f * (static_cast<f32>(b) - first)) & 0xff;
}

bool visibleKey(const res::f32le* k, s32 key)
{
    // A threshold, not a test for nonzero: a key of 0.5 counts as hidden.
    return k[key].get() >= 1.f;
}

scene::ISceneNode& nodeOf(void* target)
{
    return *static_cast<scene::ISceneNode*>(target);
}

//! Opacity 0..1 as the alpha byte of the material's diffuse colour; the
//! material changes only when the byte does.
void setOpacity(void* material, f32 opacity)
{
    video::SMaterial& m = *static_cast<video::SMaterial*>(material);
    // Opacity 1 gives 255 and 0 gives 0. The input has to lie in 0..1, because the mask keeps just
    // the low byte of a larger result.
    const u32 alpha = core::sat_cast<u32>(opacity * 255.f) & 0xff;
    if (alpha == m.DiffuseColor.getAlpha())
        return;
    // The colour is changed in a copy and handed back through setDiffuseColor, so the material
    // takes part in the change.
    SColor c = m.DiffuseColor;
    c.setAlpha(alpha);
    m.setDiffuseColor(c);
}

} // namespace

// Positions

s32 CPositionEx::getValueSize() const
{
    return sizeof(vector3df);
}

void CPositionEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // The blend goes to a local first, so that out keeps its content when there are no values.
    vector3df v;
    if (blendPositions(values, weights, count, v))
        vectorOf(out) = v;
}

void CPositionEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    if (const res::f32le* k = floatKeys(animation))
        vectorOf(out) = vectorBetween(k, key, next, factor);
}

void CPositionEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    if (const res::f32le* k = floatKeys(animation))
        vectorOf(out) = vectorKey(k, key);
}

void CPositionEx::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    // The zero start matters when count is 0: out is then mixed with a zero vector, so a weight of
    // 0.25 turns a component of 8 into 6.
    vector3df t(0.f, 0.f, 0.f);
    blendPositions(values, weights, count, t);
    mixIn(vectorOf(out), t, weight);
}

void CPositionEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                                   f32 weight) const
{
    // Two steps: factor joins the two keys, then weight mixes the result over what out holds. So
    // out must be initialised, and the order in which several animations are mixed in affects the
    // result.
    if (const res::f32le* k = floatKeys(animation))
        mixIn(vectorOf(out), vectorBetween(k, key, next, factor), weight);
}

void CPositionEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const
{
    if (const res::f32le* k = floatKeys(animation))
        mixIn(vectorOf(out), vectorKey(k, key), weight);
}

template <int Component>
void CPositionComponentEx<Component>::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor,
                                                       void* out) const
{
    // The keys hold one float each, but out is the whole vector. Just the float at Component is
    // written, so tracks for X, Y and Z can fill the same vector one after the other.
    if (const res::f32le* k = floatKeys(animation))
        static_cast<f32*>(out)[Component] = floatBetween(k, key, next, factor);
}

template <int Component>
void CPositionComponentEx<Component>::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    if (const res::f32le* k = floatKeys(animation))
        static_cast<f32*>(out)[Component] = floatKey(k, key);
}

template <int Component>
void CPositionComponentEx<Component>::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor,
                                                       void* out, f32 weight) const
{
    if (const res::f32le* k = floatKeys(animation)) {
        // The old value comes from this component alone; the other two neither change nor take
        // part in the mix.
        f32& c = static_cast<f32*>(out)[Component];
        c = mixIn(c, floatBetween(k, key, next, factor), weight);
    }
}

template <int Component>
void CPositionComponentEx<Component>::getKeyBasedValue(const SAnimation& animation, s32 key, void* out,
                                                       f32 weight) const
{
    if (const res::f32le* k = floatKeys(animation)) {
        f32& c = static_cast<f32*>(out)[Component];
        c = mixIn(c, floatKey(k, key), weight);
    }
}

// The component tracks index a vector as an array of floats, which works only with this layout.
static_assert(sizeof(vector3df) == 3 * sizeof(f32), "a vector is three floats X, Y, Z");
// The member templates are defined in this source file, so each component has to be instantiated
// here for other sources to link against it.
template class CPositionComponentEx<0>;
template class CPositionComponentEx<1>;
template class CPositionComponentEx<2>;

// Vectors

s32 CVector3dEx::getValueSize() const
{
    return sizeof(vector3df);
}

// Zero weights are not filtered out one by one as for positions; a step is skipped when the sum so
// far is 0. Two zero weights therefore give the first value here, where blendPositions gives the
// second.
void CVector3dEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    vector3df v;
    if (blendVectors(values, weights, count, v))
        vectorOf(out) = v;
}

void CVector3dEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    // Keys are laid out as for positions, three floats each, so reading them is passed on. The two
    // kinds differ in how they blend.
    CPositionEx::s_Instance.getKeyBasedValue(animation, key, next, factor, out);
}

void CVector3dEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    CPositionEx::s_Instance.getKeyBasedValue(animation, key, out);
}

void CVector3dEx::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    vector3df t(0.f, 0.f, 0.f);
    blendVectors(values, weights, count, t);
    mixIn(vectorOf(out), t, weight);
}

void CVector3dEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                                   f32 weight) const
{
    CPositionEx::s_Instance.getKeyBasedValue(animation, key, next, factor, out, weight);
}

void CVector3dEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const
{
    CPositionEx::s_Instance.getKeyBasedValue(animation, key, out, weight);
}

// Rotations

s32 CQuaternionEx::getValueSize() const
{
    return sizeof(quaternion);
}

// Blends rotations pair by pair with slerp. It needs no track object, so the angle track calls it
// too. With no values out is not written.
void CQuaternionEx::getBlendedValueEx(void* values, f32* weights, s32 count, void* out)
{
    const quaternion* v = static_cast<const quaternion*>(values);
    const f32* w = weights;
    if (count <= 0)
        return;
    if (count == 1) {
        quaternionOf(out) = v[0];
        return;
    }
    if (count == 2) {
        // Weights of exactly 0 and 1 copy a value and spare the slerp. Otherwise weights 1 and 3
        // go 3 / 4 of the way from v[0] to v[1].
        if (w[1] == 0.f)
            quaternionOf(out) = v[0];
        else if (w[1] == 1.f)
            quaternionOf(out) = v[1];
        else
            quaternionOf(out).slerp(v[0], v[1], w[1] / (w[1] + w[0]));
        return;
    }
    // This identity rotation is the result when every weight is 0.
    quaternion acc(0.f, 0.f, 0.f, 1.f);
    s32 first = 0;
    while (first < count && w[first] == 0.f)
        ++first;
    if (first < count) {
        acc = v[first];
        f32 sum = w[first];
        // Counts on weights that add up to 1: a first nonzero weight of 1 then means that the rest
        // are 0, and the loop can be left out.
        if (sum != 1.f) {
            for (s32 i = first + 1; i < count; ++i) {
                if (w[i] == 0.f)
                    continue;
                sum = sum + w[i];
                // Each rotation gets its share of the weight so far. Weights 0.5, 0.25, 0.25 give
                // shares 0.25 / 0.75 = 1/3 and 0.25 / 1 = 1/4.
                acc.slerp(acc, v[i], w[i] / sum);
            }
        }
    }
    quaternionOf(out) = acc;
}

void CQuaternionEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    getBlendedValueEx(values, weights, count, out);
}

void CQuaternionEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    if (const res::f32le* k = floatKeys(animation))
        quaternionOf(out).slerp(quaternionKey(k, key), quaternionKey(k, next), factor);
}

void CQuaternionEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    if (const res::f32le* k = floatKeys(animation))
        quaternionOf(out) = quaternionKey(k, key);
}

void CQuaternionEx::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    // Stays the identity when there are no values, so out is then turned toward no rotation by
    // weight.
    quaternion t(0.f, 0.f, 0.f, 1.f);
    getBlendedValueEx(values, weights, count, &t);
    quaternion& o = quaternionOf(out);
    o.slerp(o, t, weight);
}

void CQuaternionEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                                     f32 weight) const
{
    if (const res::f32le* k = floatKeys(animation)) {
        // The point between the keys needs its own quaternion, since out still holds the rotation
        // from which the second slerp starts.
        quaternion q;
        q.slerp(quaternionKey(k, key), quaternionKey(k, next), factor);
        quaternion& o = quaternionOf(out);
        o.slerp(o, q, weight);
    }
}

void CQuaternionEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const
{
    if (const res::f32le* k = floatKeys(animation)) {
        quaternion& o = quaternionOf(out);
        o.slerp(o, quaternionKey(k, key), weight);
    }
}

static_assert(sizeof(quaternion) == 4 * sizeof(f32), "a rotation is four floats X, Y, Z, W");

s32 CQuaternionAngleEx::getValueSize() const
{
    // The value is a full rotation although a key is a single angle, so value buffers need room
    // for four floats.
    return sizeof(quaternion);
}

void CQuaternionAngleEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    CQuaternionEx::getBlendedValueEx(values, weights, count, out);
}

void CQuaternionAngleEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    // The angles are interpolated as plain numbers, so keys 0 and 2 pi run through a full turn,
    // which a slerp between the two equal rotations would not. setAngle takes its axis from out,
    // so out must hold a rotation before the call.
    if (const res::f32le* k = floatKeys(animation))
        setAngle(quaternionOf(out), floatBetween(k, key, next, factor));
}

void CQuaternionAngleEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    if (const res::f32le* k = floatKeys(animation))
        setAngle(quaternionOf(out), floatKey(k, key));
}

void CQuaternionAngleEx::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    CQuaternionEx::s_Instance.getBlendedValue(values, weights, count, out, weight);
}

void CQuaternionAngleEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out,
                                          f32 weight) const
{
    // The weight acts on whole rotations through a slerp, not on the angle, because out may hold a
    // rotation about another axis.
    if (const res::f32le* k = floatKeys(animation))
        mixAngle(quaternionOf(out), floatBetween(k, key, next, factor), weight);
}

void CQuaternionAngleEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out, f32 weight) const
{
    if (const res::f32le* k = floatKeys(animation))
        mixAngle(quaternionOf(out), floatKey(k, key), weight);
}

// Floats and morph weights

s32 CFloatEx::getValueSize() const
{
    return sizeof(f32);
}

void CFloatEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    floatOf(out) = weightedSum(values, weights, count);
}

void CFloatEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    if (const res::f32le* k = floatKeys(animation))
        floatOf(out) = floatBetween(k, key, next, factor);
}

void CFloatEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    if (const res::f32le* k = floatKeys(animation))
        floatOf(out) = floatKey(k, key);
}

s32 CWeightEx::getValueSize() const
{
    return sizeof(f32);
}

void CWeightEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // Morph weights are stored and blended like plain floats, so the methods of this kind pass
    // everything on to the float track.
    CFloatEx::s_Instance.getBlendedValue(values, weights, count, out);
}

void CWeightEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    CFloatEx::s_Instance.getKeyBasedValue(animation, key, next, factor, out);
}

void CWeightEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    CFloatEx::s_Instance.getKeyBasedValue(animation, key, out);
}

// Texture offsets

template <u32 Cell>
s32 COffsetEx<Cell>::getValueSize() const
{
    return sizeof(f32);
}

template <u32 Cell>
void COffsetEx<Cell>::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    floatOf(out) = weightedSum(values, weights, count);
}

template <u32 Cell>
void COffsetEx<Cell>::applyBlendedValue(void* values, f32* weights, s32 count, void* target) const
{
    // Summed as a float first, then written through applyValue, so that the cell and the matrix
    // flag are set together.
    const f32 sum = weightedSum(values, weights, count);
    applyValue(&sum, target);
}

template <u32 Cell>
void COffsetEx<Cell>::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    // Here out is a plain float. The apply methods below take a matrix as target instead, so the
    // two kinds of pointer must not be swapped.
    CFloatEx::s_Instance.getKeyBasedValue(animation, key, next, factor, out);
}

template <u32 Cell>
void COffsetEx<Cell>::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    CFloatEx::s_Instance.getKeyBasedValue(animation, key, out);
}

template <u32 Cell>
void COffsetEx<Cell>::applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* target) const
{
    if (const res::f32le* k = floatKeys(animation)) {
        const f32 v = floatBetween(k, key, next, factor);
        applyValue(&v, target);
    }
}

template <u32 Cell>
void COffsetEx<Cell>::applyKeyBasedValue(const SAnimation& animation, s32 key, void* target) const
{
    if (const res::f32le* k = floatKeys(animation)) {
        const f32 v = floatKey(k, key);
        applyValue(&v, target);
    }
}

template <u32 Cell>
void COffsetEx<Cell>::applyValue(const void* value, void* target) const
{
    core::matrix4& m = *static_cast<core::matrix4*>(target);
    // rotateTexture writes cells 8 and 9 as well, so on a shared matrix the last call decides
    // them: an offset applied before a rotation is lost.
    m[Cell] = *static_cast<const f32*>(value);
    m.setIdentityFlag(false);
}

template <u32 Cell>
void COffsetEx<Cell>::retrieveValue(void* target, void* out) const
{
    core::matrix4& m = *static_cast<core::matrix4*>(target);
    floatOf(out) = m[Cell];
    m.setIdentityFlag(false);
}

// Instantiated for the two offset cells, again because the definitions are in this source file.
template class COffsetEx<8>;
template class COffsetEx<9>;

// Texture rotation

s32 CRotateUVEx::getValueSize() const
{
    return sizeof(f32);
}

void CRotateUVEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    floatOf(out) = weightedSum(values, weights, count);
}

void CRotateUVEx::applyBlendedValue(void* values, f32* weights, s32 count, void* target) const
{
    // The angles are blended before the matrix is built. Mixing finished cells would in general
    // not give a rotation: the mean of 0 and 180 degrees would have zeros for both sine and
    // cosine.
    rotateTexture(target, weightedSum(values, weights, count));
}

void CRotateUVEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    CFloatEx::s_Instance.getKeyBasedValue(animation, key, next, factor, out);
}

void CRotateUVEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    CFloatEx::s_Instance.getKeyBasedValue(animation, key, out);
}

void CRotateUVEx::applyKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* target) const
{
    if (const res::f32le* k = floatKeys(animation))
        rotateTexture(target, floatBetween(k, key, next, factor));
}

void CRotateUVEx::applyKeyBasedValue(const SAnimation& animation, s32 key, void* target) const
{
    if (const res::f32le* k = floatKeys(animation))
        rotateTexture(target, floatKey(k, key));
}

void CRotateUVEx::applyValue(const void* value, void* target) const
{
    // The value is an angle in degrees, as in the keys, not a matrix.
    rotateTexture(target, *static_cast<const f32*>(value));
}

// Does nothing: the angle is not worked back from the matrix cells, so out keeps what it held and
// callers cannot take a current angle from it.
void CRotateUVEx::retrieveValue(void*, void*) const {}

// Colours

s32 CLightColorEx::getValueSize() const
{
    return sizeof(SColorf);
}

void CLightColorEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // Blends straight into out, which stays as it was when there are no values. The share is
    // limited to 0..1, so negative weights cannot push a mix beyond its two colours.
    runningMean(values, weights, count, *static_cast<SColorf*>(out),
                [](const SColorf& a, const SColorf& b, f32 f) { return mixColor(a, b, clamp01(f)); });
}

void CLightColorEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    if (const u8* k = byteKeys(animation)) {
        const SColorf a = lightColorKey(k, key);
        const SColorf b = lightColorKey(k, next);
        setRGB(out, SColorf(lerp(a.r, b.r, factor), lerp(a.g, b.g, factor), lerp(a.b, b.b, factor)));
    }
}

void CLightColorEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    if (const u8* k = byteKeys(animation))
        setRGB(out, lightColorKey(k, key));
}

static_assert(sizeof(SColorf) == 4 * sizeof(f32), "a light colour is four floats r, g, b, a");

s32 CLightColor4Ex::getValueSize() const
{
    return sizeof(SColor);
}

// runningMean asks for f of b and 1 - f of a, which is why b is the receiver and a the argument;
// swapping them would reverse the weights.
void CLightColor4Ex::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // getInterpolated limits the share to 0..1 and truncates each channel.
    runningMean(values, weights, count, *static_cast<SColor*>(out),
                [](const SColor& a, const SColor& b, f32 f) { return b.getInterpolated(a, f); });
}

void CLightColor4Ex::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    if (const u8* k = byteKeys(animation)) {
        // A key is four bytes, and its last one goes first into SColor: bytes 10, 20, 30, 40
        // become SColor(40, 10, 20, 30). Both key methods have to keep this order.
        const u8* a = k + 4 * static_cast<s64>(key);
        const u8* b = k + 4 * static_cast<s64>(next);
        *static_cast<SColor*>(out) = SColor(channelBetween(a[3], b[3], factor), channelBetween(a[0], b[0], factor),
                                            channelBetween(a[1], b[1], factor), channelBetween(a[2], b[2], factor));
    }
}

void CLightColor4Ex::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    if (const u8* k = byteKeys(animation)) {
        const u8* p = k + 4 * static_cast<s64>(key);
        *static_cast<SColor*>(out) = SColor(p[3], p[0], p[1], p[2]);
    }
}

static_assert(sizeof(SColor) == 4, "a material colour is one 32-bit word");

// Visibility

s32 CVisibilityEx::getValueSize() const
{
    return sizeof(u32);
}

void CVisibilityEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    const u32* v = static_cast<const u32*>(values);
    // One hidden value with a nonzero weight hides the result, however small its weight. With no
    // values, or zero weights throughout, the result is visible.
    u32 visible = 1;
    for (s32 i = 0; i < count; ++i) {
        if (weights[i] != 0.f && v[i] == 0) {
            visible = 0;
            break;
        }
    }
    *static_cast<u32*>(out) = visible;
}

void CVisibilityEx::applyBlendedValue(void* values, f32* weights, s32 count, void* target) const
{
    u32 visible = 1;
    getBlendedValue(values, weights, count, &visible);
    nodeOf(target).setVisible(true);
    if (!visible)
        nodeOf(target).setVisible(false);
}

void CVisibilityEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32, f32, void* out) const
{
    // There is no state between visible and hidden, so next and factor are ignored and the value
    // of key holds until the following one.
    getKeyBasedValue(animation, key, out);
}

void CVisibilityEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    if (const res::f32le* k = floatKeys(animation))
        *static_cast<u32*>(out) = visibleKey(k, key) ? 1 : 0;
}

void CVisibilityEx::applyKeyBasedValue(const SAnimation& animation, s32 key, s32, f32, void* target) const
{
    applyKeyBasedValue(animation, key, target);
}

void CVisibilityEx::applyKeyBasedValue(const SAnimation& animation, s32 key, void* target) const
{
    if (const res::f32le* k = floatKeys(animation))
        nodeOf(target).setVisible(visibleKey(k, key));
}

void CVisibilityEx::applyValue(const void* value, void* target) const
{
    // The low byte of the value decides, which is enough for the 0 and 1 that the other methods
    // here write.
    nodeOf(target).setVisible(static_cast<u8>(*static_cast<const u32*>(value)) != 0);
}

void CVisibilityEx::retrieveValue(void* target, void* out) const
{
    *static_cast<u32*>(out) = *nodeOf(target).getVisibility() != 0 ? 1 : 0;
}

// Transparency

s32 CTransparencyEx::getValueSize() const
{
    // The value is a whole material although a key is one float, so a value buffer must be large
    // enough for an SMaterial.
    return sizeof(video::SMaterial);
}

// Materials are not blended: out keeps its content whatever the weights are.
void CTransparencyEx::getBlendedValue(void*, f32*, s32, void*) const {}

void CTransparencyEx::getKeyBasedValue(const SAnimation& animation, s32 key, s32 next, f32 factor, void* out) const
{
    // setOpacity reads the diffuse colour and replaces its alpha, so out must already hold a valid
    // material, for instance one filled by retrieveValue.
    if (const res::f32le* k = floatKeys(animation))
        setOpacity(out, floatBetween(k, key, next, factor));
}

void CTransparencyEx::getKeyBasedValue(const SAnimation& animation, s32 key, void* out) const
{
    if (const res::f32le* k = floatKeys(animation))
        setOpacity(out, floatKey(k, key));
}

// Copies the whole material, not just the alpha. Settings made on the target since the value was
// retrieved are overwritten.
void CTransparencyEx::applyValue(const void* value, void* target) const
{
    *static_cast<video::SMaterial*>(target) = *static_cast<const video::SMaterial*>(value);
}

void CTransparencyEx::retrieveValue(void* target, void* out) const
{
    *static_cast<video::SMaterial*>(out) = *static_cast<const video::SMaterial*>(target);
}

} // namespace animation_track

IAnimationTrackEx* getAnimationTrackEx(E_TRACK_OPERATIONS kind)
{
    using namespace animation_track;
    // Indexed by kind, so the entries must stay in the order of E_TRACK_OPERATIONS. A new kind
    // needs its entry at the same position, since a missing one at the end would silently be null.
    static IAnimationTrackEx* const byKind[ETO_COUNT] = {
        nullptr,
        &CPositionEx::s_Instance,
        &CPositionXEx::s_Instance,
        &CPositionYEx::s_Instance,
        &CPositionZEx::s_Instance,
        &CQuaternionEx::s_Instance,
        &CQuaternionAngleEx::s_Instance,
        &CVector3dEx::s_Instance,
        &COffsetUEx::s_Instance,
        &COffsetVEx::s_Instance,
        &CWeightEx::s_Instance,
        &CLightColorEx::s_Instance,
        &CVisibilityEx::s_Instance,
        &CLightColor4Ex::s_Instance,
        &CTransparencyEx::Instance,
        &CFloatEx::s_Instance,
        &CRotateUVEx::s_Instance,
    };
    // The unsigned cast turns a negative kind into a large number, so one comparison rejects both
    // ends of the range. Callers have to expect null, for kind 0 as well.
    return static_cast<u32>(kind) < ETO_COUNT ? byKind[kind] : nullptr;
}

} // namespace collada
} // namespace vdr
