/*
 * Checks how a sprite bank picks the frame of a sprite, draws it and holds its textures. A sprite
 * is a list of frames, each naming a texture slot and a rectangle by index, so a draw goes from
 * sprite to frame to those two tables before it reaches the driver. The fixture's driver records
 * the images, and the tests read the chosen rectangle, position and colour from there. Textures
 * are reference counted, one reference for each slot that holds them.
 */
#include <gtest/gtest.h>

#include "GuiDrawSupport.h"
#include "CGUISpriteBank.h"
#include "IGUISpriteBank.h"

using namespace guidraw;

namespace
{

// Gives each test an empty bank and one texture. The texture is not in the bank yet, so each test
// decides which slot it takes.
class SpriteBankTest : public GuiDrawTest
{
protected:
    void SetUp() override
    {
        GuiDrawTest::SetUp();
        bank = env->addEmptySpriteBank("bank");
        ASSERT_NE(bank, nullptr);
        video::CImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(32, 32));
        texture = driver->addTexture("sheet", image);
        // Gives up the test's own reference to the image once the texture has been made from it.
        image->drop();
        ASSERT_NE(texture, nullptr);
    }

    //! A sprite of one frame per rectangle, all on texture 0.
    u32 addSprite(const std::vector<core::rect<s32>>& frames, u32 frameTime)
    {
        SGUISprite sprite;
        sprite.frameTime = frameTime;
        for (const core::rect<s32>& r : frames) {
            // The frame takes the size of the position list as its index before the next line
            // appends the rectangle there. In the other order the index would be one too high.
            sprite.Frames.push_back({0, bank->getPositions().size()});
            bank->getPositions().push_back(r);
        }
        bank->getSprites().push_back(sprite);
        return bank->getSprites().size() - 1;
    }

    //! The source rectangle of the one draw the call made, or a marker rect.
    core::rect<s32> drawn(u32 sprite, u32 start, u32 now, bool loop)
    {
        driver->Images.clear();
        bank->draw2DSprite(sprite, core::position2d<s32>(0, 0), nullptr, video::SColor(0xFFFFFFFF), start, now, loop);
        // No image and more than one image both end in the marker, which equals none of the frames
        // used here, so either mistake fails the comparison.
        if (driver->Images.size() != 1)
            return core::rect<s32>(-1, -1, -1, -1);
        return driver->Images[0].source;
    }

    IGUISpriteBank* bank = nullptr;
    video::ITexture* texture = nullptr;
};

// The frame number is the elapsed time divided by the frame time. Looping takes it modulo the
// frame count, otherwise it stops at the last frame: 250 / 100 gives frame 2, and 300 / 100 = 3
// gives frame 0 when looping and frame 2 when held.
TEST_F(SpriteBankTest, FrameFollowsTheElapsedTimeLoopingOrHeld)
{
    bank->addTexture(texture);
    const core::rect<s32> f0(0, 0, 1, 1), f1(1, 0, 2, 1), f2(2, 0, 3, 1);
    const u32 animated = addSprite({f0, f1, f2}, 100);
    // A frame time of 0 means no animation: the first frame stays, and nothing may be divided by
    // the frame time.
    const u32 still = addSprite({f0, f1, f2}, 0);

    struct Case
    {
        u32 sprite, start, now;
        bool loop;
        core::rect<s32> frame;
    } cases[] = {
        {still, 1000, 99999, true, f0},
        {still, 1000, 99999, false, f0},
        {animated, 1000, 1000, true, f0},
        {animated, 1000, 1250, true, f2},
        {animated, 1000, 1300, true, f0},
        {animated, 1000, 1300, false, f2},
        // Before the start the unsigned difference wraps: (2^32 - 500) / 100 = 42949667, mod 3 = 2.
        {animated, 1000, 500, true, f2},
        {animated, 1000, 500, false, f2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawn(c.sprite, c.start, c.now, c.loop), c.frame)
            << "start " << c.start << " now " << c.now << " loop " << c.loop;
}

TEST_F(SpriteBankTest, DrawsTheRectangleWithClipColourAndAlpha)
{
    bank->addTexture(texture);
    const u32 s = addSprite({core::rect<s32>(4, 5, 11, 14)}, 0);
    const core::rect<s32> clip(0, 0, 50, 50);
    const video::SColor red(255, 255, 0, 0);

    bank->draw2DSprite(s, core::position2d<s32>(10, 10), &clip, red, 0, 0, true, false);
    // Differs from the call before in the clip and in the last flag, which makes the position the
    // centre of the sprite instead of its upper left corner.
    bank->draw2DSprite(s, core::position2d<s32>(10, 10), nullptr, red, 0, 0, true, true);

    ASSERT_EQ(driver->Images.size(), 2u);
    EXPECT_EQ(driver->Images[0].texture, texture);
    EXPECT_EQ(driver->Images[0].pos, core::position2d<s32>(10, 10));
    EXPECT_EQ(driver->Images[0].source, core::rect<s32>(4, 5, 11, 14));
    EXPECT_EQ(driver->Images[0].clip, &clip);
    EXPECT_EQ(driver->Images[0].color, red);
    EXPECT_TRUE(driver->Images[0].alpha);
    // A 7 by 9 rectangle centred on (10, 10) starts at (7, 6).
    EXPECT_EQ(driver->Images[1].pos, core::position2d<s32>(7, 6));
    EXPECT_EQ(driver->Images[1].clip, nullptr);
}

// Each bad sprite breaks one step of the lookup, and a good one at the end shows that the bank
// could draw all along.
TEST_F(SpriteBankTest, BadIndicesDrawNothing)
{
    bank->addTexture(nullptr);
    bank->addTexture(texture);
    SGUISprite empty;
    // Sprite 0 has no frames, so there is nothing to choose from, and a modulo by the frame count
    // would divide by zero.
    bank->getSprites().push_back(empty);
    bank->getPositions().push_back(core::rect<s32>(0, 0, 2, 2));

    const auto withFrame = [&](u32 tex, u32 rect) {
        SGUISprite s;
        s.Frames.push_back({tex, rect});
        bank->getSprites().push_back(s);
        return bank->getSprites().size() - 1;
    };
    const u32 nullTexture = withFrame(0, 0);
    // Slots 0 and 1 exist, so 2 is the first texture index outside. The next sprite does the same
    // for the rectangles, of which there is just one.
    const u32 textureOutside = withFrame(2, 0);
    const u32 rectOutside = withFrame(1, 1);
    const u32 good = withFrame(1, 0);

    const video::SColor white(0xFFFFFFFF);
    for (u32 s : {0u, nullTexture, textureOutside, rectOutside, 99u})
        bank->draw2DSprite(s, core::position2d<s32>(0, 0), nullptr, white);
    EXPECT_TRUE(driver->Images.empty());

    bank->draw2DSprite(good, core::position2d<s32>(0, 0), nullptr, white);
    EXPECT_EQ(driver->Images.size(), 1u);
}

TEST_F(SpriteBankTest, TextureSlotsPadAndHoldReferences)
{
    const s32 before = texture->getReferenceCount();
    bank->addTexture(texture);
    bank->addTexture(nullptr);
    EXPECT_EQ(bank->getTextureCount(), 2u);
    EXPECT_EQ(bank->getTexture(1), nullptr);
    // A slot out of range answers null just like an empty one, so getTextureCount is needed to
    // tell them apart.
    EXPECT_EQ(bank->getTexture(2), nullptr);

    // Writing past the end grows the list from 2 to 5 slots and fills slots 2 and 3 with null. The
    // texture is now in slots 0 and 4 and so has two more references than at the start.
    bank->setTexture(4, texture);
    EXPECT_EQ(bank->getTextureCount(), 5u);
    EXPECT_EQ(bank->getTexture(3), nullptr);
    EXPECT_EQ(bank->getTexture(4), texture);
    EXPECT_EQ(texture->getReferenceCount(), before + 2);

    // Storing the texture a slot already holds keeps it alive.
    bank->setTexture(0, texture);
    EXPECT_EQ(texture->getReferenceCount(), before + 2);
    bank->setTexture(0, nullptr);
    EXPECT_EQ(texture->getReferenceCount(), before + 1);
}

// A bank without an environment has no driver to draw with, but it must still manage its textures.
TEST(SpriteBankWithoutEnvironment, DrawsNothingAndReleasesItsTextures)
{
    CGUISpriteBank* bank = new (EMH_DEFAULT) CGUISpriteBank(nullptr);
    video::CImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(4, 4));
    ImageTexture* texture = new (EMH_DEFAULT) ImageTexture(image, "t");
    image->drop();
    bank->addTexture(texture);
    SGUISprite s;
    s.Frames.push_back({0, 0});
    bank->getSprites().push_back(s);
    // Sprite, frame, texture and rectangle are all valid, so the missing environment is the one
    // thing that stops the draw.
    bank->getPositions().push_back(core::rect<s32>(0, 0, 4, 4));

    bank->draw2DSprite(0, core::position2d<s32>(0, 0), nullptr, video::SColor(0xFFFFFFFF));
    EXPECT_EQ(texture->getReferenceCount(), 2);
    // Destroying the bank gives back its reference, which takes the count from 2 to 1; the last
    // one belongs to this test.
    bank->drop();
    EXPECT_EQ(texture->getReferenceCount(), 1);
    texture->drop();
}

} // namespace
