/*
 * Checks the uniform grids that file points and boxes by cell: how cell counts follow from item
 * count and extent, how a coordinate maps to a cell, and what queries, find and remove give back.
 * A query starts with begin() on a box and steps an iterator until at_end(). A box can be filed in
 * several cells, so the box grid marks entries with query_stamp to yield them once per query. The
 * triangle walk is compared with a brute-force orientation test over the whole point set.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "grid_index.h"

using kxswf::box_grid_index;
using kxswf::grid_index_point;
using kxswf::index_box;
using kxswf::index_point;

namespace
{
template <class T>
index_box<T> box(T x0, T y0, T x1, T y1)
{
    return index_box<T>(index_point<T>(x0, y0), index_point<T>(x1, y1));
}

// One row: n items over a w x h bound, and the counts expected. The sizes are whole numbers, so
// the cast to int32_t in the integer check loses nothing.
struct cells_case
{
    int32_t n;
    float w, h;
    int32_t x_cells, y_cells;
};
} // namespace

TEST(GridIndex, CellCountsForTheBridgeTriangulator)
{
    // The rows with area fit sqrt(n / 2) * w / h across and sqrt(n / 2) * h / w down, truncated
    // and held to 1..256. For 100 items over 300 x 100 that is 7.07 * 3 = 21 and 7.07 / 3 = 2; a
    // million items over a square would give 707 and are cut to 256.
    const cells_case cases[] = {
        {0, 0, 0, 1, 1},      // no items
        {10, 0, 50, 1, 4},    // line: 10 x 0.49999997 truncates to 4
        {4, 0, 50, 1, 1},     // 1.9999999, where 0.5 would give 2
        {2, 0, 50, 1, 1},     // 0 raised to 1
        {16, 100, 25, 11, 1}, // 11.3 and 0.71
        {100, 300, 100, 21, 2}, {1000000, 10, 10, 256, 256},
    };
    for (const cells_case& c : cases) {
        int32_t xc = 0, yc = 0;
        kxswf::grid_cells_for_count(c.n, box<float>(0, 0, c.w, c.h), &xc, &yc);
        EXPECT_EQ(xc, c.x_cells) << "float, n " << c.n << ", " << c.w << " x " << c.h;
        EXPECT_EQ(yc, c.y_cells) << "float, n " << c.n << ", " << c.w << " x " << c.h;
        // The integer box has the same extent but starts at (-7, 3), so a count that depended on
        // position instead of size would fail here.
        kxswf::grid_cells_for_count(
            c.n, box<int32_t>(-7, 3, static_cast<int32_t>(c.w) - 7, static_cast<int32_t>(c.h) + 3), &xc, &yc);
        EXPECT_EQ(xc, c.x_cells) << "int, n " << c.n;
        EXPECT_EQ(yc, c.y_cells) << "int, n " << c.n;
    }
}

TEST(GridIndex, IntegerCellsOfWideBoundsDoNotOverflow)
{
    // Extents past 46,000 units and coordinates past 8 million overflow 32-bit
    // intermediates; the grid works in 64 bits.
    const int32_t lo = -2000000000, hi = 2000000000;
    int32_t xc = 0, yc = 0;
    // The extent is 4,000,000,000, past the largest int32_t. A square with 100 items gives
    // sqrt(50) = 7.07, hence 7 each way.
    kxswf::grid_cells_for_count(100, box<int32_t>(lo, lo, hi, hi), &xc, &yc);
    EXPECT_EQ(xc, 7);
    EXPECT_EQ(yc, 7);

    grid_index_point<int32_t, int32_t> grid(box<int32_t>(lo, lo, hi, hi), 256, 256);
    int32_t ix = -1, iy = -1;
    grid.get_containing_cell_clamped(index_point<int32_t>(1900000000, -1900000000), &ix, &iy);
    // x lies 3.9e9 above the low bound: 3.9e9 * 256 / 4e9 = 249.6, cell 249. y lies 1e8 above it,
    // which gives 6.4, cell 6.
    EXPECT_EQ(ix, 249);
    EXPECT_EQ(iy, 6);
    grid.get_containing_cell_clamped(index_point<int32_t>(hi, lo), &ix, &iy);
    EXPECT_EQ(ix, 255) << "the max corner maps to the last cell";
    EXPECT_EQ(iy, 0);
}

TEST(GridIndex, CellMappingClampsIntoTheGrid)
{
    // Cells are 10 x 10 units, so (55, 25) gives 5.5 and 2.5, cell (5, 2). The corner (100, 50)
    // would give (10, 5), one past the end, and has to come back as (9, 4). 1e30 fits no integer
    // type, so it must be bounded before it is converted.
    grid_index_point<float, int> grid(box<float>(0, 0, 100, 50), 10, 5);
    const struct
    {
        float x, y;
        int32_t ix, iy;
    } cases[] = {
        {0, 0, 0, 0}, {100, 50, 9, 4}, {99.9f, 49.9f, 9, 4}, {-5, -1, 0, 0}, {1e30f, 60, 9, 4}, {55, 25, 5, 2},
    };
    for (const auto& c : cases) {
        int32_t ix = -1, iy = -1;
        grid.get_containing_cell_clamped(index_point<float>(c.x, c.y), &ix, &iy);
        EXPECT_EQ(ix, c.ix) << c.x << ", " << c.y;
        EXPECT_EQ(iy, c.iy) << c.x << ", " << c.y;
    }

    // Zero extent: the bound and below map to cell 0, beyond it to the last.
    grid_index_point<float, int> flat(box<float>(0, 5, 100, 5), 4, 3);
    int32_t ix, iy;
    flat.get_containing_cell_clamped(index_point<float>(50, 5), &ix, &iy);
    EXPECT_EQ(iy, 0);
    flat.get_containing_cell_clamped(index_point<float>(50, 6), &ix, &iy);
    EXPECT_EQ(iy, 2);
    grid_index_point<int32_t, int> flat_int(box<int32_t>(0, 5, 100, 5), 4, 3);
    flat_int.get_containing_cell_clamped(index_point<int32_t>(50, 4), &ix, &iy);
    EXPECT_EQ(iy, 0);
    flat_int.get_containing_cell_clamped(index_point<int32_t>(50, 6), &ix, &iy);
    EXPECT_EQ(iy, 2);

    // A grid made for no items: one cell over the all-zero box.
    int32_t xc, yc;
    kxswf::grid_cells_for_count(0, index_box<float>(), &xc, &yc);
    grid_index_point<float, int> empty(index_box<float>(), xc, yc);
    empty.get_containing_cell_clamped(index_point<float>(-3, 8), &ix, &iy);
    // With neither index below 0, a zero sum means that both are 0.
    EXPECT_EQ(ix + iy, 0);
}

TEST(GridIndexPoint, QueryFindAndRemove)
{
    grid_index_point<float, int> grid(box<float>(0, 0, 100, 100), 10, 10);
    for (int i = 0; i < 100; ++i)
        grid.add(index_point<float>(static_cast<float>(i), static_cast<float>(i % 10) * 10), i);
    grid.add(index_point<float>(5, 50), 1000); // same location as 5, other value

    std::multiset<int> seen;
    // Columns are 10 wide, so 19.5 falls in the second one together with points 10 to 19. The
    // checks ask only that these points turn up once, and leave open whether others do.
    for (auto it = grid.begin(box<float>(0, 0, 19.5f, 100)); !it.at_end(); ++it)
        seen.insert(it->value);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(seen.count(i), 1u) << i;
    EXPECT_EQ(seen.count(1000), 1u);

    auto* e = grid.find(index_point<float>(5, 50), 1000);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value, 1000);
    // Location and value must both match: 7 is not stored at this spot, and (5.5, 50) shares the
    // cell of (5, 50) but is another location.
    EXPECT_EQ(grid.find(index_point<float>(5, 50), 7), nullptr);
    EXPECT_EQ(grid.find(index_point<float>(5.5f, 50), 5), nullptr);
    // remove takes the entry that find returned. The other entry at the same location, value 5,
    // has to survive.
    grid.remove(e);
    EXPECT_EQ(grid.find(index_point<float>(5, 50), 1000), nullptr);
    EXPECT_NE(grid.find(index_point<float>(5, 50), 5), nullptr);

    // Newest first within a cell.
    grid_index_point<float, int> one(box<float>(0, 0, 1, 1), 1, 1);
    one.add(index_point<float>(0, 0), 1);
    one.add(index_point<float>(1, 1), 2);
    auto it = one.begin(box<float>(0, 0, 1, 1));
    EXPECT_EQ(it->value, 2);
}

// The triangle walk may skip cells, never a point inside the triangle or on
// its sides: points on a lattice (so that many lie exactly on sides and
// corners), some outside the grid's bound and clamped into its edge cells,
// against thin and wide triangles of every direction, and a bound that is
// flat in y.
TEST(GridIndexPoint, TriangleWalkFindsEveryPointInsideOrOnTheTriangle)
{
    // Twice the signed area of a, b, c: positive when c is left of the line from a to b. The
    // coordinates used here are small whole numbers, so the result is exact in double and a point
    // on a side gives exactly 0.
    auto orient = [](const index_point<float>& a, const index_point<float>& b, const index_point<float>& c) {
        return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
               (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
    };
    for (const float flat : {100.0f, 0.0f}) {
        // With a flat bound there is one row of cells. The lattice rows run -10, -7, -4, -1, 2 and
        // so on, never 0, so all the points lie outside that bound and depend on the clamping.
        grid_index_point<float, int> grid(box<float>(0, 0, 100, flat), 37, flat > 0 ? 23 : 1);
        std::vector<index_point<float>> points;
        for (int y = -10; y <= 110; y += 3)
            for (int x = -10; x <= 110; x += 3) {
                points.push_back(index_point<float>(static_cast<float>(x), static_cast<float>(y)));
                // The stored value is the point's index in points, which lets the check below look
                // up a visit by index.
                grid.add(points.back(), static_cast<int>(points.size()) - 1);
            }
        // Restarted for each bound, so both grids are tried with the same sequence of corners.
        uint32_t state = 12345;
        auto coord = [&state] {
            state = state * 1664525u + 1013904223u;
            // The shift leaves 24 bits, so the int is not negative and the remainder is 0..40.
            // That gives -10 to 110 in steps of 3, the same lattice as the points.
            return static_cast<float>(static_cast<int>(state >> 8) % 41) * 3.0f - 10.0f;
        };
        int inside_total = 0;
        for (int t = 0; t < 400; ++t) {
            const index_point<float> a(coord(), coord()), b(coord(), coord());
            // Every other triangle thin: its third corner one step from the first.
            const index_point<float> c =
                t % 2 ? index_point<float>(a.x + 3, a.y) : index_point<float>(coord(), coord());
            // Returning false keeps the walk going, so this collects all the points offered. Extra
            // points outside the triangle are allowed; only a missing one fails.
            std::set<int> visited;
            EXPECT_FALSE(
                grid.any_in_triangle(a, b, c, [&visited](const grid_index_point<float, int>::grid_point_entry& e) {
                    visited.insert(e.value);
                    return false;
                }));
            // Flips the signs for a clockwise triangle, so one >= 0 test serves both windings.
            const double s = orient(a, b, c) >= 0 ? 1 : -1;
            index_box<float> extent(a);
            extent.expand_to_enclose(b);
            extent.expand_to_enclose(c);
            for (int i = 0; i < static_cast<int>(points.size()); ++i) {
                const index_point<float>& p = points[i];
                // The extent test matters when the corners are collinear: the three orientations
                // are then 0 along the whole line, and points beyond the ends would count as
                // inside.
                if (extent.contains_point(p) && s * orient(a, b, p) >= 0 && s * orient(b, c, p) >= 0 &&
                    s * orient(c, a, p) >= 0) {
                    ++inside_total;
                    EXPECT_TRUE(visited.count(i)) << "triangle " << t << " point " << p.x << "," << p.y;
                }
            }
        }
        // The check inside the loop runs only for points found inside, so this makes sure that it
        // ran often enough to mean something.
        EXPECT_GT(inside_total, 1000);
    }
    // The walk stops at the first point the callback accepts.
    grid_index_point<float, int> grid(box<float>(0, 0, 10, 10), 4, 4);
    grid.add(index_point<float>(1, 1), 1);
    grid.add(index_point<float>(2, 1), 2);
    int calls = 0;
    // Both points lie in the triangle and share the first 2.5-unit cell, so a walk that ignored
    // the true result would call twice.
    EXPECT_TRUE(grid.any_in_triangle(index_point<float>(0, 0), index_point<float>(10, 0), index_point<float>(0, 10),
                                     [&calls](const grid_index_point<float, int>::grid_point_entry&) {
                                         ++calls;
                                         return true;
                                     }));
    EXPECT_EQ(calls, 1);
}

TEST(BoxGridIndex, EntryInSeveralCellsIsYieldedOncePerQuery)
{
    // Cells are 12.5 wide: 5 to 95 spans indices 0 to 7, 10 to 20 spans 0 and 1, and the third box
    // lies in columns 6 and 7 of row 0.
    box_grid_index<float, int> grid(box<float>(0, 0, 100, 100), 8, 8);
    grid.add(box<float>(5, 5, 95, 95), 1); // every cell
    grid.add(box<float>(10, 10, 20, 20), 2);
    grid.add(box<float>(80, 0, 90, 5), 3);
    // The second pass shows that marks left on the entries by one query do not hide them from the
    // next.
    for (int pass = 0; pass < 2; ++pass) {
        std::multiset<int> seen;
        for (auto it = grid.begin(box<float>(0, 0, 100, 100)); !it.at_end(); ++it)
            seen.insert(it->value);
        EXPECT_EQ(seen, (std::multiset<int>{1, 2, 3})) << "pass " << pass;
    }
    std::multiset<int> corner;
    for (auto it = grid.begin(box<float>(0, 90, 5, 100)); !it.at_end(); ++it)
        corner.insert(it->value);
    EXPECT_EQ(corner, (std::multiset<int>{1}));
}

TEST(BoxGridIndex, RemoveTakesTheEntryOutOfEveryCellItWasFiledIn)
{
    // Cells are 25 wide, so the first box is filed in all 16, the second in four and the third in
    // the one that holds (50, 50).
    box_grid_index<int32_t, int> grid(box<int32_t>(0, 0, 100, 100), 4, 4);
    grid.add(box<int32_t>(10, 10, 90, 90), 7);
    grid.add(box<int32_t>(10, 10, 30, 30), 8);
    grid.add(box<int32_t>(60, 60, 70, 70), 7);
    grid.remove(index_point<int32_t>(50, 50), 99); // no such value: nothing
    // The value alone is not unique here: the small box also has 7, but is not filed in the cell
    // of (10, 10), so the large one goes.
    grid.remove(index_point<int32_t>(10, 10), 7);  // the first 7 in that cell
    std::multiset<int> seen;
    for (auto it = grid.begin(box<int32_t>(0, 0, 100, 100)); !it.at_end(); ++it)
        seen.insert(it->value);
    EXPECT_EQ(seen, (std::multiset<int>{7, 8}));
    int seen_big = 0;
    // This query reaches only the last cell, which starts at 75. The large box was the only one
    // filed there.
    for (auto it = grid.begin(box<int32_t>(80, 80, 100, 100)); !it.at_end(); ++it)
        ++seen_big;
    EXPECT_EQ(seen_big, 0) << "the removed box left no pointer behind in its far cells";
    // The grid's destructor frees the two remaining entries once each (the
    // leak checker and the address sanitizer watch this).
}

TEST(BoxGridIndex, StampCounterWrapsAndResetsEveryEntry)
{
    box_grid_index<float, int> grid(box<float>(0, 0, 10, 10), 2, 2);
    grid.add(box<float>(0, 0, 10, 10), 1);
    grid.add(box<float>(6, 6, 9, 9), 2);
    // The body is empty on purpose: walking is enough to stamp the entries before the counter is
    // forced to its end.
    for (auto it = grid.begin(box<float>(0, 0, 10, 10)); !it.at_end(); ++it) {
    }
    grid.query_stamp = -1; // 2^32 - 1 queries made
    std::multiset<int> seen;
    // One more step from -1 gives 0, and the query is expected to run with 1. An old stamp equal
    // to the restarted counter would make its entry look already visited, so the stamps have to be
    // reset first.
    for (auto it = grid.begin(box<float>(0, 0, 10, 10)); !it.at_end(); ++it) {
        EXPECT_EQ(it->query_stamp, 1);
        seen.insert(it->value);
    }
    EXPECT_EQ(grid.query_stamp, 1);
    EXPECT_EQ(seen, (std::multiset<int>{1, 2}));
}

TEST(BoxGridIndex, CallerMayRewriteValuesDuringAWalk)
{
    box_grid_index<float, int> grid(box<float>(0, 0, 10, 10), 3, 3);
    for (int i = 0; i < 5; ++i)
        grid.add(box<float>(0, 0, static_cast<float>(2 * i + 1), 10), i);
    // Each box spans the full height and so sits in at least three cells. A second visit would add
    // 100 twice, giving 200 or more.
    for (auto it = grid.begin(box<float>(0, 0, 10, 10)); !it.at_end(); ++it)
        it->value += 100;
    std::multiset<int> seen;
    for (auto it = grid.begin(box<float>(0, 0, 10, 10)); !it.at_end(); ++it)
        seen.insert(it->value);
    EXPECT_EQ(seen, (std::multiset<int>{100, 101, 102, 103, 104}));
}
