#ifndef KXSWF_FONT_H_INCLUDED
#define KXSWF_FONT_H_INCLUDED

#include <cstdint>

#include "bitmap_info.h"
#include "character_def.h"
#include "container.h"
#include "geometry.h"
#include "kx_string.h"
#include "kxswf_shape.h"
#include "smart_ptr.h"

namespace kxswf
{
class movie_definition_sub;
class stream;

//! One resolved glyph: an outline index or shape, or an image from a glyph
//! source with its placement. Advances are in glyph units when returned by
//! font::get_glyph, in twips inside a text record.
class glyph : public ref_counted
{
public:
    glyph() : m_glyph_index(-1), m_advance(512.0f), m_fontsize(0), m_code(0), m_kind(0) {}

    enum kind
    {
        CHARACTER = 0,
        INLINE_PICTURE = 2
    };

    int m_glyph_index;
    float m_advance;
    //! The outline to draw when there is no image.
    smart_ptr<shape_character_def> m_shape;
    smart_ptr<bitmap_info> m_bitmap;
    //! Fractions of the image's atlas region (see the glyph sources).
    rect m_bounds;
    int m_fontsize;
    //! The FreeType face or bitmap-font entity that made the image, held so
    //! that its atlas key stays unique while the glyph lives.
    smart_ptr<ref_counted> m_entity;
    uint16_t m_code;
    int m_kind;
};

//! A font definition of a movie's dictionary, or one made at run time.
//! Glyphs come from the bitmap-font provider, then FreeType, then the
//! font's own outlines.
class font : public character_def
{
public:
    struct kerning_pair
    {
        kerning_pair(uint16_t c0 = 0, uint16_t c1 = 0) : m_char0(c0), m_char1(c1) {}
        bool operator==(const kerning_pair& k) const { return m_char0 == k.m_char0 && m_char1 == k.m_char1; }

        uint16_t m_char0;
        uint16_t m_char1;
    };

    struct zone_entry
    {
        float m_alignment_coordinate;
        float m_range;
    };

    struct zone_record
    {
        zone_record() : m_zone_mask_y(false), m_zone_mask_x(false) {}

        array<zone_entry> m_zone_data;
        bool m_zone_mask_y;
        bool m_zone_mask_x;
    };

    //! The code table's hash: the code itself.
    struct simple_code_hash
    {
        uint32_t operator()(const uint16_t& code) const { return code; }
    };

    //! An empty definition named "Times New Roman".
    explicit font(player* p);
    font(player* p, movie_definition_sub* owning_movie);
    ~font() override;

    bool is(int class_id) const override { return class_id == AS_FONT || character_def::is(class_id); }
    void output_cached_data(kx_file*, const cache_options&) override {}
    void input_cached_data(kx_file*) override {}

    //! The rest of a DefineFont, DefineFont2 or DefineFont3 tag.
    void read(stream* in, int tag_type, movie_definition_sub* m);
    void read_font_info(stream* in, int tag_type);
    void read_code_table(stream* in);
    void read_font_alignzones(stream* in, int tag_type);

    //! Fills the glyph for the character at a pixel size; false when no
    //! source has it.
    bool get_glyph(glyph* g, uint16_t code, int pixel_size);
    shape_character_def* get_glyph_by_index(int index) const;
    int get_glyph_count() const { return m_glyphs.size(); }
    float get_units_per_em() const;
    float get_height() const;
    float get_kerning_adjustment(int first_code, int second_code) const;
    void copy_from(const font* f);
    //! 20480 units per em once alignment zones were read.
    bool has_zones() const { return m_zone_table.size() > 0; }

    const kx_string& get_name() const { return m_name; }
    void set_name(const char* name) { m_name = name; }

    //! The movie that defined the font; an importing movie holds it too.
    movie_definition_sub* get_owning_movie() const { return m_owning_movie; }

    array<smart_ptr<shape_character_def>> m_glyphs;
    kx_string m_name;
    movie_definition_sub* m_owning_movie;
    bool m_small_text;
    bool m_shift_jis;
    bool m_ansi;
    bool m_italic;
    bool m_bold;
    bool m_wide_codes;
    hash<uint16_t, int, simple_code_hash> m_code_table;
    float m_ascent;
    float m_descent;
    float m_leading;
    array<float> m_advance_table;
    hash<kerning_pair, float> m_kerning_pairs;
    uint8_t m_csm_table_hint;
    array<zone_record> m_zone_table;

private:
    //! Reads the shapes at the offsets from table_start; a shape never runs
    //! past the next offset, nor past shapes_end_offset when that is not -1.
    void read_glyph_shapes(stream* in, int tag_type, int64_t table_start, const array<int64_t>& offsets,
                           int64_t shapes_end_offset);
};

// Tag loaders: DefineFont 10, 48, 75; DefineFontInfo 13, 62;
// DefineFontAlignZones 73; DefineFontName 88.
void define_font_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_font_info_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_font_alignzones_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_font_name(stream* in, int tag_type, movie_definition_sub* m);
} // namespace kxswf

#endif
