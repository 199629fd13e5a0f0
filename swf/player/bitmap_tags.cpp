// The bitmap tags: JPEG placeholders, zlib-compressed lossless images and
// the native-image tag, each wrapped in a bitmap character; and the host's
// texture hook for exported bitmaps.
#include "bitmap_tags.h"

#include <cstring>

#include "bitmap_character.h"
#include "image.h"
#include "kx_alloc.h"
#include "kxswf_log.h"
#include "membuf.h"
#include "render_handler.h"
#include "stream.h"
#include "tag_loaders.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
texture_loader_callback s_texture_loader_callback = nullptr;

void add_bitmap(movie_definition_sub* m, int id, bitmap_info* bi)
{
    smart_ptr<bitmap_info> hold(bi);
    m->add_bitmap_character(id, new (swf::MEMHINT_DEFAULT) bitmap_character(m->get_player(), bi));
}

void jpeg_placeholder(movie_definition_sub* m, int id, const char* message)
{
    if (m->get_create_bitmaps() == DO_LOAD_BITMAPS)
        log_error("%s", message);
    add_bitmap(m, id, render::create_bitmap_info_empty());
}

// c x 255 / a of a premultiplied channel; a channel above its alpha (which
// a well-formed file never has) stays at 255.
uint8_t unpremultiply(int c, int a)
{
    const int v = c * 255 / a;
    return static_cast<uint8_t>(v > 255 ? 255 : v);
}

// The pixels of a lossless tag, decompressed into a zero-filled buffer of
// exactly the size the format needs; what the stream does not supply stays 0.
struct lossless_pixels
{
    membuf bytes;
    bool read(stream* in, size_t size)
    {
        bytes.resize(static_cast<int32_t>(size));
        if (bytes.size() != static_cast<int32_t>(size))
            return false;
        const int written = inflate_wrapper(in->get_underlying_stream(), bytes.data(), static_cast<int>(size));
        const size_t filled = written > 0 ? static_cast<size_t>(written) : 0;
        if (filled < size)
            std::memset(static_cast<uint8_t*>(bytes.data()) + filled, 0, size - filled);
        return true;
    }
    const uint8_t* at(size_t offset) const { return static_cast<const uint8_t*>(bytes.data()) + offset; }
};

// Fills the image of a lossless tag; false when the pixel data cannot be
// held (the caller then gives a placeholder).
bool read_lossless(stream* in, bool rgba_tag, int format, int width, int height, image_base* im)
{
    const size_t w = static_cast<size_t>(width);
    const size_t h = static_cast<size_t>(height);
    const size_t out_bpp = rgba_tag ? 4 : 3;
    lossless_pixels px;
    switch (format) {
    case 3: {
        const size_t colors = static_cast<size_t>(in->read_u8()) + 1;
        const size_t entry = rgba_tag ? 4 : 3;
        const size_t pitch = (w + 3) & ~size_t(3);
        if (!px.read(in, colors * entry + pitch * h))
            return false;
        const uint8_t* table = px.at(0);
        for (size_t y = 0; y < h; ++y) {
            const uint8_t* row = px.at(colors * entry + pitch * y);
            uint8_t* out = scanline(im, static_cast<int32_t>(y));
            for (size_t x = 0; x < w; ++x, out += out_bpp) {
                const size_t index = row[x];
                // An index past the table gives 0 (transparent black).
                if (index >= colors)
                    continue;
                std::memcpy(out, table + index * entry, out_bpp);
            }
        }
        return true;
    }
    case 4: {
        const size_t pitch = (2 * w + 3) & ~size_t(3);
        if (!px.read(in, pitch * h))
            return false;
        for (size_t y = 0; y < h; ++y) {
            const uint8_t* row = px.at(pitch * y);
            uint8_t* out = scanline(im, static_cast<int32_t>(y));
            for (size_t x = 0; x < w; ++x, out += out_bpp) {
                const unsigned v = static_cast<unsigned>(row[2 * x]) << 8 | row[2 * x + 1];
                out[0] = static_cast<uint8_t>(((v >> 10) & 31) << 3);
                out[1] = static_cast<uint8_t>(((v >> 5) & 31) << 3);
                out[2] = static_cast<uint8_t>((v & 31) << 3);
                if (rgba_tag)
                    out[3] = 255;
            }
        }
        return true;
    }
    case 5: {
        if (!px.read(in, w * h * 4))
            return false;
        for (size_t y = 0; y < h; ++y) {
            const uint8_t* p = px.at(w * 4 * y);
            uint8_t* out = scanline(im, static_cast<int32_t>(y));
            if (!rgba_tag) {
                for (size_t x = 0; x < w; ++x, p += 4, out += 3) {
                    out[0] = p[1];
                    out[1] = p[2];
                    out[2] = p[3];
                }
                continue;
            }
            for (size_t x = 0; x < w; ++x, p += 4, out += 4) {
                // Alpha, then the colour premultiplied by it.
                const int a = p[0];
                if (a == 255) {
                    // Opaque: unpremultiplying gives the colour back, so
                    // A R G B becomes R G B A in one word.
                    uint32_t v;
                    std::memcpy(&v, p, 4);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
                    v = v >> 8 | v << 24;
#else
                    v = v << 8 | v >> 24;
#endif
                    std::memcpy(out, &v, 4);
                    continue;
                }
                if (a == 0) {
                    std::memset(out, 0, 4);
                    continue;
                }
                out[0] = unpremultiply(p[1], a);
                out[1] = unpremultiply(p[2], a);
                out[2] = unpremultiply(p[3], a);
                out[3] = static_cast<uint8_t>(a);
            }
        }
        return true;
    }
    default:
        // Unknown formats leave the image as it was made: zero.
        return true;
    }
}
} // namespace

void register_texture_loader_callback(texture_loader_callback callback)
{
    s_texture_loader_callback = callback;
}

texture_loader_callback get_texture_loader_callback()
{
    return s_texture_loader_callback;
}

void substitute_bitmap_character(kx_string& name, bitmap_character_def* bitmap, movie_definition_sub*)
{
    if (!s_texture_loader_callback || !bitmap)
        return;
    bitmap_info* bi = bitmap->get_bitmap_info();
    if (!bi)
        return;
    if (vdr::video::ITexture* texture = s_texture_loader_callback(name.c_str(), bi->get_width(), bi->get_height()))
        bi->set_texture(texture);
}

void define_bits_jpeg_loader(stream* in, int, movie_definition_sub* m)
{
    const int id = in->read_u16();
    jpeg_placeholder(m, id, "kxswf is not linked to jpeglib -- can't load jpeg image data!\n");
}

void define_bits_jpeg2_loader(stream* in, int, movie_definition_sub* m)
{
    const int id = in->read_u16();
    jpeg_placeholder(m, id, "kxswf is not linked to jpeglib -- can't load jpeg image data!\n");
}

void define_bits_jpeg3_loader(stream* in, int, movie_definition_sub* m)
{
    const int id = in->read_u16();
    in->read_u32(); // offset of the alpha data
    jpeg_placeholder(m, id, "kxswf is not linked to jpeglib/zlib -- can't load jpeg/zipped image data!\n");
}

void define_bits_lossless_2_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    const int id = in->read_u16();
    const int format = in->read_u8();
    const int width = in->read_u16();
    const int height = in->read_u16();
    const bool rgba_tag = tag_type == TAG_DEFINE_BITS_LOSSLESS2;

    const int64_t pixels = static_cast<int64_t>(width) * height;
    if (m->get_create_bitmaps() != DO_LOAD_BITMAPS || in->get_position() >= in->get_tag_end_position() || pixels == 0 ||
        pixels > max_bitmap_pixels) {
        if (pixels > max_bitmap_pixels)
            log_error("define_bits_lossless: %d x %d image is too large; left empty\n", width, height);
        add_bitmap(m, id, render::create_bitmap_info_empty());
        return;
    }

    image_base* im = rgba_tag ? static_cast<image_base*>(create_rgba(width, height))
                              : static_cast<image_base*>(create_rgb(width, height));
    // Direct-colour formats write every byte of rows without padding; the
    // rest start from zero.
    const bool fills_every_byte = (format == 4 || format == 5) && im->m_pitch == width * (rgba_tag ? 4 : 3);
    if (!fills_every_byte)
        std::memset(im->m_data, 0, static_cast<size_t>(im->m_pitch) * static_cast<size_t>(height));
    bitmap_info* bi = nullptr;
    if (read_lossless(in, rgba_tag, format, width, height, im))
        bi = rgba_tag ? render::create_bitmap_info_rgba(static_cast<image_rgba*>(im))
                      : render::create_bitmap_info_rgb(static_cast<image_rgb*>(im));
    else
        bi = render::create_bitmap_info_empty();
    delete im;
    add_bitmap(m, id, bi);
}

void define_native_image_loader(stream* in, int, movie_definition_sub* m)
{
    const int id = in->read_u16();
    const int width = in->read_u16();
    const int height = in->read_u16();
    const bool compressed = in->read_u8() != 0;
    const int64_t size = static_cast<uint32_t>(in->read_u32());
    const int64_t room = static_cast<int64_t>(in->get_tag_end_position()) - in->get_position();

    // The file must fit the tag when stored, and a cap when compressed.
    if (size <= 0 || (compressed ? size > max_native_image_bytes : size > room)) {
        if (size > 0)
            log_error("define_native_image: %lld bytes do not fit; left empty\n", static_cast<long long>(size));
        add_bitmap(m, id, render::create_bitmap_info_empty());
        return;
    }
    membuf* bytes = new (swf::MEMHINT_DEFAULT) membuf();
    bytes->resize(static_cast<int32_t>(size));
    std::memset(bytes->data(), 0, static_cast<size_t>(bytes->size()));
    if (compressed)
        inflate_wrapper(in->get_underlying_stream(), bytes->data(), bytes->size());
    else
        in->read_bytes(bytes->data(), bytes->size());

    // A back end takes the bytes over; the placeholder made without one
    // does not, so they are freed here.
    const bool taken = get_render_handler() != nullptr;
    bitmap_info* bi = render::create_bitmap_info_native(width, height, bytes);
    if (!taken)
        delete bytes;
    add_bitmap(m, id, bi);
}
} // namespace kxswf
