// Sprite painting at the level of the driver's 2D calls: source rectangles,
// mirroring, placement, scale and colour with alpha; measuring; frame
// textures against an ImageMagick-composed reference; animations drawn tick
// by tick.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../engine/driver/DriverTestSupport.h"
#include "../sprites/SpriteFixtures.h"
#include "data/ASprite.h"
#include "CFileSystem.h"
#include "data/SpriteAnim.h"
#include "TestAppFolder.h"

using namespace vdr;

namespace
{
// Records the 2D image calls made by ASprite and SpriteAnim and compares their rectangles, clips
// and colours with values worked out from the fixture sheet. SpriteDriver appends each call to
// Calls instead of drawing, and the tests clear that list between steps. The SpriteDraw fixture
// writes the sheet and its picture and holds the driver and the file system; the sprites are
// locals of the tests, so they are gone before the driver is dropped. Frame textures are compared
// pixel by pixel with a picture cut by ImageMagick.
struct Draw2D
{
    const video::ITexture* texture;
    core::rect<s32> dest, src, clip;
    u32 colours[4];
    bool alpha;
};

class SpriteDriver : public drvtest::RecordingDriver
{
public:
    explicit SpriteDriver(io::IFileSystem* fs) : RecordingDriver(fs) {}
    using RecordingDriver::draw2DImage;
    void draw2DImage(const video::ITexture* texture, const core::rect<s32>& dest, const core::rect<s32>& src,
                     const core::rect<s32>* clip, const video::SColor* const colours, bool alpha) override
    {
        // A missing clip is stored as (-1, -1, -1, -1), which no expected clip here equals.
        Draw2D d{texture, dest, src, clip ? *clip : core::rect<s32>(-1, -1, -1, -1), {0, 0, 0, 0}, alpha};
        // Without colours the four entries stay 0.
        for (int i = 0; colours && i < 4; ++i)
            d.colours[i] = colours[i].color;
        Calls.push_back(d);
    }
    std::vector<Draw2D> Calls;
};

// Order is left, top, right, bottom. A source rectangle with left beyond right, such as R(30, 0,
// 10, 5), stands for a mirrored image.
core::rect<s32> R(s32 l, s32 t, s32 r, s32 b)
{
    return core::rect<s32>(l, t, r, b);
}

struct SpriteDraw : testing::Test
{
    TestAppFolder folder;
    // Declared before the driver, which is built with it.
    io::IFileSystem* fs = io::createFileSystem();
    SpriteDriver* driver = new SpriteDriver(fs);
    // The engine's file system opens names under the application folder.
    std::string picture = "hud.png";

    SpriteDraw()
    {
        folder.write("hud.bsprite", spritefx::bytes());
        // Opaque at the top, half-transparent at the bottom, no two rows alike.
        const std::string cmd = "convert -size 120x40 gradient:'#ff2000ff-#00a0ff80' PNG32:" + folder.path(picture);
        // An ASSERT can't be used in a constructor, so a failed convert is recorded and the test
        // goes on.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    ~SpriteDraw() override
    {
        // The driver goes first, since it was given the file system.
        driver->drop();
        fs->drop();
    }
    // The caller drops the returned image.
    video::IImage* load(const std::string& name) { return driver->createImageFromFile(name.c_str()); }
};

TEST_F(SpriteDraw, FrameModulesBecomeOneDrawEachWithMirroring)
{
    ASprite sprite("hud.bsprite", picture.c_str(), false, driver);
    ASSERT_NE(sprite.getTexture(), nullptr);
    EXPECT_EQ(sprite.getTexture()->getMinFilter(), video::ETFT_NEAREST);
    EXPECT_EQ(sprite.getTexture()->getMagFilter(), video::ETFT_NEAREST);

    struct Case
    {
        const char* what;
        // The caller's flags combine with a module's own. Module 1 is already mirrored, so the
        // caller's 0x10 turns its image back to R(10, 0, 30, 5) while still mirroring its place.
        u32 flags;
        float scale;
        u8 alpha;
        std::vector<std::pair<core::rect<s32>, core::rect<s32>>> draws; // dest, src
    };
    // The origin is (100, 50) and module 0 sits at (2, 3), 10 x 10. Plain puts its left at 102,
    // mirrored at 100 - 2 - 10 = 88; flipped puts its top at 50 - 3 - 10 = 37; scale 2 doubles
    // offset and size, so it runs from 104 to 124.
    const Case cases[] = {
        // Module 1's own flag mirrors its image, not its place; the marker is not drawn.
        {"plain", 0, 1.0f, 128, {{R(102, 53, 112, 63), R(0, 0, 10, 10)}, {R(105, 56, 125, 61), R(30, 0, 10, 5)}}},
        // The caller's 0x10 mirrors places and images.
        {"mirrored", 0x10, 1.0f, 255, {{R(88, 53, 98, 63), R(10, 0, 0, 10)}, {R(75, 56, 95, 61), R(10, 0, 30, 5)}}},
        {"flipped", 0x20, 1.0f, 255, {{R(102, 37, 112, 47), R(0, 10, 10, 0)}, {R(105, 39, 125, 44), R(30, 5, 10, 0)}}},
        {"scaled", 0, 2.0f, 0, {{R(104, 56, 124, 76), R(0, 0, 10, 10)}, {R(110, 62, 150, 72), R(30, 0, 10, 5)}}},
    };
    for (const Case& c : cases) {
        driver->Calls.clear();
        sprite.PaintAFrame(0, 0, 100, 50, c.flags, c.scale, c.alpha);
        // Stops here on a wrong count, because the loop below indexes Calls by the expected draws.
        ASSERT_EQ(driver->Calls.size(), c.draws.size()) << c.what;
        for (size_t i = 0; i < c.draws.size(); ++i) {
            const Draw2D& d = driver->Calls[i];
            EXPECT_EQ(d.texture, sprite.getTexture());
            EXPECT_EQ(d.dest, c.draws[i].first) << c.what << " draw " << i;
            EXPECT_EQ(d.src, c.draws[i].second) << c.what << " draw " << i;
            EXPECT_EQ(d.clip, d.dest) << c.what;
            // White in all four corners keeps the picture's colours, and the top byte carries the
            // caller's alpha: 128 gives 0x80FFFFFF.
            for (u32 col : d.colours)
                EXPECT_EQ(col, (u32(c.alpha) << 24) | 0xFFFFFFu) << c.what;
            EXPECT_TRUE(d.alpha);
        }
    }
    driver->Calls.clear();
    sprite.PaintAFrame(0, 0, 0, 0, 0, 0.0f, 255);
    EXPECT_TRUE(driver->Calls.empty()) << "scale 0 paints nothing";
}

TEST_F(SpriteDraw, SubFramesAndAnimationFrameOffsets)
{
    ASprite sprite("hud.bsprite", picture.c_str(), false, driver);
    sprite.PaintFrame(1, 10, 10, 0, 1.0f, 255);
    ASSERT_EQ(driver->Calls.size(), 2u);
    // Frame 1 is frame 0 moved by (1, 1), so module 0 lands at 10 + 1 + 2 = 13 and 10 + 1 + 3 =
    // 14.
    EXPECT_EQ(driver->Calls[0].dest, R(13, 14, 23, 24));
    EXPECT_EQ(driver->Calls[1].dest, R(16, 17, 36, 22));
    driver->Calls.clear();
    // Offset (4, -2) with its x negated by flag bit 4.
    sprite.PaintAFrame(2, 0, 10, 10, 0, 1.0f, 255);
    ASSERT_EQ(driver->Calls.size(), 1u);
    // x is 10 - 4 = 6 and y is 10 - 2 = 8; the frame is 100 x 30.
    EXPECT_EQ(driver->Calls[0].dest, R(6, 8, 106, 38));
    // The flag that negated the offset leaves the image itself unmirrored.
    EXPECT_EQ(driver->Calls[0].src, R(0, 10, 100, 40));
}

TEST_F(SpriteDraw, BoundingRectsAndHitTests)
{
    ASprite sprite("hud.bsprite", picture.c_str(), false, driver);
    // Module 0 gives left, top and bottom (3 + 10 = 13), module 1 gives right (5 + 20 = 25).
    const SpriteRect r = sprite.GetAnimFrameBoundingRect(0, 0);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 25);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.bottom, 13);
    EXPECT_TRUE(driver->Calls.empty()) << "measuring draws nothing";

    SpriteAnim anim(&sprite);
    anim.SetAnim(0, true);
    anim.SetPosition(100.7f, 200.0f);
    const SpriteRect cur = anim.GetCurrentBoundingRect();
    EXPECT_EQ(cur.left, 2) << "relative to the origin";
    // The test subtracts the position and cuts the fraction: 125 - 100.7 = 24.3 becomes 24. The
    // bottom edge counts as inside, so 213 hits at 13 and 214 misses at 14.
    EXPECT_TRUE(anim.IsPointInside(125.0f, 213.0f));
    EXPECT_TRUE(anim.IsPointInside(102.7f, 203.0f));
    EXPECT_FALSE(anim.IsPointInside(102.6f, 203.0f)) << "1.9 truncates to 1";
    EXPECT_FALSE(anim.IsPointInside(127.0f, 213.0f));
    EXPECT_FALSE(anim.IsPointInside(110.0f, 214.0f));

    // Without a texture nothing is measured.
    const auto b = spritefx::bytes();
    ASprite bare(b.data(), b.size());
    // The sheet itself is loaded, but the box stays inverted, with left above right.
    EXPECT_EQ(bare.GetAnimFrameBoundingRect(0, 0).left, INT32_MAX);
    EXPECT_EQ(bare.GetAnimFrameBoundingRect(0, 0).right, INT32_MIN);
}

TEST_F(SpriteDraw, AnimationsDrawTheirFramesTickByTick)
{
    ASprite sprite("hud.bsprite", picture.c_str(), false, driver);
    // Frame 0 puts module 0 at +2, frame 1 (frame 0 moved by 1) at +3.
    auto frameDrawn = [&](SpriteAnim& a) {
        driver->Calls.clear();
        a.Draw();
        // The shift of module 0 names the frame, 0 or 1; -1 means that nothing was drawn.
        return driver->Calls.empty() ? -1 : driver->Calls[0].dest.UpperLeftCorner.X - 2;
    };
    struct Case
    {
        const char* what;
        bool loop;
        float speed;
        std::vector<int> frames; // frame drawn after each 30 ms
    };
    // Each Update comes before its draw, so the first entry is time 1. Looping shows frame 1 at
    // times 3 and 4, wraps at 10 and meets it again at 13. Backward goes from 0 to 9 and counts
    // down, meeting frame 1 at 4 and 3.
    const Case cases[] = {
        {"looping", true, 1.0f, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {"backward", true, -1.0f, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"one-shot", false, 1.0f, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SpriteAnim a(&sprite);
        a.SetAnim(0, c.loop);
        a.m_speed = c.speed;
        std::vector<int> got;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            a.Update(30);
            got.push_back(frameDrawn(a));
        }
        EXPECT_EQ(got, c.frames) << c.what;
    }
    // Half-transparent: the fade reaches alpha 127 half way.
    SpriteAnimEx fade(&sprite);
    fade.m_alphaStart = 255;
    fade.m_alphaEnd = 0;
    fade.SetAnim(0, false);
    // 150 ms are 5 of the 10 ticks.
    fade.Update(150);
    driver->Calls.clear();
    fade.Draw();
    ASSERT_FALSE(driver->Calls.empty());
    EXPECT_EQ(driver->Calls[0].colours[0], 0x7FFFFFFFu);
}

TEST_F(SpriteDraw, FrameTextureEqualsComposedReference)
{
    // With true as the third argument the sprite keeps its picture as an image and has no texture
    // of its own.
    ASprite sprite("hud.bsprite", picture.c_str(), true, driver);
    ASSERT_NE(sprite.getImage(), nullptr);
    EXPECT_EQ(sprite.getTexture(), nullptr);
    // An animation of -1 makes the next number a frame of the sheet, here the 100 x 30 one. The
    // later call names animation 2 and its animation frame 0 instead.
    video::ITexture* tex = sprite.CreateAFrameTexture(-1, 2, 0);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->getSize(), core::dimension2d<s32>(128, 128));
    // The static work buffer must be unset again after the call, so that nothing of it carries
    // over to the next one.
    EXPECT_EQ(ASprite::s_MakeImageBuffer, nullptr);
    EXPECT_EQ(ASprite::s_MakeImageBuffer_SizeX, -1);

    const std::string ref = folder.path("ref.png");
    // Cuts the frame's area, 100 x 30 at (0, 10), and pads it with transparent pixels. The +repage
    // drops the crop's offset, so the padding starts from the cut's own corner.
    const std::string cmd =
        "convert " + folder.path(picture) + " -crop 100x30+0+10 +repage -background none -extent 128x128 PNG32:" + ref;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    video::IImage* expected = load("ref.png");
    ASSERT_NE(expected, nullptr);
    // Both sides are compared as 32-bit pixels below, so another format would make the loop
    // meaningless.
    ASSERT_EQ(expected->getColorFormat(), video::ECF_A8R8G8B8);
    const u32* want = static_cast<const u32*>(expected->lock());
    const u32* got = static_cast<const u32*>(tex->lock());
    // Counting gives one failure with a total instead of up to 16384 messages.
    int differ = 0;
    for (int i = 0; i < 128 * 128; ++i)
        differ += want[i] != got[i];
    EXPECT_EQ(differ, 0);
    // Keeps two blank pictures from passing as equal.
    EXPECT_NE(got[0], 0u);
    EXPECT_EQ(got[30 * 128], 0u) << "below the frame stays transparent";
    expected->drop();

    // A 100 x 30 frame of an animation frame, the same size.
    video::ITexture* animTex = sprite.CreateAFrameTexture(2, 0, 0);
    ASSERT_NE(animTex, nullptr);
    EXPECT_EQ(animTex->getSize(), core::dimension2d<s32>(128, 128));
}

TEST_F(SpriteDraw, PictureNameFromTheFileAndRemovalAtTheEnd)
{
    const u32 before = driver->getTextureCount();
    {
        ASprite sprite("hud.bsprite", nullptr, false, driver);
        ASSERT_NE(sprite.getTexture(), nullptr) << "hud.png found by the file's name";
        EXPECT_EQ(driver->getTextureCount(), before + 1);
        // The copy shares the texture. Both sprites end with this block, and the count after it
        // shows that the texture has left the driver.
        ASprite copy(sprite);
        EXPECT_EQ(copy.getTexture(), sprite.getTexture());
    }
    EXPECT_EQ(driver->getTextureCount(), before);
    // A missing sheet file leaves an empty sprite without a texture.
    ASprite missing("nothing.bsprite", nullptr, false, driver);
    EXPECT_TRUE(missing.data().empty());
    EXPECT_EQ(missing.getTexture(), nullptr);
}

} // namespace
