// Point, Matrix, ColorTransform, Transform and Color: single-precision terms,
// their member rules and what they do to display objects.
#include <cmath>

#include "as_color.h"
#include "as_color_transform.h"
#include "as_matrix.h"
#include "as_point.h"
#include "builtins_support.h"

using namespace kxswftest;

namespace
{
// Adds shortcuts for building flash.geom objects and for looking at their native fields. The casts
// are unchecked, so a value passed to pt, mat or ct must really hold that class.
class Geometry : public Builtins
{
protected:
    as_value geom(const char* name, const std::vector<as_value>& args = {})
    {
        return call(member(member(global("flash"), "geom"), name), as_value(), args);
    }
    as_value point(float x, float y) { return geom("Point", {x, y}); }
    static as_point* pt(const as_value& v) { return static_cast<as_point*>(v.to_object()); }
    // Returns a reference into the object, so a test that wants a snapshot has to copy the matrix
    // before the next call changes it.
    static const matrix& mat(const as_value& v) { return static_cast<as_matrix*>(v.to_object())->m_matrix; }
    static const cxform& ct(const as_value& v)
    {
        return static_cast<as_color_transform*>(v.to_object())->m_color_transform;
    }
    static void set(const as_value& obj, const char* name, const as_value& val)
    {
        // Takes the path of a script assignment, so the class's own member rules and conversions
        // apply.
        obj.to_object()->set_member(kx_stringi(name), val);
    }
};

TEST_F(Geometry, PointMembersAreSinglePrecision)
{
    const as_value p = point(3, 4);
    EXPECT_EQ(member(p, "X").to_number(), 3);
    EXPECT_EQ(member(p, "y").to_number(), 4);
    EXPECT_EQ(member(p, "LENGTH").to_number(), 5);
    // One argument or three are not read as coordinates at all, and the point stays at the origin.
    for (const std::vector<as_value>& args : {std::vector<as_value>{3}, std::vector<as_value>{1, 2, 3}}) {
        const as_value q = geom("Point", args);
        EXPECT_EQ(pt(q)->m_x, 0.0f);
        EXPECT_EQ(pt(q)->m_y, 0.0f);
    }
    set(p, "x", "2.5");
    EXPECT_EQ(pt(p)->m_x, 2.5f);
    set(p, "x", as_value());
    // Undefined becomes NaN, while text that is no number becomes 0.
    EXPECT_TRUE(std::isnan(pt(p)->m_x));
    set(p, "x", "abc");
    EXPECT_EQ(pt(p)->m_x, 0.0f);
    set(p, "x", 0.1);
    // The value went through a float, so it reads back as 0.1f widened to double, which differs
    // from 0.1.
    EXPECT_EQ(member(p, "x").to_number(), static_cast<double>(0.1f));
    set(p, "length", 9); // stored as a member and never read back
    // x is 0.1f and y is still 4, which gives the 16. The expected value is worked out in float as
    // well, or the last digits would differ.
    EXPECT_EQ(member(p, "length").to_number(), std::sqrt(0.1f * 0.1f + 16.0f));
    set(p, "name", "ordinary");
    EXPECT_EQ(str(member(p, "name")), "ordinary");
}

TEST_F(Geometry, PointMethods)
{
    const as_value p = point(3, 4);
    // The length is 5 and the new one 10, so both coordinates double.
    method(p, "normalize", {10});
    EXPECT_EQ(pt(p)->m_x, 6.0f);
    EXPECT_EQ(pt(p)->m_y, 8.0f);
    // A length of 0 or none at all leaves the point as it was.
    method(p, "normalize", {0});
    method(p, "normalize");
    EXPECT_EQ(pt(p)->m_x, 6.0f);
    const as_value zero = point(0, 0);
    // There is no direction to scale, and dividing by the zero length gives NaN in both
    // coordinates.
    method(zero, "normalize", {1});
    EXPECT_TRUE(std::isnan(pt(zero)->m_x) && std::isnan(pt(zero)->m_y));

    const as_value sum = method(p, "add", {point(1, 2)});
    EXPECT_EQ(pt(sum)->m_x, 7.0f);
    EXPECT_EQ(pt(sum)->m_y, 10.0f);
    // 6 - 1 = 5 also shows that add returned a new point and left this one alone.
    const as_value diff = method(p, "subtract", {point(1, 2)});
    EXPECT_EQ(pt(diff)->m_x, 5.0f);
    for (const as_value& other : {geom("Matrix"), as_value(m_env.make_object()), as_value(5)})
        EXPECT_TRUE(method(p, "add", {other}).is_undefined());
    EXPECT_TRUE(method(p, "add").is_undefined());
    // The method is taken from a Point but called on a plain object, so the type of this is
    // checked too.
    EXPECT_TRUE(call(member(p, "add"), as_value(m_env.make_object()), {point(1, 1)}).is_undefined());
}

TEST_F(Geometry, MatrixTermsOrderAndComposition)
{
    auto apply = [&](const as_value& m, float x, float y) {
        const as_value r = method(m, "transformPoint", {point(x, y)});
        return std::make_pair(pt(r)->m_x, pt(r)->m_y);
    };
    EXPECT_EQ(apply(geom("Matrix"), 3, 4), std::make_pair(3.0f, 4.0f));
    // The second argument carries y into x: x = 1 * 0 + 2 * 1 = 2 and y = 0 * 0 + 1 * 1 = 1.
    EXPECT_EQ(apply(geom("Matrix", {1, 2, 0, 1}), 0, 1), std::make_pair(2.0f, 1.0f));
    const as_value m = geom("Matrix");
    method(m, "translate", {10, 0});
    method(m, "scale", {2, 2});
    // Later operations apply after earlier ones: (1 + 10) * 2 = 22. The other order would give 1 *
    // 2 + 10 = 12.
    EXPECT_EQ(apply(m, 1, 0), std::make_pair(22.0f, 0.0f));
    const matrix before = mat(m);
    // None of these five calls may change the matrix: a zero or missing angle, a translation with
    // one argument, and a concat with something that is no Matrix.
    method(m, "rotate", {0});
    method(m, "rotate");
    method(m, "translate", {1});
    method(m, "concat", {point(1, 1)});
    method(m, "concat", {as_value(m_env.make_object())});
    EXPECT_EQ(std::memcmp(&mat(m), &before, sizeof(matrix)), 0);
    const as_value r = geom("Matrix");
    method(r, "rotate", {M_PI / 2});
    const auto turned = apply(r, 1, 0);
    // Needs a tolerance because the cosine of the rounded M_PI / 2 is not exactly zero.
    EXPECT_NEAR(turned.first, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.second, 1.0f, 1e-6f);

    const as_value c = method(m, "clone");
    method(c, "translate", {5, 5});
    EXPECT_EQ(mat(m).tx, before.tx);
    EXPECT_EQ(mat(c).tx, before.tx + 5);
    const as_value n = geom("Matrix", {1, 0, 0, 1, 100, 0});
    method(m, "concat", {n});
    // The argument of concat applies last: 22 + 100 = 122. Applied first it would give (1 + 100 +
    // 10) * 2 = 222.
    EXPECT_EQ(apply(m, 1, 0), std::make_pair(122.0f, 0.0f));
    method(n, "invert");
    EXPECT_EQ(mat(n).tx, -100.0f);
    EXPECT_TRUE(call(member(m, "clone"), as_value(m_env.make_object())).is_undefined());
}

TEST_F(Geometry, MatrixConstructorStoresNonFiniteTermsAsZero)
{
    // 1e39 is beyond the float range and undefined is not a number, so both are stored as 0. The
    // next four arguments land in r0, sy, tx and ty, and the last two are ignored.
    const as_value m = geom("Matrix", {1e39, as_value(), 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(mat(m).sx, 0.0f);
    EXPECT_EQ(mat(m).r1, 0.0f);
    EXPECT_EQ(mat(m).r0, 2.0f);
    EXPECT_EQ(mat(m).sy, 3.0f);
    EXPECT_EQ(mat(m).tx, 4.0f);
    EXPECT_EQ(mat(m).ty, 5.0f);
    EXPECT_TRUE(member(m, "tx").is_undefined()); // the terms are not members
}

TEST_F(Geometry, ColorTransformMembersAndRgb)
{
    const as_value identity = geom("ColorTransform");
    EXPECT_EQ(member(identity, "alphaMultiplier").to_number(), 1);
    EXPECT_EQ(member(identity, "blueOffset").to_number(), 0);
    const as_value two = geom("ColorTransform", {0.5, 2});
    // The first index of m_ is the channel in the order red, green, blue, alpha; the second is 0
    // for the multiplier and 1 for the offset. Arguments left out keep their identity values.
    EXPECT_EQ(ct(two).m_[0][0], 0.5f);
    EXPECT_EQ(ct(two).m_[1][0], 2.0f);
    EXPECT_EQ(ct(two).m_[2][0], 1.0f);
    std::vector<as_value> nine(9, as_value(3));
    // With more than eight arguments none are used, and the result is the identity.
    EXPECT_EQ(ct(geom("ColorTransform", nine)).m_[0][0], 1.0f);
    const as_value eight = geom("ColorTransform", {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(member(eight, "alphaOffset").to_number(), 8);

    const as_value c = geom("ColorTransform");
    set(c, "rgb", 255 * 65536 + 128 * 256);
    // The assigned colour is 0xFF8000. Its bytes become the offsets 255, 128 and 0, alpha gets
    // 255, and the multipliers drop to 0, so the old colours no longer count.
    const float expected[4][2] = {{0, 255}, {0, 128}, {0, 0}, {0, 255}};
    for (int ch = 0; ch < 4; ++ch)
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(ct(c).m_[ch][k], expected[ch][k]) << ch << " " << k;
    EXPECT_TRUE(member(c, "rgb").is_undefined());
    set(c, "rgb", -1);
    // -1 has all bits set, so the blue byte is 255.
    EXPECT_EQ(ct(c).m_[2][1], 255.0f);
    set(c, "REDMULTIPLIER", 0.25);
    EXPECT_EQ(ct(c).m_[0][0], 0.25f);
    set(c, "redMultiplier", 1e39);
    EXPECT_EQ(ct(c).m_[0][0], 0.0f);
    set(c, "greenOffset", 1000);
    EXPECT_EQ(ct(c).m_[1][1], 1000.0f); // no range check
    set(c, "other", 5);
    EXPECT_EQ(member(c, "other").to_number(), 5);
}

TEST_F(Geometry, TransformCopiesColorTransformsIntoItsDisplayObject)
{
    test_clip* clip = m_env.movie()->add_child("clip", 1);
    // A wrong number of arguments gives undefined, but a single argument that is no display object
    // gives null.
    EXPECT_TRUE(geom("Transform").is_undefined());
    EXPECT_TRUE(geom("Transform", {as_value(clip), 1}).is_undefined());
    EXPECT_TRUE(geom("Transform", {5}).is_null());
    const as_value t = geom("Transform", {as_value(clip)});
    EXPECT_TRUE(member(t, "colorTransform").is_null());
    const as_value c = geom("ColorTransform", {0.5});
    set(t, "COLORTRANSFORM", c);
    EXPECT_EQ(clip->get_cxform().m_[0][0], 0.5f);
    // Reading the member returns the very object that was assigned, although the clip holds its
    // own copy of the numbers.
    EXPECT_EQ(member(t, "colorTransform").to_object(), c.to_object());
    set(c, "redMultiplier", 1);
    EXPECT_EQ(clip->get_cxform().m_[0][0], 0.5f); // copied at assignment
    set(t, "colorTransform", 7);                  // not a ColorTransform: the clip keeps its own
    EXPECT_EQ(clip->get_cxform().m_[0][0], 0.5f);
    EXPECT_TRUE(member(t, "colorTransform").is_null());

    const matrix placed = clip->get_matrix();
    set(t, "matrix", geom("Matrix", {2, 0, 0, 2}));
    // Assigning a matrix is swallowed: it neither becomes a member nor moves the clip.
    EXPECT_TRUE(member(t, "matrix").is_undefined());
    EXPECT_EQ(std::memcmp(&clip->get_matrix(), &placed, sizeof(matrix)), 0);
    set(t, "custom", 1);
    EXPECT_EQ(member(t, "custom").to_number(), 1);
}

TEST_F(Geometry, ColorTintsThroughMultipliers)
{
    // Held by a counted pointer, so the test itself decides when its share in the clip ends.
    smart_ptr<test_clip> clip = m_env.movie()->add_child("tinted", 1);
    cxform start;
    start.m_[0][1] = 10.0f; // an addition the methods must keep or restore
    start.m_[3][0] = 0.5f;
    clip->set_cxform(start);
    const as_value color = make("Color", {as_value(clip.get_ptr())});
    // Only the multipliers count, each 1 * 255 = 255; the red addition of 10 doesn't show.
    EXPECT_EQ(method(color, "getRGB").to_number(), 0xFFFFFF);
    method(color, "setRGB", {255 * 65536});
    EXPECT_EQ(clip->get_cxform().m_[0][0], 1.0f);
    EXPECT_EQ(clip->get_cxform().m_[1][0], 0.0f);
    EXPECT_EQ(clip->get_cxform().m_[3][0], 0.5f);
    EXPECT_EQ(clip->get_cxform().m_[0][1], 10.0f);
    EXPECT_EQ(method(color, "getRGB").to_number(), 255 * 65536);

    struct Byte
    {
        float multiplier;
        double red_byte;
    };
    // The product with 255 is rounded and cut to a byte: 0.5 gives 127.5 and so 128, and 2.0 gives
    // 510, which wraps to 510 - 256 = 254. Negative values and NaN give 0.
    for (const Byte& b : {Byte{0.5f, 128}, Byte{2.0f, 254}, Byte{-1.0f, 0}, Byte{NAN, 0}}) {
        cxform cx = clip->get_cxform();
        cx.m_[0][0] = b.multiplier;
        clip->set_cxform(cx);
        EXPECT_EQ(std::floor(method(color, "getRGB").to_number() / 65536), b.red_byte) << b.multiplier;
    }

    cxform untinted;
    // Wipes the clip's transform, so the 0.5 alpha and the addition of 10 seen after setTransform
    // can come only from the base that the Color kept.
    clip->set_cxform(untinted);
    const as_value tr = method(color, "getTransform");
    EXPECT_EQ(member(tr, "ra").to_number(), 100);
    EXPECT_EQ(member(tr, "rb").to_number(), 255);
    EXPECT_EQ(member(tr, "ab").to_number(), 255);

    as_object* values = m_env.make_object();
    values->set_member(kx_stringi("ra"), as_value(50));
    values->set_member(kx_stringi("gb"), as_value(255));
    method(color, "setTransform", {as_value(values)});
    EXPECT_EQ(clip->get_cxform().m_[0][0], 0.5f);  // half the base
    EXPECT_EQ(clip->get_cxform().m_[1][0], 1.0f);  // 255 units
    EXPECT_EQ(clip->get_cxform().m_[3][0], 0.5f);  // the base's alpha
    EXPECT_EQ(clip->get_cxform().m_[0][1], 10.0f); // the base's addition is back
    // An argument that is no object changes nothing.
    method(color, "setTransform", {5});
    EXPECT_EQ(clip->get_cxform().m_[0][0], 0.5f);

    EXPECT_TRUE(make("Color").is_undefined());
    EXPECT_TRUE(make("Color", {as_value(clip.get_ptr()), 1}).is_undefined());
    EXPECT_TRUE(make("Color", {5}).is_undefined());

    // A dead target: every method does nothing.
    m_env.movie()->remove_display_object(clip.get_ptr());
    clip = nullptr;
    m_env.collect(); // the player's heap lets go of it
    EXPECT_TRUE(method(color, "getRGB").is_undefined());
    method(color, "setRGB", {0});
    EXPECT_TRUE(method(color, "getTransform").is_undefined());
}
} // namespace
