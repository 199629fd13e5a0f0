#ifndef VDR_E_PRIMITIVE_TYPES_H_INCLUDED
#define VDR_E_PRIMITIVE_TYPES_H_INCLUDED

namespace vdr
{
namespace scene
{

//! Kinds of primitive. The drawing calls count primitives; for n primitives
//! they use n points, n + 1 (strip), n (loop) or 2n line indices, n + 2 strip
//! or fan indices, 3n triangle indices, 2n + 2 quad-strip or 4n quad indices,
//! n polygon indices and n point sprites.
enum E_PRIMITIVE_TYPE
{
    EPT_POINTS = 0,
    EPT_LINE_STRIP = 1,
    EPT_LINE_LOOP = 2,
    EPT_LINES = 3,
    EPT_TRIANGLE_STRIP = 4,
    EPT_TRIANGLE_FAN = 5,
    EPT_TRIANGLES = 6,
    EPT_QUAD_STRIP = 7,
    EPT_QUADS = 8,
    EPT_POLYGON = 9,
    EPT_POINT_SPRITES = 10
};

} // namespace scene
} // namespace vdr

#endif
