// Font tags over untrusted bytes: the movie's DefineFont, DefineFontInfo and
// DefineFontAlignZones tags, then a lookup of every character code, every
// glyph index and the kerning of neighbouring codes in each font it defined.
#include <cstddef>
#include <cstdint>

#include "font.h"
#include "kx_file.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "smart_ptr.h"

namespace
{
const uint8_t* s_data = nullptr;
size_t s_size = 0;

kxswf::kx_file* open_input(const char*)
{
    return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(s_size),
                              const_cast<uint8_t*>(s_data));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    s_data = data;
    s_size = size;
    kxswf::register_file_opener_callback(open_input);
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    kxswf::movie_definition* m = p->create_movie("fuzz.swf");
    if (m && m->is(kxswf::AS_MOVIE_DEF)) {
        kxswf::array<kxswf::font*> fonts;
        static_cast<kxswf::movie_def_impl*>(m)->get_owned_fonts(&fonts);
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
    kxswf::register_file_opener_callback(nullptr);
    return 0;
}
