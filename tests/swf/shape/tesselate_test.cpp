/*
 * Feeds small hand-made paths to two tessellators and compares what they hand back through
 * accepter objects. The tesselate functions produce trapezoids and line strips, the tesselate_new
 * ones triangle lists and polylines. Both are driven by free functions with no handle passed
 * between the calls, so one shape must be ended before the next begins. The accepters turn calls
 * into short text events, which lets a test check order as well as content, and keep geometry for
 * area sums. A style of -1 means that a side or line has none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kxswf_tesselate.h"

using namespace kxswf;

namespace
{
// Records the output of the trapezoid tessellator. The event list mixes both kinds of output in
// order of arrival, while traps and trap_styles are parallel: one index names the same trapezoid
// in both.
struct trap_log : tesselate::trapezoid_accepter
{
    std::vector<std::string> events;
    std::vector<tesselate::trapezoid> traps;
    std::vector<int> trap_styles;
    std::vector<int> strip_sizes;

    void accept_trapezoid(int style, const tesselate::trapezoid& t) override
    {
        traps.push_back(t);
        trap_styles.push_back(style);
        events.push_back("trap " + std::to_string(style));
    }
    void accept_line_strip(int style, const point[], int count) override
    {
        // This counts vertices, one more than the segments of the strip.
        strip_sizes.push_back(count);
        events.push_back("line " + std::to_string(style) + " " + std::to_string(count));
    }
};

// A closed polygon as one path.
void polygon(int left, int right, int line, const std::vector<float>& xy)
{
    // The coordinates are x, y pairs and at least one pair is needed, as the first is read
    // unchecked.
    tesselate::begin_path(left, right, line, xy[0], xy[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2)
        tesselate::add_line_segment(xy[i], xy[i + 1]);
    // The way back to the start is added here, so callers list each corner once. Three corners
    // become a line strip of four points.
    tesselate::add_line_segment(xy[0], xy[1]);
    tesselate::end_path();
}

// Writes top and bottom y, then the left side's x at the top and bottom, then the right side's.
// The form %g prints whole numbers without decimals, which keeps the expected texts short.
std::string trap_text(const tesselate::trapezoid& t)
{
    char buf[128];
    snprintf(buf, sizeof buf, "%g %g | %g %g | %g %g", t.m_y0, t.m_y1, t.m_lx0, t.m_lx1, t.m_rx0, t.m_rx1);
    return buf;
}

double trapezoid_area(const std::vector<tesselate::trapezoid>& traps)
{
    double a = 0;
    // Mean width times height. Neighbouring trapezoids add up, so the sum does not depend on how a
    // shape was cut into bands.
    for (const auto& t : traps)
        a += 0.5 * ((t.m_rx0 - t.m_lx0) + (t.m_rx1 - t.m_lx1)) * (t.m_y1 - t.m_y0);
    return a;
}

// Records the output of the path-combining tessellator and sums the triangle areas as they come
// in. Absolute values are summed, so winding does not matter, but overlapping triangles would
// count twice.
struct mesh_log : tesselate_new::mesh_accepter
{
    std::vector<std::string> events;
    double area = 0;
    // Neither a style nor the -1 for none, so it shows that no list has begun.
    int style = -2;

    void begin_triangle_list(int s, int count) override
    {
        style = s;
        events.push_back("begin " + std::to_string(s) + " " + std::to_string(count));
    }
    void add_triangle_vertices(const point v[], int count) override
    {
        // Each three vertices are one triangle, with an area of half the cross product of two
        // sides: 0,0 10,0 10,10 gives 50. Leftover vertices are ignored.
        for (int i = 0; i + 2 < count; i += 3)
            area += std::fabs(
                0.5 * ((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)));
    }
    void end_triangle_list() override { events.push_back("end"); }
    void accept_polyline(int s, const point[], int count) override
    {
        events.push_back("polyline " + std::to_string(s) + " " + std::to_string(count));
    }
    void finish_shape() override { events.push_back("finish"); }
};
} // namespace

TEST(TrapezoidTessellator, SquareGivesOneTrapezoidWhicheverSideCarriesTheFill)
{
    for (bool on_left : {true, false}) {
        trap_log log;
        tesselate::begin_shape(&log, 1.0f);
        polygon(on_left ? 3 : -1, on_left ? -1 : 3, -1, {0, 0, 10, 0, 10, 10, 0, 10});
        tesselate::end_shape();
        ASSERT_EQ(log.traps.size(), 1u) << on_left;
        EXPECT_EQ(log.trap_styles[0], 3);
        // The top and bottom edges span no height and add nothing. The upright ones become the
        // sides at x = 0 and x = 10.
        EXPECT_EQ(trap_text(log.traps[0]), "0 10 | 0 0 | 10 10");
    }
}

TEST(TrapezoidTessellator, CoincidentMirroredEdgesCancelAndCrossingEdgesUntangle)
{
    trap_log log;
    tesselate::begin_shape(&log, 1.0f);
    // Down then back up the same line: the styles mirror, so nothing is left.
    tesselate::begin_path(0, -1, -1, 0, 0);
    tesselate::add_line_segment(0, 10);
    tesselate::add_line_segment(0, 0);
    tesselate::end_path();
    tesselate::end_shape();
    EXPECT_TRUE(log.traps.empty());

    // Each case has two edges, stored as x and y of the start and then of the end. In the first
    // case they are 2 apart at the top and cross near y = 1.7. One trapezoid is expected all the
    // same: the ends are paired anew, 0 with 0 on the left and 2 with 10 on the right.
    struct crossing
    {
        float a[4], b[4];
        const char* expected;
        int style;
    };
    const crossing cases[] = {
        // Nearer at the top: ends and styles change places.
        {{0, 0, 10, 10}, {2, 0, 0, 10}, "0 10 | 0 0 | 2 10", 1},
        // Nearer at the bottom: only the ends change places.
        {{0, 0, 10, 10}, {8, 0, 2, 10}, "0 10 | 0 2 | 8 10", 0},
    };
    for (const crossing& c : cases) {
        trap_log l;
        tesselate::begin_shape(&l, 1.0f);
        // Neither path is closed by end_path() here: the next begin_path() and end_shape() follow
        // directly, and both edges must still count.
        tesselate::begin_path(0, -1, -1, c.a[0], c.a[1]);
        tesselate::add_line_segment(c.a[2], c.a[3]);
        tesselate::begin_path(1, -1, -1, c.b[0], c.b[1]);
        tesselate::add_line_segment(c.b[2], c.b[3]);
        tesselate::end_shape();
        ASSERT_EQ(l.traps.size(), 1u) << c.expected;
        EXPECT_EQ(trap_text(l.traps[0]), c.expected);
        EXPECT_EQ(l.trap_styles[0], c.style);
    }
}

TEST(TrapezoidTessellator, LinesOnlyGroupsEmitStripsAndNoTrapezoids)
{
    trap_log log;
    tesselate::begin_shape(&log, 1.0f);
    polygon(-1, -1, 2, {0, 0, 10, 0, 10, 10});
    // A line path with only its start point, and a path without a line.
    tesselate::begin_path(-1, -1, 2, 5, 5);
    // A single point has no segment, so no strip may come out of it.
    tesselate::end_path();
    tesselate::begin_path(-1, -1, -1, 0, 0);
    tesselate::add_line_segment(3, 3);
    tesselate::end_path();
    tesselate::end_shape();
    EXPECT_EQ(log.events, std::vector<std::string>({"line 2 4"}));

    // A horizontal edge alone makes no trapezoid either.
    trap_log flat;
    tesselate::begin_shape(&flat, 1.0f);
    // Start and end share y = 5, so the edge covers no height to fill.
    tesselate::begin_path(0, -1, -1, 0, 5);
    tesselate::add_line_segment(10, 5);
    tesselate::end_path();
    tesselate::end_shape();
    EXPECT_TRUE(flat.traps.empty());
}

TEST(TrapezoidTessellator, CurvesFlattenToTheToleranceWithinADepthCap)
{
    // Draws one curve from 0,0 as a line and returns its number of straight pieces, the vertices
    // less one, or 0 if no strip came out.
    auto pieces = [](float cx, float cy, float ax, float ay, float tolerance) {
        trap_log log;
        tesselate::begin_shape(&log, tolerance);
        tesselate::begin_path(-1, -1, 0, 0, 0);
        tesselate::add_curve_segment(cx, cy, ax, ay);
        tesselate::end_path();
        tesselate::end_shape();
        return log.strip_sizes.empty() ? 0 : log.strip_sizes[0] - 1;
    };
    // Control point on the anchor: one straight piece.
    EXPECT_EQ(pieces(100, 100, 100, 100, 1.0f), 1);
    // A tolerance of 0 or below, or NaN, means 1 twip.
    const int at_one = pieces(1000, 0, 1000, 1000, 1.0f);
    // The curve must really be split. Otherwise the comparisons below would also hold if every
    // tolerance gave a single piece.
    EXPECT_GT(at_one, 4);
    EXPECT_EQ(pieces(1000, 0, 1000, 1000, 0.0f), at_one);
    EXPECT_EQ(pieces(1000, 0, 1000, 1000, -5.0f), at_one);
    // NaN compares false with everything, so a plain test for zero or below would let it through.
    EXPECT_EQ(pieces(1000, 0, 1000, 1000, NAN), at_one);
    // Halving the tolerance never takes fewer pieces.
    EXPECT_GE(pieces(1000, 0, 1000, 1000, 0.5f), at_one);
    // A curve far too large for the tolerance stops within the depth cap.
    const int huge = pieces(1e29f, 0, 1e29f, 1e29f, 1.0f);
    EXPECT_GT(huge, 1000);
    // Each level halves the curve, so a depth of d gives at most 2 to the power d pieces.
    EXPECT_LE(huge, 1 << tesselate::MAX_CURVE_DEPTH);
    // Coordinates near the float limit are not flattened at all.
    EXPECT_EQ(pieces(3e38f, -3e38f, 3e38f, 3e38f, 1.0f), 0);
}

TEST(TrapezoidTessellator, EachStyleGroupIsOutputBeforeTheNextOneStarts)
{
    trap_log log;
    tesselate::begin_shape(&log, 1.0f);
    polygon(0, -1, -1, {0, 0, 10, 0, 10, 10, 0, 10});
    tesselate::end_shape();
    // The same log goes on collecting, so the events show the first shape complete before the
    // second one starts.
    tesselate::begin_shape(&log, 1.0f);
    polygon(-1, -1, 0, {0, 0, 10, 0, 10, 10});
    polygon(0, -1, -1, {20, 0, 30, 0, 30, 10, 20, 10});
    tesselate::end_shape();
    EXPECT_EQ(log.events, std::vector<std::string>({"trap 0", "line 0 4", "trap 0"}));
}

TEST(TrapezoidTessellator, StrokesNeitherCutNorHideFills)
{
    // A stroke across the square and one left of it, in the same group.
    trap_log log;
    tesselate::begin_shape(&log, 1.0f);
    polygon(-1, -1, 0, {-50, 0, -40, 100, -45, 50});
    polygon(-1, -1, 0, {50, -10, 50, 110});
    polygon(0, -1, -1, {0, 0, 100, 0, 100, 100, 0, 100});
    tesselate::end_shape();
    // The square must keep all 10000 units. A stroke edge taken for the border of a fill would
    // lose the part beside it, for example at x = 50.
    EXPECT_DOUBLE_EQ(trapezoid_area(log.traps), 100.0 * 100);
}

TEST(TrapezoidTessellator, RingCoversTheAreaBetweenItsSquares)
{
    // Outer and inner square of one path each, the fill on the same side.
    trap_log log;
    tesselate::begin_shape(&log, 1.0f);
    polygon(0, -1, -1, {0, 0, 100, 0, 100, 100, 0, 100});
    polygon(-1, 0, -1, {25, 25, 75, 25, 75, 75, 25, 75});
    tesselate::end_shape();
    // 10000 less 2500 leaves 7500. Between y = 25 and y = 75 each row has two separate pieces, so
    // the fill has to stop at x = 25 and start again at x = 75.
    EXPECT_DOUBLE_EQ(trapezoid_area(log.traps), 100.0 * 100 - 50 * 50);
}

TEST(PathCombiningTessellator, JoinsOpenPartsAndTriangulatesEachFill)
{
    struct join_case
    {
        const char* name;
        std::vector<std::vector<float>> parts; // open polylines, right style 0
        double area;
    };
    // The first three rows are one square cut into more and more parts, each starting where
    // another ends. In the last the outline never returns to its start and must give no area.
    const join_case cases[] = {
        {"closed", {{0, 0, 10, 0, 10, 10, 0, 10, 0, 0}}, 100},
        {"two parts", {{0, 0, 10, 0, 10, 10}, {10, 10, 0, 10, 0, 0}}, 100},
        {"three parts", {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10, 0, 0}}, 100},
        {"never closed", {{0, 0, 10, 0, 10, 10}}, 0},
    };
    for (const join_case& c : cases) {
        mesh_log log;
        tesselate_new::begin_shape(&log, 1.0f);
        for (const auto& p : c.parts) {
            tesselate_new::begin_path(-1, 0, -1, p[0], p[1]);
            // Unlike polygon(), this adds no closing edge: the parts have to close the outline
            // themselves.
            for (size_t i = 2; i + 1 < p.size(); i += 2)
                tesselate_new::add_line_segment(p[i], p[i + 1]);
            tesselate_new::end_path();
        }
        tesselate_new::end_shape();
        EXPECT_NEAR(log.area, c.area, 1e-9) << c.name;
        // The closing call arrives even for a shape that filled nothing.
        EXPECT_EQ(log.events.back(), "finish") << c.name;
    }
}

TEST(PathCombiningTessellator, AnEdgeWithFillsOnBothSidesServesBothOutlines)
{
    // Two squares side by side; going down, the shared edge has the left
    // square (style 0) on its right and the right square (style 1) on its
    // left.
    mesh_log log;
    tesselate_new::begin_shape(&log, 1.0f);
    auto part = [](int left, int right, std::vector<float> p) {
        tesselate_new::begin_path(left, right, -1, p[0], p[1]);
        for (size_t i = 2; i + 1 < p.size(); i += 2)
            tesselate_new::add_line_segment(p[i], p[i + 1]);
        tesselate_new::end_path();
    };
    // Three sides of the left square, ending at 10,0. The shared edge carries it on to 10,10,
    // where this part began.
    part(-1, 0, {10, 10, 0, 10, 0, 0, 10, 0});
    part(1, 0, {10, 0, 10, 10});
    // This part runs from 10,0 round to 10,10, so the right square closes only if the shared edge
    // is also used backwards.
    part(-1, 1, {10, 0, 20, 0, 20, 10, 10, 10});
    tesselate_new::end_shape();
    std::vector<std::string> begins;
    for (const std::string& e : log.events)
        if (e.compare(0, 5, "begin") == 0)
            begins.push_back(e);
    // One list of two triangles for each style, which with two squares of 100 makes the area 200.
    EXPECT_EQ(begins, std::vector<std::string>({"begin 0 2", "begin 1 2"}));
    EXPECT_NEAR(log.area, 200, 1e-9);
}
