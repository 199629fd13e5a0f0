// The SWF writer's sound, video and bitmap tags (SwfWriter.h).
#include "SwfWriter.h"
#include "SwfBytes.h"

namespace swfwriter
{
using namespace kxswf;

Bytes define_video_stream(int id, int frames, int width, int height)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(frames));
    w.u16(static_cast<uint32_t>(width));
    w.u16(static_cast<uint32_t>(height));
    w.u8(0);
    w.u8(2); // Sorenson H.263
    return w.data();
}

Bytes video_frame(int stream_id, int frame)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(stream_id));
    w.u16(static_cast<uint32_t>(frame));
    w.bytes(Bytes(8, 0));
    return w.data();
}

Bytes define_sound(int id, int samples)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.ub(3, 4); // uncompressed little-endian
    w.ub(1, 2); // 11 kHz
    w.ub(1, 1); // 16 bits
    w.ub(0, 1); // mono
    w.u32(static_cast<uint32_t>(samples));
    w.bytes(Bytes(static_cast<std::size_t>(samples) * 2, 0));
    return w.data();
}

Bytes start_sound(int id)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(0); // no envelope, loops or points
    return w.data();
}

Bytes define_button_sound(int id)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    for (int i = 0; i < 4; ++i)
        w.u16(0);
    return w.data();
}

Bytes sound_stream_head(int code, int format, int samples)
{
    (void)code;
    BitWriter w;
    w.u8(0x06);
    w.ub(static_cast<uint32_t>(format), 4);
    w.ub(1, 2);
    w.ub(1, 1);
    w.ub(0, 1);
    w.u16(static_cast<uint32_t>(samples));
    if (format == 2)
        w.s16(0);
    return w.data();
}

Bytes sound_stream_block(int format, const Bytes& data)
{
    BitWriter w;
    if (format == 2) {
        w.u16(0);
        w.s16(0);
    }
    w.bytes(data);
    return w.data();
}

Bytes define_bits_jpeg(int id, int code)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    if (code == TAG_DEFINE_BITS_JPEG3)
        w.u32(4);
    w.bytes(Bytes{0xFF, 0xD8, 0xFF, 0xD9});
    return w.data();
}

Bytes jpeg_tables()
{
    return Bytes{0xFF, 0xD8, 0xFF, 0xD9};
}

Bytes define_native_image(int id, int width, int height)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(width));
    w.u16(static_cast<uint32_t>(height));
    const Bytes image = {'P', '5', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 0x80};
    w.u8(1);
    w.u32(static_cast<uint32_t>(image.size()));
    w.bytes(zlib_bytes(image));
    return w.data();
}

Bytes define_bits_lossless(int id, int code, int width, int height, const std::vector<uint32_t>& argb)
{
    Bytes pixels;
    pixels.reserve(argb.size() * 4);
    for (uint32_t p : argb) {
        pixels.push_back(code == TAG_DEFINE_BITS_LOSSLESS2 ? static_cast<uint8_t>(p >> 24) : 0);
        pixels.push_back(static_cast<uint8_t>(p >> 16));
        pixels.push_back(static_cast<uint8_t>(p >> 8));
        pixels.push_back(static_cast<uint8_t>(p));
    }
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(5);
    w.u16(static_cast<uint32_t>(width));
    w.u16(static_cast<uint32_t>(height));
    w.bytes(zlib_bytes(pixels));
    return w.data();
}

Bytes define_bits_lossless_raw(int id, int /*code*/, int format, int width, int height, const Bytes& data,
                               int colors_minus_1)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(static_cast<uint32_t>(format));
    w.u16(static_cast<uint32_t>(width));
    w.u16(static_cast<uint32_t>(height));
    if (format == 3)
        w.u8(static_cast<uint32_t>(colors_minus_1));
    w.bytes(zlib_bytes(data));
    return w.data();
}

Bytes define_native_image_file(int id, int width, int height, const Bytes& file, bool compressed, int64_t size)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(width));
    w.u16(static_cast<uint32_t>(height));
    w.u8(compressed ? 1 : 0);
    w.u32(static_cast<uint32_t>(size >= 0 ? size : static_cast<int64_t>(file.size())));
    w.bytes(compressed ? zlib_bytes(file) : file);
    return w.data();
}
} // namespace swfwriter
