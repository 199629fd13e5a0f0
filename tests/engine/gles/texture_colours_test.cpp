// One picture through every image file the engine writes and reads, and
// through the 16-bit format with its alpha bit: the colours the image's own
// pixel access reads are the colours GL shows (Mesa under Xvfb).

#include <functional>

#include "../video/ImageTestSupport.h"
#include "CImage.h"
#include "CImageWriterBMP.h"
#include "CImageWriterPNG.h"
#include "CImageWriterPPM.h"
#include "CImageWriterTGA.h"
#include "GlesPixelSupport.h"
#include "IReadFile.h"
#include "ITexture.h"
#include "IVideoDriver.h"

using namespace vdr;
using namespace glpix;
using imgtest::Bytes;
using imgtest::ImagePtr;
using imgtest::WriterPtr;

namespace
{

//! 8 by 8, four quadrants: red, green (top); blue, white at half alpha
//! (bottom).
const u32 QUADRANTS[4] = {0xFFDC1E14u, 0xFF14C828u, 0xFF1E28E6u, 0x80FFFFFFu};

ImagePtr fixture(video::ECOLOR_FORMAT format)
{
    ImagePtr image(new (EMH_DEFAULT) video::CImage(format, core::dimension2d<s32>(8, 8)));
    for (s32 y = 0; y < 8; ++y)
        for (s32 x = 0; x < 8; ++x)
            image->setPixel(x, y, video::SColor(QUADRANTS[(y >= 4 ? 2 : 0) + (x >= 4 ? 1 : 0)]));
    return image;
}

//! Pictures are drawn SIDE by SIDE, STEP apart along the 480-pixel
//! landscape width.
const s32 SIDE = 72, STEP = 78;

//! Centre of quadrant q of a picture drawn at landscape (left, 0).
core::position2d<s32> centre(s32 left, int q)
{
    return core::position2d<s32>(left + (q % 2 ? 3 : 1) * SIDE / 4, (q >= 2 ? 3 : 1) * SIDE / 4);
}

//! GL pixel of the landscape point on the 320 by 480 portrait surface.
std::vector<int> landscape(const Frame& f, core::position2d<s32> p)
{
    return glPixel(f, 319 - p.Y, 479 - p.X);
}

struct Picture
{
    const char* name;
    video::ITexture* texture;
    ImagePtr image; // what the engine reads from the same bytes, or the uploaded image
};

//! Draws the pictures side by side with their alpha over black, and
//! expects every quadrant on screen in the colour the image reads there,
//! blended over black by its alpha.
void expectScreenMatchesImages(video::IVideoDriver* driver, const std::vector<Picture>& pictures, const char* shot)
{
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    driver->beginScene2D();
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].texture->setMinFilter(video::ETFT_NEAREST);
        pictures[i].texture->setMagFilter(video::ETFT_NEAREST);
        const s32 left = static_cast<s32>(i) * STEP;
        driver->draw2DImage(pictures[i].texture, core::rect<s32>(left, 0, left + SIDE, SIDE),
                            core::rect<s32>(0, 0, 8, 8), nullptr, nullptr, true);
    }
    driver->endScene2D();
    const Frame f = readFrame();
    driver->endScene();

    for (size_t i = 0; i < pictures.size(); ++i)
        for (int q = 0; q < 4; ++q) {
            const video::SColor c = pictures[i].image->getPixel(q % 2 ? 6 : 2, q >= 2 ? 6 : 2);
            const u32 a = c.getAlpha();
            const std::vector<int> want = {int(c.getRed() * a / 255), int(c.getGreen() * a / 255),
                                           int(c.getBlue() * a / 255)};
            const std::vector<int> got = landscape(f, centre(static_cast<s32>(i) * STEP, q));
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(got[ch], want[ch], 3) << pictures[i].name << " quadrant " << q << " channel " << ch;
        }
    if (testing::Test::HasFailure())
        writePng(failurePath(shot), f);
}

} // namespace

TEST(TextureColours, EveryImageFileShowsTheColoursItsImageReads)
{
    inOwnProcess([] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();

        struct Variant
        {
            const char* name; // its extension picks the loader
            video::ECOLOR_FORMAT format;
            video::IImageWriter* (*writer)();
            bool alpha;
        };
        const Variant variants[] = {
            {"pic32.png", video::ECF_A8R8G8B8, video::createImageWriterPNG, true},
            {"pic24.png", video::ECF_R8G8B8, video::createImageWriterPNG, false},
            {"pic32.tga", video::ECF_A8R8G8B8, video::createImageWriterTGA, true},
            {"pic24.tga", video::ECF_R8G8B8, video::createImageWriterTGA, false},
            {"pic.bmp", video::ECF_A8R8G8B8, video::createImageWriterBMP, false},
            {"pic.ppm", video::ECF_A8R8G8B8, video::createImageWriterPPM, false},
        };
        std::vector<Picture> pictures;
        for (const Variant& v : variants) {
            SCOPED_TRACE(v.name);
            WriterPtr writer(v.writer());
            ImagePtr source = fixture(v.format);
            bool written = false;
            const Bytes file = imgtest::writeBytes(writer.get(), source.get(), 0, &written);
            ASSERT_TRUE(written);
            io::IReadFile* in = io::createMemoryReadFile(file.data(), static_cast<s32>(file.size()), v.name, false);
            ImagePtr image(driver->createImageFromFile(in));
            in->seek(0);
            video::ITexture* texture = driver->getTexture(in);
            in->drop();
            ASSERT_TRUE(image);
            ASSERT_NE(texture, nullptr);

            // The image reads the picture's colours, alpha where the file has it.
            for (int q = 0; q < 4; ++q) {
                const u32 want = v.alpha ? QUADRANTS[q] : (QUADRANTS[q] | 0xFF000000u);
                EXPECT_EQ(image->getPixel(q % 2 ? 6 : 2, q >= 2 ? 6 : 2).color, want) << "quadrant " << q;
            }
            pictures.push_back(Picture{v.name, texture, std::move(image)});
        }
        expectScreenMatchesImages(driver, pictures, "texture_colours_files");
        dev->drop();
    });
}

// The 16-bit format keeps alpha in its top bit, GL's 5-5-5-1 in its lowest:
// the upload moves it, so the opaque quadrants show and the clear one does not.
TEST(TextureColours, SixteenBitPixelsGoUpWithTheirAlphaBit)
{
    inOwnProcess([] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();
        ImagePtr image = fixture(video::ECF_A1R5G5B5);
        ASSERT_EQ(image->getPixel(6, 6).getAlpha(), 255u); // 0x80 has the top bit
        for (s32 y = 4; y < 8; ++y)
            for (s32 x = 4; x < 8; ++x)
                image->setPixel(x, y, video::SColor(0x40FFFFFFu)); // alpha bit clear
        video::ITexture* texture = driver->addTexture("sixteen", image.get());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getColorFormat(), video::ECF_A1R5G5B5);
        std::vector<Picture> pictures;
        pictures.push_back(Picture{"A1R5G5B5", texture, std::move(image)});
        expectScreenMatchesImages(driver, pictures, "texture_colours_16");
        dev->drop();
    });
}
