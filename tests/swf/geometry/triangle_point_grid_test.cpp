#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "triangle_point_grid.h"

using kxswf::array;
using kxswf::index_box;
using kxswf::index_point;
using kxswf::triangle_point_grid;

namespace
{
// Whether p lies inside or on the triangle (for a flat one: on it between its
// ends), in long double arithmetic, exact for the coordinates used here.
template <class T>
bool inside_or_on(const index_point<T>& a, const index_point<T>& b, const index_point<T>& c, const index_point<T>& p)
{
    auto d = [](const index_point<T>& u, const index_point<T>& v, const index_point<T>& w) {
        return (static_cast<long double>(v.x) - u.x) * (static_cast<long double>(w.y) - u.y) -
               (static_cast<long double>(v.y) - u.y) * (static_cast<long double>(w.x) - u.x);
    };
    index_box<T> box(a);
    box.expand_to_enclose(b);
    box.expand_to_enclose(c);
    if (!box.contains_point(p))
        return false;
    const long double d1 = d(a, b, p), d2 = d(b, c, p), d3 = d(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// Every point inside or on each of many random triangles (most of them long
// and thin, corners often on filed points) is visited. With reach > 1 the
// corners that are not filed points range over a box that many times the
// bound's size around it, as the bridge triangulator's ears do around its
// reflex vertices.
template <class T>
void expect_superset(T lo_x, T lo_y, T hi_x, T hi_y, uint32_t seed, int count = 3000, double reach = 1)
{
    std::mt19937 rng(seed);
    auto coord = [&rng](T lo, T hi) {
        const double f = std::uniform_real_distribution<double>(0, 1)(rng);
        return static_cast<T>(static_cast<double>(lo) + f * (static_cast<double>(hi) - static_cast<double>(lo)));
    };
    array<index_point<T>> points;
    array<typename triangle_point_grid<T, int>::entry> entries;
    for (int i = 0; i < count; ++i) {
        points.push_back(index_point<T>(coord(lo_x, hi_x), coord(lo_y, hi_y)));
        entries.push_back({points[i], i});
    }
    const index_box<T> bound(index_point<T>(lo_x, lo_y), index_point<T>(hi_x, hi_y));
    const triangle_point_grid<T, int> grid(bound, entries);

    const auto widened = [reach](T lo, T hi, bool upper) {
        const double mid = (static_cast<double>(lo) + static_cast<double>(hi)) / 2;
        return static_cast<T>(mid + (upper ? reach : -reach) * (static_cast<double>(hi) - mid));
    };
    const T far_lo_x = widened(lo_x, hi_x, false), far_hi_x = widened(lo_x, hi_x, true);
    const T far_lo_y = widened(lo_y, hi_y, false), far_hi_y = widened(lo_y, hi_y, true);
    for (int k = 0; k < 250; ++k) {
        index_point<T> corner[3];
        for (index_point<T>& c : corner)
            c = (rng() & 1) ? points[static_cast<int32_t>(rng() % static_cast<uint32_t>(count))]
                            : index_point<T>(coord(far_lo_x, far_hi_x), coord(far_lo_y, far_hi_y));
        std::set<int> seen;
        grid.visit_triangle(corner[0], corner[1], corner[2],
                            [&seen, &points](const typename triangle_point_grid<T, int>::entry& e) {
                                // Each point comes with its own payload.
                                EXPECT_TRUE(e.location == points[e.value]);
                                seen.insert(e.value);
                                return false;
                            });
        for (int32_t i = 0; i < points.size(); ++i) {
            if (inside_or_on(corner[0], corner[1], corner[2], points[i])) {
                ASSERT_TRUE(seen.count(i)) << "seed " << seed << ", triangle " << k << ", point " << i;
            }
        }
    }
}
} // namespace

TEST(TrianglePointGrid, VisitsEveryPointInsideOrOnTheTriangle)
{
    expect_superset<float>(-500, -300, 700, 900, 1);
    expect_superset<float>(0, 0, 100000, 10, 2);             // a wide flat bound
    expect_superset<float>(-3e38f, -3e38f, 3e38f, 3e38f, 3); // scaled extents overflow single precision
    expect_superset<float>(5, 0, 5, 1000, 4);                // zero width
    expect_superset<int16_t>(-32768, -32768, 32767, 32767, 5);
    expect_superset<int16_t>(0, 0, 40, 40, 6);            // points repeat
    expect_superset<float>(-500, -300, 700, 900, 7, 200); // a small set has coarser lines
    expect_superset<float>(0, 0, 100000, 10, 8, 30);
    expect_superset<float>(-500, -300, 700, 900, 9, 3000, 40); // corners far beyond the bound
    expect_superset<float>(0, 0, 1, 1, 10, 3000, 1e6);
}

TEST(TrianglePointGrid, StopsAtTheFirstAcceptedPoint)
{
    typedef triangle_point_grid<float> grid_type;
    array<grid_type::entry> points;
    for (int i = 0; i < 10; ++i)
        points.push_back({index_point<float>(static_cast<float>(i), static_cast<float>(i)), {}});
    const grid_type grid(index_box<float>(points[0].location, points[9].location), points);
    int calls = 0;
    EXPECT_TRUE(grid.visit_triangle(index_point<float>(0, 0), index_point<float>(9, 0), index_point<float>(9, 9),
                                    [&calls](const grid_type::entry&) { return ++calls == 3; }));
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(grid.visit_triangle(index_point<float>(0, 0), index_point<float>(9, 0), index_point<float>(9, 9),
                                     [](const grid_type::entry&) { return false; }));
}
