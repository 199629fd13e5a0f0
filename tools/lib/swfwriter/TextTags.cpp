// The SWF writer's text tags (SwfWriter.h): fonts and their information,
// static text, edit-text fields and their settings.
#include "SwfWriter.h"
#include "SwfBytes.h"

namespace swfwriter
{
using namespace kxswf;

// Builds the bodies of the text tags, without tag code or length. Each function fills its own
// BitWriter in the order the SWF format fixes and returns the bytes, so no state is shared between
// calls. Where a body has optional parts, a tag code or flag bits decide which fields follow, and
// the two must agree or a reader misplaces the rest.
Bytes csm_text_settings(int id)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(0x48); // advanced renderer, subpixel grid fit
    w.f32(0);
    w.f32(0);
    w.u8(0);
    return w.data();
}

Bytes define_font(int id, int code, const std::string& name)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    // The oldest form carries no name, so name goes unused and the body is four bytes.
    if (code == TAG_DEFINE_FONT) {
        w.u16(0); // no glyphs: an empty offset table
        return w.data();
    }
    w.u8(0); // flags: no layout, no wide codes
    w.u8(0); // language
    w.u8(static_cast<uint32_t>(name.size()));
    w.bytes(Bytes(name.begin(), name.end()));
    w.u16(0); // glyph count
    // Counted from the start of the offset table: with no glyph offsets, only this two-byte field
    // lies before the code table.
    w.u16(2); // offset of the (empty) code table
    return w.data();
}

Bytes define_font_info(int id, int code, const std::string& name, int glyphs)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(static_cast<uint32_t>(name.size()));
    w.bytes(Bytes(name.begin(), name.end()));
    w.u8(0);
    if (code == TAG_DEFINE_FONT_INFO2)
        w.u8(0);
    // The tag holds no count, so glyphs must match the font's own; 3 writes the codes a, b, c.
    for (int i = 0; i < glyphs; ++i)
        w.u8(static_cast<uint32_t>('a' + i));
    return w.data();
}

Bytes define_font_align_zones(int id)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(0x40);
    return w.data();
}

Bytes define_font_name(int id, const std::string& name, const std::string& copyright)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.string(name);
    w.string(copyright);
    return w.data();
}

// Both text tag versions differ only in their records' colours, so with no records the code
// changes nothing.
Bytes define_text(int id, int code)
{
    (void)code;
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    // In twips, twenty to a pixel: 2000 by 400 is 100 by 20 pixels.
    w.rect(Rect{0, 2000, 0, 400});
    w.matrix(Matrix());
    w.u8(0); // glyph bits
    w.u8(0); // advance bits
    w.u8(0); // no records
    return w.data();
}

Bytes define_edit_text(const EditText& e)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(e.id));
    w.rect(e.bounds);
    // Sixteen one-bit flags, two whole bytes; each optional field below repeats its flag's
    // condition.
    w.ub(!e.text.empty(), 1);
    w.ub(e.word_wrap, 1);
    w.ub(e.multiline, 1);
    w.ub(e.password, 1);
    w.ub(e.read_only, 1);
    w.ub(e.has_color, 1);
    // Zero is still written as a limit; only a negative length leaves the field out.
    w.ub(e.max_length >= 0, 1);
    w.ub(e.font_id >= 0, 1);
    w.ub(0, 1); // no font class
    w.ub(e.auto_size, 1);
    w.ub(e.has_layout, 1);
    w.ub(e.no_select, 1);
    w.ub(e.border, 1);
    w.ub(0, 1); // not from static text
    w.ub(e.html, 1);
    w.ub(e.use_outlines, 1);
    // The height goes with the font: without a font id it is not written.
    if (e.font_id >= 0) {
        w.u16(static_cast<uint32_t>(e.font_id));
        w.u16(static_cast<uint32_t>(e.height));
    }
    if (e.has_color)
        w.rgba(e.color);
    if (e.max_length >= 0)
        w.u16(static_cast<uint32_t>(e.max_length));
    if (e.has_layout) {
        w.u8(static_cast<uint32_t>(e.align));
        w.u16(static_cast<uint32_t>(e.left_margin));
        w.u16(static_cast<uint32_t>(e.right_margin));
        w.s16(e.indent);
        w.s16(e.leading);
    }
    // Has no flag, so it is written even when empty.
    w.string(e.variable);
    if (!e.text.empty())
        w.string(e.text);
    return w.data();
}

Bytes define_edit_text(int id, const std::string& variable, const std::string& text)
{
    EditText e;
    e.id = id;
    e.variable = variable;
    e.text = text;
    return define_edit_text(e);
}
} // namespace swfwriter
