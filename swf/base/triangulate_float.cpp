/*
 * Instantiates the triangulator template for float coordinates, so callers need just the
 * declaration and not the template headers.
 */
#include "triangulate.h"
#include "triangulate_impl.h"

namespace kxswf
{
namespace triangulate
{
bool compute(array<float>* result, int path_count, const array<float>* paths, int halt_after_ears,
             array<float>* debug_lines)
{
    return compute_triangulation(result, path_count, paths, halt_after_ears, debug_lines);
}
} // namespace triangulate
} // namespace kxswf
