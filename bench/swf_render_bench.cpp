// Shape tessellation and mask clipping of the movie renderer beside peers
// in the same run.
//
// Tessellation: the trapezoid tessellator (with its strip collector, as a
// mesh set is built) and the path-combining tessellator against the GLU
// tessellator on the same paths: DejaVu glyph outlines, and interface shapes
// (rounded rectangles, circles, rings) flattened at three curve tolerances.
// GLU gets the paths flattened beforehand; the figure is the time per
// triangle of each side, timed alternately in one loop.
//
// Clipping: intersections of triangle pairs as nested masks make them,
// against a Sutherland-Hodgman clipper, with no heap allocation allowed on
// the clipper's side.
//
// Batching: a generated movie of 200 shapes, each in a clip, drawn through
// the engine's OpenGL ES driver (run under xvfb-run -a); the clips' blend
// modes change in runs of ten, so a frame needs one draw per run of one
// material. The figure is the GL draw calls a frame over those runs.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ConvexClip.h"
#include "lib/swfwriter/SwfWriter.h"
#include "geometry_support.h"
#include "kx_file.h"
#include "kxswf_gpc.h"
#include "kxswf_render_handler_videruro.h"
#include "kxswf_shape.h"
#include "movie_library.h"
#include "player.h"
#include "ratio.h"
#include "root.h"
#include "vdrDevice.h"

// The clipper must not reach the heap: malloc is counted (linked with
// --wrap=malloc).
extern "C" void* __real_malloc(size_t size);
static long s_mallocs = 0;
extern "C" void* __wrap_malloc(size_t size)
{
    ++s_mallocs;
    return __real_malloc(size);
}

// The GL draw calls are counted: the executable's definitions come first
// and forward to the library's.
static unsigned long long s_gl_draws = 0;
template <class F>
static F real_gl(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
GL_API void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++s_gl_draws;
    static auto real = real_gl<void(GL_APIENTRY*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    real(mode, first, count);
}
GL_API void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    ++s_gl_draws;
    static auto real = real_gl<void(GL_APIENTRY*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    real(mode, count, type, indices);
}

namespace
{
using kxswf::shape_character_def;
typedef std::vector<kxswf::smart_ptr<shape_character_def>> shape_set;

kxswf::smart_ptr<shape_character_def> new_shape()
{
    kxswf::smart_ptr<shape_character_def> s(new (swf::MEMHINT_DEFAULT) shape_character_def(nullptr));
    s->m_fill_styles.resize(1);
    return s;
}

// A path of straight edges; the fill on the right, as the path-combining
// tessellator wants it.
void add_polyline(shape_character_def& s, const std::vector<float>& xy)
{
    kxswf::path p(xy[0], xy[1], 0, 1, 0);
    for (size_t i = 2; i + 1 < xy.size(); i += 2)
        p.m_edges.push_back(kxswf::edge(xy[i], xy[i + 1], xy[i], xy[i + 1]));
    p.m_edges.push_back(kxswf::edge(xy[0], xy[1], xy[0], xy[1]));
    s.m_paths.push_back(p);
}

// A closed path of quadratic arcs through the corners of a polygon's
// rounded outline: each corner becomes one curve.
void add_rounded(shape_character_def& s, float cx, float cy, float w, float h, float r, bool reverse)
{
    const float x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
    // Clockwise on screen (the fill on the right), or the other way round.
    std::vector<std::array<float, 4>> e = {{x1 - r, y0, x1 - r, y0}, {x1, y0, x1, y0 + r},     {x1, y1 - r, x1, y1 - r},
                                           {x1, y1, x1 - r, y1},     {x0 + r, y1, x0 + r, y1}, {x0, y1, x0, y1 - r},
                                           {x0, y0 + r, x0, y0 + r}, {x0, y0, x0 + r, y0}};
    kxswf::path p(x0 + r, y0, 0, 1, 0);
    if (!reverse) {
        for (const auto& k : e)
            p.m_edges.push_back(kxswf::edge(k[0], k[1], k[2], k[3]));
    } else {
        // The same outline backwards: each edge ends where the one before
        // it in the forward order starts.
        std::vector<std::array<float, 2>> starts = {{x0 + r, y0}};
        for (size_t i = 0; i + 1 < e.size(); ++i)
            starts.push_back({e[i][2], e[i][3]});
        for (size_t i = e.size(); i-- > 0;)
            p.m_edges.push_back(kxswf::edge(e[i][0], e[i][1], starts[i][0], starts[i][1]));
    }
    s.m_paths.push_back(p);
}

const shape_set& glyph_shapes()
{
    static const shape_set set = [] {
        shape_set out;
        geom::glyph_outlines font;
        for (char c = 33; c < 127 && font.ok(); ++c) {
            const geom::shape g = font.glyph(c);
            kxswf::smart_ptr<shape_character_def> s = new_shape();
            for (const geom::ring& r : g) {
                // Font units to twips of a 40-pixel glyph, y down. Turning
                // y over mirrors the ring, so it is walked backwards to keep
                // the fill on its right.
                std::vector<float> xy;
                for (size_t i = r.size(); i >= 2; i -= 2) {
                    xy.push_back(r[i - 2] * 0.4f);
                    xy.push_back(-r[i - 1] * 0.4f);
                }
                add_polyline(*s, xy);
            }
            out.push_back(s);
        }
        return out;
    }();
    return set;
}

const shape_set& ui_shapes()
{
    static const shape_set set = [] {
        shape_set out;
        for (int i = 0; i < 24; ++i) {
            kxswf::smart_ptr<shape_character_def> s = new_shape();
            const float size = 400.0f + 300.0f * static_cast<float>(i);
            add_rounded(*s, 0, 0, size * 2, size, size / 4, false);
            if (i % 3 == 1)
                add_rounded(*s, 0, 0, size, size / 2, size / 8, true); // a ring
            if (i % 3 == 2)
                add_rounded(*s, 0, 0, size, size, size / 2, false); // a circle-like badge
            out.push_back(s);
        }
        return out;
    }();
    return set;
}

geom::shape flattened(const shape_character_def& s, float tolerance)
{
    geom::shape rings;
    for (int i = 0; i < s.m_paths.size(); ++i) {
        const kxswf::path& p = s.m_paths[i];
        geom::ring r = {p.m_ax, p.m_ay};
        kxswf::point pen(p.m_ax, p.m_ay);
        auto line = [&r](float x, float y) {
            r.push_back(x);
            r.push_back(y);
        };
        for (int k = 0; k < p.m_edges.size(); ++k) {
            const kxswf::edge& e = p.m_edges[k];
            if (e.is_straight())
                line(e.m_ax, e.m_ay);
            else
                kxswf::tesselate::flatten_curve(pen, kxswf::point(e.m_cx, e.m_cy), kxswf::point(e.m_ax, e.m_ay),
                                                tolerance, 0, line);
            pen = kxswf::point(e.m_ax, e.m_ay);
        }
        r.resize(r.size() - 2);
        rings.push_back(r);
    }
    return rings;
}

struct triangle_counter : kxswf::tesselate_new::mesh_accepter
{
    long triangles = 0;
    void begin_triangle_list(int, int count) override { triangles += count; }
    void add_triangle_vertices(const kxswf::point[], int) override {}
    void end_triangle_list() override {}
    void accept_polyline(int, const kxswf::point[], int) override {}
    void finish_shape() override {}
};

long trapezoid_triangles(const shape_set& set, float tolerance)
{
    long n = 0;
    for (const auto& s : set) {
        kxswf::mesh_set ms(s.get_ptr(), tolerance);
        for (int l = 0; l < ms.m_layers.size(); ++l)
            for (int m = 0; m < ms.m_layers[l].m_meshes.size(); ++m)
                if (const kxswf::mesh* me = ms.m_layers[l].m_meshes[m])
                    n += me->m_triangle_strip.size() / 2 - 2;
    }
    return n;
}

long combining_triangles(const shape_set& set, float tolerance)
{
    triangle_counter c;
    for (const auto& s : set)
        s->tesselate_new(tolerance, &c);
    return c.triangles;
}

void run_tessellation(benchmark::State& state, const shape_set* set, float tolerance, bool combining)
{
    std::vector<geom::glu_input> inputs;
    for (const auto& s : *set)
        inputs.push_back(geom::to_glu_input(flattened(*s, tolerance)));
    geom::glu_tessellator tess;
    double ours_ns = 0, glu_ns = 0;
    long ours_tris = 0, glu_tris = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ours_tris += combining ? combining_triangles(*set, tolerance) : trapezoid_triangles(*set, tolerance);
        const auto t1 = std::chrono::steady_clock::now();
        for (const geom::glu_input& in : inputs)
            glu_tris += static_cast<long>(tess.triangulate(in).size() / 6);
        const auto t2 = std::chrono::steady_clock::now();
        ours_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
        glu_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["tris/s"] = benchmark::Counter(static_cast<double>(ours_tris) / (ours_ns * 1e-9));
    state.counters["glu tris/s"] = benchmark::Counter(static_cast<double>(glu_tris) / (glu_ns * 1e-9));
    state.counters["ratio"] = (ours_ns / static_cast<double>(ours_tris)) / (glu_ns / static_cast<double>(glu_tris));
}

struct clip_pair
{
    kxswf::gpc_vertex a[3], b[3];
};

std::vector<clip_pair> clip_pairs()
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(0, 4800);
    std::vector<clip_pair> out(4096);
    for (clip_pair& p : out)
        for (int i = 0; i < 3; ++i) {
            p.a[i] = {coord(rng), coord(rng)};
            p.b[i] = {coord(rng), coord(rng)};
        }
    return out;
}

void BM_gpc_clip_pairs(benchmark::State& state)
{
    std::vector<clip_pair> pairs = clip_pairs();
    float sink = 0;
    long mallocs = 0;
    for (auto _ : state) {
        const long before = s_mallocs;
        for (clip_pair& p : pairs) {
            kxswf::gpc_vertex_list la{3, p.a}, lb{3, p.b};
            int hole = 0;
            kxswf::gpc_polygon subject{1, &hole, &la}, clip{1, &hole, &lb};
            kxswf::s_gpc_stack_offset = 0;
            kxswf::gpc_tristrip result;
            kxswf::gpc_tristrip_clip(kxswf::GPC_INT, &subject, &clip, &result);
            if (result.num_strips > 0)
                sink += result.strip[0].vertex[0].x;
        }
        mallocs += s_mallocs - before;
    }
    benchmark::DoNotOptimize(sink);
    if (mallocs != 0)
        state.SkipWithError("the clipper allocated from the heap");
    state.counters["pairs/s"] =
        benchmark::Counter(static_cast<double>(pairs.size() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_gpc_clip_pairs)->Unit(benchmark::kMillisecond);

void BM_sutherland_hodgman_pairs(benchmark::State& state)
{
    std::vector<clip_pair> pairs = clip_pairs();
    double sink = 0;
    for (auto _ : state) {
        for (const clip_pair& p : pairs) {
            convexclip::pt a[3], b[3], out[8], tmp[8];
            for (int i = 0; i < 3; ++i) {
                a[i] = {p.a[i].x, p.a[i].y};
                b[i] = {p.b[i].x, p.b[i].y};
            }
            const int n = convexclip::clip_convex(a, 3, b, 3, out, tmp);
            if (n > 0)
                sink += out[0].x;
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["pairs/s"] =
        benchmark::Counter(static_cast<double>(pairs.size() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_sutherland_hodgman_pairs)->Unit(benchmark::kMillisecond);

// At least 0.3 of the peer's pairs per second: a time ratio of 1 / 0.3.
QBX_RATIO("gpc_vs_sutherland_hodgman/triangle_pairs", "BM_gpc_clip_pairs", "BM_sutherland_hodgman_pairs", 1 / 0.3);

constexpr int kShapes = 200;
constexpr int kRunLength = 10;

std::vector<uint8_t> s_movie;

kxswf::kx_file* open_movie(const char*)
{
    return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(s_movie.size()), s_movie.data());
}

// 200 clips of one square each, ten colours, on a 320 x 480 stage; every
// run of ten clips draws in multiply mode or normally, by turns.
swfwriter::Movie batching_movie()
{
    namespace sw = swfwriter;
    sw::Movie m;
    m.version = 8;
    m.frame = sw::Rect{0, 6400, 0, 9600};
    m.add(69, sw::file_attributes(0));
    for (int c = 0; c < 10; ++c) {
        const sw::Rgba colour{static_cast<uint8_t>(25 * c), static_cast<uint8_t>(255 - 25 * c), 128, 255};
        m.add(2, sw::define_shape_rect(1 + c, 2, sw::Rect{0, 400, 0, 400}, colour));
        sw::Placement inner;
        inner.id = 1 + c;
        sw::Bytes body = sw::tag(26, sw::place_object_2(inner));
        const sw::Bytes show = sw::tag(1, {});
        body.insert(body.end(), show.begin(), show.end());
        m.add(39, sw::define_sprite(20 + c, 1, body));
    }
    for (int i = 0; i < kShapes; ++i) {
        sw::Placement p;
        p.depth = 1 + i;
        p.id = 20 + i % 10;
        p.has_matrix = true;
        p.matrix.tx = 20 * (i * 37 % 300);
        p.matrix.ty = 20 * (i * 53 % 460);
        p.blend_mode = (i / kRunLength) % 2 ? 3 : 0;
        m.add(70, sw::place_object_2(p, 70, 8));
    }
    m.show_frame();
    m.end();
    return m;
}

void BM_shape_movie_draw_calls(benchmark::State& state)
{
    vdr::VideruroDevice* device = vdr::createDevice(vdr::video::EDT_OGLES, vdr::core::dimension2d<vdr::s32>(320, 480),
                                                    16, false, false, false, nullptr);
    if (!device || !device->getVideoDriver()) {
        state.SkipWithError("no GL window (run under xvfb-run)");
        if (device)
            device->drop();
        return;
    }
    vdr::video::IVideoDriver* driver = device->getVideoDriver();
    kxswf::render_handler* handler = kxswf::create_render_handler_videruro(driver);
    kxswf::set_render_handler(handler);
    s_movie = batching_movie().fws();
    kxswf::register_file_opener_callback(open_movie);
    {
        kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
        p->action_init();
        kxswf::smart_ptr<kxswf::root> r = p->load_file("batching.swf");
        r->advance(r->get_frame_period());
        r->set_display_viewport(0, 0, 320, 480);
        unsigned long long draws = 0;
        for (auto _ : state) {
            driver->beginScene(true, true, vdr::video::SColor(255, 255, 255, 255));
            const unsigned long long before = s_gl_draws;
            r->display();
            draws += s_gl_draws - before;
            driver->endScene();
        }
        const double frames = static_cast<double>(state.iterations());
        const double runs = kShapes / kRunLength;
        state.counters["draw_calls"] = static_cast<double>(draws) / frames;
        state.counters["material_runs"] = runs;
        state.counters["draws_per_run"] = static_cast<double>(draws) / frames / runs;
        r = nullptr;
        p->clear_heap();
    }
    kxswf::set_render_handler(nullptr);
    delete handler;
    device->drop();
}
BENCHMARK(BM_shape_movie_draw_calls)->Unit(benchmark::kMicrosecond);
QBX_RATIO_COUNTER("shape_movie_draw_calls_per_material_run", "BM_shape_movie_draw_calls", "draws_per_run", 1.0);

const bool registered = [] {
    struct work
    {
        std::string name;
        const shape_set* set;
        float tolerance;
    };
    const std::vector<work> works = {{"glyphs", &glyph_shapes(), 1.0f},
                                     {"ui_t0.5", &ui_shapes(), 0.5f},
                                     {"ui_t2", &ui_shapes(), 2.0f},
                                     {"ui_t8", &ui_shapes(), 8.0f}};
    for (const work& w : works) {
        for (bool combining : {false, true}) {
            const std::string name = std::string(combining ? "combining_vs_glu/" : "trapezoid_vs_glu/") + w.name;
            benchmark::RegisterBenchmark(name.c_str(), run_tessellation, w.set, w.tolerance, combining)
                ->Unit(benchmark::kMillisecond);
            qbxbench::compare_counter(name.c_str(), name.c_str(), "ratio", 1.0);
        }
    }
    return true;
}();
} // namespace
