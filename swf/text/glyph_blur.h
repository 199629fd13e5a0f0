#ifndef KXSWF_GLYPH_BLUR_H_INCLUDED
#define KXSWF_GLYPH_BLUR_H_INCLUDED

namespace kxswf
{
//! One pass of a box blur over an 8-bit plane of width x height pixels (rows
//! stride bytes apart) into dst, with a horizontal radius of blur_x and a
//! vertical radius of blur_y pixels; a radius of 0 leaves that direction.
//! Stands in for the filter engine's blur until the player has one.
void blur_alpha_plane(const unsigned char* src, unsigned char* dst, int width, int height, int stride, int blur_x,
                      int blur_y);
} // namespace kxswf

#endif
