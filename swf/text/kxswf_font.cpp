#include <algorithm>
#include <vector>

#include "font.h"
#include "kxswf_bitmapfont.h"
#include "kxswf_freetype.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "stream.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
int64_t tag_room(stream* in)
{
    return static_cast<int64_t>(in->get_tag_end_position()) - in->get_position();
}

// A count from the tag: no more entries than the rest of the tag can hold.
int bounded(stream* in, int64_t count, int64_t entry_bytes)
{
    const int64_t room = tag_room(in);
    if (count <= 0 || room <= 0)
        return 0;
    return static_cast<int>(std::min<int64_t>(count, room / entry_bytes));
}
} // namespace

font::font(player* p) : font(p, nullptr) {}

font::font(player* p, movie_definition_sub* owning_movie)
    : character_def(p), m_name("Times New Roman"), m_owning_movie(owning_movie), m_small_text(false),
      m_shift_jis(false), m_ansi(true), m_italic(false), m_bold(false), m_wide_codes(false), m_ascent(0), m_descent(0),
      m_leading(0), m_csm_table_hint(0)
{}

font::~font() = default;

void font::read_glyph_shapes(stream* in, int tag_type, int64_t table_start, const array<int64_t>& offsets,
                             int64_t shapes_end_offset)
{
    player* p = get_player();
    const int32_t n = offsets.size();
    // A glyph's shape ends where the next shape (or the code table) begins:
    // each is read inside its own stretch of the tag, and glyphs that name
    // one offset share one shape, so every byte of the tag is read once
    // however many glyphs point at it.
    std::vector<int64_t> starts;
    starts.reserve(static_cast<std::size_t>(n) + 1);
    for (int32_t i = 0; i < n; ++i)
        starts.push_back(offsets[i]);
    if (shapes_end_offset >= 0)
        starts.push_back(shapes_end_offset);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::vector<int32_t> order(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return offsets[a] < offsets[b]; });

    // Where the reader stands after each glyph's shape; -1 for a glyph whose
    // shape lies beyond the tag.
    std::vector<int64_t> ends(static_cast<std::size_t>(n), -1);
    shape_character_def* shared = nullptr;
    int64_t shared_offset = -1;
    int64_t shared_end = -1;
    for (int32_t i : order) {
        const int64_t at = table_start + offsets[i];
        if (at >= in->get_tag_end_position())
            continue;
        if (shared && offsets[i] == shared_offset) {
            m_glyphs[i] = shared;
            ends[static_cast<std::size_t>(i)] = shared_end;
            continue;
        }
        const auto next = std::upper_bound(starts.begin(), starts.end(), offsets[i]);
        const int64_t end = next != starts.end() ? table_start + *next : in->get_tag_end_position();
        in->set_position(static_cast<int>(at));
        in->push_limit(static_cast<int>(std::min<int64_t>(end, in->get_tag_end_position())));
        shared = new (swf::MEMHINT_DEFAULT) shape_character_def(p);
        m_glyphs[i] = shared;
        shared->read(in, tag_type, false, m_owning_movie);
        in->pop_limit();
        shared_offset = offsets[i];
        shared_end = in->get_position();
        ends[static_cast<std::size_t>(i)] = shared_end;
    }
    // The reader stands after the shape of the last glyph that has one, as
    // if the shapes had been read in glyph order.
    for (int32_t i = n - 1; i >= 0; --i) {
        if (ends[static_cast<std::size_t>(i)] >= 0) {
            in->set_position(static_cast<int>(ends[static_cast<std::size_t>(i)]));
            break;
        }
    }
}

void font::read(stream* in, int tag_type, movie_definition_sub* m)
{
    m_owning_movie = m;
    const bool shapes_wanted = m && m->get_create_font_shapes() == DO_LOAD_FONT_SHAPES;
    if (tag_type == TAG_DEFINE_FONT) {
        const int64_t table_start = in->get_position();
        const int first = in->read_u16();
        // The table holds no more offsets than the tag has room for.
        const int n = std::min<int>(first / 2, static_cast<int>((tag_room(in) + 2) / 2));
        array<int64_t> offsets;
        if (n > 0) {
            offsets.push_back(first);
            for (int i = 1; i < n; ++i)
                offsets.push_back(in->read_u16());
        }
        m_glyphs.resize(n);
        if (shapes_wanted && n > 0)
            read_glyph_shapes(in, 2, table_start, offsets, -1);
        return;
    }
    if (tag_type != TAG_DEFINE_FONT2 && tag_type != TAG_DEFINE_FONT3)
        return;

    const bool has_layout = in->read_uint(1) != 0;
    m_shift_jis = in->read_uint(1) != 0;
    m_small_text = in->read_uint(1) != 0;
    m_ansi = in->read_uint(1) != 0;
    const bool wide_offsets = in->read_uint(1) != 0;
    m_wide_codes = in->read_uint(1) != 0;
    m_italic = in->read_uint(1) != 0;
    m_bold = in->read_uint(1) != 0;
    in->read_u8();
    in->read_string_with_length(&m_name);
    const int offset_bytes = wide_offsets ? 4 : 2;
    const int count = in->read_u16();
    const int64_t table_start = in->get_position();
    const int n = bounded(in, count, offset_bytes);
    array<int64_t> offsets;
    for (int i = 0; i < n; ++i)
        offsets.push_back(wide_offsets ? static_cast<uint32_t>(in->read_u32()) : in->read_u16());
    const int64_t code_offset = wide_offsets ? static_cast<uint32_t>(in->read_u32()) : in->read_u16();
    m_glyphs.resize(n);
    const int64_t code_table = table_start + code_offset;

    if (!shapes_wanted) {
        if (code_table >= in->get_tag_end_position())
            return;
        in->set_position(static_cast<int>(code_table));
    } else {
        read_glyph_shapes(in, 22, table_start, offsets, code_offset);
        if (in->get_position() != code_table)
            return;
    }
    read_code_table(in);
    if (!has_layout)
        return;
    m_ascent = static_cast<float>(in->read_s16());
    m_descent = static_cast<float>(in->read_s16());
    m_leading = static_cast<float>(in->read_s16());
    m_advance_table.resize(n);
    for (int i = 0; i < n; ++i)
        m_advance_table[i] = static_cast<float>(in->read_s16());
    for (int i = 0; i < n && tag_room(in) > 0; ++i) {
        rect dropped;
        dropped.read(in);
    }
    const int code_bytes = m_wide_codes ? 2 : 1;
    const int kerning = bounded(in, in->read_u16(), 2 * code_bytes + 2);
    for (int i = 0; i < kerning; ++i) {
        const uint16_t c0 = static_cast<uint16_t>(m_wide_codes ? in->read_u16() : in->read_u8());
        const uint16_t c1 = static_cast<uint16_t>(m_wide_codes ? in->read_u16() : in->read_u8());
        const float adjustment = static_cast<float>(in->read_s16());
        m_kerning_pairs.set(kerning_pair(c0, c1), adjustment);
    }
}

void font::read_font_info(stream* in, int tag_type)
{
    in->read_string_with_length(&m_name);
    const int flags = in->read_u8();
    m_small_text = (flags & 0x20) != 0;
    m_shift_jis = (flags & 0x10) != 0;
    m_ansi = (flags & 0x08) != 0;
    m_italic = (flags & 0x04) != 0;
    m_bold = (flags & 0x02) != 0;
    m_wide_codes = (flags & 0x01) != 0;
    if (tag_type == TAG_DEFINE_FONT_INFO2)
        in->read_u8();
    read_code_table(in);
}

void font::read_code_table(stream* in)
{
    const int count = bounded(in, m_glyphs.size(), m_wide_codes ? 2 : 1);
    for (int i = 0; i < count; ++i) {
        const uint16_t code = static_cast<uint16_t>(m_wide_codes ? in->read_u16() : in->read_u8());
        m_code_table.set(code, i);
    }
}

void font::read_font_alignzones(stream* in, int)
{
    m_csm_table_hint = static_cast<uint8_t>(in->read_uint(2));
    in->read_uint(6);
    m_zone_table.resize(0);
    m_zone_table.resize(m_glyphs.size());
    for (int32_t i = 0; i < m_zone_table.size() && tag_room(in) > 0; ++i) {
        zone_record& z = m_zone_table[i];
        const int zones = bounded(in, in->read_u8(), 4);
        for (int k = 0; k < zones; ++k) {
            zone_entry e;
            e.m_alignment_coordinate = in->read_float16();
            e.m_range = in->read_float16();
            z.m_zone_data.push_back(e);
        }
        in->read_uint(6);
        z.m_zone_mask_y = in->read_uint(1) != 0;
        z.m_zone_mask_x = in->read_uint(1) != 0;
    }
}

bool font::get_glyph(glyph* g, uint16_t code, int pixel_size)
{
    g->m_glyph_index = -1;
    g->m_advance = 512.0f;
    bool found = false;
    if (bitmap_glyph_provider* bp = get_bitmap_glyph_provider()) {
        g->m_kind = glyph::CHARACTER;
        bitmap_font_entity* entity = bp->get_font_entity(m_name, m_bold, m_italic);
        g->m_entity = entity;
        if (entity) {
            g->m_bitmap = entity->get_char_image(code, pixel_size, &g->m_bounds, &g->m_advance);
            found = g->m_bitmap != nullptr;
        }
    }
    if (!found) {
        if (glyph_provider* fp = get_glyph_provider()) {
            g->m_kind = glyph::CHARACTER;
            g->m_bitmap = fp->get_char_image(code, m_name, m_bold, m_italic, pixel_size, &g->m_bounds, &g->m_advance);
            g->m_entity = fp->get_face_entity(m_name, m_bold, m_italic);
            found = g->m_bitmap != nullptr;
        }
    }
    if (!found) {
        int index = -1;
        if (!m_code_table.get(code, &index))
            return false;
        g->m_glyph_index = index;
        g->m_shape = m_glyphs[index];
        if (index < m_advance_table.size()) {
            g->m_advance = m_advance_table[index];
            return true;
        }
    }
    if (has_zones())
        g->m_advance *= 20.0f;
    return true;
}

shape_character_def* font::get_glyph_by_index(int index) const
{
    if (index < 0 || index >= m_glyphs.size())
        return nullptr;
    return m_glyphs[index].get_ptr();
}

float font::get_units_per_em() const
{
    if (bitmap_glyph_provider* bp = get_bitmap_glyph_provider())
        if (bp->get_font_entity(m_name, m_bold, m_italic))
            return 1024.0f;
    if (glyph_provider* fp = get_glyph_provider())
        if (face_entity* fe = fp->get_face_entity(m_name, m_bold, m_italic))
            if (!fe->is_dead())
                return static_cast<float>(fe->m_face->units_per_EM);
    return 1.0f;
}

float font::get_height() const
{
    if (bitmap_glyph_provider* bp = get_bitmap_glyph_provider())
        if (bitmap_font_entity* e = bp->get_font_entity(m_name, m_bold, m_italic))
            return e->m_height * 20.0f;
    if (glyph_provider* fp = get_glyph_provider())
        if (face_entity* fe = fp->get_face_entity(m_name, m_bold, m_italic))
            if (!fe->is_dead())
                return static_cast<float>(fe->m_face->ascender - fe->m_face->descender);
    return 0.0f;
}

float font::get_kerning_adjustment(int first_code, int second_code) const
{
    float adjustment = 0.0f;
    if (m_kerning_pairs.size() == 0)
        return 0.0f;
    return m_kerning_pairs.get(kerning_pair(static_cast<uint16_t>(first_code), static_cast<uint16_t>(second_code)),
                               &adjustment)
               ? adjustment
               : 0.0f;
}

void font::copy_from(const font* f)
{
    if (f != this)
        m_name = f->m_name;
    m_ascent = f->m_ascent;
    m_descent = f->m_descent;
    m_leading = f->m_leading;
    m_csm_table_hint = f->m_csm_table_hint;
    m_small_text = f->m_small_text;
    m_shift_jis = f->m_shift_jis;
    m_ansi = f->m_ansi;
    m_italic = f->m_italic;
    m_bold = f->m_bold;
    m_wide_codes = f->m_wide_codes;
}

void define_font_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    const int id = in->read_u16();
    font* f = new (swf::MEMHINT_DEFAULT) font(m->get_player());
    smart_ptr<font> hold(f);
    f->read(in, tag_type, m);
    m->add_font(id, f);
}

namespace
{
// The font a completing tag names, or null after logging the message.
font* find_font(stream* in, movie_definition_sub* m, const char* missing_message)
{
    const int id = in->read_u16();
    font* f = m->get_font(id);
    if (!f)
        log_error(missing_message, id);
    return f;
}
} // namespace

void define_font_info_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    if (font* f = find_font(in, m, "define_font_info_loader: can't find font w/ id %d\n"))
        f->read_font_info(in, tag_type);
}

void define_font_alignzones_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    if (font* f = find_font(in, m, "define_font_alignzones: can't find font w/ id %d\n"))
        f->read_font_alignzones(in, tag_type);
}

void define_font_name(stream* in, int, movie_definition_sub* m)
{
    const int id = in->read_u16();
    kx_string name;
    kx_string copyright;
    in->read_string(&name);
    in->read_string(&copyright);
    // An id that names no font is passed over without a word.
    if (font* f = m->get_font(id)) {
        f->set_name(name.c_str());
        f->m_italic = false;
        f->m_bold = false;
    }
}
} // namespace kxswf
