// Cached HUD text elements: alignment on the anchor, measuring only while
// dirty, the text copy, and the fade and zoom of strings over time.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FontFixture.h"
#include "presentation/HudNumber.h"
#include "presentation/HudString.h"

namespace
{
using fontfx::Glyph;
using HudText = fontfx::FontTest;

//! Counts the measuring passes.
struct CountingNumber : HudNumber
{
    using HudNumber::HudNumber;
    // Works because Draw reaches DrawNumber through the virtual call. The flag adds 1 for a
    // measuring pass and 0 for a drawing one.
    int32_t DrawNumber(bool measureOnly) override
    {
        measures += measureOnly;
        return HudNumber::DrawNumber(measureOnly);
    }
    int measures = 0;
};

TEST_F(HudText, NumbersAlignOnTheirAnchor)
{
    // 61 in the digits from 15 is 21 pixels wide: '6' 14 and '1' 9 with spacing -2.
    struct Case
    {
        uint32_t align;
        int firstX;
        int measures;
    };
    // The right edge on 240 gives 240 - 21 = 219, and centring gives 240 - 10 = 230, with half of
    // 21 cut down. Both 0 and 3 centre, and the extra bits 4 and 8 change nothing. Left alignment
    // needs no width, hence no measuring.
    const Case cases[] = {{HUD_ALIGN_LEFT, 240, 0},     {HUD_ALIGN_RIGHT, 219, 1},    {0, 230, 1}, {3, 230, 1},
                          {4 | HUD_ALIGN_LEFT, 240, 0}, {8 | HUD_ALIGN_RIGHT, 219, 1}};
    for (const Case& c : cases) {
        CountingNumber n(font, 15);
        n.m_value = 61;
        n.m_anchorX = 240;
        n.m_y = 2;
        n.m_align = c.align;
        n.Draw();
        EXPECT_EQ(n.m_x, c.firstX) << "align " << c.align;
        EXPECT_FALSE(n.m_dirty);
        EXPECT_EQ(take(), (std::vector<Glyph>{{c.firstX, 2, 14, 6, 255}, {c.firstX + 12, 2, 9, 6, 255}}))
            << "align " << c.align;
        // The second draw finds the element clean, so the count must stay at the value of the
        // first.
        n.Draw();
        EXPECT_EQ(n.measures, c.measures) << "measured only while dirty, align " << c.align;
        EXPECT_EQ(take().front().x, c.firstX) << "drawing does not move the element";
    }
}

TEST_F(HudText, NumbersRealignOnlyWhenDirty)
{
    HudNumber n(font, 15);
    n.m_align = HUD_ALIGN_RIGHT;
    n.m_anchorX = 100;
    n.m_value = 0;
    n.Draw();
    EXPECT_EQ(take(), (std::vector<Glyph>{{92, 0, 8, 6, 255}}));
    // Writing the value directly does not mark the element, so whoever changes it has to set
    // m_dirty too. The 14 pixels would belong at 86, but the old place 92 stays until then.
    n.m_value = 907; // 14 wide
    n.Draw();
    EXPECT_EQ(take().front().x, 92) << "a clean element keeps its place";
    n.m_dirty = true;
    n.Draw();
    EXPECT_EQ(take().front().x, 86);
}

TEST_F(HudText, StringsKeepACopyAndBecomeDirtyOnlyWhenTheTextChanges)
{
    HudString s(font, 0);
    EXPECT_EQ(s.m_spacing, -2);
    EXPECT_FALSE(s.m_shown);
    char text[] = "AB";
    s.SetString(text);
    ASSERT_NE(s.m_pText, nullptr);
    EXPECT_NE(s.m_pText, text);
    EXPECT_TRUE(s.m_dirty);
    s.m_dirty = false;
    // Setting an equal text must neither allocate again nor force a new measuring, so the pointer
    // has to stay the same.
    const char* held = s.m_pText;
    s.SetString("AB");
    EXPECT_FALSE(s.m_dirty);
    EXPECT_EQ(s.m_pText, held);
    // Changing the caller's buffer must not reach the element, which shows that it holds its own
    // copy.
    text[0] = 'B';
    EXPECT_STREQ(s.m_pText, "AB");
    s.SetString(text);
    EXPECT_TRUE(s.m_dirty);
    EXPECT_STREQ(s.m_pText, "BB");
    // Null removes the text, and drawing then has to cope with there being none.
    s.SetString(nullptr);
    EXPECT_EQ(s.m_pText, nullptr);
    s.Draw();
    EXPECT_TRUE(take().empty());
}

TEST_F(HudText, StringsAlignWithTheirScaleAlphaAndSpacing)
{
    HudString s(font, 0);
    s.SetString("AB");
    s.m_anchorX = 200;
    s.m_y = 9;
    struct Case
    {
        uint32_t align;
        int32_t spacing;
        float scale;
        uint8_t alpha;
        std::vector<Glyph> glyphs;
    };
    // Without spacing the text is 14 + 4 = 18 wide and starts at 200 - 9 = 191. At scale 2 the
    // spacing after the last glyph is taken back unscaled: 28 + 2 = 30, so it starts at 200 - 15 =
    // 185.
    const Case cases[] = {
        {HUD_ALIGN_LEFT, -2, 1.0f, 255, {{200, 9, 14, 6, 255}, {212, 9, 4, 6, 255}}},
        // 16 wide: 14 + 4 - 2.
        {HUD_ALIGN_RIGHT, -2, 1.0f, 255, {{184, 9, 14, 6, 255}, {196, 9, 4, 6, 255}}},
        {0, 0, 1.0f, 30, {{191, 9, 14, 6, 30}, {205, 9, 4, 6, 30}}},
        // Advances 24 and 4: width 28 less the unscaled spacing -2.
        {0, -2, 2.0f, 255, {{185, 9, 28, 12, 255}, {209, 9, 8, 12, 255}}},
    };
    for (const Case& c : cases) {
        s.m_align = c.align;
        s.m_spacing = c.spacing;
        s.m_scale = c.scale;
        s.m_alpha = c.alpha;
        // The fields are written directly, so the element has to be told to align again.
        s.m_dirty = true;
        s.Draw();
        EXPECT_EQ(take(), c.glyphs) << "align " << c.align << " scale " << c.scale;
    }
}

TEST_F(HudText, StringsFadeAndZoomOverTheirDuration)
{
    HudString s(font, 0);
    s.m_alphaStart = 0;
    s.m_alphaEnd = 255;
    s.m_scaleStart = 3.0f;
    s.m_scaleEnd = 1.0f;
    s.m_duration = 100;
    struct Step
    {
        int32_t dt;
        int32_t elapsed;
        float progress;
        uint8_t alpha;
        float scale;
    };
    // Halfway the alpha is 127.5, cut to 127, and the scale is 3 - 2 * 0.5 = 2. The third step
    // would reach 130 ms but is held at the duration of 100.
    const Step steps[] = {
        {0, 0, 0.0f, 0, 3.0f}, {50, 50, 0.5f, 127, 2.0f}, {80, 100, 1.0f, 255, 1.0f}, {30, 100, 1.0f, 255, 1.0f}};
    for (const Step& st : steps) {
        // Cleared before each update, so the check below proves that Update itself sets it, even
        // in the last step, where no value changes.
        s.m_dirty = false;
        s.Update(st.dt);
        EXPECT_EQ(s.m_elapsed, st.elapsed);
        EXPECT_FLOAT_EQ(s.m_progress, st.progress);
        EXPECT_EQ(s.m_alpha, st.alpha);
        EXPECT_FLOAT_EQ(s.m_scale, st.scale);
        EXPECT_TRUE(s.m_dirty);
    }

    // Without a duration the element jumps to its start values.
    HudString z(font, 0);
    z.m_alphaStart = 40;
    z.m_alphaEnd = 200;
    z.m_scaleStart = 0.5f;
    // A leftover time must be put back to zero, and progress must stay 0 instead of coming from a
    // division by a zero duration.
    z.m_elapsed = 70;
    z.Update(16);
    EXPECT_EQ(z.m_elapsed, 0);
    EXPECT_EQ(z.m_progress, 0.0f);
    EXPECT_EQ(z.m_alpha, 40);
    EXPECT_EQ(z.m_scale, 0.5f);
}

TEST_F(HudText, ACentredStringFollowsItsZoom)
{
    HudString s(font, 0);
    s.SetString("AB");
    s.m_align = 0;
    s.m_anchorX = 100;
    s.m_scaleStart = 2.0f;
    s.m_scaleEnd = 1.0f;
    s.m_duration = 60;
    // An update with no time is still needed: it applies the start scale and marks the string for
    // alignment.
    s.Update(0);
    s.Draw();
    EXPECT_EQ(take().front().x, 85) << "30 wide at scale 2";
    // The update marks the string dirty, and so the draw moves it from 100 - 15 = 85 to 100 - 8 =
    // 92. Without the flag it would shrink towards its left edge.
    s.Update(60);
    s.Draw();
    EXPECT_EQ(take().front().x, 92) << "16 wide at scale 1";
}

} // namespace
