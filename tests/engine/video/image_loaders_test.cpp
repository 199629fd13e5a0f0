/*
 * Builds small image files byte by byte in memory, feeds them to the image loaders and checks the
 * resulting pixels, or the null image and log line that a damaged file must give. The builders at
 * the top put a valid header in front of data chosen by the caller, so a test can bend one field
 * at a time. Pixels are compared either as raw stored words through word16 and word32 or as 32-bit
 * colours through getPixel. PNG and JPG take part in the name and content checks alone; the other
 * formats are decoded too. The tests share no state, since each creates its own loaders, files and
 * log recorder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "CImageLoaderBMP.h"
#include "CImageLoaderJPG.h"
#include "CImageLoaderPCX.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderPPM.h"
#include "CImageLoaderPSD.h"
#include "CImageLoaderTGA.h"
#include "ImageTestSupport.h"

using namespace vdr;
using namespace vdr::video;
using namespace imgtest;

namespace
{

// TGA: 18-byte header, optional id and colour map, then the data.
Bytes tga(u32 type, u32 depth, u32 w, u32 h, u32 descriptor, const Bytes& data, u32 idLength = 0, u32 mapLength = 0,
          u32 mapEntryBits = 0)
{
    // The third header byte is the image type: 2 is raw true colour and 10 the same with
    // run-length packets. The colour-map flag before it follows from mapLength, so the two cannot
    // disagree.
    Bytes b = {static_cast<u8>(idLength), static_cast<u8>(mapLength ? 1 : 0), static_cast<u8>(type)};
    put16(b, 0);
    put16(b, mapLength);
    b.push_back(static_cast<u8>(mapEntryBits));
    put16(b, 0);
    put16(b, 0);
    put16(b, w);
    put16(b, h);
    b.push_back(static_cast<u8>(depth));
    b.push_back(static_cast<u8>(descriptor));
    // The id field and colour map are filled with 0x5A rather than zero, so that a loader starting
    // to read pixels too early yields values the tests can tell apart. An id of 3 and a map of 2
    // entries of 24 bits give 3 + 2 * 3 = 9 such bytes.
    b.insert(b.end(), idLength + mapLength * (mapEntryBits / 8), 0x5A);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// BMP with a 40-byte information header; palette entries are 0x00RRGGBB.
Bytes bmp(s32 w, s32 h, u32 bpp, u32 compression, const std::vector<u32>& palette, const Bytes& data,
          u32 dataSizeField = 0)
{
    Bytes b = {'B', 'M'};
    // Pixel data starts after the 14-byte file header, the 40-byte information header and 4 bytes
    // for each palette entry, so two entries put it at 62.
    const u32 offset = 54 + static_cast<u32>(palette.size()) * 4;
    put32(b, offset + static_cast<u32>(data.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<u32>(w));
    // The cast keeps the two's complement bits, so a height of -2 is written as 0xFFFFFFFE and
    // reads back as a signed -2.
    put32(b, static_cast<u32>(h));
    put16(b, 1);
    put16(b, bpp);
    put32(b, compression);
    put32(b, dataSizeField);
    put32(b, 0);
    put32(b, 0);
    put32(b, static_cast<u32>(palette.size()));
    put32(b, 0);
    for (u32 p : palette)
        put32(b, p);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// PCX: 128-byte header, encoded data, optional 0x0C and 768-byte palette.
Bytes pcx(u32 bpp, u32 planes, u32 w, u32 h, u32 bytesPerLine, const Bytes& data, const Bytes& palette = {})
{
    Bytes b = {10, 5, 1, static_cast<u8>(bpp)};
    put16(b, 0);
    put16(b, 0);
    // The header stores the corners of a window, both inclusive. With the upper left corner at 0,
    // 0, a width of 3 is written as 2.
    put16(b, w - 1);
    put16(b, h - 1);
    // Zeros fill the fields up to offset 65, where the plane count belongs. The line length
    // follows at 66, and the second resize pads the header to its full 128 bytes.
    b.resize(65, 0);
    b.push_back(static_cast<u8>(planes));
    put16(b, bytesPerLine);
    b.resize(128, 0);
    b.insert(b.end(), data.begin(), data.end());
    if (!palette.empty()) {
        b.push_back(0x0C);
        b.insert(b.end(), palette.begin(), palette.end());
    }
    return b;
}

// PSD: 26-byte header, three empty sections, compression, data.
Bytes psd(u32 channels, u32 w, u32 h, u32 depth, u32 mode, u32 compression, const Bytes& data, u32 version = 1)
{
    Bytes b = {'8', 'B', 'P', 'S'};
    // Numbers in this format are big-endian, hence the putBE helpers here in place of the put ones
    // used above.
    putBE16(b, version);
    b.insert(b.end(), 6, 0);
    putBE16(b, channels);
    // Height comes before width in this header, the reverse of the parameter order.
    putBE32(b, h);
    putBE32(b, w);
    putBE16(b, depth);
    putBE16(b, mode);
    // These are the lengths of the colour mode, image resource and layer sections, at offsets 26,
    // 30 and 34. The bad-file test patches the second one by its offset, so the layout must stay
    // as it is.
    for (int i = 0; i < 3; ++i)
        putBE32(b, 0);
    putBE16(b, compression);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

} // namespace

TEST(ImageLoaders, ExtensionTests)
{
    LoaderPtr bmpL(createImageLoaderBMP()), jpgL(createImageLoaderJPG()), tgaL(createImageLoaderTGA()),
        psdL(createImageLoaderPSD()), pcxL(createImageLoaderPCX()), pngL(createImageLoaderPNG()),
        ppmL(createImageLoaderPPM());
    // The table borrows raw pointers from the LoaderPtrs above, which have to outlive it.
    struct Case
    {
        IImageLoader* loader;
        const char* name;
        bool expected;
    };
    // The rows pin down how names are matched. All-lower and all-upper spellings pass for BMP and
    // JPG but a mixed one does not, and PPM accepts lower case alone. TGA finds its extension in
    // the middle of "a.tga.old", while PNG insists on the end of the name and answers false for a
    // null name.
    const Case cases[] = {
        {bmpL.get(), "a.bmp", true},      {bmpL.get(), "a.BMP", true},  {bmpL.get(), "a.Bmp", false},
        {jpgL.get(), "x.jpg", true},      {jpgL.get(), "x.JPG", true},  {jpgL.get(), "x.jpeg", false},
        {tgaL.get(), "a.tga.old", true},  {tgaL.get(), "A.TGA", true},  {tgaL.get(), "a.png", false},
        {psdL.get(), "a.psd", true},      {psdL.get(), "a.PSD", true},  {pcxL.get(), "a.PCX", true},
        {pcxL.get(), "a.pcx", true},      {pngL.get(), "t.PNG", true},  {pngL.get(), "t.png", true},
        {pngL.get(), "t.png.old", false}, {pngL.get(), nullptr, false}, {ppmL.get(), "a.pgm", true},
        {ppmL.get(), "a.pbm", true},      {ppmL.get(), "a.ppm", true},  {ppmL.get(), "a.PPM", false},
    };
    // One entry has a null name, and streaming a null char pointer is not allowed, so the message
    // substitutes a word for it.
    for (const Case& c : cases)
        EXPECT_EQ(c.loader->isALoadableFileExtension(c.name), c.expected) << (c.name ? c.name : "null");
}

TEST(ImageLoaders, ContentTests)
{
    LoaderPtr bmpL(createImageLoaderBMP()), jpgL(createImageLoaderJPG()), tgaL(createImageLoaderTGA()),
        psdL(createImageLoaderPSD()), pcxL(createImageLoaderPCX()), ppmL(createImageLoaderPPM());
    // The answer is kept in a local because the file is dropped before returning. The bytes belong
    // to the caller and have to live until then.
    auto check = [](IImageLoader* l, const Bytes& b) {
        io::IReadFile* f = io::createMemoryReadFile(b.data(), static_cast<s32>(b.size()), "c", false);
        const bool r = l->isALoadableFileFormat(f);
        f->drop();
        return r;
    };
    EXPECT_TRUE(check(bmpL.get(), text("BMxx")));
    EXPECT_FALSE(check(bmpL.get(), text("B")));
    Bytes jfif = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    EXPECT_TRUE(check(jpgL.get(), jfif));
    // Eight bytes end after "JF", so the signature that starts at offset 6 is cut in half.
    EXPECT_FALSE(check(jpgL.get(), Bytes(jfif.begin(), jfif.begin() + 8)));
    // The footer is 26 bytes: two 4-byte offsets, then an 18-byte signature with its dot and
    // closing zero. Removing the first byte below leaves the signature whole but the file one byte
    // short of a footer.
    Bytes footer(8, 0);
    footer.insert(footer.end(),
                  {'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O', 'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0});
    EXPECT_TRUE(check(tgaL.get(), footer));
    EXPECT_FALSE(check(tgaL.get(), Bytes(footer.begin() + 1, footer.end())));
    EXPECT_TRUE(check(psdL.get(), text("8BPS")));
    EXPECT_TRUE(check(pcxL.get(), Bytes{10}));
    EXPECT_FALSE(check(pcxL.get(), Bytes{}));
    EXPECT_TRUE(check(ppmL.get(), text("P6")));
    EXPECT_FALSE(check(ppmL.get(), text("P7")));
}

TEST(TgaLoader, DepthsOrientationAndPackets)
{
    LoaderPtr loader(createImageLoaderTGA());

    // 24 bits, rows stored top to bottom: bytes reversed per pixel.
    ImagePtr top(load(loader.get(), tga(2, 24, 1, 2, 0x20, {0x10, 0x20, 0x30, 1, 2, 3})));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->getColorFormat(), ECF_R8G8B8);
    // The file holds blue, green, red, so 0x10, 0x20, 0x30 reads as red 0x30, green 0x20 and blue
    // 0x10, with alpha filled in as 0xFF.
    EXPECT_EQ(top->getPixel(0, 0).color, 0xFF302010u);
    // Descriptor 0: the file's first row is the last.
    ImagePtr bottom(load(loader.get(), tga(2, 24, 1, 2, 0, {0x10, 0x20, 0x30, 1, 2, 3})));
    EXPECT_EQ(bottom->getPixel(0, 1).color, 0xFF302010u);

    // 32 and 16 bits copy their words; an id field and a colour map are skipped.
    ImagePtr w32(load(loader.get(), tga(2, 32, 1, 1, 0x28, {0x30, 0x20, 0x10, 0x80}, 3, 2, 24)));
    ASSERT_TRUE(w32);
    // The bytes 30 20 10 80 form the little-endian word 0x80102030, alpha on top. Nine filler
    // bytes lie before them, so starting at the wrong offset would show 0x5A in the result.
    EXPECT_EQ(word32(w32.get(), 0, 0), 0x80102030u);
    ImagePtr w16(load(loader.get(), tga(2, 16, 1, 1, 0x21, {0xFF, 0x7F})));
    EXPECT_EQ(w16->getColorFormat(), ECF_A1R5G5B5);
    EXPECT_EQ(word16(w16.get(), 0, 0), 0x7FFF);

    // Run-length: 0x83 repeats one pixel four times; 0x01 brings two raw
    // pixels; a packet passing the end is cut.
    ImagePtr rle(load(loader.get(), tga(10, 16, 7, 1, 0x20, {0x83, 0x34, 0x12, 0x01, 1, 0, 2, 0, 0x85, 9, 0})));
    // The packets add up to more than the 7 pixels: 4 of 0x1234, then 1 and 2, then 0x85, which
    // asks for 6 of value 9. One place is left, at x = 6, and the other five are discarded.
    ASSERT_TRUE(rle);
    EXPECT_EQ(word16(rle.get(), 0, 0), 0x1234);
    EXPECT_EQ(word16(rle.get(), 3, 0), 0x1234);
    EXPECT_EQ(word16(rle.get(), 4, 0), 1);
    EXPECT_EQ(word16(rle.get(), 5, 0), 2);
    EXPECT_EQ(word16(rle.get(), 6, 0), 9);
}

namespace
{
// A file read through read() alone, as a file on disk is.
class StreamOnlyFile : public io::IReadFile
{
public:
    explicit StreamOnlyFile(const Bytes& bytes) : Data(bytes) {}
    s32 read(void* buffer, u32 size) override
    {
        // The subtraction cannot wrap, because seek() and this method both keep Pos at or below
        // the size. At the end of the data the result is a short count, down to 0, rather than an
        // error.
        const size_t n = std::min<size_t>(size, Data.size() - Pos);
        std::memcpy(buffer, Data.data() + Pos, n);
        Pos += n;
        return static_cast<s32>(n);
    }
    bool seek(s32 to, bool relative) override
    {
        // The sum is formed in 64 bits so a large relative step cannot overflow. A target outside
        // the data leaves Pos unchanged, while one exactly at the end is accepted.
        const s64 at = relative ? static_cast<s64>(Pos) + to : to;
        if (at < 0 || at > static_cast<s64>(Data.size()))
            return false;
        Pos = static_cast<size_t>(at);
        return true;
    }
    s32 getSize() const override { return static_cast<s32>(Data.size()); }
    s32 getPos() const override { return static_cast<s32>(Pos); }
    const c8* getFileName() const override { return "stream"; }

private:
    Bytes Data;
    size_t Pos = 0;
};
} // namespace

// Random pictures of every depth, stored both ways up, raw and run-length
// with packets running on across rows, loaded from memory and from a
// stream, against the plain reading: expand every packet, put the rows in
// place, turn 24-bit pixels to red first.
TEST(TgaLoader, EveryDepthAndOrientationMatchesThePlainReading)
{
    LoaderPtr loader(createImageLoaderTGA());
    // A fixed seed makes every run produce the same pictures, so a failure can be repeated.
    u32 seed = 99;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after very few steps, so the upper half of the
        // state is used. The multiplication wraps by design, which is defined for unsigned types.
        return seed >> 16;
    };
    for (u32 depth : {16u, 24u, 32u})
        for (u32 type : {2u, 10u})
            for (u32 descriptor : {0u, 0x20u})
                for (const auto& size : {std::make_pair(1u, 1u), std::make_pair(5u, 3u), std::make_pair(37u, 9u)}) {
                    const u32 w = size.first, h = size.second, bpp = depth / 8;
                    Bytes expanded, data;
                    while (expanded.size() < static_cast<size_t>(w) * h * bpp) {
                        // A packet header has seven bits for count - 1, which limits it to 128
                        // pixels. Type 2 has no packets, so there the count merely sizes a batch
                        // of random pixels.
                        const u32 count = 1 + next() % (type == 10 ? 128 : 1000);
                        const bool run = type == 10 && next() % 2;
                        if (type == 10)
                            data.push_back(static_cast<u8>((run ? 0x80 : 0) | (count - 1)));
                        Bytes pixel(bpp);
                        for (u32 i = 0; i < count; ++i) {
                            // A run draws one pixel, stores it once and repeats it in the expanded
                            // copy; a raw packet draws and stores a new pixel for each step.
                            // Expanded therefore grows by count pixels either way, while data
                            // grows by one pixel or by count.
                            if (!run || i == 0)
                                for (u8& b : pixel)
                                    b = static_cast<u8>(next());
                            if (!run || i == 0)
                                data.insert(data.end(), pixel.begin(), pixel.end());
                            expanded.insert(expanded.end(), pixel.begin(), pixel.end());
                        }
                    }
                    // A raw file holds just the pixels; a packet may pass the end.
                    expanded.resize(static_cast<size_t>(w) * h * bpp);
                    // Run-length data is left uncut, so its last packet may describe pixels beyond
                    // the picture, and the loader has to stop by itself.
                    if (type == 2)
                        data.resize(expanded.size());
                    const size_t row = static_cast<size_t>(w) * bpp;
                    Bytes want(expanded.size());
                    // With descriptor 0 the first row of the file lands at the bottom: for a
                    // height of 3, rows 0, 1, 2 go to 2, 1, 0. Rows are taken from the expanded
                    // bytes, so packets that crossed a row edge need no special care here.
                    for (u32 y = 0; y < h; ++y)
                        std::memcpy(&want[(descriptor ? y : h - 1 - y) * row], &expanded[y * row], row);
                    if (depth == 24)
                        for (size_t i = 0; i < want.size(); i += 3)
                            std::swap(want[i], want[i + 2]);

                    const Bytes file = tga(type, depth, w, h, descriptor, data);
                    StreamOnlyFile stream(file);
                    // The same bytes are loaded twice, once through load() and once through the
                    // stream, so both ways of reading are held to the same result.
                    ImagePtr images[] = {load(loader.get(), file), ImagePtr(loader->loadImage(&stream))};
                    for (ImagePtr& image : images) {
                        ASSERT_TRUE(image) << depth << " bits, type " << type;
                        // The picture is compared as one block, which relies on image rows lying
                        // without padding. A row of 37 pixels at 24 bits is 111 bytes, so any
                        // alignment of rows would show up here.
                        const u8* got = static_cast<const u8*>(image->lock());
                        EXPECT_TRUE(std::equal(want.begin(), want.end(), got))
                            << depth << " bits, type " << type << ", descriptor " << descriptor << ", " << w << "x"
                            << h;
                        image->unlock();
                    }
                }
}

TEST(TgaLoader, BadFilesGiveNullAndALogLine)
{
    LoaderPtr loader(createImageLoaderTGA());
    Bytes idPastEnd = tga(2, 24, 1, 1, 0, {1, 2, 3});
    // Byte 0 is the id length. The file has 21 bytes, so an id of 200 would put the pixels at 218.
    idPastEnd[0] = 200;
    struct Case
    {
        const char* what;
        Bytes file;
        const char* message;
    };
    // Several sizes sit on an edge. 65535 * 65535 * 4 bytes does not fit in 32 bits, and 4 by 4 at
    // 24 bits needs 48 bytes where 47 are given. Packet 0x8F covers all 16 pixels but has two of
    // its three colour bytes, and the colour map claims 65535 entries of 4 bytes.
    const Case cases[] = {
        {"type 1", tga(1, 8, 1, 1, 0, {0}), "Unsupported TGA file type"},
        {"8-bit true colour", tga(2, 8, 1, 1, 0, {0}), "Unsupported TGA format"},
        {"short header", Bytes(10, 0), "too short"},
        {"huge size, little data", tga(2, 32, 65535, 65535, 0, Bytes(64, 1)), "too short"},
        {"huge run-length image", tga(10, 32, 65535, 65535, 0, {0xFF, 1, 2, 3, 4}), "too short"},
        {"truncated pixels", tga(2, 24, 4, 4, 0, Bytes(47, 1)), "too short"},
        {"truncated packets", tga(10, 24, 4, 4, 0, {0x8F, 1, 2}), "too short"},
        {"raw packet past the file", tga(10, 24, 4, 4, 0, {0x7F, 1, 2, 3}), "too short"},
        {"id field past the file", idPastEnd, "ends inside"},
        {"colour map past the file", Bytes{0, 1, 2, 0, 0, 0xFF, 0xFF, 32, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0},
         "ends inside"},
        {"no pixels", tga(2, 24, 0, 5, 0, {}), "no pixels"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps a line logged by an earlier file from satisfying a
        // later check.
        LogRecorder log;
        EXPECT_FALSE(load(loader.get(), c.file)) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what << ": " << log.all();
    }
}

TEST(BmpLoader, DepthsAndPalettes)
{
    LoaderPtr loader(createImageLoaderBMP());

    // 16 bits: 0x7FFF keeps its clear alpha bit; rows padded to 4 bytes; the
    // file's first row is the bottom row.
    ImagePtr b16(load(loader.get(), bmp(1, 2, 16, 0, {}, {0xFF, 0x7F, 0, 0, 0x00, 0x80, 0, 0})));
    ASSERT_TRUE(b16);
    EXPECT_EQ(b16->getColorFormat(), ECF_A1R5G5B5);
    EXPECT_EQ(word16(b16.get(), 0, 1), 0x7FFF);
    EXPECT_EQ(word16(b16.get(), 0, 0), 0x8000);

    // A negative height stores the rows top to bottom.
    ImagePtr down(load(loader.get(), bmp(1, -2, 16, 0, {}, {0xFF, 0x7F, 0, 0, 0x00, 0x80, 0, 0})));
    ASSERT_TRUE(down);
    EXPECT_EQ(word16(down.get(), 0, 0), 0x7FFF);

    // 24 bits reversed, 32 bits copied.
    ImagePtr b24(load(loader.get(), bmp(1, 1, 24, 0, {}, {0x30, 0x20, 0x10, 0})));
    EXPECT_EQ(b24->getPixel(0, 0).color, 0xFF102030u);
    ImagePtr b32(load(loader.get(), bmp(1, 1, 32, 0, {}, {0x30, 0x20, 0x10, 0x40})));
    EXPECT_EQ(word32(b32.get(), 0, 0), 0x40102030u);

    // 4 bits with a palette: every alpha bit set. Index 3 lies beyond the
    // two-entry palette and reads black.
    ImagePtr b4(load(loader.get(), bmp(3, 1, 4, 0, {0x00FF0000, 0x000000FF}, {0x10, 0x30, 0, 0})));
    // The high nibble comes first, so 0x10 0x30 holds the indices 1, 0, 3. They give blue 0x801F,
    // red 0xFC00 and, past the palette, black with its alpha bit.
    ASSERT_TRUE(b4);
    EXPECT_EQ(word16(b4.get(), 0, 0), 0x801F);
    EXPECT_EQ(word16(b4.get(), 1, 0), 0xFC00);
    EXPECT_EQ(word16(b4.get(), 2, 0), 0x8000);

    // 1 bit: set bits white, clear bits black, palette ignored.
    ImagePtr b1(load(loader.get(), bmp(9, 1, 1, 0, {0x00FF0000, 0x0000FF00}, {0x80, 0x80, 0, 0})));
    // Nine pixels need two bytes, with the highest bit leftmost: x = 0 is the top bit of the first
    // 0x80 and x = 8 that of the second. The red and green palette makes any use of it visible.
    ASSERT_TRUE(b1);
    EXPECT_EQ(word16(b1.get(), 0, 0), 0xFFFF);
    EXPECT_EQ(word16(b1.get(), 1, 0), 0x8000);
    EXPECT_EQ(word16(b1.get(), 8, 0), 0xFFFF);
}

TEST(BmpLoader, RunLengthCodes)
{
    LoaderPtr loader(createImageLoaderBMP());
    const std::vector<u32> palette = {0x00000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    // One alpha bit sits above five bits each of red, green and blue, so full red is 0x8000 +
    // 0x7C00 = 0xFC00.
    const u16 black = 0x8000, red = 0xFC00, green = 0x83E0, blue = 0x801F;

    // 8 bits, 5 by 3 (rows of 8 bytes), bottom row first: a run of 3 red,
    // end of line; a literal of 3 (padded to 4 bytes), end of line; a delta
    // of (1, 0), a run of 2 blue, end of bitmap.
    const Bytes rle8 = {3, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 0, 2, 3, 0, 1};
    ImagePtr i8(load(loader.get(), bmp(5, 3, 8, 1, palette, rle8)));
    ASSERT_TRUE(i8);
    EXPECT_EQ(word16(i8.get(), 0, 2), red);
    EXPECT_EQ(word16(i8.get(), 2, 2), red);
    // No code writes x = 3 in this row, nor x = 0 in the last row, which the delta steps over.
    // Such pixels read as index 0, black in this palette.
    EXPECT_EQ(word16(i8.get(), 3, 2), black);
    EXPECT_EQ(word16(i8.get(), 0, 1), green);
    EXPECT_EQ(word16(i8.get(), 1, 1), blue);
    EXPECT_EQ(word16(i8.get(), 2, 1), red);
    EXPECT_EQ(word16(i8.get(), 0, 0), black);
    EXPECT_EQ(word16(i8.get(), 1, 0), blue);
    EXPECT_EQ(word16(i8.get(), 2, 0), blue);

    // 4 bits, 6 by 1: a run of 3 alternating 1 and 2, then a literal of 3
    // nibbles (3, 1, 2) carrying on in the same byte.
    const Bytes rle4 = {3, 0x12, 0, 3, 0x31, 0x20, 0, 1};
    ImagePtr i4(load(loader.get(), bmp(6, 1, 4, 2, palette, rle4)));
    ASSERT_TRUE(i4);
    // The run takes the nibbles of 0x12 in turn, giving 1, 2, 1. It ends on an odd count, so the
    // literal begins in the low half of a byte already begun.
    EXPECT_EQ(word16(i4.get(), 0, 0), red);
    EXPECT_EQ(word16(i4.get(), 1, 0), green);
    EXPECT_EQ(word16(i4.get(), 2, 0), red);
    EXPECT_EQ(word16(i4.get(), 3, 0), blue);
    EXPECT_EQ(word16(i4.get(), 4, 0), red);
    EXPECT_EQ(word16(i4.get(), 5, 0), green);

    // Runs that cross the end of the pixels are dropped there.
    ImagePtr over(load(loader.get(), bmp(2, 1, 8, 1, palette, {255, 1, 0, 255, 0, 255, 2, 2, 255, 0, 9, 1, 1, 1})));
    // The first code asks for 255 pixels where the row holds 2, and the literal of 255 after it
    // has only ten bytes left in the file. The picture must still load, with the pixels set by the
    // first run.
    ASSERT_TRUE(over);
    EXPECT_EQ(word16(over.get(), 1, 0), red);
}

TEST(BmpLoader, BadFilesGiveNullAndALogLine)
{
    LoaderPtr loader(createImageLoaderBMP());
    Bytes offsetPastEnd = bmp(1, 1, 24, 0, {}, {1, 2, 3, 0});
    // Bytes 10 to 13 hold the offset of the pixels, low byte first. Changing 54 to 0x7F0000F0
    // keeps it positive as a signed number but far beyond the file.
    offsetPastEnd[10] = 0xF0;
    offsetPastEnd[13] = 0x7F;
    Bytes coreHeader = bmp(1, 1, 24, 0, {}, {1, 2, 3, 0});
    // Byte 14 is the low byte of the information header's size, which turns from 40 into 12.
    coreHeader[14] = 12;
    struct Case
    {
        const char* what;
        Bytes file;
        const char* message;
    };
    // INT32_MIN has no positive counterpart, so it cannot be treated like the valid negative
    // heights. In the huge raw case one padded row alone takes 402653184 bytes, and the truncated
    // one needs 4 rows of 12 bytes, one more than it has.
    const Case cases[] = {
        {"compression 3", bmp(1, 1, 16, 3, {}, {0, 0, 0, 0}), "Compression mode not supported."},
        {"not BM", text(std::string(60, 'x')), "Not a BMP"},
        {"short header", text("BM"), "too short"},
        {"huge, little data", bmp(0x7FFFFFF, 0x7FFFFFF, 24, 0, {}, Bytes(16, 0)), "too short"},
        {"huge run-length image", bmp(0x7FFFFFF, 0x7FFF, 8, 1, {1, 2}, {0, 1}), "too short"},
        {"truncated pixels", bmp(4, 4, 24, 0, {}, Bytes(47, 0)), "too short"},
        {"RLE on 24 bits", bmp(1, 1, 24, 1, {}, {0, 1}), "does not match"},
        {"2 bits", bmp(1, 1, 2, 0, {}, {0, 0, 0, 0}), "bits per pixel"},
        {"offset past the end", offsetPastEnd, "outside the file"},
        {"core header", coreHeader, "not supported"},
        {"negative width", bmp(-4, 1, 24, 0, {}, Bytes(16, 0)), "no pixels"},
        {"most negative height", bmp(1, INT32_MIN, 24, 0, {}, Bytes(16, 0)), "no pixels"},
    };
    for (const Case& c : cases) {
        LogRecorder log;
        EXPECT_FALSE(load(loader.get(), c.file)) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what << ": " << log.all();
    }
}

TEST(PcxLoader, PaletteAndTrueColour)
{
    LoaderPtr loader(createImageLoaderPCX());
    // The palette holds 256 entries of red, green and blue, so entry i starts at 3 * i.
    Bytes palette(768, 0);
    palette[3] = 0xFF;     // entry 1 red
    palette[6 + 2] = 0xFF; // entry 2 blue
    // 3 by 2, 4 bytes per line (one byte of padding): a run of 3 index 1
    // (0xC3), a pad byte, then 2, 1, 2 and a pad byte.
    ImagePtr pal(load(loader.get(), pcx(8, 1, 3, 2, 4, {0xC3, 1, 0, 2, 1, 2, 0}, palette)));
    // A byte with its two top bits set is a count in the low six bits, so 0xC3 1 expands to 1, 1,
    // 1. Pixel (2, 0) is the last of that run, and (0, 1) is right only if the pad byte was
    // skipped.
    ASSERT_TRUE(pal);
    EXPECT_EQ(pal->getColorFormat(), ECF_A1R5G5B5);
    EXPECT_EQ(word16(pal.get(), 2, 0), 0xFC00);
    EXPECT_EQ(word16(pal.get(), 0, 1), 0x801F);

    // Three planes: red, green and blue lines in turn.
    ImagePtr planar(load(loader.get(), pcx(8, 3, 2, 1, 2, {10, 11, 20, 21, 30, 31})));
    ASSERT_TRUE(planar);
    EXPECT_EQ(planar->getColorFormat(), ECF_R8G8B8);
    // The second pixel takes the second byte of each line: 11, 21 and 31, or 0x0B, 0x15 and 0x1F.
    EXPECT_EQ(planar->getPixel(1, 0).color, 0xFF0B151Fu);

    // One 24-bit plane: bytes copied as they are.
    ImagePtr packed(load(loader.get(), pcx(24, 1, 1, 1, 3, {1, 2, 3})));
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->getPixel(0, 0).color, 0xFF010203u);
}

TEST(PcxLoader, BadFilesGiveNullAndALogLine)
{
    LoaderPtr loader(createImageLoaderPCX());
    struct Case
    {
        const char* what;
        Bytes file;
        const char* message;
    };
    // The run at the end has a count but no value byte after it. The 20-byte file begins with a
    // valid 10, so it is its length that must be noticed, and the huge picture offers 200 bytes
    // that are themselves all run codes.
    const Case cases[] = {
        {"4 bits", pcx(4, 1, 2, 2, 2, {0, 0, 0, 0}), "Unsupported bits per pixel in PCX file."},
        {"four planes", pcx(8, 4, 2, 2, 2, Bytes(16, 0)), "planes"},
        {"lines shorter than the image", pcx(8, 3, 8, 1, 2, Bytes(6, 0)), "shorter"},
        {"no palette", pcx(8, 1, 2, 1, 2, {0, 0}), "palette"},
        {"truncated pixels", pcx(24, 1, 4, 4, 12, {1, 2, 3}), "too short"},
        {"run at the end", pcx(24, 1, 1, 1, 3, {0xC3}), "too short"},
        {"huge", pcx(8, 3, 65535, 65535, 0xFFFF, Bytes(200, 0xFF)), "too short"},
        {"no header", Bytes(20, 10), "too short"},
    };
    for (const Case& c : cases) {
        LogRecorder log;
        EXPECT_FALSE(load(loader.get(), c.file)) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what << ": " << log.all();
    }
}

TEST(PsdLoader, RawAndPackBits)
{
    LoaderPtr loader(createImageLoaderPSD());
    // Raw, 3 channels, 2 by 1: planes red, green, blue; alpha stays opaque.
    ImagePtr raw(load(loader.get(), psd(3, 2, 1, 8, 3, 0, {1, 2, 3, 4, 5, 6})));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->getColorFormat(), ECF_A8R8G8B8);
    // The planes are 1 2, 3 4 and 5 6, so the first pixel collects 1, 3, 5 and the second 2, 4, 6.
    EXPECT_EQ(word32(raw.get(), 0, 0), 0xFF010305u);
    EXPECT_EQ(word32(raw.get(), 1, 0), 0xFF020406u);

    // Raw with 4 channels: the fourth is alpha.
    ImagePtr raw4(load(loader.get(), psd(4, 1, 1, 8, 3, 0, {1, 2, 3, 0x80})));
    ASSERT_TRUE(raw4);
    EXPECT_EQ(word32(raw4.get(), 0, 0), 0x80010203u);

    // PackBits, 4 channels, 3 by 1: a repeat (-2: three times), literals, and
    // a run longer than the row, which the row bounds.
    Bytes rows;
    // Packed data starts with a table of 16-bit lengths, one per row of each channel. The four
    // lengths add up to the 12 bytes that follow.
    for (u32 n : {2, 4, 3, 3})
        putBE16(rows, n);
    const Bytes packed = {0xFE, 0x11, 2, 0x21, 0x22, 0x23, 0x80, 0x00, 0x31, 0x81, 0x40, 0x00};
    rows.insert(rows.end(), packed.begin(), packed.end());
    ImagePtr rle(load(loader.get(), psd(4, 3, 1, 8, 3, 1, rows)));
    ASSERT_TRUE(rle);
    // Red is 0xFE 0x11, three times 0x11, and green three literals. In blue, 0x80 does nothing and
    // one literal 0x31 follows, leaving the other two pixels at 0. Alpha's 0x81 asks for 128
    // copies of 0x40, of which three fit. Hence 0x40112131 at x = 0 and 0x40112300 at x = 2.
    EXPECT_EQ(word32(rle.get(), 0, 0), 0x40112131u);
    EXPECT_EQ(word32(rle.get(), 2, 0), 0x40112300u);

    // Five channels: the fourth is skipped and the fifth is alpha.
    ImagePtr five(load(loader.get(), psd(5, 1, 1, 8, 3, 0, {1, 2, 3, 9, 0x70})));
    ASSERT_TRUE(five);
    EXPECT_EQ(word32(five.get(), 0, 0), 0x70010203u);
}

TEST(PsdLoader, BadFilesGiveNullAndALogLine)
{
    LoaderPtr loader(createImageLoaderPSD());
    Bytes badSection = psd(3, 1, 1, 8, 3, 0, {1, 2, 3});
    badSection[26 + 4 + 3] = 200; // image resources longer than the file
    struct Case
    {
        const char* what;
        Bytes file;
        const char* message;
    };
    // The messages that end in a newline are matched with it. Twelve row lengths need 24 bytes
    // where the short table has 10, and the row past the end claims 0x7FFF bytes with one present.
    // The raw case with 3 planes of 4 by 4 lacks 8 of its 48 bytes.
    const Case cases[] = {
        {"16 bits", psd(3, 1, 1, 16, 3, 0, Bytes(6, 0)), "Unsupported PSD color mode or depth.\n"},
        {"CMYK", psd(4, 1, 1, 8, 4, 0, Bytes(4, 0)), "Unsupported PSD color mode or depth.\n"},
        {"version 2", psd(3, 1, 1, 8, 3, 0, Bytes(3, 0), 2), "Unsupported PSD file version"},
        {"compression 2", psd(3, 1, 1, 8, 3, 2, Bytes(3, 0)), "Unsupported psd compression mode.\n"},
        {"section past the end", badSection, "Error seeking file pos to layer and mask.\n"},
        {"huge raw", psd(3, 0x7FFFFFFF, 0x7FFFFFFF, 8, 3, 0, Bytes(30, 0)), "Error reading color channel\n"},
        {"truncated raw", psd(3, 4, 4, 8, 3, 0, Bytes(40, 0)), "Error reading color channel\n"},
        {"huge PackBits", psd(3, 0x7FFFFFFF, 0x7FFF, 8, 3, 1, Bytes(30, 0)), "Error reading rle rows\n"},
        {"short row table", psd(3, 1, 4, 8, 3, 1, Bytes(10, 0)), "Error reading rle rows\n"},
        // 65535 channels of 32767 rows: a 4 GB row table named by 512 bytes.
        {"row table past the end", psd(0xFFFF, 1, 0x7FFF, 8, 3, 1, Bytes(512, 0)), "Error reading rle rows\n"},
        {"rows past the end", psd(1, 1, 1, 8, 3, 1, {0x7F, 0xFF, 1}), "Error reading rle rows\n"},
        {"no channels", psd(0, 1, 1, 8, 3, 0, {}), "no pixels"},
        {"not PSD", text(std::string(30, 'x')), "Not a PSD"},
    };
    for (const Case& c : cases) {
        LogRecorder log;
        EXPECT_FALSE(load(loader.get(), c.file)) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what << ": " << log.all();
    }
}

TEST(PpmLoader, AllSixForms)
{
    LoaderPtr loader(createImageLoaderPPM());
    auto wordAt = [](IImage* i, u32 x) { return word32(i, x, 0); };

    ImagePtr p3(load(loader.get(), text("P3\n1 1\n255\n10 20 30\n")));
    ASSERT_TRUE(p3);
    EXPECT_EQ(p3->getColorFormat(), ECF_A8R8G8B8);
    EXPECT_EQ(wordAt(p3.get(), 0), 0xFF0A141Eu);

    // Comments, a '#' inside a token, samples modulo 256.
    ImagePtr p2(load(loader.get(), text("P2 # grey\n2 1 #c\n255\n258 1#x\n7\n")));
    ASSERT_TRUE(p2);
    // 258 modulo 256 is 2. In "1#x" the comment vanishes together with its line end, so the 1
    // joins the 7 on the next line to make 17, or 0x11.
    EXPECT_EQ(wordAt(p2.get(), 0), 0xFF020202u);
    EXPECT_EQ(wordAt(p2.get(), 1), 0xFF111111u);

    // Raw samples that look like white space or a comment are pixels.
    Bytes p5 = text("P5\n3 1\n255\n");
    p5.insert(p5.end(), {0x0A, 0x20, '#'});
    ImagePtr g5(load(loader.get(), p5));
    ASSERT_TRUE(g5);
    // One white-space byte ends the header. Skipping more would swallow the samples 0x0A and 0x20
    // and shift the rest.
    EXPECT_EQ(wordAt(g5.get(), 0), 0xFF0A0A0Au);
    EXPECT_EQ(wordAt(g5.get(), 2), 0xFF232323u);

    Bytes p6 = text("P6 1 1 255\n");
    p6.insert(p6.end(), {9, 8, 7});
    ImagePtr c6(load(loader.get(), p6));
    ASSERT_TRUE(c6);
    EXPECT_EQ(wordAt(c6.get(), 0), 0xFF090807u);

    // Bitmaps: a set bit is black. Plain bits with or without spaces.
    for (const char* plain : {"P1\n10 1\n1 0 1 0 0 0 0 0 0 1\n", "P1\n10 1\n1010000001\n"}) {
        ImagePtr p1(load(loader.get(), text(plain)));
        ASSERT_TRUE(p1) << plain;
        EXPECT_EQ(word16(p1.get(), 0, 0), 0x8000);
        EXPECT_EQ(word16(p1.get(), 1, 0), 0xFFFF);
        EXPECT_EQ(word16(p1.get(), 9, 0), 0x8000);
    }
    Bytes p4 = text("P4\n10 2\n");
    p4.insert(p4.end(), {0x80, 0x40, 0x00, 0xC0});
    ImagePtr b4(load(loader.get(), p4));
    // Each row starts on a new byte, so 10 pixels take two. Row 0 is 0x80 0x40, setting x = 0 and
    // x = 9; row 1 is 0x00 0xC0, setting x = 8 and x = 9.
    ASSERT_TRUE(b4);
    EXPECT_EQ(word16(b4.get(), 0, 0), 0x8000);
    EXPECT_EQ(word16(b4.get(), 9, 0), 0x8000);
    EXPECT_EQ(word16(b4.get(), 8, 0), 0xFFFF);
    EXPECT_EQ(word16(b4.get(), 8, 1), 0x8000);
}

TEST(PpmLoader, BadFilesGiveNullAndALogLine)
{
    LoaderPtr loader(createImageLoaderPPM());
    struct Case
    {
        const char* what;
        Bytes file;
        const char* message;
    };
    // The numbers of eleven digits do not fit in 32 bits and count as no pixels, while 2000000000
    // fits and fails for lack of data. In the wrapping case the 60 digits are more than the
    // wrapped 44, so a size check done in plain 64-bit arithmetic would let it through.
    const Case cases[] = {
        {"16-bit samples", text("P6\n1 1\n65535\n\x01\x02\x03\x04\x05\x06"), "more than 8 bits"},
        {"11 bytes", text("P3\n1 1\n255\n"), "too short"},
        {"P7", text("P7\n1 1\n255\n1 2 3"), "Not a PNM"},
        {"short P6", text("P6\n2 2\n255\n0123456789"), "too short"},
        {"short P3", text("P3\n2 2\n255\n1 2 3 4 5 6"), "too short"},
        {"huge", text("P5\n99999999999 99999999999\n255\n0123"), "no pixels"},
        {"huge but valid numbers", text("P4\n2000000000 2000000000\n"), "too short"},
        // Six bytes a pixel for this size wrap to 44 in 64 bits.
        {"size that wraps", text("P3\n1995812906 1540453685\n255\n" + std::string(60, '1')), "too short"},
        {"zero width", text("P6\n0 5\n255\n0123456789"), "no pixels"},
    };
    for (const Case& c : cases) {
        LogRecorder log;
        EXPECT_FALSE(load(loader.get(), c.file)) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what << ": " << log.all();
    }
}
