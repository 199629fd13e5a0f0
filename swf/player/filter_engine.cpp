#include "filter_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The passes sum in fixed point. A value is a whole number up to 65025:
// byte x alpha for the colour bytes of a four-byte pixel (premultiplied, the
// division by 255 folded into the weights), alpha x 255 for its alpha, and
// byte x 255 for a one-byte pixel, so that one set of weights serves every
// byte. A weight w becomes w x 2^24 / 255 rounded: a value times it, shifted
// down by 16, is the product in 256ths of an output byte, and the sum of a
// value's products shifted down by 8 is the truncated byte. The kernel is
// symmetric, so the two values of a pair of taps are averaged (rounding up)
// and multiplied once by twice their weight.
//
// Each product loses less than a unit (a 256th) to its truncation and half a
// unit's worth of value to its weight's rounding; an average adds at most a
// quarter. Over the r pairs and the centre the sum stays within
// -1.5 (r + 1) .. 0.75 r + 0.5 units of the exact one. A sum starts at the
// mean loss, (r + 1) / 2, and a few units more (4 + r / 8, a little over the
// spread of the losses), so that exact whole bytes (an opaque plane, say)
// come out whole rather than one less. The result then lies within 179
// units (0.70 of a byte) of the exact sum for every radius up to 127, and
// no partial sum reaches 65536: sixteen bits hold every sum. The unit
// kernel (radius 0) does not fit (its weight is 1), and is computed exactly
// instead (unit_pass).
struct fixed_kernel
{
    int r;
    uint16_t bias;
    uint16_t w[filter_engine::MAX_RADIUS + 1]; // w[0]: the centre; w[k]: twice the weight of the taps k and -k
};

void make_fixed_kernel(const float* weights, int r, fixed_kernel* k)
{
    const double scale = 65536.0 * 256.0 / 255.0;
    k->r = r;
    k->bias = static_cast<uint16_t>((r + 1) / 2 + 4 + r / 8);
    const float* half = weights + r;
    k->w[0] = static_cast<uint16_t>(std::min(65535L, std::lround(half[0] * scale)));
    for (int j = 1; j <= r; ++j)
        k->w[j] = static_cast<uint16_t>(std::min(65535L, std::lround(2.0 * half[j] * scale)));
}

#if defined(__x86_64__)
bool has_avx2()
{
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return avx2;
}

// Four four-byte pixels at a time, as gather_line below makes them; returns
// the pixels done.
__attribute__((target("avx2"))) int gather_rgba_avx2(const uint8_t* s, int along, uint16_t* out)
{
    // Each pixel's alpha over its colour words (a 128-bit half holds two
    // pixels); the alpha's own word is zeroed, then set to 255.
    const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, -1, -1, 14, 15, 14, 15, 14, 15, -1, -1, 6, 7, 6, 7, 6, 7,
                                            -1, -1, 14, 15, 14, 15, 14, 15, -1, -1);
    const __m256i k255 = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    int x = 0;
    for (; x + 4 <= along; x += 4, s += 16, out += 16) {
        const __m256i v = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
        const __m256i scale = _mm256_or_si256(_mm256_shuffle_epi8(v, spread), k255);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_mullo_epi16(v, scale));
    }
    return x;
}
#endif

// One line of the source as values (see fixed_kernel).
void gather_line(const uint8_t* s, int along, int64_t step, int bpp, uint16_t* out)
{
    if (bpp == 4) {
        int x = 0;
#if defined(__x86_64__)
        if (step == 4 && has_avx2()) {
            x = gather_rgba_avx2(s, along, out);
            s += 4 * x;
            out += 4 * x;
        }
#endif
        for (; x < along; ++x, s += step, out += 4) {
            const int a = s[3];
            out[0] = static_cast<uint16_t>(s[0] * a);
            out[1] = static_cast<uint16_t>(s[1] * a);
            out[2] = static_cast<uint16_t>(s[2] * a);
            out[3] = static_cast<uint16_t>(a * 255);
        }
    } else if (step == 1) {
        for (int x = 0; x < along; ++x)
            out[x] = static_cast<uint16_t>(s[x] * 255);
    } else {
        for (int x = 0; x < along; ++x, s += step)
            *out++ = static_cast<uint16_t>(*s * 255);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline __m256i load(const uint16_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// convolve below, sixteen values a vector in 16-bit words (which no sum
// outgrows, so they agree with the scalar sums); returns the values done.
__attribute__((target("avx2"))) int convolve_avx2(const uint16_t* in, int count, int64_t stride, const fixed_kernel& k,
                                                  uint8_t* out)
{
    const __m256i bias = _mm256_set1_epi16(static_cast<short>(k.bias));
    const __m256i w0 = _mm256_set1_epi16(static_cast<short>(k.w[0]));
    int i = 0;
    for (; i + 64 <= count; i += 64) {
        const uint16_t* c = in + i;
        __m256i a[4];
#pragma GCC unroll 4
        for (int v = 0; v < 4; ++v)
            a[v] = _mm256_add_epi16(bias, _mm256_mulhi_epu16(load(c + 16 * v), w0));
        for (int j = 1; j <= k.r; ++j) {
            const __m256i w = _mm256_set1_epi16(static_cast<short>(k.w[j]));
            const uint16_t* right = c + j * stride;
            const uint16_t* left = c - j * stride;
#pragma GCC unroll 4
            for (int v = 0; v < 4; ++v)
                a[v] = _mm256_add_epi16(
                    a[v], _mm256_mulhi_epu16(_mm256_avg_epu16(load(right + 16 * v), load(left + 16 * v)), w));
        }
#pragma GCC unroll 2
        for (int v = 0; v < 4; v += 2) {
            // packus interleaves the 128-bit halves; the permutation puts
            // them back in value order.
            const __m256i b = _mm256_packus_epi16(_mm256_srli_epi16(a[v], 8), _mm256_srli_epi16(a[v + 1], 8));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 16 * v), _mm256_permute4x64_epi64(b, 0xD8));
        }
    }
    for (; i + 16 <= count; i += 16) {
        const uint16_t* c = in + i;
        __m256i a = _mm256_add_epi16(bias, _mm256_mulhi_epu16(load(c), w0));
        for (int j = 1; j <= k.r; ++j)
            a = _mm256_add_epi16(a, _mm256_mulhi_epu16(_mm256_avg_epu16(load(c + j * stride), load(c - j * stride)),
                                                       _mm256_set1_epi16(static_cast<short>(k.w[j]))));
        a = _mm256_srli_epi16(a, 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm256_castsi256_si128(a), _mm256_extracti128_si256(a, 1)));
    }
    return i;
}
#endif

// out[i] for i in [0, count): the byte of the value in[i] blurred over the
// taps in[i + j x stride], j = -r..r (see fixed_kernel).
void convolve(const uint16_t* in, int count, int64_t stride, const fixed_kernel& k, uint8_t* out)
{
    int i = 0;
#if defined(__x86_64__)
    if (count >= 16 && has_avx2())
        i = convolve_avx2(in, count, stride, k, out);
#endif
    for (; i < count; ++i) {
        uint32_t a = k.bias + ((in[i] * uint32_t(k.w[0])) >> 16);
        for (int j = 1; j <= k.r; ++j) {
            const uint32_t pair = (uint32_t(in[i + j * stride]) + in[i - j * stride] + 1) >> 1;
            a += (pair * k.w[j]) >> 16;
        }
        out[i] = static_cast<uint8_t>(a >> 8);
    }
}

// Values that are not side by side in the destination (one-byte values of
// wider pixels) go there one by one.
void scatter(const uint8_t* values, int pixels, int bpp, uint8_t* out)
{
    for (int x = 0; x < pixels; ++x)
        out[x * bpp] = values[x];
}

// Taps outside the line are left out and the kernel is not renormalised at
// the edges. A line is laid between r zero pixels on either side instead:
// their products are zero, so every value is the sum over its taps inside
// the line alone, and a whole line is one run.

// The pass along rows: each row becomes a line of values, then its bytes.
// w x h is the part of the destination written; the taps reach over the
// whole source row, so a smaller destination holds the same bytes as far as
// it goes.
void blur_rows(const filter_engine::raster& src, const filter_engine::raster& dst, int w, int h, const fixed_kernel& k)
{
    const int bpp = src.m_bpp;
    const int lanes = bpp == 4 ? 4 : 1;
    // Kept from call to call, so that a pass allocates only when a longer
    // line comes.
    thread_local std::vector<uint16_t> line;
    thread_local std::vector<uint8_t> values;
    const size_t pad = static_cast<size_t>(k.r) * lanes;
    const size_t line_values = static_cast<size_t>(src.m_width) * lanes;
    if (line.size() < line_values + 2 * pad)
        line.resize(line_values + 2 * pad);
    if (values.size() < line_values)
        values.resize(line_values);
    uint16_t* in = line.data() + pad;
    std::fill(line.data(), in, 0);
    std::fill(in + line_values, in + line_values + pad, 0);
    for (int y = 0; y < h; ++y) {
        gather_line(src.row(y), src.m_width, bpp, bpp, in);
        if (bpp == lanes) {
            convolve(in, w * lanes, lanes, k, dst.row(y));
        } else {
            convolve(in, w, lanes, k, values.data());
            scatter(values.data(), w, bpp, dst.row(y));
        }
    }
}

// The pass along columns, in strips of columns: the strip's rows become
// rows of values (between r zero rows above and below), and each output row
// of the strip is one run whose taps lie a strip row apart. Every value is
// the same sum as a column taken alone. The whole strip is read before any
// of it is written, so a pass in place reads only source bytes. As for rows,
// w x h is the part written and the taps reach over the whole source column.
void blur_columns(const filter_engine::raster& src, const filter_engine::raster& dst, int w, int h,
                  const fixed_kernel& k)
{
    const int bpp = src.m_bpp;
    const int lanes = bpp == 4 ? 4 : 1;
    const int strip = 128 / lanes; // pixels
    const int64_t strip_values = static_cast<int64_t>(strip) * lanes;
    thread_local std::vector<uint16_t> rows;
    thread_local std::vector<uint8_t> values;
    const size_t pad = static_cast<size_t>(k.r) * static_cast<size_t>(strip_values);
    const size_t body = static_cast<size_t>(src.m_height) * static_cast<size_t>(strip_values);
    if (rows.size() < body + 2 * pad)
        rows.resize(body + 2 * pad);
    if (values.size() < static_cast<size_t>(strip_values))
        values.resize(static_cast<size_t>(strip_values));
    uint16_t* first = rows.data() + pad;
    std::fill(rows.data(), first, 0);
    std::fill(first + body, first + body + pad, 0);
    for (int x0 = 0; x0 < w; x0 += strip) {
        const int n = std::min(strip, w - x0);
        const int64_t offset = static_cast<int64_t>(x0) * bpp;
        for (int y = 0; y < src.m_height; ++y)
            gather_line(src.row(y) + offset, n, bpp, bpp, first + y * strip_values);
        for (int y = 0; y < h; ++y) {
            const uint16_t* in = first + y * strip_values;
            if (bpp == lanes) {
                convolve(in, n * lanes, strip_values, k, dst.row(y) + offset);
            } else {
                convolve(in, n, strip_values, k, values.data());
                scatter(values.data(), n, bpp, dst.row(y) + offset);
            }
        }
    }
}

// The unit kernel: four-byte pixels premultiplied (byte x alpha / 255,
// truncated, the alpha kept), the first byte of other pixels copied. Pixel
// by pixel, so a pass in place is sound.
void unit_pass(const filter_engine::raster& src, const filter_engine::raster& dst, int w, int h)
{
    const int bpp = src.m_bpp;
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = src.row(y);
        uint8_t* d = dst.row(y);
        for (int x = 0; x < w; ++x, s += bpp, d += bpp) {
            if (bpp == 4) {
                const int a = s[3];
                d[0] = static_cast<uint8_t>(s[0] * a / 255);
                d[1] = static_cast<uint8_t>(s[1] * a / 255);
                d[2] = static_cast<uint8_t>(s[2] * a / 255);
                d[3] = static_cast<uint8_t>(a);
            } else {
                d[0] = s[0];
            }
        }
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
    if (w < 1 || h < 1)
        return;
    const int r = blur_radius(amount);
    if (r == 0) {
        unit_pass(src, dst, w, h);
        return;
    }
    float kernel[2 * filter_engine::MAX_RADIUS + 1];
    gaussian_kernel(kernel, r);
    fixed_kernel k;
    make_fixed_kernel(kernel, r, &k);
    if (vertical)
        blur_columns(src, dst, w, h, k);
    else
        blur_rows(src, dst, w, h, k);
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
