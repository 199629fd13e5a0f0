#ifndef QBX_FUZZ_TRIANGULATE_INPUT_H_INCLUDED
#define QBX_FUZZ_TRIANGULATE_INPUT_H_INCLUDED

// The triangulation fuzz input: byte 0 picks the coordinate coding (mode % 3:
// 0 a point per byte on a 16 x 16 grid, 1 little-endian 16-bit x and y, 2
// little-endian float x and y), byte 1 is halt_after_ears as a signed byte;
// then paths, each a point count byte followed by that many points (the last
// path takes what is left, so its value count may be odd). Shared by the fuzz
// target and the tests that replay its corpus.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "container.h"

namespace triangulate_input
{
const size_t kMaxPaths = 64;

struct reader
{
    const uint8_t* data;
    size_t size;
    size_t pos;

    bool done() const { return pos >= size; }
    uint8_t byte() { return pos < size ? data[pos++] : 0; }
};

// Values of one path as doubles (NaN and infinities included), in pairs
// except perhaps the last.
inline std::vector<double> read_path(reader& r, int mode)
{
    const int points = r.byte();
    std::vector<double> values;
    for (int i = 0; i < points && !r.done(); ++i) {
        if (mode == 0) {
            const uint8_t b = r.byte();
            values.push_back((b >> 4) * 10.0);
            values.push_back((b & 15) * 10.0);
            continue;
        }
        for (int k = 0; k < 2 && !r.done(); ++k) {
            if (mode == 1) {
                const uint16_t lo = r.byte();
                const uint16_t hi = r.byte();
                values.push_back(static_cast<int16_t>(lo | (hi << 8)));
            } else {
                uint32_t bits = 0;
                for (int s = 0; s < 32; s += 8)
                    bits |= static_cast<uint32_t>(r.byte()) << s;
                float f;
                std::memcpy(&f, &bits, sizeof(f));
                values.push_back(f);
            }
        }
    }
    return values;
}

struct input
{
    int mode;
    int halt;
    std::vector<std::vector<double>> paths;
};

inline input decode(const uint8_t* data, size_t size)
{
    reader r{data, size, 0};
    input in;
    in.mode = r.byte() % 3;
    in.halt = static_cast<int8_t>(r.byte());
    while (!r.done() && in.paths.size() < kMaxPaths)
        in.paths.push_back(read_path(r, in.mode));
    return in;
}

template <class T>
std::vector<kxswf::array<T>> to_arrays(const std::vector<std::vector<double>>& paths)
{
    std::vector<kxswf::array<T>> out(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        for (double v : paths[i])
            out[i].push_back(static_cast<T>(v)); // integers only come from integer codings
    return out;
}
} // namespace triangulate_input

#endif
