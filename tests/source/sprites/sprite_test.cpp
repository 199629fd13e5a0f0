// Sprite sheets without a driver: the checks of a loaded file, the queries,
// and the animation player's ticks.
#include <gtest/gtest.h>

#include <cstring>

#include "data/ASprite.h"
#include "app/FileSystemSDL.h"
#include "data/SpriteAnim.h"
#include "SpriteFixtures.h"
#include "TestAppFolder.h"

namespace
{
// Builds sprites from fixture bytes, without a driver, and checks which files ASprite accepts,
// what its queries answer and how SpriteAnim moves its time. The loading tests damage a copy of
// good bytes and expect a sprite without data; le32 and put32 read and patch little-endian fields
// in those bytes, so that a corruption can hit a chosen table. AnimFixture keeps bytes, sprite and
// player together for the tests of ticks, where Update turns milliseconds into time and the other
// methods read the result. The last test ties the text description of a sheet to the same bytes.
uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
// Stores v low byte first, the reverse of le32. The four bytes from at onward must already exist,
// since nothing here grows the vector.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

TEST(ASpriteQueries, AnimationTimeTableAndDuration)
{
    const auto b = spritefx::bytes();
    ASprite s(b.data(), b.size());
    // The three animation frames last 3, 2 and 5 ticks, 10 together.
    EXPECT_EQ(s.GetAnimDuration(0), 10);
    // Animation frame 0 covers times 0 to 2, frame 1 covers 3 and 4, and frame 2 starts at 5.
    // Times from 10 on lie past the end and stay on the last one.
    const int expected[] = {0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    for (int t = 0; t < 13; ++t)
        EXPECT_EQ(s.GetAFrame(0, t), expected[t]) << "time " << t;
    EXPECT_EQ(s.GetAFrame(0, 1000), 2);
    // Animation 1 has no frames, hence no duration and no animation frame to name.
    EXPECT_EQ(s.GetAnimDuration(1), 0);
    EXPECT_EQ(s.GetAFrame(1, 0), -1);
    EXPECT_EQ(s.GetAFrameTime(0, 1), 2);
    EXPECT_EQ(s.GetFrameFromAFrame(0, 1), 1);
    EXPECT_EQ(s.GetModuleFromAFrame(0, 1), 1);
}

TEST(ASpriteQueries, NamesMarkersBoxesAndPixels)
{
    const auto b = spritefx::bytes();
    ASprite s(b.data(), b.size());
    // Lookups ignore case: the sheet says "run" and "Wide". "walk" names a frame, not an
    // animation, so it is not found here.
    EXPECT_EQ(s.GetAnimIdx("RUN"), 0);
    EXPECT_EQ(s.GetAnimIdx("walk"), -1);
    EXPECT_EQ(s.GetFrameIdx("wide"), 2);
    EXPECT_EQ(s.GetModuleIdx("anything"), -1);
    EXPECT_EQ(s.GetFrameWidth(2), 100);
    EXPECT_EQ(s.GetFrameHeight(2), 30);
    ASSERT_EQ(s.GetNumberOfFrameMarkers(0), 1);
    int32_t pairs[2] = {0, 0};
    // Writes an x, y pair for each marker, so the array needs twice the count that
    // GetNumberOfFrameMarkers gives.
    s.GetFrameMarkers(0, pairs);
    EXPECT_EQ(pairs[0], 7);
    EXPECT_EQ(pairs[1], 8);

    // Module 0 at (2,3): frame point (3,4) is picture pixel (1,1) = index 1.
    int32_t fm = -1;
    uint32_t colour = 0;
    ASSERT_TRUE(s.GetPixelInfoInFrame(0, 3, 4, &fm, &colour));
    EXPECT_EQ(fm, 0);
    // The palette entry is 0x80445566; the colour comes back without its alpha byte.
    EXPECT_EQ(colour, 0x445566u);
    ASSERT_TRUE(s.GetPixelInfoInFrame(0, 2, 3, &fm, &colour));
    EXPECT_EQ(colour, 0x112233u);
    // (1, 1) lies left of and above module 0, whose corner is at (2, 3).
    EXPECT_FALSE(s.GetPixelInfoInFrame(0, 1, 1, &fm, &colour));
    // Inside the module but past the image's pixels in the file.
    EXPECT_FALSE(s.GetPixelInfoInFrame(0, 11, 12, &fm, &colour));
}

TEST(ASpriteQueries, EmptySpriteAnswersZeroOrMinusOne)
{
    // A default-built sprite has no tables, so every index is out of range and must get an answer
    // instead of a read.
    ASprite s;
    EXPECT_EQ(s.GetAnimDuration(0), 0);
    EXPECT_EQ(s.GetAFrame(0, 5), -1);
    EXPECT_EQ(s.GetFrameFromAFrame(0, 0), -1);
    EXPECT_EQ(s.GetAnimIdx("run"), -1);
    EXPECT_EQ(s.GetFrameWidth(0), 0);
    EXPECT_EQ(s.GetNumberOfFrameMarkers(0), 0);
    EXPECT_EQ(s.GetFrameRect(0, 0), nullptr);
    s.PaintAFrame(0, 0, 0, 0, 0, 1.0f, 255);
    // With nothing measured, left stays at INT32_MAX and not 0, so callers can't take the result
    // for a box at the origin.
    EXPECT_EQ(s.GetAnimFrameBoundingRect(0, 0).left, INT32_MAX);
    EXPECT_EQ(s.CreateAFrameTexture(-1, 0, 0), nullptr);
}

TEST(ASpriteLoad, StreamIsReadWholeAndItsPositionKept)
{
    const auto b = spritefx::bytes();
    TestAppFolder folder;
    folder.write("hud.bsprite", b);
    FileSystemSDL files;
    IFileStream* stream = files.openResource("hud.bsprite");
    ASSERT_NE(stream, nullptr);
    // Starts away from 0 to show that the constructor reads from the beginning of the file and
    // then puts the position back.
    stream->seek(7);
    ASprite s(stream);
    EXPECT_EQ(stream->tell(), 7u);
    // The sprite keeps its own data, so the stream may be closed before the queries.
    files.closeFile(stream);
    EXPECT_EQ(s.GetAnimDuration(0), 10);
    ASprite copy(s);
    EXPECT_EQ(copy.GetFrameIdx("Walk"), 0);
}

// Each corruption of a sound file must be refused whole: the sprite is empty.
TEST(ASpriteLoad, UnsoundFilesAreRefused)
{
    const auto good = spritefx::bytes();
    // The header holds the start of each table at these offsets. Reading them from the good file
    // lets the cases aim at a table without fixed positions.
    const uint32_t frames = le32(good, 40), fmodules = le32(good, 44), anims = le32(good, 48), aframes = le32(good, 52);
    struct Case
    {
        const char* what;
        // Damages the bytes in place. The four numbers are the starts of the frame, frame module,
        // animation and animation frame tables, in that order.
        void (*apply)(std::vector<uint8_t>&, uint32_t, uint32_t, uint32_t, uint32_t);
    };
    // Each case breaks one rule. Frame modules are 8 bytes apart, so fm + 3 * 8 is entry 3, the
    // sub-frame of frame 1: writing 7 names a frame that is not among the three, and writing 1
    // makes the frame contain itself.
    const Case cases[] = {
        {"header cut", [](auto& b, auto, auto, auto, auto) { b.resize(40); }},
        {"file cut inside a table", [](auto& b, auto, auto, auto, uint32_t af) { b.resize(af + 5); }},
        {"negative count", [](auto& b, auto, auto, auto, auto) { put32(b, 4, 0xFFFFFFF0u); }},
        {"huge count", [](auto& b, auto, auto, auto, auto) { put32(b, 16, 0x7FFFFFFFu); }},
        {"table offset past the end", [](auto& b, auto, auto, auto, auto) { put32(b, 32, 0xFFFFFFF0u); }},
        {"frame modules beyond their table",
         [](auto& b, uint32_t f, auto, auto, auto) {
             // Index 3 alone is valid; it is the sum 3 + 3 = 6 that runs past the five entries.
             b[f + 20] = 3; /* frame 0: 3 from index 3 of 5 */
         }},
        {"frame module of a missing module", [](auto& b, auto, uint32_t fm, auto, auto) { b[fm] = 9; }},
        {"sub-frame of a missing frame", [](auto& b, auto, uint32_t fm, auto, auto) { b[fm + 3 * 8] = 7; }},
        {"frame refers to itself", [](auto& b, auto, uint32_t fm, auto, auto) { b[fm + 3 * 8] = 1; }},
        {"animation frames beyond their table", [](auto& b, auto, auto, uint32_t a, auto) { b[a] = 9; }},
        {"animation frame of a missing frame", [](auto& b, auto, auto, auto, uint32_t af) { b[af] = 3; }},
        {"name offset outside", [](auto& b, uint32_t f, auto, auto, auto) { put32(b, f + 24, 0x7FFFFFFFu); }},
        {"name without terminator",
         [](auto& b, auto, auto, auto, auto) {
             // The size stays the same, so the lost terminator is the one thing left to refuse.
             b.pop_back(); // the last name's NUL
             b.push_back('x');
         }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage from adding up.
        std::vector<uint8_t> b = good;
        c.apply(b, frames, fmodules, anims, aframes);
        ASprite s(b.data(), b.size());
        EXPECT_TRUE(s.data().empty()) << c.what;
        EXPECT_EQ(s.GetAnimDuration(0), 0) << c.what;
    }
    // The undamaged bytes must load, or the refusals above would prove nothing.
    ASprite sound(good.data(), good.size());
    EXPECT_FALSE(sound.data().empty());
}

TEST(ASpriteLoad, OverlongNameIsRefused)
{
    qbxdata::SpriteSheet sh = spritefx::sheet();
    sh.anims[0].name.assign(ASpriteData::MAX_NAME + 1, 'a');
    auto b = spritefx::bytes(sh);
    EXPECT_TRUE(ASprite(b.data(), b.size()).data().empty());
    // The name now has exactly MAX_NAME characters and is accepted, so the limit itself is
    // allowed.
    sh.anims[0].name.pop_back();
    b = spritefx::bytes(sh);
    EXPECT_FALSE(ASprite(b.data(), b.size()).data().empty());
}

// --- SpriteAnim ---

struct AnimFixture : testing::Test
{
    // Members are initialised in this order: the bytes, the sprite read from them, the player
    // pointing at the sprite. Moving one would use another before it exists.
    std::vector<uint8_t> b = spritefx::bytes();
    ASprite sprite{b.data(), b.size()};
    SpriteAnim anim{&sprite};
};

TEST_F(AnimFixture, TicksFollowSpeedAndWrapOrStop)
{
    struct Case
    {
        const char* what;
        bool loop;
        float speed, start;
        // Milliseconds; 30 of them are one tick at speed 1.
        int32_t dt;
        // Progress is the time divided by the duration of 10.
        float time, progress;
        bool over;
    };
    // Time moves by dt / 30 * speed. A loop at 9 goes to 11 and wraps to 1; backward from 1 it
    // goes to -1 and wraps to 9. A one-shot at 9.5 would reach 11.5, stops at 10 and is over.
    const Case cases[] = {
        {"30 ms is one tick", false, 1.0f, 0.0f, 30, 1.0f, 0.1f, false},
        {"half speed", false, 0.5f, 0.0f, 60, 1.0f, 0.1f, false},
        {"loop wraps forward", true, 1.0f, 9.0f, 60, 1.0f, 0.1f, false},
        {"loop wraps backward", true, -1.0f, 1.0f, 60, 9.0f, 0.9f, false},
        {"one-shot stops at the end", false, 1.0f, 9.5f, 60, 10.0f, 1.0f, true},
        {"one-shot backward stops at 0", false, -1.0f, 1.0f, 60, 0.0f, 0.0f, true},
        {"speed 0 stands still", false, 0.0f, 4.0f, 60, 4.0f, 0.4f, false},
    };
    for (const Case& c : cases) {
        anim.SetAnim(0, c.loop);
        // Looping is stored as a very large count and not as a flag.
        EXPECT_EQ(anim.m_loopCount, c.loop ? 0x7FFFFFF : 0);
        anim.m_speed = c.speed;
        anim.m_time = c.start;
        anim.Update(c.dt);
        EXPECT_NEAR(anim.m_time, c.time, 1e-4) << c.what;
        EXPECT_NEAR(anim.m_progress, c.progress, 1e-4) << c.what;
        EXPECT_EQ(anim.IsAnimOver(), c.over) << c.what;
    }
    anim.SetAnim(0, false);
    anim.m_speed = 1.0f;
    // 1000 ms are more than 33 ticks, far past the end, so the last animation frame stays current.
    anim.Update(1000);
    EXPECT_EQ(anim.GetCurrentAFrame(), 2);
}

TEST_F(AnimFixture, ZeroDurationStaysAtTimeZero)
{
    // A duration of 0 must not become a divisor for the wrap or for the progress. Such an
    // animation counts as over even when it loops.
    for (bool loop : {false, true}) {
        anim.SetAnim(1, loop);
        anim.Update(100);
        EXPECT_EQ(anim.m_time, 0.0f);
        EXPECT_EQ(anim.m_progress, 0.0f);
        EXPECT_TRUE(anim.IsAnimOver());
        EXPECT_EQ(anim.GetCurrentAFrame(), -1);
    }
}

TEST_F(AnimFixture, NoAnimationOrSpriteDoesNothing)
{
    anim.Update(300);
    EXPECT_EQ(anim.m_time, 0.0f);
    EXPECT_EQ(anim.GetCurrentAFrame(), -1);
    EXPECT_FALSE(anim.IsPointInside(0, 0));
    const SpriteRect r = anim.GetCurrentBoundingRect();
    // The OR is 0 only if all four sides are 0, unlike GetAnimFrameBoundingRect, which leaves
    // INT32_MAX in left when nothing is measured.
    EXPECT_EQ(r.left | r.right | r.top | r.bottom, 0);
    // A player without a sprite takes the same calls, Draw included, without effect.
    SpriteAnim none(nullptr);
    none.SetAnim(0, true);
    none.Update(30);
    none.Draw();
    EXPECT_EQ(none.GetCurrentAFrame(), -1);
}

TEST_F(AnimFixture, ResetKeepsTheSprite)
{
    anim.SetAnim(0, true);
    anim.SetPosition(5, 6);
    anim.m_alpha = 3;
    anim.Reset();
    EXPECT_EQ(anim.m_anim, -1);
    EXPECT_EQ(anim.m_x, 0.0f);
    EXPECT_EQ(anim.m_alpha, 255);
    EXPECT_EQ(anim.m_sprite, &sprite);
}

TEST_F(AnimFixture, FadingAnimationFollowsProgress)
{
    SpriteAnimEx ex(&sprite);
    ex.m_alphaStart = 255;
    ex.m_alphaEnd = 0;
    ex.m_scaleStart = 1.0f;
    ex.m_scaleEnd = 3.0f;
    ex.SetAnim(0, false);
    ex.Update(150); // 5 of 10 ticks
    EXPECT_FLOAT_EQ(ex.m_progress, 0.5f);
    // Half way from 255 to 0 is 127.5, and the fraction is cut off. The scale is 1 + 0.5 * (3 - 1)
    // = 2.
    EXPECT_EQ(ex.m_alpha, 127);
    EXPECT_FLOAT_EQ(ex.m_scale, 2.0f);
}

TEST(SpriteAnimFunctions, SelectAndPlayPolicies)
{
    EXPECT_EQ(FSelect(0.0f, 1.0f, 2.0f), 1.0f);
    // Only a negative first argument picks the third one; 0 still picks the second.
    EXPECT_EQ(FSelect(-0.5f, 1.0f, 2.0f), 2.0f);
    // The one-time policy returns the time unchanged, even past the end at 10; the looping one
    // brings it back into the range, 12 to 2 and -3 to 7.
    EXPECT_EQ(PlayPolicy_Onetime(0, 10, 42.0f), 42.0f);
    EXPECT_FLOAT_EQ(PlayPolicy_Loop(0, 10, 12.0f), 2.0f);
    EXPECT_FLOAT_EQ(PlayPolicy_Loop(0, 10, -3.0f), 7.0f);
}

} // namespace

namespace
{
TEST(SpriteSheetWriter, DescriptionGivesTheFixtureBytes)
{
    // A readable key to the fixture: fm and fsub lines belong to the frame above them, af lines to
    // the animation above them, and "#" starts a comment.
    const char* text =
        "image 4\npalette 0xFF112233 0x80445566\nrow 0 1 0 1\nrow 1 1 0 0\n"
        "module 0 0 0 10 10\nmodule 0 10 0 20 5\nmodule 5 0 0 1 1\nmodule 0 0 10 100 30\n"
        "frame \"Walk\" 0 30 0 20\nfm 0 2 3\nfm 1 5 6 1\nfm 2 7 8\n"
        "frame \"Nested\" 0 30 0 20\nfsub 0 1 1\nframe \"Wide\" 0 100 0 30\nfm 3 0 0\n"
        "anim \"run\" # three frames\naf 0 3\naf 1 2\naf 0 5\nanim \"none\"\nanim \"wide\"\naf 2 4 4 -2 16\n";
    qbxdata::SpriteSheet sheet;
    std::string error;
    ASSERT_TRUE(qbxdata::parseSpriteSheet(text, sheet, error)) << error;
    EXPECT_EQ(qbxdata::bspriteBytes(sheet, error), spritefx::bytes());
    // The bad lines are an fm without a frame, a module and a frame one number short, an af with a
    // letter for a number, and an unknown word.
    for (const char* bad : {"fm 0 0 0\n", "module 0 0 0 10\n", "frame \"x\" 0 1 2\n", "af 0 x\n", "bogus\n"})
        EXPECT_FALSE(qbxdata::parseSpriteSheet(bad, sheet, error)) << bad;
}
} // namespace
