#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "character.h"
#include "filter.h"
#include "filter_engine.h"
#include "../player/player_test_support.h"

using namespace kxswf;
using player_test::ByteStream;
using player_test::Bytes;

namespace
{
// Reads one filter list from a tag whose body is the bytes and a trailing
// marker byte; returns the list and the bytes the reader consumed.
std::pair<std::vector<filter>, int> read_list(const Bytes& list)
{
    swfwriter::Bytes body = list;
    body.push_back(0xEE);
    ByteStream s(swfwriter::tag(70, body, true));
    s.in.open_tag();
    effect e;
    const int start = s.in.get_position();
    read_filter_list(&s.in, e);
    const int used = s.in.get_position() - start;
    std::vector<filter> out;
    for (int i = 0; i < e.m_filters.size(); ++i)
        out.push_back(e.m_filters[i]);
    return {out, used};
}

Bytes fixed(double v)
{
    const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(v * 65536.0));
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes blur_entry(double x, double y, uint8_t passes_byte)
{
    return cat({{1}, fixed(x), fixed(y), {passes_byte}});
}
} // namespace

TEST(FilterList, DropShadowFieldsAsTheRecordLaysThemOut)
{
    const Bytes shadow =
        cat({{1, 0}, {0x11, 0x22, 0x33, 0x44}, fixed(4), fixed(5), fixed(0.5), fixed(6), {0x00, 0x01, 0xA2}});
    auto [list, used] = read_list(shadow);
    EXPECT_EQ(used, 1 + 1 + 23);
    ASSERT_EQ(list.size(), 1u);
    const filter& f = list[0];
    EXPECT_EQ(f.m_id, 0);
    EXPECT_EQ((std::vector<int>{f.m_color[0], f.m_color[1], f.m_color[2], f.m_color[3]}),
              (std::vector<int>{0x33, 0x22, 0x11, 0x44}));
    EXPECT_FLOAT_EQ(f.m_blur_x, 4);
    EXPECT_FLOAT_EQ(f.m_blur_y, 5);
    EXPECT_FLOAT_EQ(f.m_angle, 0.5f);
    EXPECT_FLOAT_EQ(f.m_distance, 6);
    EXPECT_EQ(f.m_strength, 0);
    EXPECT_FALSE(f.m_inner_shadow || f.m_knockout || f.m_composite_source);
    EXPECT_EQ(f.m_passes, 1);
    EXPECT_EQ(f.m_flags, 0xA2);
}

TEST(FilterList, BlurGlowAndSkippedKinds)
{
    struct Case
    {
        const char* what;
        Bytes list;
        int used;
        std::vector<int> ids;
    };
    const Bytes bevel = cat({{3}, Bytes(27, 0x7F)});
    const Bytes glow = cat({{2}, {1, 2, 3, 4}, fixed(2), fixed(3), {0x10}, {0xE5}, {0xFF}});
    const Bytes gradient_glow = cat({{4, 2}, Bytes(10, 9), fixed(1), fixed(1), fixed(1), fixed(1), {1, 0, 0x81}});
    const Bytes convolution = cat({{5, 2, 3}, Bytes(4 + 4 + 4 * 6 + 4 + 1, 9)});
    const Bytes color_matrix = cat({{6}, Bytes(80, 9)});
    const Bytes gradient_bevel = cat({{7, 1}, Bytes(5 + 19, 9)});
    const Case cases[] = {
        {"empty", {0}, 1, {}},
        {"bevel then blur", cat({{2}, bevel, blur_entry(1, 1, 0x18)}), 1 + 28 + 10, {1}},
        {"glow", cat({{1}, glow}), 1 + 16, {2}},
        {"gradient glow, convolution, colour matrix, gradient bevel, blur",
         cat({{5}, gradient_glow, convolution, color_matrix, gradient_bevel, blur_entry(2, 0, 0)}),
         1 + static_cast<int>(gradient_glow.size() + convolution.size() + color_matrix.size() + gradient_bevel.size()) +
             10,
         {1}},
        // An unknown kind has no length: the list ends after its id.
        {"unknown kind ends the list", cat({{2}, {8}, blur_entry(1, 1, 0)}), 2, {}},
    };
    for (const Case& c : cases) {
        auto [list, used] = read_list(c.list);
        EXPECT_EQ(used, c.used) << c.what;
        std::vector<int> ids;
        for (const filter& f : list)
            ids.push_back(f.m_id);
        EXPECT_EQ(ids, c.ids) << c.what;
    }
    auto [blurs, used] = read_list(cat({{1}, blur_entry(1.5, 2, 0x18)}));
    ASSERT_EQ(blurs.size(), 1u);
    EXPECT_EQ(blurs[0].m_blur_passes, 3);
    EXPECT_FLOAT_EQ(blurs[0].m_blur_x, 1.5f);
    auto [glows, used2] = read_list(cat({{1}, glow}));
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0].m_strength, 16);
    EXPECT_TRUE(glows[0].m_inner_glow && glows[0].m_knockout && glows[0].m_composite_source);
    EXPECT_EQ(glows[0].m_passes, 5);
    EXPECT_EQ(glows[0].m_blur_passes, 1);
}

TEST(FilterKernel, RadiusOneAndTwo)
{
    float w1[3], w2[5], w0[1];
    gaussian_kernel(w1, 1);
    gaussian_kernel(w2, 2);
    gaussian_kernel(w0, 0);
    const float e1[3] = {0.1065f, 0.7870f, 0.1065f};
    const float e2[5] = {0.0545f, 0.2442f, 0.4026f, 0.2442f, 0.0545f};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(w1[i], e1[i], 0.00005f);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(w2[i], e2[i], 0.00005f);
    EXPECT_EQ(w0[0], 1.0f);
}

namespace
{
// A w x h rectangle of the bytes: packed, or at pixel (x, y) of rows pitch
// bytes apart.
filter_engine::raster plane(std::vector<uint8_t>& bytes, int w, int h, int bpp, int x = 0, int y = 0, int pitch = 0)
{
    filter_engine::raster r;
    r.m_data = bytes.data();
    r.m_x = x * bpp;
    r.m_y = y;
    r.m_width = w;
    r.m_height = h;
    r.m_pitch = pitch ? pitch : w * bpp;
    r.m_bpp = bpp;
    return r;
}

filter blur_of(float x, float y)
{
    filter f;
    f.m_id = filter::BLUR;
    f.m_blur_x = x;
    f.m_blur_y = y;
    return f;
}

// The blur written out in double precision over a packed plane of w x h
// pixels of bpp (1 or 4) bytes: the Gaussian of sigma r / 2 normalised over
// the whole kernel (radius 0: the unit kernel), taps outside the plane left
// out, four-byte colour premultiplied by alpha / 255. Returned as the bytes
// its sums truncate to.
std::vector<uint8_t> reference_blur(const std::vector<uint8_t>& src, int w, int h, int bpp, int r, bool vertical)
{
    std::vector<double> k(2 * r + 1, 1.0);
    double sum = r == 0 ? 1.0 : 0.0;
    for (int i = -r; i <= r && r > 0; ++i)
        sum += k[i + r] = std::exp(-(i * i) / (2.0 * (0.5 * r) * (0.5 * r)));
    const int along = vertical ? h : w, across = vertical ? w : h;
    auto at = [&](int line, int pos) { return vertical ? (pos * w + line) * bpp : (line * w + pos) * bpp; };
    std::vector<uint8_t> out(src.size());
    for (int line = 0; line < across; ++line)
        for (int x = 0; x < along; ++x)
            for (int c = 0; c < bpp; ++c) {
                double v = 0;
                for (int i = std::max(-x, -r); i <= std::min(r, along - 1 - x); ++i) {
                    const uint8_t* px = &src[at(line, x + i)];
                    v += k[i + r] / sum * (bpp == 4 && c < 3 ? px[c] * (px[3] / 255.0) : px[c]);
                }
                out[at(line, x) + c] = static_cast<uint8_t>(v);
            }
    return out;
}

// Random bytes; with four-byte pixels a third of the alphas are 0 and a
// third 255.
std::vector<uint8_t> random_plane(int w, int h, int bpp)
{
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * bpp);
    for (uint8_t& b : px)
        b = static_cast<uint8_t>(rand());
    if (bpp == 4)
        for (size_t i = 3; i < px.size(); i += 4) {
            const int pick = rand() % 3;
            px[i] = pick == 0 ? 0 : pick == 1 ? 255 : px[i];
        }
    return px;
}

// One pass over a packed plane into a fresh one: empty when every byte is
// within 1 of the reference's, else a message naming the first that is not.
std::string blur_against_reference(const std::vector<uint8_t>& src, int w, int h, int bpp, int r, bool vertical)
{
    std::vector<uint8_t> in = src, dst(src.size(), 0xCD);
    const filter f = vertical ? blur_of(0, r + 0.5f) : blur_of(r + 0.5f, 0);
    filter_engine::params p;
    p.m_filter = &f;
    p.m_src = plane(in, w, h, bpp);
    p.m_dst = plane(dst, w, h, bpp);
    vertical ? filter_engine::apply_blur_v(p) : filter_engine::apply_blur_h(p);
    const std::vector<uint8_t> ref = reference_blur(src, w, h, bpp, r, vertical);
    for (size_t i = 0; i < ref.size(); ++i)
        if (std::abs(dst[i] - ref[i]) > 1)
            return std::to_string(w) + "x" + std::to_string(h) + " bpp " + std::to_string(bpp) + " radius " +
                   std::to_string(r) + (vertical ? " vertical" : " horizontal") + ": byte " + std::to_string(i) +
                   " is " + std::to_string(dst[i]) + ", reference " + std::to_string(ref[i]);
    return "";
}
} // namespace

TEST(FilterBlur, WithinOneOfADoublePrecisionConvolution)
{
    srand(7);
    // Every radius over small planes, tiny and single pixels among them, so
    // that radii both shorter and longer than a line are met.
    struct Plane
    {
        int w, h, bpp;
    } small[] = {{70, 3, 1}, {45, 2, 4}, {1, 1, 1}, {1, 1, 4}, {2, 5, 4}};
    for (const Plane& pl : small) {
        const std::vector<uint8_t> src = random_plane(pl.w, pl.h, pl.bpp);
        for (int r = 0; r <= filter_engine::MAX_RADIUS; ++r)
            for (bool vertical : {false, true})
                ASSERT_EQ(blur_against_reference(src, pl.w, pl.h, pl.bpp, r, vertical), "");
    }
    // Sizes around the widths the passes work in at once, so that every
    // head, body and tail of a line or column is met.
    const Plane sizes[] = {{7, 3, 4},   {16, 4, 1},   {37, 11, 1}, {100, 9, 4}, {53, 70, 4},
                           {301, 5, 1}, {19, 150, 1}, {130, 7, 4}, {33, 40, 4}};
    for (const Plane& pl : sizes) {
        const std::vector<uint8_t> src = random_plane(pl.w, pl.h, pl.bpp);
        for (int r : {1, 2, 4, 9, 30, 127})
            for (bool vertical : {false, true})
                ASSERT_EQ(blur_against_reference(src, pl.w, pl.h, pl.bpp, r, vertical), "");
    }
}

TEST(FilterBlur, AnOpaquePlaneKeepsItsBytes)
{
    // Away from the edges every tap is inside: the sums are exactly the
    // plane's own bytes, and none may come out one less.
    const int w = 2 * filter_engine::MAX_RADIUS + 3;
    std::vector<uint8_t> rgba(w * 4), grey(w);
    for (int x = 0; x < w; ++x) {
        const uint8_t px[4] = {200, 17, static_cast<uint8_t>(x % 2 ? 255 : 254), 255};
        std::copy(px, px + 4, &rgba[x * 4]);
        grey[x] = 255;
    }
    for (int r = 1; r <= filter_engine::MAX_RADIUS; ++r)
        for (int bpp : {1, 4}) {
            std::vector<uint8_t>& src = bpp == 4 ? rgba : grey;
            std::vector<uint8_t> dst(src.size(), 0);
            const filter f = blur_of(static_cast<float>(r), 0);
            filter_engine::params p;
            p.m_filter = &f;
            p.m_src = plane(src, w, 1, bpp);
            p.m_dst = plane(dst, w, 1, bpp);
            filter_engine::apply_blur_h(p);
            const int x = w / 2;
            EXPECT_EQ(dst[x * bpp], src[x * bpp]) << "radius " << r << " bpp " << bpp;
            if (bpp == 4) {
                EXPECT_EQ(dst[x * 4 + 1], 17) << "radius " << r;
                EXPECT_EQ(dst[x * 4 + 3], 255) << "radius " << r;
            }
        }
}

TEST(FilterBlur, RectanglesWithinLargerBuffers)
{
    // Source and destination rectangles inside larger buffers (offsets,
    // pitches wider than a row), the destination smaller than the source:
    // the destination holds the blur of the whole source as far as it goes
    // and nothing around it changes. The same pass in place reads only
    // source bytes.
    srand(23);
    const int sw = 41, sh = 23, dw = 30, dh = 17;
    for (int bpp : {1, 4})
        for (bool vertical : {false, true})
            for (int r : {0, 3, 12, 127}) {
                const std::vector<uint8_t> packed = random_plane(sw, sh, bpp);
                const std::vector<uint8_t> ref = reference_blur(packed, sw, sh, bpp, r, vertical);
                const int spitch = (sw + 5) * bpp, dpitch = (dw + 9) * bpp;
                std::vector<uint8_t> sbuf(spitch * (sh + 4), 0x5A), dbuf(dpitch * (dh + 6), 0xCD);
                const filter_engine::raster s = plane(sbuf, sw, sh, bpp, 3, 2, spitch);
                const filter_engine::raster d = plane(dbuf, dw, dh, bpp, 7, 4, dpitch);
                for (int y = 0; y < sh; ++y)
                    std::copy(&packed[y * sw * bpp], &packed[(y + 1) * sw * bpp], s.row(y));
                const std::vector<uint8_t> sbuf_before = sbuf, dbuf_before = dbuf;
                // The buffer as it should be: unchanged outside the first
                // w x h pixels of the rectangle, within 1 of the reference
                // inside (taking the bytes that are).
                auto expected = [&](const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                                    const filter_engine::raster& rect, int w, int h) {
                    std::vector<uint8_t> e = before;
                    for (int y = 0; y < h; ++y)
                        for (int i = 0; i < w * bpp; ++i) {
                            const size_t at = static_cast<size_t>(rect.row(y) + i - rect.m_data);
                            const int want = ref[y * sw * bpp + i];
                            e[at] = std::abs(after[at] - want) <= 1 ? after[at] : want;
                        }
                    return e;
                };
                const filter f = vertical ? blur_of(0, r + 0.5f) : blur_of(r + 0.5f, 0);
                filter_engine::params p;
                p.m_filter = &f;
                p.m_src = s;
                p.m_dst = d;
                vertical ? filter_engine::apply_blur_v(p) : filter_engine::apply_blur_h(p);
                ASSERT_EQ(sbuf, sbuf_before);
                ASSERT_EQ(dbuf, expected(dbuf_before, dbuf, d, dw, dh))
                    << "bpp " << bpp << " radius " << r << (vertical ? " vertical" : "");

                p.m_src = s;
                p.m_dst = s;
                vertical ? filter_engine::apply_blur_v(p) : filter_engine::apply_blur_h(p);
                ASSERT_EQ(sbuf, expected(sbuf_before, sbuf, s, sw, sh))
                    << "in place, bpp " << bpp << " radius " << r << (vertical ? " vertical" : "");
            }
}

TEST(FilterBlur, EdgesOfTheRadius)
{
    // Radius 2 over a single pixel: only the centre tap, 200 x 0.4026.
    std::vector<uint8_t> one = {200}, out = {0};
    filter f = blur_of(2, 0);
    filter_engine::params p;
    p.m_filter = &f;
    p.m_src = plane(one, 1, 1, 1);
    p.m_dst = plane(out, 1, 1, 1);
    filter_engine::apply_blur_h(p);
    EXPECT_EQ(out[0], 80);

    // An amount of 0.75 has radius 0: the pass copies.
    std::vector<uint8_t> row = {10, 200, 30}, copy(3, 0);
    f = blur_of(0.75f, 0);
    p.m_src = plane(row, 3, 1, 1);
    p.m_dst = plane(copy, 3, 1, 1);
    filter_engine::apply_blur_h(p);
    EXPECT_EQ(copy, row);

    // A radius beyond the kernel buffer is cut to 127 and stays in bounds.
    std::vector<uint8_t> wide(300, 255), wide_out(300, 0);
    f = blur_of(255, 0);
    p.m_src = plane(wide, 300, 1, 1);
    p.m_dst = plane(wide_out, 300, 1, 1);
    filter_engine::apply_blur_h(p);
    EXPECT_GE(wide_out[150], 254);

    // A destination smaller than the source is written only inside itself.
    std::vector<uint8_t> big(16 * 4, 100), small(4 * 2 + 8, 0xAB);
    f = blur_of(1, 1);
    p.m_src = plane(big, 16, 4, 1);
    p.m_dst = plane(small, 4, 2, 1);
    filter_engine::apply_blur_h(p);
    EXPECT_EQ(small[8], 0xAB);
}

TEST(FilterBlur, FourBytePixelsArePremultiplied)
{
    std::vector<uint8_t> px = {200, 100, 50, 128}, out(4, 0);
    const filter f = blur_of(1, 0);
    filter_engine::params p;
    p.m_filter = &f;
    p.m_src = plane(px, 1, 1, 4);
    p.m_dst = plane(out, 1, 1, 4);
    filter_engine::apply_blur_h(p);
    const float w = 0.7870f;
    EXPECT_NEAR(out[0], static_cast<int>(200 * w * 128 / 255), 1);
    EXPECT_NEAR(out[3], static_cast<int>(128 * w), 1);
}

TEST(FilterApply, BlurResultLandsInDestinationField)
{
    std::vector<uint8_t> a(8, 100), b(8, 0);
    filter f = blur_of(2, 0);
    filter_engine::params p;
    p.m_filter = &f;
    p.m_src = plane(a, 8, 1, 1);
    p.m_dst = plane(b, 8, 1, 1);
    filter_engine::apply(p);
    EXPECT_EQ(p.m_dst.m_data, b.data());

    f = blur_of(2, 2);
    p.m_src = plane(a, 8, 1, 1);
    p.m_dst = plane(b, 8, 1, 1);
    filter_engine::apply(p);
    EXPECT_EQ(p.m_dst.m_data, a.data());
}

TEST(FilterBlend, OpaqueReplacesTransparentKeeps)
{
    std::vector<uint8_t> src = {10, 20, 30, 255, 1, 2, 3, 0};
    std::vector<uint8_t> dst = {200, 200, 200, 200, 90, 91, 92, 93};
    filter_engine::raster s = plane(src, 2, 1, 4), d = plane(dst, 2, 1, 4);
    filter_engine::blend(s, d);
    EXPECT_EQ(dst, (std::vector<uint8_t>{10, 20, 30, 255, 90, 91, 92, 93}));
    std::vector<uint8_t> half = {0, 0, 0, 128}, under = {255, 255, 255, 255};
    filter_engine::blend(plane(half, 1, 1, 4), plane(under, 1, 1, 4));
    EXPECT_EQ(under, (std::vector<uint8_t>{127, 127, 127, 255}));
}

TEST(FilterShadow, OffsetColourAndClipping)
{
    filter f;
    f.m_id = filter::DROP_SHADOW;
    f.m_color[0] = 1;
    f.m_color[1] = 2;
    f.m_color[2] = 3;
    f.m_color[3] = 200;
    f.m_distance = 1;
    f.m_angle = 0; // one pixel to the right
    std::vector<uint8_t> src(2 * 4, 0), dst(2 * 4, 0);
    src[3] = 255; // pixel 0 opaque
    src[7] = 128; // pixel 1 half: its shadow falls outside and is cut
    filter_engine::params p;
    p.m_filter = &f;
    p.m_src = plane(src, 2, 1, 4);
    p.m_dst = plane(dst, 2, 1, 4);
    filter_engine::apply_shadow(p);
    EXPECT_EQ(dst, (std::vector<uint8_t>{0, 0, 0, 0, 1, 2, 3, 200}));

    filter_engine::prepare(p);
    EXPECT_EQ(p.m_dst.m_x, 1);
    EXPECT_EQ(p.m_dst.m_width, 3);
}
