/*
 * Loads text fields from an SWF stream and runs them as characters that draw, edit and share text
 * with scripts. A definition is filled by read(); the fields made from it copy its colour, font
 * and margins but go on using its flags and rectangle. New text goes through set_text(), which
 * limits its length and lays it out, while set_text_value() also writes the bound variable and
 * to_string() pulls from it on each advance. Focus registers a field for key presses, which edit a
 * copy of the text at the cursor and hand it to set_text_value().
 */
#include "edit_text_character.h"

#include <cmath>
#include <cstring>

#include "as_environment.h"
#include "as_function.h"
#include "event_id.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "render_handler.h"
#include "vdrTypes.h"
#include "root.h"
#include "standard_members.h"
#include "stream.h"

namespace kxswf
{
namespace
{

// The number is first bounded to 64 bits, then cut to its low bits, of which the lowest 24 make
// the colour: 16744448 (0xFF8000) gives 255, 128, 0. Higher bits are dropped, so 0x1FF8000 gives
// the same colour, and alpha is always opaque.
rgba rgb_of(double number)
{
    const int c = static_cast<int>(vdr::core::sat_cast<int64_t>(number));
    return rgba(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 255);
}

// The reverse of rgb_of(): 255, 128, 0 gives 16711680 + 32768 + 0 = 16744448. Alpha is not part of
// the number.
double number_of(const rgba& c)
{
    return c.r * 65536.0 + c.g * 256.0 + c.b;
}

// Calls the field's handler of that name, when it has one, with one
// undefined argument.
void call_handler(edit_text_character* field, const char* name)
{
    as_value method;
    if (!field->get_member(name, &method) || !method.is_function())
        return;
    as_environment env(field->get_player());
    env.push(as_value());
    // size() - 1 is the stack index of the undefined value just pushed, the call's one argument.
    call_method(method, &env, as_value(field), 1, env.m_stack.size() - 1);
}
} // namespace

edit_text_character_def::edit_text_character_def(player* p, movie_definition_sub* root_def)
    : character_def(p), m_root_def(root_def), m_word_wrap(false), m_multiline(false), m_password(false),
      m_readonly(false), m_auto_size(false), m_no_select(false), m_border(false), m_html(false), m_use_outlines(false),
      m_font_id(-1), m_text_height(240.0f), m_color(0, 0, 0, 255), m_max_length(0), m_alignment(ALIGN_LEFT),
      m_left_margin(0), m_right_margin(0), m_indent(0), m_leading(0), m_use_flash_type(false), m_grid_fit(0),
      m_thickness(0), m_sharpness(0)
{}

// Makes a definition without a movie behind it. The size comes in pixels and is kept in twips, 20
// to the pixel, so a width of 100 becomes 2000. The font is set here because m_root_def is null
// and create_character_instance() then has nowhere to look one up.
edit_text_character_def::edit_text_character_def(player* p, int width, int height) : edit_text_character_def(p, nullptr)
{
    m_rect.x_max = static_cast<float>(width) * 20.0f;
    m_rect.y_max = static_cast<float>(height) * 20.0f;
    m_font = new (swf::MEMHINT_DEFAULT) font(p);
}

// Returns the text of the first element to be closed: it finds the first "</" and walks back to
// the nearest ">". "<p><b>Hi</b></p>" gives "Hi". Text without a closing tag, or with no ">"
// before it, comes back unchanged.
kx_string remove_html(const kx_string& text)
{
    const char* s = text.c_str();
    const char* close = std::strstr(s, "</");
    if (!close)
        return text;
    const char* open = close;
    while (open >= s && *open != '>')
        --open;
    if (open < s)
        return text;
    return kx_string(open + 1, static_cast<int32_t>(close - open - 1));
}

void edit_text_character_def::read(stream* in, int, movie_definition_sub*)
{
    m_rect.read(in);
    in->align();
    // Sixteen flag bits come first, and the has_ flags among them decide which optional fields
    // follow. Both the bits and the fields must be read in exactly this order, since one read too
    // many or too few shifts all that comes after.
    const bool has_text = in->read_uint(1) != 0;
    m_word_wrap = in->read_uint(1) != 0;
    m_multiline = in->read_uint(1) != 0;
    m_password = in->read_uint(1) != 0;
    m_readonly = in->read_uint(1) != 0;
    const bool has_color = in->read_uint(1) != 0;
    const bool has_max_length = in->read_uint(1) != 0;
    const bool has_font = in->read_uint(1) != 0;
    const bool has_font_class = in->read_uint(1) != 0;
    m_auto_size = in->read_uint(1) != 0;
    const bool has_layout = in->read_uint(1) != 0;
    m_no_select = in->read_uint(1) != 0;
    m_border = in->read_uint(1) != 0;
    // This bit is not used but must still be consumed, or the next two flags would be read from
    // the wrong places.
    in->read_uint(1);
    m_html = in->read_uint(1) != 0;
    m_use_outlines = in->read_uint(1) != 0;
    if (has_font)
        m_font_id = in->read_u16();
    if (has_font_class) {
        // The class name of newer movies: stepped over, not looked up.
        kx_string font_class;
        in->read_string(&font_class);
    }
    // The height is stored once, whether the font is given by id or by class name; without either,
    // the constructor's 240 twips (12 pixels) stay.
    if (has_font || has_font_class)
        m_text_height = static_cast<float>(in->read_u16());
    if (has_color)
        m_color.read_rgba(in);
    if (has_max_length)
        m_max_length = in->read_u16();
    if (has_layout) {
        m_alignment = static_cast<alignment>(in->read_u8());
        m_left_margin = static_cast<float>(in->read_u16());
        m_right_margin = static_cast<float>(in->read_u16());
        // The indent and leading are signed, unlike the margins, so they may be negative.
        m_indent = static_cast<float>(in->read_s16());
        m_leading = static_cast<float>(in->read_s16());
    }
    in->read_string(&m_variable_name);
    if (has_text) {
        kx_string text;
        in->read_string(&text);
        m_default_text = remove_html(text);
    }
}

void edit_text_character_def::csm_textsetting(stream* in, int)
{
    read_csm_text_settings(in, &m_use_flash_type, &m_grid_fit, &m_thickness, &m_sharpness);
}

character* edit_text_character_def::create_character_instance(character* parent, int id)
{
    // The font is looked up when an instance is made, not in read(), and then kept on the
    // definition for later instances. A failed lookup is logged, the field is still created with a
    // null font, and the next instance tries again.
    if (m_font == nullptr && m_root_def) {
        m_font = m_root_def->get_font(m_font_id);
        if (m_font == nullptr)
            log_error("error: text style with undefined font; font_id = %d\n", m_font_id);
    }
    return new (swf::MEMHINT_DEFAULT) edit_text_character(get_player(), parent, this, id);
}

void define_edit_text_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    const int id = in->read_u16();
    edit_text_character_def* def = new (swf::MEMHINT_DEFAULT) edit_text_character_def(m->get_player(), m);
    // Holds a reference until the function returns, so that one taken and dropped during read() or
    // add_character() cannot free the definition early.
    smart_ptr<character_def> hold(def);
    def->read(in, tag_type, m);
    m->add_character(id, def);
}

edit_text_character::edit_text_character(player* p, character* parent, edit_text_character_def* def, int id)
    : character(p, parent, id), m_def(def), m_has_focus(false), m_cursor(0), m_xcursor(0), m_ycursor(0), m_pen_x(0),
      m_pen_y(0), m_line_start_record(0), m_last_space_record(0), m_last_space_glyph(-1), m_color(def->m_color),
      m_text_height(def->m_text_height), m_font(def->m_font), m_alignment(def->m_alignment),
      m_left_margin(def->m_left_margin), m_right_margin(def->m_right_margin), m_indent(def->m_indent),
      m_leading(def->m_leading), m_background_color(255, 255, 255, 255)
{
    // Only the size beyond as_object is charged here. The destructor refunds the same expression
    // plus m_layout_bytes, so the two must change together.
    charge_stage_bytes(static_cast<int64_t>(sizeof(edit_text_character) - sizeof(as_object)));
    install_text_format_methods(this);
    set_text(def->m_default_text, false);
    // The default text is already in place, so this pulls the bound variable's value over it when
    // there is one. The result is then written back, which gives an unset variable the default
    // text. The copy is needed because to_string() returns a pointer into m_text.
    const kx_string pulled(to_string());
    set_text_value(pulled, false);
}

edit_text_character::~edit_text_character()
{
    refund_stage_bytes(static_cast<int64_t>(sizeof(edit_text_character) - sizeof(as_object)) + m_layout_bytes);
}

root* edit_text_character::get_root()
{
    character* parent = get_parent();
    return parent ? parent->get_root() : nullptr;
}

// Finds the object and member name behind the field's variable. A name that parse_path() splits is
// resolved from the parent; a plain name is a member of the parent itself. It fails when there is
// no variable name, no parent or no such target, and the outputs count only on success.
bool edit_text_character::find_bound_variable(smart_ptr<as_object>* target, kx_string* name)
{
    if (m_def->m_variable_name.length() == 0)
        return false;
    character* parent = get_parent();
    if (!parent)
        return false;
    kx_string path;
    if (as_environment::parse_path(m_def->m_variable_name, &path, name)) {
        *target = parent->find_target(as_value(path));
    } else {
        *target = parent;
        *name = m_def->m_variable_name;
    }
    return *target != nullptr;
}

const char* edit_text_character::to_string()
{
    smart_ptr<as_object> target;
    kx_string name;
    if (find_bound_variable(&target, &name)) {
        as_value val;
        // A value that is this field itself is ruled out before any conversion to text, which
        // could otherwise lead back into this function. Equal text is skipped too, so an unchanged
        // variable causes no new layout.
        if (target->get_member(kx_stringi(name), &val) && val.to_object() != this && !(val.to_kx_string() == m_text)) {
            const kx_string text(val.to_kx_string());
            set_text(text, false);
        }
    }
    return m_text.c_str();
}

void edit_text_character::advance(float)
{
    // Called for its side effect, pulling the bound variable into the field; the returned text is
    // not needed.
    to_string();
}

void edit_text_character::set_text(const kx_string& text, bool html)
{
    // Equal text returns without a new layout, so code that changes a colour or a flag must call
    // format_text() itself, as set_member() does.
    if (text == m_text)
        return;
    m_text = text;
    if (m_def->m_max_length > 0 && m_def->m_max_length < m_text.length()) {
        // The cut never splits a character.
        int32_t cut = m_def->m_max_length;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to where
        // that character starts. With a limit of 4, "abc" followed by a two-byte character is 5
        // bytes long; byte 4 is a continuation, so the cut falls to 3 and leaves "abc".
        while (cut > 0 && (static_cast<unsigned char>(m_text[cut]) & 0xC0) == 0x80)
            --cut;
        m_text.resize(cut);
    }
    format_text(html);
}

void edit_text_character::set_text_value(const kx_string& text, bool html)
{
    set_text(text, html);
    smart_ptr<as_object> target;
    kx_string name;
    // Without this write the next advance() would pull the variable's old value back over the new
    // text.
    if (find_bound_variable(&target, &name))
        target->set_member(kx_stringi(name), as_value(text));
}

// The ten field members always read the field's own state: a value a script
// wrote under the same name is only a copy of what the field took from it
// (a flag as a number, a colour with its high bits), and it goes stale as soon
// as the field changes another way (a bound variable, the menu layer's text).
bool edit_text_character::get_member(const kx_stringi& name, as_value* val)
{
    switch (get_standard_member(name)) {
    case M_TEXT:
    case M_HTMLTEXT:
        val->set_string(m_text.c_str());
        break;
    case M_TEXTWIDTH:
        // The layout box is in twips while scripts see pixels: a box from 0 to 1500 gives 75.
        val->set_double((m_text_bounding_box.x_max - m_text_bounding_box.x_min) / 20.0);
        break;
    case M_TEXTHEIGHT:
        val->set_double((m_text_bounding_box.y_max - m_text_bounding_box.y_min) / 20.0);
        break;
    case M_TEXTCOLOR:
        val->set_double(number_of(m_color));
        break;
    case M_BORDER:
        val->set_bool(m_def->m_border);
        break;
    case M_MULTILINE:
        val->set_bool(m_def->m_multiline);
        break;
    case M_WORDWRAP:
        val->set_bool(m_def->m_word_wrap);
        break;
    case M_TYPE:
        val->set_string(m_def->m_readonly ? "dynamic" : "input");
        break;
    case M_BACKGROUNDCOLOR:
        val->set_double(number_of(m_background_color));
        break;
    default:
        return character::get_member(name, val);
    }
    return true;
}

bool edit_text_character::set_member(const kx_stringi& name, const as_value& val)
{
    switch (get_standard_member(name)) {
    case M_TEXT:
        set_text_value(val.to_kx_string(), false);
        break;
    case M_HTMLTEXT:
        set_text_value(val.to_kx_string(), true);
        break;
    case M_TEXTCOLOR:
        m_color = rgb_of(val.to_number());
        format_text(false);
        break;
    case M_BORDER:
        // The border, multiline, word wrap and type flags are kept on the definition, so a change
        // holds for each field made from it. The two colours belong to this field alone.
        m_def->m_border = val.to_bool();
        format_text(false);
        break;
    case M_MULTILINE:
        m_def->m_multiline = val.to_bool();
        format_text(false);
        break;
    case M_WORDWRAP:
        m_def->m_word_wrap = val.to_bool();
        format_text(false);
        break;
    case M_TYPE:
        // The comparison ignores case, and any other word leaves the type as it was.
        if (kx_string::stricmp(val.to_string(), "input") == 0)
            m_def->m_readonly = false;
        else if (kx_string::stricmp(val.to_string(), "dynamic") == 0)
            m_def->m_readonly = true;
        break;
    case M_BACKGROUNDCOLOR:
        m_background_color = rgb_of(val.to_number());
        format_text(false);
        break;
    default:
        break;
    }
    // Names handled above are passed on to the base class as well.
    return character::set_member(name, val);
}

void edit_text_character::draw_records(const matrix& m, const rgba* color, uint8_t glow, uint8_t blur_x, uint8_t blur_y)
{
    display_glyph_records(m, this, m_text_glyph_records, m_def->m_root_def, color, glow, blur_x, blur_y);
}

void edit_text_character::display()
{
    if (!get_visible())
        return;
    if (m_def->m_border) {
        render::set_matrix(get_world_matrix());
        const rect& r = m_def->m_rect;
        const short x0 = vdr::core::sat_cast<short>(r.x_min), x1 = vdr::core::sat_cast<short>(r.x_max),
                    y0 = vdr::core::sat_cast<short>(r.y_min), y1 = vdr::core::sat_cast<short>(r.y_max);
        // The corners run top left, top right, bottom left, bottom right, the zigzag order a
        // triangle strip needs. The outline below goes round the box instead and repeats its first
        // corner to close it.
        const short box[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
        render::fill_style_color(0, m_background_color);
        render::draw_mesh_strip(box, 4);
        const short border[10] = {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0};
        render::line_style_color(rgba(0, 0, 0, 255));
        render::line_style_width(0);
        render::draw_line_strip(border, 5);
    }

    // Filters of the field or its nearest ancestor with any, drawn as
    // offset copies from the last to the first.
    const array<filter>* filters = nullptr;
    // The search stops at the first character with filters, so a field's own filters replace those
    // of its ancestors and are not added to them.
    for (character* c = this; c && !filters; c = c->get_parent())
        if (c->get_effect().m_filters.size() > 0)
            filters = &c->get_effect().m_filters;
    bool blurred = false;
    if (filters) {
        for (int32_t i = filters->size() - 1; i >= 0; --i) {
            const filter& f = (*filters)[i];
            // The filter keeps its colour with blue first, so the bytes at 0 and 2 change places
            // here.
            const rgba color(f.m_color[2], f.m_color[1], f.m_color[0], f.m_color[3]);
            matrix offset;
            if (f.m_id == filter::DROP_SHADOW) {
                // The shadow moves by its distance along the angle, less the blur, and is then
                // scaled to twips. A distance of 4 at angle 0 with a blur of 2 both ways gives 2
                // and -2 pixels, or 40 and -40 twips.
                const double ox =
                    -vdr::core::sat_cast<int>(f.m_blur_x) + f.m_distance * std::cos(static_cast<double>(f.m_angle));
                const double oy =
                    -vdr::core::sat_cast<int>(f.m_blur_y) + f.m_distance * std::sin(static_cast<double>(f.m_angle));
                offset.concatenate_translation(static_cast<float>(ox * 20.0), static_cast<float>(oy * 20.0));
                draw_records(offset, &color, 0, static_cast<uint8_t>(vdr::core::sat_cast<int>(f.m_blur_x)),
                             static_cast<uint8_t>(vdr::core::sat_cast<int>(f.m_blur_y)));
            } else if (f.m_id == filter::BLUR) {
                const uint8_t bx = static_cast<uint8_t>(vdr::core::sat_cast<unsigned>(f.m_blur_x));
                const uint8_t by = static_cast<uint8_t>(vdr::core::sat_cast<unsigned>(f.m_blur_y));
                if (bx == 0 && by == 0)
                    continue;
                offset.concatenate_translation(-bx * 20.0f, -by * 20.0f);
                draw_records(offset, nullptr, 0, bx, by);
                // A blurred copy stands in for the sharp text, which is then not drawn below. A
                // blur of zero both ways is skipped before this point, so the plain text still
                // appears.
                blurred = true;
            } else if (f.m_id == filter::GLOW) {
                // The passes scale the glow's alpha in tenths, with a ceiling of 255: alpha 200
                // with 5 passes gives 100, with 20 passes 400 and so 255. A glow that comes out at
                // 0 is not drawn.
                const int a = vdr::core::sat_cast<int>(f.m_color[3] * (f.m_passes / 10.0));
                rgba glow_color = color;
                glow_color.a = static_cast<uint8_t>(a > 254 ? 255 : a);
                if (glow_color.a == 0)
                    continue;
                offset.concatenate_translation(-vdr::core::sat_cast<int>(f.m_blur_x) * 20.0f,
                                               -vdr::core::sat_cast<int>(f.m_blur_y) * 20.0f);
                const float radius = f.m_blur_x > f.m_blur_y ? f.m_blur_x : f.m_blur_y;
                draw_records(offset, &glow_color, static_cast<uint8_t>(vdr::core::sat_cast<unsigned>(radius)), 0, 0);
            }
        }
    }
    if (!blurred)
        draw_records(matrix(), nullptr, 0, 0, 0);
    if (m_has_focus)
        show_cursor();
    do_display_callback();
}

void edit_text_character::show_cursor()
{
    render::set_matrix(get_world_matrix());
    render::line_style_color(rgba(255, 0, 0, 255));
    render::line_style_width(40);
    const short line[4] = {vdr::core::sat_cast<short>(m_xcursor), vdr::core::sat_cast<short>(m_ycursor),
                           vdr::core::sat_cast<short>(m_xcursor),
                           vdr::core::sat_cast<short>(m_ycursor + m_text_height)};
    render::draw_line_strip(line, 2);
}

character* edit_text_character::get_topmost_mouse_entity(float x, float y)
{
    if (!get_visible())
        return nullptr;
    point local;
    // The point arrives in the parent's coordinates, so it goes through the inverse of the field's
    // own matrix before the test. The whole rectangle counts as a hit, not just the glyphs.
    get_matrix().transform_by_inverse(&local, point(x, y));
    return m_def->m_rect.point_test(local.x, local.y) ? this : nullptr;
}

bool edit_text_character::on_event(const event_id& id)
{
    if (m_def->m_readonly)
        return false;
    switch (id.m_id) {
    case event_id::SETFOCUS: {
        root* r = get_root();
        // A field without a parent has no root to hold its focus.
        if (!r)
            return false;
        r->set_active_entity(this);
        // A field that already has the focus is made the active entity again, but its handler is
        // not called twice and its cursor stays where it is.
        if (m_has_focus)
            return true;
        call_handler(this, "onSetFocus");
        r->get_keypress_listeners().add(this);
        m_has_focus = true;
        // Editing starts behind the last character.
        m_cursor = m_text.length();
        format_text(false);
        return true;
    }
    case event_id::KILLFOCUS: {
        if (!m_has_focus)
            return true;
        call_handler(this, "onKillFocus");
        m_has_focus = false;
        // Undoes the registration made on SETFOCUS. The root may be gone by now, so it is tested,
        // and the focus flag is cleared either way.
        if (root* r = get_root())
            r->get_keypress_listeners().remove(this);
        format_text(false);
        return true;
    }
    case event_id::KEY_PRESS: {
        // The text may have become shorter since the last key. With a limit of 3 and the cursor at
        // the end of "abc", typing "d" moves the cursor to 4 while the text is cut back to "abc";
        // the next key brings the cursor back to 3.
        if (m_cursor > m_text.length())
            m_cursor = m_text.length();
        kx_string text(m_text);
        switch (id.m_key_code) {
        case 8:
            if (m_cursor > 0) {
                // Removes the character before the cursor: "abc" with the cursor at 2 becomes "ac"
                // with the cursor at 1.
                erase_char(text, m_cursor - 1);
                --m_cursor;
                set_text_value(text, false);
            }
            break;
        case 46:
            if (m_cursor < text.length()) {
                // Removes the character at the cursor, which therefore keeps its index.
                erase_char(text, m_cursor);
                set_text_value(text, false);
            }
            break;
        case 37:
            if (m_cursor > 0)
                --m_cursor;
            format_text(false);
            break;
        case 39:
            if (m_cursor < text.length())
                ++m_cursor;
            format_text(false);
            break;
        case 33:
        case 35:
        case 40:
            m_cursor = text.length();
            format_text(false);
            break;
        case 34:
        case 36:
        case 38:
            m_cursor = 0;
            format_text(false);
            break;
        default: {
            const char c[2] = {static_cast<char>(id.m_key_code), 0};
            // The text is rebuilt from the part before the cursor, the new character and the rest:
            // "ac" with the cursor at 1 and a "b" typed gives "abc" and the cursor at 2.
            kx_string inserted(text.c_str(), m_cursor);
            inserted += c;
            inserted += text.c_str() + m_cursor;
            ++m_cursor;
            set_text_value(inserted, false);
            break;
        }
        }
        return false;
    }
    default:
        return false;
    }
}

// Joins the parts on either side of the index, so "abc" with index 1 becomes "ac". An index
// outside the string leaves it unchanged.
void erase_char(kx_string& str, int index)
{
    if (index < 0 || index >= str.length())
        return;
    kx_string out(str.c_str(), index);
    out += str.c_str() + index + 1;
    str = out;
}
} // namespace kxswf
