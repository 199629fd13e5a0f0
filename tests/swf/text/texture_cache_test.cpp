/*
 * Pins down how the texture atlas shares out its bitmap in cells of 16 x 16 pixels. In these tests
 * find_available_region takes a rectangle off the free list, use_region files it under a key,
 * find_region looks it up again and reset gives the whole bitmap back. The tests read and even
 * rewrite the cache's own members, so they depend on the order of the free list and on a region's
 * place in m_regions being its cell index.
 */
#include <gtest/gtest.h>

#include "kxswf_texture_cache.h"
#include "text_test_support.h"

using namespace kxswf;

namespace
{
// The handler is a fixture member, so it outlives the caches, which are locals of the test bodies.
struct AtlasFixture : ::testing::Test
{
    kxswftest::MemoryRenderHandler handler;

    static rect bounds_of(const texture_cache& t, const texture_cache::region* r)
    {
        rect b;
        t.get_region_bounds(r, b);
        return b;
    }
    // The index is a pointer difference, so r must point into t's own m_regions; null has no cell.
    static int cell_of(const texture_cache& t, const texture_cache::region* r)
    {
        return static_cast<int>(r - &t.m_regions[0]);
    }
};

TEST_F(AtlasFixture, PixelSizesRiseToWholeCells)
{
    const struct
    {
        int w, h, want_w, want_h;
    } cases[] = {{1, 1, 16, 16}, {17, 16, 32, 16}, {0, -5, 16, 16}, {16, 33, 16, 48}, {500, 300, 512, 304}};
    for (const auto& c : cases) {
        // Copies, because the call rewrites both arguments in place; zero and negative sizes still
        // come back as one whole cell.
        int w = c.w, h = c.h;
        texture_cache::get_region_size_requirement(w, h);
        EXPECT_EQ(w, c.want_w) << c.w;
        EXPECT_EQ(h, c.want_h) << c.h;
    }
}

TEST_F(AtlasFixture, OddSizedAtlasGetsWholeCellBitmapAndCellGrid)
{
    texture_cache t(500, 300, 4, false);
    EXPECT_EQ(t.get_width(), 512);
    EXPECT_EQ(t.get_height(), 304);
    // 512 / 16 = 32 columns and 304 / 16 = 19 rows, 608 cells in all.
    EXPECT_EQ(t.m_regions.size(), 32 * 19);
    auto* bi = static_cast<kxswftest::MemoryBitmap*>(t.get_bitmap());
    EXPECT_EQ(bi->width, 512);
    EXPECT_EQ(bi->height, 304);
}

// Cell k lies at column k mod cells-per-row and row k div cells-per-row,
// whether a row holds a power of two of cells or not.
TEST_F(AtlasFixture, RegionBoundsFollowTheCellIndex)
{
    const struct
    {
        // A width of 80 gives 5 cells a row, so cell 9 is column 4, row 1, at pixel (64, 16).
        int width, cell, x, y;
    } cases[] = {{512, 0, 0, 0},  {512, 33, 16, 16}, {512, 95, 496, 32},
                 {48, 4, 16, 16}, {48, 8, 32, 32},   {80, 9, 64, 16}};
    for (const auto& c : cases) {
        texture_cache t(c.width, 64, 1, false);
        const rect b = bounds_of(t, &t.m_regions[c.cell]);
        EXPECT_EQ(b.x_min, c.x) << c.width << " cell " << c.cell;
        EXPECT_EQ(b.y_min, c.y) << c.width << " cell " << c.cell;
    }
}

TEST_F(AtlasFixture, FirstCellSplitsIntoRightThenBottomRemainder)
{
    texture_cache t(512, 512, 1, false);
    texture_cache::region* r = t.find_available_region(16, 16);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(cell_of(t, r), 0);
    const rect b = bounds_of(t, r);
    EXPECT_EQ(b.x_min, 0);
    EXPECT_EQ(b.x_max, 16);
    EXPECT_EQ(b.y_min, 0);
    EXPECT_EQ(b.y_max, 16);
    // Of the 32 x 32 cells, the rest of the first row (31 x 1) and the full-width block below it
    // (32 x 31) stay free; with the cell taken they add up to 1024.
    ASSERT_EQ(t.m_available_regions.size(), 2);
    EXPECT_EQ(cell_of(t, t.m_available_regions[0]), 1);
    EXPECT_EQ(t.m_available_regions[0]->m_cells_wide, 31);
    EXPECT_EQ(t.m_available_regions[0]->m_cells_high, 1);
    EXPECT_EQ(cell_of(t, t.m_available_regions[1]), 32);
    EXPECT_EQ(t.m_available_regions[1]->m_cells_wide, 32);
    EXPECT_EQ(t.m_available_regions[1]->m_cells_high, 31);
}

TEST_F(AtlasFixture, BestFitPrefersNarrowerOrLowerAndKeepsTheEarlierOfEqualSizes)
{
    texture_cache t(512, 512, 1, false);
    // Hand-made free list: 10x2 at cell 0, 12x1 at cell 64, 12x1 at 128.
    t.m_available_regions.resize(0);
    t.m_regions[0] = {0, 10, 2};
    t.m_regions[64] = {0, 12, 1};
    t.m_regions[128] = {0, 12, 1};
    t.m_available_regions.push_back(&t.m_regions[0]);
    t.m_available_regions.push_back(&t.m_regions[64]);
    t.m_available_regions.push_back(&t.m_regions[128]);
    // The 10x2 region is too narrow for 12 cells, which leaves the two 12x1 regions to choose
    // between.
    texture_cache::region* r = t.find_available_region(12 * 16, 16);
    EXPECT_EQ(cell_of(t, r), 64) << "equal sizes: the earlier one";
    // With the 10x2 region at the front of the list, taking the first that fits would return cell
    // 0.
    t.m_available_regions.insert(0, &t.m_regions[0]);
    r = t.find_available_region(16, 16);
    EXPECT_EQ(cell_of(t, r), 128) << "12x1 is lower than 10x2, though wider";
}

TEST_F(AtlasFixture, ExactFitIsNotSubdividedAndOversizeGetsNothingWithoutReset)
{
    texture_cache t(64, 64, 1, false);
    texture_cache::region* whole = t.find_available_region(64, 64);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(t.m_available_regions.size(), 0);
    EXPECT_EQ(t.find_available_region(16, 16), nullptr);
    // The exact fit emptied the free list, so the atlas must be whole again before the next
    // request.
    t.reset();
    t.use_region(texture_cache::key(&t, 'a', 12, 0), t.find_available_region(16, 16), nullptr);
    // 80 pixels need 5 cells and a row has 4, so even an empty atlas could not hold this; the used
    // region must not be sacrificed for it.
    EXPECT_EQ(t.find_available_region(80, 16), nullptr);
    EXPECT_EQ(t.m_used_regions.size(), 1) << "a refused request leaves the atlas as it was";
}

TEST_F(AtlasFixture, ResetFreesTheWholeBitmapAndForgetsKeys)
{
    texture_cache t(256, 128, 1, false);
    const texture_cache::key k(&t, 'x', 20, 0);
    t.use_region(k, t.find_available_region(32, 32), nullptr);
    EXPECT_NE(t.find_region(k), nullptr);
    // Read after one use_region and one successful lookup; the failed lookup after the reset
    // leaves the count at 0.
    EXPECT_EQ(t.m_timestamp, 1);
    t.reset();
    EXPECT_EQ(t.find_region(k), nullptr);
    EXPECT_EQ(t.m_timestamp, 0);
    ASSERT_EQ(t.m_available_regions.size(), 1);
    const rect b = bounds_of(t, t.m_available_regions[0]);
    EXPECT_EQ(b.x_max, 256);
    EXPECT_EQ(b.y_max, 128);
}

TEST_F(AtlasFixture, KeysKeepTheFullSize)
{
    int source = 0;
    const texture_cache::key a(&source, 'A', 12, 0);
    // 268 is 256 + 12, so a size cut to eight bits would make this key equal to the first.
    const texture_cache::key b(&source, 'A', 268, 0);
    EXPECT_FALSE(a == b) << "sizes equal modulo 256 stay apart";
    // Equal keys built separately must hash alike, or a hashed lookup would miss entries that are
    // there.
    EXPECT_EQ(texture_cache::key_hash()(a), texture_cache::key_hash()(texture_cache::key(&source, 'A', 12, 0)));
}

TEST_F(AtlasFixture, UnlockAllUnlocksOnlyLockedAtlases)
{
    texture_cache::unlock_all(); // none locked: nothing to do
    texture_cache a(64, 64, 1, false);
    texture_cache b(64, 64, 4, false);
    auto* ba = static_cast<kxswftest::MemoryBitmap*>(a.get_bitmap());
    auto* bb = static_cast<kxswftest::MemoryBitmap*>(b.get_bitmap());
    // Filled with a value other than zero, so that the zero read after the lock proves the
    // clearing.
    ba->pixels.assign(ba->pixels.size(), 0xEE);
    ASSERT_NE(a.lock_pixels(), nullptr);
    EXPECT_EQ(ba->pixels[100], 0) << "first lock of an empty atlas clears it";
    texture_cache::unlock_all();
    EXPECT_EQ(ba->unlocks, 1);
    EXPECT_EQ(bb->unlocks, 0);
    EXPECT_EQ(a.m_locked_pixels, nullptr);
    // The first call left no locked pixels behind, so a repeat must not unlock the bitmap again.
    texture_cache::unlock_all();
    EXPECT_EQ(ba->unlocks, 1);
}
} // namespace
