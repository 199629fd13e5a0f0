/*
 * Checks the arithmetic of the player's matrices, colour transforms, rectangles, colours and
 * points. Arithmetic tests set public fields directly, run an operation and compare the fields it
 * leaves. Record tests encode a value with BitWriter or list raw bytes, wrap them in a ByteStream
 * and decode through its `in` reader. Several also check where the reader stands afterwards, since
 * a wrong length would corrupt whatever field comes next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "color.h"
#include "geometry.h"
#include "player_test_support.h"

using namespace kxswf;
using player_test::ByteStream;
using swfwriter::BitWriter;

TEST(Matrix, InverseOfSingularMatrixNegatesTranslation)
{
    matrix m;
    m.sx = m.sy = m.r0 = m.r1 = 0;
    m.tx = 5;
    m.ty = 7;
    matrix inv;
    inv.set_inverse(m);
    // With a zero determinant there is nothing to divide by, so the fallback is unit scale without
    // rotation, not infinities.
    EXPECT_EQ(inv.sx, 1);
    EXPECT_EQ(inv.sy, 1);
    EXPECT_EQ(inv.r0, 0);
    EXPECT_EQ(inv.r1, 0);
    EXPECT_EQ(inv.tx, -5);
    EXPECT_EQ(inv.ty, -7);
}

TEST(Matrix, InverseUndoesTransform)
{
    matrix m;
    m.set_scale_rotation(2, 3, 0.5f);
    m.tx = 100;
    m.ty = -40;
    point p;
    m.transform(&p, point(7, 9));
    point back;
    m.transform_by_inverse(&back, p);
    EXPECT_NEAR(back.x, 7, 1e-3);
    EXPECT_NEAR(back.y, 9, 1e-3);
}

TEST(Matrix, GettersOfMirrorAndScaleRotation)
{
    matrix mirror;
    mirror.sx = -1;
    EXPECT_FLOAT_EQ(mirror.get_x_scale(), -1);
    EXPECT_FLOAT_EQ(mirror.get_y_scale(), 1);
    EXPECT_FLOAT_EQ(mirror.get_rotation(), 0);
    EXPECT_TRUE(mirror.does_flip());

    // The getters measure rows, the setter fills columns.
    matrix m;
    // At a quarter turn the setter's x scale of 2 lands in the y row and its y scale of 1 in the x
    // row, so the getters report them swapped.
    m.set_scale_rotation(2, 1, static_cast<float>(M_PI / 2));
    EXPECT_NEAR(m.get_x_scale(), 1, 1e-6);
    EXPECT_NEAR(m.get_y_scale(), 2, 1e-6);
    EXPECT_NEAR(m.get_rotation(), M_PI / 2, 1e-6);
    EXPECT_NEAR(m.get_max_scale(), 2, 1e-6);
}

TEST(Matrix, NonFiniteResultsAreStoredAsZero)
{
    matrix a;
    a.sx = 1e30f;
    matrix b;
    b.sx = 1e30f;
    // 1e30 * 1e30 overflows float to infinity. Just the affected coefficient is zeroed; sy stays 1
    // * 1.
    a.concatenate(b);
    EXPECT_EQ(a.sx, 0);
    EXPECT_EQ(a.sy, 1);

    matrix s;
    s.concatenate_scale(std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.sx, 0);
}

TEST(Matrix, ConcatenateAppliesArgumentFirst)
{
    matrix translate;
    translate.tx = 10;
    matrix scale;
    scale.sx = scale.sy = 2;
    matrix m = scale;
    m.concatenate(translate);
    point p;
    // Translate, then scale: (1, 1) becomes (11, 1), then (22, 2). The opposite order would give x
    // = 12.
    m.transform(&p, point(1, 1));
    EXPECT_FLOAT_EQ(p.x, 22);
    EXPECT_FLOAT_EQ(p.y, 2);

    rect r;
    r.x_min = 0;
    r.x_max = 10;
    r.y_min = 0;
    r.y_max = 5;
    m.transform(&r);
    EXPECT_FLOAT_EQ(r.x_min, 20);
    EXPECT_FLOAT_EQ(r.x_max, 40);
    EXPECT_FLOAT_EQ(r.y_max, 10);
}

TEST(Matrix, ReadsRecords)
{
    struct Case
    {
        swfwriter::Matrix written;
        float sx, sy, r0, r1, tx, ty;
    } cases[] = {
        {{}, 1, 1, 0, 0, 0, 0},                     // neither scale, rotation nor translation
        {{2, 0.5, 0, 0, 0, 0}, 2, 0.5, 0, 0, 0, 0}, // no translation bits
        {{1, 1, 0.25, -0.75, -20, 300}, 1, 1, 0.25, -0.75, -20, 300},
        {{-1.5, 3, 1, 2, 7, -7}, -1.5, 3, 1, 2, 7, -7},
    };
    for (const Case& c : cases) {
        BitWriter w;
        w.matrix(c.written);
        w.u8(0xAB); // the next field starts on a byte
        ByteStream s(w.data());
        matrix m;
        m.read(&s.in);
        EXPECT_FLOAT_EQ(m.sx, c.sx);
        EXPECT_FLOAT_EQ(m.sy, c.sy);
        EXPECT_FLOAT_EQ(m.r0, c.r0);
        EXPECT_FLOAT_EQ(m.r1, c.r1);
        EXPECT_FLOAT_EQ(m.tx, c.tx);
        EXPECT_FLOAT_EQ(m.ty, c.ty);
        // Getting the marker back shows that read() consumed exactly the matrix, even if the six
        // fields already matched.
        EXPECT_EQ(s.in.read_u8(), 0xAB);
    }
}

TEST(CxForm, TransformClampsAndTruncates)
{
    cxform c;
    c.m_[0][1] = 300;  // red addition
    c.m_[1][0] = 0.5f; // green multiplier
    c.m_[2][1] = -300; // blue addition
    c.m_[3][0] = std::numeric_limits<float>::quiet_NaN();
    // Each channel is value * m_[channel][0] + m_[channel][1]: red 10 + 300 clamps to 255, green
    // 127.5 truncates to 127, blue 100 - 300 clamps to 0. The NaN alpha must end at the upper
    // limit.
    const rgba out = c.transform(rgba(10, 255, 100, 50));
    EXPECT_EQ(out.r, 255);
    EXPECT_EQ(out.g, 127);
    EXPECT_EQ(out.b, 0);
    EXPECT_EQ(out.a, 255);
}

TEST(CxForm, ClampAndConcatenate)
{
    cxform c;
    c.m_[0][0] = 2;
    c.m_[0][1] = -400;
    c.m_[1][0] = std::numeric_limits<float>::quiet_NaN();
    c.m_[1][1] = std::numeric_limits<float>::quiet_NaN();
    // NaN goes to the top of each range here too: 1 for a multiplier, 255 for an addition.
    c.clamp();
    EXPECT_EQ(c.m_[0][0], 1);
    EXPECT_EQ(c.m_[0][1], -255);
    EXPECT_EQ(c.m_[1][0], 1);
    EXPECT_EQ(c.m_[1][1], 255);

    cxform outer;
    outer.m_[0][0] = 0.5f;
    outer.m_[0][1] = 10;
    cxform inner;
    inner.m_[0][0] = 0.5f;
    inner.m_[0][1] = 20;
    // The argument applies first: x becomes 0.5x + 20, then 0.5(0.5x + 20) + 10 = 0.25x + 20.
    outer.concatenate(inner);
    EXPECT_FLOAT_EQ(outer.m_[0][1], 20); // 10 + 0.5 * 20
    EXPECT_FLOAT_EQ(outer.m_[0][0], 0.25f);
}

TEST(CxForm, ReadsWithAndWithoutAlpha)
{
    swfwriter::CxForm written;
    written.has_mult = written.has_add = true;
    // Multipliers are written in 256ths, so 256 reads back as 1.0 and -64 as -0.25.
    written.mult[0] = 256;
    written.mult[1] = 128;
    written.mult[2] = -64;
    written.mult[3] = 32;
    written.add[0] = 5;
    written.add[1] = -5;
    written.add[2] = 100;
    written.add[3] = 7;
    for (bool alpha : {false, true}) {
        BitWriter w;
        w.cxform(written, alpha);
        ByteStream s(w.data());
        cxform c;
        alpha ? c.read_rgba(&s.in) : c.read_rgb(&s.in);
        EXPECT_FLOAT_EQ(c.m_[0][0], 1.0f);
        EXPECT_FLOAT_EQ(c.m_[1][0], 0.5f);
        EXPECT_FLOAT_EQ(c.m_[2][0], -0.25f);
        // Without alpha in the record, the alpha channel keeps the identity: multiplier 1,
        // addition 0.
        EXPECT_FLOAT_EQ(c.m_[3][0], alpha ? 0.125f : 1.0f);
        EXPECT_FLOAT_EQ(c.m_[1][1], -5);
        EXPECT_FLOAT_EQ(c.m_[3][1], alpha ? 7 : 0);
        EXPECT_EQ(s.in.get_position(), static_cast<int>(s.data.size()));
    }
}

TEST(Rect, EdgesAndTouchingCount)
{
    rect r;
    r.x_min = 0;
    r.x_max = 10;
    r.y_min = 0;
    r.y_max = 10;
    EXPECT_TRUE(r.point_test(10, 0));
    EXPECT_FALSE(r.point_test(10.01f, 0));
    rect o = r;
    o.x_min = 10;
    o.x_max = 20;
    EXPECT_TRUE(r.bound_test(o));
    o.x_min = 10.5f;
    EXPECT_FALSE(r.bound_test(o));
    // Corners run round the outline, not row by row: corner 3 is back at x_min, on y_max.
    EXPECT_FLOAT_EQ(r.get_corner(2).x, 10);
    EXPECT_FLOAT_EQ(r.get_corner(3).x, 0);
    EXPECT_FLOAT_EQ(r.get_corner(3).y, 10);
}

TEST(Rect, ReadsRecord)
{
    BitWriter w;
    // The order is x_min, x_max, y_min, y_max. The y range is inverted, and read() must keep it so
    // without swapping.
    w.rect(swfwriter::Rect{-20, 4810, 3, -1});
    ByteStream s(w.data());
    rect r;
    r.read(&s.in);
    EXPECT_EQ(r.x_min, -20);
    EXPECT_EQ(r.x_max, 4810);
    EXPECT_EQ(r.y_min, 3);
    EXPECT_EQ(r.y_max, -1);
}

TEST(Rgba, LerpAndTaggedRead)
{
    rgba c;
    c.set_lerp(rgba(0, 0, 0, 0), rgba(255, 255, 255, 255), 0.5f);
    // 127.5 rounds up here, whereas cxform::transform truncates it to 127.
    EXPECT_EQ(c.r, 128);

    ByteStream s({1, 2, 3, 4, 5, 6, 7});
    rgba a;
    // Tag 22 takes three bytes and sets alpha opaque; tag 32 takes four, the last being alpha.
    a.read(&s.in, 22);
    EXPECT_EQ(a.a, 255);
    EXPECT_EQ(s.in.get_position(), 3);
    a.read(&s.in, 32);
    EXPECT_EQ(a.r, 4);
    EXPECT_EQ(a.a, 7);
    EXPECT_EQ(s.in.get_position(), 7);
}

TEST(Point, BitwiseEqualTellsSignedZeros)
{
    EXPECT_TRUE(point(0, 1).bitwise_equal(point(0, 1)));
    // 0 and -0.0f compare equal as floats but differ in the sign bit.
    EXPECT_FALSE(point(0, 1).bitwise_equal(point(-0.0f, 1)));
    EXPECT_FLOAT_EQ(point(3, 4).get_length(), 5);
}
