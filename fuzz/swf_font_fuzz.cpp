// Font tags over untrusted bytes: the movie's DefineFont, DefineFontInfo and
// DefineFontAlignZones tags, then a lookup of every character code, every
// glyph index and the kerning of neighbouring codes in each font it defined.
#include <cstddef>
#include <cstdint>

#include "font.h"
#include "support/FuzzMovieInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    kxswf::smart_ptr<kxswf::player> p;
    if (kxswf::movie_def_impl* def = fuzz_movie::load(data, size, p)) {
        kxswf::array<kxswf::font*> fonts;
        def->get_owned_fonts(&fonts);
        for (int32_t i = 0; i < fonts.size(); ++i) {
            kxswf::font* f = fonts[i];
            for (uint32_t code = 0; code <= 0xFFFF; ++code) {
                kxswf::glyph g;
                f->get_glyph(&g, static_cast<uint16_t>(code), 12);
                f->get_kerning_adjustment(static_cast<int>(code), static_cast<int>((code + 1) & 0xFFFF));
            }
            for (int k = -1; k <= f->get_glyph_count(); ++k)
                f->get_glyph_by_index(k);
            f->get_units_per_em();
            f->get_height();
        }
    }
    return 0;
}
