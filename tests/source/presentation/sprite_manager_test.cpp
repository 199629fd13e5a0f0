// The sheet registry: reference counting per slot, loading once, freeing on
// the last drop, slots out of range; the hit tests of frames.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "FontFixture.h"
#include "data/SpriteManager.h"

namespace
{

TEST(SpriteManagerSlots, SlotsOutsideTheTableGrabAndDropNothing)
{
    SpriteManager* sm = SpriteManager::GetInstance();
    ASSERT_FALSE(sm->IsAnyAllocated());
    for (int32_t slot : {6, 7, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(sm->Grab(slot), nullptr) << slot;
        EXPECT_FALSE(sm->Drop(slot)) << slot;
        EXPECT_FALSE(sm->IsAllocated(slot)) << slot;
    }
    EXPECT_FALSE(sm->IsAnyAllocated());
    EXPECT_FALSE(sm->Drop(3)) << "a slot without references";
    EXPECT_FALSE(sm->IsAllocated(3));
}

TEST(SpriteManagerSlots, SheetLoadsOnFirstGrabAndGoesOnLastDrop)
{
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    folder.write("font_med.bsprite", fontfx::fontBytes());
    SpriteManager* sm = SpriteManager::GetInstance();

    ASprite* first = sm->Grab(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->data().count(ASpriteData::ANIMS), fontfx::GLYPHS);
    EXPECT_TRUE(sm->IsAllocated(0));
    EXPECT_FALSE(sm->IsAllocated(1));
    EXPECT_TRUE(sm->IsAnyAllocated());

    // The second grab shares the loaded sheet: the file is not read again.
    ASSERT_EQ(std::remove(folder.path("font_med.bsprite").c_str()), 0);
    EXPECT_EQ(sm->Grab(0), first);
    EXPECT_FALSE(sm->Drop(0)) << "one reference left";
    EXPECT_TRUE(sm->IsAllocated(0));
    EXPECT_EQ(first->data().count(ASpriteData::ANIMS), fontfx::GLYPHS) << "still alive";
    EXPECT_TRUE(sm->Drop(0));
    EXPECT_FALSE(sm->IsAllocated(0));
    EXPECT_FALSE(sm->IsAnyAllocated());
    EXPECT_FALSE(sm->Drop(0)) << "nothing left to drop";

    // After the last drop a grab loads anew: the file is gone, so the sheet is empty.
    ASprite* again = sm->Grab(0);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->data().empty());
    EXPECT_TRUE(sm->Drop(0));
}

TEST(SpriteManagerSlots, EachSlotCountsOnItsOwn)
{
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    SpriteManager* sm = SpriteManager::GetInstance();
    for (int32_t slot = 0; slot < SpriteManager::SLOT_COUNT; ++slot)
        EXPECT_NE(sm->Grab(slot), nullptr) << "a missing file still gives a sheet, slot " << slot;
    for (int32_t slot = 0; slot < SpriteManager::SLOT_COUNT; ++slot) {
        EXPECT_TRUE(sm->IsAnyAllocated());
        EXPECT_TRUE(sm->Drop(slot));
        EXPECT_FALSE(sm->IsAllocated(slot));
        if (slot + 1 < SpriteManager::SLOT_COUNT) {
            EXPECT_TRUE(sm->IsAllocated(slot + 1));
        }
    }
    EXPECT_FALSE(sm->IsAnyAllocated());
}

using SpriteHitTest = fontfx::FontTest;

TEST_F(SpriteHitTest, PointsInsideFramesIncludeTheBorders)
{
    // Glyph 10 is 14 x 6 from the origin, as is frame 10 of the sheet.
    struct Case
    {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{0, 0, true},   {14, 6, true}, {7, 3, true},  {15, 0, false},
                          {-1, 0, false}, {0, 7, false}, {0, -1, false}};
    for (const Case& c : cases) {
        const vdr::core::position2d<int32_t> p(c.x, c.y);
        EXPECT_EQ(SpriteManager::isPointInsideAFrame(*font, p, 10, 0), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(SpriteManager::isPointInsideFrame(*font, p, 10), c.inside) << c.x << "," << c.y;
    }
    EXPECT_TRUE(take().empty()) << "hit tests paint nothing";
}

} // namespace
