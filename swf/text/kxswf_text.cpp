/*
 * Parses text tags into style records that carry glyph lists, and draws such records for a
 * character instance. define_text_loader builds a text_character_def whose read fills the records;
 * display later hands them to display_glyph_records, which can also take a colour override and
 * glow or blur radii. Fonts are resolved while drawing and kept in the record, so the records are
 * modified by being displayed. A glyph ends up as a placeholder box, a vector outline, an inline
 * picture or an atlas bitmap, and the last kind asks the shared texture caches for its region.
 */
#include "kxswf_text.h"

#include "kxswf_bitmapfont.h"
#include "kxswf_freetype.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "render_handler.h"
#include "vdrTypes.h"
#include "stream.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{

// The region of an atlas glyph, or false when the atlas could not place it.
bool glyph_region(bool freetype, const glyph& g, int size, const glyph_texture_cache::filter_info& fi, rect* r)
{
    // An inverted range marks failure: the FreeType cache leaves the rectangle untouched when it
    // cannot place a glyph, so x_max stays at -1 and the test below fails.
    r->x_min = 0;
    r->x_max = -1;
    if (freetype)
        glyph_texture_cache::s_instance->get_glyph_region(g.m_code, g.m_entity.get_ptr(), size, fi, *r);
    else
        bitmap_glyph_texture_cache::s_instance->get_glyph_region(g.m_code, g.m_entity.get_ptr(), size, *r);
    return r->x_max >= r->x_min;
}

// Builds the quad in fractions of the glyph's cell, then scales it to 1/1024 em. With size 32, k
// is 32; a cell 16 pixels wide with x_min -0.125 and x_max 0.75 gives 0.125 to 0.875, times 16 *
// 32, so 64 to 448. Draws nothing when an atlas cannot place the glyph.
void draw_atlas_glyph(const matrix& t, const glyph& g, const font* f, const rgba& color, uint8_t glow, uint8_t blur_x,
                      uint8_t blur_y)
{
    const rect& b = g.m_bounds;
    // The floor of 1 keeps k finite; the same size is also part of the region lookup, so it must
    // match the size the glyph was rendered at.
    const int size = g.m_fontsize > 0 ? g.m_fontsize : 1;
    const float k = 1024.0f / static_cast<float>(size);
    rect quad;
    quad.x_min = -b.x_min;
    quad.x_max = b.x_max - b.x_min;
    quad.y_min = -b.y_min;
    quad.y_max = b.y_max - b.y_min;
    rect uv;
    float w;
    float h;
    glyph_texture_cache* ft = glyph_texture_cache::s_instance;
    bitmap_glyph_texture_cache* bm = bitmap_glyph_texture_cache::s_instance;
    // The glyph stores no atlas kind; comparing its bitmap with each atlas's own tells which cache
    // to ask.
    const bool in_ft = ft && g.m_bitmap == ft->get_bitmap();
    const bool in_bm = !in_ft && bm && g.m_bitmap == bm->get_bitmap();
    if (!in_ft && !in_bm) {
        // An image of its own (no atlas holds it): placed whole.
        uv.x_min = 0;
        uv.x_max = b.x_max;
        uv.y_min = 0;
        uv.y_max = b.y_max;
        w = static_cast<float>(g.m_bitmap->get_width());
        h = static_cast<float>(g.m_bitmap->get_height());
    } else {
        const texture_cache* atlas = in_ft ? static_cast<const texture_cache*>(ft) : bm;
        rect r;
        // The unfiltered region is needed even when a filter is on, because the fractions in
        // m_bounds refer to this cell's width and height, not to the widened one.
        if (!glyph_region(in_ft, g, size, glyph_texture_cache::filter_info(), &r))
            return;
        w = r.x_max - r.x_min;
        h = r.y_max - r.y_min;
        // Blur takes precedence: if either blur radius is nonzero, the glow is ignored. Glyphs of
        // the bitmap font atlas get neither.
        const int grow_x = in_ft ? (blur_x || blur_y ? blur_x : glow) : 0;
        const int grow_y = in_ft ? (blur_x || blur_y ? blur_y : glow) : 0;
        if (in_ft && (blur_x || blur_y || glow)) {
            const glyph_texture_cache::filter_info fi = blur_x || blur_y
                                                            ? glyph_texture_cache::filter_info(0, blur_x, blur_y)
                                                            : glyph_texture_cache::filter_info(glow, 0, 0);
            rect r2;
            if (!glyph_region(true, g, size, fi, &r2))
                return;
            uv.x_min = r2.x_min;
            uv.x_max = r2.x_min + b.x_max * w + 2.0f * static_cast<float>(grow_x);
            uv.y_min = r2.y_min;
            uv.y_max = r2.y_min + b.y_max * h + 2.0f * static_cast<float>(grow_y);
            // Dividing by w expresses the growth as a cell fraction; the later multiplication by w
            // turns it back into 2 * grow_x pixels, matching the texels added to uv.
            quad.x_max += 2.0f * static_cast<float>(grow_x) / w;
            quad.y_max += 2.0f * static_cast<float>(grow_y) / h;
        } else {
            uv.x_min = r.x_min;
            // Cuts off the unused part of the cell. For a region from 10 to 26 with x_max 0.75, 26
            // - 0.25 * 16 gives 22.
            uv.x_max = r.x_max - (1.0f - b.x_max) * w;
            uv.y_min = r.y_min;
            uv.y_max = r.y_max - (1.0f - b.y_max) * h;
        }
        const float aw = static_cast<float>(atlas->get_width());
        const float ah = static_cast<float>(atlas->get_height());
        uv.x_min /= aw;
        uv.x_max /= aw;
        // Rows of the atlas count from the top like those of every other
        // bitmap, and draw_bitmap turns the rectangle into texture space
        // itself: flipping here too would sample the atlas upside down.
        uv.y_min = uv.y_min / ah;
        uv.y_max = uv.y_max / ah;
    }
    // Cancels the division by 20 that display_glyph_records puts into the matrix scale for fonts
    // with zones; the two factors must change together.
    const float zones = f && f->has_zones() ? 20.0f : 1.0f;
    quad.x_min *= w * k * zones;
    quad.x_max *= w * k * zones;
    quad.y_min *= h * k * zones;
    quad.y_max *= h * k * zones;
    render::draw_bitmap(t, g.m_bitmap.get_ptr(), quad, uv, color);
}
} // namespace

// Five x, y pairs in glyph units, the last repeating the first to close the box. Negative y is
// above the baseline.
const short s_empty_char_box[10] = {32, 32, 480, 32, 480, -656, 32, -656, 32, 32};

void read_csm_text_settings(stream* in, bool* use_flash_type, int* grid_fit, float* thickness, float* sharpness)
{
    *use_flash_type = in->read_uint(2) != 0;
    *grid_fit = in->read_uint(3);
    // Read only to advance the stream: 2 + 3 + 3 bits complete one byte before the fixed-point
    // values.
    in->read_uint(3);
    *thickness = in->read_fixed();
    *sharpness = in->read_fixed();
    in->read_u8();
}

text_character_def::text_character_def(player* p, movie_definition_sub* root_def)
    : character_def(p), m_root_def(root_def), m_use_flash_type(false), m_grid_fit(0), m_thickness(0), m_sharpness(0)
{}

void text_character_def::read(stream* in, int tag_type, movie_definition_sub*)
{
    m_rect.read(in);
    m_matrix.read(in);
    const int glyph_bits = in->read_u8();
    const int advance_bits = in->read_u8();
    // Wider fields cannot be read: the text ends there.
    if (glyph_bits > 32 || advance_bits > 32)
        return;
    // Lives across the whole loop, so font, colour and height carry over to later records that
    // omit them, while the offsets are set anew each time. It never receives glyphs itself, so
    // each pushed copy starts with an empty list.
    text_glyph_record style;
    bool expect_style = true;
    while (in->get_position() < in->get_tag_end_position()) {
        const int first = in->read_u8();
        if (first == 0)
            break;
        // Style and glyph blocks strictly alternate, and the leading byte is flags in one and a
        // glyph count in the other. Flags 0x0D, for example, mean font id, colour, x offset and
        // then height.
        if (expect_style) {
            if (first & 0x08) {
                style.m_font_id = in->read_u16();
            }
            if (first & 0x04) {
                if (tag_type == TAG_DEFINE_TEXT2)
                    style.m_color.read_rgba(in);
                else
                    style.m_color.read_rgb(in);
            }
            style.m_has_x_offset = (first & 0x01) != 0;
            style.m_x_offset = style.m_has_x_offset ? static_cast<float>(in->read_s16()) : 0.0f;
            style.m_has_y_offset = (first & 0x02) != 0;
            style.m_y_offset = style.m_has_y_offset ? static_cast<float>(in->read_s16()) : 0.0f;
            // Shares the font flag but is stored after the offsets, so it cannot be read together
            // with the font id.
            if (first & 0x08)
                style.m_text_height = static_cast<float>(in->read_u16());
        } else {
            m_text_glyph_records.push_back(style);
            text_glyph_record& r = m_text_glyph_records[m_text_glyph_records.size() - 1];
            // The tag end also bounds the loop, so a count larger than the data keeps just the
            // glyphs that were there.
            for (int i = 0; i < first && in->get_position() < in->get_tag_end_position(); ++i) {
                glyph g;
                g.m_glyph_index = in->read_uint(glyph_bits);
                g.m_advance = static_cast<float>(in->read_sint(advance_bits));
                r.m_glyphs.push_back(g);
            }
        }
        expect_style = !expect_style;
    }
}

void text_character_def::csm_textsetting(stream* in, int)
{
    read_csm_text_settings(in, &m_use_flash_type, &m_grid_fit, &m_thickness, &m_sharpness);
}

void text_character_def::display(character* instance)
{
    if (instance->is_visible())
        display_glyph_records(m_matrix, instance, m_text_glyph_records, m_root_def, nullptr, 0, 0, 0);
}

void display_glyph_records(const matrix& m, character* inst, array<text_glyph_record>& records,
                           movie_definition_sub* root_def, const rgba* override_color, uint8_t glow_radius,
                           uint8_t blur_x, uint8_t blur_y)
{
    matrix world = inst->get_world_matrix();
    world.concatenate(m);
    const cxform cx = inst->get_world_cxform();
    // With alpha multiplier and addend both zero nothing could show, so the font lookups are
    // skipped too.
    if (cx.m_[3][0] == 0 && cx.m_[3][1] == 0)
        return;
    const float pixel_scale = inst->get_pixel_scale();
    // Outlines fill with the record's colour through this one style.
    array<fill_style> outline_fill;
    outline_fill.resize(1);
    const array<line_style> no_lines;
    float pen_x = 0;
    float pen_y = 0;
    for (int32_t ri = 0; ri < records.size(); ++ri) {
        text_glyph_record& rec = records[ri];
        // The font is looked up at first display and then kept. On failure the whole record is
        // skipped, its offsets are not applied to the pen, and the next display tries again.
        if (rec.m_font == nullptr && rec.m_has_font) {
            rec.m_font = root_def ? root_def->get_font(rec.m_font_id) : nullptr;
            if (rec.m_font == nullptr) {
                log_error("error: text style with undefined font; font_id = %d\n", rec.m_font_id);
                continue;
            }
        }
        const font* f = rec.m_font.get_ptr();
        // Maps glyph units to text units: height 240 gives 240 / 1024 = 0.234, or a twentieth of
        // that for fonts with zones.
        const float scale = rec.m_text_height / 1024.0f / (f && f->has_zones() ? 20.0f : 1.0f);
        // Left untransformed, since the outline's display receives cx as well.
        outline_fill[0].m_color = rec.m_color;
        // Without an offset the pen continues where the previous record stopped: a start at 100
        // plus two advances of 50 leaves it at 200.
        if (rec.m_has_x_offset)
            pen_x = rec.m_x_offset;
        if (rec.m_has_y_offset)
            pen_y = rec.m_y_offset;
        rgba color = cx.transform(rec.m_color);
        if (override_color) {
            color.r = override_color->r;
            color.g = override_color->g;
            color.b = override_color->b;
            // The override replaces the colour channels but only scales alpha: 200 with an
            // override alpha of 128 becomes 100.
            color.a = static_cast<uint8_t>(color.a * override_color->a / 255);
        }
        for (int32_t gi = 0; gi < rec.m_glyphs.size(); ++gi) {
            const glyph& g = rec.m_glyphs[gi];
            matrix t = world;
            // Translation comes before scale because the pen is in text units; swapped, the pen
            // position would shrink with the glyph.
            t.concatenate_translation(pen_x, pen_y);
            t.concatenate_scale(scale);
            if (g.m_glyph_index == -1 && g.m_bitmap == nullptr) {
                render::set_matrix(t);
                render::line_style_color(color);
                render::draw_line_strip(s_empty_char_box, 5);
            } else {
                if (rec.m_underline) {
                    // The matrix already scales, so the advance is divided back into glyph units:
                    // 120 / 0.234375 = 512. Saturation keeps a very wide advance from wrapping in
                    // a short.
                    const short line[4] = {0, 60, vdr::core::sat_cast<short>(g.m_advance / scale), 60};
                    render::set_matrix(t);
                    render::line_style_color(color);
                    render::draw_line_strip(line, 2);
                }
                if (g.m_bitmap == nullptr) {
                    // A shape attached to the glyph wins over the font's. With neither, nothing is
                    // drawn but the pen still moves.
                    shape_character_def* outline = g.m_shape.get_ptr();
                    if (!outline && g.m_glyph_index >= 0 && f)
                        outline = f->get_glyph_by_index(g.m_glyph_index);
                    if (outline)
                        outline->display(t, cx, pixel_scale, outline_fill, no_lines);
                } else if (g.m_kind == glyph::INLINE_PICTURE) {
                    // Here m_bounds holds a size in glyph units, not cell fractions; the picture
                    // stands on the baseline and extends upwards.
                    rect coords;
                    coords.x_min = 0;
                    coords.x_max = g.m_bounds.x_max;
                    coords.y_min = -g.m_bounds.y_max;
                    coords.y_max = 0;
                    rect uv;
                    uv.x_max = 1;
                    uv.y_max = 1;
                    render::draw_bitmap(t, g.m_bitmap.get_ptr(), coords, uv, color);
                } else if (g.m_bounds.x_max > 0 && g.m_bounds.y_max > 0) {
                    draw_atlas_glyph(t, g, f, color, glow_radius, blur_x, blur_y);
                }
            }
            pen_x += g.m_advance;
        }
    }
}

void define_text_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    const int id = in->read_u16();
    text_character_def* def = new (swf::MEMHINT_DEFAULT) text_character_def(m->get_player(), m);
    // Holds a reference for the whole function, so def outlives read and add_character. A text
    // whose read stops early is still registered under its id, with the records it got.
    smart_ptr<character_def> hold(def);
    def->read(in, tag_type, m);
    m->add_character(id, def);
}
} // namespace kxswf
