// Bitmap tags over untrusted bytes: the first byte picks the tag (JPEG,
// lossless RGB or RGBA, native image), the rest is its body. The bitmaps go
// through the engine render handler over a driver without GL, are laid out
// (native images decoded by the engine's loaders), locked and drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CNullDriver.h"
#include "bitmap_character_def.h"
#include "bitmap_info.h"
#include "kx_file.h"
#include "kxswf_render_handler_videruro.h"
#include "movie_def_impl.h"
#include "player.h"
#include "smart_ptr.h"
#include "stream.h"
#include "tag_loaders.h"

namespace
{
const int k_codes[] = {6, 21, 35, 20, 36, 200};

kxswf::render_handler_videruro* handler()
{
    static vdr::video::IVideoDriver* driver =
        vdr::video::createNullDriver(nullptr, vdr::core::dimension2d<vdr::s32>(320, 480));
    static kxswf::render_handler_videruro* h = new kxswf::render_handler_videruro(driver);
    return h;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const int code = k_codes[data[0] % 6];
    const uint32_t length = static_cast<uint32_t>(size - 1);
    std::vector<uint8_t> tag = {static_cast<uint8_t>((code << 6) | 0x3F),
                                static_cast<uint8_t>(code >> 2),
                                static_cast<uint8_t>(length),
                                static_cast<uint8_t>(length >> 8),
                                static_cast<uint8_t>(length >> 16),
                                static_cast<uint8_t>(length >> 24)};
    tag.insert(tag.end(), data + 1, data + size);

    kxswf::render_handler_videruro* h = handler();
    kxswf::set_render_handler(h);
    kxswf::ensure_loaders_registered();
    {
        kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
        kxswf::movie_def_impl def(p.get_ptr(), kxswf::DO_LOAD_BITMAPS, kxswf::DO_LOAD_FONT_SHAPES);
        kxswf::kx_file file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(tag.size()), tag.data());
        kxswf::stream in(&file);
        const int opened = in.open_tag();
        kxswf::loader_function lf = nullptr;
        if (kxswf::get_tag_loader(opened, &lf) && lf)
            lf(&in, opened, &def);
        in.close_tag();

        h->begin_display(kxswf::rgba(), 0, 0, 320, 480, 0.f, 6400.f, 0.f, 9600.f);
        for (int i = 0; i < def.get_bitmap_info_count(); ++i) {
            kxswf::bitmap_info* bi = def.get_bitmap_info(i);
            bi->layout();
            if (bi->lock())
                bi->unlock();
            kxswf::rect c, uv;
            c.x_max = static_cast<float>(bi->get_width()) * 20.f;
            c.y_max = static_cast<float>(bi->get_height()) * 20.f;
            uv.x_max = uv.y_max = 1.f;
            h->draw_bitmap(kxswf::matrix(), bi, c, uv, kxswf::rgba());
            h->fill_style_bitmap(0, bi, kxswf::matrix(), kxswf::render_handler::WRAP_REPEAT);
            const int16_t strip[] = {0, 0, 200, 0, 0, 200, 200, 200};
            h->draw_mesh_strip(strip, 4);
        }
        h->end_display();
        // The shared material lets go of the last texture before its bitmap.
        kxswf::s_material.setTexture(0, nullptr);
        h->batch.material.setTexture(0, nullptr);
    }
    kxswf::set_render_handler(nullptr);
    return 0;
}
