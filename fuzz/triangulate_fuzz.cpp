// Both polygon triangulators over polygons read from untrusted bytes: rings
// that cross themselves, repeat points, run along one line, touch, or hold
// non-finite coordinates must give whole triangles or nothing, within the
// output bounds, without hanging; a failed bridge triangulation leaves the
// caller's result as it was.
//
// Layout: see support/triangulate_input.h.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "container.h"
#include "ear_clip_triangulate.h"
#include "support/triangulate_input.h"
#include "triangulate.h"

namespace
{
using triangulate_input::to_arrays;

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
    const triangulate_input::input in = triangulate_input::decode(data, size);
    check_ear_clip<float>(in.paths, in.halt);
    check_bridges<float>(in.paths, in.halt);
    if (in.mode != 2) {
        check_ear_clip<int16_t>(in.paths, in.halt);
        check_bridges<int32_t>(in.paths, in.halt);
    }
    return 0;
}
