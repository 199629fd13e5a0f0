/*
 * Checks the ear clipper on small outlines whose triangles can be worked out by hand, on touching,
 * degenerate and non-finite input, and on generated shapes and font glyphs compared with GLU.
 * Apart from one call with no paths at all, the tests go through ear_clip, which turns a shape
 * into typed point arrays, runs the clipper and returns a flat list of doubles, six to a triangle.
 * The area, winding and raster checks work on that list and so do not depend on the coordinate
 * type. One test damages a good result on purpose, to show that the raster comparison can fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "coverage_checks.h"
#include "ear_clip_triangulate.h"
#include "geometry_support.h"

using geom::shape;
using kxswf::array;

namespace
{
// A halt of -1 lets the clipper run to its end; 1 stops it after one ear. The size check runs on
// every call, so a partial triangle fails whichever test asked for it.
template <class T>
std::vector<double> ear_clip(const shape& s, int halt = -1, array<T>* debug = nullptr)
{
    std::vector<array<T>> paths = geom::to_arrays<T>(s);
    array<T> result;
    kxswf::ear_clip_triangulate::compute(&result, static_cast<int>(paths.size()), paths.data(), halt, debug);
    EXPECT_EQ(result.size() % 6, 0);
    return geom::to_doubles(result);
}
} // namespace

TEST(EarClip, WorkedExamples)
{
    // Counter-clockwise triangle: one triangle, (predecessor, tip, successor)
    // of the ear at the leftmost-lowest vertex.
    EXPECT_EQ(ear_clip<float>({{0, 0, 1, 0, 0, 1}}), (std::vector<double>{0, 1, 0, 0, 1, 0}));
    // Clockwise: nothing.
    EXPECT_TRUE(ear_clip<float>({{0, 0, 0, 1, 1, 0}}).empty());

    const shape square = {{0, 0, 10, 0, 10, 10, 0, 10}};
    std::vector<double> t = ear_clip<float>(square);
    EXPECT_EQ(geom::stats_of(t).count, 2);
    expect_covers(square, t, "square");

    // The hole is listed clockwise, so its signed area is negative: 100 - 4 * 4 = 84. Joining a
    // hole to the outline costs two extra vertices, which gives 8 + 2 - 2 = 8 triangles.
    const shape holed = {{0, 0, 10, 0, 10, 10, 0, 10}, {3, 3, 3, 7, 7, 7, 7, 3}};
    t = ear_clip<float>(holed);
    EXPECT_EQ(geom::stats_of(t).count, 8);
    EXPECT_DOUBLE_EQ(static_cast<double>(geom::stats_of(t).area), 84.0);
    expect_covers(holed, t, "square with hole");

    const shape two = {{0, 0, 10, 0, 10, 10, 0, 10}, {20, 0, 30, 0, 30, 10, 20, 10}};
    t = ear_clip<float>(two);
    EXPECT_EQ(geom::stats_of(t).count, 4);
    expect_covers(two, t, "two squares");

    // A trailing odd value is ignored; no paths, no output.
    EXPECT_EQ(ear_clip<float>({{0, 0, 1, 0, 0, 1, 5}}), (std::vector<double>{0, 1, 0, 0, 1, 0}));
    array<float> result;
    kxswf::ear_clip_triangulate::compute(&result, 0, nullptr, -1, nullptr);
    EXPECT_EQ(result.size(), 0);
    EXPECT_TRUE(ear_clip<float>({{}, {}}).empty());
}

TEST(EarClip, AwkwardOutlinesAreFullyCovered)
{
    std::vector<geom::named_shape> cases = geom::touching_shapes();
    cases.push_back({"repeated point", {{0, 0, 10, 0, 10, 0, 10, 10, 0, 10}}});
    cases.push_back({"straight corner", {{0, 0, 5, 0, 10, 0, 10, 10, 0, 10}}});
    cases.push_back(
        {"collinear run on a hole", {{0, 0, 40, 0, 40, 40, 0, 40}, {10, 10, 10, 20, 10, 30, 30, 30, 30, 10}}});
    // The coordinates are whole numbers, so the 16-bit run clips the same outline and must reach
    // the same area.
    for (const geom::named_shape& c : cases) {
        expect_covers(c.rings, ear_clip<float>(c.rings), c.name + " (float)");
        expect_covers(c.rings, ear_clip<int16_t>(c.rings), c.name + " (16-bit)");
    }
}

TEST(EarClip, HaltAfterOneEarLeavesTheRingAndTheRefusedEarsInDebugLines)
{
    array<float> debug;
    std::vector<double> t = ear_clip<float>({{0, 0, 10, 0, 10, 10, 0, 10}}, 1, &debug);
    EXPECT_EQ(geom::stats_of(t).count, 1);
    EXPECT_EQ(debug.size(), 24) << "three live vertices, two segments each";

    // An arrowhead whose first ear holds the notch: the refused ear leaves a
    // plus mark around its centroid before the ring's segments.
    debug.clear();
    // The ear tried first is (10,10), (0,5), (10,0), and the notch (4,5) lies inside it. Its
    // centroid is ((10 + 0 + 10) / 3, (10 + 5 + 0) / 3) = (20/3, 5). The ear clipped instead has
    // its tip at (10,0).
    t = ear_clip<float>({{0, 5, 10, 0, 4, 5, 10, 10}}, 1, &debug);
    EXPECT_EQ(t, (std::vector<double>{0, 5, 10, 0, 4, 5}));
    // The plus is two segments of four values, 8 in all; the three vertices left in the ring add 3
    // * 2 * 4 = 24.
    ASSERT_EQ(debug.size(), 8 + 24);
    const float cx = static_cast<float>(20.0 / 3.0), cy = 5;
    const std::vector<double> plus = {cx, cy - 200, cx, cy + 200, cx - 200, cy, cx + 200, cy};
    const std::vector<double> lines = geom::to_doubles(debug);
    EXPECT_EQ(std::vector<double>(lines.begin(), lines.begin() + 8), plus);

    // Without a halt the marks are dropped at each clipped ear.
    debug.clear();
    ear_clip<float>({{0, 5, 10, 0, 4, 5, 10, 10}}, -1, &debug);
    EXPECT_EQ(debug.size(), 0);
}

TEST(EarClip, NonFiniteAndDegenerateInputGivesTrianglesOrNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Points with a non-finite coordinate are dropped before sorting.
    const shape square = {{0, 0, 10, 0, 10, 10, 0, 10}};
    std::vector<double> t = ear_clip<float>({{0, 0, nan, 3, 10, 0, 10, 10, 0, 10, inf, -inf}});
    expect_covers(square, t, "square with non-finite points");
    EXPECT_TRUE(ear_clip<float>({{nan, nan, inf, 0}, {}}).empty());

    // Several of these have no single right area, so the loop asks only for whole triangles. The
    // ring given twice is picked out by its index below, so a new case belongs at the end of the
    // list.
    const std::vector<shape> degenerate = {
        {{5, 5}},                                                     // one point
        {{5, 5, 5, 5, 5, 5}},                                         // one point thrice
        {{0, 0, 10, 0}},                                              // two points
        {{0, 0, 5, 0, 10, 0}},                                        // collinear
        {{0, 0, 10, 10, 10, 0, 0, 10}},                               // bow tie
        {{0, 0, 10, 0, 10, 10, 0, 10}, {0, 0, 10, 0, 10, 10, 0, 10}}, // the same ring twice
        {{0, 0, 10, 0, 0, 10}, {0, 0, 0, 10, 10, 0}},                 // a ring and its reverse
        {{-3e38f, -3e38f, 3e38f, -3e38f, 0, 3e38f}},                  // extents beyond float range
    };
    for (const shape& s : degenerate) {
        t = ear_clip<float>(s);
        EXPECT_EQ(t.size() % 6, 0u);
    }
    // The same ring twice covers its area twice over at most.
    t = ear_clip<float>(degenerate[5]);
    EXPECT_LE(static_cast<double>(geom::stats_of(t).area), 200.0 + 1e-9);
}

TEST(EarClip, SixteenBitCoordinatesUseTheFullRange)
{
    // Extents beyond 32767 units: the grids see the true extent.
    const shape wide = {{-32768, -32768, 32767, -32768, 32767, 32767, -32768, 32767},
                        {-100, -100, -100, 100, 100, 100, 100, -100}};
    expect_covers(wide, ear_clip<int16_t>(wide), "full-range square with hole");
    // Rounded first, so that the conversion to int16_t changes no coordinate and the area taken
    // from the float ring is that of the ring really clipped.
    shape star = geom::make_star(40, 12000, 30000);
    for (float& v : star[0])
        v = std::round(v);
    expect_covers(star, ear_clip<int16_t>(star), "16-bit star");
}

TEST(EarClip, GeneratedShapesMatchTheGluTessellator)
{
    // The lambda keeps the default halt and debug arguments, which a plain pointer to
    // ear_clip<float> would lose.
    expect_generated_shapes_match_glu([](const shape& s) { return ear_clip<float>(s); });
}

TEST(EarClip, CoverageComparisonSeesAMissingTriangle)
{
    const shape s = geom::make_square_with_holes(4);
    std::vector<double> ours = ear_clip<float>(s);
    ASSERT_GE(ours.size(), 6u);
    // Drop the largest triangle: the area and the raster both notice.
    size_t largest = 0;
    // A sliver could lie wholly in the masked band along the edges, where its loss would go
    // unseen, so the largest triangle is dropped. Starting below zero lets even a zero-area first
    // triangle be taken.
    double best = -1;
    for (size_t i = 0; i + 6 <= ours.size(); i += 6) {
        const double a =
            static_cast<double>(geom::stats_of(std::vector<double>(ours.begin() + i, ours.begin() + i + 6)).area);
        if (a > best) {
            best = a;
            largest = i;
        }
    }
    ours.erase(ours.begin() + largest, ours.begin() + largest + 6);
    EXPECT_GT(geom::compare_coverage(s, ours, geom::glu_triangulate(s)).differing, 0);
    // This triangle covers half of the square, so pixels there that already had a triangle now
    // count two.
    ours.insert(ours.end(), {0, 0, 1000, 0, 1000, 1000});
    EXPECT_GT(geom::compare_coverage(s, ours, geom::glu_triangulate(s)).overlapping, 0);
}

TEST(EarClip, DejaVuGlyphsMatchTheGluTessellator)
{
    expect_glyphs_match_glu([](const shape& s) { return ear_clip<float>(s); });
}
