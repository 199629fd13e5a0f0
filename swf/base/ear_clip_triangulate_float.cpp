/*
 * Instantiates the triangulator template for float coordinates, whose orientation tests then run
 * in double precision.
 */
#include "ear_clip_triangulate.h"
#include "ear_clip_triangulate_impl.h"

namespace kxswf
{
namespace ear_clip_triangulate
{
void compute(array<float>* result, int path_count, const array<float>* paths, int halt_after_ears,
             array<float>* debug_lines)
{
    compute_arrays(result, path_count, paths, halt_after_ears, debug_lines);
}
} // namespace ear_clip_triangulate
} // namespace kxswf
