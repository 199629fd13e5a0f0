#ifndef KXSWF_TRIANGULATE_H_INCLUDED
#define KXSWF_TRIANGULATE_H_INCLUDED

#include <cstdint>

#include "container.h"

namespace kxswf
{
namespace triangulate
{
//! Cuts closed paths (an outline with holes, or separate outlines) into
//! triangles by joining them into one ring with zero-area bridges and then
//! clipping ears.
//!
//! Each of the path_count arrays at `paths` holds x0, y0, x1, y1, ... of one
//! closed path; a point equal to the one before it (the first point counting
//! as following the last) is dropped, as is a point with a non-finite
//! coordinate. Triangles of non-zero area are appended to `result` as six
//! values each, in the turning direction of the ring. A positive
//! halt_after_ears stops after that many ears and leaves the rest of the ring
//! in debug_lines as segments. Timing lines and warnings go to the standard
//! error stream.
//!
//! Returns false when a ring has no ear left to clip (for example a ring
//! wound the wrong way); `result` then holds exactly what it held before.
bool compute(array<float>* result, int path_count, const array<float>* paths, int halt_after_ears,
             array<float>* debug_lines);
bool compute(array<int32_t>* result, int path_count, const array<int32_t>* paths, int halt_after_ears,
             array<int32_t>* debug_lines);
} // namespace triangulate
} // namespace kxswf

#endif
