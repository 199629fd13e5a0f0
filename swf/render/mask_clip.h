#ifndef KXSWF_MASK_CLIP_H_INCLUDED
#define KXSWF_MASK_CLIP_H_INCLUDED

#include "vector2d.h"

namespace kxswf
{
//! Room for the strip of two intersected triangles: 6 points, and up to 24
//! where rounding makes a nearly flat polygon lose its convexity.
const int mask_clip_max_points = 24;

//! The intersection of two triangles (three points each, either winding) as
//! one triangle strip written to out; returns its point count, 0 when the
//! triangles do not overlap in an area. Non-finite input gives 0.
int intersect_triangles(const vdr::core::vector2df* t, const vdr::core::vector2df* u, vdr::core::vector2df* out);
} // namespace kxswf

#endif
