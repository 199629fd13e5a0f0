// The TextFormat methods of text fields and the TextField constructor.
// Formats apply to the whole field; TextFormat works in pixels where the
// field keeps twips.
#include "as_environment.h"
#include "builtin_natives.h"
#include "edit_text_character.h"
#include "movie_definition.h"
#include "player.h"
#include "sprite_instance.h"
#include "vdrTypes.h"

namespace kxswf
{
namespace
{
// The index is the alignment code held in m_alignment. get_textformat turns a code into its word
// and reset_format searches for the word to find the code, while format_text casts the same number
// to the alignment enum, so the order here must agree with that enum.
const char* const kAlignNames[4] = {"left", "right", "center", "justify"};

// Gives null when the call's object is missing or is no text field; the natives then return and
// leave the result untouched.
edit_text_character* field_of(const fn_call& fn)
{
    as_object* obj = fn.this_object;
    return obj && obj->is(AS_EDIT_TEXT) ? static_cast<edit_text_character*>(obj) : nullptr;
}

// The member's number times 20, when the format has it.
void read_twips(as_object* format, const char* name, float* field)
{
    // A member the format lacks leaves the field's value alone; a number of 2 pixels is stored as
    // 40 twips.
    as_value v;
    if (format->get_member(name, &v))
        *field = static_cast<float>(v.to_number() * 20.0);
}
} // namespace

void install_text_format_methods(edit_text_character* field)
{
    field->builtin_member("setTextFormat", as_value(set_textformat));
    field->builtin_member("getTextFormat", as_value(get_textformat));
}

void get_textformat(const fn_call& fn)
{
    edit_text_character* field = field_of(fn);
    if (!field)
        return;
    // The TextFormat constructor runs on this same call and leaves its new object in fn.result,
    // which is then filled in place and becomes the script's return value.
    as_global_textformat_ctor(fn);
    as_object* format = fn.result->to_object();
    if (!format)
        return;
    format->set_member("leftMargin", as_value(field->m_left_margin / 20.0));
    format->set_member("indent", as_value(field->m_indent / 20.0));
    format->set_member("rightMargin", as_value(field->m_right_margin / 20.0));
    format->set_member("leading", as_value(field->m_leading / 20.0));
    const rgba& c = field->m_color;
    // Alpha takes the top byte, so an opaque colour comes out negative: opaque red is 0xFF0000
    // with 255 above it, which reads as -65536.
    const int32_t word = static_cast<int32_t>(static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
                                              static_cast<uint32_t>(c.g) << 8 | c.b);
    format->set_member("color", as_value(static_cast<double>(word)));
    format->set_member("size", as_value(field->m_text_height / 20.0));
    // A code outside the table has no word, and the format then gets no align from the field.
    if (field->m_alignment >= 0 && field->m_alignment < 4)
        format->set_member("align", as_value(kAlignNames[field->m_alignment]));
    if (field->m_font != nullptr) {
        format->set_member("font", as_value(field->m_font->get_name()));
        format->set_member("bold", as_value(field->m_font->m_bold));
        format->set_member("italic", as_value(field->m_font->m_italic));
    }
}

void set_textformat(const fn_call& fn)
{
    edit_text_character* field = field_of(fn);
    if (!field || fn.arg_count != 1)
        return;
    as_object* format = fn.arg(0).to_object();
    if (format && format->is(AS_TEXTFORMAT))
        field->reset_format(format);
}

// Takes over just the members that the format has, then lays the text out again once at the end,
// so that several changes cost one layout.
void edit_text_character::reset_format(as_object* format)
{
    read_twips(format, "leftMargin", &m_left_margin);
    read_twips(format, "indent", &m_indent);
    read_twips(format, "rightMargin", &m_right_margin);
    read_twips(format, "leading", &m_leading);
    as_value v;
    if (format->get_member("color", &v)) {
        // Going through 64 bits keeps the low 32 bits of numbers above the int range: 0xFF112233
        // still gives red 0x11, green 0x22 and blue 0x33. Whatever alpha came in is replaced by
        // 255.
        const int c = static_cast<int>(vdr::core::sat_cast<int64_t>(v.to_number()));
        m_color = rgba(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 255);
    }
    read_twips(format, "size", &m_text_height);
    if (format->get_member("align", &v)) {
        // A word that matches no name leaves the alignment as it was.
        for (int i = 0; i < 4; ++i)
            if (v.to_kx_string() == kAlignNames[i])
                m_alignment = i;
    }
    if (m_font != nullptr) {
        kx_string name(m_font->get_name());
        bool bold = m_font->m_bold;
        bool italic = m_font->m_italic;
        if (format->get_member("font", &v))
            name = v.to_kx_string();
        if (format->get_member("bold", &v))
            bold = v.to_bool();
        if (format->get_member("italic", &v))
            italic = v.to_bool();
        // The font is exchanged only when the name or a style really differs; a format that
        // repeats the current values keeps the present font object.
        if (!(name == m_font->get_name()) || bold != m_font->m_bold || italic != m_font->m_italic) {
            character_def* exported = m_def->m_root_def ? m_def->m_root_def->get_exported_resource(name) : nullptr;
            if (exported && exported->is(AS_FONT))
                m_font = static_cast<font*>(exported);
            else
                m_font = new (swf::MEMHINT_DEFAULT) font(get_player());
            m_font->m_bold = bold;
            m_font->m_italic = italic;
            m_font->set_name(name.c_str());
        }
    }
    // False lays out m_text as it stands, with the field's own font, size and colour and without
    // the HTML reader.
    format_text(false);
}

void as_global_textfield_ctor(const fn_call& fn)
{
    player* p = fn.env ? fn.env->get_player() : nullptr;
    // Once the bound is reached no field is made, and the result stays as the caller set it.
    if (p && movie_bound_reached(p->get_value_account(), "", 0))
        return;
    // This definition has no movie behind it, which is why reset_format and append_image test
    // m_root_def before looking up an exported resource.
    smart_ptr<edit_text_character_def> def = new (swf::MEMHINT_DEFAULT) edit_text_character_def(p, nullptr);
    def->m_font = new (swf::MEMHINT_DEFAULT) font(p);
    smart_ptr<edit_text_character> field = new (swf::MEMHINT_DEFAULT) edit_text_character(p, nullptr, def.get_ptr(), 0);
    fn.result->set_as_object(field.get_ptr());
}
} // namespace kxswf
