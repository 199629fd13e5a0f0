#ifndef KXSWF_FREETYPE_H_INCLUDED
#define KXSWF_FREETYPE_H_INCLUDED

#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "bitmap_info.h"
#include "canvas.h"
#include "container.h"
#include "geometry.h"
#include "kx_string.h"
#include "kxswf_texture_cache.h"
#include "smart_ptr.h"

namespace kxswf
{
class character_def;
class membuf;

//! One glyph of a glyph source: its own bitmap only when there is no atlas;
//! advance in 1/1024 em of the pixel size; bounds in fractions of the
//! glyph's cell (x_min minus the left bearing, y_min the top above the
//! baseline, x_max and y_max the image's width and height).
struct glyph_entity
{
    glyph_entity() : m_advance(0) {}

    smart_ptr<bitmap_info> m_bi;
    float m_advance;
    rect m_bounds;
};

//! An open FreeType face with its glyph cache (code | size << 16). Glyph
//! records and atlas keys hold it counted; once FreeType is closed the face
//! is gone (m_face null) and the entity answers no glyph.
class face_entity : public ref_counted
{
public:
    face_entity(membuf* file_data, FT_Face face) : m_fontdata(file_data), m_face(face), m_slot_key(-1), m_pixel_size(-1)
    {}
    ~face_entity() override;

    //! Closes the face and drops its glyphs; the entity stays as a husk.
    void close();
    bool is_dead() const { return m_face == nullptr; }
    //! Renders the character at the pixel size into the face's glyph slot,
    //! unless the slot already holds it; false as load_rendered_char.
    bool load(uint16_t code, int size);
    //! The glyph cache's key of a code at a pixel size.
    static int cache_key(uint16_t code, int size) { return static_cast<int>(code | static_cast<uint32_t>(size) << 16); }

    membuf* m_fontdata;
    FT_Face m_face;
    hash<int, glyph_entity, int_word_hash> m_ge;

private:
    // The code | size << 16 rendered in the slot, or -1; the pixel size
    // the face is set to, or -1.
    int64_t m_slot_key;
    int m_pixel_size;
};

//! Maps a font name and style to a FreeType face and renders its glyphs.
class glyph_provider
{
public:
    explicit glyph_provider(FT_Library lib);
    ~glyph_provider();

    //! Borrowed; the face cache holds it. Null when there is no face.
    face_entity* get_face_entity(const kx_string& name, bool bold, bool italic)
    {
        // Text asks for one face many times in a row.
        if (m_last_entity && m_last_bold == bold && m_last_italic == italic && m_last_name == name)
            return m_last_entity;
        return find_face_entity(name, bold, italic);
    }
    //! The atlas's bitmap (or the glyph's own without an atlas), or null
    //! with the outputs untouched.
    bitmap_info* get_char_image(uint16_t code, const kx_string& name, bool bold, bool italic, int size, rect* bounds,
                                float* advance);
    //! get_char_image past the warm case: renders and records the glyph.
    bitmap_info* make_char_image(uint16_t code, const kx_string& name, bool bold, bool italic, int size, rect* bounds,
                                 float* advance);
    //! Glyphs are not turned into shapes: always null.
    character_def* get_char_def(uint16_t code, const char* name, bool bold, bool italic, int size, rect* bounds,
                                float* advance);

    //! FT_Outline_Decompose callbacks; the user data is the provider. Each
    //! draws into m_canvas with y negated and both coordinates times
    //! m_scale, and returns 0. A cubic becomes one quadratic whose control
    //! point is halfway between the two cubic control points.
    static int move_to_func(const FT_Vector* to, void* user);
    static int line_to_func(const FT_Vector* to, void* user);
    static int conic_to_func(const FT_Vector* control, const FT_Vector* to, void* user);
    static int cubic_to_func(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user);
    //! Closes every face (their entities stay as dead husks for their
    //! holders) and forgets them.
    void clear_faces();

    FT_Library m_lib;
    //! Outline scale and canvas, read only by the outline callbacks.
    float m_scale;
    smart_ptr<canvas> m_canvas;
    bool m_use_memory;
    hash<kx_string, smart_ptr<face_entity>, string_hash_functor> m_face_entity;

private:
    glyph_provider(const glyph_provider&) = delete;
    face_entity* find_face_entity(const kx_string& name, bool bold, bool italic);
    void remember(const kx_string& name, bool bold, bool italic, face_entity* fe);

    // The last face found (the cache holds it), for repeated lookups.
    kx_string m_last_name;
    bool m_last_bold;
    bool m_last_italic;
    face_entity* m_last_entity;
    glyph_provider& operator=(const glyph_provider&) = delete;
};

void create_glyph_provider();
void close_glyph_provider();
glyph_provider* get_glyph_provider();

//! The host's font-file rule: fills out (size bytes, zero-terminated) with
//! the file of a font name and style, relative to the application folder.
typedef bool (*fontfile_callback)(const char* name, bool bold, bool italic, char* out, int size);
//! Null removes it; without a rule no font has a file.
void register_fontfile_callback(fontfile_callback callback);
bool get_fontfile(const char* name, kx_string& file_name, bool bold, bool italic);

//! Loads and renders a character at the face's current size as 8-bit
//! coverage; false when FreeType cannot, or gives no gray bitmap.
bool load_rendered_char(FT_Face face, uint16_t code);

//! FreeType glyphs in one 8-bit alpha texture, optionally widened by a glow
//! or blurred for text-field filters.
class glyph_texture_cache : public texture_cache
{
public:
    struct filter_info
    {
        filter_info(uint8_t glow = 0, uint8_t blur_x = 0, uint8_t blur_y = 0)
            : m_glow_radius(glow), m_blur_x(blur_x), m_blur_y(blur_y)
        {}
        uint32_t word() const { return m_glow_radius | m_blur_y << 8 | m_blur_x << 16; }

        uint8_t m_glow_radius;
        uint8_t m_blur_x;
        uint8_t m_blur_y;
    };

    glyph_texture_cache(int width, int height) : texture_cache(width, height, 1, false) {}

    //! The glyph's region in atlas pixels; untouched when it cannot be placed.
    void get_glyph_region(uint16_t code, void* fe, int size, const filter_info& fi, rect& bounds)
    {
        // A glyph already placed is read in place.
        if (const used_region* u = m_used_regions.get_ptr(key(fe, code, size, fi.word())))
            bounds = u->m_bounds;
        else
            add_missing_region(code, fe, size, fi, bounds);
    }
    //! get_glyph_region for a glyph not yet placed.
    void add_missing_region(uint16_t code, void* fe, int size, const filter_info& fi, rect& bounds);
    add_result add_glyph_region(uint16_t code, void* fe, int size, const filter_info& fi);

    static glyph_texture_cache* s_instance;

private:
    array<unsigned char> m_scratch;
};

inline bitmap_info* glyph_provider::get_char_image(uint16_t code, const kx_string& name, bool bold, bool italic,
                                                   int size, rect* bounds, float* advance)
{
    // A glyph already rendered is read in place.
    face_entity* fe = get_face_entity(name, bold, italic);
    if (fe && !fe->is_dead() && size >= 1) {
        if (const glyph_entity* ge = fe->m_ge.get_ptr(face_entity::cache_key(code, size))) {
            *bounds = ge->m_bounds;
            *advance = ge->m_advance;
            glyph_texture_cache* atlas = glyph_texture_cache::s_instance;
            return atlas ? atlas->get_bitmap() : ge->m_bi.get_ptr();
        }
    }
    return make_char_image(code, name, bold, italic, size, bounds, advance);
}

void create_glyph_texture_cache(int width, int height);
void close_glyph_texture_cache();

//! Entry i = floor(sqrt(255 i)): the glow weight curve.
extern const uint8_t sqrt_table[256];
} // namespace kxswf

#endif
