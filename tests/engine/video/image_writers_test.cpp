/*
 * Runs images through the file writers into memory and checks the bytes, the refusals and the
 * colours that come back. makeFilled builds a source, writeBytes turns it into a file, and the
 * bytes are compared with the expected layout or given to the loader of the same format. Memory
 * files with a size limit stand for a full disk. Expected colours are mostly chosen to survive
 * 5-bit channels, so a new test colour needs the same care.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CImageLoaderBMP.h"
#include "CImageLoaderJPG.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderPPM.h"
#include "CImageLoaderTGA.h"
#include "CImageWriterBMP.h"
#include "CImageWriterJPG.h"
#include "CImageWriterPCX.h"
#include "CImageWriterPNG.h"
#include "CImageWriterPPM.h"
#include "CImageWriterPSD.h"
#include "CImageWriterTGA.h"
#include "ImageTestSupport.h"

using namespace vdr;
using namespace vdr::video;
using namespace imgtest;

namespace
{
// Sets pixels one at a time because CImage::fill does not change 24-bit images. The returned
// pointer takes over the only reference.
ImagePtr makeFilled(ECOLOR_FORMAT f, s32 w, s32 h, u32 fillColor = 0)
{
    CImage* i = new (EMH_DEFAULT) CImage(f, core::dimension2d<s32>(w, h));
    for (s32 y = 0; y < h; ++y)
        for (s32 x = 0; x < w; ++x)
            i->setPixel(static_cast<u32>(x), static_cast<u32>(y), SColor(fillColor));
    return ImagePtr(i);
}
} // namespace

TEST(ImageWriters, ExtensionTests)
{
    // The table below keeps raw pointers into these owners, so they must live until its loop ends.
    WriterPtr bmpW(createImageWriterBMP()), jpgW(createImageWriterJPG()), tgaW(createImageWriterTGA()),
        psdW(createImageWriterPSD()), pcxW(createImageWriterPCX()), pngW(createImageWriterPNG()),
        ppmW(createImageWriterPPM());
    struct Case
    {
        IImageWriter* writer;
        const char* name;
        bool expected;
    };
    // The rules differ between writers: JPG accepts s.jpeg and s.JPEG but not the mixed s.Jpg, PCX
    // refuses upper case, and PNG also accepts s.png.bak, where the extension is not at the end. A
    // null name is refused.
    const Case cases[] = {
        {bmpW.get(), "s.BMP", true},      {jpgW.get(), "s.jpeg", true}, {jpgW.get(), "s.JPEG", true},
        {jpgW.get(), "s.jpg.bak", false}, {jpgW.get(), "s.Jpg", false}, {tgaW.get(), "s.tga", true},
        {psdW.get(), "s.PSD", true},      {pcxW.get(), "s.PCX", false}, {pcxW.get(), "s.pcx", true},
        {pngW.get(), "s.png.bak", true},  {pngW.get(), "s.PNG", true},  {ppmW.get(), "s.ppm", true},
        {ppmW.get(), "s.pgm", false},     {bmpW.get(), nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.writer->isAWriteableFileExtension(c.name), c.expected) << (c.name ? c.name : "null");
}

TEST(BmpWriter, RowsArePaddedAndBottomUp)
{
    WriterPtr writer(createImageWriterBMP());
    ImagePtr img = makeFilled(ECF_A8R8G8B8, 3, 2, 0xFF000000);
    img->setPixel(0, 0, SColor(0xFF102030));
    bool ok = false;
    const Bytes file = writeBytes(writer.get(), img.get(), 0, &ok);
    ASSERT_TRUE(ok);
    // The headers take 14 + 40 bytes. A row of 3 pixels is written as 24-bit colour, 9 bytes, and
    // padded to a multiple of 4, giving 12.
    ASSERT_EQ(file.size(), 54u + 2 * 12);
    EXPECT_EQ(file[0], 'B');
    // The low byte of the file size; bytes 10 and 28 are the pixel data offset and the bits per
    // pixel.
    EXPECT_EQ(file[2], 54 + 24);
    EXPECT_EQ(file[10], 54);
    EXPECT_EQ(file[28], 24);
    // The top image row is the second file row: blue, green, red, then
    // three zero bytes of padding.
    const Bytes top(file.begin() + 54 + 12, file.end());
    EXPECT_EQ(top, (Bytes{0x30, 0x20, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Every colour format comes back through the loader.
    LogRecorder quiet;
    LoaderPtr loader(createImageLoaderBMP());
    for (ECOLOR_FORMAT f : {ECF_A1R5G5B5, ECF_R5G6B5, ECF_R8G8B8, ECF_A8R8G8B8}) {
        // Rows of 5 pixels take 15 bytes and need one byte of padding. The marked pixel ends the
        // bottom row, which comes first in the file, so wrong padding or row order would misplace
        // it.
        ImagePtr src = makeFilled(f, 5, 3, 0xFFF8F8F8);
        src->setPixel(4, 2, SColor(0xFF0000F8));
        ImagePtr back(loadBytes(loader.get(), writeBytes(writer.get(), src.get())));
        ASSERT_TRUE(back) << f;
        EXPECT_EQ(back->getPixel(4, 2).color, 0xFF0000F8u) << f;
        // The mask ignores the low three bits, which depend on how a 5-bit channel was widened.
        EXPECT_EQ(back->getPixel(0, 0).color & 0xF8F8F8, 0xF8F8F8u) << f;
    }
}

TEST(TgaWriter, FormatsAndFooter)
{
    WriterPtr writer(createImageWriterTGA());
    LoaderPtr loader(createImageLoaderTGA());
    struct Case
    {
        ECOLOR_FORMAT format;
        u8 depth;
        // The low four bits count the alpha bits per pixel and 0x20 marks the top row as first.
        // R5G6B5 has 0x21 because it is stored with an alpha bit.
        u8 descriptor;
    };
    const Case cases[] = {
        {ECF_A1R5G5B5, 16, 0x21}, {ECF_R5G6B5, 16, 0x21}, {ECF_R8G8B8, 24, 0x20}, {ECF_A8R8G8B8, 32, 0x28}};
    for (const Case& c : cases) {
        ImagePtr img = makeFilled(c.format, 2, 2, 0xFF102030);
        // 0x84 is 16 widened with its top bits repeated, so it passes through a 5-bit channel
        // unchanged.
        img->setPixel(1, 1, SColor(0xFF840000));
        bool ok = false;
        const Bytes file = writeBytes(writer.get(), img.get(), 0, &ok);
        ASSERT_TRUE(ok);
        // An 18-byte header, the pixels and a 26-byte footer: 18 + 8 + 26 = 52 for the 16-bit
        // formats.
        ASSERT_EQ(file.size(), 18u + 4u * c.depth / 8 + 26);
        EXPECT_EQ(file[2], 2);
        EXPECT_EQ(file[16], c.depth);
        EXPECT_EQ(file[17], c.descriptor);
        EXPECT_EQ(std::string(file.end() - 18, file.end() - 1), "TRUEVISION-XFILE.");
        EXPECT_EQ(file.back(), 0);
        ImagePtr back(loadBytes(loader.get(), file));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getPixel(1, 1).color, 0xFF840000u);
    }

    ImagePtr argb = makeFilled(ECF_A8R8G8B8, 1, 1, 0xFF102030);
    const Bytes file = writeBytes(writer.get(), argb.get());
    EXPECT_EQ(Bytes(file.begin() + 18, file.begin() + 22), (Bytes{0x30, 0x20, 0x10, 0xFF}));
    // R5G6B5 gains the alpha bit.
    ImagePtr r565 = makeFilled(ECF_R5G6B5, 1, 1, 0xFF000000);
    const Bytes f565 = writeBytes(writer.get(), r565.get());
    // Pixel data starts at byte 18, low byte first, so byte 19 of this black pixel holds just the
    // alpha bit.
    EXPECT_EQ(f565[19], 0x80);
}

TEST(PpmWriter, PlainText)
{
    WriterPtr writer(createImageWriterPPM());
    ImagePtr img = makeFilled(ECF_A8R8G8B8, 2, 1);
    img->setPixel(0, 0, SColor(0x00FF0000));
    img->setPixel(1, 0, SColor(0xFF0000FF));
    const Bytes file = writeBytes(writer.get(), img.get());
    // Each channel has three digits and each pixel ends in two spaces, the last one too. Alpha is
    // ignored: the first pixel has alpha 0 and still appears as full red.
    EXPECT_EQ(std::string(file.begin(), file.end()), "P3\n2 1\n255\n255 000 000  000 000 255  ");

    // A new line after every fifth pixel.
    ImagePtr six = makeFilled(ECF_R8G8B8, 3, 2, 0xFF010203);
    const std::string t = [&] {
        const Bytes b = writeBytes(writer.get(), six.get());
        return std::string(b.begin(), b.end());
    }();
    // The break replaces the two spaces and counts pixels, not image rows: here it falls after the
    // second pixel of the second row.
    EXPECT_EQ(t, "P3\n3 2\n255\n" + std::string("001 002 003  001 002 003  001 002 003  001 002 003  001 002 003\n") +
                     "001 002 003  ");
}

TEST(ImageWriters, RefusalsAndShortWrites)
{
    WriterPtr bmpW(createImageWriterBMP()), tgaW(createImageWriterTGA()), pcxW(createImageWriterPCX()),
        psdW(createImageWriterPSD()), ppmW(createImageWriterPPM());
    ImagePtr a8 = makeFilled(ECF_A8, 2, 2);
    ImagePtr rgb = makeFilled(ECF_R8G8B8, 4, 4, 0xFFFFFFFF);
    for (IImageWriter* w : {bmpW.get(), tgaW.get()}) {
        MemoryWriteFile file;
        EXPECT_FALSE(w->writeImage(&file, a8.get()));
        // The refusal must come before the header, or a useless partial file would remain.
        EXPECT_TRUE(file.Data.empty());
        EXPECT_FALSE(w->writeImage(&file, nullptr));
    }
    {
        LogRecorder log;
        MemoryWriteFile file;
        EXPECT_FALSE(pcxW->writeImage(&file, rgb.get()));
        EXPECT_FALSE(psdW->writeImage(&file, rgb.get()));
        EXPECT_TRUE(file.Data.empty());
        EXPECT_TRUE(log.contains("PCX writer not yet implemented. Image not written."));
        EXPECT_TRUE(log.contains("PSD writer not yet implemented. Image not written."));
    }
    // A file that takes fewer bytes than written fails the write.
    for (size_t limit : {10u, 60u}) {
        // Ten bytes cut off every header, the shortest being the 11 bytes of PPM; 60 bytes end
        // inside the pixel data of all three.
        for (IImageWriter* w : {bmpW.get(), tgaW.get(), ppmW.get()}) {
            MemoryWriteFile file(limit);
            EXPECT_FALSE(w->writeImage(&file, rgb.get())) << limit;
        }
    }
    // Both limits are one byte short of the full file, so the result of the very last write has to
    // be checked too.
    MemoryWriteFile noFooter(18 + 48 + 25), noLastRow(54 + 48 - 1);
    EXPECT_FALSE(tgaW->writeImage(&noFooter, rgb.get()));
    EXPECT_FALSE(bmpW->writeImage(&noLastRow, rgb.get()));
}

// What a writer stores, its format's loader reads back in the same colours:
// every writer from every colour format, alpha kept where the file has it.
TEST(ImageWriters, EveryFileReadsBackInTheSameColours)
{
    struct Codec
    {
        const char* name;
        IImageWriter* (*writer)();
        IImageLoader* (*loader)();
        bool keepsAlpha; // of the formats that have it
        // Largest difference per channel. The test raises it to 7 for 5- and 6-bit sources,
        // because 31 may come back as 0xF8 or as 0xFF.
        int tolerance;
    };
    const Codec codecs[] = {
        {"PNG", createImageWriterPNG, createImageLoaderPNG, true, 0},
        {"TGA", createImageWriterTGA, createImageLoaderTGA, true, 0},
        {"BMP", createImageWriterBMP, createImageLoaderBMP, false, 0},
        {"PPM", createImageWriterPPM, createImageLoaderPPM, false, 0},
        {"JPG", createImageWriterJPG, createImageLoaderJPG, false, 12},
    };
    // Quadrants of 8 by 8 pixels, each channel distinct; alpha 0x80 in one.
    const u32 quadrants[4] = {0xFFD02810u, 0xFF18C030u, 0xFF2030E0u, 0x80F0E8D8u};
    for (const Codec& c : codecs) {
        WriterPtr writer(c.writer());
        LoaderPtr loader(c.loader());
        for (ECOLOR_FORMAT format : {ECF_A1R5G5B5, ECF_R5G6B5, ECF_R8G8B8, ECF_A8R8G8B8}) {
            SCOPED_TRACE(std::string(c.name) + " from format " + std::to_string(format));
            ImagePtr source(new (EMH_DEFAULT) CImage(format, core::dimension2d<s32>(16, 16)));
            // The quadrants line up with JPEG's 8 by 8 blocks, and the samples at 4 and 12 stay
            // away from their edges, where lossy colours mix.
            for (s32 y = 0; y < 16; ++y)
                for (s32 x = 0; x < 16; ++x)
                    source->setPixel(x, y, SColor(quadrants[(y >= 8 ? 2 : 0) + (x >= 8 ? 1 : 0)]));
            bool ok = false;
            const Bytes file = writeBytes(writer.get(), source.get(), 95, &ok);
            ASSERT_TRUE(ok);
            ImagePtr back = load(loader.get(), file);
            ASSERT_TRUE(back);
            const bool alpha = c.keepsAlpha && (format == ECF_A1R5G5B5 || format == ECF_A8R8G8B8);
            // 5- and 6-bit channels widen with or without their top bits
            // repeated, depending on the file's path.
            const int tolerance =
                format == ECF_A1R5G5B5 || format == ECF_R5G6B5 ? std::max(c.tolerance, 7) : c.tolerance;
            for (int q = 0; q < 4; ++q) {
                const u32 x = q % 2 ? 12 : 4, y = q >= 2 ? 12 : 4;
                // The wanted colour is read back from the source, so what setPixel lost in
                // reducing it to the format is not blamed on the file.
                const SColor want = source->getPixel(x, y), got = back->getPixel(x, y);
                EXPECT_NEAR(int(got.getRed()), int(want.getRed()), tolerance) << "quadrant " << q;
                EXPECT_NEAR(int(got.getGreen()), int(want.getGreen()), tolerance) << "quadrant " << q;
                EXPECT_NEAR(int(got.getBlue()), int(want.getBlue()), tolerance) << "quadrant " << q;
                // Alpha must match exactly. In A1R5G5B5 the 0x80 quadrant sets the alpha bit and
                // reads 255, so partial alpha is tested from A8R8G8B8 alone.
                EXPECT_EQ(got.getAlpha(), alpha ? want.getAlpha() : 255u) << "quadrant " << q;
            }
        }
    }
}
