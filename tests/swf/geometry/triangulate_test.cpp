/*
 * Tests the bridge triangulator, from whole runs down to the helpers it is built on. Most tests go
 * through bridge_triangulate(), which converts a shape to coordinate arrays, runs compute() with
 * stderr captured and returns triangles, debug segments and log together; the log matters because
 * the vertex count is reported only there. Small inputs are compared with exact triangles, larger
 * ones by area and winding or against the GLU tessellator. The tests of edge crossing, bridge
 * corners, vertex copies and the reflex index build their own vertex arrays and call those parts
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "coverage_checks.h"
#include "geometry_support.h"
#include "triangulate.h"
#include "triangulate_impl.h"

using geom::shape;
using kxswf::array;

namespace
{
// Triangles and debug segments are held as doubles whatever coordinate type the run used, so float
// and integer runs can be compared with the same expected values.
struct run_result
{
    bool ok = false;
    std::vector<double> triangles;
    std::vector<double> debug;
    std::string log;
};

template <class T>
run_result bridge_triangulate(const shape& s, int halt = -1, bool with_debug = false)
{
    std::vector<array<T>> paths = geom::to_arrays<T>(s);
    array<T> result;
    array<T> debug;
    run_result r;
    // Only one capture of stderr can be active at a time, so it is closed right after compute()
    // and before any check of the result.
    testing::internal::CaptureStderr();
    r.ok = kxswf::triangulate::compute(&result, static_cast<int>(paths.size()), paths.data(), halt,
                                       with_debug ? &debug : nullptr);
    r.log = testing::internal::GetCapturedStderr();
    // A triangle is three x, y pairs, so six values.
    EXPECT_EQ(result.size() % 6, 0);
    r.triangles = geom::to_doubles(result);
    r.debug = geom::to_doubles(debug);
    return r;
}

std::string last_line(const std::string& log)
{
    // Trailing newlines are skipped first, or the last line would come out empty. For "a\nb\n" end
    // is 2 and start is 1, which leaves the one character "b"; without an earlier newline the text
    // is taken from its beginning.
    const size_t end = log.find_last_not_of('\n');
    if (end == std::string::npos)
        return "";
    const size_t start = log.rfind('\n', end);
    return log.substr(start == std::string::npos ? 0 : start + 1,
                      end - (start == std::string::npos ? 0 : start + 1) + 1);
}

int vert_count_logged(const std::string& log)
{
    // Stays -1 if the last line is not the count, as after a failed run. The scan stops after the
    // number, so the rate behind it on the same line does no harm.
    int n = -1;
    std::sscanf(last_line(log).c_str(), "vert count = %d", &n);
    return n;
}

// The triangles of a run that must succeed.
std::vector<double> triangles_of(const shape& s)
{
    // Serves as the callback of the GLU comparisons; a run that reports failure fails the calling
    // test here, whatever triangles it left.
    const run_result r = bridge_triangulate<float>(s);
    EXPECT_TRUE(r.ok);
    return r.triangles;
}
} // namespace

TEST(BridgeTriangulator, SinglePathExamples)
{
    const struct
    {
        const char* name;
        shape input;
        // Exact values in exact order, so a change in which ear is clipped first shows up too. A
        // lone triangle keeps its direction: the clockwise one comes out clockwise.
        std::vector<double> output;
        // Counted after repeated neighbours are dropped: the triangle with its closing point has
        // four points and counts 3, three equal points count 0. A straight vertex does count, so
        // the square with one has 5, though it adds no triangle.
        int vert_count;
    } cases[] = {
        {"counter-clockwise triangle", {{0, 0, 10, 0, 0, 10}}, {0, 10, 0, 0, 10, 0}, 3},
        {"clockwise triangle", {{0, 0, 0, 10, 10, 0}}, {10, 0, 0, 0, 0, 10}, 3},
        {"closing point repeated", {{0, 0, 10, 0, 0, 10, 0, 0}}, {0, 0, 10, 0, 0, 10}, 3},
        {"collinear", {{0, 0, 5, 0, 10, 0}}, {}, 3},
        {"square", {{0, 0, 10, 0, 10, 10, 0, 10}}, {0, 10, 0, 0, 10, 0, 10, 10, 0, 10, 10, 0}, 4},
        {"square with a straight vertex",
         {{0, 0, 5, 0, 10, 0, 10, 10, 0, 10}},
         {0, 10, 0, 0, 10, 0, 10, 10, 0, 10, 10, 0},
         5},
        {"two-vertex polygon", {{0, 0, 10, 0}}, {}, 2},
        {"all points equal", {{3, 3, 3, 3, 3, 3}}, {}, 0},
    };
    for (const auto& c : cases) {
        const run_result r = bridge_triangulate<float>(c.input);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.triangles, c.output) << c.name;
        // At position 0, so no warning came before the timing lines.
        EXPECT_EQ(r.log.find("join poly = "), 0u) << c.name;
        EXPECT_EQ(vert_count_logged(r.log), c.vert_count) << c.name;
        const run_result ri = bridge_triangulate<int32_t>(c.input);
        EXPECT_EQ(ri.triangles, c.output) << c.name << " (integer)";
    }
}

TEST(BridgeTriangulator, TimingLinesReadAsPrintfWritesThem)
{
    // The profile clock stands still, so every time is zero and the rate
    // infinite.
    EXPECT_EQ(bridge_triangulate<float>({{0, 0, 10, 0, 10, 10, 0, 10}}).log,
              "join poly = 0.000000 sec\nclip poly = 0.000000 sec\ntotal for poly = 0.000000 sec\n"
              "vert count = 4, verts clipped / sec = inf\n");

    // An exact tie needs a value that binary holds exactly: 0.0078125 is 7812.5 millionths and
    // goes to 7812, 0.0234375 is 23437.5 and goes to 23438. The pair near 9007199254.74 lies about
    // 2^53 millionths from zero, where doubles stop holding every whole number. Negative zero, the
    // infinities and NaN must match in their text as well.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.0078125, // a tie, rounded to even
                                  0.0234375, // a tie, rounded up to even
                                  0.0000005,
                                  0.0000015,
                                  0.9999995,
                                  123456.5,
                                  9007199254.740991,
                                  9007199254.740992,
                                  1e300,
                                  -2.5,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Powers of two from far below the last printed digit up to 2^40. 2^-20, about 0.00000095,
    // still prints as 0.000001, while 2^-21 prints as zero.
    for (int e = -80; e <= 40; ++e)
        values.push_back(std::ldexp(1.0, e));
    uint64_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps, and the fixed start makes the values the same in each run.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The upper 53 bits over 2^53 give a fraction from 0 up to but not including 1, with no
        // rounding.
        const double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0;
        // The exponent runs from -30 to 29.
        values.push_back(std::ldexp(mantissa, static_cast<int>(seed % 60) - 30));
    }
    for (double v : values) {
        kxswf::tri_detail::line_text line;
        line.fixed6(v);
        // The longest text is that of 1e300: 301 digits, a point and six decimals, 308 characters.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%f", v);
        ASSERT_STREQ(line.c_str(), expected) << v;
    }
    // The smallest int32_t has no positive counterpart, so it cannot simply be negated before its
    // digits are written.
    for (int32_t n : {0, 7, -7, 1000000, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        kxswf::tri_detail::line_text line;
        line.integer(n);
        EXPECT_EQ(std::string(line.c_str()), std::to_string(n));
    }
}

TEST(BridgeTriangulator, NothingAtAllForNoPaths)
{
    array<float> result;
    testing::internal::CaptureStderr();
    // With no paths the null pointer is acceptable, the run counts as a success and not even the
    // timing lines are written.
    EXPECT_TRUE(kxswf::triangulate::compute(&result, 0, nullptr, -1, nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(result.size(), 0);
}

TEST(BridgeTriangulator, OddValueCountsAreReportedAndTrimmed)
{
    // Seven values make three points and a spare 99; without it the output is that of the plain
    // triangle.
    run_result r = bridge_triangulate<float>({{0, 0, 10, 0, 0, 10, 99}});
    EXPECT_EQ(r.log.find("path[0] has odd number of coords (7), dropping last value\n"), 0u);
    EXPECT_EQ(r.triangles, (std::vector<double>{0, 10, 0, 0, 10, 0}));

    // Three values: one point, which repeats itself, so the path is dropped.
    r = bridge_triangulate<float>({{0, 0, 10, 0, 0, 10}, {1, 2, 3}});
    EXPECT_NE(r.log.find("path[1] has odd number of coords (3), dropping last value\n"), std::string::npos);
    EXPECT_EQ(vert_count_logged(r.log), 3);
}

TEST(BridgeTriangulator, RingWithoutAnEarFailsAndLeavesTheResultAlone)
{
    // The square runs clockwise, so each of its corners turns the wrong way for an ear.
    std::vector<array<float>> paths = geom::to_arrays<float>({{0, 0, 0, 10, 10, 10, 10, 0}});
    array<float> result;
    // Values already in the result, to show that a failed run neither clears nor extends it.
    for (float v : {7.0f, 8.0f, 9.0f})
        result.push_back(v);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(kxswf::triangulate::compute(&result, 1, paths.data(), -1, nullptr));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("join poly = "), 0u);
    // The run fails between the two phases' lines: joining is reported, clipping is not.
    EXPECT_EQ(log.find("clip poly"), std::string::npos);
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0], 7.0f);
    EXPECT_EQ(result[2], 9.0f);
}

TEST(BridgeTriangulator, HaltAfterEarsLeavesTheRingInDebugLines)
{
    const shape square = {{0, 0, 10, 0, 10, 10, 0, 10}};
    run_result r = bridge_triangulate<float>(square, 1, true);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.triangles, (std::vector<double>{0, 10, 0, 0, 10, 0}));
    // The first six points are the three sides of the triangle still to be clipped, as pairs: (0,
    // 10) to (10, 0), on to (10, 10) and back to (0, 10). The remaining three points all repeat
    // (0, 10).
    EXPECT_EQ(r.debug, (std::vector<double>{0, 10, 10, 0, 10, 0, 10, 10, 10, 10, 0, 10, 0, 10, 0, 10, 0, 10}));
    EXPECT_EQ(r.log.find("clip poly"), std::string::npos);
    // Zero and negative limits do not halt: both triangles of the square come out and no debug
    // lines are left.
    for (int halt : {0, -3}) {
        r = bridge_triangulate<float>(square, halt, true);
        EXPECT_EQ(geom::stats_of(r.triangles).count, 2) << halt;
        EXPECT_TRUE(r.debug.empty()) << halt;
    }
}

TEST(BridgeTriangulator, JoinedPathsExamples)
{
    const struct
    {
        const char* name;
        shape input;
        // A bridge adds a copy of both its ends, so the hole and the separate squares give 4 + 4 +
        // 2 = 10. Squares that share a corner join there without copies and stay at 8.
        int ring_vertices;
        // A ring of 10 vertices yields at most 8 triangles, which the square with a hole reaches.
        // The pairs of squares give 4, two for each square, since the joined ring encloses nothing
        // more.
        int triangles;
        double area;
    } cases[] = {
        {"square with a hole", {{0, 0, 30, 0, 30, 30, 0, 30}, {10, 10, 10, 20, 20, 20, 20, 10}}, 10, 8, 800},
        {"squares sharing a corner", {{0, 0, 10, 0, 10, 10, 0, 10}, {10, 10, 20, 10, 20, 20, 10, 20}}, 8, 4, 200},
        {"separate squares", {{0, 0, 10, 0, 10, 10, 0, 10}, {100, 0, 110, 0, 110, 10, 100, 10}}, 10, 4, 200},
    };
    for (const auto& c : cases) {
        const run_result r = bridge_triangulate<float>(c.input);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(vert_count_logged(r.log), c.ring_vertices) << c.name;
        const geom::triangle_stats st = geom::stats_of(r.triangles);
        EXPECT_EQ(st.count, c.triangles) << c.name;
        EXPECT_EQ(static_cast<double>(st.area), c.area) << c.name;
        EXPECT_EQ(st.inverted, 0) << c.name;
    }
}

TEST(BridgeTriangulator, EdgesIntersect)
{
    kxswf::vert_array<float> verts;
    const float points[][2] = {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {5, 5}, {0, 10}, {20, 0}, {3, 3}, {30, 0}};
    // The ring links stay at -1 and the owner null, because the segments are named by vertex index
    // alone.
    for (const auto& p : points)
        verts.push_back(kxswf::poly_vert<float>{p[0], p[1], -1, -1, 0, false, nullptr});
    const struct
    {
        // Indices into points: a to b is one segment, c to d the other. Equal indices make a
        // segment of a single point.
        int a, b, c, d;
        bool meet;
    } cases[] = {
        {0, 1, 1, 2, false},                      // share one end
        {0, 2, 2, 5, false},                      // share one end
        {0, 1, 0, 1, true},                       // the same segment
        {0, 1, 1, 0, true},                       // the same segment, reversed
        {0, 1, 3, 4, true},                       // touches at an inner point
        {0, 2, 1, 5, true},                       // cross
        {0, 1, 6, 2, false},                      // apart
        {7, 7, 7, 7, true},                       // one point twice
        {0, 2, 1, 6, false}, {0, 1, 6, 8, false}, // on one line, apart
        {3, 6, 0, 1, true},                       // on one line, overlapping
        {7, 7, 0, 2, true},                       // a point on the segment
        {7, 7, 2, 4, false},                      // a point on the segment's line, beyond it
    };
    for (const auto& c : cases)
        EXPECT_EQ(kxswf::edges_intersect(verts, c.a, c.b, c.c, c.d), c.meet) << c.a << c.b << c.c << c.d;
}

TEST(BridgeTriangulator, BridgeEntersThePassageWhoseCornerHoldsIt)
{
    // Two passages through (0, 1000) along a bridge to (50, 50): the outer
    // corner's two sides share the bridge's direction, which the neighbour
    // sums cannot order; the corner that holds the segment decides.
    kxswf::vert_array<float> verts;
    // Indices 1 and 2 share a place but are separate vertices, one for each passage. Index 5 is
    // the point that looks at them and is left out of the ring.
    const float points[][2] = {{0, 0}, {0, 1000}, {0, 1000}, {50, 50}, {1000, 1000}, {50, 550}};
    for (const auto& p : points)
        verts.push_back(kxswf::poly_vert<float>{p[0], p[1], -1, -1, 0, false, nullptr});
    kxswf::poly<float> ring;
    const int32_t order[] = {0, 4, 1, 3, 2}; // (0,0) (1000,1000) X (50,50) Y
    for (int32_t v : order)
        ring.append_vert(verts, v);
    // Seen from (0, 1000), the bridge leaves in direction (50, -950) and vertex 5 lies at (50,
    // -450), which is further east. That falls in the corner of vertex 1, between (1000, 1000) and
    // the bridge, and outside that of vertex 2, between the bridge and (0, 0).
    EXPECT_TRUE(ring.vert_can_see_cone_a(verts, 5, 1, 2));
    EXPECT_FALSE(ring.vert_can_see_cone_a(verts, 5, 2, 1));
}

TEST(BridgeTriangulator, DupedVertexComesRightAfterItsOriginalInPositionOrder)
{
    const float in0[] = {0, 0, 30, 0, 30, 30, 0, 30};
    const float in1[] = {10, 10, 10, 20, 20, 20, 20, 10};
    array<float> paths[2];
    for (float v : in0)
        paths[0].push_back(v);
    for (float v : in1)
        paths[1].push_back(v);
    kxswf::poly_env<float> env;
    env.init(2, paths);
    ASSERT_EQ(env.verts.size(), 8);

    // A copy taken now, because dupe_vert adds to env.verts.
    std::vector<kxswf::poly_vert<float>> before(&env.verts[0], &env.verts[0] + env.verts.size());
    const int32_t a = env.dupe_vert(5);
    const int32_t b = env.dupe_vert(5); // a second copy goes between the original and the first
    const int32_t c = env.dupe_vert(7); // the last in order
    ASSERT_EQ(env.verts.size(), 11);
    // No vertex is renumbered and the ring links are untouched.
    for (int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(env.verts[k].next, before[k].next) << k;
        EXPECT_EQ(env.verts[k].prev, before[k].prev) << k;
    }
    // The copy starts with its original's ring link and owner.
    EXPECT_EQ(env.verts[a].next, before[5].next);
    EXPECT_EQ(env.verts[a].owner, before[5].owner);

    // The position order is a linked list apart from the ring, ended by -1. It is walked from both
    // ends, so that a copy linked in one direction only is noticed.
    std::vector<int32_t> order, reverse;
    for (int32_t v = 0; v >= 0; v = env.verts[v].order_next)
        order.push_back(v);
    for (int32_t v = c; v >= 0; v = env.verts[v].order_prev)
        reverse.insert(reverse.begin(), v);
    // b was made after a yet stands before it, since each copy goes directly behind vertex 5.
    const std::vector<int32_t> want = {0, 1, 2, 3, 4, 5, b, a, 6, 7, c};
    EXPECT_EQ(order, want);
    EXPECT_EQ(reverse, want);
    // precedes() follows the list and not the index: a comes before 6 although its index is
    // higher. It is strict, so a vertex does not precede itself.
    EXPECT_TRUE(env.precedes(5, a));
    EXPECT_TRUE(env.precedes(b, a));
    EXPECT_FALSE(env.precedes(a, b));
    EXPECT_FALSE(env.precedes(a, a));
    EXPECT_TRUE(env.precedes(a, 6));
    EXPECT_FALSE(env.precedes(c, 7));
}

// The reflex index of the ear test against a plain scan of every vertex, on a
// random star with repeated and collinear points, while vertices turn convex,
// turn reflex again, turn reflex for the first time and leave the ring as
// clipping makes them, and the index is filed anew whenever it asks to be.
TEST(BridgeTriangulator, ReflexIndexAgreesWithAScanOfEveryVertex)
{
    typedef kxswf::poly_vert<float> vert;
    kxswf::poly<float> ring;
    kxswf::vert_array<float> verts;
    uint32_t state = 99;
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    const int32_t n = 3000;
    for (int32_t i = 0; i < n; ++i) {
        // Radii on a coarse lattice repeat points; every seventh vertex sits on
        // the line through its two predecessors.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        float x = std::round((200.0f + 40.0f * static_cast<float>(next(20))) * std::cos(angle));
        float y = std::round((200.0f + 40.0f * static_cast<float>(next(20))) * std::sin(angle));
        // First true at i = 2, so both predecessors exist. Doubling one and subtracting the other
        // continues their line by an equal step.
        if (i % 7 == 2) {
            x = 2 * verts[i - 1].x - verts[i - 2].x;
            y = 2 * verts[i - 1].y - verts[i - 2].y;
        }
        // Comes second and so wins when both conditions hold: vertex 16 lands on vertex 13.
        if (i % 11 == 5) {
            x = verts[i - 3].x;
            y = verts[i - 3].y;
        }
        // The links wrap round, from the last vertex to 0 and back. The ring object itself gets no
        // vertices; its address only marks who is still a member.
        verts.push_back(vert{x, y, (i + 1) % n, (i + n - 1) % n, 0, false, &ring, -1, -1});
    }
    // Every third vertex reflex to begin with.
    for (int32_t i = 0; i < n; ++i)
        verts[i].convexity = i % 3 == 0 ? -1 : 1;

    kxswf::reflex_vertex_index<float> index;
    index.build(verts, 0, n);
    // What the index has to agree with: still in the ring and reflex, which is a negative
    // convexity.
    auto member = [&](int32_t k) { return verts[k].owner == &ring && verts[k].convexity < 0; };
    int builds = 1, found = 0;
    for (int step = 0; step < 12000; ++step) {
        const int32_t v = static_cast<int32_t>(next(n));
        const uint32_t what = next(10);
        if (verts[v].owner != &ring) {
            // gone already
        } else if (what < 4) {
            // Leaves the ring, as a clipped tip does.
            if (verts[v].convexity < 0)
                index.remove(verts, v);
            // Final: no later step gives a vertex its owner back.
            verts[v].owner = nullptr;
        } else if (what < 8) {
            const int32_t c = next(2) ? -1 : 1;
            // The index is told only when the state really changes; drawing the state a vertex
            // already has must not file it twice or remove it twice.
            if (c < 0 && verts[v].convexity >= 0)
                index.add(verts, v);
            else if (c >= 0 && verts[v].convexity < 0)
                index.remove(verts, v);
            verts[v].convexity = c;
        }
        if (index.worn()) {
            int32_t first = 0;
            while (verts[first].owner != &ring)
                ++first;
            // The ring as the index walks it: the vertices still in it.
            kxswf::vert_array<float> linked(verts);
            int32_t count = 0, last = -1;
            for (int32_t i = 0; i < n; ++i) {
                if (linked[i].owner != &ring)
                    continue;
                if (last >= 0)
                    linked[last].next = i;
                last = i;
                ++count;
            }
            // Closes the ring again behind the last remaining vertex.
            linked[last].next = first;
            index.build(linked, first, count);
            ++builds;
        }
        // A triangle on three vertices, thin or wide, either way round.
        const int32_t a = static_cast<int32_t>(next(n));
        // On odd steps b lies 1 to 40 places after a, and on steps not divisible by 3 c lies 1 to
        // 3 places before it; together they make slim triangles. Adding n keeps the index from
        // going negative before the remainder. A corner may have left the ring, as its place is
        // still known.
        const int32_t b = step % 2 ? (a + 1 + static_cast<int32_t>(next(40))) % n : static_cast<int32_t>(next(n));
        const int32_t c = step % 3 ? (a + n - 1 - static_cast<int32_t>(next(3))) % n : static_cast<int32_t>(next(n));
        const kxswf::index_point<float> pa = verts[a].get_index_point();
        const kxswf::index_point<float> pb = verts[b].get_index_point();
        const kxswf::index_point<float> pc = verts[c].get_index_point();
        kxswf::index_box<float> box(pa);
        box.expand_to_enclose(pb);
        box.expand_to_enclose(pc);
        auto inside = [&](const kxswf::index_point<float>& q) {
            // Needed for a flat triangle: there each point of the whole line gives three zeros,
            // and only the box keeps to the part between the ends.
            if (!box.contains_point(q))
                return false;
            const double d1 = kxswf::tri_detail::orient_double(pa.x, pa.y, pb.x, pb.y, q.x, q.y);
            const double d2 = kxswf::tri_detail::orient_double(pb.x, pb.y, pc.x, pc.y, q.x, q.y);
            const double d3 = kxswf::tri_detail::orient_double(pc.x, pc.y, pa.x, pa.y, q.x, q.y);
            // Either sign will do, because the triangle may run either way round; zero counts, so
            // points on an edge are inside.
            return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
        };
        std::vector<int32_t> want;
        for (int32_t k = 0; k < n; ++k)
            if (member(k) && inside(verts[k].get_index_point()))
                want.push_back(k);
        std::vector<int32_t> seen;
        // The index may offer more than is asked for, so the visitor filters. It returns false to
        // see every candidate, which makes the whole call answer false.
        EXPECT_FALSE(index.any_in_triangle(pa, pb, pc, [&](const kxswf::index_point<float>& q, int32_t k) {
            EXPECT_TRUE(q == verts[k].get_index_point());
            if (member(k) && inside(q))
                seen.push_back(k);
            return false;
        }));
        // The index visits in an order of its own, while the scan goes by vertex number. A vertex
        // offered twice stays in the list twice and fails the comparison.
        std::sort(seen.begin(), seen.end());
        ASSERT_EQ(seen, want) << "step " << step;
        found += static_cast<int>(want.size());
        // Asked to stop at the first member inside, it answers whether there is one.
        EXPECT_EQ(
            index.any_in_triangle(
                pa, pb, pc, [&](const kxswf::index_point<float>& q, int32_t k) { return member(k) && inside(q); }),
            !want.empty());
    }
    // Guards against an empty success: the index must have been filed anew at least twice, and the
    // triangles must have held plenty of reflex vertices.
    EXPECT_GT(builds, 2);
    EXPECT_GT(found, 1000);
}

TEST(BridgeTriangulator, NonFiniteAndDegenerateInputGivesTrianglesOrNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A point with one bad coordinate goes as a whole, which leaves the four corners of the
    // square; the second path has no usable point at all.
    const run_result r = bridge_triangulate<float>({{0, 0, nan, 1, 10, 0, 10, 10, 0, 10, inf, 2}, {nan, nan, 1, inf}});
    EXPECT_TRUE(r.ok);
    expect_covers({{0, 0, 10, 0, 10, 10, 0, 10}}, r.triangles, "square with non-finite points");

    const std::vector<shape> degenerate = {
        {{0, 0, 10, 10, 10, 0, 0, 10}},                                     // bow tie
        {{0, 0, 10, 0, 10, 10, 0, 10}, {0, 0, 10, 0, 10, 10, 0, 10}},       // the same ring twice
        {{0, 0, 10, 0, 0, 10}, {0, 0, 0, 10, 10, 0}},                       // a ring and its reverse
        {{0, 0, 5, 0, 10, 0, 5, 0}},                                        // folded line
        {{0, 0, 10, 0, 10, 10, 0, 10}, {5, 5}, {5, 5, 5, 5}, {2, 2, 3, 3}}, // tiny paths
        {{-3e38f, -3e38f, 3e38f, -3e38f, 0, 3e38f}, {0, 0, 1, 0, 0, 1}},    // extents beyond float range
    };
    for (const shape& s : degenerate) {
        // Success is not required here, only that whole triangles come out and the run ends.
        const run_result d = bridge_triangulate<float>(s);
        EXPECT_EQ(d.triangles.size() % 6, 0u);
    }

    // Integer coordinates far apart: cell arithmetic in 64 bits.
    const shape wide = {
        {-2000000000, -2000000000, 2000000000, -2000000000, 2000000000, 2000000000, -2000000000, 2000000000},
        {-1000, -1000, -1000, 1000, 1000, 1000, 1000, -1000}};
    const run_result w = bridge_triangulate<int32_t>(wide);
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(geom::stats_of(w.triangles).inverted, 0);
    // The square's 1.6e19 is more than a signed 64-bit integer holds, and its side of 4e9 more
    // than 32 bits do. The hole takes off 2000 * 2000 = 4e6, which still shows, as doubles of this
    // size lie 2048 apart.
    EXPECT_EQ(static_cast<double>(geom::stats_of(w.triangles).area), 1.6e19 - 4e6);
}

TEST(BridgeTriangulator, GeneratedShapesMatchTheGluTessellator)
{
    expect_generated_shapes_match_glu(triangles_of);
}

TEST(BridgeTriangulator, DejaVuGlyphsMatchTheGluTessellator)
{
    expect_glyphs_match_glu(triangles_of);
}
