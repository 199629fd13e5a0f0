/*
 * Checks the polygon clipper by area: inputs are built as test_polygon, clipped into triangle
 * strips or contours, and the area of the result is compared with another clipper, with the other
 * result form, or with a figure worked out by hand. Results live in one shared arena whose fill
 * level is s_gpc_stack_offset. The area helpers call gpc_reset before they clip and return a plain
 * number, so nothing they clipped needs to outlive the next call. Tests that keep a result record
 * call gpc_reset once themselves and read the record before the next reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ConvexClip.h"
#include "kxswf_gpc.h"

using namespace kxswf;

namespace
{
// A polygon held in test memory, viewed as the clipper's record.
struct test_polygon
{
    // Owns the coordinates; lists and poly only point into this storage and into holes. holes runs
    // parallel to contours, one flag for each contour.
    std::vector<std::vector<gpc_vertex>> contours;
    std::vector<int> holes;
    std::vector<gpc_vertex_list> lists;
    gpc_polygon poly{0, nullptr, nullptr};

    // Takes x and y by turns. A last value without a partner is dropped, since the loop needs i +
    // 1 to be in range.
    void add(const std::vector<float>& xy, int hole = 0)
    {
        std::vector<gpc_vertex> c;
        for (size_t i = 0; i + 1 < xy.size(); i += 2)
            c.push_back({xy[i], xy[i + 1]});
        contours.push_back(c);
        holes.push_back(hole);
    }
    // Rebuilds the views on every call, because add() may have moved the vectors and a copied
    // test_polygon still holds pointers into its source. The pointer returned is good until the
    // polygon is changed, copied over or destroyed. With no contours it gives a record with a
    // count of 0.
    gpc_polygon* get()
    {
        lists.clear();
        for (auto& c : contours)
            lists.push_back({static_cast<int>(c.size()), c.data()});
        poly = {static_cast<int>(lists.size()), holes.data(), lists.data()};
        return &poly;
    }
};

// Each vertex from the third on closes a triangle with the two before it, so n vertices give n - 2
// triangles and fewer than three give none. The winding flips from one triangle to the next, hence
// the absolute value of each. Triangles that overlapped would count twice, so a faulty tiling
// shows up as too large an area.
double strip_area(const gpc_tristrip& t)
{
    double a = 0;
    for (int s = 0; s < t.num_strips; ++s) {
        const gpc_vertex* v = t.strip[s].vertex;
        for (int i = 2; i < t.strip[s].num_vertices; ++i)
            a += std::fabs(((double)v[i - 1].x - v[i - 2].x) * ((double)v[i].y - v[i - 2].y) -
                           ((double)v[i].x - v[i - 2].x) * ((double)v[i - 1].y - v[i - 2].y)) /
                 2;
    }
    return a;
}

// Outer contours count, holes take away.
double contour_area(gpc_op op, test_polygon& a, test_polygon& b)
{
    // Drops whatever earlier clips left in the arena, so each measurement starts with all of it
    // free.
    gpc_reset();
    gpc_polygon result;
    gpc_polygon_clip(op, a.get(), b.get(), &result);
    double area = 0;
    for (int c = 0; c < result.num_contours; ++c) {
        const gpc_vertex* v = result.contour[c].vertex;
        const int n = result.contour[c].num_vertices;
        double twice = 0;
        // Shoelace sum, with the modulo joining the last vertex to the first. The sign of the sum
        // depends on the winding, so it is discarded and the hole flag alone decides whether the
        // area is added or taken away.
        for (int i = 0; i < n; ++i)
            twice += (double)v[i].x * v[(i + 1) % n].y - (double)v[(i + 1) % n].x * v[i].y;
        area += (result.hole[c] ? -1 : 1) * std::fabs(twice) / 2;
    }
    return area;
}

double clip_area(gpc_op op, test_polygon& a, test_polygon& b)
{
    gpc_reset();
    gpc_tristrip t;
    gpc_tristrip_clip(op, a.get(), b.get(), &t);
    return strip_area(t);
}

test_polygon square_with_holes(float x0, float y0, float size, int holes)
{
    test_polygon p;
    p.add({x0, y0, x0 + size, y0, x0 + size, y0 + size, x0, y0 + size});
    // Spaces the holes evenly along the middle line without letting them touch. For size 90 and 2
    // holes, cell is 30 and r is 10: the centres lie at x0 + 30 and x0 + 60, which leaves 10
    // between the holes.
    const float cell = size / static_cast<float>(holes + 1);
    for (int i = 0; i < holes; ++i) {
        const float cx = x0 + cell * static_cast<float>(i + 1), cy = y0 + size / 2, r = cell / 3;
        // Diamonds and squares by turns, wound against the outline.
        if (i % 2)
            p.add({cx, cy - r, cx - r, cy, cx, cy + r, cx + r, cy}, 1);
        else
            p.add({cx - r, cy - r, cx - r, cy + r, cx + r, cy + r, cx + r, cy - r}, 1);
    }
    return p;
}
} // namespace

TEST(PolygonClipper, EmptyAndDisjointInputsGiveEmptyResults)
{
    test_polygon none, tri, far_tri;
    tri.add({0, 0, 10, 0, 0, 10});
    far_tri.add({100, 100, 110, 100, 100, 110});
    gpc_reset();
    // Starts from a junk count and pointer, so the zero and null below can only come from the
    // clipper writing them.
    gpc_tristrip t{5, reinterpret_cast<gpc_vertex_list*>(1)};
    gpc_tristrip_clip(GPC_INT, none.get(), tri.get(), &t);
    EXPECT_EQ(t.num_strips, 0);
    EXPECT_EQ(t.strip, nullptr);
    // An empty operand must be settled without taking anything from the arena.
    EXPECT_EQ(s_gpc_stack_offset, 0u);

    gpc_tristrip_clip(GPC_INT, tri.get(), far_tri.get(), &t);
    EXPECT_EQ(t.num_strips, 0);
    // The caller's vertex counts must come through a clip unchanged.
    EXPECT_EQ(tri.lists[0].num_vertices, 3);
    EXPECT_EQ(far_tri.lists[0].num_vertices, 3);

    // A polygon with a non-finite coordinate is not clipped.
    test_polygon broken;
    broken.add({0, 0, NAN, 0, 0, 10});
    // The union would be at least the 50 of tri if the broken operand were merely ignored; 0 shows
    // that the whole operation is refused.
    EXPECT_EQ(clip_area(GPC_UNION, broken, tri), 0.0);
}

TEST(PolygonClipper, RandomTrianglePairsMatchAConvexClipperWithinTheArena)
{
    // A fixed seed repeats the same pairs on each run, so the pair number in a failure message is
    // enough to find it again.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> coord(-100, 100);
    size_t peak = 0;
    int compared = 0, nonempty = 0;
    double worst = 0;
    for (int n = 0; n < 100000; ++n) {
        float v[12];
        for (float& c : v)
            c = coord(rng);
        if (n % 7 == 0) // share a corner now and then
            v[6] = v[0], v[7] = v[1];
        test_polygon a, b;
        a.add({v[0], v[1], v[2], v[3], v[4], v[5]});
        b.add({v[6], v[7], v[8], v[9], v[10], v[11]});
        const double ours = clip_area(GPC_INT, a, b);
        // clip_area resets before it clips and not after, so the offset read here belongs to this
        // pair alone.
        peak = std::max(peak, s_gpc_stack_offset);
        convexclip::pt pa[3] = {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}};
        convexclip::pt pb[3] = {{v[6], v[7]}, {v[8], v[9]}, {v[10], v[11]}};
        // Cutting a triangle by the three sides of another leaves at most six corners, so eight
        // places are enough.
        convexclip::pt out[8], tmp[8];
        const double peer = convexclip::area(out, convexclip::clip_convex(pa, 3, pb, 3, out, tmp));
        const double diff = std::fabs(ours - peer);
        worst = std::max(worst, diff);
        EXPECT_LE(diff, 1e-3) << "pair " << n;
        ++compared;
        nonempty += peer > 0;
        // One bad pair is enough to report; leaving the loop still lets the checks and the summary
        // below run.
        if (diff > 1e-3)
            break;
    }
    // Guards against a hollow pass in which nearly all pairs miss each other and both clippers
    // agree on 0.
    EXPECT_GT(nonempty, compared / 10);
    // Two triangles fit the 8 KiB the render handler's clips are given.
    EXPECT_LE(peak, 8192u);
    printf("worst area difference %g, peak arena offset %zu bytes\n", worst, peak);
}

// Intersections of convex pairs into strips take a direct path; the sweep
// (which the contour form always runs) must agree with it, in either
// winding, for triangles and quadrilaterals, shared corners and identical
// copies included.
TEST(PolygonClipper, ConvexIntersectionStripsAgreeWithTheSweep)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> coord(-100, 100);
    double worst = 0;
    for (int n = 0; n < 20000; ++n) {
        test_polygon a, b;
        std::vector<float> va, vb;
        for (int i = 0; i < 6; ++i)
            va.push_back(coord(rng));
        if (n % 3 == 0) { // an axis-aligned quadrilateral, either winding
            // Width and height fall between 1 and 101, so the quadrilateral never collapses: a
            // draw of -100 gives 1 - 50 + 50 = 1.
            const float x0 = coord(rng), y0 = coord(rng), w = 1 + coord(rng) / 2 + 50, h = 1 + coord(rng) / 2 + 50;
            // The winding follows the parity of n, independently of the test for multiples of 3:
            // pair 0 takes the second order, pair 3 the first.
            vb = n % 2 ? std::vector<float>{x0, y0, x0 + w, y0, x0 + w, y0 + h, x0, y0 + h}
                       : std::vector<float>{x0, y0, x0, y0 + h, x0 + w, y0 + h, x0 + w, y0};
        } else if (n % 11 == 1) {
            // Reached first at pair 1. Pair 12 also leaves 1 when divided by 11, but as a multiple
            // of 3 it has already become a quadrilateral.
            vb = va; // the same triangle
        } else {
            for (int i = 0; i < 6; ++i)
                vb.push_back(coord(rng));
            if (n % 7 == 0)
                vb[0] = va[0], vb[1] = va[1];
        }
        a.add(va);
        b.add(vb);
        const double strips = clip_area(GPC_INT, a, b);
        const double sweep = contour_area(GPC_INT, a, b);
        worst = std::max(worst, std::fabs(strips - sweep));
        // The tolerance is relative above an area of 1 and absolute below it: 5 for an area of
        // 5000, 0.001 for an area of 0.2. Without the floor, an empty intersection would have to
        // agree to the last bit.
        ASSERT_NEAR(strips, sweep, 1e-3 * std::max(1.0, sweep)) << "pair " << n;
    }
    printf("worst area difference to the sweep %g\n", worst);

    // A five-pointed star turns the same way at every corner but goes round
    // twice, so it is no convex outline: its even-odd inside leaves the
    // centre out, on either side of the operation.
    std::vector<float> star;
    for (int k = 0; k < 5; ++k) {
        // Steps of 144 degrees visit every second corner of a regular pentagon, which draws the
        // star in one closed outline.
        const double a = k * 4 * M_PI / 5;
        star.push_back(static_cast<float>(100 * std::cos(a)));
        star.push_back(static_cast<float>(100 * std::sin(a)));
    }
    // Encloses the whole star, whose points lie 100 from the centre, so the intersection is the
    // star's own inside.
    const std::vector<float> square = {-200, -200, 200, -200, 200, 200, -200, 200};
    for (bool star_first : {true, false}) {
        test_polygon a, b;
        a.add(star_first ? star : square);
        b.add(star_first ? square : star);
        const double sweep = contour_area(GPC_INT, a, b);
        EXPECT_NEAR(clip_area(GPC_INT, a, b), sweep, 1e-3 * sweep) << (star_first ? "star first" : "star second");
    }
}

TEST(PolygonClipper, PolygonsWithHolesMatchShapelyForEveryOperation)
{
    // Debian's interpreter, which python3-shapely installs into.
    if (std::system("/usr/bin/python3 -c 'import shapely' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-shapely is not installed";
    struct pair_case
    {
        const char* name;
        test_polygon a, b;
    };
    std::vector<pair_case> cases;
    cases.push_back({"squares with holes", square_with_holes(0, 0, 300, 3), square_with_holes(140, 90, 300, 4)});
    test_polygon star, ring;
    for (int i = 0; i < 14; ++i) {
        // Radii of 150 and 60 by turns give seven spikes.
        const double ang = i * 3.14159265358979 / 7, r = i % 2 ? 60 : 150;
        star.contours.resize(1);
        star.contours[0].push_back(
            {static_cast<float>(150 + r * std::cos(ang)), static_cast<float>(150 + r * std::sin(ang))});
    }
    // The outline was filled in without add(), so its hole flag has to be set here to keep holes
    // as long as contours.
    star.holes = {0};
    ring.add({100, 100, 260, 100, 260, 260, 100, 260});
    ring.add({140, 140, 140, 220, 220, 220, 220, 140}, 1);
    cases.push_back({"star and ring", star, ring});

    for (pair_case& c : cases) {
        // Shapely's areas of the four operations, in operation order.
        std::ostringstream script;
        script << "from shapely.geometry import Polygon\n";
        // Writes contour 0 as the shell and all later ones as holes, so a case must list its outer
        // outline first and have only one.
        auto py = [&script](const char* var, const test_polygon& p) {
            script << var << " = Polygon([";
            for (const auto& v : p.contours[0])
                script << "(" << v.x << "," << v.y << "),";
            script << "], [";
            for (size_t k = 1; k < p.contours.size(); ++k) {
                script << "[";
                for (const auto& v : p.contours[k])
                    script << "(" << v.x << "," << v.y << "),";
                script << "],";
            }
            script << "])\n";
        };
        // Nine significant digits carry a float through text without loss, so both sides work on
        // the same coordinates.
        script.precision(9);
        py("a", c.a);
        py("b", c.b);
        script << "print('%.12f %.12f %.12f %.12f' % (a.difference(b).area, a.intersection(b).area, "
                  "a.symmetric_difference(b).area, a.union(b).area))\n";
        // The script stands inside double quotes for the shell, so it may itself use single quotes
        // only.
        FILE* f = popen(("/usr/bin/python3 -c \"" + script.str() + "\"").c_str(), "r");
        ASSERT_NE(f, nullptr);
        double expected[4] = {0, 0, 0, 0};
        // If the script fails it prints no areas, and the count of values read catches that.
        ASSERT_EQ(fscanf(f, "%lf %lf %lf %lf", &expected[0], &expected[1], &expected[2], &expected[3]), 4) << c.name;
        pclose(f);
        for (int op = 0; op < 4; ++op) {
            const double ours = clip_area(static_cast<gpc_op>(op), c.a, c.b);
            // The margin grows with the area: an expected 90000 allows 0.09.
            EXPECT_NEAR(ours, expected[op], 1e-6 * expected[op]) << c.name << " op " << op;
            EXPECT_NEAR(contour_area(static_cast<gpc_op>(op), c.a, c.b), expected[op], 1e-6 * expected[op])
                << c.name << " op " << op << " as contours";
        }
    }
}

// A sliver triangle against a crossed outline whose steep edge passes many
// edges within one thin scanbeam, at heights a float cannot tell apart: the
// crossings come in another order than the edges meet, and one pair already
// stands crossed when its turn comes. Swapping it again tied the list of
// active edges into a loop, and the sweep never ended.
TEST(PolygonClipper, APairAlreadyCrossedIsNotSwappedAgain)
{
    test_polygon sliver, crossed;
    // Its side on x = 0 runs from 512 to 992 and the third corner is 0.125 away, so the area is
    // 480 * 0.125 / 2 = 30, the figure expected of the difference.
    sliver.add({0, 992, 0.125f, 0, 0, 512});
    crossed.add({3565.875f, 3565.875f, -0.125f, -0.125f, -0.125f, 0.125f, 576, 0});
    double strips[4], contours[4];
    for (int op = 0; op < 4; ++op) {
        strips[op] = clip_area(static_cast<gpc_op>(op), sliver, crossed);
        contours[op] = contour_area(static_cast<gpc_op>(op), sliver, crossed);
    }
    // The sliver lies outside the crossed outline but for a corner of no
    // area to speak of.
    EXPECT_NEAR(strips[GPC_DIFF], 30, 1e-3);
    EXPECT_NEAR(contours[GPC_DIFF], 30, 1e-3);
    EXPECT_NEAR(strips[GPC_INT], 0, 1e-3);
    EXPECT_NEAR(contours[GPC_INT], 0, 1e-3);
    // Keeps the comparisons below from passing on two empty results.
    EXPECT_GT(strips[GPC_UNION], 1e6);
    EXPECT_NEAR(contours[GPC_UNION], strips[GPC_UNION], 1e-6 * strips[GPC_UNION]);
    // The exclusive or is the union less the intersection, and the intersection here is next to
    // nothing.
    EXPECT_NEAR(strips[GPC_XOR], strips[GPC_UNION], 1e-6 * strips[GPC_UNION]);
}

TEST(PolygonClipper, ToTristripFreeAndTextRoundTrip)
{
    test_polygon p = square_with_holes(0, 0, 90, 2);
    gpc_reset();
    gpc_tristrip t1, t2;
    gpc_polygon_to_tristrip(p.get(), &t1);
    const double a1 = strip_area(t1);
    test_polygon none;
    // No reset since t1, so both results stand in the arena together. Taking away an empty polygon
    // must give the same strips as the plain conversion.
    gpc_tristrip_clip(GPC_DIFF, p.get(), none.get(), &t2);
    EXPECT_EQ(t1.num_strips, t2.num_strips);
    EXPECT_DOUBLE_EQ(a1, strip_area(t2));
    // The square less a 20 x 20 square hole and a diamond of diagonal 20.
    EXPECT_NEAR(a1, 90.0 * 90 - 400 - 200, 1e-6);

    // Freeing clears the record only; the arena does not shrink.
    const size_t offset = s_gpc_stack_offset;
    gpc_free_tristrip(&t1);
    EXPECT_EQ(t1.num_strips, 0);
    EXPECT_EQ(t1.strip, nullptr);
    EXPECT_EQ(s_gpc_stack_offset, offset);

    for (int holes_flag : {0, 1}) {
        FILE* f = tmpfile();
        ASSERT_NE(f, nullptr);
        gpc_write_polygon(f, holes_flag, p.get());
        // The stream was just written, and must be repositioned before it can be read.
        rewind(f);
        gpc_polygon back;
        ASSERT_TRUE(gpc_read_polygon(f, holes_flag, &back));
        fclose(f);
        ASSERT_EQ(back.num_contours, p.get()->num_contours);
        for (int c = 0; c < back.num_contours; ++c) {
            // Without the flag the text carries no hole marks, so every contour reads back as an
            // outer one.
            EXPECT_EQ(back.hole[c], holes_flag ? p.holes[c] : 0);
            ASSERT_EQ(back.contour[c].num_vertices, static_cast<int>(p.contours[c].size()));
            for (int v = 0; v < back.contour[c].num_vertices; ++v) {
                // Exact equality is fair because all coordinates of this polygon are small whole
                // numbers, such as 20, 35 and 45, which text keeps in full.
                EXPECT_EQ(back.contour[c].vertex[v].x, p.contours[c][v].x);
                EXPECT_EQ(back.contour[c].vertex[v].y, p.contours[c][v].y);
            }
        }
        gpc_vertex extra[3] = {{0, 0}, {1, 0}, {0, 1}};
        gpc_vertex_list list{3, extra};
        gpc_add_contour(&back, &list, 1);
        EXPECT_EQ(back.num_contours, p.get()->num_contours + 1);
        EXPECT_EQ(back.hole[back.num_contours - 1], 1);
        // The added contour must have its own vertices, as the caller's array may go away before
        // the polygon does.
        EXPECT_NE(back.contour[back.num_contours - 1].vertex, extra);
        gpc_free_polygon(&back);
        EXPECT_EQ(back.num_contours, 0);
    }

    // Malformed text is refused.
    FILE* bad = tmpfile();
    // Announces two contours and three vertices in the first, then breaks off at a y that is no
    // number.
    fputs("2\n3\n0 0\n1 x\n", bad);
    rewind(bad);
    gpc_polygon refused;
    EXPECT_FALSE(gpc_read_polygon(bad, 0, &refused));
    // A failed read must also leave an empty record, not the part read so far.
    EXPECT_EQ(refused.num_contours, 0);
    fclose(bad);
}

TEST(PolygonClipper, AClipLargerThanTheArenaEndsEmptyInsideIt)
{
    test_polygon big, other;
    std::vector<float> xy;
    for (int i = 0; i < 4000; ++i) {
        // The alternating radius makes the outline jagged, so it is not convex and cannot take the
        // direct path for convex pairs.
        const double a = i * 2 * 3.14159265358979 / 4000, r = i % 2 ? 900 : 1000;
        xy.push_back(static_cast<float>(r * std::cos(a)));
        xy.push_back(static_cast<float>(r * std::sin(a)));
    }
    big.add(xy);
    other.add({0, 0, 2000, 0, 0, 2000});
    gpc_reset();
    gpc_tristrip t;
    gpc_tristrip_clip(GPC_INT, big.get(), other.get(), &t);
    // Running out of arena must give an empty result, not a partial one, with the offset still
    // within the arena's size.
    EXPECT_EQ(t.num_strips, 0);
    EXPECT_EQ(t.strip, nullptr);
    EXPECT_LE(s_gpc_stack_offset, GPC_STACK_HEAP_SIZE);
    EXPECT_EQ(big.lists[0].num_vertices, 4000);
}
