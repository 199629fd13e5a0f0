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

// One line of the source as floats: four-byte pixels premultiplied by their
// alpha (the colour a tap adds is byte x weight x alpha / 255) with the alpha
// itself last, one-byte pixels as they are.
void gather_line(const uint8_t* s, int along, int64_t step, int bpp, float* out)
{
    // alpha / 255 for every alpha byte, the same floats as dividing each time.
    static const struct alpha_table
    {
        float f[256];
        alpha_table()
        {
            for (int a = 0; a < 256; ++a)
                f[a] = static_cast<float>(a) / 255.0f;
        }
    } unit;
    if (bpp == 4) {
        for (int x = 0; x < along; ++x, s += step, out += 4) {
            const float a = unit.f[s[3]];
            out[0] = s[0] * a;
            out[1] = s[1] * a;
            out[2] = s[2] * a;
            out[3] = s[3];
        }
    } else {
        for (int x = 0; x < along; ++x, s += step)
            *out++ = *s;
    }
}

typedef float v4 __attribute__((vector_size(16)));

inline v4 load4(const float* p)
{
    v4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The sum of the taps lo..hi (in this order) for one output: a four-byte
// pixel as one vector of its four values, or four neighbouring one-byte
// pixels as one vector. Each value is the same single-precision sum of
// products the scalar loop forms.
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

void blur_pass(const filter_engine::raster& src, const filter_engine::raster& dst, const pass_geometry& g, int r)
{
    float kernel[2 * filter_engine::MAX_RADIUS + 1];
    gaussian_kernel(kernel, r);
    const float* weights = kernel + r; // indexed by tap, -r to r
    const bool rgba = src.m_bpp == 4;
    const int lanes = rgba ? 4 : 1;
    // The line as floats, kept from call to call so that a pass allocates
    // only when a longer line comes; three spare floats let the one-byte
    // path load whole vectors at the line's end.
    thread_local std::vector<float> buffer;
    const size_t line_floats = static_cast<size_t>(g.along) * lanes + 3;
    if (buffer.size() < line_floats)
        buffer.resize(line_floats);
    float* in = buffer.data();
    const uint8_t* src_base = src.row(0);
    uint8_t* dst_base = dst.row(0);
    for (int line = 0; line < g.across; ++line) {
        gather_line(src_base + line * g.src_line, g.along, g.src_step, src.m_bpp, in);
        uint8_t* d_line = dst_base + line * g.dst_line;
        // Taps outside the line are left out; the kernel is not renormalised
        // at the edges. Inside [r, along - r) every tap is there.
        const int inner_end = g.along - r;
        int x = 0;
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
        for (; x < g.along && x < r; ++x)
            one(x);
        if (rgba) {
            for (; x + 4 <= inner_end; x += 4) {
                // Four pixels side by side keep four sums in flight.
                v4 a0 = {0, 0, 0, 0}, a1 = a0, a2 = a0, a3 = a0;
                const float* p = in + 4 * x;
                for (int k = -r; k <= r; ++k) {
                    const float w = weights[k];
                    const float* t = p + 4 * k;
                    a0 += w * load4(t);
                    a1 += w * load4(t + 4);
                    a2 += w * load4(t + 8);
                    a3 += w * load4(t + 12);
                }
                uint8_t* out = d_line + x * g.dst_step;
                store4(out, a0);
                store4(out + g.dst_step, a1);
                store4(out + 2 * g.dst_step, a2);
                store4(out + 3 * g.dst_step, a3);
            }
        } else {
            for (; x + 4 <= inner_end; x += 4) {
                const v4 sums = sum_taps(in + x, 1, weights, -r, r);
                for (int c = 0; c < 4; ++c)
                    d_line[(x + c) * g.dst_step] = static_cast<uint8_t>(sums[c]);
            }
        }
        for (; x < g.along; ++x)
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
