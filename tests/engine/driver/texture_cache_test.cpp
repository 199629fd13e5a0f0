/*
 * Exercises the driver's texture cache, its image loading and writing, and the in-place colour key
 * and normal map conversions. Files are written into a fresh application folder and requested
 * through a RecordingDriver, whose counters show which creation path ran. Textures are cached
 * under lower-case names in sorted order, and the cache holds one reference to each entry. Tests
 * therefore drop their own references to images and textures, while the fixture releases the
 * driver and the file system at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AppFolder.h"
#include "CFileSystem.h"
#include "DriverTestSupport.h"
#include "lib/btexwriter/NativeTextureWriter.h"

using namespace vdr;
using namespace drvtest;

namespace
{

//! A driver base over the file system of a fresh application folder.
class TextureCache : public AppFolder
{
protected:
    void SetUp() override
    {
        // The folder has to exist before the file system and the driver are built on it; TearDown
        // releases them in the opposite order.
        AppFolder::SetUp();
        fs = io::createFileSystem();
        driver = new (EMH_DEFAULT) RecordingDriver(fs);
    }
    void TearDown() override
    {
        driver->drop();
        fs->drop();
        AppFolder::TearDown();
    }

    //! A 4 by 2 image in A8R8G8B8 with distinct pixels.
    video::IImage* makeImage(video::ECOLOR_FORMAT format = video::ECF_A8R8G8B8)
    {
        // The caller owns the returned image and must drop it. Pixel (3, 1), for example, gets red
        // 120, green 100 and blue 7.
        video::IImage* image = driver->createImage(format, core::dimension2d<s32>(4, 2));
        for (u32 y = 0; y < 2; ++y)
            for (u32 x = 0; x < 4; ++x)
                image->setPixel(x, y, video::SColor(255, 40 * x, 100 * y, 7));
        return image;
    }

    // Stores the test image in the format chosen by the extension of the name. The return type has
    // to stay void because ASSERT_TRUE leaves the function with a plain return, and it leaves this
    // helper only, not the calling test.
    void writeImage(const char* name)
    {
        video::IImage* image = makeImage();
        ASSERT_TRUE(driver->writeImageToFile(image, name)) << name;
        image->drop();
    }

    // Lists the names by cache index, so comparing the result also checks the sort order.
    std::vector<std::string> cacheNames()
    {
        std::vector<std::string> names;
        for (u32 i = 0; i < driver->getTextureCount(); ++i)
            names.push_back(driver->getTextureByIndex(i)->getName().c_str());
        return names;
    }

    io::IFileSystem* fs = nullptr;
    RecordingDriver* driver = nullptr;
};

} // namespace

TEST_F(TextureCache, OneFileUnderTwoSpellingsLoadsOnce)
{
    writeImage("Pic.tga");
    LogRecorder log;
    // Captures the trace of opened files. A second load under the other spelling would add another
    // line to the one expected below. The ASSERT inside leaves only the lambda, so the checks
    // after it still run.
    std::string out = printed([&] {
        video::ITexture* a = driver->getTexture("Pic.tga");
        video::ITexture* b = driver->getTexture(core::stringc("PIC.TGA"));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a, b);
        EXPECT_EQ(driver->findTexture("pic.TGA"), a);
        EXPECT_STREQ(a->getName().c_str(), "pic.tga");
        EXPECT_EQ(a->getReferenceCount(), 1); // the cache's only
        EXPECT_EQ(a->getOriginalSize(), core::dimension2d<s32>(4, 2));
    });
    EXPECT_EQ(out, traceLine("Pic.tga")); // opened once, as written
    EXPECT_EQ(driver->ImageTextures, 1);
    EXPECT_EQ(driver->getTextureCount(), 1u);
    EXPECT_EQ(log.count("Loaded texture"), 1);
    // findTexture only searches the cache and never loads; an unknown or null name gives null.
    EXPECT_EQ(driver->findTexture("other.tga"), nullptr);
    EXPECT_EQ(driver->findTexture(nullptr), nullptr);
}

TEST_F(TextureCache, AMissingFileIsTriedAgainLater)
{
    LogRecorder log;
    EXPECT_EQ(driver->getTexture("later.tga"), nullptr);
    EXPECT_EQ(log.levelOf("Could not open file of texture"), ELL_WARNING);
    // The failure leaves no entry behind, otherwise the second request would be answered without
    // looking for the file again.
    EXPECT_EQ(driver->getTextureCount(), 0u);

    writeImage("later.tga");
    EXPECT_NE(driver->getTexture("later.tga"), nullptr);
    EXPECT_EQ(driver->getTextureCount(), 1u);
}

TEST_F(TextureCache, TheFirstFourBytesChooseTheNativePath)
{
    LogRecorder log;
    // Native content under a .png name: the leading bytes win over the extension.
    app->write("tex.png", btex::file(btex::RGBA8888, 2, 2, 0));
    video::ITexture* t = driver->getTexture("tex.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(driver->NativeTextures, 1);
    // The driver has read the first bytes to make its choice, so the position must be back at 0
    // before the native loader takes over.
    EXPECT_EQ(driver->NativeStart, 0); // handed over at the start of the file
    EXPECT_EQ(driver->ImageTextures, 0);
    EXPECT_FALSE(log.contains("Loaded texture"));

    // A native file the driver refuses, and a file too short for the test.
    driver->NativeResult = false;
    // Four bytes are just enough to be recognised, so bad.tga raises the native count to 2. The
    // two bytes of tiny.tga cannot match and go to the image loaders, which fail as well. Both end
    // in the same error message.
    app->write("bad.tga", std::string("BTEX"));
    app->write("tiny.tga", std::string("BT"));
    EXPECT_EQ(driver->getTexture("bad.tga"), nullptr);
    EXPECT_EQ(driver->getTexture("tiny.tga"), nullptr);
    EXPECT_EQ(driver->NativeTextures, 2);
    EXPECT_EQ(log.count("Could not load texture 3"), 2);
    EXPECT_EQ(log.levelOf("Could not load texture 3"), ELL_ERROR);
}

TEST_F(TextureCache, ContentDecidesWhenTheExtensionMisleads)
{
    writeImage("real.png");
    // The writer follows the extension, so the image is saved as PNG first and renamed afterwards.
    // PNG bytes under a .bmp name then have to be recognised by content.
    std::filesystem::rename(app->path("real.png"), app->path("fake.bmp"));
    video::ITexture* t = driver->getTexture("fake.bmp");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getOriginalSize(), core::dimension2d<s32>(4, 2));
}

TEST_F(TextureCache, TexturesFromOpenFilesAreCachedByTheFileName)
{
    LogRecorder log;
    // The cast selects the overload for open files; a bare nullptr would fit the overload taking a
    // name too.
    EXPECT_EQ(driver->getTexture(static_cast<io::IReadFile*>(nullptr)), nullptr);

    writeImage("a.tga");
    const std::string bytes = app->read("a.tga");
    // The memory stays with the string, which must live until the file is dropped.
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), s32(bytes.size()), "Mem.TGA", false);
    video::ITexture* t = driver->getTexture(file, true);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->getName().c_str(), "mem.tga");
    // The name is looked up before any reading, so a file that has already been read still gives
    // the cached texture.
    EXPECT_EQ(driver->getTexture(file), t);
    file->drop();

    io::IReadFile* junk = io::createMemoryReadFile("junk", 4, "junk.raw", false);
    EXPECT_EQ(driver->getTexture(junk), nullptr);
    // A failed load from an open file is only a warning, while the same failure by file name is
    // logged as an error.
    EXPECT_EQ(log.levelOf("Could not load texture 4"), ELL_WARNING);
    junk->drop();
}

TEST_F(TextureCache, OrderNamesDuplicatesRemovalAndRenaming)
{
    // The names arrive unsorted, one of them in upper case. Byte 0xC3 as a signed char is -61,
    // below 'a' at 97, which puts the accented name first.
    for (const char* name : {"b", "C", "a", "\xC3\xA9t\xC3\xA9"}) {
        CpuTexture* t = new (EMH_DEFAULT) CpuTexture(nullptr, name);
        driver->addTexture(t);
        // The cache took its own reference in addTexture, so dropping this one leaves the texture
        // alive.
        t->drop();
    }
    driver->addTexture(static_cast<video::ITexture*>(nullptr));
    // Bytes of 0x80 and above sort first (signed), then a, b, c.
    EXPECT_EQ(cacheNames(), (std::vector<std::string>{"\xC3\xA9t\xC3\xA9", "a", "b", "c"}));

    // A second texture of one name gets an entry of its own.
    CpuTexture* twin = new (EMH_DEFAULT) CpuTexture(nullptr, "B");
    // The test keeps its reference to the twin, so the object can still be inspected after its
    // removal.
    driver->addTexture(twin);
    EXPECT_EQ(driver->getTextureCount(), 5u);

    // Removing keeps the others in order and findable.
    CpuTexture loose(nullptr, "loose");
    // This texture lives on the stack and must never be deleted by a drop. The extra reference
    // keeps the count above zero even if removeTexture were to drop it once.
    loose.grab();
    driver->removeTexture(&loose);
    EXPECT_EQ(driver->getTextureCount(), 5u);
    driver->removeTexture(twin);
    // Back to the test's own reference: the twin itself was removed and not the older entry with
    // the same name.
    EXPECT_EQ(twin->getReferenceCount(), 1);
    EXPECT_EQ(cacheNames(), (std::vector<std::string>{"\xC3\xA9t\xC3\xA9", "a", "b", "c"}));
    for (const char* name : {"a", "b", "c", "\xC3\xA9t\xC3\xA9"})
        EXPECT_NE(driver->findTexture(name), nullptr) << name;

    // Renaming resorts; an upper-case new name is kept but never found.
    video::ITexture* a = driver->findTexture("a");
    driver->renameTexture(a, "zz");
    EXPECT_EQ(driver->findTexture("zz"), a);
    EXPECT_EQ(driver->findTexture("a"), nullptr);
    EXPECT_NE(driver->findTexture("b"), nullptr);
    EXPECT_NE(driver->findTexture("c"), nullptr);
    // The new name is stored as given, but findTexture lowers its argument. Both searches below
    // therefore look for "upper", which does not equal the stored "Upper".
    driver->renameTexture(a, "Upper");
    EXPECT_STREQ(a->getName().c_str(), "Upper");
    EXPECT_EQ(driver->findTexture("Upper"), nullptr);
    EXPECT_EQ(driver->findTexture("upper"), nullptr);

    // A texture someone else holds survives the cache.
    video::ITexture* c = driver->findTexture("c");
    // The count goes from 1 to 2, and clearing the cache takes one away. Without this reference c
    // would be destroyed there and the next checks would read freed memory.
    c->grab();
    driver->removeAllTextures();
    EXPECT_EQ(driver->getTextureCount(), 0u);
    EXPECT_EQ(c->getReferenceCount(), 1);
    EXPECT_EQ(driver->getTextureByIndex(0), nullptr);
    c->drop();
    twin->drop();
}

TEST_F(TextureCache, AddedTexturesFromSizesAndImages)
{
    // A texture needs a name to be cached, so a null name creates nothing.
    EXPECT_EQ(driver->addTexture(core::dimension2d<s32>(2, 2), nullptr), nullptr);
    video::ITexture* blank = driver->addTexture(core::dimension2d<s32>(3, 2), "Blank", video::ECF_A1R5G5B5);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getColorFormat(), video::ECF_A1R5G5B5);
    const u16* p = static_cast<const u16*>(blank->lock(true));
    // 3 by 2 pixels of 16 bits each: a texture made from a size alone starts out all zero.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p[i], 0u);
    blank->unlock();

    video::IImage* image = makeImage();
    EXPECT_EQ(driver->addTexture(nullptr, image), nullptr);
    EXPECT_EQ(driver->addTexture("x", nullptr), nullptr);
    video::ITexture* t = driver->addTexture("FromImage", image);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(image->getReferenceCount(), 1); // the caller's image is not dropped
    EXPECT_EQ(driver->findTexture("fromimage"), t);
    EXPECT_EQ(t->getReferenceCount(), 1);
    image->drop();
}

TEST_F(TextureCache, ImagesFromFilesAndWriters)
{
    LogRecorder log;
    EXPECT_EQ(driver->createImageFromFile(static_cast<const c8*>(nullptr)), nullptr);
    EXPECT_EQ(driver->createImageFromFile("none.bmp"), nullptr);
    EXPECT_EQ(log.levelOf("Could not open file of image"), ELL_WARNING);

    video::IImage* image = makeImage();
    EXPECT_FALSE(driver->writeImageToFile(image, "picture.xyz"));
    // The refused write must not leave an empty file behind.
    EXPECT_FALSE(app->exists("picture.xyz"));
    EXPECT_TRUE(driver->writeImageToFile(image, "picture.bmp"));
    video::IImage* back = driver->createImageFromFile("picture.bmp");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDimension(), core::dimension2d<s32>(4, 2));
    // Only the colour bits are compared; alpha is not expected to survive the BMP file.
    EXPECT_EQ(back->getPixel(3, 1).color & 0xFFFFFF, image->getPixel(3, 1).color & 0xFFFFFF);
    back->drop();

    // Copies a 2 by 1 area starting at (1, 1), so the copy's origin is the source's second pixel
    // in its second row.
    video::IImage* copy = driver->createImage(image, core::position2d<s32>(1, 1), core::dimension2d<s32>(2, 1));
    EXPECT_EQ(copy->getPixel(0, 0), image->getPixel(1, 1));
    copy->drop();
    video::IImage* converted = driver->createImage(video::ECF_R5G6B5, image);
    EXPECT_EQ(converted->getColorFormat(), video::ECF_R5G6B5);
    converted->drop();
    image->drop();
}

TEST_F(TextureCache, AnExternalLoaderComesAfterTheBuiltInOnes)
{
    // Accepts files by extension only and turns the first four bytes into a single pixel. Since
    // the content check always says no, the loader can be reached through the .word name alone.
    struct WordLoader : public video::IImageLoader
    {
        bool isALoadableFileExtension(const c8* name) const override { return std::strstr(name, ".word") != nullptr; }
        bool isALoadableFileFormat(io::IReadFile*) const override { return false; }
        video::IImage* loadImage(io::IReadFile* file) const override
        {
            u32 word = 0;
            file->read(&word, 4);
            video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(1, 1));
            image->setPixel(0, 0, video::SColor(word));
            return image;
        }
    };
    WordLoader* loader = new (EMH_DEFAULT) WordLoader();
    driver->addExternalImageLoader(loader);
    driver->addExternalImageLoader(nullptr);
    // One reference belongs to the test and one to the driver. After the drop below, the driver's
    // keeps the loader alive. The null loader has been ignored.
    EXPECT_EQ(loader->getReferenceCount(), 2);
    loader->drop();
    // The length is given explicitly. Read as a little-endian word, the bytes 44 33 22 11 become
    // 0x11223344.
    app->write("one.word", std::string("\x44\x33\x22\x11", 4));
    video::IImage* image = driver->createImageFromFile("one.word");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPixel(0, 0).color, 0x11223344u);
    image->drop();
}

TEST_F(TextureCache, ColourKeysMakeTheKeyTransparentAndTheRestOpaque)
{
    LogRecorder log;
    // 32-bit: black of any alpha becomes 0.
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(3, 1));
    // Pixels 0 and 2 are black with different alpha, and both match the key because only the
    // colour bits count. Pixel 1 does not match and has its alpha raised from 0x20 to 0xFF.
    image->setPixel(0, 0, video::SColor(0x10000000));
    image->setPixel(1, 0, video::SColor(0x20FF0000));
    image->setPixel(2, 0, video::SColor(0xFF000000));
    CpuTexture* t32 = static_cast<CpuTexture*>(driver->addTexture("k32", image));
    driver->makeColorKeyTexture(t32, video::SColor(0xFF000000));
    const u32* p = static_cast<const u32*>(t32->lock(true));
    EXPECT_EQ(p[0], 0u);
    EXPECT_EQ(p[1], 0xFFFF0000u);
    EXPECT_EQ(p[2], 0u);
    EXPECT_EQ(t32->Uploads, 1);
    image->drop();

    // 16-bit, keyed by the texture's own pixel at (1, 1).
    video::IImage* image16 = driver->createImage(video::ECF_A1R5G5B5, core::dimension2d<s32>(2, 2));
    // Pixel (1, 1) is the last value, 0x7C00, so the first and last pixels are cleared. The others
    // gain the alpha bit 0x8000: 0x001F becomes 0x801F and 0x03E0 becomes 0x83E0.
    const u16 pixels[4] = {0x7C00, 0x001F, 0x03E0, 0x7C00};
    std::memcpy(image16->lock(), pixels, 8);
    CpuTexture* t16 = static_cast<CpuTexture*>(driver->addTexture("k16", image16));
    driver->makeColorKeyTexture(t16, core::position2d<s32>(1, 1));
    const u16* q = static_cast<const u16*>(t16->lock(true));
    EXPECT_EQ(q[0], 0u);
    EXPECT_EQ(q[1], 0x801Fu);
    EXPECT_EQ(q[2], 0x83E0u);
    EXPECT_EQ(q[3], 0u);
    // A key position outside the image changes nothing.
    const int uploads = t16->Uploads;
    // The image is 2 by 2, so x = 2 is the first column outside. An unchanged upload count shows
    // that the texture was not written at all.
    driver->makeColorKeyTexture(t16, core::position2d<s32>(2, 0));
    driver->makeColorKeyTexture(t16, core::position2d<s32>(0, -1));
    EXPECT_EQ(t16->Uploads, uploads);
    EXPECT_EQ(q[1], 0x801Fu);
    image16->drop();

    // 24-bit pixels have no alpha to hold the key, and both conversions answer them with a logged
    // error.
    video::IImage* image24 = driver->createImage(video::ECF_R8G8B8, core::dimension2d<s32>(1, 1));
    video::ITexture* t24 = driver->addTexture("k24", image24);
    driver->makeColorKeyTexture(t24, video::SColor(0));
    EXPECT_EQ(log.levelOf("Error: Unsupported texture color format for making color key channel."), ELL_ERROR);
    driver->makeNormalMapTexture(t24);
    EXPECT_TRUE(log.contains("Error: Unsupported texture color format for making normal map."));
    driver->makeColorKeyTexture(nullptr, video::SColor(0));
    image24->drop();

    // Without an image behind it the texture cannot be locked, which is reported by a message of
    // its own in each conversion.
    CpuTexture* empty = new (EMH_DEFAULT) CpuTexture(nullptr, "empty");
    driver->makeColorKeyTexture(empty, video::SColor(0));
    EXPECT_EQ(log.levelOf("Could not lock texture for making color key channel."), ELL_ERROR);
    driver->makeNormalMapTexture(empty);
    EXPECT_EQ(log.levelOf("Could not lock texture for making normal map."), ELL_ERROR);
    empty->drop();
}

TEST_F(TextureCache, NormalMapsOfFlatHeightsPointUp)
{
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(4, 2));
    // The red byte 0x80 serves as the height and ends up in alpha. Equal heights give no slope,
    // whatever the strength, so red and green both land on the midpoint 127 (0x7F).
    image->fill(video::SColor(0x12803040));
    CpuTexture* t = static_cast<CpuTexture*>(driver->addTexture("n32", image));
    driver->makeNormalMapTexture(t, 2.f);
    const u32* p = static_cast<const u32*>(t->lock(true));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p[i], 0x807F7F00u) << i;
    // The smaller levels were made from the old pixels and have to be rebuilt once the base has
    // changed.
    EXPECT_EQ(t->MipRegenerations, 1);
    image->drop();

    video::IImage* image16 = driver->createImage(video::ECF_A1R5G5B5, core::dimension2d<s32>(2, 3));
    image16->fill(video::SColor(0xFF808080));
    video::ITexture* t16 = driver->addTexture("n16", image16);
    driver->makeNormalMapTexture(t16);
    // 0xBDE0 is the same flat normal in 16 bits: alpha bit set, red and green 127 >> 3 = 15, blue
    // 0.
    const u16* q = static_cast<const u16*>(t16->lock(true));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(q[i], 0xBDE0u) << i;
    image16->drop();

    // A slope in x tilts the normal: red moves away from 127.
    video::IImage* slope = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(4, 4));
    for (u32 y = 0; y < 4; ++y)
        for (u32 x = 0; x < 4; ++x)
            slope->setPixel(x, y, video::SColor(255, 60 * x, 0, 0));
    video::ITexture* ts = driver->addTexture("slope", slope);
    driver->makeNormalMapTexture(ts, 10.f);
    const u32* s = static_cast<const u32*>(ts->lock(true));
    // Index 1 + 4 is pixel (1, 1) in rows of four. Its height is 60 and its neighbours in x have 0
    // and 120, while those above and below are equal to it.
    const u32 red = (s[1 + 4] >> 16) & 0xFF;
    EXPECT_NE(red, 127u);
    EXPECT_EQ(s[1 + 4] >> 24, 60u);          // alpha keeps the height
    EXPECT_EQ((s[1 + 4] >> 8) & 0xFF, 127u); // no slope in y
    slope->drop();
}
