// Glyph preloading: a menu's texts are rendered into the glyph atlases when
// the screen is filled, not in the first frame that shows them.
#include <vector>

#include "RazidaZO.h"
#include "player/character.h"
#include "text/edit_text_character.h"
#include "text/font.h"
#include "text/kxswf_bitmapfont.h"
#include "text/kxswf_freetype.h"
#include "player/root.h"
#include "base/utf8.h"

using namespace kxswf;

// Renders the glyphs of menu texts into the glyph atlases ahead of display, and empties those
// atlases again. Text is decoded from UTF-8 into 16-bit codes, and the array form then fetches
// each glyph and asks the atlas that owns its bitmap for a region. The form without arguments
// feeds in the edit texts found under the root, with each field's own font and size. The search
// results sit in the host's found list, which the next search overwrites.
int RazidaZO::PreloadGlyphs(const uint16_t* codes, int count, const char* fontName, int size, bool bold, bool italic)
{
    if (!codes || count <= 0 || !m_player.get_ptr())
        return 0;
    smart_ptr<font> f(new font(m_player.get_ptr()));
    f->set_name(fontName ? fontName : "");
    f->m_bold = bold;
    f->m_italic = italic;
    for (int i = 0; i < count; ++i) {
        smart_ptr<glyph> g(new glyph());
        g->m_fontsize = size;
        g->m_code = codes[i];
        if (!f->get_glyph(g.get_ptr(), codes[i], size) || !g->m_bitmap.get_ptr())
            continue;
        rect region;
        glyph_texture_cache* freetype = glyph_texture_cache::s_instance;
        // The glyph's bitmap tells where it came from: if it is the FreeType atlas's own bitmap,
        // the region is requested there, otherwise from the bitmap font atlas. The region is not
        // read afterwards; the request itself is the purpose.
        if (freetype && freetype->get_bitmap() == g->m_bitmap.get_ptr()) {
            freetype->get_glyph_region(codes[i], g->m_entity.get_ptr(), size, glyph_texture_cache::filter_info(),
                                       region);
        } else if (bitmap_glyph_texture_cache* bitmaps = bitmap_glyph_texture_cache::s_instance) {
            bitmaps->get_glyph_region(codes[i], g->m_entity.get_ptr(), size, region);
        }
    }
    // Counts the codes asked for, including those skipped for lack of a bitmap.
    return count;
}

int RazidaZO::PreloadGlyphs(const char* utf8, const char* fontName, int size, bool bold, bool italic)
{
    if (!utf8 || !*utf8)
        return 0;
    std::vector<uint16_t> codes;
    const char* cursor = utf8;
    // The decoder advances the cursor, and a code of 0 ends the loop.
    while (uint32_t code = decode_next_unicode_character(&cursor))
        codes.push_back(static_cast<uint16_t>(code));
    if (codes.empty())
        return 0;
    return PreloadGlyphs(codes.data(), static_cast<int>(codes.size()), fontName, size, bold, italic);
}

bool RazidaZO::PreloadGlyphs()
{
    FindCharacters(GetFlashRoot(), nullptr, 0);
    // Preloading a field may not touch the found list, so the fields are
    // taken out of it first.
    std::vector<smart_ptr<edit_text_character>> fields;
    for (int i = 0; i < m_foundCount; ++i)
        if (m_found[i]->is(AS_EDIT_TEXT))
            fields.push_back(static_cast<edit_text_character*>(m_found[i]));
    for (const smart_ptr<edit_text_character>& field : fields) {
        font* f = field->m_font.get_ptr();
        // Text height is in twips, 20 to the pixel: a height of 480 gives size 24. The fraction is
        // cut off.
        const int size = static_cast<int>(field->m_text_height / 20.0f);
        PreloadGlyphs(field->m_text.c_str(), f ? f->get_name().c_str() : "", size, f && f->m_bold, f && f->m_italic);
    }
    return true;
}

void RazidaZO::ClearFonts()
{
    if (glyph_provider* fonts = get_glyph_provider())
        fonts->clear_faces();
    if (bitmap_glyph_provider* bitmaps = get_bitmap_glyph_provider())
        bitmaps->clear_entities();
    if (glyph_texture_cache::s_instance)
        glyph_texture_cache::s_instance->reset();
    if (bitmap_glyph_texture_cache::s_instance)
        bitmap_glyph_texture_cache::s_instance->reset();
    kxswf::array<RazidaZO*>& all = Instances();
    for (int i = 0; i < all.size(); ++i) {
        RazidaZO* host = all[i];
        // A host without a root has no movie to search.
        if (!host->m_root.get_ptr())
            continue;
        host->FindCharacters(host->GetFlashRoot(), nullptr, 0);
        for (int k = 0; k < host->m_foundCount; ++k)
            if (host->m_found[k]->is(AS_EDIT_TEXT))
                static_cast<edit_text_character*>(host->m_found[k])->set_text_value(kx_string(""), false);
    }
}

void RazidaZO::SetFontFileCallback(bool (*callback)(const char* name, bool bold, bool italic, char* out, int size))
{
    kxswf::register_fontfile_callback(callback);
}
