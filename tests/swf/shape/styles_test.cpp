/*
 * Checks fill and line styles by two routes: style records are written as bytes and parsed as part
 * of a whole shape tag, and style objects filled in by hand are sampled, turned into bitmaps or
 * drawn. In the parsing tests a second record with known values follows the one under test, so a
 * reader that takes a byte too many or too few is noticed. The drawing tests look at what a
 * ShapeRecorder kept. It is never passed to the code under test, so it must be constructed before
 * anything is drawn or any bitmap is made.
 */
#include <gtest/gtest.h>

#include "shape_test_support.h"

using namespace kxswf;
using shapetest::ShapeRecorder;
using swfwriter::BitWriter;
using swfwriter::Bytes;

namespace
{
// A DefineShape body: id, bound, the given fill and line style bytes, and a
// one-edge path that uses fill 1 and, when there is one, line 1.
Bytes shape_with_styles(int code, const Bytes& fills, const Bytes& lines, int line_count)
{
    BitWriter w;
    w.u16(1);
    w.rect({0, 100, 0, 100});
    // DefineShape4 has a second rectangle, the edge bounds, and a flag byte ahead of its styles.
    if (code == 83) {
        w.rect({0, 100, 0, 100});
        w.u8(0);
    }
    w.bytes(fills);
    w.bytes(lines);
    // The widths of the style indices come first: 2 bits for fills, and 2 or 0 bits for lines.
    // With a width of 0 no line index may be written further down.
    w.ub(2, 4);
    w.ub(line_count > 0 ? 2 : 0, 4);
    w.ub(0, 1);
    // From the high bit the flags are new styles, line, fill 1, fill 0 and move. So 0b01011 sets
    // line, fill 0 and move, and 0b00011 leaves out the line. The values must follow in the order
    // move, fill, line.
    w.ub(line_count > 0 ? 0b01011 : 0b00011, 5);
    w.ub(2, 5);
    w.sb(0, 2);
    w.sb(0, 2);
    w.ub(1, 2);
    if (line_count > 0)
        w.ub(1, 2);
    w.ub(0b11, 2); // straight edge
    // The field stores the width less 2, so 5 means 7 bits, which hold -64 to 63 and therefore the
    // 50 below.
    w.ub(5, 4);    // 7 bits
    w.ub(0, 1);
    w.ub(0, 1); // horizontal
    w.sb(50, 7);
    // A zero type bit and five zero flags form the end record.
    w.ub(0, 6);
    return w.data();
}

// Wraps one fill record in a complete shape, parses it and returns the style by value, since the
// shape itself is released on return. The optional result is 1 if the second fill was found intact
// and 0 otherwise.
fill_style read_one_fill(int code, const Bytes& record, int* next_type = nullptr)
{
    // The record, then a solid fill, so that a record's length is checked.
    BitWriter f;
    f.u8(2);
    f.bytes(record);
    f.u8(0x00);
    f.u8(9);
    f.u8(8);
    f.u8(7);
    // Colours carry alpha from DefineShape3 (code 32) on. Before that a fourth byte would be read
    // as the start of the line styles.
    if (code >= 32)
        f.u8(6);
    BitWriter l;
    l.u8(0);
    smart_ptr<shape_character_def> s = shapetest::read_shape(code, shape_with_styles(code, f.data(), l.data(), 0));
    EXPECT_EQ(s->m_fill_styles.size(), 2);
    if (next_type)
        *next_type = s->m_fill_styles[1].m_color.r == 9 && s->m_fill_styles[1].m_color.g == 8 ? 1 : 0;
    return s->m_fill_styles[0];
}
} // namespace

TEST(FillStyles, ReadEachKindAndLeaveTheNextRecordInPlace)
{
    ShapeRecorder rec;
    struct kind_case
    {
        const char* name;
        int code;
        Bytes record;
        int type;
        int stops;
        const char* color;
    };
    BitWriter solid2, solid3, lin, lin_empty, focal, bitmap;
    solid2.u8(0x00);
    solid2.rgb({10, 20, 30, 40});
    solid3.u8(0x00);
    solid3.rgba({10, 20, 30, 40});
    lin.u8(0x10);
    lin.matrix({});
    // The low four bits are the count: 0x32 & 0x0F is 2. Taken whole, the byte would ask for 50
    // stops.
    lin.u8(0x32); // spread bits set, 2 stops
    lin.u8(0);
    lin.rgb({1, 2, 3, 255});
    lin.u8(255);
    lin.rgb({4, 5, 6, 255});
    lin_empty.u8(0x10);
    lin_empty.matrix({});
    lin_empty.u8(0x30);
    focal.u8(0x13);
    focal.matrix({});
    focal.u8(0x02);
    focal.u8(0);
    focal.rgba({1, 1, 1, 1});
    focal.u8(255);
    focal.rgba({2, 2, 2, 2});
    // The focal point is a 16-bit 8.8 value behind the stops. Left unread, it would shift the next
    // fill by two bytes.
    focal.fixed8(0.5);
    bitmap.u8(0x41);
    bitmap.u16(77);
    bitmap.matrix({});
    // RGB colours get alpha 255, so 10, 20, 30 reads as 0a141eff, while an alpha of 40 shows as
    // 28. A gradient takes the colour of its first stop, and styles without a colour of their own
    // stay white.
    const kind_case cases[] = {
        {"solid, RGB in DefineShape2", 22, solid2.data(), 0x00, 0, "0a141eff"},
        {"solid, RGBA in DefineShape3", 32, solid3.data(), 0x00, 0, "0a141e28"},
        {"linear, 2 stops", 22, lin.data(), 0x10, 2, "010203ff"},
        {"linear, no stops", 22, lin_empty.data(), 0x10, 0, "ffffffff"},
        {"focal, read and dropped", 83, focal.data(), 0x13, 0, "ffffffff"},
        {"clipped bitmap of an unknown id", 32, bitmap.data(), 0x41, 0, "ffffffff"},
    };
    for (const kind_case& c : cases) {
        int next_ok = 0;
        const fill_style fs = read_one_fill(c.code, c.record, &next_ok);
        EXPECT_EQ(next_ok, 1) << c.name;
        EXPECT_EQ(fs.m_type, c.type) << c.name;
        EXPECT_EQ(fs.m_gradients.size(), c.stops) << c.name;
        char color[16];
        snprintf(color, sizeof color, "%02x%02x%02x%02x", fs.m_color.r, fs.m_color.g, fs.m_color.b, fs.m_color.a);
        EXPECT_STREQ(color, c.color) << c.name;
    }
}

TEST(FillStyles, SampleGradientBetweenStops)
{
    fill_style fs;
    fs.m_type = fill_style::LINEAR_GRADIENT;
    fs.m_gradients.resize(4);
    // Stops 1 and 2 share ratio 100, so there is no distance between them to divide by. At 55 the
    // share is (55 - 10) / 90 = 0.5 of the way from 0 to 200, hence 100. At 150 it is half way
    // from 50 to 100, hence 75.
    const int ratios[4] = {10, 100, 100, 200};
    const uint8_t reds[4] = {0, 200, 50, 100};
    for (int i = 0; i < 4; ++i) {
        fs.m_gradients[i].m_ratio = static_cast<uint8_t>(ratios[i]);
        fs.m_gradients[i].m_color = rgba(reds[i], 0, 0, 255);
    }
    const int cases[][2] = {
        {0, 0},     // below the first stop
        {10, 0},    // on the first stop
        {55, 100},  // halfway up to stop 1
        {100, 200}, // two stops on one ratio: the earlier one
        {150, 75},  // between stops 2 and 3
        {200, 100}, // on the last stop
        {255, 100}, // past the last stop
    };
    for (const auto& c : cases)
        EXPECT_EQ(fs.sample_gradient(c[0]).r, c[1]) << c[0];
}

TEST(FillStyles, GradientBitmapsHoldTheSampledStops)
{
    ShapeRecorder rec;
    fill_style fs;
    // Black at 0 and white at 255 make each sampled channel equal to its ratio, so pixel values
    // can be read as positions.
    fs.m_gradients.resize(2);
    fs.m_gradients[0].m_ratio = 0;
    fs.m_gradients[0].m_color = rgba(0, 0, 0, 255);
    fs.m_gradients[1].m_ratio = 255;
    fs.m_gradients[1].m_color = rgba(255, 255, 255, 255);

    fs.m_type = fill_style::LINEAR_GRADIENT;
    smart_ptr<bitmap_info> linear(fs.create_gradient_bitmap());
    fs.m_type = fill_style::RADIAL_GRADIENT;
    smart_ptr<bitmap_info> radial(fs.create_gradient_bitmap());
    ASSERT_EQ(rec.images.size(), 2u);
    const std::vector<uint8_t>& lin = rec.images[0];
    ASSERT_EQ(lin.size(), 256u * 8 * 4);
    // The linear bitmap is 256 wide and 8 high, with column x holding ratio x in every row
    // checked: column 64 of the first and column 200 of the last.
    EXPECT_EQ(lin[64 * 4], 64);
    EXPECT_EQ(lin[(7 * 256 + 200) * 4], 200);
    const std::vector<uint8_t>& rad = rec.images[1];
    ASSERT_EQ(rad.size(), 64u * 64 * 4);
    // The corners lie farther from the centre than the edges do, so they are held at the last
    // stop.
    for (int p : {0, 63, 63 * 64, 64 * 64 - 1})
        EXPECT_EQ(rad[p * 4], 255) << "corner " << p;
    // The centre falls between these four pixels, each about 0.71 pixel away from it: 0.71 / 32 *
    // 255 is 5.6, cut to 5.
    for (int p : {31 * 64 + 31, 31 * 64 + 32, 32 * 64 + 31, 32 * 64 + 32})
        EXPECT_EQ(rad[p * 4], 5) << "centre " << p;

    // No stops: no bitmap, and the style draws nothing.
    fill_style empty;
    empty.m_type = fill_style::LINEAR_GRADIENT;
    EXPECT_EQ(empty.create_gradient_bitmap(), nullptr);
    EXPECT_FALSE(empty.apply(0, 1.0f));
}

TEST(FillStyles, BitmapFillsRepeatOrClampByKind)
{
    // A character that hands out one bitmap. It returns a raw pointer, so the smart pointer member
    // has to keep the bitmap alive.
    struct bitmap_def : bitmap_character_def
    {
        bitmap_def() : bitmap_character_def(nullptr), bi(new (swf::MEMHINT_DEFAULT) bitmap_info()) {}
        bitmap_info* get_bitmap_info() override { return bi.get_ptr(); }
        smart_ptr<bitmap_info> bi;
    };
    ShapeRecorder rec;
    smart_ptr<bitmap_def> def(new (swf::MEMHINT_DEFAULT) bitmap_def());
    // The low bit of the kind decides: even kinds repeat, odd ones clamp.
    const std::pair<int, const char*> cases[] = {{0x40, "repeat"}, {0x41, "clamp"}, {0x42, "repeat"}, {0x43, "clamp"}};
    for (const auto& c : cases) {
        fill_style fs;
        fs.m_type = c.first;
        fs.m_bitmap_character = def.get_ptr();
        short pts[6] = {0, 0, 10, 0, 0, 10};
        mesh m;
        m.m_triangle_list.resize(6);
        for (int i = 0; i < 6; ++i)
            m.m_triangle_list[i] = pts[i];
        // Emptied for each kind, so the size check counts this display() alone.
        rec.draws.clear();
        m.display(fs, 1.0f);
        ASSERT_EQ(rec.draws.size(), 1u);
        EXPECT_EQ(rec.draws[0].style, std::string("bitmap 0 ") + c.second) << c.first;
    }
    // Without a bitmap character, or with an unknown kind, the mesh is not
    // drawn at all (it would take the previous style).
    for (int type : {0x41, 0x20}) {
        fill_style fs;
        fs.m_type = type;
        mesh m;
        // Three zero vertices make the mesh non-empty, so a missing draw is due to the style.
        m.m_triangle_strip.resize(6);
        rec.draws.clear();
        m.display(fs, 1.0f);
        EXPECT_TRUE(rec.draws.empty()) << type;
    }
}

TEST(LineStyles, LineStyle2ReadsCapsJoinsMiterAndFill)
{
    struct line_case
    {
        const char* name;
        Bytes record;
        uint16_t miter;
        bool has_fill;
        const char* color;
    };
    BitWriter miter, filled, plain;
    // The width is followed by 16 flag bits, here 2 + 2 + 4 + 5 + 1 + 2. Each record must fill
    // them exactly for the bytes behind to line up.
    miter.u16(40);
    miter.ub(1, 2);
    miter.ub(2, 2); // miter join
    miter.ub(0, 4);
    miter.ub(0, 5);
    miter.ub(1, 1); // no close
    miter.ub(2, 2);
    // The miter limit is present only with join 2. It is kept as the raw 8.8 value, so 3.0 is
    // expected as 0x300.
    miter.fixed8(3.0);
    miter.rgba({1, 2, 3, 4});
    filled.u16(40);
    filled.ub(0, 2);
    filled.ub(0, 2);
    filled.ub(1, 1); // has fill
    filled.ub(0, 3);
    filled.ub(0, 8);
    // With the fill flag set, a whole fill style stands where the colour would be, so the line's
    // own colour is never read.
    filled.u8(0x00);
    filled.rgba({9, 9, 9, 9});
    plain.u16(40);
    plain.u16(0);
    plain.rgba({5, 6, 7, 8});
    const line_case cases[] = {
        {"miter join", miter.data(), 0x300, false, "01020304"},
        {"filled: colour stays white", filled.data(), 0, true, "ffffffff"},
        {"plain", plain.data(), 0, false, "05060708"},
    };
    for (const line_case& c : cases) {
        BitWriter lines;
        lines.u8(2);
        lines.bytes(c.record);
        lines.u16(20);
        lines.u16(0);
        lines.rgba({7, 7, 7, 7});
        BitWriter fills;
        fills.u8(0);
        // LineStyle2 records occur only in DefineShape4, hence code 83.
        smart_ptr<shape_character_def> s =
            shapetest::read_shape(83, shape_with_styles(83, fills.data(), lines.data(), 2));
        ASSERT_EQ(s->m_line_styles.size(), 2) << c.name;
        const line_style& ls = s->m_line_styles[0];
        EXPECT_EQ(ls.m_width, 40) << c.name;
        EXPECT_EQ(ls.m_miter_limit_factor, c.miter) << c.name;
        EXPECT_EQ(ls.m_has_fill, c.has_fill) << c.name;
        char color[16];
        snprintf(color, sizeof color, "%02x%02x%02x%02x", ls.m_color.r, ls.m_color.g, ls.m_color.b, ls.m_color.a);
        EXPECT_STREQ(color, c.color) << c.name;
        EXPECT_EQ(s->m_line_styles[1].m_width, 20) << c.name;
        EXPECT_EQ(s->m_line_styles[1].m_color.r, 7) << c.name;
    }
}
