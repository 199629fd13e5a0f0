// The SWF writer's damaged copies of a movie (SwfWriter.h): cut short, with
// wrong lengths, ended early.
#include "SwfWriter.h"
#include "SwfBytes.h"

#include <algorithm>

namespace swfwriter
{
Bytes truncate(const Bytes& file, std::size_t n)
{
    return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(n, file.size())));
}

Bytes with_file_length(const Bytes& fws, uint32_t length)
{
    Bytes out = fws;
    if (out.size() >= 8)
        for (int i = 0; i < 4; ++i)
            out[4 + i] = static_cast<uint8_t>(length >> (8 * i));
    return out;
}

std::vector<std::size_t> tag_offsets(const Bytes& fws)
{
    std::vector<std::size_t> out;
    if (fws.size() < 9)
        return out;
    const int nbits = fws[8] >> 3;
    std::size_t pos = 8 + (5 + 4 * static_cast<std::size_t>(nbits) + 7) / 8 + 4;
    while (pos + 2 <= fws.size()) {
        out.push_back(pos);
        const uint32_t header = fws[pos] | fws[pos + 1] << 8;
        uint64_t length = header & 0x3F;
        pos += 2;
        if (length == 0x3F) {
            if (pos + 4 > fws.size())
                break;
            length = fws[pos] | fws[pos + 1] << 8 | fws[pos + 2] << 16 | static_cast<uint32_t>(fws[pos + 3]) << 24;
            pos += 4;
        }
        pos += length;
    }
    return out;
}

Bytes with_tag_length(const Bytes& fws, std::size_t tag_offset, uint32_t length)
{
    Bytes out(fws.begin(), fws.begin() + static_cast<std::ptrdiff_t>(tag_offset));
    const uint32_t header = fws[tag_offset] | fws[tag_offset + 1] << 8;
    std::size_t body = tag_offset + 2;
    if ((header & 0x3F) == 0x3F)
        body += 4;
    put_le(out, (header & ~0x3Fu) | 0x3F, 2);
    put_le(out, length, 4);
    out.insert(out.end(), fws.begin() + static_cast<std::ptrdiff_t>(body), fws.end());
    return with_file_length(out, static_cast<uint32_t>(out.size()));
}

Bytes with_end_at(const Bytes& fws, std::size_t tag_offset)
{
    Bytes out(fws.begin(), fws.begin() + static_cast<std::ptrdiff_t>(tag_offset));
    out.push_back(0);
    out.push_back(0);
    out.insert(out.end(), fws.begin() + static_cast<std::ptrdiff_t>(tag_offset), fws.end());
    return with_file_length(out, static_cast<uint32_t>(out.size()));
}
} // namespace swfwriter
