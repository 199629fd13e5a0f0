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

typedef float v4 __attribute__((vector_size(16)));

inline v4 load4(const float* p)
{
    v4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

#if defined(__x86_64__)
bool has_avx2()
{
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return avx2;
}

// Eight four-byte pixels at a time as gather_line below makes them; returns
// the pixels done.
__attribute__((target("avx2"))) int gather_rgba_avx2(const uint8_t* s, int along, float* out)
{
    const __m256 ones = _mm256_set1_ps(1.0f);
    const __m256 k255 = _mm256_set1_ps(255.0f);
    int x = 0;
    for (; x + 8 <= along; x += 8, s += 32, out += 32) {
        const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        // Each alpha / 255 divided out once: the table's correctly rounded
        // quotient, spread over its pixel's colour lanes.
        const __m256 q = _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(px, 24)), k255);
#pragma GCC unroll 4
        for (int h = 0; h < 4; ++h) {
            const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 8 * h));
            const __m256 v = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(two));
            const __m256i pick =
                _mm256_setr_epi32(2 * h, 2 * h, 2 * h, 2 * h, 2 * h + 1, 2 * h + 1, 2 * h + 1, 2 * h + 1);
            const __m256 scale = _mm256_blend_ps(_mm256_permutevar8x32_ps(q, pick), ones, 0x88);
            _mm256_storeu_ps(out + 8 * h, _mm256_mul_ps(v, scale));
        }
    }
    return x;
}
#endif

// One line of the source as floats: four-byte pixels premultiplied by their
// alpha (the colour a tap adds is byte x weight x alpha / 255) with the alpha
// itself last, one-byte pixels as they are. A pixel's four bytes become
// floats together and are multiplied by (a / 255, a / 255, a / 255, 1): the
// alpha times one is the alpha itself.
void gather_line(const uint8_t* s, int along, int64_t step, int bpp, float* out)
{
    typedef int32_t i4 __attribute__((vector_size(16)));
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
            const float a = s_unit.f[s[3]];
            const i4 bytes = {s[0], s[1], s[2], s[3]};
            const v4 scale = {a, a, a, 1.0f};
            const v4 v = __builtin_convertvector(bytes, v4) * scale;
            std::memcpy(out, &v, sizeof v);
        }
    } else if (step == 1) {
        for (int x = 0; x < along; ++x)
            out[x] = s[x];
    } else {
        for (int x = 0; x < along; ++x, s += step)
            *out++ = *s;
    }
}

#if defined(__x86_64__)
// convolve below, eight values per vector; returns the values done.
__attribute__((target("avx2"))) int convolve_avx2(const float* in, int count, int64_t stride, const float* weights,
                                                  int lo, int hi, uint8_t* out)
{
    // packs and packus interleave the 128-bit halves; this puts the
    // four-byte groups back in value order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int i = 0;
    // Eight sums in flight hide the latency of each one's chain of additions.
    for (; i + 64 <= count; i += 64) {
        __m256 a[8];
        const float* t = in + i + lo * stride;
        __m256 w = _mm256_set1_ps(weights[lo]);
#pragma GCC unroll 8
        for (int v = 0; v < 8; ++v)
            a[v] = _mm256_mul_ps(w, _mm256_loadu_ps(t + 8 * v));
        for (int k = lo + 1; k <= hi; ++k) {
            t += stride;
            w = _mm256_set1_ps(weights[k]);
#pragma GCC unroll 8
            for (int v = 0; v < 8; ++v)
                a[v] = _mm256_add_ps(a[v], _mm256_mul_ps(w, _mm256_loadu_ps(t + 8 * v)));
        }
#pragma GCC unroll 2
        for (int v = 0; v < 8; v += 4) {
            const __m256i p01 = _mm256_packs_epi32(_mm256_cvttps_epi32(a[v]), _mm256_cvttps_epi32(a[v + 1]));
            const __m256i p23 = _mm256_packs_epi32(_mm256_cvttps_epi32(a[v + 2]), _mm256_cvttps_epi32(a[v + 3]));
            const __m256i b = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(p01, p23), order);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8 * v), b);
        }
    }
    for (; i + 8 <= count; i += 8) {
        const float* t = in + i + lo * stride;
        __m256 a = _mm256_mul_ps(_mm256_set1_ps(weights[lo]), _mm256_loadu_ps(t));
        for (int k = lo + 1; k <= hi; ++k) {
            t += stride;
            a = _mm256_add_ps(a, _mm256_mul_ps(_mm256_set1_ps(weights[k]), _mm256_loadu_ps(t)));
        }
        const __m256i n = _mm256_cvttps_epi32(a);
        const __m128i h = _mm_packs_epi32(_mm256_castsi256_si128(n), _mm256_extracti128_si256(n, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(h, h));
    }
    return i;
}
#endif

// out[i] for i in [0, count): the single-precision sum of the products
// weights[k] x in[i + k x stride] over the taps k = lo..hi in this order,
// truncated toward zero and stored as a byte. Values are independent, so
// vectors take several side by side with the scalar loop's own operations.
// Every value is a sum of products of non-negative numbers, so starting a
// sum with its first product is the same as adding it to zero, and the
// results lie in 0..255, where saturating to a byte and keeping the low
// byte agree.
void convolve(const float* in, int count, int64_t stride, const float* weights, int lo, int hi, uint8_t* out)
{
    int i = 0;
#if defined(__x86_64__)
    if (count >= 8 && has_avx2())
        i = convolve_avx2(in, count, stride, weights, lo, hi, out);
#endif
    typedef int32_t v4i __attribute__((vector_size(16)));
    for (; i + 4 <= count; i += 4) {
        v4 a = {0, 0, 0, 0};
        for (int k = lo; k <= hi; ++k)
            a += weights[k] * load4(in + i + k * stride);
        const v4i n = __builtin_convertvector(a, v4i);
        for (int c = 0; c < 4; ++c)
            out[i + c] = static_cast<uint8_t>(n[c]);
    }
    for (; i < count; ++i) {
        float v = 0;
        for (int k = lo; k <= hi; ++k)
            v += weights[k] * in[i + k * stride];
        out[i] = static_cast<uint8_t>(static_cast<int32_t>(v));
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
// a sum of non-negative products that first adds zeros is still zero when
// its first real product comes, and adding zeros after its last one changes
// nothing, so every value is the sum over its taps inside the line alone,
// and a whole line is one run.

// The pass along rows: each row becomes a line of floats, then its bytes.
void blur_rows(const filter_engine::raster& src, const filter_engine::raster& dst, int w, int h, const float* weights,
               int r)
{
    const int bpp = src.m_bpp;
    const int lanes = bpp == 4 ? 4 : 1;
    // Kept from call to call, so that a pass allocates only when a longer
    // line comes.
    thread_local std::vector<float> line;
    thread_local std::vector<uint8_t> values;
    const size_t pad = static_cast<size_t>(r) * lanes;
    const size_t line_values = static_cast<size_t>(w) * lanes;
    if (line.size() < line_values + 2 * pad)
        line.resize(line_values + 2 * pad);
    if (values.size() < line_values)
        values.resize(line_values);
    float* in = line.data() + pad;
    std::fill(line.data(), in, 0.0f);
    std::fill(in + line_values, in + line_values + pad, 0.0f);
    for (int y = 0; y < h; ++y) {
        gather_line(src.row(y), w, bpp, bpp, in);
        if (bpp == lanes) {
            convolve(in, w * lanes, lanes, weights, -r, r, dst.row(y));
        } else {
            convolve(in, w, lanes, weights, -r, r, values.data());
            scatter(values.data(), w, bpp, dst.row(y));
        }
    }
}

// The pass along columns, in strips of columns: the strip's rows become
// rows of floats (between r zero rows above and below), and each output row
// of the strip is one run whose taps lie a strip row apart. Every value is
// the same sum as a column taken alone. The whole strip is read before any
// of it is written, so a pass in place reads only source bytes.
void blur_columns(const filter_engine::raster& src, const filter_engine::raster& dst, int w, int h,
                  const float* weights, int r)
{
    const int bpp = src.m_bpp;
    const int lanes = bpp == 4 ? 4 : 1;
    const int strip = 128 / lanes; // pixels
    const int64_t strip_values = static_cast<int64_t>(strip) * lanes;
    thread_local std::vector<float> rows;
    thread_local std::vector<uint8_t> values;
    const size_t pad = static_cast<size_t>(r) * static_cast<size_t>(strip_values);
    const size_t body = static_cast<size_t>(h) * static_cast<size_t>(strip_values);
    if (rows.size() < body + 2 * pad)
        rows.resize(body + 2 * pad);
    if (values.size() < static_cast<size_t>(strip_values))
        values.resize(static_cast<size_t>(strip_values));
    float* first = rows.data() + pad;
    std::fill(rows.data(), first, 0.0f);
    std::fill(first + body, first + body + pad, 0.0f);
    for (int x0 = 0; x0 < w; x0 += strip) {
        const int n = std::min(strip, w - x0);
        const int64_t offset = static_cast<int64_t>(x0) * bpp;
        for (int y = 0; y < h; ++y)
            gather_line(src.row(y) + offset, n, bpp, bpp, first + y * strip_values);
        for (int y = 0; y < h; ++y) {
            const float* in = first + y * strip_values;
            if (bpp == lanes) {
                convolve(in, n * lanes, strip_values, weights, -r, r, dst.row(y) + offset);
            } else {
                convolve(in, n, strip_values, weights, -r, r, values.data());
                scatter(values.data(), n, bpp, dst.row(y) + offset);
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
    float kernel[2 * filter_engine::MAX_RADIUS + 1];
    gaussian_kernel(kernel, r);
    const float* weights = kernel + r; // indexed by tap, -r to r
    if (vertical)
        blur_columns(src, dst, w, h, weights, r);
    else
        blur_rows(src, dst, w, h, weights, r);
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
