// Every variant each loader supports, written at test time by ImageMagick and
// netpbm from reference patterns with alpha 0, 128 and 255, and compared with
// ImageMagick's own reading of the same file. Our writers' output goes the
// other way: ImageMagick reads it back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "CImageLoaderBMP.h"
#include "CImageLoaderJPG.h"
#include "CImageLoaderPCX.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderPPM.h"
#include "CImageLoaderPSD.h"
#include "CImageLoaderTGA.h"
#include "CImageWriterBMP.h"
#include "CImageWriterJPG.h"
#include "CImageWriterPNG.h"
#include "CImageWriterPPM.h"
#include "CImageWriterTGA.h"
#include "ImageTestSupport.h"

using namespace vdr;
using namespace vdr::video;
using namespace imgtest;
namespace fs = std::filesystem;

namespace
{

// Absolute paths, so the programs that run are the ones toolsPresent looked for, whatever PATH
// contains.
const char* const CONVERT = "/usr/bin/convert";
const char* const PLAIN = "/usr/bin/pnmtoplainpnm";

// Every tool has to exist, otherwise the tests are skipped rather than failed.
bool toolsPresent()
{
    return fs::exists(CONVERT) && fs::exists(PLAIN) && fs::exists("/usr/bin/compare") &&
           fs::exists("/usr/bin/identify");
}

// A file that cannot be opened gives an empty result, not an error, so callers have to check the
// size before they use the bytes.
Bytes readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const Bytes& b)
{
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The command goes through the shell, so quotes, redirections and && chains work. The result is
// true for exit status 0, which for a chain means that each step succeeded.
bool run(const std::string& cmd)
{
    return std::system((cmd + " 2>/dev/null").c_str()) == 0;
}

// A width of 13 makes packed rows end inside a byte: 13 one-bit pixels need two bytes and 13
// four-bit pixels need seven. Row padding is therefore exercised as well.
const int W = 13, H = 7;

// The patterns, as RGBA rows.
Bytes pattern(const std::string& kind)
{
    // All three values survive 5-bit channels: 132 becomes 16, which widens to (16 << 3) | (16 >>
    // 2) = 132.
    const u8 vals[3] = {0, 132, 255};
    const u8 alphas[3] = {255, 128, 0};
    Bytes px;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            u8 r, g, b, a = 255;
            if (kind == "rgba") {
                // Worked example for x = 5, y = 2: i is 11 % 9 = 2, so red is 255, green 0 and
                // blue 132, and the alpha index 9 % 3 = 0 gives 255. The first two rows are wholly
                // opaque.
                const int i = (x + y * 3) % 9;
                r = vals[i % 3];
                g = vals[(i / 3) % 3];
                b = vals[(x / 4) % 3];
                a = y >= 2 ? alphas[(x + 2 * y) % 3] : 255;
            } else if (kind == "p16" || kind == "p27") {
                // The digits of i in base 3 choose the channels, so different i give different
                // colours. p16 stays within 16 colours and fits a 4-bit palette; p27 uses more
                // than 16 and needs an 8-bit one.
                const int i = (x * 5 + y * 3) % (kind == "p16" ? 16 : 27);
                r = vals[i % 3];
                g = vals[(i / 3) % 3];
                b = kind == "p16" ? vals[(i / 9) % 2 * 2] : vals[(i / 9) % 3];
            } else if (kind == "grey") {
                r = g = b = static_cast<u8>((x * 37 + y * 71) % 256);
            } else if (kind == "grey4") {
                // Multiples of 17 are exactly the 16 levels that a 4-bit sample widens to, as
                // multiples of 85 are the four levels of 2 bits. Such fixtures can therefore be
                // compared without loss.
                r = g = b = static_cast<u8>(17 * ((x * 3 + y * 5) % 16));
            } else if (kind == "grey2") {
                r = g = b = static_cast<u8>(85 * ((x + y) % 4));
            } else // bilevel
            {
                // Any kind not named above ends here too, so a misspelt name gives a black and
                // white pattern instead of an error.
                r = g = b = ((x * 7 + y * 3) % 5) < 2 ? 255 : 0;
            }
            px.insert(px.end(), {r, g, b, a});
        }
    return px;
}

// PAM is a short text header followed by the raw samples. Unlike PPM it can carry alpha, and its
// size fields must agree with the W and H used by pattern.
Bytes pam(const Bytes& rgba)
{
    const std::string h = "P7\nWIDTH " + std::to_string(W) + "\nHEIGHT " + std::to_string(H) +
                          "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    Bytes b(h.begin(), h.end());
    b.insert(b.end(), rgba.begin(), rgba.end());
    return b;
}

// Our image as RGBA bytes, as the image itself reads its pixels.
Bytes asRGBA(IImage* img)
{
    Bytes out;
    const core::dimension2d<s32> d = img->getDimension();
    for (s32 y = 0; y < d.Height; ++y)
        for (s32 x = 0; x < d.Width; ++x) {
            // Formats without alpha read as 255 here, which matches the opaque RGBA that
            // ImageMagick gives for such files.
            const SColor c = img->getPixel(x, y);
            out.insert(out.end(), {u8(c.getRed()), u8(c.getGreen()), u8(c.getBlue()), u8(c.getAlpha())});
        }
    return out;
}

// One fixture: the pattern it starts from, the command that makes it, the loader that reads it and
// the limits of the comparison. The pattern name has to be one of those that SetUp writes.
struct Variant
{
    const char* name;
    const char* pattern;
    const char* extension;
    // The command, with IN and OUT standing for the pattern and the fixture.
    std::string command;
    IImageLoader* (*create)();
    // Proves the fixture is the intended variant.
    std::function<bool(const Bytes&)> is;
    // Largest channel difference allowed (lossy or 5-bit formats).
    int tolerance;
    // ImageMagick reads the colour of a PSD's merged image as matted against
    // white but writes it unmatted; the file then holds the pattern itself.
    bool patternIsReference = false;
};

std::string replaceAll(std::string s, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // word cannot loop for ever.
    for (size_t i = s.find(from); i != std::string::npos; i = s.find(from, i + to.size()))
        s.replace(i, from.size(), to);
    return s;
}

bool pngIs(const Bytes& b, int depth, int colorType, int interlace)
{
    // The signature takes 8 bytes, the length and type of the first chunk 8 more, and width and
    // height another 8, so the bit depth is at 24, the colour type at 25 and the interlace method
    // at 28.
    return b.size() > 29 && b[24] == depth && b[25] == colorType && b[28] == interlace;
}

bool jpegHas(const Bytes& b, u8 marker)
{
    // Comparing i + 1 with the size keeps the loop from running on empty input. Compressed data
    // cannot imitate the marker, because JPEG puts a zero byte after each 0xFF there.
    for (size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == marker)
            return true;
    return false;
}

// Gives each test its own temporary directory with the patterns already in it.
class ReferenceImages : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!toolsPresent())
            GTEST_SKIP() << "ImageMagick and netpbm are needed (scripts/setup installs them)";
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/qbx-images-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        Dir = tmpl;
        for (const char* p : {"rgba", "p16", "p27", "grey", "grey4", "grey2", "bilevel"})
            writeFile(Dir / (std::string(p) + ".pam"), pam(pattern(p)));
    }
    void TearDown() override
    {
        // TearDown also runs after a skip or a failed mkdtemp, when Dir is still empty and there
        // is nothing to remove.
        if (!Dir.empty())
            fs::remove_all(Dir);
    }

    //! ImageMagick's reading of a file, as RGBA bytes.
    Bytes reference(const fs::path& file)
    {
        // The same name is reused for each variant. The early return on failure keeps the previous
        // variant's pixels from being taken for this one's.
        const fs::path out = Dir / "reference.rgba";
        // [0] selects the first image, which in a PSD is the merged one, and -auto-orient applies
        // the stored row order, so the bytes come out top row first.
        if (!run(std::string(CONVERT) + " '" + file.string() + "[0]' -auto-orient -depth 8 RGBA:'" + out.string() +
                 "'"))
            return {};
        return readFile(out);
    }

    fs::path Dir;
};

} // namespace

TEST_F(ReferenceImages, EveryLoaderVariantMatchesImageMagick)
{
    const std::string C = CONVERT;
    // Byte 2 is the image type, 2 for plain and 10 for run-length true colour, byte 16 the depth,
    // and bit 0x20 of byte 17 says that the top row comes first.
    auto tga = [](u8 type, u8 depth, bool top) {
        return [=](const Bytes& b) {
            return b.size() > 18 && b[2] == type && b[16] == depth && ((b[17] & 0x20) != 0) == top;
        };
    };
    // Byte 14 is the size of the info header; 40 proves the version 3 layout. Compression 0 is
    // plain and 1 is 8-bit run-length.
    auto bmp = [](u8 bpp, u8 compression) {
        return [=](const Bytes& b) { return b.size() > 54 && b[28] == bpp && b[30] == compression && b[14] == 40; };
    };
    // The depth is per plane, so true colour is 8 bits in 3 planes, and a palette image 8 bits in
    // 1.
    auto pcx = [](u8 bpp, u8 planes) {
        return [=](const Bytes& b) { return b.size() > 128 && b[3] == bpp && b[65] == planes; };
    };
    // The channel count is a big-endian 16-bit value at byte 12, so its low byte is at 13.
    auto psd = [](u8 channels) { return [=](const Bytes& b) { return b.size() > 26 && b[13] == channels; }; };
    auto starts = [](const char* magic) {
        return [=](const Bytes& b) { return b.size() > 2 && b[0] == magic[0] && b[1] == magic[1]; };
    };
    auto png = [](int depth, int type, int interlace) {
        return [=](const Bytes& b) { return pngIs(b, depth, type, interlace); };
    };
    auto jpeg = [](u8 sof) { return [=](const Bytes& b) { return jpegHas(b, sof); }; };

    // The raw file is first written with a normal extension, by which convert picks the format,
    // and then renamed to OUT.raw. replaceAll fills in both names here as well.
    const std::string toPlain = " && " + std::string(PLAIN) + " OUT.raw > OUT";
    // A tolerance of 0 demands identical pixels. Palette, 5-bit and some 16-bit variants allow 1
    // for rounding. The JPEG limits are wide because neighbouring pixels of these patterns differ
    // sharply, which lossy compression blurs.
    const Variant variants[] = {
        {"TGA 32 bottom-up", "rgba", "tga", C + " IN -compress none OUT", createImageLoaderTGA, tga(2, 32, false), 0},
        {"TGA 32 top-down", "rgba", "tga", C + " IN -compress none -orient TopLeft OUT", createImageLoaderTGA,
         tga(2, 32, true), 0},
        {"TGA 32 RLE", "rgba", "tga", C + " IN -compress RLE OUT", createImageLoaderTGA, tga(10, 32, false), 0},
        {"TGA 32 RLE top-down", "rgba", "tga", C + " IN -compress RLE -orient TopLeft OUT", createImageLoaderTGA,
         tga(10, 32, true), 0},
        {"TGA 24", "rgba", "tga", C + " IN -alpha off -compress none OUT", createImageLoaderTGA, tga(2, 24, false), 0},
        {"TGA 24 top-down", "rgba", "tga", C + " IN -alpha off -compress none -orient TopLeft OUT",
         createImageLoaderTGA, tga(2, 24, true), 0},
        {"TGA 24 RLE", "rgba", "tga", C + " IN -alpha off -compress RLE OUT", createImageLoaderTGA, tga(10, 24, false),
         0},
        {"TGA 16", "rgba", "tga", C + " IN -depth 5 -compress none OUT", createImageLoaderTGA, tga(2, 16, false), 1},
        {"TGA 16 top-down", "rgba", "tga", C + " IN -depth 5 -compress none -orient TopLeft OUT", createImageLoaderTGA,
         tga(2, 16, true), 1},
        {"TGA 16 RLE", "rgba", "tga", C + " IN -depth 5 -compress RLE OUT", createImageLoaderTGA, tga(10, 16, false),
         1},
        {"BMP 1", "bilevel", "bmp", C + " IN -type bilevel BMP3:OUT", createImageLoaderBMP, bmp(1, 0), 0},
        {"BMP 4", "p16", "bmp", C + " IN -alpha off -type palette BMP3:OUT", createImageLoaderBMP, bmp(4, 0), 1},
        {"BMP 8", "p27", "bmp", C + " IN -alpha off -type palette -compress none BMP3:OUT", createImageLoaderBMP,
         bmp(8, 0), 1},
        {"BMP 8 RLE", "p27", "bmp", C + " IN -alpha off -type palette -compress RLE BMP3:OUT", createImageLoaderBMP,
         bmp(8, 1), 1},
        {"BMP 24", "rgba", "bmp", C + " IN -alpha off BMP3:OUT", createImageLoaderBMP, bmp(24, 0), 0},
        {"BMP 32", "rgba", "bmp", C + " IN -define bmp3:alpha=true BMP3:OUT", createImageLoaderBMP, bmp(32, 0), 0},
        {"PCX palette", "p16", "pcx", C + " IN -alpha off -type palette OUT", createImageLoaderPCX, pcx(8, 1), 1},
        {"PCX true colour", "rgba", "pcx", C + " IN -alpha off -type TrueColor OUT", createImageLoaderPCX, pcx(8, 3),
         0},
        {"PSD 3 raw", "rgba", "psd", C + " IN -alpha off -compress none OUT", createImageLoaderPSD, psd(3), 0},
        {"PSD 3 RLE", "rgba", "psd", C + " IN -alpha off -compress RLE OUT", createImageLoaderPSD, psd(3), 0},
        {"PSD 4 raw", "rgba", "psd", C + " IN -compress none OUT", createImageLoaderPSD, psd(4), 0, true},
        {"PSD 4 RLE", "rgba", "psd", C + " IN -compress RLE OUT", createImageLoaderPSD, psd(4), 0, true},
        {"PPM raw", "rgba", "ppm", C + " IN -alpha off OUT", createImageLoaderPPM, starts("P6"), 0},
        {"PPM plain", "rgba", "ppm", C + " IN -alpha off OUT.raw.ppm && mv OUT.raw.ppm OUT.raw" + toPlain,
         createImageLoaderPPM, starts("P3"), 0},
        {"PGM raw", "grey", "pgm", C + " IN -alpha off OUT", createImageLoaderPPM, starts("P5"), 0},
        {"PGM plain", "grey", "pgm", C + " IN -alpha off OUT.raw.pgm && mv OUT.raw.pgm OUT.raw" + toPlain,
         createImageLoaderPPM, starts("P2"), 0},
        {"PBM raw", "bilevel", "pbm", C + " IN -alpha off OUT", createImageLoaderPPM, starts("P4"), 0},
        {"PBM plain", "bilevel", "pbm", C + " IN -alpha off OUT.raw.pbm && mv OUT.raw.pbm OUT.raw" + toPlain,
         createImageLoaderPPM, starts("P1"), 0},
        {"PNG palette with tRNS", "rgba", "png", C + " IN PNG8:OUT", createImageLoaderPNG, png(8, 3, 0), 0},
        {"PNG grey 1", "bilevel", "png", C + " IN -alpha off -type Grayscale -depth 1 PNG:OUT", createImageLoaderPNG,
         png(1, 0, 0), 0},
        {"PNG grey 2", "grey2", "png", C + " IN -alpha off -type Grayscale -depth 2 PNG:OUT", createImageLoaderPNG,
         png(2, 0, 0), 0},
        {"PNG grey 4", "grey4", "png", C + " IN -alpha off -type Grayscale -depth 4 PNG:OUT", createImageLoaderPNG,
         png(4, 0, 0), 0},
        {"PNG grey 8", "grey", "png", C + " IN -alpha off -type Grayscale -depth 8 PNG:OUT", createImageLoaderPNG,
         png(8, 0, 0), 0},
        {"PNG grey 16", "grey", "png", C + " IN -alpha off -define png:bit-depth=16 -define png:color-type=0 PNG:OUT",
         createImageLoaderPNG, png(16, 0, 0), 1},
        {"PNG RGB", "rgba", "png", C + " IN -alpha off PNG24:OUT", createImageLoaderPNG, png(8, 2, 0), 0},
        {"PNG RGBA", "rgba", "png", C + " IN PNG32:OUT", createImageLoaderPNG, png(8, 6, 0), 0},
        {"PNG RGBA 16", "rgba", "png", C + " IN PNG64:OUT", createImageLoaderPNG, png(16, 6, 0), 1},
        {"PNG interlaced", "rgba", "png", C + " IN -interlace PNG PNG32:OUT", createImageLoaderPNG, png(8, 6, 1), 0},
        {"JPEG baseline", "p27", "jpg", C + " IN -alpha off -quality 95 OUT", createImageLoaderJPG, jpeg(0xC0), 40},
        {"JPEG progressive", "p27", "jpg", C + " IN -alpha off -quality 95 -interlace JPEG OUT", createImageLoaderJPG,
         jpeg(0xC2), 40},
        {"JPEG greyscale", "grey", "jpg", C + " IN -alpha off -type Grayscale -quality 95 OUT", createImageLoaderJPG,
         jpeg(0xC0), 24},
    };

    int index = 0;
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const fs::path in = Dir / (std::string(v.pattern) + ".pam");
        // The running number gives each variant a file of its own, and the extension decides the
        // format where the command has no prefix such as BMP3.
        const fs::path out = Dir / ("v" + std::to_string(index++) + "." + v.extension);
        const std::string cmd = replaceAll(replaceAll(v.command, "IN", in.string()), "OUT", out.string());
        // A failed assertion here ends the whole test, so the variants after it are not tried.
        ASSERT_TRUE(run(cmd)) << cmd;
        const Bytes file = readFile(out);
        // convert is free to choose a different encoding from the one asked for. Without this
        // check a loader branch could go untested while the pixels still match.
        ASSERT_TRUE(v.is(file)) << "the tool wrote another variant: " << cmd;
        const Bytes expected = v.patternIsReference ? pattern(v.pattern) : reference(out);
        // 13 * 7 * 4 = 364 bytes. This catches an empty reference and, with the dimension check
        // below, keeps expected[i] in range in the comparison loop.
        ASSERT_EQ(expected.size(), size_t(W * H * 4));

        LoaderPtr loader(v.create());
        ImagePtr image(loadBytes(loader.get(), file, out.c_str()));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->getDimension(), core::dimension2d<s32>(W, H));
        const Bytes got = asRGBA(image.get());

        int worst = 0;
        // Divided by 364 as integers below, so the average passes while the sum stays under 5 *
        // 364 = 1820.
        long total = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            const int d = std::abs(int(got[i]) - int(expected[i]));
            total += d;
            // Only a new worst difference is reported, so a completely wrong image gives a few
            // messages instead of hundreds.
            if (d > worst) {
                worst = d;
                if (d > v.tolerance)
                    ADD_FAILURE() << "pixel " << (i / 4) % W << "," << (i / 4) / W << " channel " << i % 4 << ": got "
                                  << int(got[i]) << ", ImageMagick " << int(expected[i]);
            }
        }
        EXPECT_LE(worst, v.tolerance);
        // Lossy variants must still be close on average.
        EXPECT_LE(total / long(got.size()), 4);
    }
}

TEST_F(ReferenceImages, WritersAreReadByImageMagick)
{
    const Bytes rgba = pattern("rgba");
    CImage* source = new (EMH_DEFAULT) CImage(ECF_A8R8G8B8, core::dimension2d<s32>(W, H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const u8* p = &rgba[(y * W + x) * 4];
            // SColor takes alpha first, whereas the pattern stores it last.
            source->setPixel(x, y, SColor(p[3], p[0], p[1], p[2]));
        }
    writeFile(Dir / "pattern.pam", pam(rgba));

    struct Case
    {
        const char* extension;
        IImageWriter* (*create)();
        // Whether the written file keeps alpha: the source has it, but the BMP, PPM and JPEG files
        // do not.
        bool alpha;
        const char* metric;
        double tolerance;
    };
    const Case cases[] = {{"bmp", createImageWriterBMP, false, "AE", 0},
                          {"tga", createImageWriterTGA, true, "AE", 0},
                          {"ppm", createImageWriterPPM, false, "AE", 0},
                          {"png", createImageWriterPNG, true, "AE", 0},
                          {"jpg", createImageWriterJPG, false, "RMSE", 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        WriterPtr writer(c.create());
        bool ok = false;
        // The parameter is the quality for JPEG; the other writers get 0.
        const Bytes file = writeBytes(writer.get(), source, c.extension[0] == 'j' ? 95 : 0, &ok);
        ASSERT_TRUE(ok);
        // The extension matters to the tools, since a TGA file has no signature at its start to
        // recognise it by.
        const fs::path out = Dir / (std::string("written.") + c.extension);
        writeFile(out, file);

        // identify names the format and size.
        const fs::path info = Dir / "identify.txt";
        // run returns just success or failure, so the text has to travel through a file.
        ASSERT_TRUE(run("/usr/bin/identify -format '%m %w %h' '" + out.string() + "' > '" + info.string() + "'"));
        const Bytes id = readFile(info);
        const std::string text(id.begin(), id.end());
        // The numbers are written out and must follow W and H if those change.
        EXPECT_NE(text.find(" 13 7"), std::string::npos) << text;

        // compare against the pattern (without alpha where the format has none).
        const fs::path diff = Dir / "compare.txt";
        const std::string alphaOpt = c.alpha ? "" : " -alpha off";
        run("/usr/bin/compare -metric " + std::string(c.metric) + " \\( '" + (Dir / "pattern.pam").string() + "'" +
            alphaOpt + " \\) \\( '" + out.string() + "'" + alphaOpt + " \\) null: 2> '" + diff.string() + "'");
        const Bytes d = readFile(diff);
        const double distance = std::atof(std::string(d.begin(), d.end()).c_str());
        EXPECT_LE(distance, c.tolerance) << std::string(d.begin(), d.end());
    }
    source->drop();
}
