#ifndef KXSWF_EAR_CLIP_TRIANGULATE_H_INCLUDED
#define KXSWF_EAR_CLIP_TRIANGULATE_H_INCLUDED

#include <cstdint>

#include "container.h"

namespace kxswf
{
namespace ear_clip_triangulate
{
//! Cuts the closed rings of one filled region into triangles.
//!
//! Each of the path_count arrays at `paths` holds x0, y0, x1, y1, ... of one
//! closed ring (the first point not repeated; a trailing odd value is
//! ignored), wound so that the filled interior lies to the left of every
//! edge: outer boundaries and islands one way, holes the other. Six values
//! per triangle are appended to `result`, corners in the order (predecessor,
//! tip, successor) of each clipped ear. A positive halt_after_ears stops after
//! that many ears; debug_lines, when given, receives diagnostic segments.
//! Points with a non-finite coordinate are dropped as they are read.
void compute(array<float>* result, int path_count, const array<float>* paths, int halt_after_ears,
             array<float>* debug_lines);
void compute(array<int16_t>* result, int path_count, const array<int16_t>* paths, int halt_after_ears,
             array<int16_t>* debug_lines);
} // namespace ear_clip_triangulate
} // namespace kxswf

#endif
