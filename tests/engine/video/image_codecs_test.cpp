/*
 * Checks the PNG and JPEG loaders and writers against the libpng and libjpeg libraries, so that an
 * error shared by an engine loader and writer cannot hide itself. Helpers build files in memory
 * with the libraries, and the tests pass them to the engine, damaged in chosen places for the
 * failure cases. In the other direction, PNG output is decoded by libpng, while JPEG output is
 * read back through the engine's loader. Failures are judged by a null image or false result
 * together with the text caught by a LogRecorder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "CImageLoaderJPG.h"
#include "CImageLoaderPNG.h"
#include "CImageWriterJPG.h"
#include "CImageWriterPNG.h"
#include "ImageTestSupport.h"

using namespace vdr;
using namespace vdr::video;
using namespace imgtest;

namespace
{
// PNG files made with libpng's own writer, row by row.
struct PngLayout
{
    u32 width, height;
    int bitDepth, colorType;
    bool interlaced;
    std::vector<png_color> palette;
    Bytes trns;
    // One entry per image row, already packed to the bit depth: three 1-bit pixels fit in one
    // byte, and 16-bit samples are stored high byte first.
    std::vector<Bytes> rows;
};

void collect(png_structp png, png_bytep data, png_size_t length)
{
    // libpng hands over the file in pieces of varying length, so each is appended to the Bytes
    // object registered with png_set_write_fn.
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

Bytes makePng(const PngLayout& layout)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where both structs are freed and an
    // empty result stands for failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, collect, nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.trns.empty())
        png_set_tRNS(png, info, layout.trns.data(), static_cast<int>(layout.trns.size()), nullptr);
    // png_set_rows stores pointers, not pixels, so this array and the layout's rows must outlive
    // png_write_png. Full rows are given for interlaced files too; libpng splits them into passes.
    std::vector<png_bytep> rows;
    for (const Bytes& r : layout.rows)
        rows.push_back(const_cast<png_bytep>(r.data()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Sample bytes of a PNG as libpng decodes it to 8-bit RGBA.
Bytes decodePngRGBA(const Bytes& file, u32* w = nullptr, u32* h = nullptr)
{
    png_image image = {};
    // The simplified read API needs a zeroed struct with its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return {};
    // The format has to be set after the header is read and before the buffer is sized, because
    // PNG_IMAGE_SIZE depends on it. It is also what makes libpng expand palettes, grey and 16-bit
    // samples to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    if (w)
        *w = image.width;
    if (h)
        *h = image.height;
    return pixels;
}

// JPEG files made with libjpeg.
Bytes makeJpeg(u32 w, u32 h, int components, J_COLOR_SPACE space, int quality = 90)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // A null pointer and zero size make libjpeg allocate the output buffer itself. Destroying the
    // compressor does not release it, so it is copied and then freed by hand.
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults are derived from the input colour space, so that must be set first; quality
    // comes after, since the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row(static_cast<size_t>(w) * components);
    for (u32 y = 0; y < h; ++y) {
        // The left half is 200 in every channel. The right half steps by 30 per channel, 40, 70,
        // 100 for RGB, so swapped red and blue would show.
        for (u32 x = 0; x < w; ++x)
            for (int c = 0; c < components; ++c)
                row[x * components + c] = static_cast<u8>(x < w / 2 ? 200 : 40 + c * 30);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(mem, mem + size);
    free(mem);
    return out;
}

// Offset of the width field of the frame header (SOF0 or SOF2).
size_t sofWidthOffset(const Bytes& jpeg)
{
    // After the two marker bytes come two of length, one of precision and two of height, so the
    // width starts at i + 7 and the height at i + 5. The loop bound keeps both width bytes inside
    // the file. 0 can mean "not found" because a real result is at least 7.
    for (size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2))
            return i + 7;
    return 0;
}

} // namespace

TEST(PngLoader, ColourTypesAndDepths)
{
    LoaderPtr loader(createImageLoaderPNG());

    // Palette with a transparency chunk: A8R8G8B8 words 0xAARRGGBB.
    PngLayout pal{2, 1, 8, PNG_COLOR_TYPE_PALETTE, false, {{10, 20, 30}, {40, 50, 60}}, {128}, {{0, 1}}};
    ImagePtr p(load(loader.get(), makePng(pal)));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getColorFormat(), ECF_A8R8G8B8);
    EXPECT_EQ(word32(p.get(), 0, 0), 0x800A141Eu);
    EXPECT_EQ(word32(p.get(), 1, 0), 0xFF28323Cu);

    // 1-bit grey: R8G8B8 with 0 and 255.
    PngLayout grey1{3, 1, 1, PNG_COLOR_TYPE_GRAY, false, {}, {}, {{0xA0}}};
    ImagePtr g(load(loader.get(), makePng(grey1)));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->getColorFormat(), ECF_R8G8B8);
    EXPECT_EQ(Bytes(pixelBytes(g.get(), 0, 0), pixelBytes(g.get(), 0, 0) + 9),
              (Bytes{255, 255, 255, 0, 0, 0, 255, 255, 255}));

    // 16-bit RGB keeps the high byte of each sample.
    PngLayout rgb16{1, 1, 16, PNG_COLOR_TYPE_RGB, false, {}, {}, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}};
    ImagePtr r(load(loader.get(), makePng(rgb16)));
    ASSERT_TRUE(r);
    EXPECT_EQ(Bytes(pixelBytes(r.get(), 0, 0), pixelBytes(r.get(), 0, 0) + 3), (Bytes{0x12, 0x56, 0x9A}));

    // Interlaced grey with alpha: every pass lands in its rows.
    PngLayout ga{9, 9, 8, PNG_COLOR_TYPE_GRAY_ALPHA, true, {}, {}, {}};
    for (u32 y = 0; y < 9; ++y) {
        Bytes row;
        for (u32 x = 0; x < 9; ++x) {
            row.push_back(static_cast<u8>(x * 20 + y));
            row.push_back(static_cast<u8>(255 - x));
        }
        ga.rows.push_back(row);
    }
    ImagePtr i(load(loader.get(), makePng(ga)));
    ASSERT_TRUE(i);
    EXPECT_EQ(i->getColorFormat(), ECF_A8R8G8B8);
    for (u32 y = 0; y < 9; ++y)
        for (u32 x = 0; x < 9; ++x) {
            const u32 v = x * 20 + y;
            ASSERT_EQ(word32(i.get(), x, y), ((255 - x) << 24) | (v << 16) | (v << 8) | v);
        }
}

TEST(PngLoader, BadFilesGiveNullAndALogLine)
{
    LoaderPtr loader(createImageLoaderPNG());
    PngLayout rgb{4, 4, 8, PNG_COLOR_TYPE_RGB, false, {}, {}, std::vector<Bytes>(4, Bytes(12, 7))};
    const Bytes good = makePng(rgb);

    // A huge size in a well-formed header: rows the library can hold, but
    // far more of them than the file can stand for.
    Bytes huge = good;
    // Bytes 20 to 23 are the height, after the 8-byte signature, 4 bytes of chunk length, 4 of
    // type and 4 of width. 0x000F423F is 999999.
    huge[20] = 0x00;
    huge[21] = 0x0F;
    huge[22] = 0x42;
    huge[23] = 0x3F;
    // The checksum covers the chunk type and its 13 data bytes, 17 from offset 12, and is stored
    // high byte first at 29. Without a new one the file would fail on the checksum before its size
    // mattered.
    const uLong crc = crc32(crc32(0, nullptr, 0), huge.data() + 12, 17);
    huge[29] = static_cast<u8>(crc >> 24);
    huge[30] = static_cast<u8>(crc >> 16);
    huge[31] = static_cast<u8>(crc >> 8);
    huge[32] = static_cast<u8>(crc);

    // A width whose single row is more than the file can stand for.
    Bytes wide = good;
    wide[16] = 0x00;
    wide[17] = 0x0F;
    wide[18] = 0x42;
    wide[19] = 0x3F; // 999999
    const uLong wideCrc = crc32(crc32(0, nullptr, 0), wide.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        wide[29 + i] = static_cast<u8>(wideCrc >> (24 - 8 * i));

    Bytes badCrc = good;
    // The last 16 bytes are the data chunk's checksum and the 12-byte end chunk, so this changes
    // one of the final four bytes of compressed data.
    badCrc[good.size() - 20] ^= 0x55;

    struct Case
    {
        const char* what;
        Bytes file;
        const char* message;
    };
    // Seven bytes is one short of the PNG signature, and 33 is the signature plus the complete
    // 25-byte header chunk with no image data after it.
    const Case cases[] = {
        {"7 bytes", Bytes(good.begin(), good.begin() + 7), "LOAD PNG: can't read file\n"},
        {"not a PNG", text("GIF89a-not-png"), "LOAD PNG: not really a png\n"},
        {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2), "PNG FATAL ERROR"},
        {"header only", Bytes(good.begin(), good.begin() + 33), "PNG FATAL ERROR"},
        {"huge size", huge, "size does not fit the file"},
        {"huge rows", wide, "PNG FATAL ERROR"},
        {"corrupt data", badCrc, "PNG FATAL ERROR"},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case keeps a message from an earlier file from satisfying this one.
        LogRecorder log;
        EXPECT_FALSE(load(loader.get(), c.file)) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what << ": " << log.all();
    }
    LogRecorder log;
    // The same loader must still read an intact file after all these failures.
    EXPECT_TRUE(load(loader.get(), good));
    EXPECT_EQ(loader->loadImage(nullptr), nullptr);
}

TEST(PngWriter, SamplesAndFormats)
{
    WriterPtr writer(createImageWriterPNG());
    CImage* argb = new (EMH_DEFAULT) CImage(ECF_A8R8G8B8, core::dimension2d<s32>(1, 1));
    argb->setPixel(0, 0, SColor(0x80102030));
    bool ok = false;
    const Bytes file = writeBytes(writer.get(), argb, 0, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(decodePngRGBA(file), (Bytes{0x10, 0x20, 0x30, 0x80}));
    argb->drop();

    struct Case
    {
        ECOLOR_FORMAT format;
        u32 color;
        Bytes rgba;
    };
    // Formats without alpha must decode as opaque. For A1R5G5B5 the alpha 0x7F has its top bit
    // clear and decodes as 0, and the 6-bit green of R5G6B5 returns as 0xFC.
    const Case cases[] = {
        {ECF_A1R5G5B5, 0x7FFF0000, {0xFF, 0, 0, 0}},
        {ECF_R5G6B5, 0xFF00FF00, {0, 0xFC, 0, 0xFF}},
        {ECF_R8G8B8, 0x00123456, {0x12, 0x34, 0x56, 0xFF}},
    };
    for (const Case& c : cases) {
        CImage* img = new (EMH_DEFAULT) CImage(c.format, core::dimension2d<s32>(3, 2));
        img->fill(SColor(0));
        img->setPixel(2, 1, SColor(c.color));
        // The memset clears all 3 * 2 * 3 = 18 bytes, the test pixel included, so that pixel is
        // set a second time.
        if (c.format == ECF_R8G8B8)
            std::memset(img->lock(), 0, 18), img->setPixel(2, 1, SColor(c.color));
        u32 w = 0, h = 0;
        const Bytes rgba = decodePngRGBA(writeBytes(writer.get(), img), &w, &h);
        ASSERT_EQ(rgba.size(), 24u);
        EXPECT_EQ(w, 3u);
        // Pixel (2, 1) is the last of six, so its four bytes start at 5 * 4 = 20.
        EXPECT_EQ(Bytes(rgba.begin() + 20, rgba.end()), c.rgba) << c.format;
        img->drop();
    }

    // A8 is refused before anything is written; a short write fails.
    CImage* a8 = new (EMH_DEFAULT) CImage(ECF_A8, core::dimension2d<s32>(2, 2));
    MemoryWriteFile none;
    EXPECT_FALSE(writer->writeImage(&none, a8));
    EXPECT_TRUE(none.Data.empty());
    a8->drop();

    CImage* rgb = new (EMH_DEFAULT) CImage(ECF_R8G8B8, core::dimension2d<s32>(8, 8));
    rgb->fill(SColor(0));
    std::memset(rgb->lock(), 0x33, rgb->getImageDataSizeInBytes());
    LogRecorder log;
    // Signature and header chunk take 33 bytes, so a limit of 40 lets them through and cuts the
    // file inside the next chunk.
    MemoryWriteFile shortFile(40);
    EXPECT_FALSE(writer->writeImage(&shortFile, rgb));
    EXPECT_TRUE(log.contains("Write Error"));

    // What the writer makes, the loader reads back.
    LoaderPtr loader(createImageLoaderPNG());
    ImagePtr back(loadBytes(loader.get(), writeBytes(writer.get(), rgb)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel(7, 7).color, 0xFF333333u);
    rgb->drop();
}

TEST(JpegCodec, LoadsAndWrites)
{
    LoaderPtr loader(createImageLoaderJPG());
    ImagePtr img(load(loader.get(), makeJpeg(24, 16, 3, JCS_RGB)));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getColorFormat(), ECF_R8G8B8);
    EXPECT_EQ(img->getDimension(), core::dimension2d<s32>(24, 16));
    const SColor left = img->getPixel(2, 2);
    // JPEG is lossy, hence the tolerance. Both sample points keep well clear of the colour edge at
    // x = 12.
    EXPECT_NEAR(int(left.getRed()), 200, 6);
    EXPECT_NEAR(int(left.getBlue()), 200, 6);
    const SColor right = img->getPixel(20, 10);
    EXPECT_NEAR(int(right.getRed()), 40, 6);
    EXPECT_NEAR(int(right.getBlue()), 100, 6);

    ImagePtr grey(load(loader.get(), makeJpeg(8, 8, 1, JCS_GRAYSCALE)));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->getPixel(1, 1).getRed(), grey->getPixel(1, 1).getBlue());

    // Quality 0 writes with quality 75.
    WriterPtr writer(createImageWriterJPG());
    bool ok = false;
    const Bytes q0 = writeBytes(writer.get(), img.get(), 0, &ok);
    EXPECT_TRUE(ok);
    // Encoding is repeatable, so equal bytes prove equal quality; the comparison with 95 proves
    // that the parameter has an effect at all.
    EXPECT_EQ(q0, writeBytes(writer.get(), img.get(), 75));
    EXPECT_NE(q0, writeBytes(writer.get(), img.get(), 95));

    // Each colour format is written as red, green, blue.
    for (ECOLOR_FORMAT f : {ECF_A1R5G5B5, ECF_R5G6B5, ECF_R8G8B8, ECF_A8R8G8B8}) {
        CImage* src = new (EMH_DEFAULT) CImage(f, core::dimension2d<s32>(16, 16));
        // Red 0xF8 survives the 5-bit formats unchanged, so what is left to tolerate is JPEG loss.
        // A swapped channel order would turn the picture blue.
        src->fill(SColor(0xFFF80000));
        if (f == ECF_R8G8B8)
            for (u32 y = 0; y < 16; ++y)
                for (u32 x = 0; x < 16; ++x)
                    src->setPixel(x, y, SColor(0xFFF80000));
        ImagePtr back(load(loader.get(), writeBytes(writer.get(), src, 90)));
        ASSERT_TRUE(back) << f;
        EXPECT_NEAR(int(back->getPixel(8, 8).getRed()), 0xF8, 8) << f;
        EXPECT_NEAR(int(back->getPixel(8, 8).getBlue()), 0, 8) << f;
        src->drop();
    }

    CImage* a8 = new (EMH_DEFAULT) CImage(ECF_A8, core::dimension2d<s32>(2, 2));
    EXPECT_FALSE(writer->writeImage(nullptr, a8));
    MemoryWriteFile none;
    EXPECT_FALSE(writer->writeImage(&none, a8));
    a8->drop();

    // A short write ends the write with false.
    LogRecorder log;
    // A colour JPEG's two quantisation tables alone hold 128 bytes, so 100 cannot fit even the
    // file's headers.
    MemoryWriteFile shortFile(100);
    EXPECT_FALSE(writer->writeImage(&shortFile, img.get(), 90));
    EXPECT_TRUE(log.contains("JPEG FATAL ERROR"));
}

TEST(JpegLoader, TruncatedAndBadFiles)
{
    LoaderPtr loader(createImageLoaderJPG());
    const Bytes good = makeJpeg(64, 64, 3, JCS_RGB);

    // A truncated file ends with a fake end-of-image and a warning: an image
    // of the full size.
    {
        LogRecorder log;
        size_t sos = 0;
        // Cutting at half of what follows the start-of-scan marker FF DA keeps every header intact
        // and loses only pixel data. A cut before that marker would leave nothing to decode.
        while (sos + 1 < good.size() && !(good[sos] == 0xFF && good[sos + 1] == 0xDA))
            ++sos;
        ASSERT_LT(sos + 20, good.size());
        ImagePtr cut(load(loader.get(), Bytes(good.begin(), good.begin() + sos + (good.size() - sos) / 2)));
        ASSERT_TRUE(cut) << log.all();
        EXPECT_EQ(cut->getDimension(), core::dimension2d<s32>(64, 64));
        // The warning is logged under the same "JPEG FATAL ERROR" text as a real failure, so that
        // text alone does not mean the load returned null.
        EXPECT_TRUE(log.contains("JPEG FATAL ERROR")) << log.all();
    }

    Bytes wide = good;
    const size_t w = sofWidthOffset(wide);
    ASSERT_NE(w, 0u);
    // 0x5556 is 21846, and at three bytes a pixel such a row takes 65538 bytes, just over what 16
    // bits can count. JPEG headers carry no checksum, so nothing else needs changing.
    wide[w] = 0x55; // 21845 + something
    wide[w + 1] = 0x56;
    Bytes huge = good;
    // The two bytes before the width are the height: 0xFF00 is 65280, and the width 0x5000 is
    // 20480. That width stays below the one refused above, so the file is rejected for its 1.3
    // billion pixels instead.
    huge[w - 2] = 0xFF;
    huge[w - 1] = 0x00;
    huge[w] = 0x50;
    huge[w + 1] = 0x00;

    struct Case
    {
        const char* what;
        Bytes file;
        const char* message;
    };
    // The CMYK file is intact and refused for its four components. Twenty bytes are the start
    // marker and the 18-byte JFIF segment, so that file ends before any frame header.
    const Case cases[] = {
        {"CMYK", makeJpeg(8, 8, 4, JCS_CMYK), "JPEG FATAL ERROR"},
        {"garbage", text("this is no JPEG at all"), "JPEG FATAL ERROR"},
        {"empty", Bytes{}, "Could not read"},
        {"header only", Bytes(good.begin(), good.begin() + 20), "JPEG FATAL ERROR"},
        {"too wide", wide, "width is not supported"},
        {"huge for its size", huge, "size does not fit the file"},
    };
    for (const Case& c : cases) {
        LogRecorder log;
        EXPECT_FALSE(load(loader.get(), c.file)) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what << ": " << log.all();
    }
}
