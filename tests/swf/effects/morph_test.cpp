/*
 * Tests morph shapes by building their tag bytes in memory, loading them into a
 * morph2_character_def and reading back what set_ratio_shape makes of the paths, styles and
 * bounds. shape_records supplies the start and end outlines, MorphBody joins them with the paired
 * styles into a tag body, and LoadedMorph parses that body and notes how much of it was consumed.
 * The mesh test goes one step further and displays a character instance. The pixel test leaves the
 * process: it has the runner tool draw a halfway morph and a hand-averaged plain shape, then
 * compares the two images.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RecordingRenderHandler.h"
#include "ToolRun.h"
#include "character.h"
#include "morph2_character_def.h"
#include "player.h"
#include "../player/player_test_support.h"

using namespace kxswf;
using player_test::ByteStream;
using player_test::Bytes;
namespace sw = swfwriter;

namespace
{
// The SHAPE part (style bit counts and records) of a shape drawn by f, with
// fills and lines style slots so that the records carry style bits.
template <class F>
Bytes shape_records(int fills, int lines, F draw)
{
    // Used twice, so that the empty shape and the drawn one share bounds and styles and thus the
    // bytes before their records. The bounds are fixed here rather than taken from the drawing,
    // which keeps that prefix the same length for both.
    auto builder = [&]() {
        sw::ShapeBuilder b(32, sw::Rect{0, 1000, 0, 1000});
        for (int i = 0; i < fills; ++i)
            b.add_fill(sw::Rgba{});
        for (int i = 0; i < lines; ++i)
            b.add_line(20, sw::Rgba{});
        return b;
    };
    sw::ShapeBuilder empty = builder();
    // With nothing drawn, the records are one byte of bit counts (4 bits for fills, 4 for lines)
    // and one byte for the padded 6-bit end record. The rest of the body is id, bounds and styles,
    // which a morph stores elsewhere.
    const size_t prefix = empty.body(1).size() - 2;
    sw::ShapeBuilder b = builder();
    draw(b);
    const Bytes body = b.body(1);
    return Bytes(body.begin() + static_cast<std::ptrdiff_t>(prefix), body.end());
}

// Body of a DefineMorphShape tag (46) or DefineMorphShape2 tag (84). Tests fill in styles, start
// and end; the counts written to styles must agree with those passed to shape_records, or the
// style bits in the records would name other slots.
struct MorphBody
{
    int code = 46;
    sw::BitWriter styles; // fill count, fills, line count, lines
    Bytes start, end;

    // The bounds are constants whatever the outlines are: 100 by 100 at the start and 300 by 500
    // at the end, so halfway they come to 200 by 300. Tag 84 has a second pair for the edges
    // without their strokes, then a flag byte.
    Bytes body(int id)
    {
        sw::BitWriter w;
        w.u16(static_cast<uint32_t>(id));
        w.rect(sw::Rect{0, 100, 0, 100});
        w.rect(sw::Rect{0, 300, 0, 500});
        if (code == 84) {
            w.rect(sw::Rect{0, 100, 0, 100});
            w.rect(sw::Rect{0, 300, 0, 500});
            w.u8(0x03); // non-scaling and scaling strokes
        }
        const Bytes& s = styles.data();
        // Distance from just after this field to the end shape's records, so it spans the styles
        // and the start records but not the field itself.
        w.u32(static_cast<uint32_t>(s.size() + start.size()));
        w.bytes(s);
        w.bytes(start);
        w.bytes(end);
        return w.data();
    }
};

// Parses a MorphBody the way a movie loader would and keeps the results for the test. The player
// is declared before the definition so that the definition is released first.
struct LoadedMorph
{
    smart_ptr<player> p = new player;
    smart_ptr<morph2_character_def> def;
    int used = 0, size = 0;

    LoadedMorph(MorphBody& m)
    {
        const Bytes body = m.body(1);
        ByteStream s(sw::tag(m.code, body, true));
        s.in.open_tag();
        // The character id is taken off the stream here, because read() starts at the fields
        // behind it.
        s.in.read_u16();
        def = new morph2_character_def(p.get_ptr());
        def->read(&s.in, m.code, true, nullptr);
        // The position counts from the start of the tag, whose long header takes 6 bytes: a 16-bit
        // code and a 32-bit length. What is left includes the 2 id bytes, so it compares directly
        // with the body size.
        used = s.in.get_position() - 6;
        size = static_cast<int>(body.size());
    }
};

// A solid fill in a morph is type 0 followed by the start colour and the end colour, both with
// alpha.
void solid_pair(sw::BitWriter& w, sw::Rgba a, sw::Rgba b)
{
    w.u8(0x00);
    w.rgba(a);
    w.rgba(b);
}

// Four edges from the origin: right, down, left and up again. Edge 1 therefore ends at (size,
// size), which is why tests look at m_edges[1] to see both coordinates move. The last argument
// names line style 1.
void square(sw::ShapeBuilder& b, int32_t size, int fill)
{
    b.polygon({0, 0, size, 0, size, size, 0, size}, fill, 0, 1);
}
} // namespace

TEST(Morph, InterpolatesStylesEdgesAndBounds)
{
    MorphBody m;
    m.styles.u8(1);
    solid_pair(m.styles, sw::Rgba{0, 0, 0, 255}, sw::Rgba{200, 100, 50, 55});
    m.styles.u8(1);
    // Both widths come before both colours, unlike a fill, where the colours follow the type at
    // once.
    m.styles.u16(20);
    m.styles.u16(41);
    m.styles.rgba(sw::Rgba{0, 0, 0, 0});
    m.styles.rgba(sw::Rgba{10, 20, 30, 40});
    m.start = shape_records(1, 1, [](sw::ShapeBuilder& b) { square(b, 100, 1); });
    m.end = shape_records(1, 1, [](sw::ShapeBuilder& b) { square(b, 300, 1); });
    LoadedMorph l(m);
    EXPECT_EQ(l.used, l.size);
    morph2_character_def& d = *l.def;
    ASSERT_EQ(d.get_fill_styles().size(), 1);
    ASSERT_EQ(d.get_line_styles().size(), 1);
    ASSERT_EQ(d.get_paths().size(), 1);

    d.set_ratio_shape(0.5f);
    // Halfway between 20 and 41 is 30.5, so the odd end width shows that widths are rounded up
    // here and not cut to 30.
    EXPECT_EQ(d.get_line_styles()[0].get_width(), 31);
    const rgba lc = d.get_line_styles()[0].get_color();
    EXPECT_EQ((std::vector<int>{lc.r, lc.g, lc.b, lc.a}), (std::vector<int>{5, 10, 15, 20}));
    const rgba fc = d.get_fill_styles()[0].get_color();
    // Red goes 0 to 200, giving 100, while alpha runs downwards from 255 to 55, giving 155; a
    // falling channel has to work as well as a rising one.
    EXPECT_EQ((std::vector<int>{fc.r, fc.g, fc.b, fc.a}), (std::vector<int>{100, 50, 25, 155}));
    EXPECT_FLOAT_EQ(d.m_bound.x_max, 200);
    EXPECT_FLOAT_EQ(d.m_bound.y_max, 300);
    // This reference is read again after the later ratio changes, so the test also depends on
    // set_ratio_shape updating the edges in place instead of rebuilding the path array.
    const path& p = d.get_paths()[0];
    EXPECT_FLOAT_EQ(p.m_edges[1].m_ax, 200);
    EXPECT_FLOAT_EQ(p.m_edges[1].m_ay, 200);

    // At 0 the start shape with its fill sides exchanged; at 1 the end's
    // coordinates.
    d.set_ratio_shape(0.0f);
    const path& s = l.def->get_start_shape()->get_paths()[0];
    EXPECT_EQ(p.m_fill0, s.m_fill1);
    EXPECT_EQ(p.m_fill1, s.m_fill0);
    EXPECT_FLOAT_EQ(p.m_edges[1].m_ax, 100);
    d.set_ratio_shape(1.0f);
    EXPECT_FLOAT_EQ(p.m_edges[1].m_ax, 300);
}

TEST(Morph, EdgesPairInOrderAcrossPathsAndOnlyWithExistingEdges)
{
    // Start: one path of four edges. End: two paths of two edges each.
    MorphBody split;
    // No fills and no lines: the case is about geometry, so the records carry no style bits.
    split.styles.u8(0);
    split.styles.u8(0);
    split.start = shape_records(0, 0, [](sw::ShapeBuilder& b) {
        b.move_to(0, 0);
        b.line_to(100, 0);
        b.line_to(100, 100);
        b.line_to(0, 100);
        b.line_to(0, 0);
    });
    split.end = shape_records(0, 0, [](sw::ShapeBuilder& b) {
        b.move_to(0, 0);
        b.line_to(200, 0);
        b.line_to(200, 200);
        b.move_to(50, 50);
        b.line_to(0, 200);
        b.line_to(0, 0);
    });
    LoadedMorph l(split);
    ASSERT_EQ(l.def->get_end_shape()->get_paths().size(), 2);
    l.def->set_ratio_shape(1.0f);
    const path& p = l.def->get_paths()[0];
    // The morph keeps the path layout of the start shape, one path with four edges, even though
    // the end shape is divided in two.
    ASSERT_EQ(p.m_edges.size(), 4);
    EXPECT_FLOAT_EQ(p.m_edges[2].m_ax, 0); // third edge: the end's second path
    // The x value is 0 in both shapes, so y decides: 200 comes from the end's third edge, while
    // 100 would mean the start edge had found no partner.
    EXPECT_FLOAT_EQ(p.m_edges[2].m_ay, 200);

    // An end shape with fewer edges: the unpaired start edges stay put.
    MorphBody shorter = split;
    shorter.end = shape_records(0, 0, [](sw::ShapeBuilder& b) {
        b.move_to(0, 0);
        b.line_to(200, 0);
    });
    LoadedMorph s(shorter);
    s.def->set_ratio_shape(1.0f);
    // Edge 0 has a partner and moves from 100 to 200. Edges 1 to 3 have none, so even at ratio 1
    // they keep their start coordinates, such as x = 100 for edge 1.
    const path& q = s.def->get_paths()[0];
    EXPECT_FLOAT_EQ(q.m_edges[0].m_ax, 200);
    EXPECT_FLOAT_EQ(q.m_edges[1].m_ax, 100);
    EXPECT_FLOAT_EQ(q.m_edges[3].m_ay, 0);
}

TEST(Morph, StyleRecordsKeepTheStreamInStep)
{
    // DefineMorphShape2: two line styles (one with a fill) are read and
    // dropped; fill kinds 0x13 and 0x42 read their fields.
    MorphBody m;
    m.code = 84;
    m.styles.u8(3);
    solid_pair(m.styles, sw::Rgba{}, sw::Rgba{});
    // This fill has two matrices, a count of 2 and then four ratio and colour entries, because
    // every gradient record holds a start and an end entry. Reading two entries instead of four
    // would put the next fill's type in the wrong place.
    m.styles.u8(0x13);
    m.styles.matrix(sw::Matrix{});
    m.styles.matrix(sw::Matrix{});
    m.styles.u8(2);
    for (int i = 0; i < 4; ++i) {
        m.styles.u8(static_cast<uint32_t>(i * 60));
        m.styles.rgba(sw::Rgba{});
    }
    // The second matrix has a scale and so takes more bits than the first; the reader has to work
    // out the length of both from their own contents.
    m.styles.u8(0x42);
    m.styles.u16(9);
    m.styles.matrix(sw::Matrix{});
    m.styles.matrix(sw::Matrix{2, 2});
    m.styles.u8(2);
    m.styles.u16(20);
    m.styles.u16(40);
    m.styles.u8(0x28); // bit fields from the top: caps 0, join 2 (miter), has fill
    m.styles.u8(0x00);
    // The miter limit is in the stream because the join is 2, and the fill pair takes the place of
    // the two colours because the fill bit is set. The second line style has neither, so a reader
    // that treats both alike loses its place.
    m.styles.u16(3);
    solid_pair(m.styles, sw::Rgba{}, sw::Rgba{});
    m.styles.u16(10);
    m.styles.u16(10);
    m.styles.u16(0);
    m.styles.rgba(sw::Rgba{});
    m.styles.rgba(sw::Rgba{});
    m.start = shape_records(3, 2, [](sw::ShapeBuilder& b) { square(b, 100, 2); });
    m.end = shape_records(3, 2, [](sw::ShapeBuilder& b) { square(b, 300, 2); });
    LoadedMorph l(m);
    // Equal counts show that dropping the line styles still consumed their bytes; the edge checked
    // at ratio 1 below shows that the records behind them were found too.
    EXPECT_EQ(l.used, l.size);
    EXPECT_EQ(l.def->get_fill_styles().size(), 3);
    EXPECT_EQ(l.def->get_line_styles().size(), 0);
    EXPECT_EQ(l.def->get_start_shape()->get_line_styles().size(), 0);
    EXPECT_TRUE(l.def->m_uses_nonscaling_strokes && l.def->m_uses_scaling_strokes);
    ASSERT_EQ(l.def->get_paths().size(), 1);
    l.def->set_ratio_shape(1.0f);
    EXPECT_FLOAT_EQ(l.def->get_paths()[0].m_edges[1].m_ay, 300);
    // The paths name line style 1, which the morph does not have: none.
    EXPECT_EQ(l.def->get_paths()[0].m_line, 0);

    // A fill count of 0xFF, then the u16 300.
    MorphBody many;
    many.styles.u8(0xFF);
    // 300 does not fit the one-byte count, so 0xFF announces the wider one. At 9 bytes a fill the
    // styles take 1 + 2 + 2700 + 1 = 2704 bytes, and a misread count would show up in used.
    many.styles.u16(300);
    for (int i = 0; i < 300; ++i)
        solid_pair(many.styles, sw::Rgba{}, sw::Rgba{});
    many.styles.u8(0);
    many.start = shape_records(0, 0, [](sw::ShapeBuilder&) {});
    many.end = many.start;
    LoadedMorph lm(many);
    EXPECT_EQ(lm.def->get_fill_styles().size(), 300);
    EXPECT_EQ(lm.used, lm.size);
}

TEST(Morph, OneMeshPerChangeOfRatio)
{
    // It is not handed to anything below, so constructing it has to be enough to receive the
    // render calls. Declared first, it outlives the definition and the instance.
    kxswftest::RecordingRenderHandler handler;
    MorphBody m;
    m.styles.u8(1);
    solid_pair(m.styles, sw::Rgba{255, 0, 0, 255}, sw::Rgba{0, 0, 255, 255});
    m.styles.u8(0);
    m.start = shape_records(1, 0, [](sw::ShapeBuilder& b) { square(b, 100, 1); });
    m.end = shape_records(1, 0, [](sw::ShapeBuilder& b) { square(b, 300, 1); });
    LoadedMorph l(m);
    smart_ptr<character> inst = l.def->create_character_instance(nullptr, 1);
    // Counted from here, so that meshes built while loading or creating the instance do not
    // matter.
    const int builds0 = l.def->get_mesh_builds();
    inst->set_ratio(0.5f);
    l.def->display(inst.get_ptr());
    l.def->display(inst.get_ptr());
    EXPECT_EQ(l.def->get_mesh_builds() - builds0, 1);
    // Three changes add three builds to the first one. The return to 0.5 and then to 0.25 counts
    // as well, so a mesh is kept for the current ratio and not for those seen before.
    for (float r : {0.25f, 0.5f, 0.25f}) {
        inst->set_ratio(r);
        l.def->display(inst.get_ptr());
    }
    EXPECT_EQ(l.def->get_mesh_builds() - builds0, 4);
    EXPECT_FALSE(handler.with_prefix("mesh_strip").empty());
    EXPECT_TRUE(l.def->is(AS_CHARACTER_DEF));
    EXPECT_FALSE(l.def->is(AS_SPRITE));
}

namespace
{
// Returns tightly packed RGBA rows, or an empty vector on failure. Callers should test for
// emptiness and not the sizes, since w and h are already set when decoding the pixels fails.
std::vector<uint8_t> read_png_rgba(const std::string& path, int* w, int* h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> out;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    // The format must be chosen before PNG_IMAGE_SIZE, which works out the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    *w = static_cast<int>(image.width);
    *h = static_cast<int>(image.height);
    out.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr))
        out.clear();
    return out;
}

std::vector<uint8_t> draw_with_runner(const Bytes& movie, const std::string& dir, const std::string& name, int* w,
                                      int* h)
{
    const std::string swf = dir + "/" + name + ".swf", png = dir + "/" + name + ".png";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the runner opens it.
    std::ofstream(swf, std::ios::binary).write(reinterpret_cast<const char*>(movie.data()), movie.size());
    const toolrun::result r = toolrun::run(SWFRUN_TOOL, {"--frames", "1", "--png", png, swf}, dir + "/" + name, 120);
    // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(r.status, 0) << r.err;
    return read_png_rgba(png, w, h);
}
} // namespace

TEST(MorphPixels, HalfwayMorphDrawsLikeTheInterpolatedShape)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (the suite runs under Xvfb)";
    // Start: a square with one curved side; end: a larger square further
    // right. At 0.5 the outline is their average, coordinate by coordinate.
    auto outline = [](sw::ShapeBuilder& b, int x0, int y0, int size, int bulge) {
        b.move_to(x0, y0);
        b.set_styles(1, 0, -1);
        b.line_to(x0 + size, y0);
        b.curve_to(x0 + size + bulge, y0 + size / 2, x0 + size, y0 + size);
        b.line_to(x0, y0 + size);
        b.line_to(x0, y0);
    };
    MorphBody m;
    m.code = 84;
    m.styles.u8(1);
    solid_pair(m.styles, sw::Rgba{255, 0, 0, 255}, sw::Rgba{0, 0, 255, 255});
    m.styles.u8(0);
    m.start = shape_records(1, 0, [&](sw::ShapeBuilder& b) { outline(b, 400, 400, 1600, 800); });
    m.end = shape_records(1, 0, [&](sw::ShapeBuilder& b) { outline(b, 1200, 800, 2400, 0); });
    sw::Movie morph;
    morph.frame = sw::Rect{0, 4000, 0, 4000};
    morph.add(84, m.body(1));
    sw::Placement pl;
    pl.id = 1;
    // The ratio field runs to 65535, so 32768 is as close to one half as it gets.
    pl.ratio = 32768;
    morph.add(26, sw::place_object_2(pl));
    morph.show_frame();

    sw::ShapeBuilder mid(32, sw::Rect{0, 4000, 0, 4000});
    mid.add_fill(sw::Rgba{128, 0, 128, 255});
    // The averages of the two calls above: x (400 + 1200) / 2 = 800, y 600, size 2000 and bulge
    // 400. The curve's control point agrees: x is 2800 and 3600 in the two shapes, and 3200 here.
    outline(mid, 800, 600, 2000, 400);
    sw::Movie shape;
    shape.frame = morph.frame;
    shape.add(32, mid.body(1));
    pl.ratio = -1;
    shape.add(26, sw::place_object_2(pl));
    shape.show_frame();

    char tmpl[] = "/tmp/qbx-morphpx-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const std::vector<uint8_t> a = draw_with_runner(morph.fws(), tmpl, "morph", &w1, &h1);
    const std::vector<uint8_t> b = draw_with_runner(shape.fws(), tmpl, "shape", &w2, &h2);
    // Removed before the assertions, which would leave the test early and keep the directory.
    std::filesystem::remove_all(tmpl);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    int off = 0, coloured = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        bool same = true;
        for (int c = 0; c < 4; ++c)
            same = same && std::abs(int(a[i + c]) - int(b[i + c])) <= 3;
        off += same ? 0 : 1;
        // Counts reference pixels in the exact mixed colour, so that two blank images cannot pass
        // as equal.
        coloured += b[i] == 128 && b[i + 2] == 128 ? 1 : 0;
    }
    EXPECT_GT(coloured, 1000);
    // Edge pixels may round differently where two tessellations meet.
    EXPECT_LE(off, 40) << "of " << a.size() / 4;
}
