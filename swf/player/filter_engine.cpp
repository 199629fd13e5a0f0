#include "filter_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "filter.h"
#include "vdrTypes.h"

namespace kxswf
{
namespace
{
// Radius of a blur amount: truncated, at most the kernel buffer's radius.
int blur_radius(float amount)
{
    if (!(amount > 0.0f))
        return 0;
    return amount >= static_cast<float>(filter_engine::MAX_RADIUS) ? filter_engine::MAX_RADIUS
                                                                   : static_cast<int>(amount);
}

// One blur pass. along: pixels of the line; across: number of lines; the
// source steps by src_step between taps and src_line between lines.
struct pass_geometry
{
    int along;
    int across;
    int64_t src_step, src_line;
    int64_t dst_step, dst_line;
};

// alpha / 255 for every alpha byte, the same floats as dividing each time.
struct alpha_table
{
    float f[256];
    alpha_table()
    {
        for (int a = 0; a < 256; ++a)
            f[a] = static_cast<float>(a) / 255.0f;
    }
};
const alpha_table s_unit;

// One line of the source as floats: four-byte pixels premultiplied by their
// alpha (the colour a tap adds is byte x weight x alpha / 255) with the alpha
// itself last, one-byte pixels as they are. A pixel's four bytes become
// floats together and are multiplied by (a / 255, a / 255, a / 255, 1): the
// alpha times one is the alpha itself.
__attribute__((target_clones("avx512f", "avx2", "default"))) void gather_line(const uint8_t* s, int along, int64_t step,
                                                                              int bpp, float* out)
{
    typedef float f4 __attribute__((vector_size(16)));
    typedef int32_t i4 __attribute__((vector_size(16)));
    if (bpp == 4) {
        int x = 0;
        if (step == 4) {
            // Four pixels side by side: sixteen bytes become sixteen floats.
            typedef uint8_t b16 __attribute__((vector_size(16)));
            typedef int32_t i16 __attribute__((vector_size(64)));
            typedef float f16 __attribute__((vector_size(64)));
            // Each alpha / 255 is divided out, the same correctly rounded
            // quotient as the table's, and spread over its pixel's colour
            // lanes; the alpha lanes are multiplied by one.
            const f16 ones = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
#ifndef __clang__
            const i16 spread = {3, 3, 3, 16, 7, 7, 7, 16, 11, 11, 11, 16, 15, 15, 15, 16};
#endif
            for (; x + 4 <= along; x += 4, s += 16, out += 16) {
                b16 bytes;
                std::memcpy(&bytes, s, sizeof bytes);
                typedef uint16_t h16 __attribute__((vector_size(32)));
                const f16 v =
                    __builtin_convertvector(__builtin_convertvector(__builtin_convertvector(bytes, h16), i16), f16);
#ifdef __clang__
                // clang takes the lanes as constants.
                const f16 scale =
                    __builtin_shufflevector(v / 255.0f, ones, 3, 3, 3, 16, 7, 7, 7, 16, 11, 11, 11, 16, 15, 15, 15, 16);
#else
                const f16 scale = __builtin_shuffle(v / 255.0f, ones, spread);
#endif
                const f16 p = v * scale;
                std::memcpy(out, &p, sizeof p);
            }
        }
        for (; x < along; ++x, s += step, out += 4) {
            const float a = s_unit.f[s[3]];
            const i4 bytes = {s[0], s[1], s[2], s[3]};
            const f4 scale = {a, a, a, 1.0f};
            const f4 v = __builtin_convertvector(bytes, f4) * scale;
            std::memcpy(out, &v, sizeof v);
        }
    } else {
        for (int x = 0; x < along; ++x, s += step)
            *out++ = *s;
    }
}

typedef float v4 __attribute__((vector_size(16)));
typedef float v16 __attribute__((vector_size(64)));
typedef int32_t v16i __attribute__((vector_size(64)));

inline v4 load4(const float* p)
{
    v4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The sum of the taps lo..hi (in this order) for one output: a four-byte
// pixel as one vector of its four values. Each value is the same
// single-precision sum of products the scalar loop forms.
inline v4 sum_taps(const float* in, int64_t stride, const float* weights, int lo, int hi)
{
    v4 acc = {0, 0, 0, 0};
    for (int k = lo; k <= hi; ++k)
        acc += weights[k] * load4(in + k * stride);
    return acc;
}

// Truncated toward zero, as a cast of each value would.
void store4(uint8_t* out, v4 v)
{
    typedef int32_t v4i __attribute__((vector_size(16)));
    const v4i i = __builtin_convertvector(v, v4i);
    for (int c = 0; c < 4; ++c)
        out[c] = static_cast<uint8_t>(i[c]);
}

// The values [from, to) of a line whose taps lie `stride` floats apart, all
// of them inside the line: each the single-precision sum of the products of
// taps -r..r in this order, truncated toward zero and stored as a byte at
// out[j]. Values are independent, so sixteen of them go side by side in one
// vector (four four-byte pixels or sixteen one-byte ones) with the scalar
// loop's own operations, and wider vector units only do more of them at once.
__attribute__((target_clones("avx512f", "avx2", "default"))) void
convolve_inner(const float* in, int from, int to, int stride, const float* weights, int r, uint8_t* out)
{
    typedef uint8_t b16 __attribute__((vector_size(16)));
    int j = from;
    // Four sums in flight hide the latency of each one's chain of additions.
    for (; j + 64 <= to; j += 64) {
        v16 a0 = {}, a1 = {}, a2 = {}, a3 = {};
        for (int k = -r; k <= r; ++k) {
            const float w = weights[k];
            const float* t = in + j + k * stride;
            v16 t0, t1, t2, t3;
            std::memcpy(&t0, t, sizeof t0);
            std::memcpy(&t1, t + 16, sizeof t1);
            std::memcpy(&t2, t + 32, sizeof t2);
            std::memcpy(&t3, t + 48, sizeof t3);
            a0 += w * t0;
            a1 += w * t1;
            a2 += w * t2;
            a3 += w * t3;
        }
        const b16 o0 = __builtin_convertvector(__builtin_convertvector(a0, v16i), b16);
        const b16 o1 = __builtin_convertvector(__builtin_convertvector(a1, v16i), b16);
        const b16 o2 = __builtin_convertvector(__builtin_convertvector(a2, v16i), b16);
        const b16 o3 = __builtin_convertvector(__builtin_convertvector(a3, v16i), b16);
        std::memcpy(out + j, &o0, sizeof o0);
        std::memcpy(out + j + 16, &o1, sizeof o1);
        std::memcpy(out + j + 32, &o2, sizeof o2);
        std::memcpy(out + j + 48, &o3, sizeof o3);
    }
    for (; j + 16 <= to; j += 16) {
        v16 a = {};
        for (int k = -r; k <= r; ++k) {
            v16 t;
            std::memcpy(&t, in + j + k * stride, sizeof t);
            a += weights[k] * t;
        }
        const b16 o = __builtin_convertvector(__builtin_convertvector(a, v16i), b16);
        std::memcpy(out + j, &o, sizeof o);
    }
    for (; j < to; ++j) {
        float v = 0;
        for (int k = -r; k <= r; ++k)
            v += weights[k] * in[j + k * stride];
        out[j] = static_cast<uint8_t>(static_cast<int32_t>(v));
    }
}

void blur_pass(const filter_engine::raster& src, const filter_engine::raster& dst, const pass_geometry& g, int r)
{
    float kernel[2 * filter_engine::MAX_RADIUS + 1];
    gaussian_kernel(kernel, r);
    const float* weights = kernel + r; // indexed by tap, -r to r
    const bool rgba = src.m_bpp == 4;
    const int lanes = rgba ? 4 : 1;
    // The line as floats and the inner results as integers, kept from call
    // to call so that a pass allocates only when a longer line comes.
    thread_local std::vector<float> buffer;
    thread_local std::vector<uint8_t> bytes;
    const size_t line_values = static_cast<size_t>(g.along) * lanes;
    if (buffer.size() < line_values)
        buffer.resize(line_values);
    if (bytes.size() < line_values)
        bytes.resize(line_values);
    float* in = buffer.data();
    uint8_t* inner = bytes.data();
    const uint8_t* src_base = src.row(0);
    uint8_t* dst_base = dst.row(0);
    // Taps outside the line are left out; the kernel is not renormalised
    // at the edges. Inside [r, along - r) every tap is there.
    const int inner_begin = std::min(r, g.along);
    const int inner_end = std::max(inner_begin, g.along - r);
    for (int line = 0; line < g.across; ++line) {
        gather_line(src_base + line * g.src_line, g.along, g.src_step, src.m_bpp, in);
        uint8_t* d_line = dst_base + line * g.dst_line;
        auto one = [&](int px) {
            const int lo = px < r ? -px : -r;
            const int hi = px + r < g.along ? r : g.along - 1 - px;
            uint8_t* out = d_line + px * g.dst_step;
            if (rgba) {
                store4(out, sum_taps(in + 4 * px, 4, weights, lo, hi));
            } else {
                float v = 0;
                for (int k = lo; k <= hi; ++k)
                    v += weights[k] * in[px + k];
                out[0] = static_cast<uint8_t>(v);
            }
        };
        for (int x = 0; x < inner_begin; ++x)
            one(x);
        // Pixels that lie side by side in the destination take the bytes
        // directly; others go through the line of bytes.
        if (g.dst_step == lanes) {
            convolve_inner(in, inner_begin * lanes, inner_end * lanes, lanes, weights, r, d_line);
        } else {
            convolve_inner(in, inner_begin * lanes, inner_end * lanes, lanes, weights, r, inner);
            for (int x = inner_begin; x < inner_end; ++x) {
                uint8_t* out = d_line + x * g.dst_step;
                for (int c = 0; c < lanes; ++c)
                    out[c] = inner[x * lanes + c];
            }
        }
        for (int x = inner_end; x < g.along; ++x)
            one(x);
    }
}

int truncate_to_int(double v)
{
    return vdr::core::sat_cast<int>(v);
}
} // namespace

void gaussian_kernel(float* weights, int r)
{
    if (r < 0)
        return;
    if (r == 0) {
        // sigma would be 0: the unit kernel, so the pass copies.
        weights[0] = 1.0f;
        return;
    }
    const float sigma = 0.5f * static_cast<float>(r);
    const float twice_var = (sigma + sigma) * sigma;
    const float scale = 1.0f / (sigma * 2.5066283f);
    float sum = 0.0f;
    for (int i = -r; i <= r; ++i) {
        const float x = static_cast<float>(-i * i) / twice_var;
        weights[i + r] = static_cast<float>(static_cast<double>(scale) * std::exp(static_cast<double>(x)));
        sum += weights[i + r];
    }
    for (int i = 0; i < 2 * r + 1; ++i)
        weights[i] /= sum;
}

namespace
{
// Either pass: lines run along rows (horizontal) or columns (vertical).
// Writes stay inside the destination rectangle.
void blur_direction(filter_engine::params& p, float amount, bool vertical)
{
    const filter_engine::raster& src = p.m_src;
    const filter_engine::raster& dst = p.m_dst;
    if (static_cast<int>(2.0f * amount) < 1 || (vertical ? src.m_width : src.m_height) < 1)
        return;
    const int w = std::min(src.m_width, dst.m_width);
    const int h = std::min(src.m_height, dst.m_height);
    pass_geometry g;
    g.along = vertical ? h : w;
    g.across = vertical ? w : h;
    g.src_step = vertical ? src.m_pitch : src.m_bpp;
    g.src_line = vertical ? src.m_bpp : src.m_pitch;
    g.dst_step = vertical ? dst.m_pitch : src.m_bpp;
    g.dst_line = vertical ? src.m_bpp : dst.m_pitch;
    if (g.along < 1 || g.across < 1)
        return;
    blur_pass(src, dst, g, blur_radius(amount));
}
} // namespace

void filter_engine::apply_blur_h(params& p)
{
    blur_direction(p, p.m_filter->m_blur_x, false);
}

void filter_engine::apply_blur_v(params& p)
{
    blur_direction(p, p.m_filter->m_blur_y, true);
}

void filter_engine::apply(params& p)
{
    if (!p.m_filter)
        return;
    switch (p.m_filter->m_id) {
    case filter::BLUR:
        if (p.m_filter->m_blur_x > 0) {
            apply_blur_h(p);
            std::swap(p.m_src, p.m_dst);
        }
        if (p.m_filter->m_blur_y > 0) {
            apply_blur_v(p);
            std::swap(p.m_src, p.m_dst);
        }
        std::swap(p.m_src, p.m_dst);
        break;
    case filter::DROP_SHADOW:
        copy(p.m_src, p.m_dst);
        break;
    case filter::GLOW:
        std::swap(p.m_src, p.m_dst);
        clear(p.m_dst);
        break;
    default:
        break;
    }
}

void filter_engine::copy(const raster& src, const raster& dst)
{
    const int rows = std::min(src.m_height, dst.m_height);
    const int64_t bytes = static_cast<int64_t>(std::min(src.m_width, dst.m_width)) * src.m_bpp;
    if (bytes <= 0)
        return;
    for (int i = 0; i < rows; ++i)
        std::memmove(dst.row(i), src.row(i), static_cast<size_t>(bytes));
}

void filter_engine::clear(const raster& r)
{
    if (r.m_pitch <= 0)
        return;
    for (int i = 0; i < r.m_height; ++i)
        std::memset(r.m_data + static_cast<int64_t>(i) * r.m_pitch, 0, static_cast<size_t>(r.m_pitch));
}

void filter_engine::blend(const raster& src, const raster& dst)
{
    const int rows = std::min(src.m_height, dst.m_height);
    const int cols = std::min(src.m_width, dst.m_width);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* s = src.m_data + static_cast<int64_t>(y) * src.m_width * 4;
        uint8_t* d = dst.m_data + static_cast<int64_t>(y) * dst.m_pitch;
        for (int x = 0; x < cols; ++x, s += 4, d += 4) {
            const int a = s[3];
            if (a == 0)
                continue;
            for (int c = 0; c < 4; ++c)
                d[c] = static_cast<uint8_t>(std::min(255, s[c] + d[c] * (255 - a) / 255));
        }
    }
}

void filter_engine::apply_shadow(params& p)
{
    const filter& f = *p.m_filter;
    const int dx = truncate_to_int(f.m_distance * std::cos(static_cast<double>(f.m_angle)));
    const int dy = truncate_to_int(f.m_distance * std::sin(static_cast<double>(f.m_angle)));
    const raster& src = p.m_src;
    const raster& dst = p.m_dst;
    for (int y = 0; y < src.m_height; ++y) {
        const int64_t ty = static_cast<int64_t>(y) + dy;
        if (ty < 0 || ty >= dst.m_height)
            continue;
        const uint8_t* s = src.row(y);
        uint8_t* d = dst.row(static_cast<int>(ty));
        for (int x = 0; x < src.m_width; ++x) {
            const int a = s[4 * x + 3];
            const int64_t tx = static_cast<int64_t>(x) + dx;
            if (a == 0 || tx < 0 || tx >= dst.m_width)
                continue;
            uint8_t* out = d + 4 * tx;
            out[0] = f.m_color[0];
            out[1] = f.m_color[1];
            out[2] = f.m_color[2];
            out[3] = static_cast<uint8_t>(f.m_color[3] * a / 255);
        }
    }
    if (f.m_flags & 0x20)
        blend(src, dst);
}

void filter_engine::apply_glow(params&) {}

void filter_engine::prepare(params& p)
{
    const filter& f = *p.m_filter;
    p.m_dst.m_x = 0;
    p.m_dst.m_y = 0;
    p.m_dst.m_width = p.m_src.m_width;
    p.m_dst.m_height = p.m_src.m_height;
    if (f.m_id == filter::DROP_SHADOW) {
        const int dx = truncate_to_int(f.m_distance * std::cos(static_cast<double>(f.m_angle)) + 0.5);
        const int dy = truncate_to_int(f.m_distance * std::sin(static_cast<double>(f.m_angle)) + 0.5);
        p.m_dst.m_x = dx;
        p.m_dst.m_y = dy;
        p.m_dst.m_width += std::abs(dx);
        p.m_dst.m_height += std::abs(dy);
    } else if (f.m_id == filter::GLOW) {
        p.m_dst.m_width += 2;
        p.m_dst.m_height += 2;
    }
    p.m_dst.m_width += truncate_to_int(f.m_blur_x + 0.5);
    p.m_dst.m_height += truncate_to_int(f.m_blur_y + 0.5);
    p.m_dst.m_x -= truncate_to_int(f.m_blur_x * 0.5);
    p.m_dst.m_y -= truncate_to_int(f.m_blur_y * 0.5);
}
} // namespace kxswf
