/*
 * Resizes images in two ways. resample maps a rectangle of the input to a rectangle of the output:
 * it lists the source pixels and weights of each output column and row, filters horizontally into
 * a temporary image and then vertically into the output. The weights come from the filter_table
 * entry that default_type selects, so default_type must stay within 0 to 6. zoom stretches a whole
 * RGBA image to the size of another by bilinear interpolation in fixed point and uses none of the
 * filters.
 */
#include "image_filters.h"

#include <cmath>
#include <cstdlib>

#include "container.h"
#include "vdrTypes.h"

namespace kxswf
{
// sin(pi x) / (pi x), with the limit 1 at 0, where the division would give 0 / 0.
float sinc(float x)
{
    const float pi = 3.14159265f;
    x *= pi;
    if (x == 0.0f)
        return 1.0f;
    return std::sin(x) / x;
}

// Open at one end so that a point midway between two pixels takes just one: at 2.5, pixel 2 lies
// at 0.5 and counts, pixel 3 lies at -0.5 and does not.
float box_filter(float t)
{
    return (t > -0.5f && t <= 0.5f) ? 1.0f : 0.0f;
}

// Gives linear interpolation when enlarging: a point at 2.25 takes 0.75 of pixel 2 and 0.25 of
// pixel 3.
float triangle_filter(float t)
{
    t = std::fabs(t);
    return t < 1.0f ? 1.0f - t : 0.0f;
}

// The two pieces meet at 0.5, where both give 0.5.
float bell_filter(float t)
{
    t = std::fabs(t);
    if (t < 0.5f)
        return 0.75f - t * t;
    if (t < 1.5f) {
        t -= 1.5f;
        return 0.5f * t * t;
    }
    return 0.0f;
}

// The peak is 2/3 and not 1, so even a point right on a pixel takes 1/6 from each neighbour and
// the image is smoothed.
float B_spline_filter(float t)
{
    t = std::fabs(t);
    if (t < 1.0f) {
        const float tt = t * t;
        return 0.5f * tt * t - tt + 2.0f / 3.0f;
    }
    if (t < 2.0f) {
        t = 2.0f - t;
        return t * t * t / 6.0f;
    }
    return 0.0f;
}

float cubic_filter(float t)
{
    t = std::fabs(t);
    return t < 1.0f ? (2.0f * t - 3.0f) * t * t + 1.0f : 0.0f;
}

// Negative for distances between 1 and 2, so weighted sums can leave the range of a byte;
// channel_value brings them back.
float Lanczos3_filter(float t)
{
    t = std::fabs(t);
    return t < 3.0f ? sinc(t) * sinc(t / 3.0f) : 0.0f;
}

float Mitchell_filter(float t)
{
    t = std::fabs(t);
    const float tt = t * t;
    if (t < 1.0f)
        return (7.0f * tt * t - 12.0f * tt + 16.0f / 3.0f) / 6.0f;
    if (t < 2.0f)
        return (-(7.0f / 3.0f) * tt * t + 12.0f * tt - 20.0f * t + 32.0f / 3.0f) / 6.0f;
    return 0.0f;
}

// The number beside each filter is the distance beyond which it returns 0. compute_contributions
// looks no further than that, so too small a value would cut off weights. The order matters, as
// default_type is an index into this table.
const filter_entry filter_table[7] = {
    {box_filter, 0.5f},   {triangle_filter, 1.0f}, {bell_filter, 1.5f},     {B_spline_filter, 2.0f},
    {cubic_filter, 1.0f}, {Lanczos3_filter, 3.0f}, {Mitchell_filter, 2.0f},
};

int default_type = 1;

namespace
{
// One source pixel's share in an output pixel. The index counts from the start of the source
// rectangle, not of the image.
struct contribution
{
    int32_t pixel;
    float weight;
};

int32_t clamp_index(int32_t i, int32_t last)
{
    return i < 0 ? 0 : (i > last ? last : i);
}

// The source pixels and weights of each of `count` output pixels along one
// axis at the given scale; source indexes run from 0 to last.
void compute_contributions(array<array<contribution>>* out, int32_t count, float scale, int32_t last)
{
    const filter_entry& f = filter_table[default_type];
    out->resize(count);
    for (int32_t i = 0; i < count; ++i) {
        array<contribution>& c = (*out)[i];
        const float center = static_cast<float>(i) / scale;
        // When shrinking, the filter is stretched over more source pixels and its weights scaled
        // down to match. At scale 0.5 the triangle reaches 2 pixels each way, and the weights at
        // distances 0, 1 and 2 are 0.5, 0.25 and 0, which sum to 1 over both sides.
        const float width = scale < 1.0f ? f.support / scale : f.support;
        const int32_t left = vdr::core::sat_cast<int32_t>(std::ceil(center - width));
        const int32_t right = vdr::core::sat_cast<int32_t>(std::floor(center + width));
        for (int32_t j = left; j <= right; ++j) {
            const float d = center - static_cast<float>(j);
            const float weight = scale < 1.0f ? f.filter(d * scale) * scale : f.filter(d);
            // A pixel beyond the edge passes its weight to the edge pixel instead of losing it, so
            // the same index can occur several times in one list.
            c.push_back(contribution{clamp_index(j, last), weight});
        }
    }
}

uint8_t channel_value(float sum)
{
    const int32_t v = vdr::core::sat_cast<int32_t>(sum + 0.5f);
    if (v > 254)
        return 255;
    if (v <= 0)
        return 0;
    return static_cast<uint8_t>(v);
}

// Drops pixels outside the image, so the output rectangle of resample may hang over its edges.
template <class image_t>
void put_pixel(image_t* image, int32_t x, int32_t y, const float* sums, int32_t channels)
{
    if (x < 0 || y < 0 || x >= image->m_width || y >= image->m_height)
        return;
    uint8_t* p = scanline(image, y) + x * channels;
    for (int32_t c = 0; c < channels; ++c)
        p[c] = channel_value(sums[c]);
}

// A scale of 0 becomes 1, and so does 0 / 0 (a one-row or one-column
// rectangle on both sides).
float scale_of(float out_extent, float in_extent)
{
    // One source column under a wider output gives infinity, which works: each center i / s is
    // then 0.
    const float s = out_extent / in_extent;
    return (s == 0.0f || s != s) ? 1.0f : s;
}

template <class image_t>
void resample_image(image_t* out, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const image_t* in, float in_x0,
                    float in_y0, float in_x1, float in_y1, int32_t channels)
{
    // The corners are inclusive: x0 = 2 and x1 = 5 make 4 columns.
    const int32_t out_w = x1 - x0 + 1;
    const int32_t out_h = y1 - y0 + 1;
    const int32_t col0 = vdr::core::sat_cast<int32_t>(std::floor(in_x0));
    const int32_t row0 = vdr::core::sat_cast<int32_t>(std::floor(in_y0));
    const int32_t col_last = vdr::core::sat_cast<int32_t>(std::ceil(in_x1)) - col0;
    const int32_t tmp_h = vdr::core::sat_cast<int32_t>(std::ceil(in_y1)) - row0 + 1;
    if (out_w <= 0 || out_h <= 0 || tmp_h <= 0 || col_last < 0 || in->m_width <= 0 || in->m_height <= 0)
        return;

    // Extents run from first to last pixel, so the ends line up: 4 columns from 8 give 3 / 7, and
    // output column 3 falls on source column 7.
    const float xs = scale_of(static_cast<float>(x1 - x0), in_x1 - in_x0);
    const float ys = scale_of(static_cast<float>(y1 - y0), in_y1 - in_y0);
    array<array<contribution>> columns;
    array<array<contribution>> rows;
    compute_contributions(&columns, out_w, xs, col_last);
    compute_contributions(&rows, out_h, ys, tmp_h - 1);

    // This pass reads all it needs from the input before the output is first written, so both may
    // be the same image.
    image_t tmp(out_w, tmp_h);
    for (int32_t t = 0; t < tmp_h; ++t) {
        // The row is clamped to the image as well, so a source rectangle reaching past it repeats
        // the edge pixels.
        const uint8_t* src = scanline(in, clamp_index(row0 + t, in->m_height - 1));
        for (int32_t i = 0; i < out_w; ++i) {
            float sums[4] = {0, 0, 0, 0};
            const array<contribution>& c = columns[i];
            for (int32_t k = 0; k < c.size(); ++k) {
                const uint8_t* p = src + clamp_index(col0 + c[k].pixel, in->m_width - 1) * channels;
                for (int32_t ch = 0; ch < channels; ++ch)
                    sums[ch] += c[k].weight * p[ch];
            }
            put_pixel(&tmp, i, t, sums, channels);
        }
    }

    // Holds one column of the temporary image in consecutive bytes for the vertical pass. The row
    // lists were clamped to tmp_h - 1, so their indexes fit it.
    array<uint8_t> column;
    column.resize(tmp_h * channels);
    for (int32_t i = 0; i < out_w; ++i) {
        for (int32_t t = 0; t < tmp_h; ++t)
            for (int32_t ch = 0; ch < channels; ++ch)
                column[t * channels + ch] = scanline(&tmp, t)[i * channels + ch];
        for (int32_t r = 0; r < out_h; ++r) {
            float sums[4] = {0, 0, 0, 0};
            const array<contribution>& c = rows[r];
            for (int32_t k = 0; k < c.size(); ++k)
                for (int32_t ch = 0; ch < channels; ++ch)
                    sums[ch] += c[k].weight * column[c[k].pixel * channels + ch];
            put_pixel(out, x0 + i, y0 + r, sums, channels);
        }
    }
}

// Source positions in 16.16 fixed point of each of `count` destination
// pixels over `source_count` source pixels.
int32_t* step_table(int32_t count, int32_t source_count)
{
    int32_t* table = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * static_cast<std::size_t>(count)));
    if (!table)
        return nullptr;
    // Dividing by count keeps each position below the last source pixel when there are several: 4
    // pixels over 3 give a step of 32768, hence 0, 0.5, 1 and 1.5. The caller frees the table.
    const int64_t step = static_cast<int64_t>(source_count - 1) * 65536 / count;
    for (int32_t i = 0; i < count; ++i)
        table[i] = static_cast<int32_t>(step * i);
    return table;
}
} // namespace

void resample(image_rgb* out, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const image_rgb* in, float in_x0,
              float in_y0, float in_x1, float in_y1)
{
    resample_image(out, x0, y0, x1, y1, in, in_x0, in_y0, in_x1, in_y1, 3);
}

void resample(image_rgba* out, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const image_rgba* in, float in_x0,
              float in_y0, float in_x1, float in_y1)
{
    resample_image(out, x0, y0, x1, y1, in, in_x0, in_y0, in_x1, in_y1, 4);
}

// Leaves the destination as it is when either image is empty or a table cannot be allocated.
void zoom(const image_rgba* src, image_rgba* dst)
{
    if (src->m_width <= 0 || src->m_height <= 0 || dst->m_width <= 0 || dst->m_height <= 0)
        return;
    int32_t* sax = step_table(dst->m_width, src->m_width);
    int32_t* say = step_table(dst->m_height, src->m_height);
    if (sax && say) {
        for (int32_t y = 0; y < dst->m_height; ++y) {
            // The high 16 bits are the pixel and the low 16 the fraction: 98304 is pixel 1 and
            // 32768, a half.
            const int32_t sy = say[y] >> 16;
            const int32_t fy = say[y] & 0xFFFF;
            const uint8_t* r0 = scanline(src, sy);
            // On the last row the neighbour is the row itself, which keeps a source of one row in
            // bounds.
            const uint8_t* r1 = scanline(src, sy + 1 < src->m_height ? sy + 1 : sy);
            uint8_t* d = scanline(dst, y);
            for (int32_t x = 0; x < dst->m_width; ++x) {
                const int32_t sx = sax[x] >> 16;
                const int32_t fx = sax[x] & 0xFFFF;
                const int32_t c0 = sx * 4;
                const int32_t c1 = (sx + 1 < src->m_width ? sx + 1 : sx) * 4;
                for (int32_t b = 0; b < 4; ++b) {
                    // Blends along x in both rows and then between them along y. Values 100 and
                    // 200 at fx = 32768 give 100 + 50 = 150; the result stays between its inputs,
                    // so it fits a byte.
                    const int32_t top = r0[c0 + b] + (((r0[c1 + b] - r0[c0 + b]) * fx) >> 16);
                    const int32_t bottom = r1[c0 + b] + (((r1[c1 + b] - r1[c0 + b]) * fx) >> 16);
                    d[x * 4 + b] = static_cast<uint8_t>(top + (((bottom - top) * fy) >> 16));
                }
            }
        }
    }
    // free accepts null, so this also covers the case where just one table was allocated.
    std::free(sax);
    std::free(say);
}
} // namespace kxswf
