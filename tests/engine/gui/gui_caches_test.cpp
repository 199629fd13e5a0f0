#include <gtest/gtest.h>

#include <string>

#include "AppFolder.h"
#include "BuiltInFont.h"
#include "CFileSystem.h"
#include "CGUIEnvironment.h"
#include "CNullDriver.h"
#include "IGUIFontBitmap.h"
#include "IGUISkin.h"
#include "IGUISpriteBank.h"
#include "LogRecorder.h"

using namespace vdr;
using namespace vdr::gui;

namespace
{

//! An environment over the real file system of a fresh application folder
//! and a null driver that loads images through it.
class GuiCacheTest : public AppFolder
{
protected:
    void SetUp() override
    {
        AppFolder::SetUp();
        fs = new (EMH_DEFAULT) io::CFileSystem();
        driver = new (EMH_DEFAULT) video::CNullDriver(fs, core::dimension2d<s32>(480, 320));
        env = new (EMH_DEFAULT) CGUIEnvironment(fs, driver, nullptr);
    }
    void TearDown() override
    {
        env->drop();
        driver->drop();
        fs->drop();
        AppFolder::TearDown();
    }

    //! The built-in font image as a file of the application folder.
    void writeFontImage(const std::string& name)
    {
        writeFile(name, std::string(reinterpret_cast<const char*>(BuiltInFontData), BuiltInFontDataSize));
    }

    void clearLogs()
    {
        logs.Texts.clear();
        logs.Levels.clear();
    }

    io::CFileSystem* fs = nullptr;
    video::CNullDriver* driver = nullptr;
    CGUIEnvironment* env = nullptr;
    vdrtest::LogRecorder logs;
};

} // namespace

TEST_F(GuiCacheTest, TheBuiltInFontLoadsAndIsTheDefaultSkinsFont)
{
    IGUIFont* builtIn = env->getBuiltInFont();
    ASSERT_NE(builtIn, nullptr);
    ASSERT_EQ(builtIn->getType(), EGFT_BITMAP);
    EXPECT_EQ(builtIn->getDimension(L"Ag").Height, 10);
    EXPECT_GT(builtIn->getDimension(L"Ag").Width, 0);

    IGUISkin* skin = env->getSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getType(), EGST_WINDOWS_METALLIC);
    EXPECT_EQ(skin->getFont(EGDF_DEFAULT), builtIn);
    IGUISpriteBank* bank = static_cast<IGUIFontBitmap*>(builtIn)->getSpriteBank();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(skin->getSpriteBank(), bank);
    EXPECT_EQ(bank->getSprites().size(), 247u);

    // A new skin of another type gets the same font and bank; the caller owns it.
    IGUISkin* classic = env->createSkin(EGST_WINDOWS_CLASSIC);
    EXPECT_EQ(classic->getType(), EGST_WINDOWS_CLASSIC);
    EXPECT_EQ(classic->getFont(), builtIn);
    EXPECT_EQ(classic->getSpriteBank(), bank);
    env->setSkin(classic);
    EXPECT_EQ(classic->getReferenceCount(), 2);
    classic->drop();
    EXPECT_EQ(env->getSkin(), classic);
    EXPECT_TRUE(logs.Texts.empty()) << logs.all();
}

TEST_F(GuiCacheTest, WithoutADriverThereIsNoFontAndTheSkinGoesWithout)
{
    CGUIEnvironment* bare = new (EMH_DEFAULT) CGUIEnvironment(nullptr, nullptr, nullptr);
    EXPECT_EQ(bare->getBuiltInFont(), nullptr);
    EXPECT_EQ(bare->getSkin()->getFont(), nullptr);
    EXPECT_EQ(bare->getSkin()->getSpriteBank(), nullptr);
    EXPECT_EQ(logs.levelOf("Error: Could not load built-in Font. Did you compile without the BMP loader?"), ELL_ERROR);
    EXPECT_EQ(bare->getRootGUIElement()->getAbsolutePosition(), core::rect<s32>(0, 0, 0, 0));
    // Without a file system nothing is found, and nothing breaks.
    EXPECT_EQ(bare->getFont("any.bmp"), nullptr);
    EXPECT_EQ(bare->getSpriteBank("any"), nullptr);
    bare->drop();
}

TEST_F(GuiCacheTest, FontsAreCachedUnderTheirLoweredName)
{
    // The built-in font's own name lowers to a key that is not cached.
    EXPECT_EQ(env->getFont("#DefaultFont"), nullptr);
    EXPECT_EQ(logs.levelOf("Could not load font because the file does not exist: #defaultfont"), ELL_ERROR);

    writeFontImage("Big.bmp");
    IGUIFont* big = env->getFont("Big.bmp");
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big, env->getBuiltInFont());
    EXPECT_EQ(env->getFont("BIG.BMP"), big);
    EXPECT_EQ(env->getFont("big.bmp"), big);
    // The font's glyphs went into a bank of its own name.
    EXPECT_NE(static_cast<IGUIFontBitmap*>(big)->getSpriteBank(), nullptr);
    EXPECT_EQ(env->getSpriteBank("big.bmp"), static_cast<IGUIFontBitmap*>(big)->getSpriteBank());

    // A name that sorts before the built-in font's does not take its place.
    writeFontImage("!first.bmp");
    ASSERT_NE(env->getFont("!first.bmp"), nullptr);
    EXPECT_EQ(env->getFont("big.bmp"), big); // sorts the cache
    EXPECT_EQ(env->getBuiltInFont(), env->getSkin()->getFont());
}

TEST_F(GuiCacheTest, FilesThatAreNoFontGiveNullAndStayUncached)
{
    struct Case
    {
        const char* name;
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"vector.xml", "<?xml version=\"1.0\"?>\n<font type=\"vector\"></font>\n",
         "Unable to load font, XML vector fonts are not supported yet: vector.xml"},
        {"custom.xml", "<?xml version=\"1.0\"?>\n<font></font>\n", nullptr},
        {"noise.bmp", std::string("BM\x10\x00\x00\x00garbage", 14), nullptr},
        {"empty.png", "", nullptr},
    };
    for (const Case& c : cases) {
        writeFile(c.name, c.content);
        clearLogs();
        EXPECT_EQ(env->getFont(c.name), nullptr) << c.name;
        if (c.message) {
            EXPECT_EQ(logs.count(c.message), 1) << logs.all();
        }
        // Not cached: the next call tries again.
        clearLogs();
        EXPECT_EQ(env->getFont(c.name), nullptr);
        if (c.message) {
            EXPECT_EQ(logs.count(c.message), 1) << logs.all();
        }
    }
}

TEST_F(GuiCacheTest, SpriteBanksAreNamedExactlyAndNeverLoaded)
{
    IGUISpriteBank* bank = env->addEmptySpriteBank("Icons");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->getSprites().size(), 0u);
    EXPECT_EQ(env->addEmptySpriteBank("Icons"), nullptr);
    EXPECT_EQ(env->addEmptySpriteBank("#DefaultFont"), nullptr); // the built-in font's bank

    IGUISpriteBank* lower = env->addEmptySpriteBank("icons");
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower, bank);
    EXPECT_EQ(env->getSpriteBank("ICONS"), lower);

    // Stored with capitals: never found, since lookups lower the name.
    clearLogs();
    EXPECT_EQ(env->getSpriteBank("#DefaultFont"), nullptr);
    EXPECT_EQ(logs.levelOf("Could not load sprite bank because the file does not exist: #DefaultFont"), ELL_ERROR);

    // An existing file is not read either, and then nothing is logged.
    writeFile("sprites.bin", "x");
    clearLogs();
    EXPECT_EQ(env->getSpriteBank("sprites.bin"), nullptr);
    EXPECT_TRUE(logs.Texts.empty());
}
