#ifndef KXSWF_IMAGE_FILTERS_H_INCLUDED
#define KXSWF_IMAGE_FILTERS_H_INCLUDED

#include <cstdint>

#include "image.h"

namespace kxswf
{
//! sin(pi x) / (pi x), 1 at 0.
float sinc(float x);

// Resampling kernels (single precision).
float box_filter(float t);
float triangle_filter(float t);
float bell_filter(float t);
float B_spline_filter(float t);
float cubic_filter(float t);
float Lanczos3_filter(float t);
//! Mitchell-Netravali cubic with B = C = 1/3.
float Mitchell_filter(float t);

struct filter_entry
{
    float (*filter)(float);
    float support;
};

//! Kernels with their support radius, box to Mitchell.
extern const filter_entry filter_table[7];
//! Index into filter_table of the kernel resample uses (1, the triangle).
extern int default_type;

//! Separable filtered rescaling of the input rectangle [in_x0, in_x1] x
//! [in_y0, in_y1] into the inclusive output rectangle [x0, x1] x [y0, y1].
//! Both axes are measured from the input rectangle's corner; input rows and
//! columns beyond the image repeat its edge pixels; output pixels outside the
//! output image are skipped. Channel sums are rounded, and clamped to 0 and 255.
void resample(image_rgb* out, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const image_rgb* in, float in_x0,
              float in_y0, float in_x1, float in_y1);
void resample(image_rgba* out, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const image_rgba* in, float in_x0,
              float in_y0, float in_x1, float in_y1);

//! Bilinear rescaling of the whole source into the whole destination, in
//! 16.16 fixed point.
void zoom(const image_rgba* src, image_rgba* dst);
} // namespace kxswf

#endif
