// A sprite font for the text suites: one glyph per animation, glyph a is
// frame a % 11, a 6-pixel-high module of width 4 + a % 11 placed at the
// origin. 353 animations cover the first glyphs 0, 94 and 259 of the HUD.
#ifndef QBX_TESTS_FONT_FIXTURE_H_INCLUDED
#define QBX_TESTS_FONT_FIXTURE_H_INCLUDED

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../engine/driver/DriverTestSupport.h"
#include "data/ASprite.h"
#include "CFileSystem.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "TestAppFolder.h"

namespace fontfx
{
using namespace vdr;

constexpr int GLYPHS = 353;
constexpr int HEIGHT = 6;

inline int glyphWidth(int anim)
{
    return 4 + anim % 11;
}

inline std::vector<uint8_t> fontBytes()
{
    qbxdata::SpriteSheet s;
    s.images.push_back(qbxdata::SpriteImage{});
    for (int f = 0; f < 11; ++f) {
        s.modules.push_back({0, 0, 0, int16_t(f), int16_t(glyphWidth(f)), HEIGHT});
        s.frames.push_back({"", 0, glyphWidth(f), 0, HEIGHT, {{uint16_t(f), 0, 0, 0}}});
    }
    for (int a = 0; a < GLYPHS; ++a)
        s.anims.push_back({"", {{uint16_t(a % 11), 1, 0, 0, 0}}});
    std::string error;
    return qbxdata::bspriteBytes(s, error);
}

//! Writes a sheet and a white 16 x 16 picture for it into the folder and loads
//! them; null when the picture could not be made or loaded.
inline ASprite* loadOverWhitePicture(const TestAppFolder& folder, const std::string& name,
                                     const std::vector<uint8_t>& sheet, video::IVideoDriver* driver)
{
    folder.write(name + ".bsprite", sheet);
    const std::string cmd = "convert -size 16x16 xc:white PNG32:" + folder.path(name + ".png");
    if (std::system(cmd.c_str()) != 0)
        return nullptr;
    ASprite* s = new ASprite((name + ".bsprite").c_str(), (name + ".png").c_str(), false, driver);
    if (!s->getTexture()) {
        delete s;
        return nullptr;
    }
    return s;
}

//! A glyph as it reached the driver: its place, size and alpha.
struct Glyph
{
    int x, y, w, h;
    u32 alpha;
    bool operator==(const Glyph& o) const { return x == o.x && y == o.y && w == o.w && h == o.h && alpha == o.alpha; }
};

inline std::ostream& operator<<(std::ostream& os, const Glyph& g)
{
    return os << "{" << g.x << "," << g.y << " " << g.w << "x" << g.h << " a" << g.alpha << "}";
}

class GlyphDriver : public drvtest::RecordingDriver
{
public:
    explicit GlyphDriver(io::IFileSystem* fs) : RecordingDriver(fs) {}
    using RecordingDriver::draw2DImage;
    void draw2DImage(const video::ITexture*, const core::rect<s32>& dest, const core::rect<s32>&,
                     const core::rect<s32>*, const video::SColor* const colours, bool) override
    {
        Glyphs.push_back({dest.UpperLeftCorner.X, dest.UpperLeftCorner.Y, dest.getWidth(), dest.getHeight(),
                          colours ? colours[0].getAlpha() : 0u});
    }
    std::vector<Glyph> Glyphs;
};

//! The font loaded over a picture, drawn through a recording driver.
struct FontTest : testing::Test
{
    TestAppFolder folder;
    io::IFileSystem* fs = io::createFileSystem();
    GlyphDriver* driver = new GlyphDriver(fs);
    ASprite* font = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        font = loadOverWhitePicture(folder, "font", fontBytes(), driver);
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override
    {
        delete font;
        driver->drop();
        fs->drop();
    }
    std::vector<Glyph> take()
    {
        std::vector<Glyph> g;
        g.swap(driver->Glyphs);
        return g;
    }
};

} // namespace fontfx

#endif
