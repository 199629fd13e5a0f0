#include "SwfWriter.h"
#include "SwfBytes.h"

#include <stdexcept>
#include <zlib.h>

namespace swfwriter
{
using namespace kxswf;

Bytes zlib_bytes(const Bytes& data, int level)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK)
        throw std::runtime_error("swfwriter: compress2 failed");
    out.resize(size);
    return out;
}

Bytes tag(int code, const Bytes& body, bool force_long)
{
    Bytes out;
    if (body.size() >= 63 || force_long) {
        put_le(out, static_cast<uint32_t>(code) << 6 | 0x3F, 2);
        put_le(out, body.size(), 4);
    } else {
        put_le(out, static_cast<uint32_t>(code) << 6 | static_cast<uint32_t>(body.size()), 2);
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void Movie::add(int code, const Bytes& body, bool force_long)
{
    if (code == TAG_SHOW_FRAME)
        ++m_show_frames;
    add_raw(tag(code, body, force_long));
}

void Movie::add_raw(const Bytes& tag_bytes)
{
    m_tags.insert(m_tags.end(), tag_bytes.begin(), tag_bytes.end());
}

Bytes Movie::body() const
{
    BitWriter w;
    w.rect(frame);
    w.fixed8(frame_rate);
    w.u16(static_cast<uint32_t>(frame_count >= 0 ? frame_count : m_show_frames));
    w.bytes(m_tags);
    return w.data();
}

Bytes Movie::fws() const
{
    const Bytes b = body();
    Bytes out = {'F', 'W', 'S', static_cast<uint8_t>(version)};
    put_le(out, b.size() + 8, 4);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

Bytes Movie::cws(int level) const
{
    const Bytes b = body();
    Bytes out = {'C', 'W', 'S', static_cast<uint8_t>(version)};
    put_le(out, b.size() + 8, 4);
    const Bytes z = zlib_bytes(b, level);
    out.insert(out.end(), z.begin(), z.end());
    return out;
}

Bytes zlib(const Bytes& data, int level)
{
    return zlib_bytes(data, level);
}
} // namespace swfwriter
