// GL textures and native texture files on Mesa's OpenGL ES 1.1 under Xvfb.
// Each test opens its own SDL window in a child process.
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <SDL/SDL.h>
#include <cstring>
#include <vector>

#include "COpenGLESTexture.h"
#include "DriverTestSupport.h"
#include "lib/btexwriter/NativeTextureWriter.h"
#include "OwnProcess.h"
#include "TestAppFolder.h"
#include "vdrDevice.h"

using namespace vdr;
using namespace drvtest;

namespace
{

// Desktop GL's read-back of textures, which OpenGL ES does not have.
const GLenum TEXTURE_WIDTH = 0x1000;
const GLenum TEXTURE_HEIGHT = 0x1001;
// The OpenGL ES header declares neither read-back function, so their types are spelled out here
// and GLScene fetches the addresses at run time.
typedef void (*GetTexImageFn)(GLenum, GLint, GLenum, GLenum, void*);
typedef void (*GetTexLevelParameterivFn)(GLenum, GLint, GLenum, GLint*);

//! The driver base making GL textures, with the features it reports under the
//! test's control (the GL here has textures of any size; the handheld's has
//! not).
class GLDriver : public video::CNullDriver
{
public:
    explicit GLDriver(io::IFileSystem* fs) : CNullDriver(fs, core::dimension2d<s32>(320, 480)) {}

    // The texture gets the driver itself, through which it can ask for features and options; both
    // must therefore be set before a texture is made.
    video::ITexture* createDeviceDependentTexture(video::IImage* image, const c8* name) override
    {
        return new (EMH_DEFAULT) video::COpenGLESTexture(image, name, this);
    }
    video::ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool) override
    {
        // Gives null when the file cannot be used, so the caller has to expect that.
        return video::COpenGLESTexture::createFromNativeFile(file, name, this);
    }
    // Answers true for one feature at most: textures of any size, and that just while AnySize is
    // set.
    bool queryFeature(video::E_VIDEO_DRIVER_FEATURE feature) const override
    {
        return feature == video::EVDF_TEXTURE_NPOT && AnySize;
    }
    video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_OGLES; }

    // Off by default, which makes a texture round its GL size up to powers of two. Set it before
    // adding a texture; one that exists already is not made again.
    bool AnySize = false;
};

//! A device with its GL window, a fresh application folder and the driver.
struct GLScene
{
    // The order counts: the device brings the window and its GL context, the driver needs the
    // device's file system, and the GL functions are looked up once a context exists. If the
    // device fails, the remaining pointers stay null and ok() tells the test.
    GLScene()
    {
        device = createDevice(video::EDT_NULL, core::dimension2d<s32>(320, 480), 16, false, false, false, nullptr);
        if (!device)
            return;
        driver = new (EMH_DEFAULT) GLDriver(device->getFileSystem());
        getTexImage = reinterpret_cast<GetTexImageFn>(SDL_GL_GetProcAddress("glGetTexImage"));
        getLevelParameter =
            reinterpret_cast<GetTexLevelParameterivFn>(SDL_GL_GetProcAddress("glGetTexLevelParameteriv"));
    }
    // The driver goes first, because its textures are deleted through the GL context and its file
    // system comes from the device.
    ~GLScene()
    {
        if (driver)
            driver->drop();
        if (device)
            device->drop();
    }
    // To be asserted before anything else, since the other methods call the fetched functions
    // without checking them.
    bool ok() const { return device && driver && getTexImage && getLevelParameter; }

    // Asks GL itself, so the answer can differ from the texture's getSize. A level that does not
    // exist has width 0, which the tests use to find the end of a mip chain. The texture stays
    // bound afterwards.
    core::dimension2d<s32> levelSize(const video::ITexture* t, GLint level)
    {
        glBindTexture(GL_TEXTURE_2D, static_cast<const video::CCommonGLTexture*>(t)->getOpenGLTextureName());
        GLint w = 0, h = 0;
        getLevelParameter(GL_TEXTURE_2D, level, TEXTURE_WIDTH, &w);
        getLevelParameter(GL_TEXTURE_2D, level, TEXTURE_HEIGHT, &h);
        return core::dimension2d<s32>(w, h);
    }

    //! The texels of a level, packed rows.
    std::vector<uint8_t> read(const video::ITexture* t, GLint level, GLenum format, GLenum type, size_t bpp)
    {
        // This also binds the texture, which the read-back below relies on.
        const core::dimension2d<s32> size = levelSize(t, level);
        // The 16 spare bytes keep the buffer from being empty when the level is, and are cut off
        // again after the read.
        std::vector<uint8_t> texels(size_t(size.Width) * size.Height * bpp + 16, 0xCD);
        // GL pads rows to multiples of 4 bytes by default. With rows of 303 bytes that would add
        // one byte to each row and write more than the caller calculates with.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        getTexImage(GL_TEXTURE_2D, level, format, type, texels.data());
        texels.resize(size_t(size.Width) * size.Height * bpp);
        return texels;
    }

    std::vector<uint8_t> readRGBA(const video::ITexture* t, GLint level = 0)
    {
        return read(t, level, GL_RGBA, GL_UNSIGNED_BYTE, 4);
    }

    // Reads the value GL holds, which lags behind the texture object's until updateParameters has
    // run.
    GLint parameter(const video::ITexture* t, GLenum name)
    {
        glBindTexture(GL_TEXTURE_2D, static_cast<const video::CCommonGLTexture*>(t)->getOpenGLTextureName());
        GLint v = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
        return v;
    }

    // A member, so it is created before the constructor body runs and destroyed after the
    // destructor body; the folder outlives the device and the driver.
    TestAppFolder app;
    VideruroDevice* device = nullptr;
    GLDriver* driver = nullptr;
    GetTexImageFn getTexImage = nullptr;
    GetTexLevelParameterivFn getLevelParameter = nullptr;
};

//! An A8R8G8B8 image whose pixel (x, y) is red x, green y, blue 7.
video::IImage* coordinateImage(video::IVideoDriver* d, s32 w, s32 h)
{
    // The caller owns the returned image and drops it. The channels have 8 bits, so coordinates
    // stay distinct up to 255.
    video::IImage* image = d->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(w, h));
    for (s32 y = 0; y < h; ++y)
        for (s32 x = 0; x < w; ++x)
            image->setPixel(u32(x), u32(y), video::SColor(255, u32(x), u32(y), 7));
    return image;
}

// Loads the bytes through the driver's normal path for files. The driver's texture list owns the
// result, so callers do not drop it; null means the load failed. Textures are found again by name,
// so each case that succeeds needs a name of its own.
video::COpenGLESTexture* nativeTexture(GLScene& s, const btex::Bytes& bytes, const char* name = "native.btex")
{
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), s32(bytes.size()), name, false);
    video::ITexture* t = s.driver->getTexture(file);
    file->drop();
    return static_cast<video::COpenGLESTexture*>(t);
}

} // namespace

TEST(GLTextures, OneFileTwoSpellingsIsOneTextureScaledAndFlippedForTheGL)
{
    // A failed ASSERT leaves just this lambda, which still runs the scene's destructor.
    inOwnProcess([] {
        GLScene s;
        ASSERT_TRUE(s.ok());
        video::IImage* image = coordinateImage(s.driver, 100, 60);
        ASSERT_TRUE(s.driver->writeImageToFile(image, "Wide.tga"));
        image->drop();

        LogRecorder log;
        // The counter is global, so the test compares it with its value at the start instead of
        // with 0.
        const s32 before = g_numUsingTextures;
        video::ITexture* t = s.driver->getTexture("Wide.tga");
        ASSERT_NE(t, nullptr);
        // The second spelling finds the texture already loaded: one list entry, one log line and
        // one counted texture.
        EXPECT_EQ(s.driver->getTexture("WIDE.TGA"), t);
        EXPECT_EQ(s.driver->getTextureCount(), 1u);
        EXPECT_EQ(log.count("Loaded texture"), 1);
        EXPECT_EQ(g_numUsingTextures, before + 1);

        EXPECT_EQ(t->getDriverType(), video::EDT_OGLES);
        EXPECT_EQ(t->getColorFormat(), video::ECF_A8R8G8B8);
        EXPECT_EQ(t->getOriginalSize(), core::dimension2d<s32>(100, 60));
        // Both sizes stay those of the image; the stretched size exists in GL alone.
        EXPECT_EQ(t->getSize(), core::dimension2d<s32>(100, 60));

        // Without textures of any size the GL texture is 128 by 64, the image
        // stretched over it, its last row at GL row 0; each 0xAARRGGBB word
        // reaches GL as red, green, blue, alpha.
        ASSERT_EQ(s.levelSize(t, 0), core::dimension2d<s32>(128, 64));
        const std::vector<uint8_t> texels = s.readRGBA(t);
        // Finds a texel in packed rows of 128 with 4 bytes each; y counts GL rows, from the bottom
        // of the image up.
        auto texel = [&](int x, int y) { return &texels[(size_t(y) * 128 + x) * 4]; };
        EXPECT_EQ(texel(0, 0)[0], 0);  // red: x
        // The image has 60 rows, so the last one carries green 59.
        EXPECT_EQ(texel(0, 0)[1], 59); // green: the last row
        EXPECT_EQ(texel(0, 0)[2], 7);  // blue
        EXPECT_EQ(texel(0, 0)[3], 255);
        // The opposite corner is column 99 of the image's first row, which has green 0.
        EXPECT_EQ(texel(127, 63)[0], 99);
        EXPECT_EQ(texel(127, 63)[1], 0);
        EXPECT_EQ(texel(127, 63)[2], 7);
        // GL rows run against image rows, so green may stay or fall from one row to the next but
        // not rise.
        for (int y = 1; y < 64; ++y)
            EXPECT_LE(texel(0, y)[1], texel(0, y - 1)[1]) << y;
        // 100 columns are stretched over 128, so red climbs from 0 to 99 in 127 steps: some repeat
        // a value, and none may skip one.
        for (int x = 1; x < 128; ++x) {
            const int step = texel(x, 10)[0] - texel(x - 1, 10)[0];
            EXPECT_TRUE(step == 0 || step == 1) << x;
        }

        s.driver->removeAllTextures();
        // Removing the textures from the list destroyed them, which brings the counter back.
        EXPECT_EQ(g_numUsingTextures, before);
    });
}

TEST(GLTextures, AnySizeUploadsRowsThatAreNotMultiplesOfFour)
{
    inOwnProcess([] {
        GLScene s;
        ASSERT_TRUE(s.ok());
        // Both settings come before addTexture, because the upload depends on them.
        s.driver->AnySize = true;
        s.driver->setOption(video::EDO_CREATE_MIP_MAPS, false);

        // 3-byte pixels in rows of 101: GL would skew them at its default
        // alignment of 4.
        video::IImage* image = s.driver->createImage(video::ECF_R8G8B8, core::dimension2d<s32>(101, 7));
        uint8_t* p = static_cast<uint8_t*>(image->lock());
        // The bytes change along a row and from row to row, so a row that is shifted or swapped
        // does not compare equal. One row is 101 * 3 = 303 bytes.
        for (u32 i = 0; i < image->getImageDataSizeInBytes(); ++i)
            p[i] = uint8_t(i * 7 + i / 303);
        video::ITexture* t = s.driver->addTexture("rgb", image);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getColorFormat(), video::ECF_R8G8B8);
        ASSERT_EQ(s.levelSize(t, 0), core::dimension2d<s32>(101, 7));
        // Level 1 has no width, so level 0 is the only one.
        EXPECT_EQ(s.levelSize(t, 1).Width, 0);                                      // no mip-maps
        EXPECT_EQ(s.parameter(t, GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR); // GL's, nothing bound yet

        const std::vector<uint8_t> texels = s.read(t, 0, GL_RGB, GL_UNSIGNED_BYTE, 3);
        // GL row 0 is compared with image row 6, and so on up to row 6 with row 0.
        for (u32 y = 0; y < 7; ++y)
            ASSERT_EQ(std::memcmp(&texels[y * 303], p + (6 - y) * 303, 303), 0) << "GL row " << y;
        // Released after the comparison, since p points into its pixels.
        image->drop();
    });
}

TEST(GLTextures, MipLevelsSamplerStateAndLocks)
{
    inOwnProcess([] {
        GLScene s;
        ASSERT_TRUE(s.ok());
        video::IImage* image = coordinateImage(s.driver, 64, 16);
        video::COpenGLESTexture* t = static_cast<video::COpenGLESTexture*>(s.driver->addTexture("mip", image));
        ASSERT_NE(t, nullptr);
        // Each side is halved until it reaches 1 and then stays there. 64 is 2 to the power of 6,
        // which makes seven levels.
        const s32 sizes[7][2] = {{64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}};
        for (int level = 0; level < 7; ++level)
            EXPECT_EQ(s.levelSize(t, level), core::dimension2d<s32>(sizes[level][0], sizes[level][1])) << level;
        EXPECT_EQ(s.levelSize(t, 7).Width, 0);
        EXPECT_TRUE(t->getFlags() & video::ETF_HAS_MIPMAPS);

        // The filters wait for the next bind.
        EXPECT_EQ(t->getMinFilter(), video::ETFT_LINEAR_MIPMAP_NEAREST);
        EXPECT_TRUE(t->hasPendingChanges());
        // updateParameters works on whatever texture is bound, so this one is bound first.
        glBindTexture(GL_TEXTURE_2D, t->getOpenGLTextureName());
        t->updateParameters();
        EXPECT_FALSE(t->hasPendingChanges());
        EXPECT_EQ(s.parameter(t, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
        // Both values are already in force, and setting them again must not mark anything as
        // changed.
        t->setMinFilter(video::ETFT_LINEAR_MIPMAP_NEAREST);
        t->setWrapV(video::ETWM_REPEAT);
        EXPECT_FALSE(t->hasPendingChanges());
        t->setWrapU(video::ETWM_CLAMP);
        // The low byte holds the change marks; just the one for U may be set.
        EXPECT_EQ(t->getFlags() & 0xFF, u32(video::ETF_WRAP_U_CHANGED));
        glBindTexture(GL_TEXTURE_2D, t->getOpenGLTextureName());
        t->updateParameters();
        EXPECT_EQ(s.parameter(t, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(s.parameter(t, GL_TEXTURE_WRAP_T), GL_REPEAT);

        // lock hands out the source pixels; a read-only lock uploads nothing.
        u32* pixels = static_cast<u32*>(t->lock(true));
        ASSERT_NE(pixels, nullptr);
        // 64 pixels of 4 bytes each.
        EXPECT_EQ(t->getPitch(), 256u);
        // The locked pixels keep the image's order, first row on top, unlike the rows in GL.
        EXPECT_EQ(pixels[3 * 64 + 5], image->getPixel(5, 3).color);
        pixels[0] = 0xFF0A0B0C;
        // A writing lock on top of the open read-only one does not change its kind, so the unlock
        // uploads nothing. The new pixel waits in main memory until the separate lock and unlock
        // further down send it to GL.
        t->lock(false);
        t->unlock();
        // The image's first row is GL row 15, so this is the blue byte of the pixel written above.
        EXPECT_EQ(s.readRGBA(t)[(15 * 64) * 4 + 2], 7); // blue, unchanged in GL
        t->lock(false);
        t->unlock();
        const std::vector<uint8_t> texels = s.readRGBA(t);
        const uint8_t* corner = &texels[(15 * 64) * 4];
        // 0xFF0A0B0C arrives as red 0A, green 0B, blue 0C and alpha FF.
        EXPECT_EQ(corner[0], 0x0A);
        EXPECT_EQ(corner[1], 0x0B);
        EXPECT_EQ(corner[2], 0x0C);
        EXPECT_EQ(corner[3], 0xFF);
        image->drop();

        // A 1 by 1 image gets level 0 only; an alpha image gets real levels.
        video::IImage* dot = coordinateImage(s.driver, 1, 1);
        video::ITexture* d = s.driver->addTexture("dot", dot);
        EXPECT_EQ(s.levelSize(d, 0), core::dimension2d<s32>(1, 1));
        EXPECT_EQ(s.levelSize(d, 1).Width, 0);
        dot->drop();

        video::IImage* alpha = s.driver->createImage(video::ECF_A8, core::dimension2d<s32>(8, 4));
        // 8 by 4 pixels of one byte each.
        std::memset(alpha->lock(), 0x80, 32);
        video::ITexture* a = s.driver->addTexture("alpha", alpha);
        EXPECT_EQ(a->getColorFormat(), video::ECF_A8);
        // The levels are 4 by 2, 2 by 1 and 1 by 1. Averaging equal values gives the same value,
        // so each texel must still be 0x80.
        for (int level = 1; level < 4; ++level) {
            const std::vector<uint8_t> mip = s.read(a, level, GL_ALPHA, GL_UNSIGNED_BYTE, 1);
            // An absent level would read as empty and let the loop below pass without checking
            // anything.
            ASSERT_FALSE(mip.empty());
            for (uint8_t v : mip)
                EXPECT_EQ(v, 0x80) << "level " << level;
        }
        alpha->drop();

        // Without the option no levels, and a linear minification filter.
        s.driver->setOption(video::EDO_CREATE_MIP_MAPS, false);
        video::IImage* flat = coordinateImage(s.driver, 4, 4);
        video::ITexture* f = s.driver->addTexture("flat", flat);
        EXPECT_EQ(f->getMinFilter(), video::ETFT_LINEAR);
        EXPECT_EQ(s.levelSize(f, 1).Width, 0);
        flat->drop();
    });
}

TEST(GLTextures, ColourKeysAreMadeFromTheRealPixels)
{
    inOwnProcess([] {
        GLScene s;
        ASSERT_TRUE(s.ok());
        s.driver->AnySize = true;
        video::IImage* image = s.driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(2, 2));
        // This pixel supplies the key, green without regard to alpha: the pixel below it has alpha
        // 0x40 and is keyed out as well.
        image->setPixel(0, 0, video::SColor(0xFF00FF00));
        image->setPixel(1, 0, video::SColor(0x80102030));
        image->setPixel(0, 1, video::SColor(0x4000FF00));
        image->setPixel(1, 1, video::SColor(0xFFFFFFFF));
        video::ITexture* t = s.driver->addTexture("key", image);
        // The texture keeps the pixels it needs, so the image can go before the key is made.
        image->drop();
        s.driver->makeColorKeyTexture(t, core::position2d<s32>(0, 0));

        const std::vector<uint8_t> texels = s.readRGBA(t);
        // GL row 0 is the image's row 1; kept pixels turn opaque.
        const uint8_t expected[16] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x10, 0x20, 0x30, 0xFF};
        ASSERT_EQ(texels.size(), 16u);
        // Keyed pixels become all zero, colour included. The kept pixel 0x80102030 comes out as 10
        // 20 30 with alpha FF.
        EXPECT_EQ(std::memcmp(texels.data(), expected, 16), 0);
    });
}

TEST(GLTextures, NativeFilesUploadEveryLevelAsStored)
{
    inOwnProcess([] {
        GLScene s;
        ASSERT_TRUE(s.ok());
        // Ties a file's pixel code to the format the texture reports and to the GL format and type
        // for reading back. These match the stored layout, so the texels can be compared byte by
        // byte. ECF_UNKNOWN is reported for two codes that still load.
        struct Case
        {
            btex::Code code;
            video::ECOLOR_FORMAT format;
            GLenum readFormat, readType;
            size_t bpp;
        };
        const Case cases[] = {
            {btex::RGBA8888, video::ECF_A8R8G8B8, GL_RGBA, GL_UNSIGNED_BYTE, 4},
            {btex::RGB888, video::ECF_R8G8B8, GL_RGB, GL_UNSIGNED_BYTE, 3},
            {btex::RGB565, video::ECF_R5G6B5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},
            {btex::RGBA4444, video::ECF_UNKNOWN, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2},
            {btex::RGBA5551, video::ECF_A1R5G5B5, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2},
            {btex::L8, video::ECF_UNKNOWN, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.code));
            // 5 by 3 pixels: rows of odd byte counts.
            const btex::Bytes bytes = btex::file(c.code, 5, 3, 2);
            std::string out;
            // The loader prints its progress, which is part of what is checked. The capture ends
            // before the first assertion, so a failure cannot leave it open for the next case.
            testing::internal::CaptureStdout();
            // The code number serves as the name, so no case gets the texture of an earlier one.
            video::COpenGLESTexture* t = nativeTexture(s, bytes, std::to_string(int(c.code)).c_str());
            out = testing::internal::GetCapturedStdout();
            ASSERT_NE(t, nullptr);
            EXPECT_NE(out.find("CCommonGLTexture : file available\nCCommonGLTexture : load pvr\nformat = " +
                               std::to_string(int(c.code)) + "\nCCommonGLTexture : Texture name = "),
                      std::string::npos)
                << out;
            EXPECT_TRUE(t->isValid());
            EXPECT_EQ(t->getColorFormat(), c.format);
            EXPECT_EQ(t->getOriginalSize(), core::dimension2d<s32>(5, 3));
            EXPECT_EQ(t->getMinFilter(), video::ETFT_LINEAR_MIPMAP_NEAREST);
            // The first level starts at byte 60 and the others follow without gaps. For RGB888 the
            // levels take 45, 6 and 3 bytes, so the file ends at 114.
            size_t offset = 60;
            // Halving rounds down: 5 by 3 becomes 2 by 1, then 1 by 1.
            const s32 sizes[3][2] = {{5, 3}, {2, 1}, {1, 1}};
            for (int level = 0; level < 3; ++level) {
                ASSERT_EQ(s.levelSize(t, level), core::dimension2d<s32>(sizes[level][0], sizes[level][1]));
                const std::vector<uint8_t> texels = s.read(t, level, c.readFormat, c.readType, c.bpp);
                // Checked before the comparison, which would otherwise read past the end of the
                // file's bytes.
                ASSERT_LE(offset + texels.size(), bytes.size());
                EXPECT_EQ(std::memcmp(texels.data(), &bytes[offset], texels.size()), 0) << "level " << level;
                offset += texels.size();
            }
            EXPECT_EQ(s.levelSize(t, 3).Width, 0);
            // Nothing of the file is left over after the last level.
            EXPECT_EQ(offset, bytes.size());
        }

        // Without stored levels there are none, whatever the option says.
        video::COpenGLESTexture* single = nativeTexture(s, btex::file(btex::LA88, 4, 4, 0), "single");
        ASSERT_NE(single, nullptr);
        // Mip-map creation has not been switched off in this test, so the linear filter comes from
        // the file having a single level.
        EXPECT_EQ(single->getMinFilter(), video::ETFT_LINEAR);
        EXPECT_FALSE(single->getFlags() & video::ETF_HAS_MIPMAPS);
    });
}

TEST(GLTextures, BrokenOrForeignNativeFilesGiveNoTexture)
{
    inOwnProcess([] {
        GLScene s;
        ASSERT_TRUE(s.ok());
        LogRecorder log;
        const s32 before = g_numUsingTextures;

        // Two files that lose bytes from the end, one byte here and ten below, while their headers
        // still describe the full content.
        btex::Bytes shortFile = btex::file(btex::RGBA8888, 4, 4, 2);
        shortFile.pop_back();
        btex::Bytes truncated = btex::file(btex::RGBA8888, 4, 4, 2);
        truncated.resize(truncated.size() - 10);
        btex::Header unknown;
        unknown.flags = 20;
        btex::Header wrongMagic;
        wrongMagic.magic = "PVR?";
        // The prefix is eight bytes, BTEXpvr and a zero; this changes the r.
        btex::Bytes badPrefix = btex::file(btex::RGBA8888, 1, 1, 0);
        badPrefix[6] = 'x';

        // One byte short of the last level (the data-size word agrees with
        // the file), a file cut short, an unknown code, a wrong magic.
        btex::Header shortLevel;
        shortLevel.width = 4;
        shortLevel.height = 4;
        shortLevel.mipCount = 2;
        // The three levels need 64 + 16 + 4 = 84 bytes and the file holds 83.
        const btex::Bytes shortLevelFile = btex::write(shortLevel, btex::Bytes(4 * 4 * 4 + 2 * 2 * 4 + 4 - 1, 0x55));

        struct Case
        {
            // Serves as the texture's name as well as the text of a failed check.
            const char* what;
            btex::Bytes bytes;
        };
        const Case cases[] = {
            {"short level", shortLevelFile},
            {"short file", shortFile},
            {"truncated", truncated},
            {"unknown code", btex::write(unknown, btex::Bytes(4, 0))},
            {"wrong magic", btex::write(wrongMagic, btex::Bytes(4, 0))},
            {"bad prefix", badPrefix},
            {"prefix only", btex::Bytes{'B', 'T', 'E', 'X', 'p', 'v', 'r', 0}},
        };
        // The output is captured for each case and looked at for one: an unknown code is still
        // printed before the file is refused.
        for (const Case& c : cases) {
            testing::internal::CaptureStdout();
            EXPECT_EQ(nativeTexture(s, c.bytes, c.what), nullptr) << c.what;
            const std::string out = testing::internal::GetCapturedStdout();
            if (std::string(c.what) == "unknown code") {
                EXPECT_NE(out.find("format = 20\n"), std::string::npos) << out;
            }
        }
        // One message per entry of the table, so the number has to follow when a case is added.
        EXPECT_EQ(log.count("Could not load texture 4"), 7);
        // A load that fails halfway must not leave its texture counted.
        EXPECT_EQ(g_numUsingTextures, before);
        EXPECT_EQ(s.driver->getTextureCount(), 0u);

        // The handheld's compressed formats: this GL refuses them, which is
        // asked of GL and logged, and leaves no valid texture.
        for (u32 extra : {0u, btex::HAS_ALPHA}) {
            testing::internal::CaptureStdout();
            video::COpenGLESTexture* t = nativeTexture(s, btex::file(btex::PVRTC4, 16, 16, 0, extra), "pvrtc");
            // Ends the capture and drops the text; the log is what counts here.
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(t, nullptr);
        }
        EXPECT_TRUE(log.contains("glCompressedTexImage2D failed"));
        EXPECT_EQ(g_numUsingTextures, before);
        // Starts at -1, so the 0 below must have come from GL. It shows that a refused upload
        // leaves no texture bound.
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
    });
}

TEST(GLTextures, RenderTargetsTakeTheFrameBuffer)
{
    inOwnProcess([] {
        GLScene s;
        ASSERT_TRUE(s.ok());
        LogRecorder log;
        testing::internal::CaptureStdout();
        // Made directly and not through the driver's texture list, so the test owns the reference
        // and drops it at the end.
        video::COpenGLESTexture* rt = new (EMH_DEFAULT)
            video::COpenGLESTexture(core::dimension2d<s32>(16, 8), "Target", s.driver, false, true, false);
        const std::string out = testing::internal::GetCapturedStdout();
        // No frame buffer object could be made, which is logged as an error. The texture remains
        // valid and takes its picture from the window's frame buffer instead.
        EXPECT_EQ(log.levelOf("FBO error"), ELL_ERROR);
        EXPECT_EQ(out, "FBO=0, Color=" + std::to_string(rt->getOpenGLTextureName()) + ", Depth=0, Stencil=0\n");
        EXPECT_TRUE(rt->isValid());
        EXPECT_FALSE(rt->isFrameBufferObject());
        EXPECT_TRUE(rt->getFlags() & video::ETF_RENDER_TARGET);
        EXPECT_EQ(rt->getWrapU(), video::ETWM_CLAMP_TO_EDGE);

        // Sets the viewport to the size of the target, so drawing covers just that part of the
        // frame buffer.
        rt->bindRTT();
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 16);
        EXPECT_EQ(viewport[3], 8);
        glClearColor(1.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The picture reaches the texture here, so texels are read after this call and not before.
        rt->unbindRTT();
        const std::vector<uint8_t> texels = s.readRGBA(rt);
        ASSERT_EQ(texels.size(), 16u * 8 * 4);
        EXPECT_EQ(texels[0], 255);
        EXPECT_EQ(texels[1], 0);
        // The red byte of the last texel. Together with the first texel it shows that the picture
        // spans the texture from corner to corner.
        EXPECT_EQ(texels[texels.size() - 4], 255);

        // Nothing to read back: a lock hands out cleared memory.
        const u32* p = static_cast<const u32*>(rt->lock(true));
        ASSERT_NE(p, nullptr);
        // All 16 * 8 words are zero although the target was just cleared to red, so a lock does
        // not show what was drawn.
        for (int i = 0; i < 16 * 8; ++i)
            ASSERT_EQ(p[i], 0u);
        rt->unlock();
        // Dropped while the scene still exists, because deleting the GL texture needs its context.
        rt->drop();
    });
}
