#ifndef KXSWF_GLYPH_SHAPE_SEAM_H_INCLUDED
#define KXSWF_GLYPH_SHAPE_SEAM_H_INCLUDED

#include "character_def.h"
#include "color.h"
#include "geometry.h"

namespace kxswf
{
class stream;

//! Reads one glyph outline (a shape record list without style arrays) at
//! the stream's position and leaves the stream right after it; null when
//! the records run past the tag.
character_def* read_glyph_shape(player* p, stream* in, int tag_type);
//! Draws a glyph outline under the matrix in the colour.
void display_glyph_shape(character_def* shape, const matrix& m, const cxform& cx, float pixel_scale, const rgba& color);
} // namespace kxswf

#endif
