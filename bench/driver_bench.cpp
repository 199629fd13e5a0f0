// The GL driver on the real OpenGL ES library (Mesa, under Xvfb: run it with
// xvfb-run -a): 2D sprites through the quad batch, mesh buffers switching
// materials, and one large immediate draw beside a plain copy of its bytes.
//
// The GL entry points the driver draws and sets state with are wrapped here
// (the executable's definitions come first; each forwards to the library's),
// so that every benchmark also reports the GL calls and draw calls it made.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>
#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <vector>

#include "../tests/engine/gles_draw_recgl/DrawTestSupport.h"
#include "CCommonGLDriver.h"
#include "CImage.h"
#include "ratio.h"
#include "vdrDevice.h"

namespace
{

unsigned long long g_glCalls = 0;
unsigned long long g_glDraws = 0;

template <class F>
F realEntry(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

#define QBX_GL_WRAP(name, params, args, draw)                                                                          \
    GL_API void GL_APIENTRY name params                                                                                \
    {                                                                                                                  \
        ++g_glCalls;                                                                                                   \
        g_glDraws += draw;                                                                                             \
        static auto real = realEntry<void(GL_APIENTRY*) params>(#name);                                                \
        real args;                                                                                                     \
    }

QBX_GL_WRAP(glEnable, (GLenum cap), (cap), 0)
QBX_GL_WRAP(glDisable, (GLenum cap), (cap), 0)
QBX_GL_WRAP(glEnableClientState, (GLenum a), (a), 0)
QBX_GL_WRAP(glDisableClientState, (GLenum a), (a), 0)
QBX_GL_WRAP(glMatrixMode, (GLenum m), (m), 0)
QBX_GL_WRAP(glLoadMatrixf, (const GLfloat* m), (m), 0)
QBX_GL_WRAP(glMultMatrixf, (const GLfloat* m), (m), 0)
QBX_GL_WRAP(glLoadIdentity, (void), (), 0)
QBX_GL_WRAP(glPushMatrix, (void), (), 0)
QBX_GL_WRAP(glPopMatrix, (void), (), 0)
QBX_GL_WRAP(glBlendFunc, (GLenum s, GLenum d), (s, d), 0)
QBX_GL_WRAP(glAlphaFunc, (GLenum f, GLfloat r), (f, r), 0)
QBX_GL_WRAP(glDepthMask, (GLboolean f), (f), 0)
QBX_GL_WRAP(glDepthFunc, (GLenum f), (f), 0)
QBX_GL_WRAP(glCullFace, (GLenum m), (m), 0)
QBX_GL_WRAP(glShadeModel, (GLenum m), (m), 0)
QBX_GL_WRAP(glPointSize, (GLfloat s), (s), 0)
QBX_GL_WRAP(glLineWidth, (GLfloat w), (w), 0)
QBX_GL_WRAP(glBindTexture, (GLenum t, GLuint n), (t, n), 0)
QBX_GL_WRAP(glTexParameteri, (GLenum t, GLenum p, GLint v), (t, p, v), 0)
QBX_GL_WRAP(glTexEnvi, (GLenum t, GLenum p, GLint v), (t, p, v), 0)
QBX_GL_WRAP(glTexEnvf, (GLenum t, GLenum p, GLfloat v), (t, p, v), 0)
QBX_GL_WRAP(glActiveTexture, (GLenum t), (t), 0)
QBX_GL_WRAP(glClientActiveTexture, (GLenum t), (t), 0)
QBX_GL_WRAP(glBindBuffer, (GLenum t, GLuint b), (t, b), 0)
QBX_GL_WRAP(glMaterialfv, (GLenum f, GLenum p, const GLfloat* v), (f, p, v), 0)
QBX_GL_WRAP(glMaterialf, (GLenum f, GLenum p, GLfloat v), (f, p, v), 0)
QBX_GL_WRAP(glColor4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a), 0)
QBX_GL_WRAP(glNormal3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), 0)
QBX_GL_WRAP(glVertexPointer, (GLint s, GLenum t, GLsizei st, const void* p), (s, t, st, p), 0)
QBX_GL_WRAP(glNormalPointer, (GLenum t, GLsizei st, const void* p), (t, st, p), 0)
QBX_GL_WRAP(glColorPointer, (GLint s, GLenum t, GLsizei st, const void* p), (s, t, st, p), 0)
QBX_GL_WRAP(glTexCoordPointer, (GLint s, GLenum t, GLsizei st, const void* p), (s, t, st, p), 0)
QBX_GL_WRAP(glDrawArrays, (GLenum m, GLint f, GLsizei c), (m, f, c), 1)
QBX_GL_WRAP(glDrawElements, (GLenum m, GLsizei c, GLenum t, const void* i), (m, c, t, i), 1)

namespace
{

using namespace vdr;

//! One window and driver for the whole run (one SDL device a process).
struct Screen
{
    Screen()
    {
        device = createDevice(video::EDT_OGLES, core::dimension2d<s32>(320, 480), 16, false, false, false, nullptr);
        driver = device ? static_cast<video::CCommonGLDriver*>(device->getVideoDriver()) : nullptr;
        if (!driver)
            return;
        video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(64, 64));
        for (u32 i = 0; i < 2; ++i)
            textures[i] = driver->addTexture(i ? "bench_b.png" : "bench_a.png", image);
        image->drop();
    }
    ~Screen()
    {
        if (device)
            device->drop();
    }

    VideruroDevice* device = nullptr;
    video::CCommonGLDriver* driver = nullptr;
    video::ITexture* textures[2] = {nullptr, nullptr};
};

Screen& screen()
{
    static Screen s;
    return s;
}

//! 500 sprites of 16 by 16 pixels a frame, on one texture or alternating
//! between two; each frame is finished on the GL.
void BM_Sprites(benchmark::State& state)
{
    Screen& s = screen();
    if (!s.driver) {
        state.SkipWithError("no GL window (run under xvfb-run)");
        return;
    }
    const bool alternate = state.range(0) != 0;
    const u32 sprites = 500;
    const core::rect<s32> source(0, 0, 16, 16);
    unsigned long long calls = 0, draws = 0;
    for (auto _ : state) {
        const unsigned long long c0 = g_glCalls, d0 = g_glDraws;
        s.driver->beginScene2D();
        for (u32 i = 0; i < sprites; ++i)
            s.driver->draw2DImage(s.textures[alternate ? i & 1 : 0],
                                  core::position2d<s32>(static_cast<s32>(i * 7 % 464), static_cast<s32>(i % 304)),
                                  source);
        s.driver->endScene2D();
        glFinish();
        calls += g_glCalls - c0;
        draws += g_glDraws - d0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["time_per_quad"] =
        benchmark::Counter(frames * sprites, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["draw_calls"] = static_cast<double>(draws) / frames;
    state.counters["gl_calls"] = static_cast<double>(calls) / frames;
    state.counters["gl_calls_per_sprite"] = static_cast<double>(calls) / frames / sprites;
}
BENCHMARK(BM_Sprites)->ArgName("alternating")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// GL calls per sprite when the textures alternate, over a floor of one call:
// each sprite needs at least its bind and its draw.
QBX_RATIO_COUNTER("sprites_gl_calls_alternating", "BM_Sprites/alternating:1", "gl_calls_per_sprite", 2.5);

//! 300 small mesh buffers a frame with 10 materials, each switch a change of
//! type, texture or flags; arg 1 interleaves them (300 switches a frame), arg
//! 0 gives them all the first material. GL calls a switch: the difference of
//! the two runs over 300.
void BM_MeshMaterials(benchmark::State& state)
{
    Screen& s = screen();
    if (!s.driver) {
        state.SkipWithError("no GL window (run under xvfb-run)");
        return;
    }
    const bool switching = state.range(0) != 0;
    std::vector<video::SMaterial> materials(10);
    const video::E_MATERIAL_TYPE types[5] = {video::EMT_SOLID, video::EMT_TRANSPARENT_ALPHA_CHANNEL,
                                             video::EMT_SOLID_2_LAYER, video::EMT_TRANSPARENT_ADD_COLOR,
                                             video::EMT_LIGHTMAP_M2};
    for (u32 i = 0; i < materials.size(); ++i) {
        video::SMaterial& m = materials[i];
        m.setMaterialType(types[i % 5]);
        m.setTexture(0, s.textures[i & 1]);
        m.setTexture(1, s.textures[(i + 1) & 1]);
        m.setFlag(video::EMF_LIGHTING, i >= 5);
        m.setFlag(video::EMF_BACK_FACE_CULLING, (i & 2) != 0);
    }
    std::vector<drawtest::VectorMeshBuffer*> meshes;
    for (u32 i = 0; i < 300; ++i) {
        meshes.push_back(drawtest::VectorMeshBuffer::quad(f32(i % 100) * 0.01f - 0.5f, 0, 0.01f, 0xFFFFFFFF));
        meshes.back()->Material = materials[switching ? i % 10 : 0];
    }
    s.driver->setOption(video::EDO_DYNAMIC_BATCHING, false);
    unsigned long long calls = 0, draws = 0;
    for (auto _ : state) {
        const unsigned long long c0 = g_glCalls, d0 = g_glDraws;
        for (drawtest::VectorMeshBuffer* mb : meshes) {
            s.driver->setMaterial(mb->Material);
            s.driver->drawMeshBuffer(mb);
        }
        glFinish();
        calls += g_glCalls - c0;
        draws += g_glDraws - d0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["gl_calls"] = static_cast<double>(calls) / frames;
    state.counters["gl_calls_per_mesh"] = static_cast<double>(calls) / frames / 300.0;
    state.counters["draw_calls"] = static_cast<double>(draws) / frames;
    for (drawtest::VectorMeshBuffer* mb : meshes)
        mb->drop();
}
BENCHMARK(BM_MeshMaterials)->ArgName("switching")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

std::vector<video::S3DVertex>& bigVertices()
{
    static std::vector<video::S3DVertex> v;
    if (v.empty()) {
        // Beyond the far plane: the GL clips them all, so the figure is the
        // draw's own cost rather than rasterisation.
        for (u32 i = 0; i < 10000; ++i)
            v.push_back(video::S3DVertex(f32(i % 100) * 0.01f, f32(i / 100) * 0.01f, 2.f, 0, 0, 1, 0xFF808080, 0, 0));
    }
    return v;
}

//! The indices of the large draw (its vertices in order) and the driver set
//! for it: an unlit material, the batch off. Empty, and the benchmark
//! skipped, without a window.
std::vector<u16> prepareImmediateDraw(benchmark::State& state, Screen& s)
{
    if (!s.driver) {
        state.SkipWithError("no GL window (run under xvfb-run)");
        return {};
    }
    std::vector<u16> indices(9999);
    for (u32 i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<u16>(i);
    video::SMaterial m;
    m.setFlag(video::EMF_LIGHTING, false);
    s.driver->setOption(video::EDO_DYNAMIC_BATCHING, false);
    s.driver->setMaterial(m);
    return indices;
}

//! One immediate draw of 10,000 standard vertices as 3,333 triangles.
void BM_ImmediateDraw10k(benchmark::State& state)
{
    Screen& s = screen();
    const std::vector<u16> indices = prepareImmediateDraw(state, s);
    if (indices.empty())
        return;
    std::vector<video::S3DVertex>& v = bigVertices();
    for (auto _ : state) {
        s.driver->drawVertexPrimitiveList(v.data(), indices.data(), 0, 10000, 3333, video::EVT_STANDARD,
                                          scene::EPT_TRIANGLES, video::EIT_16BIT);
        glFinish();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10000 * sizeof(video::S3DVertex));
}
BENCHMARK(BM_ImmediateDraw10k)->Unit(benchmark::kMicrosecond);

//! The floor of that draw: the same vertices, indices and GL state (left by
//! one draw through the driver), the colours already in GL's byte order, and
//! only the array pointers and the draw call made each time.
void BM_ImmediateDraw10kFloor(benchmark::State& state)
{
    Screen& s = screen();
    const std::vector<u16> indices = prepareImmediateDraw(state, s);
    if (indices.empty())
        return;
    std::vector<video::S3DVertex>& v = bigVertices();
    std::vector<u8> colours(v.size() * 4);
    for (u32 i = 0; i < v.size(); ++i) {
        const u32 c = v[i].Color.color;
        colours[4 * i] = static_cast<u8>(c >> 16);
        colours[4 * i + 1] = static_cast<u8>(c >> 8);
        colours[4 * i + 2] = static_cast<u8>(c);
        colours[4 * i + 3] = static_cast<u8>(c >> 24);
    }
    s.driver->drawVertexPrimitiveList(v.data(), indices.data(), 0, 10000, 3333, video::EVT_STANDARD,
                                      scene::EPT_TRIANGLES, video::EIT_16BIT);
    glFinish();

    // The arrays the driver left enabled, each pointed at the same data.
    const GLsizei stride = sizeof(video::S3DVertex);
    const u8* base = reinterpret_cast<const u8*>(v.data());
    const bool normals = glIsEnabled(GL_NORMAL_ARRAY), colour = glIsEnabled(GL_COLOR_ARRAY);
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &active);
    bool coords[2];
    for (u32 u = 0; u < 2; ++u) {
        glClientActiveTexture(GL_TEXTURE0 + u);
        coords[u] = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    }
    for (auto _ : state) {
        glVertexPointer(3, GL_FLOAT, stride, base + offsetof(video::S3DVertex, Position));
        if (normals)
            glNormalPointer(GL_FLOAT, stride, base + offsetof(video::S3DVertex, Normal));
        if (colour)
            glColorPointer(4, GL_UNSIGNED_BYTE, 4, colours.data());
        for (u32 u = 0; u < 2; ++u)
            if (coords[u]) {
                glClientActiveTexture(GL_TEXTURE0 + u);
                glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(video::S3DVertex, TCoords));
            }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        glFinish();
    }
    glClientActiveTexture(static_cast<GLenum>(active));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10000 * sizeof(video::S3DVertex));
}
BENCHMARK(BM_ImmediateDraw10kFloor)->Unit(benchmark::kMicrosecond);

//! The peer: a plain copy of the same 360,000 bytes.
void BM_MemcpyOf10kVertices(benchmark::State& state)
{
    std::vector<video::S3DVertex>& v = bigVertices();
    std::vector<video::S3DVertex> copy(v.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), v.data(), v.size() * sizeof(video::S3DVertex));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10000 * sizeof(video::S3DVertex));
}
BENCHMARK(BM_MemcpyOf10kVertices)->Unit(benchmark::kMicrosecond);
QBX_RATIO("immediate_draw_10k_vs_memcpy", "BM_ImmediateDraw10k", "BM_MemcpyOf10kVertices", 10);
// Most of the draw is the GL library's own vertex work, which no copy
// measures: the same draw made directly against the copy, and the driver's
// path against that floor.
QBX_RATIO("immediate_draw_10k_floor_vs_memcpy", "BM_ImmediateDraw10kFloor", "BM_MemcpyOf10kVertices", 10);
QBX_RATIO("immediate_draw_10k_over_floor", "BM_ImmediateDraw10k", "BM_ImmediateDraw10kFloor", 1.5);

} // namespace
