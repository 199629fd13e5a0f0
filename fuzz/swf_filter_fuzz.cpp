// Filter lists and the raster toolkit from untrusted bytes. Byte 0 splits
// the input: even values read the rest as a PlaceObject3 filter list; odd
// values take blur amounts, shadow distance and angle and raster sizes from
// the first bytes and run every raster operation over buffers of exactly the
// rasters' size, so any write past a rectangle is caught.
#include <cstdint>
#include <cstring>
#include <vector>

#include "character.h"
#include "filter.h"
#include "filter_engine.h"
#include "kx_file.h"
#include "stream.h"

using kxswf::filter;
using kxswf::filter_engine;

namespace
{
void read_list(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> tag = {0x3F, 0x11}; // PlaceObject3, long header
    const uint32_t n = static_cast<uint32_t>(size);
    for (int i = 0; i < 4; ++i)
        tag.push_back(static_cast<uint8_t>(n >> (8 * i)));
    tag.insert(tag.end(), data, data + size);
    kxswf::kx_file file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(tag.size()), tag.data());
    kxswf::stream in(&file);
    in.open_tag();
    kxswf::effect e;
    while (in.get_position() < in.get_tag_end_position()) {
        const int before = in.get_position();
        read_filter_list(&in, e);
        if (in.get_position() == before)
            break;
    }
    in.close_tag();
}

void run_rasters(const uint8_t* data, size_t size)
{
    if (size < 8)
        return;
    filter f;
    f.m_id = data[0] % 4;
    f.m_blur_x = data[1] * 0.75f;
    f.m_blur_y = data[2] * 0.75f;
    f.m_distance = static_cast<float>(static_cast<int8_t>(data[3]));
    f.m_angle = data[4] * 0.1f;
    f.m_flags = data[5];
    const int bpp = (data[6] & 1) ? 4 : 1;
    const int w = 1 + data[6] % 32, h = 1 + data[7] % 32;
    const int dw = 1 + (data[6] >> 3) % 32, dh = 1 + (data[7] >> 3) % 32;
    std::vector<uint8_t> src(static_cast<size_t>(w) * h * bpp), dst(static_cast<size_t>(dw) * dh * bpp);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = size > 8 ? data[8 + i % (size - 8)] : 0;
    auto raster = [bpp](std::vector<uint8_t>& b, int rw, int rh) {
        filter_engine::raster r;
        r.m_data = b.data();
        r.m_width = rw;
        r.m_height = rh;
        r.m_pitch = rw * bpp;
        r.m_bpp = bpp;
        return r;
    };
    filter_engine::params p;
    p.m_filter = &f;
    p.m_src = raster(src, w, h);
    p.m_dst = raster(dst, dw, dh);
    filter_engine::apply_blur_h(p);
    filter_engine::apply_blur_v(p);
    filter_engine::apply(p);
    filter_engine::copy(raster(src, w, h), raster(dst, dw, dh));
    filter_engine::clear(raster(dst, dw, dh));
    if (bpp == 4) {
        filter_engine::blend(raster(src, w, h), raster(dst, dw, dh));
        p.m_src = raster(src, w, h);
        p.m_dst = raster(dst, dw, dh);
        filter_engine::apply_shadow(p);
    }
    filter_engine::prepare(p);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    if (data[0] & 1)
        run_rasters(data + 1, size - 1);
    else
        read_list(data + 1, size - 1);
    return 0;
}
