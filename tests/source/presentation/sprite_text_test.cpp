// Sprite-font text: glyph placement left to right and right to left, spaces,
// the "YA" pair, scale truncation, alpha, measuring without painting, and
// numbers digit by digit.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "FontFixture.h"
#include "data/SpriteManager.h"

namespace
{
using fontfx::Glyph;
using SpriteText = fontfx::FontTest;

TEST_F(SpriteText, StringsPlaceTheirGlyphsAndReturnTheirWidth)
{
    // Glyph widths: 'A' 14, 'B' 4, 'Y' 5 from first glyph 0; 'Y' 11, 'A' 9
    // from first glyphs 94 and 259.
    struct Case
    {
        const char* text;
        // The glyph's animation is looked up relative to firstGlyph, so the same text can use
        // different sets of glyphs in one sheet.
        int firstGlyph, spacing;
        bool rtl;
        float scale;
        uint8_t alpha;
        // The spacing after the last glyph moves x but is not part of the width, so for text that
        // isn't empty width = endX - 100 - spacing. For "AB" that is 114 - 100 + 2 = 16; right to
        // left it is negative, 86 - 100 + 2 = -12.
        int width, endX;
        std::vector<Glyph> glyphs;
    };
    // Right to left the last character goes first: 'B' moves x by 4 - 2 to 98 and is painted
    // there, then 'A' by 12 to 86. A space advances 5 whatever the spacing. Left to right, "YA" is
    // pulled together by 6 from first glyph 0, by 4 from 94 and not at all from 259; a space
    // between the two prevents it. Tab, 0xe9 and 0x7f neither paint nor advance.
    const Case cases[] = {
        {"AB", 0, -2, false, 1.0f, 255, 16, 114, {{100, 50, 14, 6, 255}, {112, 50, 4, 6, 255}}},
        {"AB", 0, -2, true, 1.0f, 255, -12, 86, {{98, 50, 4, 6, 255}, {86, 50, 14, 6, 255}}},
        {"   ", 0, -2, false, 1.0f, 255, 17, 115, {}},
        {"   ", 0, -2, true, 1.0f, 255, -13, 85, {}},
        {"YA", 0, 0, false, 1.0f, 255, 13, 113, {{100, 50, 5, 6, 255}, {99, 50, 14, 6, 255}}},
        {"YA", 94, 0, false, 1.0f, 255, 16, 116, {{100, 50, 11, 6, 255}, {107, 50, 9, 6, 255}}},
        {"YA", 259, 0, false, 1.0f, 255, 20, 120, {{100, 50, 11, 6, 255}, {111, 50, 9, 6, 255}}},
        {"YA", 0, 0, true, 1.0f, 255, -19, 81, {{86, 50, 14, 6, 255}, {81, 50, 5, 6, 255}}},
        {"Y A", 0, 0, false, 1.0f, 255, 24, 124, {{100, 50, 5, 6, 255}, {110, 50, 14, 6, 255}}},
        {"A\tB\xe9\x7f", 0, -2, false, 1.0f, 255, 16, 114, {{100, 50, 14, 6, 255}, {112, 50, 4, 6, 255}}},
        // Advances (14 - 2) x 0.7 and (4 - 2) x 0.7 truncate to 8 and 1.
        {"AB", 0, -2, false, 0.7f, 77, 11, 109, {{100, 50, 9, 4, 77}, {108, 50, 2, 4, 77}}},
        // (4 - 6) x 0.7 = -1.4 truncates toward zero.
        {"BB", 0, -6, false, 0.7f, 255, 4, 98, {{100, 50, 2, 4, 255}, {99, 50, 2, 4, 255}}},
        {"", 0, -2, false, 1.0f, 255, 0, 100, {}},
    };
    for (const Case& c : cases) {
        // Measuring must give the same width and end position as painting. It runs second, so its
        // empty list also shows that take() cleared the glyphs of the first pass.
        for (bool measure : {false, true}) {
            int32_t x = 100;
            const int32_t w = SpriteManager::DrawString(font, c.text, c.firstGlyph, x, 50, c.spacing, c.rtl, measure,
                                                        c.alpha, c.scale);
            EXPECT_EQ(w, c.width) << c.text << " rtl " << c.rtl << " measure " << measure;
            EXPECT_EQ(x, c.endX) << c.text << " rtl " << c.rtl << " measure " << measure;
            EXPECT_EQ(take(), measure ? std::vector<Glyph>{} : c.glyphs) << c.text << " rtl " << c.rtl;
        }
    }
    int32_t x = 100;
    // A null text returns 0 and leaves x where it was.
    EXPECT_EQ(SpriteManager::DrawString(font, nullptr, 0, x, 50, -2, false, false, 255, 1.0f), 0);
    EXPECT_EQ(x, 100);
}

TEST_F(SpriteText, NumbersDrawTheirDigits)
{
    // Digits from animation 15: widths 8 9 10 11 12 13 14 4 5 6 for 0 to 9.
    struct Case
    {
        int32_t number, spacing;
        bool rtl;
        float scale;
        int width, endX;
        std::vector<Glyph> glyphs;
    };
    // For 907 the widths are 6, 8 and 4, so with spacing -2 the digits start at 100, 104 and 110
    // and x ends at 112. Zero still draws one digit.
    const Case cases[] = {
        {0, -2, false, 1.0f, 8, 106, {{100, 20, 8, 6, 255}}},
        {907, -2, false, 1.0f, 14, 112, {{100, 20, 6, 6, 255}, {104, 20, 8, 6, 255}, {110, 20, 4, 6, 255}}},
        // Right to left the last digit ends at the start.
        {907, -2, true, 1.0f, -10, 88, {{98, 20, 4, 6, 255}, {92, 20, 8, 6, 255}, {88, 20, 6, 6, 255}}},
        {61, -2, false, 1.0f, 21, 119, {{100, 20, 14, 6, 255}, {112, 20, 9, 6, 255}}},
        {907, 0, false, 2.0f, 36, 136, {{100, 20, 12, 12, 255}, {112, 20, 16, 12, 255}, {128, 20, 8, 12, 255}}},
        // No caller passes a negative number: its digits are drawn, unsigned.
        {-907, -2, false, 1.0f, 14, 112, {{100, 20, 6, 6, 255}, {104, 20, 8, 6, 255}, {110, 20, 4, 6, 255}}},
    };
    for (const Case& c : cases) {
        for (bool measure : {false, true}) {
            int32_t x = 100;
            EXPECT_EQ(SpriteManager::DrawNumber(font, 15, c.number, x, 20, c.spacing, c.rtl, measure, 255, c.scale),
                      c.width)
                << c.number << " rtl " << c.rtl;
            EXPECT_EQ(x, c.endX) << c.number << " rtl " << c.rtl;
            EXPECT_EQ(take(), measure ? std::vector<Glyph>{} : c.glyphs) << c.number << " rtl " << c.rtl;

            // Takes the start by value, as the literal 100 shows, so the caller gets the width but
            // no end position.
            EXPECT_EQ(
                SpriteManager::DrawNumberCst(font, 15, c.number, 100, 20, c.spacing, c.rtl, measure, 255, c.scale),
                c.width);
            EXPECT_EQ(take(), measure ? std::vector<Glyph>{} : c.glyphs) << c.number << " constant x";
        }
    }
    int32_t x = 0;
    // INT_MIN has no positive counterpart in an int, so plain negation would overflow. All ten
    // digits must still come out.
    SpriteManager::DrawNumber(font, 15, INT_MIN, x, 0, 0, false, false, 255, 1.0f);
    EXPECT_EQ(take().size(), 10u) << "2147483648";
}

TEST_F(SpriteText, OneAnimationAsAGlyph)
{
    int32_t x = 50;
    // Right to left x first moves by width plus spacing, 14 + 1, and the glyph is painted at the
    // new x, 35. The measuring call below goes the same 15 back.
    SpriteManager::DrawAnimAsCharacter(font, 10, x, 7, 1, true, false, 9, 1.0f);
    EXPECT_EQ(x, 35);
    EXPECT_EQ(take(), (std::vector<Glyph>{{35, 7, 14, 6, 9}}));
    SpriteManager::DrawAnimAsCharacter(font, 10, x, 7, 1, false, true, 9, 1.0f);
    EXPECT_EQ(x, 50);
    EXPECT_TRUE(take().empty());
}

TEST_F(SpriteText, SheetsWithoutPictureOrSpriteDrawNothing)
{
    // Nothing is measured without a picture: glyphs have no width, only the spacing moves.
    const auto bytes = fontfx::fontBytes();
    ASprite bare(bytes.data(), bytes.size());
    int32_t x = 100;
    // Both glyphs add just the spacing, so x moves by -4; taking the trailing spacing back out
    // gives -2.
    EXPECT_EQ(SpriteManager::DrawString(&bare, "AB", 0, x, 0, -2, false, false, 255, 1.0f), -2);
    EXPECT_EQ(x, 96);
    x = 100;
    // Without a sprite the letters don't even add their spacing. The 5 of the space is what moves
    // x, and the width is 5 + 2 = 7.
    EXPECT_EQ(SpriteManager::DrawString(nullptr, "A B", 0, x, 0, -2, false, false, 255, 1.0f), 7);
    EXPECT_EQ(x, 105);
    x = 100;
    EXPECT_EQ(SpriteManager::DrawNumber(nullptr, 15, 907, x, 0, -2, false, false, 255, 1.0f), 0);
    // Glyphs past the sheet's last animation measure nothing either.
    x = 100;
    // With spacing 0 any width measured for the glyph would show up in the result.
    EXPECT_EQ(SpriteManager::DrawString(font, "~", 1000, x, 0, 0, false, false, 255, 1.0f), 0);
    EXPECT_TRUE(take().empty());
}

} // namespace
