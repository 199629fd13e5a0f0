/*
 * Feeds hand-written or built shape records to the reader and checks the resulting paths, styles,
 * hit tests, meshes and cached mesh data. Paths are compared as text, and drawing is checked
 * through a recorder that must exist before display is called. Cache tests move bytes through
 * in-memory files, so written data can be compared, read back or cut short. Tests that need exact
 * geometry or cache contents start from an empty shape and fill in its members directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cache_options.h"
#include "shape_test_support.h"

using namespace kxswf;
using shapetest::ShapeRecorder;
using swfwriter::BitWriter;
using swfwriter::Bytes;
using swfwriter::ShapeBuilder;

namespace
{
// Writes both fills, the line and the start point, then L with an end point or C with a control
// and an end point. Unlike rounded output, %g keeps fractions visible.
std::string path_text(const path& p)
{
    char buf[256];
    snprintf(buf, sizeof buf, "%d %d %d (%g,%g)%s", p.m_fill0, p.m_fill1, p.m_line, p.m_ax, p.m_ay,
             p.m_new_shape ? " new" : "");
    std::string s = buf;
    for (int i = 0; i < p.m_edges.size(); ++i) {
        const edge& e = p.m_edges[i];
        // The straight format uses two numbers and ignores the two left over, so the end point has
        // to come first in that case.
        snprintf(buf, sizeof buf, e.is_straight() ? " L%g,%g" : " C%g,%g,%g,%g", e.is_straight() ? e.m_ax : e.m_cx,
                 e.is_straight() ? e.m_ay : e.m_cy, e.m_ax, e.m_ay);
        s += buf;
    }
    return s;
}

std::vector<std::string> paths_of(const shape_character_def& s)
{
    std::vector<std::string> out;
    for (int i = 0; i < s.m_paths.size(); ++i)
        out.push_back(path_text(s.m_paths[i]));
    return out;
}

// The fill is on the first side and the second is 0; the stroke is 40 twips wide.
smart_ptr<shape_character_def> square_shape(int code = 22)
{
    ShapeBuilder b(code, {0, 2000, 0, 2000});
    const int fill = b.add_fill({255, 0, 0, 255});
    const int line = b.add_line(40, {0, 0, 255, 255});
    b.polygon({0, 0, 2000, 0, 2000, 2000, 0, 2000}, fill, 0, line);
    return shapetest::read_shape(code, b.body(1));
}

smart_ptr<shape_character_def> empty_shape()
{
    return smart_ptr<shape_character_def>(new (swf::MEMHINT_DEFAULT) shape_character_def(nullptr));
}

// A pixel scale that makes the shape's wanted tolerance exactly t at scale 1.
float pixel_scale_for(float t)
{
    // Starts near the answer and steps one float at a time until the division and multiplication
    // give exactly t. The cache cases sit right on limits such as 24 = 3 * 8, where a rounding
    // error would change which set is picked.
    float ps = 20.0f / t;
    while (20.0f / 1.0f / ps * get_curve_max_pixel_error() > t)
        ps = std::nextafter(ps, 1e9f);
    while (20.0f / 1.0f / ps * get_curve_max_pixel_error() < t)
        ps = std::nextafter(ps, 0.0f);
    return ps;
}

Bytes file_bytes(kx_file& out)
{
    // The position at the end gives the size; the file is then rewound so that the read starts at
    // the first byte.
    out.go_to_end();
    Bytes b(static_cast<size_t>(out.tell()));
    out.set_position(0);
    out.read_bytes(b.data(), static_cast<int32_t>(b.size()));
    return b;
}

// Cached data of one mesh set per tolerance, each with one line strip
// whose point says which set drew.
Bytes cache_bytes(const std::vector<float>& tolerances)
{
    kx_file out(kx_file::memory_buffer);
    out.write_le32(static_cast<uint32_t>(tolerances.size()));
    for (float t : tolerances) {
        // The tolerance is stored as its raw float bits, so it comes back unchanged.
        uint32_t bits;
        std::memcpy(&bits, &t, 4);
        out.write_le32(bits);
        out.write_le32(1); // layers
        out.write_le32(0); // mesh slots
        out.write_le32(1); // line strips
        out.write_le32(0); // style
        out.write_le32(2);
        // The marker is the tolerance times 100: the set for 8 draws at x = 800 and the one for 2
        // at x = 200.
        out.write_le16(static_cast<uint16_t>(t * 100));
        out.write_le16(0);
    }
    return file_bytes(out);
}

Bytes write_cache(shape_character_def& s)
{
    kx_file out(kx_file::memory_buffer);
    s.output_cached_data(&out, cache_options());
    return file_bytes(out);
}

void read_cache(shape_character_def& s, Bytes b)
{
    kx_file in(kx_file::memory_buffer, static_cast<int32_t>(b.size()), b.data());
    s.input_cached_data(&in);
}
} // namespace

TEST(ShapeReader, RecordsBecomePathsWithOffsetStyles)
{
    // Styles 1 and 2, a path, new styles (two more fills), a path with fill 1
    // of the new arrays, then a move with no edges.
    BitWriter w;
    w.u16(1);
    w.rect({0, 100, 0, 100});
    w.u8(2);
    for (int i = 0; i < 2; ++i) {
        w.u8(0);
        w.rgb({1, 2, 3, 255});
    }
    w.u8(0);
    // Fill indices take 2 bits from here on and line indices none.
    w.ub(2, 4);
    w.ub(0, 4);
    w.ub(0b000011, 6); // move, fill 0
    w.ub(5, 5);
    w.sb(10, 5);
    w.sb(-10, 5);
    w.ub(2, 2);
    w.ub(0b11, 2); // straight
    // The stored width is two less than the real one, so 3 means 5-bit deltas. The move to 10,-10
    // plus 7 across gives 17,-10.
    w.ub(3, 4);
    w.ub(0, 2); // horizontal
    w.sb(7, 5);
    w.ub(0b11, 2);
    w.ub(3, 4);
    w.ub(1, 2); // vertical
    w.sb(-3, 5);
    // Control and end deltas add up: from 17,-13 the control is 18,-11 and the end is 21,-7.
    w.ub(0b10, 2); // curve
    w.ub(2, 4);
    w.sb(1, 4);
    w.sb(2, 4);
    w.sb(3, 4);
    w.sb(4, 4);
    w.ub(0b011100, 6); // new styles, fill 1 (of the earlier arrays), line (ignored: 0 bits)
    // This index is read before the new arrays arrive, so it stays 1 and still names the first of
    // the earlier fills.
    w.ub(1, 2);
    w.u8(2);
    for (int i = 0; i < 2; ++i) {
        w.u8(0);
        w.rgb({4, 5, 6, 255});
    }
    w.u8(0);
    w.ub(2, 4);
    w.ub(0, 4);
    // Two fills were already stored, so index 2 of the new arrays becomes 2 + 2 = 4.
    w.ub(0b000010, 6); // fill 0: the second of the new arrays
    w.ub(2, 2);
    w.ub(0b11, 2);
    w.ub(0, 4);
    w.ub(1, 2);
    w.sb(1, 2);
    // The trailing move adds no path to the expected list, since no edge follows it.
    w.ub(0b000001, 6); // move to, nothing drawn after it
    w.ub(2, 5);
    w.sb(0, 2);
    w.sb(0, 2);
    w.ub(0, 6);
    smart_ptr<shape_character_def> s = shapetest::read_shape(22, w.data());
    EXPECT_EQ(s->m_fill_styles.size(), 4);
    // The edgeless path marked new stands where the style arrays changed. The last path starts at
    // 21,-7, where the pen was left.
    EXPECT_EQ(paths_of(*s), std::vector<std::string>({"2 0 0 (10,-10) L17,-10 L17,-13 C18,-11,21,-7", "0 0 0 (0,0) new",
                                                      "4 1 0 (21,-7) L21,-6"}));
}

TEST(ShapeReader, StyleCountsAndShape4Header)
{
    struct count_case
    {
        int code;
        bool fill_ext, line_ext;
        int fills, lines;
    };
    // A count byte of 255: DefineShape reads 255 fills; later versions and
    // every line array read a 16-bit count after it.
    const count_case cases[] = {{2, false, true, 255, 256}, {22, true, true, 256, 256}, {83, true, true, 256, 1}};
    for (const count_case& c : cases) {
        BitWriter w;
        w.u16(1);
        w.rect({0, 40, 0, 40});
        if (c.code == 83) {
            w.rect({1, 39, 2, 38});
            // Both low bits are set, which is why both stroke flags are expected for code 83.
            w.u8(0x03);
        }
        w.u8(255);
        if (c.fill_ext)
            w.u16(256);
        for (int i = 0; i < c.fills; ++i) {
            w.u8(0);
            // Codes 32 and 83 carry an alpha byte in their colours, the earlier ones do not. A
            // wrong choice here would shift everything after it.
            c.code >= 32 ? w.rgba({}) : w.rgb({});
        }
        w.u8(c.lines == 1 ? 1 : 255);
        if (c.lines != 1)
            w.u16(256);
        for (int i = 0; i < c.lines; ++i) {
            w.u16(20);
            // Line styles of code 83 have 16 more bits between the width and the colour.
            if (c.code == 83)
                w.u16(0);
            c.code >= 32 ? w.rgba({}) : w.rgb({});
        }
        // Zero index widths followed by an end record leave the shape without paths, so the test
        // is about the header and the counts.
        w.ub(0, 8);
        w.ub(0, 6);
        smart_ptr<shape_character_def> s = shapetest::read_shape(c.code, w.data());
        EXPECT_EQ(s->m_fill_styles.size(), c.fills) << c.code;
        EXPECT_EQ(s->m_line_styles.size(), c.lines) << c.code;
        EXPECT_EQ(s->m_paths.size(), 0) << c.code;
        EXPECT_EQ(s->m_uses_scaling_strokes, c.code == 83);
        EXPECT_EQ(s->m_uses_nonscaling_strokes, c.code == 83);
        EXPECT_EQ(s->m_edge_bound.x_min, c.code == 83 ? 1.0f : 0.0f);
    }
}

TEST(ShapeReader, CountsBeyondTheTagAndCutRecordsStopAtTheTagEnd)
{
    BitWriter w;
    w.u16(1);
    w.rect({0, 40, 0, 40});
    w.u8(255);
    w.u16(65535); // far more fills than the tag holds
    w.u8(0);
    w.rgb({});
    smart_ptr<shape_character_def> s = shapetest::read_shape(22, w.data());
    // The tag holds one complete fill, so the reader must stop at its end instead of adding 65535
    // entries.
    EXPECT_LE(s->m_fill_styles.size(), 4);

    // The square's records cut in the middle: the edges read so far survive.
    ShapeBuilder b(22, {0, 2000, 0, 2000});
    const int fill = b.add_fill({255, 0, 0, 255});
    b.polygon({0, 0, 2000, 0, 2000, 2000, 0, 2000}, fill, 0, -1);
    const Bytes body = b.body(1);
    // Every shorter prefix is wrapped in a tag of its own length, so the cut falls in the id, the
    // bounds, the styles and the edges in turn.
    for (size_t cut = 1; cut < body.size(); ++cut) {
        Bytes part(body.begin(), body.begin() + static_cast<long>(cut));
        int end = 0;
        smart_ptr<shape_character_def> t = shapetest::read_shape_tag(swfwriter::tag(22, part, true), &end);
        EXPECT_LE(t->m_paths.size(), 1) << cut;
    }
}

TEST(ShapeHitTest, EvenOddPerPathInsideTheStoredBound)
{
    smart_ptr<shape_character_def> s = empty_shape();
    // An empty shape has had no bounds read from a tag, so they are set by hand; the hit test
    // looks at them first.
    s->m_bound.x_min = 0;
    s->m_bound.x_max = 100;
    s->m_bound.y_min = 0;
    s->m_bound.y_max = 100;
    // With both fills 0 the path still counts as a hit area, while a first fill of -1 takes it
    // out, as the checks below show.
    path square(10, 10, 0, 0, 1); // only a line style
    const float corners[4][2] = {{90, 10}, {90, 90}, {10, 90}, {10, 10}};
    for (const auto& p : corners)
        square.m_edges.push_back(edge(p[0], p[1], p[0], p[1]));
    s->m_paths.push_back(square);
    EXPECT_TRUE(s->point_test_local(50, 50));
    EXPECT_FALSE(s->point_test_local(95, 50));
    s->m_paths[0].m_fill0 = -1;
    EXPECT_FALSE(s->point_test_local(50, 50));
    s->m_paths[0].m_fill0 = 0;
    // A curved bulge: inside the curve, outside the square.
    path bulge(100, 20, 1, 0, 0);
    // The curve runs from 100,20 to 100,80 and reaches furthest right at its middle, x = 0.25 *
    // 100 + 0.5 * 140 + 0.25 * 100 = 120. So 110,50 is inside and 125,25 is not.
    bulge.m_edges.push_back(edge(140, 50, 100, 80));
    bulge.m_edges.push_back(edge(100, 20, 100, 20));
    s->m_paths.push_back(bulge);
    s->m_bound.x_max = 200;
    EXPECT_TRUE(s->point_test_local(110, 50));
    EXPECT_FALSE(s->point_test_local(125, 25));
    // Outside the stored bound nothing is hit.
    s->m_bound.x_max = 100;
    // This is the point that was hit just before; the stored bound now ends at 100 and rules it
    // out.
    EXPECT_FALSE(s->point_test_local(110, 50));

    // A ray through a vertex where the outline passes straight down counts
    // once: inside the diamond on the height of its right corner.
    smart_ptr<shape_character_def> d = empty_shape();
    d->m_bound.x_max = d->m_bound.y_max = 100;
    path diamond(50, 0, 1, 0, 0);
    const float points[4][2] = {{100, 50}, {50, 100}, {0, 50}, {50, 0}};
    for (const auto& p : points)
        diamond.m_edges.push_back(edge(p[0], p[1], p[0], p[1]));
    d->m_paths.push_back(diamond);
    // If both edges meeting at 100,50 were counted, the two crossings would cancel out and the
    // point would seem to be outside.
    EXPECT_TRUE(d->point_test_local(25, 50));
    // At height 10 the diamond covers x from 40 to 60, so 5 lies outside although it is within the
    // bounds.
    EXPECT_FALSE(d->point_test_local(5, 10));
}

TEST(ShapeMeshes, CoordinatesSaturateAndStrippingJoinsStackedTrapezoids)
{
    // Fractions are cut toward zero on both sides, the limits are symmetric at 32767, and a value
    // that is not a number becomes 0.
    const std::pair<float, int> coords[] = {{40000.7f, 32767}, {-40000.7f, -32767}, {12.9f, 12}, {-12.9f, -12},
                                            {NAN, 0},          {INFINITY, 32767}};
    for (const auto& c : coords)
        EXPECT_EQ(to_mesh_coord(c.first), c.second) << c.first;

    tri_stripper st;
    st.add_trapezoid(point(0, 0), point(10, 0), point(0, 10), point(10, 10));
    // Its top edge is the bottom edge of the first trapezoid, so two new points are enough: 4 + 2
    // = 6.
    st.add_trapezoid(point(0, 10), point(10, 10), point(0, 20), point(10, 20));
    ASSERT_EQ(st.m_strips.size(), 1);
    EXPECT_EQ(st.m_strips[0].size(), 6);
    // A trapezoid pointed at the top never extends a strip.
    st.add_trapezoid(point(0, 20), point(0, 20), point(-5, 30), point(5, 30));
    EXPECT_EQ(st.m_strips.size(), 2);
    array<point> joined;
    // The repeated points make triangles without area, which join two separate strips into one
    // without drawing anything between them.
    st.flush(&joined);
    // 6 + two repeated points + 4.
    EXPECT_EQ(joined.size(), 12);
}

TEST(ShapeMeshes, EveryMeshSetHasOneLayer)
{
    ShapeBuilder lines_only(22, {0, 100, 0, 100});
    const int line = lines_only.add_line(20, {});
    lines_only.polygon({0, 0, 100, 0, 100, 100}, 0, 0, line);
    ShapeBuilder fills_only(22, {0, 100, 0, 100});
    const int fill = fills_only.add_fill({});
    fills_only.polygon({0, 0, 100, 0, 100, 100}, fill, 0, 0);
    struct layer_case
    {
        const char* name;
        smart_ptr<shape_character_def> shape;
        int meshes, strips;
    };
    const layer_case cases[] = {{"lines only", shapetest::read_shape(22, lines_only.body(1)), 0, 1},
                                {"fills only", shapetest::read_shape(22, fills_only.body(1)), 1, 0},
                                {"no paths", empty_shape(), 0, 0}};
    for (const layer_case& c : cases) {
        // Building the set directly leaves out display and the cache. Even a shape without paths
        // must give one layer, so the layer can be indexed below.
        mesh_set ms(c.shape.get_ptr(), 1.0f);
        ASSERT_EQ(ms.m_layers.size(), 1) << c.name;
        EXPECT_EQ(ms.m_layers[0].m_meshes.size(), c.meshes) << c.name;
        EXPECT_EQ(ms.m_layers[0].m_line_strips.size(), c.strips) << c.name;
    }
}

TEST(ShapeMeshes, DrawsFillsBeforeLinesAndSkipsWhatCannotBeDrawn)
{
    ShapeRecorder rec;
    smart_ptr<shape_character_def> s = square_shape();
    s->display(matrix::identity, cxform::identity, 1.0f, s->m_fill_styles, s->m_line_styles);
    ASSERT_EQ(rec.draws.size(), 2u);
    EXPECT_EQ(rec.draws[0].kind, "strip");
    EXPECT_EQ(rec.draws[0].style, "color 0 ff0000ff");
    // The corners go left, right, left, right down the square, the order a triangle strip needs
    // for its two triangles.
    EXPECT_EQ(rec.draws[0].coords, std::vector<short>({0, 0, 2000, 0, 0, 2000, 2000, 2000}));
    EXPECT_EQ(rec.draws[1].kind, "line");
    EXPECT_EQ(rec.draws[1].style, "line 0000ffff 40");
    // Ten values are five points: the four corners and the first one again to close the line.
    EXPECT_EQ(rec.draws[1].coords.size(), 10u);

    // Style arrays shorter than the indices the records named: nothing drawn.
    rec.draws.clear();
    s->display(matrix::identity, cxform::identity, 1.0f, array<fill_style>(), array<line_style>());
    EXPECT_TRUE(rec.draws.empty());

    // A scale too small, or a tolerance that is not a positive number,
    // draws nothing and builds nothing.
    smart_ptr<shape_character_def> t = square_shape();
    matrix tiny;
    tiny.sx = tiny.sy = 1e-7f;
    // The 1.0 case is paired with the tiny matrix and the others with the identity, so each pass
    // has one bad input.
    for (float pixel_scale : {1.0f, 0.0f, NAN, -1.0f}) {
        t->display(pixel_scale == 1.0f ? tiny : matrix::identity, cxform::identity, pixel_scale, t->m_fill_styles,
                   t->m_line_styles);
        // A set built for such a tolerance would stay in the cache, so the count is checked as
        // well as the draws.
        EXPECT_EQ(t->get_cached_mesh_count(), 0) << pixel_scale;
    }
    EXPECT_TRUE(rec.draws.empty());
}

TEST(ShapeMeshCache, PicksTheFirstSetWithinAFactorOfThree)
{
    struct pick_case
    {
        float wanted;
        const char* drawn; // the tolerance of the set drawn, "new" when one is built
        float built;
    };
    // A set serves when its tolerance is below the wanted one and at least a third of it: 6 takes
    // 2, and 24 still takes 8. An equal tolerance does not serve, so 8 and 2 build new sets at
    // three quarters, 6 and 1.5. For 30 both sets are too fine, and 22.5 is built.
    const pick_case cases[] = {
        {6, "2", 0}, {20, "8", 0}, {24, "8", 0}, {30, "new", 22.5f}, {8, "new", 6}, {1, "new", 0.75f}, {2, "new", 1.5f},
    };
    for (const pick_case& c : cases) {
        ShapeRecorder rec;
        smart_ptr<shape_character_def> s = empty_shape();
        // The cached strips use style 0, so one line style must exist for them to be drawn.
        s->m_line_styles.resize(1);
        read_cache(*s, cache_bytes({8, 2}));
        ASSERT_EQ(s->get_cached_mesh_count(), 2);
        s->display(matrix::identity, cxform::identity, pixel_scale_for(c.wanted), s->m_fill_styles, s->m_line_styles);
        if (std::string(c.drawn) == "new") {
            ASSERT_EQ(s->get_cached_mesh_count(), 3) << c.wanted;
            // The shape has no paths, so a newly built set has nothing to draw; a draw here would
            // mean that an old set was used.
            EXPECT_TRUE(rec.draws.empty());
            std::vector<float> order;
            for (int i = 0; i < 3; ++i)
                order.push_back(s->get_cached_mesh(i)->get_error_tolerance());
            // Read backwards the tolerances must rise, so the list runs from coarse to fine. A new
            // 6 has to land between 8 and 2.
            EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend())) << c.wanted;
            EXPECT_NE(std::find(order.begin(), order.end(), c.built), order.end()) << c.wanted;
        } else {
            EXPECT_EQ(s->get_cached_mesh_count(), 2) << c.wanted;
            ASSERT_EQ(rec.draws.size(), 1u) << c.wanted;
            EXPECT_EQ(rec.draws[0].coords[0], std::atoi(c.drawn) * 100) << c.wanted;
        }
    }
}

TEST(ShapeMeshCache, CachedDataRoundTripsByteForByte)
{
    ShapeRecorder rec;
    smart_ptr<shape_character_def> s = empty_shape();
    // With no sets, the data is just the 32-bit count of zero.
    EXPECT_EQ(write_cache(*s), Bytes(4, 0));

    // A circle with a line at two scales, and a hand-made set whose mesh
    // array has an empty slot and a triangle list.
    ShapeBuilder b(32, {-1000, 1000, -1000, 1000});
    const int fill = b.add_fill({1, 2, 3, 4});
    const int line = b.add_line(20, {5, 6, 7, 8});
    b.circle(0, 0, 1000, fill, 0, line);
    s = shapetest::read_shape(32, b.body(1));
    s->display(matrix::identity, cxform::identity, 1.0f, s->m_fill_styles, s->m_line_styles);
    // At scale 8 a tolerance of 2.5 is wanted, finer than the first set's 15, so a second set is
    // built.
    s->display(matrix::identity, cxform::identity, 8.0f, s->m_fill_styles, s->m_line_styles);
    ASSERT_EQ(s->get_cached_mesh_count(), 2);
    const Bytes written = write_cache(*s);

    smart_ptr<shape_character_def> copy = empty_shape();
    read_cache(*copy, written);
    EXPECT_EQ(copy->get_cached_mesh_count(), 2);
    // Writing the copy again compares everything the format stores, without reaching into the
    // meshes.
    EXPECT_EQ(write_cache(*copy), written);

    mesh_set ms;
    // Asking for slot 1 grows the array to two and leaves slot 0 empty, which is written as a
    // single 0 byte.
    mesh* m = ms.get_mutable_mesh(1);
    const int16_t tri[6] = {1, 2, 3, 4, 5, 6};
    m->add_triangle(tri);
    kx_file out(kx_file::memory_buffer);
    ms.output_cached_data(&out);
    const Bytes b2 = file_bytes(out);
    // Numbers are little-endian. The 6 counts coordinates, not points or triangles, and a present
    // mesh stores its strip before its triangle list.
    const Bytes expected = {0, 0, 0, 0,                                                  // tolerance 0
                            1, 0, 0, 0,                                                  // one layer
                            2, 0, 0, 0,                                                  // two slots
                            0,                                                           // empty
                            1,                                                           // present
                            0, 0, 0, 0,                                                  // empty strip
                            6, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0, 0, 0, 0}; // no line strips
    EXPECT_EQ(b2, expected);

    // Cut anywhere, the data gives the complete sets before the cut and
    // nothing half read.
    for (size_t cut = 0; cut < written.size(); ++cut) {
        smart_ptr<shape_character_def> t = empty_shape();
        read_cache(*t, Bytes(written.begin(), written.begin() + static_cast<long>(cut)));
        // Even with just the last byte missing, the second set is incomplete and must not be kept.
        EXPECT_LT(t->get_cached_mesh_count(), 2) << cut;
    }
}

TEST(ShapeMeshes, InterpolatedStylesReceiveTheRatio)
{
    struct ratio_fill : base_fill_style
    {
        // apply is const, so the recorded ratio has to be mutable. It starts at -1, which the 0.25
        // passed below cannot be mistaken for.
        mutable float seen = -1;
        bool apply(int, float ratio) const override
        {
            seen = ratio;
            // Returning true lets the drawing go on, which the final count of two draws depends
            // on.
            return true;
        }
    };
    struct ratio_line : base_line_style
    {
        mutable float seen = -1;
        bool apply(float ratio) const override
        {
            seen = ratio;
            return true;
        }
    };
    ShapeRecorder rec;
    smart_ptr<shape_character_def> s = square_shape();
    // A set built by hand can be given these style arrays in place of the shape's own. One entry
    // in each is enough, as the square uses one fill and one line.
    mesh_set ms(s.get_ptr(), 1.0f);
    array<ratio_fill> fills;
    fills.resize(1);
    array<ratio_line> lines;
    lines.resize(1);
    ms.display(matrix::identity, cxform::identity, fills, lines, 0.25f);
    // 0.25 is exact in a float, so plain equality shows that the ratio arrives unchanged.
    EXPECT_EQ(fills[0].seen, 0.25f);
    EXPECT_EQ(lines[0].seen, 0.25f);
    EXPECT_EQ(rec.draws.size(), 2u);
}
