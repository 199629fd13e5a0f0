#ifndef KXSWF_TEXT_H_INCLUDED
#define KXSWF_TEXT_H_INCLUDED

#include <cstdint>

#include "character.h"
#include "character_def.h"
#include "color.h"
#include "container.h"
#include "font.h"
#include "geometry.h"
#include "smart_ptr.h"

namespace kxswf
{
class movie_definition_sub;
class stream;

//! One run of glyphs with one font, colour and height, placed at a pen
//! position (twips); glyph advances are in twips here.
class text_glyph_record
{
public:
    text_glyph_record()
        : m_font_id(-1), m_underline(false), m_x_offset(0), m_y_offset(0), m_text_height(1.0f), m_has_x_offset(false),
          m_has_y_offset(false), m_has_font(true)
    {}

    int m_font_id;
    smart_ptr<font> m_font;
    rgba m_color;
    bool m_underline;
    float m_x_offset;
    float m_y_offset;
    float m_text_height;
    bool m_has_x_offset;
    bool m_has_y_offset;
    bool m_has_font;
    array<glyph> m_glyphs;
};

//! Static text of DefineText (11) and DefineText2 (33).
class text_character_def : public character_def
{
public:
    text_character_def(player* p, movie_definition_sub* root_def);

    void read(stream* in, int tag_type, movie_definition_sub* m);
    void display(character* instance) override;
    void get_bound(rect* bound) override { *bound = m_rect; }
    void csm_textsetting(stream* in, int tag_type) override;

    movie_definition_sub* m_root_def;
    rect m_rect;
    matrix m_matrix;
    array<text_glyph_record> m_text_glyph_records;
    bool m_use_flash_type;
    int m_grid_fit;
    float m_thickness;
    float m_sharpness;
};

//! The outline drawn for a glyph with neither index nor image.
extern const short s_empty_char_box[10];

//! Draws glyph records under the text matrix m (applied inside the
//! instance's world matrix): outlines as shapes, images from the glyph
//! atlases, inline pictures, empty boxes. An override colour replaces the
//! red, green and blue of images and lines; glow and blur pick the filtered
//! atlas regions.
void display_glyph_records(const matrix& m, character* inst, array<text_glyph_record>& records,
                           movie_definition_sub* root_def, const rgba* override_color, uint8_t glow_radius,
                           uint8_t blur_x, uint8_t blur_y);

//! Tag loaders of DefineText and DefineText2, and DefineEditText (37).
void define_text_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_edit_text_loader(stream* in, int tag_type, movie_definition_sub* m);

//! CSMTextSettings body: flash type, grid fit, thickness, sharpness.
void read_csm_text_settings(stream* in, bool* use_flash_type, int* grid_fit, float* thickness, float* sharpness);
} // namespace kxswf

#endif
