#include <gtest/gtest.h>

#include <cstring>

#include "CGUIFont.h"
#include "GuiDrawSupport.h"
#include "IGUISpriteBank.h"

using namespace guidraw;

namespace
{

const char* const NO_CORNERS = "Either no upper or lower corner pixels in the font file.";
const char* const UNEQUAL = "The amount of upper corner pixels and the lower corner pixels is not equal";

u32 pixelOf(video::ITexture* t, s32 x, s32 y)
{
    return static_cast<ImageTexture*>(t)->Image->getPixel(x, y).color;
}

class FontTest : public GuiDrawTest
{
protected:
    void TearDown() override
    {
        if (font)
            font->drop();
        GuiDrawTest::TearDown();
    }

    //! A new font; unless exact, its name gets a serial number so that the
    //! environment hands it a fresh sprite bank.
    CGUIFont* makeFont(const std::string& name, bool exact = false)
    {
        if (font)
            font->drop();
        const std::string unique = exact ? name : name + "#" + std::to_string(++serial);
        font = new (EMH_DEFAULT) CGUIFont(env, unique.c_str());
        return font;
    }

    //! Loads an XML description; the texture "glyphs.png" exists.
    bool loadXml(const std::string& body)
    {
        writeArt("glyphs.png", {"....", "....", "....", "...."});
        writeFile("font.xml", "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n" + body + "</font>\n");
        makeFont("font.xml");
        io::IXMLReader* xml = fs->createXMLReader("font.xml");
        EXPECT_NE(xml, nullptr);
        const bool ok = font->load(xml);
        xml->drop();
        return ok;
    }

    //! Space advances 2, 'a' 1 + 4 + 1 = 6, 'b' 0 + 3 + 2 = 5; line height 8.
    void loadMetricsFont()
    {
        ASSERT_TRUE(loadXml("<Texture index=\"0\" filename=\"glyphs.png\" />\n"
                            "<c c=\" \" r=\"0,0,2,8\" />\n"
                            "<c c=\"a\" r=\"2,0,6,6\" u=\"1\" o=\"1\" />\n"
                            "<c c=\"b\" r=\"6,0,9,8\" o=\"2\" />\n"));
    }

    void clearLogs()
    {
        logs.Texts.clear();
        logs.Levels.clear();
    }

    CGUIFont* font = nullptr;
    int serial = 0;
};

TEST_F(FontTest, BuiltInFontHasEveryGlyphFrom32To278)
{
    IGUIFont* builtIn = env->getBuiltInFont();
    ASSERT_NE(builtIn, nullptr);
    ASSERT_EQ(builtIn->getType(), EGFT_BITMAP);
    EXPECT_TRUE(logs.Texts.empty()) << logs.all();

    IGUIFontBitmap* bitmap = static_cast<IGUIFontBitmap*>(builtIn);
    IGUISpriteBank* bank = bitmap->getSpriteBank();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->getSprites().size(), 247u);
    EXPECT_EQ(bank->getPositions().size(), 247u);
    for (wchar_t c = 32; c <= 278; ++c)
        ASSERT_EQ(bitmap->getSpriteNoFromChar(&c), static_cast<u32>(c - 32)) << static_cast<int>(c);

    // Eleven rows of boxes ten pixels high, eleven pixels apart.
    for (u32 i = 0; i < bank->getPositions().size(); ++i) {
        const core::rect<s32>& r = bank->getPositions()[i];
        ASSERT_EQ(r.getHeight(), 10) << i;
        ASSERT_EQ(r.UpperLeftCorner.Y % 11, 0) << i;
        ASSERT_GT(r.getWidth(), 0) << i;
    }
    EXPECT_EQ(builtIn->getDimension(L""), core::dimension2d<s32>(0, 10));

    // An unmapped character draws as the space.
    const wchar_t unmapped = 0x4E00;
    EXPECT_EQ(bitmap->getSpriteNoFromChar(&unmapped), 0u);

    ASSERT_EQ(bank->getTextureCount(), 1u);
    video::ITexture* t = bank->getTexture(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(driver->findTexture("#DefaultFont"), t);
    EXPECT_EQ(t->getOriginalSize(), core::dimension2d<s32>(128, 128));
    EXPECT_EQ(t->getColorFormat(), video::ECF_A1R5G5B5);
    for (s32 x = 0; x < 3; ++x)
        EXPECT_EQ(pixelOf(t, x, 0), 0u) << x;
}

TEST_F(FontTest, MarkedImageLoadsFromEveryReadableFormat)
{
    for (video::ECOLOR_FORMAT format : {video::ECF_A8R8G8B8, video::ECF_R8G8B8}) {
        SCOPED_TRACE(format);
        writeArt("marked.png",
                 {
                     "UL..U...",
                     "#.#.#g..",
                     "###.#...",
                     "...L..L.",
                 },
                 format);
        makeFont("marked.png");
        ASSERT_TRUE(font->load("marked.png")) << logs.all();

        IGUISpriteBank* bank = font->getSpriteBank();
        ASSERT_EQ(bank->getSprites().size(), 2u);
        ASSERT_EQ(bank->getPositions().size(), 2u);
        EXPECT_EQ(bank->getPositions()[0], core::rect<s32>(0, 0, 3, 3));
        EXPECT_EQ(bank->getPositions()[1], core::rect<s32>(4, 0, 6, 3));
        const wchar_t bang = L'!';
        EXPECT_EQ(font->getSpriteNoFromChar(&bang), 1u);
        EXPECT_EQ(font->getDimension(L" !"), core::dimension2d<s32>(5, 3));

        // Markers and background are cleared; ink keeps its colour.
        ASSERT_EQ(bank->getTextureCount(), 1u);
        video::ITexture* t = bank->getTexture(0);
        EXPECT_EQ(driver->findTexture("marked.png"), t);
        EXPECT_EQ(t->getColorFormat(), video::ECF_A8R8G8B8);
        for (auto p : {std::make_pair(0, 0), {1, 0}, {2, 0}, {4, 0}, {3, 3}, {6, 3}, {1, 1}})
            EXPECT_EQ(pixelOf(t, p.first, p.second), 0u) << p.first << "," << p.second;
        EXPECT_EQ(pixelOf(t, 0, 1), INK);
        EXPECT_EQ(pixelOf(t, 5, 1), GREY);
        EXPECT_FALSE(logs.contains(NO_CORNERS));
        EXPECT_FALSE(logs.contains(UNEQUAL));
        driver->removeAllTextures();
    }
}

TEST_F(FontTest, BrokenMarkersAreReported)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> art;
        bool loads;
        const char* message;
        u32 sprites, rectangles;
    } cases[] = {
        {"closing marker with no open box", {"UL..", ".L..", "..L."}, false, NO_CORNERS, 1, 1},
        {"no closing marker", {"UL.", "..."}, false, NO_CORNERS, 0, 1},
        {"one box left open", {"UL..U", "...L."}, true, UNEQUAL, 1, 2},
        {"too small for the reference pixels", {"UL"}, false, NO_CORNERS, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearLogs();
        writeArt("broken.png", c.art);
        makeFont("broken.png");
        EXPECT_EQ(font->load("broken.png"), c.loads);
        EXPECT_EQ(logs.levelOf(c.message), ELL_ERROR) << logs.all();
        IGUISpriteBank* bank = font->getSpriteBank();
        EXPECT_EQ(bank->getSprites().size(), c.sprites);
        EXPECT_EQ(bank->getPositions().size(), c.rectangles);
        EXPECT_EQ(bank->getTextureCount(), c.loads ? 1u : 0u);
        driver->removeAllTextures();
    }
}

TEST_F(FontTest, LoadFailsWithoutImageOrBank)
{
    makeFont("missing.png");
    EXPECT_FALSE(font->load("missing.png"));
    EXPECT_FALSE(logs.contains(NO_CORNERS));

    // The environment hands out no second bank of a name: such a font cannot
    // load and still releases the image.
    writeArt("marked.png", {"UL.U", "..L."});
    ASSERT_NE(env->addEmptySpriteBank("taken.png"), nullptr);
    makeFont("taken.png", true);
    EXPECT_EQ(font->getSpriteBank(), nullptr);
    EXPECT_FALSE(font->load("marked.png"));
    writeFile("font.xml", "<font><c c=\"a\" r=\"0,0,1,1\"/></font>");
    io::IXMLReader* xml = fs->createXMLReader("font.xml");
    EXPECT_FALSE(font->load(xml));
    xml->drop();
    EXPECT_EQ(font->getDimension(L"abc"), core::dimension2d<s32>(0, 0));
    font->draw(L"abc", core::rect<s32>(0, 0, 10, 10), video::SColor(0xFFFFFFFF));
    EXPECT_TRUE(driver->Images.empty());
}

TEST_F(FontTest, XmlDescriptionMapsTheFirstOfEachCharacter)
{
    driver->setOption(16, true);
    ASSERT_TRUE(loadXml("<Texture index=\"0\" filename=\"glyphs.png\" hasAlpha=\"false\" />\n"
                        "<c c=\" \" r=\"0,0,2,8\" />\n"
                        "<c c=\"a\" r=\"2,0,6,6\" u=\"1\" o=\"1\" />\n"
                        "<c c=\"a\" r=\"8,0,9,1\" />\n"));
    IGUISpriteBank* bank = font->getSpriteBank();
    EXPECT_EQ(bank->getSprites().size(), 3u);
    const wchar_t a = L'a';
    EXPECT_EQ(font->getSpriteNoFromChar(&a), 1u);

    // Mip-maps are off while the texture loads and restored afterwards; a
    // texture without alpha gets its corner colour keyed out.
    EXPECT_EQ(driver->MipmapsAtLoad, std::vector<bool>{false});
    EXPECT_TRUE(driver->getOption(16));
    ASSERT_EQ(driver->ColorKeyed.size(), 1u);
    EXPECT_EQ(driver->ColorKeyed[0].first, bank->getTexture(0));
    EXPECT_EQ(driver->ColorKeyed[0].second, core::position2d<s32>(0, 0));
    EXPECT_EQ(font->getDimension(L"a"), core::dimension2d<s32>(6, 8));
}

TEST_F(FontTest, XmlRectanglesAndTextureSlots)
{
    ASSERT_TRUE(loadXml("<Texture index=\"2\" filename=\"glyphs.png\" />\n"
                        "<c c=\"a\" r=\"1, 2, 3, 4\" />\n"
                        "<c c=\"b\" r=\"1,,2,,3,,4\" />\n"
                        "<c c=\"c\" r=\"1 2 3 4\" />\n"
                        "<c c=\"d\" r=\"1;2,3,4\" />\n"
                        "<c c=\"e\" />\n"
                        "<c c=\"f\" r=\"12 34x5\" i=\"2\" />\n"
                        "<c r=\"9,9,9,9\" />\n"));
    IGUISpriteBank* bank = font->getSpriteBank();
    const core::rect<s32> expected[] = {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4},
                                        {1, 0, 0, 0}, {0, 0, 0, 0}, {12, 34, 0, 0}};
    ASSERT_EQ(bank->getPositions().size(), 6u);
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(bank->getPositions()[i], expected[i]) << i;
    EXPECT_EQ(bank->getSprites()[5].Frames[0].textureNumber, 2u);

    EXPECT_EQ(bank->getTextureCount(), 3u);
    EXPECT_EQ(bank->getTexture(0), nullptr);
    EXPECT_EQ(bank->getTexture(1), nullptr);
    EXPECT_NE(bank->getTexture(2), nullptr);
}

TEST_F(FontTest, XmlTextureThatCannotLoadAborts)
{
    const char* const message = "Unable to load all textures in the font, aborting";
    for (const char* texture :
         {"<Texture index=\"0\" filename=\"nothere.png\" />\n", "<Texture index=\"-1\" filename=\"glyphs.png\" />\n",
          "<Texture index=\"2000000000\" filename=\"glyphs.png\" />\n"}) {
        SCOPED_TRACE(texture);
        clearLogs();
        EXPECT_FALSE(loadXml(std::string("<c c=\"a\" r=\"0,0,1,1\" />\n") + texture + "<c c=\"b\" r=\"0,0,1,1\" />\n"));
        EXPECT_EQ(logs.levelOf(message), ELL_ERROR) << logs.all();
        // What was read before stays.
        EXPECT_EQ(font->getSpriteBank()->getSprites().size(), 1u);
        EXPECT_LE(font->getSpriteBank()->getTextureCount(), 1u);
    }
}

TEST_F(FontTest, DimensionCountsLinesAndKerning)
{
    loadMetricsFont();
    struct Case
    {
        const wchar_t* text;
        s32 kerning, width, height;
    } cases[] = {
        {L"", 0, 0, 8},     {L"ab", 0, 11, 8},   {L"a\nb", 0, 6, 16}, {L"a\r\nb", 0, 6, 16}, {L"a\rb", 0, 6, 16},
        {L"a\n", 0, 6, 16}, {L"\n\n", 0, 0, 24}, {L"z", 0, 2, 8},     {L"ab", 2, 15, 8},     {L"ab\nbbb", 2, 21, 16},
    };
    for (const Case& c : cases) {
        font->setKerningWidth(c.kerning);
        EXPECT_EQ(font->getDimension(c.text), core::dimension2d<s32>(c.width, c.height))
            << "kerning " << c.kerning << " text length " << std::wcslen(c.text);
    }
    EXPECT_EQ(font->getDimension("ab"), core::dimension2d<s32>(0, 0));
}

TEST_F(FontTest, CharacterFromPositionIgnoresKerning)
{
    loadMetricsFont();
    font->setKerningWidth(2);
    const std::pair<s32, s32> cases[] = {{-5, 0}, {0, 0}, {6, 0}, {7, 1}, {11, 1}, {12, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(font->getCharacterFromPos(L"ab", c.first), c.second) << c.first;
    EXPECT_EQ(font->getCharacterFromPos(L"", 0), -1);
}

TEST_F(FontTest, KerningWidthAddsTheLettersSpacing)
{
    loadMetricsFont();
    font->setKerningWidth(2);
    font->setKerningHeight(5);
    EXPECT_EQ(font->getKerningWidth(), 2);
    EXPECT_EQ(font->getKerningWidth(L"a"), 3);
    EXPECT_EQ(font->getKerningWidth(L"a", L"b"), 3);
    EXPECT_EQ(font->getKerningWidth(L"b", L"a"), 5);
    EXPECT_EQ(font->getKerningHeight(), 5);
    // The height kerning is only stored.
    EXPECT_EQ(font->getDimension(L"a\na"), core::dimension2d<s32>(8, 16));
}

TEST_F(FontTest, DrawPlacesOneSpritePerCharacter)
{
    loadMetricsFont();
    video::ITexture* t = font->getSpriteBank()->getTexture(0);
    const video::SColor red(255, 255, 0, 0);

    font->draw(L"ab", core::rect<s32>(10, 20, 40, 40), red);
    ASSERT_EQ(driver->Images.size(), 2u);
    EXPECT_EQ(driver->Images[0].texture, t);
    EXPECT_EQ(driver->Images[0].pos, core::position2d<s32>(11, 20));
    EXPECT_EQ(driver->Images[0].source, core::rect<s32>(2, 0, 6, 6));
    EXPECT_EQ(driver->Images[0].color, red);
    EXPECT_EQ(driver->Images[0].clip, nullptr);
    EXPECT_TRUE(driver->Images[0].alpha);
    EXPECT_EQ(driver->Images[1].pos, core::position2d<s32>(16, 20));
    EXPECT_EQ(driver->Images[1].source, core::rect<s32>(6, 0, 9, 8));

    // Line breaks are drawn like any character: here with the space's glyph.
    driver->Images.clear();
    const core::rect<s32> clip(0, 0, 5, 5);
    font->setKerningWidth(1);
    font->draw(L"a\nb", core::rect<s32>(0, 0, 40, 40), red, false, false, &clip);
    ASSERT_EQ(driver->Images.size(), 3u);
    EXPECT_EQ(driver->Images[1].source, core::rect<s32>(0, 0, 2, 8));
    EXPECT_EQ(driver->Images[1].pos, core::position2d<s32>(7, 0));
    EXPECT_EQ(driver->Images[2].pos, core::position2d<s32>(10, 0));
    EXPECT_EQ(driver->Images[2].clip, &clip);

    driver->Images.clear();
    font->draw("ab", core::rect<s32>(0, 0, 40, 40), red);
    EXPECT_TRUE(driver->Images.empty());
}

TEST_F(FontTest, CentringShiftsByHalfTheSpareRoundingDown)
{
    loadMetricsFont();
    struct Case
    {
        const wchar_t* text;
        core::rect<s32> box;
        bool h, v;
        core::position2d<s32> firstPen;
    } cases[] = {
        // 11 wide in 20: 4 right (the pen then adds the underhang of 'a').
        {L"ab", {0, 0, 20, 10}, true, false, {5, 0}},
        // 21 wide in 20: 1 left.
        {L"abbb", {0, 0, 20, 10}, true, false, {0, 0}},
        // 8 high in 10: 1 down; in 5: 2 up.
        {L"ab", {0, 0, 20, 10}, false, true, {1, 1}},
        {L"ab", {0, 0, 20, 5}, false, true, {1, -2}},
        {L"ab", {100, 50, 120, 60}, true, true, {105, 51}},
    };
    for (const Case& c : cases) {
        driver->Images.clear();
        font->draw(c.text, c.box, video::SColor(0xFFFFFFFF), c.h, c.v);
        ASSERT_FALSE(driver->Images.empty());
        EXPECT_EQ(driver->Images[0].pos, c.firstPen) << c.box.getWidth() << "x" << c.box.getHeight();
    }
}

} // namespace
