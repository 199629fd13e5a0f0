// The output of the two triangulators, triangles and debug segments, bit for
// bit, on every shape of the suite, the benchmark workloads, the fuzz corpus
// and a set of seeded random rings, against tables of hashes recorded from an
// earlier build (tests/data/ear_clip_triangles.txt and
// tests/data/bridge_triangles.txt). Speed work on either must leave every
// triangle where it was.
//
// After a change that is meant to alter the output, record the tables anew:
//   QBX_RECORD_TRIANGLES=1 tests/swf_geometry_tests --gtest_filter='*Identity.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "../../../fuzz/support/triangulate_input.h"
#include "ear_clip_triangulate.h"
#include "geometry_support.h"
#include "triangulate.h"

using kxswf::array;

namespace
{
// FNV-1a over the values' bit patterns; the debug segments follow a marker.
template <class T>
uint64_t hash_of(const array<T>& result, const array<T>& debug)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            h ^= static_cast<const unsigned char*>(p)[i];
            h *= 1099511628211ull;
        }
    };
    for (int32_t i = 0; i < result.size(); ++i)
        mix(&result[i], sizeof(T));
    mix("|", 1);
    for (int32_t i = 0; i < debug.size(); ++i)
        mix(&debug[i], sizeof(T));
    return h;
}

// One of the two triangulators, through its integer type (int16_t for the
// ear clipper, int32_t for the bridge triangulator).
struct ear_clipper
{
    typedef int16_t integer;
    template <class T>
    static void compute(array<T>* result, const std::vector<array<T>>& paths, int halt, array<T>* debug)
    {
        kxswf::ear_clip_triangulate::compute(result, static_cast<int>(paths.size()), paths.data(), halt, debug);
    }
};

struct bridges
{
    typedef int32_t integer;
    template <class T>
    static void compute(array<T>* result, const std::vector<array<T>>& paths, int halt, array<T>* debug)
    {
        kxswf::triangulate::compute(result, static_cast<int>(paths.size()), paths.data(), halt, debug);
    }
};

template <class C, class T>
uint64_t clip(const std::vector<array<T>>& paths, int halt, bool with_debug)
{
    array<T> result;
    array<T> debug;
    C::compute(&result, paths, halt, with_debug ? &debug : nullptr);
    return hash_of(result, debug);
}

std::string hex(uint64_t h)
{
    char text[20];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(h));
    return text;
}

typedef std::map<std::string, std::string> table;

template <class C>
void add_shape(table* t, const std::string& name, const geom::shape& s)
{
    typedef typename C::integer I;
    (*t)[name + " float"] = hex(clip<C>(geom::to_arrays<float>(s), -1, false));
    (*t)[name + (sizeof(I) == 2 ? " int16" : " int32")] = hex(clip<C>(geom::to_arrays<I>(s), -1, false));
    // Halted part-way, with the remaining ring and the refused ears' marks.
    const int halt = geom::vertex_count(s) / 3 + 1;
    (*t)[name + " float halt"] = hex(clip<C>(geom::to_arrays<float>(s), halt, true));
}

// Random rings that cross themselves, in a small box so that points repeat.
geom::shape random_rings(uint32_t seed)
{
    uint32_t state = seed * 2654435761u + 1;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    geom::shape s(1 + next() % 4);
    for (geom::ring& r : s) {
        const int points = 3 + static_cast<int>(next() % 120);
        for (int i = 0; i < 2 * points; ++i)
            r.push_back(static_cast<float>(next() % 64) * 8.0f);
    }
    return s;
}

template <class C>
table compute_all()
{
    table t;
    for (const geom::named_shape& s : geom::generated_shapes())
        add_shape<C>(&t, s.name, s.rings);
    add_shape<C>(&t, "bench random star 1000", geom::make_random_star(1000, 3));
    if (std::is_same<C, bridges>::value) {
        add_shape<C>(&t, "bench random star 10000", geom::make_random_star(10000, 3));
        for (int holes : {10, 100, 1000})
            add_shape<C>(&t, "bench square holes " + std::to_string(holes), geom::make_square_with_holes(holes));
    }
    for (uint32_t seed = 1; seed <= 60; ++seed)
        add_shape<C>(&t, "random rings " + std::to_string(seed), random_rings(seed));

    geom::glyph_outlines font;
    if (font.ok())
        for (char c = 33; c < 127; ++c)
            add_shape<C>(&t, std::string("glyph ") + c, font.glyph(c));

    const std::string corpus = QBX_SOURCE_DIR "/fuzz/corpus/triangulate";
    if (DIR* dir = opendir(corpus.c_str())) {
        while (const dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream f(corpus + "/" + e->d_name, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            const triangulate_input::input in =
                triangulate_input::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            const std::string name = std::string("fuzz seed ") + e->d_name;
            typedef typename C::integer I;
            t[name + " float"] = hex(clip<C>(triangulate_input::to_arrays<float>(in.paths), in.halt, true));
            if (in.mode != 2)
                t[name + (sizeof(I) == 2 ? " int16" : " int32")] =
                    hex(clip<C>(triangulate_input::to_arrays<I>(in.paths), in.halt, true));
        }
        closedir(dir);
    }
    return t;
}

table read_table(const char* path)
{
    table t;
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line)) {
        const size_t space = line.rfind(' ');
        if (space != std::string::npos)
            t[line.substr(0, space)] = line.substr(space + 1);
    }
    return t;
}

template <class C>
void check_against_table(const char* path)
{
    const table now = compute_all<C>();
    if (std::getenv("QBX_RECORD_TRIANGLES")) {
        std::ofstream out(path);
        for (const auto& entry : now)
            out << entry.first << ' ' << entry.second << '\n';
        GTEST_SKIP() << "recorded " << now.size() << " hashes in " << path;
    }
    const table recorded = read_table(path);
    ASSERT_FALSE(recorded.empty()) << "no table at " << path;
    int compared = 0;
    for (const auto& entry : now) {
        const auto it = recorded.find(entry.first);
        if (it == recorded.end()) {
            // Glyphs are recorded only where the font is installed.
            EXPECT_EQ(entry.first.rfind("glyph ", 0), 0u) << entry.first << " is not in the table";
            continue;
        }
        EXPECT_EQ(entry.second, it->second) << entry.first;
        ++compared;
    }
    // Everything recorded but glyphs must have been recomputed.
    for (const auto& entry : recorded) {
        if (entry.first.rfind("glyph ", 0) != 0) {
            EXPECT_TRUE(now.count(entry.first)) << entry.first << " was not recomputed";
        }
    }
    EXPECT_GT(compared, 200);
}
} // namespace

TEST(EarClipIdentity, OutputMatchesTheRecordedTriangles)
{
    check_against_table<ear_clipper>(QBX_TEST_DATA_DIR "/ear_clip_triangles.txt");
}

TEST(BridgesIdentity, OutputMatchesTheRecordedTriangles)
{
    check_against_table<bridges>(QBX_TEST_DATA_DIR "/bridge_triangles.txt");
}
