/*
 * Checks the image types, their mip, resample and zoom routines, the TGA writer, the JPEG entry
 * points and the PNG memory macros against values worked out by hand. Most tests fill a small
 * image from a formula, run one routine and read bytes back through scanline or m_data, so row
 * pitch and channel order matter throughout. The written TGA is also read by an outside program
 * when that is installed. The resample tests share the global default_type, which selects the
 * filter and has to be put back after a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "image.h"
#include "image_filters.h"
#include "jpeg.h"
#include "kx_file.h"
#include "png_helper.h"
#include "TestAppFolder.h"
#include "shell_command.h"

using namespace kxswf;

namespace
{
// Builds an image by calling f for each byte. channels must be the bytes per pixel of I, because
// it sets the stride within a row; padding at the end of a row is not written.
template <class I>
std::unique_ptr<I> filled(int32_t w, int32_t h, int32_t channels, uint8_t (*f)(int32_t x, int32_t y, int32_t c))
{
    std::unique_ptr<I> im(new I(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t c = 0; c < channels; ++c)
                scanline(im.get(), y)[x * channels + c] = f(x, y, c);
    return im;
}

std::vector<uint8_t> file_bytes(kx_file* f)
{
    // The current position serves as the length, so call this straight after writing, while the
    // file still stands at its end. The position is moved in the process.
    const int32_t n = f->tell();
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    f->set_position(0);
    f->read_bytes(bytes.data(), n);
    return bytes;
}
} // namespace

TEST(PlayerImage, LayoutOfTheThreeKinds)
{
    // RGB rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and get 16, one pixel
    // takes 3 and gets 4.
    const struct
    {
        int32_t width;
        int32_t rgb_pitch;
    } cases[] = {{5, 16}, {4, 12}, {1, 4}, {0, 0}};
    for (const auto& c : cases) {
        image_rgb rgb(c.width, 2);
        EXPECT_EQ(rgb.m_pitch, c.rgb_pitch) << c.width;
        EXPECT_EQ(rgb.m_type, image_base::RGB);
    }
    std::unique_ptr<image_rgba> rgba(create_rgba(3, 2));
    EXPECT_EQ(rgba->m_pitch, 12);
    EXPECT_EQ(rgba->m_type, image_base::RGBA);
    rgba->set_pixel(2, 1, 1, 2, 3, 4);
    // Pixel 2 of a row starts at byte 2 * 4 = 8, with its channels in the order red, green, blue,
    // alpha.
    EXPECT_EQ(std::memcmp(scanline(rgba.get(), 1) + 8, "\x01\x02\x03\x04", 4), 0);
    std::unique_ptr<image_alpha> alpha(create_alpha(3, 2));
    EXPECT_EQ(alpha->m_pitch, 3);
    alpha->set_pixel(1, 1, 9);
    // Alpha rows have no padding: row 1, column 1 is byte 1 * 3 + 1 = 4.
    EXPECT_EQ(alpha->m_data[4], 9);
    std::unique_ptr<image_rgb> rgb(create_rgb(7, 3));
    // Seven RGB pixels take 21 bytes, padded to 24, so two rows span 48.
    EXPECT_EQ(scanline(rgb.get(), 2) - scanline(rgb.get(), 0), 2 * 24);
}

TEST(PlayerImage, NextMipLevelAveragesTheBoxUnderEachPixel)
{
    // 4 x 2 RGBA: each output pixel is the truncated mean of its 2 x 2 block.
    auto even = filled<image_rgba>(4, 2, 4, [](int32_t x, int32_t y, int32_t c) {
        // The extra 3 in one corner makes the right block sum to 109 in channel 0, mean 27.25,
        // stored as 27. The left block sums to 26, and its mean of 6.5 must become 6, which
        // rounding up would miss.
        return static_cast<uint8_t>(x * 10 + y * 3 + c * 50 + (x == 3 && y == 1 ? 3 : 0));
    });
    make_next_miplevel(even.get());
    EXPECT_EQ(even->m_width, 2);
    EXPECT_EQ(even->m_height, 1);
    EXPECT_EQ(even->m_pitch, 8);
    for (int32_t c = 0; c < 4; ++c) {
        EXPECT_EQ(even->m_data[c], (0 + 10 + 3 + 13 + 4 * c * 50) / 4) << c;
        EXPECT_EQ(even->m_data[4 + c], (20 + 30 + 23 + 36 + 4 * c * 50) / 4) << c;
    }

    // Odd sizes halve with the same box filter, 2 or 3 source pixels a side.
    auto odd = filled<image_rgba>(3, 3, 4,
                                  [](int32_t x, int32_t y, int32_t c) { return static_cast<uint8_t>(x + 3 * y + c); });
    // The whole 3 x 3 image falls under one output pixel: 0 to 8 sum to 36, so the mean is 4, and
    // channel 3 adds 3 to it.
    make_next_miplevel(odd.get());
    EXPECT_EQ(odd->m_width, 1);
    EXPECT_EQ(odd->m_height, 1);
    EXPECT_EQ(odd->m_data[0], 36 / 9);
    EXPECT_EQ(odd->m_data[3], (36 + 27) / 9);

    auto rgb =
        filled<image_rgb>(5, 2, 3, [](int32_t x, int32_t, int32_t c) { return static_cast<uint8_t>(x * 20 + c); });
    // Five columns split into 0-1 and 2-4, so the second pixel averages three. Two RGB pixels take
    // 6 bytes, padded to the pitch of 8.
    make_next_miplevel(rgb.get());
    EXPECT_EQ(rgb->m_width, 2);
    EXPECT_EQ(rgb->m_height, 1);
    EXPECT_EQ(rgb->m_pitch, 8);
    EXPECT_EQ(rgb->m_data[0], (0 + 20) / 2);
    EXPECT_EQ(rgb->m_data[3], (40 + 60 + 80) / 3);
    EXPECT_EQ(rgb->m_data[5], (42 + 62 + 82) / 3);

    auto one = filled<image_rgba>(1, 1, 4, [](int32_t, int32_t, int32_t c) { return static_cast<uint8_t>(7 + c); });
    // A 1 x 1 image is the end of the chain: the size must not drop to 0 and the pixel stays as it
    // is.
    make_next_miplevel(one.get());
    EXPECT_EQ(one->m_width, 1);
    EXPECT_EQ(one->m_height, 1);
    EXPECT_EQ(one->m_data[1], 8);
}

TEST(PlayerImage, WriteTgaHeader)
{
    image_rgba im(2, 1);
    im.set_pixel(0, 0, 10, 20, 30, 40);
    im.set_pixel(1, 0, 50, 60, 70, 80);
    kx_file out(kx_file::memory_buffer);
    write_tga(&out, &im);
    const std::vector<uint8_t> b = file_bytes(&out);
    // An 18-byte header, then two pixels of 4 bytes. Byte 2 is the image type, 12 and 13 the width
    // with the low byte first, and 16 the bits per pixel.
    ASSERT_EQ(b.size(), 18u + 8u);
    EXPECT_EQ(b[2], 2);
    EXPECT_EQ(b[12], 2);
    EXPECT_EQ(b[13], 0);
    EXPECT_EQ(b[16], 32);
    EXPECT_EQ(b[17], 0x28) << "top-left origin, 8 alpha bits";
    // TGA stores blue, green, red, alpha, so 10, 20, 30, 40 comes out as 30, 20, 10, 40.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 18, b.end()), (std::vector<uint8_t>{30, 20, 10, 40, 70, 60, 50, 80}));
}

TEST(PlayerImage, WrittenTgaOpensTheRightWayUpInImageMagick)
{
    if (!have_program("convert"))
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    TestAppFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path("picture.tga");
    const int32_t w = 5, h = 3;
    auto im = filled<image_rgba>(w, h, 4, [](int32_t x, int32_t y, int32_t c) {
        // Red and blue change along x, green and alpha along y, each in its own way, so a flipped
        // picture or swapped channels cannot compare equal.
        const uint8_t v[4] = {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100),
                              static_cast<uint8_t>(200 - x * 10), static_cast<uint8_t>(255 - y * 60)};
        return v[c];
    });
    {
        std::FILE* fp = std::fopen(path.c_str(), "wb");
        ASSERT_NE(fp, nullptr);
        // The enclosing block destroys the kx_file before convert is run, as the output must be
        // complete on disk by then.
        kx_file out(fp, true);
        write_tga(&out, im.get());
    }
    std::string pixels;
    ASSERT_TRUE(run_command("convert '" + path + "' -depth 8 rgba:- 2>/dev/null", &pixels));
    ASSERT_EQ(pixels.size(), static_cast<size_t>(w * h * 4));
    EXPECT_EQ(std::memcmp(pixels.data(), im->m_data, pixels.size()), 0) << "row 0 first, red first, alpha kept";
}

TEST(PlayerImage, AlphaHashAndEqualityIgnoreThePitch)
{
    image_alpha a(3, 2);
    image_alpha b(4, 2);
    // Narrowing the width after construction leaves the pitch at 4, so column 3 becomes padding.
    // It is filled with 99 and 100 below, values that neither comparison nor hash may read.
    b.m_width = 3; // same pixels, wider rows
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            if (x < 3)
                a.set_pixel(x, y, static_cast<uint8_t>(x + 10 * y));
            b.set_pixel(x, y, static_cast<uint8_t>(x < 3 ? x + 10 * y : 99 + y));
        }
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.compute_hash(), b.compute_hash());

    // h = (h * 33) ^ byte, bytes last to first: the width's four bytes from
    // 5381, then the height's, then each row.
    auto step = [](uint32_t h, const std::vector<uint8_t>& bytes) {
        for (size_t i = bytes.size(); i-- > 0;)
            h = (h * 33) ^ bytes[i];
        return h;
    };
    // The width 3 as a little-endian 32-bit value. step goes from the last byte to the first, so
    // the three zeros are mixed in before the 3.
    uint32_t want = step(5381, {3, 0, 0, 0});
    want = step(want, {2, 0, 0, 0});
    want = step(want, {0, 1, 2});
    want = step(want, {10, 11, 12});
    EXPECT_EQ(a.compute_hash(), want);

    b.set_pixel(2, 1, 0);
    EXPECT_FALSE(a == b);
    image_alpha c(3, 1);
    EXPECT_FALSE(a == c);
    // With no rows there are no pixels to compare, so the sizes alone decide.
    image_alpha e0(3, 0), e1(3, 0), e2(2, 0);
    EXPECT_TRUE(e0 == e1);
    EXPECT_FALSE(e0 == e2);
}

TEST(PlayerImageFilters, KernelValues)
{
    const struct
    {
        int index;
        float t, value;
    } cases[] = {
        {0, 0.5f, 1},   {0, -0.5f, 0},       {1, 0.25f, 0.75f},        {1, -1, 0},        {2, 0, 0.75f},
        {2, 1, 0.125f}, {3, 0, 2.0f / 3.0f}, {3, 1.5f, 0.125f / 6.0f}, {4, 0.5f, 0.5f},   {4, 1, 0},
        {5, 0, 1},      {5, 3, 0},           {6, 0, 16.0f / 18},       {6, 1, 1.0f / 18}, {6, 2, 0},
    };
    // Filter 0 counts 0.5 but not -0.5, so a sample halfway between two pixels belongs to one of
    // them only. Filter 1 is 1 - |t|: 0.25 gives 0.75.
    for (const auto& c : cases) {
        EXPECT_NEAR(filter_table[c.index].filter(c.t), c.value, 1e-6f) << c.index << " at " << c.t;
    }
    EXPECT_EQ(filter_table[5].support, 3.0f);
    EXPECT_EQ(default_type, 1);
    // sin(x) / x has no value at 0, so this needs a case of its own. At 0.5 it is sin(pi / 2) /
    // (pi / 2) = 2 / pi.
    EXPECT_EQ(sinc(0), 1.0f);
    EXPECT_NEAR(sinc(0.5f), 2.0f / 3.14159265f, 1e-6f);
    EXPECT_NEAR(Lanczos3_filter(1.0f), 0.0f, 1e-6f);
}

TEST(PlayerImageFilters, ResampleScalesAndClamps)
{
    // Same size: the triangle filter copies.
    auto src = filled<image_rgba>(
        4, 4, 4, [](int32_t x, int32_t y, int32_t c) { return static_cast<uint8_t>(x * 40 + y * 7 + c); });
    image_rgba same(4, 4);
    std::memset(same.m_data, 0, 64);
    // The rectangles name their last pixel, so 0 to 3 covers all four. Clearing the target first
    // makes sure that the 64 bytes compared were written by this call.
    resample(&same, 0, 0, 3, 3, src.get(), 0, 0, 3, 3);
    EXPECT_EQ(std::memcmp(same.m_data, src->m_data, 64), 0);

    // Halving a flat image keeps it flat.
    auto flat = filled<image_rgb>(8, 8, 3, [](int32_t, int32_t, int32_t c) { return static_cast<uint8_t>(100 + c); });
    image_rgb small(4, 4);
    resample(&small, 0, 0, 3, 3, flat.get(), 0, 0, 6, 6);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(scanline(&small, y)[x * 3 + 2], 102) << x << "," << y;

    // Doubling between 254 and 255 gives a sum of 254.5: rounded to 255.
    // Between 253 and 255 the sum is 254.0 and stays 254.
    image_rgba two(2, 1);
    two.set_pixel(0, 0, 254, 253, 0, 0);
    two.set_pixel(1, 0, 255, 255, 0, 0);
    image_rgba wide(3, 1);
    resample(&wide, 0, 0, 2, 0, &two, 0, 0, 1, 0);
    // Byte 4 is red of the middle pixel, which weighs both sources by half: (254 + 255) / 2. Byte
    // 5 is its green: (253 + 255) / 2.
    EXPECT_EQ(scanline(&wide, 0)[4], 255);
    EXPECT_EQ(scanline(&wide, 0)[5], 254);

    // Lanczos lobes overshoot on a hard edge: clamped to 0 and 255; pixels
    // outside the output are skipped.
    const int saved = default_type;
    // No ASSERT stands between this and the restore, since its early return would leave the other
    // filter set for later tests.
    default_type = 5;
    auto edge =
        filled<image_rgba>(8, 1, 4, [](int32_t x, int32_t, int32_t) { return static_cast<uint8_t>(x < 4 ? 0 : 255); });
    image_rgba up(20, 1);
    std::memset(up.m_data, 7, 80);
    // The output rectangle runs from 2 to 25 on an image 20 wide, so columns 20 to 25 must be
    // dropped, and columns 0 and 1 keep the 7 they were filled with.
    resample(&up, 2, 0, 25, 0, edge.get(), 0, 0, 7, 0);
    default_type = saved;
    EXPECT_EQ(up.m_data[0], 7) << "left of the output rectangle";
    int lows = 0, highs = 0;
    for (int32_t x = 2; x < 20; ++x) {
        lows += up.m_data[x * 4] == 0;
        highs += up.m_data[x * 4] == 255;
    }
    EXPECT_GT(lows, 0);
    EXPECT_GT(highs, 0);

    // Empty rectangles do nothing.
    resample(&up, 5, 0, 4, 0, edge.get(), 0, 0, 7, 0);
}

TEST(PlayerImageFilters, ZoomInterpolatesBilinearly)
{
    image_rgba src(2, 2);
    src.set_pixel(0, 0, 0, 0, 0, 0);
    src.set_pixel(1, 0, 200, 0, 0, 0);
    src.set_pixel(0, 1, 0, 100, 0, 0);
    src.set_pixel(1, 1, 200, 100, 0, 0);
    image_rgba dst(4, 4);
    zoom(&src, &dst);
    // Steps of (2 - 1) / 4 = 0.25 source pixels.
    EXPECT_EQ(scanline(&dst, 0)[0], 0);
    // Byte 4 is pixel 1, a quarter of the way from 0 to 200. Pixel 3 stands at 0.75 and gives 150,
    // so the full 200 is not reached.
    EXPECT_EQ(scanline(&dst, 0)[4], 50);
    EXPECT_EQ(scanline(&dst, 0)[12], 150);
    EXPECT_EQ(scanline(&dst, 2)[1], 50);
    EXPECT_EQ(scanline(&dst, 3)[12 + 1], 75);

    image_rgba none(0, 0);
    // First an empty target, then an empty source. The step divides by the target size, so the
    // empty target must be caught before that.
    zoom(&src, &none);
    zoom(&none, &dst);
}

namespace
{
// A 3 x 2 source that logs its calls as letters and fills row n with 10 + n, 9 bytes for three RGB
// pixels.
class striped_input : public jpeg::input
{
public:
    std::string calls;
    int32_t row = 0;

    void start_image() override { calls += "s"; }
    void finish_image() override { calls += "f"; }
    int32_t get_width() const override { return 3; }
    int32_t get_height() const override { return 2; }
    void read_scanline(uint8_t* rgb_row) override
    {
        calls += "r";
        std::memset(rgb_row, 10 + row++, 9);
    }
};
} // namespace

TEST(PlayerJpeg, NoDecoderBehindTheEntryPoints)
{
    kx_file f(kx_file::memory_buffer);
    EXPECT_EQ(read_jpeg(&f), nullptr);
    EXPECT_EQ(read_jpeg("no_such_file.jpg"), nullptr);
    EXPECT_EQ(read_swf_jpeg2(&f), nullptr);
    EXPECT_EQ(read_swf_jpeg3(&f), nullptr);
    EXPECT_EQ(jpeg::input::create(&f), nullptr);
    EXPECT_EQ(jpeg::input::create_swf_jpeg2_header_only(&f), nullptr);
    EXPECT_EQ(jpeg::output::create(&f, 4, 4, 90), nullptr);

    striped_input in;
    // The reader borrows the input, which lives on the stack here, while the image it returns
    // belongs to the caller. "srrf" fixes the order: start, one read per row, finish.
    std::unique_ptr<image_rgb> im(read_swf_jpeg2_with_tables(&in));
    EXPECT_EQ(in.calls, "srrf");
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->m_width, 3);
    EXPECT_EQ(scanline(im.get(), 0)[8], 10);
    EXPECT_EQ(scanline(im.get(), 1)[0], 11);
}

TEST(PlayerImage, PngMemoryHooksAreTheCLibrarys)
{
    char a[4] = "abc";
    char b[4];
    EXPECT_EQ(png_memcpy(b, a, 4), b);
    EXPECT_EQ(png_memcmp(a, b, 4), 0);
    EXPECT_EQ(png_memset(b, 'x', 2), b);
    // b now holds "xxc", and 'x' is greater than 'a'. Its length is still 3 because the first copy
    // took the terminator along.
    EXPECT_GT(png_memcmp(b, a, 3), 0);
    EXPECT_EQ(png_strlen(b), 3u);
}
