// Text-field layout: runs of glyphs placed line by line, with kerning, line
// breaks, word wrap, alignment, the cursor and the text's bounds.
#include <algorithm>
#include <cstring>

#include "action_buffer.h"
#include "bitmap_character_def.h"
#include "bitmap_tags.h"
#include "edit_text_character.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "render_handler.h"
#include "utf8.h"
#include "vdrTypes.h"

namespace kxswf
{
namespace
{
// Counts the missing-glyph messages of all fields together; after ten of them append_text stays
// quiet.
int s_log_count = 0;

// Room left free at the right edge: 4 pixels.
constexpr float RIGHT_EDGE = 80.0f;

text_glyph_record new_line_record(font* f, float x, float y, const edit_text_character::text_attributes& a, float size)
{
    // Both offset flags are set so that align_line and the vertical shift in format_text will move
    // this record.
    text_glyph_record r;
    r.m_font = f;
    r.m_x_offset = x;
    r.m_y_offset = y;
    r.m_color = a.m_color;
    r.m_underline = a.m_underline;
    r.m_text_height = size;
    r.m_has_x_offset = true;
    r.m_has_y_offset = true;
    return r;
}

// Moves glyphs [from, end) of one record to the end of another, taking their
// advances off x1 and adding them to x.
void move_glyphs(text_glyph_record& src, int32_t from, text_glyph_record& dst, float* x1, float* x)
{
    // Each advance leaves the old line's end and joins the new pen, so the two stay in step with
    // the glyphs they measure.
    for (int32_t i = from; i < src.m_glyphs.size(); ++i) {
        dst.m_glyphs.push_back(src.m_glyphs[i]);
        *x1 -= src.m_glyphs[i].m_advance;
        *x += src.m_glyphs[i].m_advance;
    }
    // Cut only after the copy, as the loop still reads these glyphs.
    src.m_glyphs.resize(from);
}

// Gives a new run the line's baseline; a run that reaches lower pushes the
// whole line (the records at the last one's baseline) down to its own.
void settle_baseline(array<text_glyph_record>& records, text_glyph_record& run, float baseline)
{
    run.m_y_offset = baseline;
    if (records.size() == 0)
        return;
    text_glyph_record& last = records[records.size() - 1];
    // The run joins the line of the last record, so it starts from that record's baseline even if
    // its own would lie higher.
    run.m_font_id = last.m_font_id;
    run.m_y_offset = last.m_y_offset;
    // With a line at 240 and a run needing 400, the records at 240 move to 400 and the run stands
    // there too; a run needing 200 is set at 240 instead. The exact comparison works because
    // records of one line hold copies of the same number, and the walk stops at the line above.
    if (baseline > last.m_y_offset) {
        const float old = last.m_y_offset;
        for (int32_t i = records.size() - 1; i >= 0 && records[i].m_y_offset == old; --i)
            records[i].m_y_offset = baseline;
        run.m_y_offset = baseline;
    }
}
} // namespace

// Moves the records of one line by its free space, or by half of it when centred; other alignments
// return early. In a field 2000 wide without a right margin, a line ending at 920 has 2000 - 920 -
// 80 = 1000 free, so it moves 1000 to the right or 500 to the centre. The line's records must
// already be in the array, as a run still being filled is not reached.
void edit_text_character::align_line(edit_text_character_def::alignment align, int first_record, float line_end_x)
{
    float shift = field_width() - m_right_margin - line_end_x - RIGHT_EDGE;
    if (align == edit_text_character_def::ALIGN_CENTER)
        shift /= 2;
    else if (align != edit_text_character_def::ALIGN_RIGHT)
        return;
    for (int32_t i = std::max(first_record, 0); i < m_text_glyph_records.size(); ++i)
        if (m_text_glyph_records[i].m_has_x_offset)
            m_text_glyph_records[i].m_x_offset += shift;
    // The cursor moves with the glyphs it stands among.
    m_xcursor += shift;
}

// Takes the bytes from the room that format_text worked out, before the caller stores anything.
// The first refusal sets the room to -1, so later and smaller requests of the same layout fail as
// well and nothing is placed behind a gap.
bool edit_text_character::layout_has_room(int64_t bytes)
{
    if (m_layout_room >= bytes) {
        m_layout_room -= bytes;
        return true;
    }
    value_account* account = get_value_account();
    // The room is still zero or more only at this layout's first refusal, and the account's flag
    // keeps other layouts from repeating the message.
    if (m_layout_room >= 0 && !account->refusal_said()) {
        account->set_refusal_said(true);
        log_limit(account->first_said(value_account::STAGE_LIMIT),
                  "stage limit reached in '%s': its text of %d bytes laid out in part; the movie's display objects "
                  "would hold more than %lld bytes\n",
                  get_name().c_str(), m_text.length(), static_cast<long long>(account->get_stage_limit()));
    }
    m_layout_room = -1;
    return false;
}

// Books what the finished layout holds and charges the script for it. The account is changed by
// the difference alone: a layout that grows from 1000 to 1400 bytes adds 400.
void edit_text_character::count_layout()
{
    int64_t glyphs = 0;
    for (int32_t i = 0; i < m_text_glyph_records.size(); ++i)
        glyphs += m_text_glyph_records[i].m_glyphs.size();
    const int64_t bytes = static_cast<int64_t>(m_text_glyph_records.size()) * sizeof(text_glyph_record) +
                          glyphs * static_cast<int64_t>(sizeof(glyph));
    get_value_account()->change_stage(bytes - m_layout_bytes);
    m_layout_bytes = bytes;
    // A glyph placed costs about an action: a script that sets a long text
    // again and again pays for every layout.
    spend_actions(glyphs + m_text_glyph_records.size());
}

void edit_text_character::format_text(bool html)
{
    // The room the stage leaves this layout, its last one given back.
    value_account* account = get_value_account();
    // The stage's total still contains this field's previous layout, which is about to be
    // replaced. With a limit of 1000, 900 in use and 300 of them from here, the room is 1000 - 900
    // + 300 = 400. A stage already over its limit gives 0, not a negative room.
    m_layout_room = std::max<int64_t>(0, account->get_stage_limit() - account->get_stage_bytes() + m_layout_bytes);
    // Its destructor runs on each way out, the early return without a font included, so the
    // account always matches the records left behind.
    struct counted
    {
        edit_text_character* field;
        ~counted() { field->count_layout(); }
    } count{this};
    m_text_glyph_records.resize(0);
    m_text_bounding_box = rect();
    m_pen_x = m_pen_y = 0;
    m_line_start_record = 0;
    m_last_space_record = 0;
    // -1 says that the current line has no space to break at yet.
    m_last_space_glyph = -1;
    // The old records are already gone here, so a field without a font shows no text and has empty
    // bounds.
    if (m_font == nullptr)
        return;
    if (html) {
        html_reader reader;
        reader.parse(this);
    } else {
        text_attributes a;
        a.m_font = m_font;
        a.m_size = vdr::core::sat_cast<int>(m_text_height);
        a.m_color = m_color;
        append_text(m_text, a, false);
    }
    // Line breaks and wraps align the line they end; the last line has nothing after it and is
    // aligned here.
    align_line(static_cast<edit_text_character_def::alignment>(m_alignment), m_line_start_record, m_pen_x);

    if (!m_def->m_multiline && m_text_glyph_records.size() >= 2) {
        float lowest = 0;
        for (int32_t i = 0; i < m_text_glyph_records.size(); ++i)
            if (m_text_glyph_records[i].m_has_y_offset)
                lowest = std::max(lowest, m_text_glyph_records[i].m_y_offset);
        const text_glyph_record& first = m_text_glyph_records[0];
        // Worked out before the loop, because the loop moves the first record as well. One shift
        // for all records keeps their distances from one another.
        const float d = first.m_y_offset - first.m_text_height / 2 - lowest / 2;
        for (int32_t i = 0; i < m_text_glyph_records.size(); ++i)
            if (m_text_glyph_records[i].m_has_y_offset)
                m_text_glyph_records[i].m_y_offset += d;
    }
}

// Places one stretch of text with one set of attributes, starting at the pen that earlier calls
// left. Glyphs gather in a pending run, which goes to the records at a line break, a wrap or the
// end of the text. At the end the pen advances by the distance covered, so the next stretch
// continues on the same line.
void edit_text_character::append_text(const kx_string& text, const text_attributes& a, bool html)
{
    font* f = a.m_font.get_ptr();
    if (!f)
        return;
    const float s = static_cast<float>(a.m_size);
    // Scales font units to twips, with 1024 units to the em: at size 240 an advance of 512 becomes
    // 120 twips. Fonts with zones have units 20 times finer.
    const float k = s / 1024.0f / (f->has_zones() ? 20.0f : 1.0f);
    const float units = f->get_units_per_em();
    float line_height = units != 0 ? s * f->get_height() / units : 0;
    // A value that differs from itself is NaN; that or a height of zero falls back to the text
    // size, so lines still move down.
    if (line_height == 0 || line_height != line_height)
        line_height = s;
    const float gap = m_leading + k * f->m_leading;
    const float baseline = s + m_pen_y + (f->m_leading - f->m_descent) * k;
    const float first_margin = std::max(0.0f, m_left_margin + m_indent);
    // A field 2000 wide without a right margin wraps once a glyph ends at 1920 or beyond.
    const float wrap_at = field_width() - m_right_margin - RIGHT_EDGE;
    const int pixel_size = vdr::core::sat_cast<int>(s / 20.0f);
    const edit_text_character_def::alignment align = static_cast<edit_text_character_def::alignment>(m_alignment);

    text_glyph_record run = new_line_record(f, first_margin + m_pen_x, baseline, a, s);
    settle_baseline(m_text_glyph_records, run, baseline);
    float x = run.m_x_offset;
    float y = run.m_y_offset;
    // Taken after the baseline is settled, so that the pen gains only what this call covers and
    // not the shift onto the line.
    const float x0 = x;
    const float y0 = y;
    m_xcursor = x;
    m_ycursor = y;
    int n = 0;
    int previous = -1;
    const char* cursor = text.c_str();
    for (uint32_t c = decode_next_unicode_character(&cursor); c != 0; c = decode_next_unicode_character(&cursor)) {
        x += f->get_kerning_adjustment(previous, static_cast<int>(c)) * k;
        if (c == 13 || c == 10) {
            if (!layout_has_room(sizeof(text_glyph_record)))
                break;
            m_text_glyph_records.push_back(run);
            align_line(align, m_line_start_record, x);
            y += line_height + gap;
            run = new_line_record(f, first_margin, y, a, s);
            x = run.m_x_offset;
            // The pending run is not in the array yet; the present size is the index it will get,
            // and so the first record of the new line.
            m_line_start_record = m_last_space_record = m_text_glyph_records.size();
            m_last_space_glyph = -1;
            previous = static_cast<int>(c);
            continue;
        }
        if (c == 8) {
            // Steps the pen back over the last glyph; at the start of a run there is none to step
            // over.
            if (run.m_glyphs.size() > 0) {
                glyph& last = run.m_glyphs[run.m_glyphs.size() - 1];
                x -= last.m_advance;
                last.m_advance = 0;
            }
            previous = static_cast<int>(c);
            continue;
        }
        // Noted before the glyph is added, so the run's size is the index that this space will
        // have.
        if (c == 32) {
            m_last_space_glyph = run.m_glyphs.size();
            m_last_space_record = m_text_glyph_records.size();
        } else if (c == '&' && html && std::strncmp(cursor, "nbsp;", 5) == 0) {
            // The entity is placed as a space but not noted as one, so a line does not wrap at it.
            cursor += 5;
            c = 32;
        }
        glyph g;
        // The glyph lookup must come first in this condition: it fills g, and it has to run even
        // after the message count is used up.
        if (!f->get_glyph(&g, static_cast<uint16_t>(c), pixel_size) && s_log_count <= 9) {
            ++s_log_count;
            log_error("edit_text_character::display() -- missing glyph for char %d -- make sure character shapes "
                      "for font %s are being exported into your SWF file!\n",
                      static_cast<int>(c), f->get_name().c_str());
        }
        g.m_code = static_cast<uint16_t>(c);
        g.m_advance *= k;
        g.m_fontsize = pixel_size;
        if (!layout_has_room(sizeof(glyph)))
            break;
        run.m_glyphs.push_back(g);
        float x1 = x + g.m_advance;

        // The glyph that crosses the edge is already in the run. The run is stored first and its
        // tail is then moved to a new run one line down.
        if (m_def->m_word_wrap && x1 >= wrap_at) {
            if (!layout_has_room(sizeof(text_glyph_record)))
                break;
            m_text_glyph_records.push_back(run);
            const int32_t r = m_text_glyph_records.size() - 1;
            y += line_height + gap;
            run = new_line_record(f, m_left_margin, y, a, s);
            float nx = m_left_margin;
            // Referred to only after the push, which may move the array's storage.
            text_glyph_record& broken = m_text_glyph_records[r];
            // The noted space must lie on this line and inside its record; otherwise there is no
            // place to break between words.
            const bool space_known = m_last_space_glyph >= 0 && m_last_space_record <= r &&
                                     m_last_space_glyph < m_text_glyph_records[m_last_space_record].m_glyphs.size();
            // A word longer than the line is split: its last glyph alone moves down.
            if (!space_known) {
                if (broken.m_glyphs.size() > 0)
                    move_glyphs(broken, broken.m_glyphs.size() - 1, run, &x1, &nx);
            } else {
                text_glyph_record& spaced = m_text_glyph_records[m_last_space_record];
                // The space at the break is dropped from the line's width. Take "ab cd" from 0
                // with advances of 100 and a wrap at 450: d ends at 500, the space leaves 400,
                // moving c and d leaves 200, and the record is cut to a and b.
                x1 -= spaced.m_glyphs[m_last_space_glyph].m_advance;
                if (m_last_space_record == r) {
                    move_glyphs(broken, m_last_space_glyph + 1, run, &x1, &nx);
                    broken.m_glyphs.resize(m_last_space_glyph);
                } else {
                    move_glyphs(broken, 0, run, &x1, &nx);
                }
            }
            // Aligned while m_line_start_record still names the line just ended; the next
            // statement moves it on.
            align_line(align, m_line_start_record, x1);
            m_line_start_record = m_last_space_record = m_text_glyph_records.size();
            m_last_space_glyph = -1;
            x = nx;
        } else {
            x = x1;
        }
        // Follows the pen until m_cursor glyphs are placed: with a cursor of 3 the last update
        // comes after the third glyph, and with 0 it stays at the start.
        if (n < m_cursor) {
            m_xcursor = x;
            m_ycursor = y;
        }
        ++n;
        m_text_bounding_box.expand_to_point(x, y + f->m_descent * k);
        previous = static_cast<int>(c);
    }
    m_xcursor += k * f->m_leading;
    // Takes off what the baseline added to the pen, which turns the cursor's y from the baseline
    // into the top of the line.
    m_ycursor -= s + (f->m_leading - f->m_descent) * k;
    if (layout_has_room(sizeof(text_glyph_record)))
        m_text_glyph_records.push_back(run);
    m_pen_x += x - x0;
    m_pen_y += y - y0;
}

// Places a picture as a record with a single glyph, on the same pen and baseline as the text
// around it. A name found neither among the exported bitmaps nor by the host's loader leaves pen
// and records unchanged.
void edit_text_character::append_image(const kx_string& name, int width, int height)
{
    smart_ptr<bitmap_info> picture;
    character_def* exported = m_def->m_root_def ? m_def->m_root_def->get_exported_resource(name) : nullptr;
    if (exported && exported->is(AS_BITMAP)) {
        picture = static_cast<bitmap_character_def*>(exported)->get_bitmap_info();
    } else if (texture_loader_callback loader = get_texture_loader_callback()) {
        // Pictures the movie does not export come from the host's loader.
        vdr::video::ITexture* texture = loader(name.c_str(), width, height);
        if (!texture)
            return;
        picture = render::create_bitmap_info_texture(texture);
    }
    if (picture == nullptr || !layout_has_room(sizeof(text_glyph_record) + sizeof(glyph)))
        return;
    // A size below 1 counts as not given and takes the picture's own, after the loader was asked
    // with the values as they came.
    if (width < 1)
        width = picture->get_width();
    if (height < 1)
        height = picture->get_height();
    const float w = static_cast<float>(width) * 20.0f;
    const float h = static_cast<float>(height) * 20.0f;

    glyph g;
    g.m_advance = w;
    g.m_bitmap = picture;
    g.m_bounds.x_max = w;
    g.m_bounds.y_max = h;
    g.m_fontsize = 1024;
    g.m_code = 0xFFFF;
    g.m_kind = glyph::INLINE_PICTURE;

    // The picture stands on the baseline with its full height above it; one taller than the line
    // so far pushes that line down.
    const float baseline = m_pen_y + h;
    text_glyph_record rec;
    settle_baseline(m_text_glyph_records, rec, baseline);
    rec.m_x_offset = std::max(0.0f, m_left_margin + m_indent) + m_pen_x;
    // At height 1024 the scale of append_text, size / 1024, is 1, which suits bounds that are
    // already in twips.
    rec.m_text_height = 1024.0f;
    rec.m_has_x_offset = true;
    rec.m_has_y_offset = true;
    rec.m_has_font = false;
    rec.m_glyphs.push_back(g);
    m_pen_x += w;
    m_text_glyph_records.push_back(rec);
}
} // namespace kxswf
