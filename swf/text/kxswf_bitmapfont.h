#ifndef KXSWF_BITMAPFONT_H_INCLUDED
#define KXSWF_BITMAPFONT_H_INCLUDED

#include <cstdint>

#include "container.h"
#include "kx_string.h"
#include "kxswf_freetype.h"
#include "kxswf_texture_cache.h"
#include "membuf.h"
#include "smart_ptr.h"

namespace kxswf
{
class kx_file;

//! A decoded glyph: 32-bit ARGB pixels (alpha in the top byte), valid until
//! the entity's next decode.
struct bitmap_glyph_data
{
    int pitch;
    int width;
    int height;
    const uint32_t* pixels;
};

//! Where the pen stands in the cell, the baseline row, the cell size and the
//! advance in 1/20 of the 1024-unit em.
struct bitmap_glyph_metrics
{
    int origin;
    int ascent;
    int width;
    int height;
    int advance;
};

//! A bitmap font: decodes characters on demand and keeps their boxes
//! (code | size << 16).
class bitmap_font_entity : public ref_counted
{
public:
    bitmap_font_entity() : m_height(1.0f) {}
    ~bitmap_font_entity() override;

    //! Decodes a character; image and metrics may each be null.
    virtual bool get_char_image(bitmap_glyph_data* image, uint16_t code, int size, bitmap_glyph_metrics* metrics)
    {
        (void)image;
        (void)code;
        (void)size;
        (void)metrics;
        return false;
    }
    //! The bitmap glyph atlas's bitmap, or null with the outputs untouched.
    bitmap_info* get_char_image(uint16_t code, int size, rect* bounds, float* advance);

    //! Copies rows of 32-bit pixels from a pitched source into packed rows.
    static void copy_argb(const uint8_t* src, int x, int y, int src_pitch, uint8_t* dst, int row_bytes, int rows);

    hash<int, glyph_entity*, int_word_hash> m_ge;
    float m_height;
};

//! A ".fnt" file: big-endian header, offset table and run-length coded
//! ARGB cells. Every count, offset and length is checked against the file.
class default_bitmap_font_entity : public bitmap_font_entity
{
public:
    //! Cell sides beyond this make the file unusable.
    enum
    {
        MAX_CELL_SIDE = 2048
    };

    explicit default_bitmap_font_entity(const char* file_name);
    ~default_bitmap_font_entity() override;

    bool get_char_image(bitmap_glyph_data* image, uint16_t code, int size, bitmap_glyph_metrics* metrics) override;
    using bitmap_font_entity::get_char_image;

    //! True when the header and offset table were read and make sense.
    bool has_header() const { return m_header_ok; }

    array<uint32_t> m_decode_buffer;
    membuf m_read_buffer;
    membuf m_header;
    membuf* m_preloaded;
    kx_file* m_file;

private:
    uint32_t header_word(int index) const;

    bool m_header_ok;
    int64_t m_file_size;
    uint32_t m_count;
    int m_cell_w;
    int m_cell_h;
};

//! Maps a font name and style (case-insensitive) to a bitmap-font entity.
class bitmap_glyph_provider
{
public:
    bitmap_glyph_provider() : m_preload(true) {}
    virtual ~bitmap_glyph_provider();

    //! Borrowed; null when the name has no bitmap font (remembered).
    bitmap_font_entity* get_font_entity(const kx_string& name, bool bold, bool italic);
    //! Forgets every entity; holders keep theirs alive.
    void clear_entities();

    hash<kx_stringi, smart_ptr<bitmap_font_entity>, stringi_hash_functor> m_entities;
    bool m_preload;

protected:
    //! A new entity for the name and style, or null.
    virtual bitmap_font_entity* get_font_entity_impl(const kx_string& name, bool bold, bool italic)
    {
        (void)name;
        (void)bold;
        (void)italic;
        return nullptr;
    }
};

//! Names whose font file (the host's rule) is a ".fnt" file get a
//! default_bitmap_font_entity, also when the file will not open.
class default_bitmap_glyph_provider : public bitmap_glyph_provider
{
protected:
    bitmap_font_entity* get_font_entity_impl(const kx_string& name, bool bold, bool italic) override;
};

//! The caller keeps ownership; null unregisters.
void register_bitmap_glyph_provider(bitmap_glyph_provider* provider);
bitmap_glyph_provider* get_bitmap_glyph_provider();

//! Bitmap-font glyphs in one RGBA texture (bytes red, green, blue, alpha).
class bitmap_glyph_texture_cache : public texture_cache
{
public:
    bitmap_glyph_texture_cache(int width, int height) : texture_cache(width, height, 4, false) {}

    //! The glyph's region in atlas pixels; untouched when it cannot be placed.
    void get_glyph_region(uint16_t code, void* entity, int size, rect& bounds);
    add_result add_glyph_region(uint16_t code, void* entity, int size);

    static bitmap_glyph_texture_cache* s_instance;
};

void create_bitmap_glyph_texture_cache(int width, int height);
void close_bitmap_glyph_texture_cache();
} // namespace kxswf

#endif
