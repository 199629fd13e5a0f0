// Triangulation speed of the movie player's two triangulators beside the GLU
// tessellator on the same polygons in the same run: DejaVu glyph outlines,
// circles, random stars of 1,000 and 10,000 points and squares with 10 to
// 1,000 holes. The figure is vertices per second ("verts/s").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "ear_clip_triangulate.h"
#include "geometry_support.h"
#include "ratio.h"
#include "triangulate.h"

namespace
{
typedef std::vector<geom::shape> workload;

// The bridge triangulator writes timing lines on every call; they go to
// /dev/null while it is measured.
class quiet_stderr
{
public:
    quiet_stderr()
    {
        std::fflush(stderr);
        m_saved = dup(2);
        const int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0) {
            dup2(null_fd, 2);
            close(null_fd);
        }
    }
    ~quiet_stderr()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            dup2(m_saved, 2);
            close(m_saved);
        }
    }

private:
    int m_saved;
};

const workload& glyphs()
{
    static const workload w = [] {
        workload out;
        geom::glyph_outlines font;
        for (char c = 33; c < 127 && font.ok(); ++c)
            out.push_back(font.glyph(c));
        return out;
    }();
    return w;
}

workload one(const geom::shape& s)
{
    return workload{s};
}

int64_t vertices(const workload& w)
{
    int64_t n = 0;
    for (const geom::shape& s : w)
        n += geom::vertex_count(s);
    return n;
}

void finish(benchmark::State& state, const workload& w)
{
    state.counters["verts/s"] = benchmark::Counter(
        static_cast<double>(vertices(w) * static_cast<int64_t>(state.iterations())), benchmark::Counter::kIsRate);
}

void ear_clip(kxswf::array<float>* result, int n, const kxswf::array<float>* paths)
{
    kxswf::ear_clip_triangulate::compute(result, n, paths, -1, nullptr);
}

void bridges(kxswf::array<float>* result, int n, const kxswf::array<float>* paths)
{
    kxswf::triangulate::compute(result, n, paths, -1, nullptr);
}

void run_player(benchmark::State& state, const workload& w,
                void (*triangulate)(kxswf::array<float>*, int, const kxswf::array<float>*))
{
    std::vector<std::vector<kxswf::array<float>>> inputs;
    for (const geom::shape& s : w)
        inputs.push_back(geom::to_arrays<float>(s));
    quiet_stderr quiet;
    for (auto _ : state) {
        for (auto& paths : inputs) {
            kxswf::array<float> result;
            triangulate(&result, static_cast<int>(paths.size()), paths.data());
            benchmark::DoNotOptimize(result.size());
        }
    }
    finish(state, w);
}

// Like the player's triangulators, GLU gets its input converted beforehand
// and keeps one tessellator for the whole run.
void run_glu(benchmark::State& state, const workload& w)
{
    std::vector<geom::glu_input> inputs;
    for (const geom::shape& s : w)
        inputs.push_back(geom::to_glu_input(s));
    geom::glu_tessellator tess;
    for (auto _ : state)
        for (const geom::glu_input& in : inputs)
            benchmark::DoNotOptimize(tess.triangulate(in).size());
    finish(state, w);
}

void register_workload(const std::string& name, const workload& w)
{
    benchmark::RegisterBenchmark(("ear_clip/" + name).c_str(), run_player, w, ear_clip)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("bridges/" + name).c_str(), run_player, w, bridges)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("glu/" + name).c_str(), run_glu, w)->Unit(benchmark::kMillisecond);
    for (const char* ours : {"ear_clip", "bridges"})
        qbxbench::compare((std::string(ours) + "_vs_glu/" + name).c_str(), (std::string(ours) + "/" + name).c_str(),
                          ("glu/" + name).c_str(), 1.0);
}

const bool registered = [] {
    register_workload("glyphs", glyphs());
    register_workload("circle_1024", one(geom::make_circle(1024, 500)));
    register_workload("circle_4096", one(geom::make_circle(4096, 500)));
    register_workload("random_star_1000", one(geom::make_random_star(1000, 3)));
    register_workload("random_star_10000", one(geom::make_random_star(10000, 3)));
    for (int holes : {10, 100, 1000})
        register_workload("square_holes_" + std::to_string(holes), one(geom::make_square_with_holes(holes)));
    // Growth: ten times the vertices should cost at most fifteen times the time.
    for (const char* ours : {"ear_clip", "bridges", "glu"}) {
        const std::string o(ours);
        qbxbench::compare((o + "_growth/random_star_1000_to_10000").c_str(), (o + "/random_star_10000").c_str(),
                          (o + "/random_star_1000").c_str(), 15);
        qbxbench::compare((o + "_growth/square_holes_100_to_1000").c_str(), (o + "/square_holes_1000").c_str(),
                          (o + "/square_holes_100").c_str(), 15);
    }
    return true;
}();
} // namespace
