/*
 * Serves int32_t coordinates by handing all five arguments unchanged to compute_triangulation and
 * returning its result as a bool.
 */
#include "triangulate.h"
#include "triangulate_impl.h"

namespace kxswf
{
namespace triangulate
{
bool compute(array<int32_t>* result, int path_count, const array<int32_t>* paths, int halt_after_ears,
             array<int32_t>* debug_lines)
{
    return compute_triangulation(result, path_count, paths, halt_after_ears, debug_lines);
}
} // namespace triangulate
} // namespace kxswf
