// Triangulation speed of the movie player's two triangulators beside the GLU
// tessellator on the same polygons in the same run: DejaVu glyph outlines,
// circles, random stars of 1,000 and 10,000 points and squares with 10 to
// 1,000 holes. The figure is vertices per second ("verts/s").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

#include <chrono>

#include "ear_clip_triangulate.h"
#include "geometry_support.h"
#include "ratio.h"
#include "triangle_point_grid.h"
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

// The least the ear test of either triangulator costs on one ring: its
// corners that are not strictly convex filed in the triangle point grid both
// triangulators file them in, and one look-up for the ear of every strictly
// convex corner (its two neighbours and itself), stopped at the first other
// corner inside or on it. Clipping makes at least one such look-up for every
// ear it cuts. On a random star these ears are long thin spokes, so each
// look-up walks about as many lines of cells as the grid has across: the
// look-ups alone grow faster than ten times the vertices.
class ear_test_floor
{
public:
    typedef kxswf::triangle_point_grid<float> grid;
    typedef grid::point point;

    explicit ear_test_floor(const geom::ring& ring)
    {
        const int n = static_cast<int>(ring.size() / 2);
        for (int i = 0; i < n; ++i)
            m_points.push_back(point(ring[2 * i], ring[2 * i + 1]));
        kxswf::index_box<float> bound(m_points[0]);
        kxswf::array<grid::entry> reflex;
        for (int i = 0; i < n; ++i) {
            bound.expand_to_enclose(m_points[i]);
            if (turn(i) <= 0)
                reflex.push_back(grid::entry{m_points[i], {}});
        }
        m_grid.reset(new grid(bound, reflex));
    }

    //! The look-ups; returns how many ears hold another corner.
    int run() const
    {
        const int n = static_cast<int>(m_points.size());
        int blocked = 0;
        for (int i = 0; i < n; ++i) {
            if (turn(i) <= 0)
                continue;
            const point& a = m_points[(i + n - 1) % n];
            const point& b = m_points[i];
            const point& c = m_points[(i + 1) % n];
            blocked += m_grid->visit_triangle(a, b, c, [&](const grid::entry& e) {
                const point& q = e.location;
                if (cross(a, b, q) < 0 || cross(b, c, q) < 0 || cross(c, a, q) < 0)
                    return false;
                return !(q == a || q == b || q == c);
            });
        }
        return blocked;
    }

private:
    static double cross(const point& a, const point& b, const point& q)
    {
        return (static_cast<double>(b.x) - a.x) * (static_cast<double>(q.y) - a.y) -
               (static_cast<double>(b.y) - a.y) * (static_cast<double>(q.x) - a.x);
    }
    double turn(int i) const
    {
        const int n = static_cast<int>(m_points.size());
        return cross(m_points[(i + n - 1) % n], m_points[i], m_points[(i + 1) % n]);
    }

    std::vector<point> m_points;
    std::unique_ptr<grid> m_grid;
};

void run_ear_test_floor(benchmark::State& state, const workload& w)
{
    const ear_test_floor floor(w.front().front());
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.run());
    finish(state, w);
}

// A triangulator's growth from the small ring to the large one over the
// growth of the ear-test floor between the same two, all four timed in turn
// in every iteration so that the machine's load moves them alike.
void growth_over_floor(benchmark::State& state, const workload& small, const workload& large,
                       void (*triangulate)(kxswf::array<float>*, int, const kxswf::array<float>*))
{
    using clock = std::chrono::steady_clock;
    const std::vector<kxswf::array<float>> paths[2] = {geom::to_arrays<float>(small.front()),
                                                       geom::to_arrays<float>(large.front())};
    const ear_test_floor floors[2] = {ear_test_floor(small.front().front()), ear_test_floor(large.front().front())};
    double ours[2] = {0, 0}, least[2] = {0, 0};
    quiet_stderr quiet;
    for (auto _ : state)
        for (int k = 0; k < 2; ++k) {
            const auto t0 = clock::now();
            kxswf::array<float> result;
            triangulate(&result, static_cast<int>(paths[k].size()), paths[k].data());
            benchmark::DoNotOptimize(result.size());
            const auto t1 = clock::now();
            benchmark::DoNotOptimize(floors[k].run());
            const auto t2 = clock::now();
            ours[k] += std::chrono::duration<double>(t1 - t0).count();
            least[k] += std::chrono::duration<double>(t2 - t1).count();
        }
    state.counters["growth"] = ours[0] > 0 ? ours[1] / ours[0] : 0;
    state.counters["floor_growth"] = least[0] > 0 ? least[1] / least[0] : 0;
    state.counters["growth/floor_growth"] =
        ours[0] > 0 && least[1] > 0 ? (ours[1] / ours[0]) / (least[1] / least[0]) : 0;
}

// One of the player's triangulators over GLU on the same polygons, the two
// timed in turn in every iteration so that the machine's load moves them
// alike: on small polygons, where a call takes microseconds, the two sides
// timed a second apart differ by more than the triangulators do.
void in_turn_with_glu(benchmark::State& state, const workload& w,
                      void (*triangulate)(kxswf::array<float>*, int, const kxswf::array<float>*))
{
    using clock = std::chrono::steady_clock;
    std::vector<std::vector<kxswf::array<float>>> inputs;
    std::vector<geom::glu_input> glu_inputs;
    for (const geom::shape& s : w) {
        inputs.push_back(geom::to_arrays<float>(s));
        glu_inputs.push_back(geom::to_glu_input(s));
    }
    geom::glu_tessellator tess;
    double ours = 0, glu = 0;
    quiet_stderr quiet;
    for (auto _ : state) {
        const auto t0 = clock::now();
        for (auto& paths : inputs) {
            kxswf::array<float> result;
            triangulate(&result, static_cast<int>(paths.size()), paths.data());
            benchmark::DoNotOptimize(result.size());
        }
        const auto t1 = clock::now();
        for (const geom::glu_input& in : glu_inputs)
            benchmark::DoNotOptimize(tess.triangulate(in).size());
        const auto t2 = clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        glu += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ours/glu"] = glu > 0 ? ours / glu : 0;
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
    for (int points : {1000, 10000}) {
        const std::string name = "ear_test_floor/random_star_" + std::to_string(points);
        benchmark::RegisterBenchmark(name.c_str(), run_ear_test_floor, one(geom::make_random_star(points, 3)))
            ->Unit(benchmark::kMillisecond);
    }
    for (int holes : {10, 100, 1000})
        register_workload("square_holes_" + std::to_string(holes), one(geom::make_square_with_holes(holes)));
    // The small polygons again, each triangulator and GLU timed in turn.
    for (const auto& small : {std::make_pair(std::string("glyphs"), glyphs()),
                              std::make_pair(std::string("square_holes_10"), one(geom::make_square_with_holes(10)))})
        for (const char* ours : {"ear_clip", "bridges"}) {
            const std::string name = std::string(ours) + "_vs_glu_in_turn/" + small.first;
            benchmark::RegisterBenchmark(name.c_str(), in_turn_with_glu, small.second,
                                         std::string(ours) == "ear_clip" ? ear_clip : bridges)
                ->Unit(benchmark::kMillisecond);
            qbxbench::compare_counter(name.c_str(), name.c_str(), "ours/glu", 1.0);
        }
    // Growth: ten times the vertices should cost at most fifteen times the time.
    for (const char* ours : {"ear_clip", "bridges", "glu"}) {
        const std::string o(ours);
        qbxbench::compare((o + "_growth/random_star_1000_to_10000").c_str(), (o + "/random_star_10000").c_str(),
                          (o + "/random_star_1000").c_str(), 15);
        qbxbench::compare((o + "_growth/square_holes_100_to_1000").c_str(), (o + "/square_holes_1000").c_str(),
                          (o + "/square_holes_100").c_str(), 15);
    }
    // The floor's own growth is over the goal: each look-up of a long thin ear
    // walks about as many lines of cells as the grid has across. Each
    // triangulator's growth is held to at most one and a half times it.
    qbxbench::compare("ear_test_floor_growth/random_star_1000_to_10000", "ear_test_floor/random_star_10000",
                      "ear_test_floor/random_star_1000", 15);
    for (const char* ours : {"ear_clip", "bridges"}) {
        const std::string name = std::string(ours) + "_growth_over_floor/random_star_1000_to_10000";
        benchmark::RegisterBenchmark(name.c_str(), growth_over_floor, one(geom::make_random_star(1000, 3)),
                                     one(geom::make_random_star(10000, 3)),
                                     std::string(ours) == "ear_clip" ? ear_clip : bridges)
            ->Unit(benchmark::kMillisecond);
        qbxbench::compare_counter(name.c_str(), name.c_str(), "growth/floor_growth", 1.5);
    }
    return true;
}();
} // namespace
