#ifndef QBX_TEST_RES_ARRAY_BYTES_H_INCLUDED
#define QBX_TEST_RES_ARRAY_BYTES_H_INCLUDED

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

//! The bytes of a "Res.array": big-endian count, then per resource the path
//! and the short name, each with a big-endian 32-bit length.
inline std::vector<unsigned char> resArrayBytes(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::vector<unsigned char> out;
    auto be32 = [&out](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>(v >> shift));
    };
    be32(static_cast<uint32_t>(entries.size()));
    for (const auto& e : entries)
        for (const std::string* s : {&e.first, &e.second}) {
            be32(static_cast<uint32_t>(s->size()));
            out.insert(out.end(), s->begin(), s->end());
        }
    return out;
}

#endif
