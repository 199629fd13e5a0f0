// Text-field HTML over untrusted bytes: tags, attributes, entities, colours,
// sizes and nesting, laid out with word wrap into a narrow field with a font
// of its own glyphs, then drawn into a recording handler.
#include <cstddef>
#include <cstdint>
#include <string>

#include "RecordingRenderHandler.h"
#include "edit_text_character.h"
#include "player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    kxswftest::RecordingRenderHandler handler;
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    kxswf::smart_ptr<kxswf::font> f = new kxswf::font(p.get_ptr());
    for (uint16_t code = 32; code < 128; ++code) {
        f->m_code_table.set(code, f->m_glyphs.size());
        f->m_glyphs.push_back(nullptr);
        f->m_advance_table.push_back(static_cast<float>(200 + code));
    }
    kxswf::smart_ptr<kxswf::edit_text_character_def> def = new kxswf::edit_text_character_def(p.get_ptr(), 120, 60);
    def->m_font = f;
    def->m_word_wrap = size > 0 && (data[0] & 1);
    def->m_multiline = size > 0 && (data[0] & 2);
    def->m_alignment = static_cast<kxswf::edit_text_character_def::alignment>(size > 0 ? (data[0] >> 2) & 3 : 0);
    kxswf::smart_ptr<kxswf::edit_text_character> field =
        new kxswf::edit_text_character(p.get_ptr(), nullptr, def.get_ptr(), 1);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const kxswf::kx_string text(bytes.c_str(), static_cast<int32_t>(size));
    field->m_cursor = static_cast<int>(size / 2);
    field->set_text(text, true);
    field->display();
    return 0;
}
