// Both polygon triangulators over polygons read from untrusted bytes: rings
// that cross themselves, repeat points, run along one line, touch, or hold
// non-finite coordinates must give whole triangles or nothing, within the
// output bounds, without hanging; a failed bridge triangulation leaves the
// caller's result as it was.
//
// Layout: byte 0 picks the coordinate coding (mode % 3: 0 a point per byte on
// a 16 x 16 grid, 1 little-endian 16-bit x and y, 2 little-endian float x and
// y), byte 1 is halt_after_ears as a signed byte; then paths, each a point
// count byte followed by that many points (the last path takes what is left,
// so its value count may be odd).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "container.h"
#include "ear_clip_triangulate.h"
#include "triangulate.h"

namespace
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
std::vector<double> read_path(reader& r, int mode)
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

template <class T>
std::vector<kxswf::array<T>> to_arrays(const std::vector<std::vector<double>>& paths)
{
    std::vector<kxswf::array<T>> out(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        for (double v : paths[i])
            out[i].push_back(static_cast<T>(v)); // integers only come from integer codings
    return out;
}

template <class T>
void check_ear_clip(const std::vector<std::vector<double>>& paths, int halt)
{
    std::vector<kxswf::array<T>> in = to_arrays<T>(paths);
    kxswf::array<T> result;
    kxswf::array<T> debug;
    kxswf::ear_clip_triangulate::compute(&result, static_cast<int>(in.size()), in.data(), halt, &debug);
    if (result.size() % 6 != 0)
        std::abort();
}

template <class T>
void check_bridges(const std::vector<std::vector<double>>& paths, int halt)
{
    std::vector<kxswf::array<T>> in = to_arrays<T>(paths);
    kxswf::array<T> result;
    result.push_back(static_cast<T>(42));
    kxswf::array<T> debug;
    const bool ok = kxswf::triangulate::compute(&result, static_cast<int>(in.size()), in.data(), halt, &debug);
    if ((result.size() - 1) % 6 != 0 || result[0] != static_cast<T>(42))
        std::abort();
    if (!ok && result.size() != 1)
        std::abort();
    if (debug.size() % 6 != 0)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    reader r{data, size, 0};
    const int mode = r.byte() % 3;
    const int halt = static_cast<int8_t>(r.byte());
    std::vector<std::vector<double>> paths;
    while (!r.done() && paths.size() < kMaxPaths)
        paths.push_back(read_path(r, mode));

    check_ear_clip<float>(paths, halt);
    check_bridges<float>(paths, halt);
    if (mode != 2) {
        check_ear_clip<int16_t>(paths, halt);
        check_bridges<int32_t>(paths, halt);
    }
    return 0;
}
