/*
 * Blurs a plane in two passes: rows go from the source into a temporary plane, then columns go
 * from that plane into the destination. Both passes share one running-sum line filter, so the work
 * per pixel does not grow with the radius. The destination is written only after the whole source
 * has been read.
 */
#include "glyph_blur.h"

#include <cstring>
#include <vector>

namespace kxswf
{
namespace
{
// Mean of the samples within radius along one line (count samples, step
// apart); samples outside the line count as 0.
void box_line(const unsigned char* src, unsigned char* dst, int count, int step, int radius)
{
    // The divisor stays the full window at the ends too, so edges fade: radius 1 over 90, 90, 90
    // gives 60, 90, 60.
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i <= radius && i < count; ++i)
        sum += src[i * step];
    for (int i = 0; i < count; ++i) {
        dst[i * step] = static_cast<unsigned char>(sum / window);
        // The sum moves on by one sample after each write, so src and dst must not overlap here.
        const int enter = i + radius + 1;
        const int leave = i - radius;
        if (enter < count)
            sum += src[enter * step];
        if (leave >= 0)
            sum -= src[leave * step];
    }
}
} // namespace

void blur_alpha_plane(const unsigned char* src, unsigned char* dst, int width, int height, int stride, int blur_x,
                      int blur_y)
{
    if (width <= 0 || height <= 0)
        return;
    std::vector<unsigned char> tmp(static_cast<size_t>(stride) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = src + y * stride;
        unsigned char* out = &tmp[static_cast<size_t>(y) * static_cast<size_t>(stride)];
        if (blur_x > 0)
            box_line(in, out, width, 1, blur_x);
        else
            std::memcpy(out, in, static_cast<size_t>(width));
    }
    for (int x = 0; x < width; ++x) {
        if (blur_y > 0) {
            box_line(&tmp[static_cast<size_t>(x)], dst + x, height, stride, blur_y);
        } else {
            for (int y = 0; y < height; ++y)
                dst[y * stride + x] = tmp[static_cast<size_t>(y) * static_cast<size_t>(stride) + x];
        }
    }
}
} // namespace kxswf
