// The ear clipper's output, triangles and debug segments, bit for bit, on
// every shape of the suite, the benchmark workloads, the fuzz corpus and a
// set of seeded random rings, against a table of hashes recorded from an
// earlier build (tests/data/ear_clip_triangles.txt). Speed work on the
// clipper must leave every triangle where it was.
//
// After a change that is meant to alter the output, record the table anew:
//   QBX_RECORD_TRIANGLES=1 tests/swf_geometry_tests --gtest_filter='EarClipIdentity.*'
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
#include <vector>

#include "../../../fuzz/support/triangulate_input.h"
#include "ear_clip_triangulate.h"
#include "geometry_support.h"

using kxswf::array;

namespace
{
const char* const kTable = QBX_TEST_DATA_DIR "/ear_clip_triangles.txt";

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

template <class T>
uint64_t clip(const std::vector<array<T>>& paths, int halt, bool with_debug)
{
    array<T> result;
    array<T> debug;
    kxswf::ear_clip_triangulate::compute(&result, static_cast<int>(paths.size()), paths.data(), halt,
                                         with_debug ? &debug : nullptr);
    return hash_of(result, debug);
}

std::string hex(uint64_t h)
{
    char text[20];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(h));
    return text;
}

typedef std::map<std::string, std::string> table;

void add_shape(table* t, const std::string& name, const geom::shape& s)
{
    (*t)[name + " float"] = hex(clip(geom::to_arrays<float>(s), -1, false));
    (*t)[name + " int16"] = hex(clip(geom::to_arrays<int16_t>(s), -1, false));
    // Halted part-way, with the remaining ring and the refused ears' marks.
    const int halt = geom::vertex_count(s) / 3 + 1;
    (*t)[name + " float halt"] = hex(clip(geom::to_arrays<float>(s), halt, true));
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

table compute_all()
{
    table t;
    for (const geom::named_shape& s : geom::generated_shapes())
        add_shape(&t, s.name, s.rings);
    add_shape(&t, "bench random star 1000", geom::make_random_star(1000, 3));
    for (uint32_t seed = 1; seed <= 60; ++seed)
        add_shape(&t, "random rings " + std::to_string(seed), random_rings(seed));

    geom::glyph_outlines font;
    if (font.ok())
        for (char c = 33; c < 127; ++c)
            add_shape(&t, std::string("glyph ") + c, font.glyph(c));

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
            t[name + " float"] = hex(clip(triangulate_input::to_arrays<float>(in.paths), in.halt, true));
            if (in.mode != 2)
                t[name + " int16"] = hex(clip(triangulate_input::to_arrays<int16_t>(in.paths), in.halt, true));
        }
        closedir(dir);
    }
    return t;
}

table read_table()
{
    table t;
    std::ifstream f(kTable);
    std::string line;
    while (std::getline(f, line)) {
        const size_t space = line.rfind(' ');
        if (space != std::string::npos)
            t[line.substr(0, space)] = line.substr(space + 1);
    }
    return t;
}
} // namespace

TEST(EarClipIdentity, OutputMatchesTheRecordedTriangles)
{
    const table now = compute_all();
    if (std::getenv("QBX_RECORD_TRIANGLES")) {
        std::ofstream out(kTable);
        for (const auto& entry : now)
            out << entry.first << ' ' << entry.second << '\n';
        GTEST_SKIP() << "recorded " << now.size() << " hashes in " << kTable;
    }
    const table recorded = read_table();
    ASSERT_FALSE(recorded.empty()) << "no table at " << kTable;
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
