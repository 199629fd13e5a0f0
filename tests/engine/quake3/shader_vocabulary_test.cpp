/*
 * Checks the functions that turn the words of a shader script into values: blend states, cull and
 * depth settings, numbers, wave functions and texture lists. The readers of numbers, waves and
 * textures take a position by reference and move it on, so several can read one string in turn.
 * Many cases pin down what happens with unknown, empty or malformed words, where a default or the
 * earlier state must remain.
 */
#include "quake3/IQ3Shader.h"

#include <gtest/gtest.h>

using namespace vdr;
using namespace vdr::scene::quake3;

TEST(Quake3ShaderVocabulary, BlendFunctions)
{
    const f32 step = 1.f / 255.f;
    struct Case
    {
        const char* text;
        video::E_MATERIAL_TYPE type;
        f32 param;
        bool transparent;
    } cases[] = {
        {"gl_one gl_zero", video::EMT_SOLID, 7.f, false},
        {"gl_one gl_one", video::EMT_TRANSPARENT_ADD_COLOR, 7.f, true},
        {"add", video::EMT_TRANSPARENT_ADD_COLOR, 7.f, true},
        {"gl_src_alpha gl_one_minus_src_alpha", video::EMT_TRANSPARENT_ALPHA_CHANNEL, step, true},
        {"blend", video::EMT_TRANSPARENT_ALPHA_CHANNEL, step, true},
        {"gl_dst_color gl_zero", video::EMT_ONETEXTURE_BLEND, 262656.f, true},
        {"filter", video::EMT_ONETEXTURE_BLEND, 262656.f, false},
        {"gl_src_color gl_zero", video::EMT_ONETEXTURE_BLEND, 263168.f, false},
        {"gl_one", video::EMT_ONETEXTURE_BLEND, -2.f, true},
        {"ge128", video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 0.5f, true},
        {"gt0", video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, step, true},
        // Unknown or prefix-only words leave the state as it was.
        {"lt128", video::EMT_SOLID, 7.f, false},
        {"gl_on gl_zero", video::EMT_SOLID, 7.f, false},
        {"", video::EMT_SOLID, 7.f, false},
    };
    for (const Case& c : cases) {
        SBlendFunc blend;
        // 7 is a value that none of the functions sets, so finding it afterwards shows that param
        // was left alone.
        blend.param = 7.f;
        getBlendFunc(c.text, blend);
        EXPECT_EQ(blend.type, c.type) << c.text;
        EXPECT_FLOAT_EQ(blend.param, c.param) << c.text;
        EXPECT_EQ(blend.transparent, c.transparent) << c.text;
        EXPECT_EQ(blend.colorScale, 4u);
    }
}

// Only the first word counts and it must match in full: "nonesuch" is not "none" and "equals" is
// not "equal". isDisabled returns false for "none" and "disable", and true for other words or none
// at all.
TEST(Quake3ShaderVocabulary, CullAndDepthKeywords)
{
    EXPECT_FALSE(isDisabled("none"));
    EXPECT_FALSE(isDisabled("disable more words"));
    EXPECT_TRUE(isDisabled("back"));
    EXPECT_TRUE(isDisabled(""));
    EXPECT_TRUE(isDisabled("nonesuch"));
    EXPECT_EQ(getDepthFunction("equal"), 2u);
    EXPECT_EQ(getDepthFunction("lequal"), 3u);
    EXPECT_EQ(getDepthFunction("equals"), 3u);
    EXPECT_EQ(getDepthFunction(""), 3u);
}

// The end position is one past the character that stopped the number, even at the end of the text:
// "-1.25" has 5 characters and ends at 6. An exponent is read only after a fraction, so "1e2" is 1
// and stops at the e. A leading plus is not accepted, and 4294967297 wraps around 32 bits to 1.
TEST(Quake3ShaderVocabulary, NumbersAdvanceOneSeparatorPast)
{
    struct Case
    {
        const char* text;
        u32 start;
        f32 value;
        u32 end;
    } cases[] = {
        {"-1.25", 0, -1.25f, 6}, {"1.5e2", 0, 150.f, 6},    {"1e2", 0, 1.f, 2},
        {"+3", 0, 0.f, 1},       {"x", 0, 0.f, 1},          {"", 0, 0.f, 1},
        {"7", 5, 0.f, 6},        {"0.5e-1 x", 0, 0.05f, 7}, {"4294967297", 0, 1.f, 11},
    };
    for (const Case& c : cases) {
        u32 pos = c.start;
        EXPECT_FLOAT_EQ(getAsFloat(c.text, pos), c.value) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
}

TEST(Quake3ShaderVocabulary, ModifierFunctionsAndWaves)
{
    SModifierFunction f;
    u32 pos = 0;
    getModifierFunc(f, "sin 0 1 0.5 2", pos);
    EXPECT_EQ(f.waveform, 0);
    EXPECT_FLOAT_EQ(f.base, 0.f);
    EXPECT_FLOAT_EQ(f.amplitude, 1.f);
    EXPECT_FLOAT_EQ(f.phase, 0.5f);
    EXPECT_FLOAT_EQ(f.frequency, 2.f);
    // The text has 13 characters, and the last number again steps one past its end.
    EXPECT_EQ(pos, 14u);

    SModifierFunction g;
    // Starts from a different waveform, to show that an unknown name resets it to 0 and doesn't
    // keep the old one.
    g.waveform = 4;
    pos = 0;
    getModifierFunc(g, "bogus 1", pos);
    EXPECT_EQ(g.waveform, 0);
    EXPECT_FLOAT_EQ(g.base, 0.f);

    struct Wave
    {
        s32 waveform;
        f32 time;
        f32 expected;
    } waves[] = {
        {0, 0.25f, 3.f}, {1, 0.5f, -1.f},  {2, 0.25f, 3.f},  {2, 0.75f, -1.f}, {3, 0.25f, 0.f},
        {3, 0.75f, 2.f}, {4, 1.25f, 1.5f}, {5, 0.25f, 2.5f}, {9, 0.25f, 1.f},  {4, -0.25f, 2.5f},
    };
    // With base 1 and amplitude 2, waveform 0 at 0.25 gives 1 + 2 * 1 = 3. Waveform 4 uses the
    // fraction of the time, so 1.25 gives 1 + 2 * 0.25 = 1.5, and -0.25 counts as 0.75 and gives
    // 2.5. The unknown waveform 9 yields the base alone.
    for (const Wave& w : waves) {
        SModifierFunction m;
        m.waveform = w.waveform;
        m.base = 1.f;
        m.amplitude = 2.f;
        EXPECT_NEAR(m.evaluate(w.time), w.expected, 1e-5f) << w.waveform << " at " << w.time;
    }
}

TEST(Quake3ShaderVocabulary, TexturesOnePerWordWithoutFileSystem)
{
    // One array serves all the cases, so each call must replace the earlier entries. Every single
    // space separates, so a double or trailing space adds an empty entry, and an empty text still
    // gives one.
    core::array<video::ITexture*> textures;
    struct Case
    {
        const char* text;
        u32 count;
    } cases[] = {{"a.tga b", 2}, {"a.tga  b", 3}, {"a ", 2}, {"", 1}};
    for (const Case& c : cases) {
        u32 pos = 0;
        getTextures(textures, c.text, pos, nullptr, nullptr);
        EXPECT_EQ(textures.size(), c.count) << c.text;
        for (u32 i = 0; i < textures.size(); ++i)
            EXPECT_EQ(textures[i], nullptr);
    }
}
