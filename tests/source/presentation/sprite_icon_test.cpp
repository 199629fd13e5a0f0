// Scales on their timeline, and icons: bounding rectangles by alignment, scale
// and clamp, the hit tests, and animation changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/driver/DriverTestSupport.h"
#include "data/ASprite.h"
#include "CFileSystem.h"
#include "FontFixture.h"
#include "match/ITargetable.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "presentation/SpriteIcon.h"
#include "TestAppFolder.h"

namespace
{
using vdr::core::position2d;

// --- Scalable ---

struct ScaleAt
{
    int time;
    float scale;
};

// Sets the clock and recomputes directly, so these samples depend neither on Update() nor on
// m_running.
void expectScales(Scalable& s, const std::vector<ScaleAt>& points)
{
    for (const ScaleAt& p : points) {
        s.m_time = p.time;
        s.CalculateScale();
        EXPECT_FLOAT_EQ(s.m_scale, p.scale) << "at " << p.time;
    }
}

TEST(Scalable, GrowsLinearlyThenHoldsWithoutDisappearance)
{
    Scalable s;
    s.m_growStart = 0;
    s.m_growEnd = 200;
    s.m_running = true;
    // The two updates add up to 100 of a growth that lasts 200, hence 0.5. Past 200 the scale
    // holds at 1 because this test sets no shrink instants.
    s.Update(40);
    s.Update(60);
    EXPECT_EQ(s.m_time, 100);
    EXPECT_FLOAT_EQ(s.m_scale, 0.5f);
    s.Update(100);
    EXPECT_FLOAT_EQ(s.m_scale, 1.0f);
    s.Update(100000);
    EXPECT_FLOAT_EQ(s.m_scale, 1.0f);

    // The clock stands at 40 + 60 + 100 + 100000 = 100200, and the 50 passed next must not be
    // added to it.
    s.m_running = false;
    s.Update(50);
    EXPECT_EQ(s.m_time, 100200) << "a stopped clock stays";
}

TEST(Scalable, FullTimelineGrowsHoldsAndShrinks)
{
    Scalable s;
    s.m_growStart = 100;
    s.m_growEnd = 300;
    s.m_shrinkStart = 500;
    s.m_shrinkEnd = 900;
    // The scale is (time - 100) / 200 while growing and (900 - time) / 400 while shrinking, so 200
    // and 700 are both halfway. The points on and beside the instants check that no phase starts
    // early or overshoots.
    expectScales(s, {{0, 0.0f},
                     {99, 0.0f},
                     {100, 0.0f},
                     {200, 0.5f},
                     {300, 1.0f},
                     {499, 1.0f},
                     {500, 1.0f},
                     {700, 0.5f},
                     {900, 0.0f},
                     {901, 0.0f}});
}

TEST(Scalable, ForceDesappearFromFullScaleShrinksOverTheDuration)
{
    Scalable s;
    s.m_growEnd = 200;
    s.m_time = 1000;
    // At full scale the shrink starts at the current clock and takes the whole duration, 1000 +
    // 300 = 1300, so 1150 is its middle.
    s.ForceDesappear(300);
    EXPECT_EQ(s.m_shrinkStart, 1000);
    EXPECT_EQ(s.m_shrinkEnd, 1300);
    expectScales(s, {{1000, 1.0f}, {1150, 0.5f}, {1300, 0.0f}, {5000, 0.0f}});
}

TEST(Scalable, ForceDesappearWhileGrowingShrinksFromTheReachedScale)
{
    Scalable s;
    s.m_growEnd = 400;
    s.m_time = 100; // scale 0.25
    // Growth is cancelled by zeroing its instants, and the duration is cut in proportion to the
    // scale reached: a quarter of full size gets a quarter of the 400.
    s.ForceDesappear(400);
    EXPECT_EQ(s.m_growStart, 0);
    EXPECT_EQ(s.m_growEnd, 0);
    EXPECT_EQ(s.m_shrinkStart, 0);
    EXPECT_EQ(s.m_shrinkEnd, 200); // 100 + 400 x 0.25
    // The shrink now spans 0 to 200, so the clock at 100 stands halfway through it.
    expectScales(s, {{100, 0.5f}, {200, 0.0f}, {300, 0.0f}});
}

TEST(Scalable, ForceDesappearOfAHiddenScaleKeepsItAtZero)
{
    // Both clocks give scale 0, so nothing is left to shrink. Setting the four instants to 0 makes
    // a shrink without length that is already over at clock 0, which is why the samples stay at 0
    // from there on.
    for (int time : {50, 2000}) {
        SCOPED_TRACE(time);
        Scalable s;
        s.m_growStart = 100;
        s.m_growEnd = 200;
        s.m_shrinkStart = 300;
        s.m_shrinkEnd = 400;
        s.m_time = time; // before it began, after it shrank away
        s.ForceDesappear(300);
        EXPECT_EQ(s.m_growStart, 0);
        EXPECT_EQ(s.m_growEnd, 0);
        EXPECT_EQ(s.m_shrinkStart, 0);
        EXPECT_EQ(s.m_shrinkEnd, 0);
        expectScales(s, {{0, 0.0f}, {1, 0.0f}, {100000, 0.0f}});
    }
}

TEST(Scalable, ShorterForceDesappearDuringAShrinkChangesNothing)
{
    Scalable s;
    s.m_shrinkStart = 1000;
    s.m_shrinkEnd = 1300;
    // The clock is 100 into a shrink that lasts 300, so a third is gone and the scale is 2/3.
    s.m_time = 1100;
    s.ForceDesappear(100);
    EXPECT_EQ(s.m_shrinkStart, 1000);
    EXPECT_EQ(s.m_shrinkEnd, 1300);

    // A longer one stretches what is left of it from the scale reached.
    s.ForceDesappear(600);
    // The start is kept and just the end moves, counted from the current clock.
    EXPECT_EQ(s.m_shrinkStart, 1000);
    EXPECT_EQ(s.m_shrinkEnd, 1100 + 400); // 600 x 2/3, truncated
}

TEST(Scalable, ZeroLengthShrinkHasShrunkAwayAtItsInstant)
{
    Scalable s;
    s.m_time = 500;
    // A shrink without duration leaves no span to divide by, so its end must already count as
    // shrunk away: 500 itself has to give 0, not just 501.
    s.ForceDesappear(0);
    expectScales(s, {{500, 0.0f}, {501, 0.0f}});
    Scalable reset; // instants all 0 at clock 0
    reset.m_shrinkStart = reset.m_shrinkEnd = 0;
    expectScales(reset, {{0, 0.0f}});
}

// --- SpriteIcon ---

//! Animation 0: one 40 x 20 module at the origin; animation 1: a 600 x 10 one;
//! animation 2 has no frames.
std::vector<uint8_t> iconSheet()
{
    qbxdata::SpriteSheet s;
    s.images.push_back(qbxdata::SpriteImage{});
    // The first number in a frame's module entry selects the module, and the first in an
    // animation's entry selects the frame, so index 0 and index 1 form two separate chains.
    s.modules = {{0, 0, 0, 0, 40, 20}, {0, 0, 0, 0, 600, 10}};
    s.frames.push_back({"", 0, 40, 0, 20, {{0, 0, 0, 0}}});
    s.frames.push_back({"", 0, 600, 0, 10, {{1, 0, 0, 0}}});
    s.anims.push_back({"", {{0, 2, 0, 0, 0}}});
    s.anims.push_back({"", {{1, 2, 0, 0, 0}}});
    s.anims.push_back({"", {}});
    std::string error;
    return qbxdata::bspriteBytes(s, error);
}

//! Notes where each painted module lands.
class PaintDriver : public drvtest::RecordingDriver
{
public:
    explicit PaintDriver(vdr::io::IFileSystem* fs) : RecordingDriver(fs) {}
    using RecordingDriver::draw2DImage;
    // Keeps the corner and passes nothing on to the base class. Overriding one overload hides the
    // others of that name, hence the using declaration above.
    void draw2DImage(const vdr::video::ITexture*, const vdr::core::rect<vdr::s32>& dest,
                     const vdr::core::rect<vdr::s32>&, const vdr::core::rect<vdr::s32>*,
                     const vdr::video::SColor* const, bool) override
    {
        Painted.push_back({dest.UpperLeftCorner.X, dest.UpperLeftCorner.Y});
    }
    // One {x, y} pair per painted module, in paint order. The tests don't clear it, so they
    // compare the running total; measuring a frame must add nothing here.
    std::vector<std::vector<int>> Painted;
};

//! The sheet over a picture (frames are measured by painting them).
class SpriteIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, but TearDown() still runs. It then meets
        // loaded as nullptr, which delete accepts.
        ASSERT_TRUE(folder.ok());
        loaded = fontfx::loadOverWhitePicture(folder, "icons", iconSheet(), driver);
        ASSERT_NE(loaded, nullptr);
    }
    void TearDown() override
    {
        // Released in the reverse order of creation: sheet, driver, file system. The icons are
        // locals of the test bodies, so they are gone before the sheet they were given.
        delete loaded;
        driver->drop();
        fs->drop();
    }

    // Copies the edges into a vector in the order left, top, right, bottom, so that gtest can
    // compare them in one go and print them on a mismatch.
    std::vector<int32_t> rect(const SpriteIcon& icon) const
    {
        const IconRect& r = icon.m_boundingRect;
        return {r.left, r.top, r.right, r.bottom};
    }

    TestAppFolder folder;
    vdr::io::IFileSystem* fs = vdr::io::createFileSystem();
    // Must stay declared after fs, which its initialiser uses. gtest builds a new fixture for each
    // test, so Painted starts out empty.
    PaintDriver* driver = new PaintDriver(fs);
    ASprite* loaded = nullptr;
};

struct AlignCase
{
    // Bit flags: 1 | 4 puts the left and top edges on the anchor, 2 | 8 the right and bottom ones.
    // An axis without a flag is centred.
    int align;
    float scale;
    std::vector<int32_t> rect;
};

TEST_F(SpriteIconTest, BoundingRectFollowsAlignmentAndScale)
{
    // The frame is 40 x 20 and the anchor (100, 100). In the last case the full height runs from
    // 90 to 110 and 15 of it goes: 8 at the top and 7 at the bottom, giving 98 to 103.
    const AlignCase cases[] = {
        {0, 1.0f, {80, 90, 120, 110}},   // centred both ways
        {5, 1.0f, {100, 100, 140, 120}}, // no alignment
        {8, 1.0f, {80, 80, 120, 100}},   // centred across, bottom at the anchor
        {1 | 4, 1.0f, {100, 100, 140, 120}},
        {2 | 8, 1.0f, {60, 80, 100, 100}}, // right and bottom at the anchor
        {0, 0.5f, {90, 95, 110, 105}},
        {5, 0.5f, {100, 100, 120, 110}}, // shrinks towards the frame's origin
        {2 | 8, 0.5f, {80, 90, 100, 100}},
        {0, 0.25f, {95, 98, 105, 103}}, // s = 30 and 15: of an odd s the top edge takes the larger half
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.align << " scale " << c.scale);
        SpriteIcon icon(loaded, position2d<int>(100, 100), 0);
        icon.m_align = c.align;
        Scalable scale;
        scale.m_maxScale = c.scale;
        // A start of -1 keeps the shrink from applying. With start and end both 0, clock 0 would
        // count as shrunk away and the scale would be 0 instead of m_maxScale.
        scale.m_shrinkStart = -1;
        scale.CalculateScale();
        icon.m_pScalable = &scale;
        icon.m_useScalable = true;
        icon.Update(0);
        EXPECT_FLOAT_EQ(icon.getScale(), c.scale);
        EXPECT_EQ(rect(icon), c.rect);
    }
}

TEST_F(SpriteIconTest, ClampKeepsTheSizeAndSkipsIconsLargerThanTheArea)
{
    // Centred on the anchor the icon would span 450 to 490 across and 0 to 20 down, so it is
    // shifted left by 10 with its width kept.
    SpriteIcon icon(loaded, position2d<int>(470, 10), 0);
    icon.m_clamp = true;
    icon.m_clampRect = IconRect{0, 0, 480, 320};
    icon.Update(0);
    EXPECT_EQ(rect(icon), (std::vector<int32_t>{440, 0, 480, 20})) << "right edge and top moved in";

    icon.m_pos = position2d<int>(-30, 400);
    // Applies the new position without an Update(). Unclamped the rectangle would be (-50, 390) to
    // (-10, 410); it moves 50 right and 90 up.
    icon.UpdateBoundingRect();
    EXPECT_EQ(rect(icon), (std::vector<int32_t>{0, 300, 40, 320}));

    SpriteIcon wide(loaded, position2d<int>(470, 100), 1);
    wide.m_clamp = true;
    wide.m_clampRect = IconRect{0, 0, 480, 320};
    wide.Update(0);
    EXPECT_EQ(rect(wide), (std::vector<int32_t>{170, 95, 770, 105})) << "wider than the area: left alone";
}

TEST_F(SpriteIconTest, HitTestsUseTheRectangleAndItsCentre)
{
    SpriteIcon icon(loaded, position2d<int>(100, 100), 0); // (80, 90) to (120, 110), centre (100, 100)
    icon.Update(0);
    // Opposite corners of the rectangle, so its borders count as inside on all four sides.
    EXPECT_TRUE(icon.isPointInside(position2d<int>(80, 110)));
    EXPECT_TRUE(icon.isPointInside(position2d<int>(120, 90)));
    EXPECT_FALSE(icon.isPointInside(position2d<int>(121, 100)));
    // The squared distance, without a root: 3 x 3 + 4 x 4 = 25.
    EXPECT_FLOAT_EQ(icon.getDistanceSQ(position2d<int>(103, 96)), 25.0f);

    // Margin 0: inside the rectangle and nearer than 10 to the centre.
    EXPECT_TRUE(icon.isPointInsideAsCercle(position2d<int>(109, 100), 0));
    // This point lies inside the rectangle but exactly 10 from the centre, so the distance test
    // alone rejects it.
    EXPECT_FALSE(icon.isPointInsideAsCercle(position2d<int>(110, 100), 0)) << "strict";
    EXPECT_FALSE(icon.isPointInsideAsCercle(position2d<int>(100, 111), 0)) << "outside the rectangle";
    // Margin 10: nearer than 20, also outside the rectangle.
    EXPECT_TRUE(icon.isPointInsideAsCercle(position2d<int>(100, 119), 10));
    EXPECT_FALSE(icon.isPointInsideAsCercle(position2d<int>(100, 120), 10));
}

TEST_F(SpriteIconTest, HiddenIconsAndIconsWithoutAnimationAreNeverHit)
{
    SpriteIcon hidden(loaded, position2d<int>(100, 100), 0);
    // Updated while still visible, so the icon has a real rectangle around the tested point and
    // its misses come from the flag alone.
    hidden.Update(0);
    hidden.m_visible = false;
    SpriteIcon none(loaded, position2d<int>(100, 100), -1);
    none.Update(0);
    for (const SpriteIcon* icon : {&hidden, &none}) {
        EXPECT_FALSE(icon->isPointInside(position2d<int>(100, 100)));
        EXPECT_FALSE(icon->isPointInsideAsCercle(position2d<int>(100, 100), 10));
        // No squared distance is negative, so -1 marks an icon that can't be hit. A search for the
        // nearest icon has to rule it out first, as it is below any real distance.
        EXPECT_FLOAT_EQ(icon->getDistanceSQ(position2d<int>(100, 100)), -1.0f);
    }
    EXPECT_EQ(rect(none), (std::vector<int32_t>{0, 0, 0, 0})) << "not computed without an animation";
}

TEST_F(SpriteIconTest, SetAnimIDTakesTheNewFrameAndRestartsOnlyWhenAsked)
{
    SpriteIcon icon(loaded, position2d<int>(0, 0), 0);
    EXPECT_EQ(icon.getLoopCount(), 0) << "played once";
    // The constructor has already taken the frame of its animation; no Update() was needed.
    EXPECT_EQ(icon.m_frameRect.right, 40);

    icon.setAnimID(1, true, false);
    EXPECT_EQ(icon.getAnimID(), 1);
    EXPECT_EQ(icon.m_frameRect.right, 600);
    EXPECT_EQ(icon.getLoopCount(), SpriteAnim::LOOP_FOREVER);

    // The loop argument is ignored along with the rest when the animation is the same and no
    // restart is forced.
    icon.setAnimID(1, false, false);
    EXPECT_EQ(icon.getLoopCount(), SpriteAnim::LOOP_FOREVER) << "same animation, not forced: unchanged";
    icon.setAnimID(1, false, true);
    EXPECT_EQ(icon.getLoopCount(), 0);

    icon.setAnimID(-1, false, false);
    EXPECT_EQ(icon.getAnimID(), -1);
    EXPECT_EQ(icon.m_frameRect.right, 600) << "the old frame stays";

    // A frame that paints nothing, or an animation the sheet lacks, gives an
    // empty frame rather than the measuring sentinels.
    for (int anim : {2, 77}) {
        icon.setAnimID(anim, false, false);
        // With just 5 left up to the largest int, any leftover width above that would overflow the
        // right edge. An empty frame keeps right equal to left and bottom equal to top.
        icon.m_pos = position2d<int>(INT32_MAX - 5, 10);
        icon.m_align = SpriteIcon::ALIGN_NONE;
        icon.Update(0);
        EXPECT_EQ(rect(icon), (std::vector<int32_t>{INT32_MAX - 5, 10, INT32_MAX - 5, 10}));
        icon.setAnimID(-1, false, false);
    }
}

TEST_F(SpriteIconTest, DrawPaintsTheCurrentFrameAtTheRectanglesCorner)
{
    SpriteIcon icon(loaded, position2d<int>(100, 100), 0);
    icon.Update(0);
    icon.Draw();
    // The module sits at the frame's origin, so it lands on the upper left corner of the rectangle
    // and not on the anchor (100, 100).
    EXPECT_EQ(driver->Painted, (std::vector<std::vector<int>>{{80, 90}}));
    icon.m_visible = false;
    icon.Draw();
    EXPECT_EQ(driver->Painted.size(), 1u);
}

//! A fixed point of the field.
class FixedTarget : public ITargetable
{
public:
    // Hands out a pointer to its own member, so the target must be alive whenever an icon updates
    // from it.
    const vdr::core::vector3d<float>* GetPosition() const override { return &at; }
    vdr::core::vector3d<float> at;
};

TEST_F(SpriteIconTest, TargetIconWithoutTargetNeitherMovesNorDraws)
{
    SpriteIconTarget icon(loaded, 0, nullptr, vdr::core::vector3d<float>(0, 200, 0));
    icon.m_pos = position2d<int>(50, 60);
    // Without a target the update stops before the rectangle is computed, although the icon has a
    // valid animation.
    icon.Update(16);
    icon.Draw();
    EXPECT_EQ(icon.m_pos, position2d<int>(50, 60));
    EXPECT_EQ(rect(icon), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_TRUE(driver->Painted.empty());

    // Hidden, a target changes nothing either; shown, it is projected (here
    // without any device: off screen at (-1000, -1000)).
    FixedTarget target;
    icon.m_pTarget = &target;
    icon.m_visible = false;
    icon.Update(16);
    EXPECT_EQ(icon.m_pos, position2d<int>(50, 60));
    icon.m_visible = true;
    icon.Update(16);
    EXPECT_EQ(icon.m_pos, position2d<int>(-1000, -1000));
    // The 40 x 20 frame is centred on the projected point: 20 to either side and 10 up and down.
    EXPECT_EQ(rect(icon), (std::vector<int32_t>{-1020, -1010, -980, -990}));
    icon.Draw();
    // Being off screen does not stop the painting; Draw() still hands the module to the driver.
    EXPECT_EQ(driver->Painted.size(), 1u);
}

} // namespace
