// The mesh manipulator's per-vertex operations on 100,000 vertices, each
// beside a plain loop over a std::vector of the same records doing the same
// arithmetic; welding (quadratic by design) beside a brute-force weld of the
// same records. Prints ns per vertex and one ratio line per pair.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CMeshBuffer.h"
#include "CMeshManipulator.h"
#include "SMesh.h"
#include "ratio.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

// Ten buffers of 104 × 104 = 10,816 vertices, 108,160 in all; each buffer's
// 63,654 indices stay within what a tangent mesh's 16-bit indices reach.
const u32 GRID = 104;
// Scene keeps one index list per buffer and stores the vertices of the ten buffers end to end, so
// the plain loops find buffer b at b * GRID * GRID. Each buffer must therefore hold exactly GRID *
// GRID vertices.
const u32 BUFFERS = 10;

//! A jittered height-field buffer with consistently wound triangles.
CMeshBuffer<video::S3DVertex>* gridBuffer(u32 n, u32 seed)
{
    // A fixed seed gives the same jitter on every run of the binary. Offsets in x and z stay below
    // 0.3 of a cell, so neighbouring vertices never change places and no triangle flips over.
    std::srand(seed);
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    b->Vertices.reallocate(n * n);
    for (u32 z = 0; z < n; ++z)
        for (u32 x = 0; x < n; ++x)
            b->Vertices.push_back(video::S3DVertex(x + (std::rand() % 100) * 0.003f, (std::rand() % 100) * 0.01f,
                                                   z + (std::rand() % 100) * 0.003f, 0, 1, 0, video::SColor(0xFFFFFFFF),
                                                   x / f32(n), z / f32(n)));
    for (u32 z = 0; z + 1 < n; ++z)
        for (u32 x = 0; x + 1 < n; ++x) {
            // Row z starts at z * n. With n = 104 the highest index is 10,815; 16 bits would hold
            // out to n = 256.
            const u16 i = u16(z * n + x);
            // Each cell is split along the diagonal from i + 1 to i + n: for i = 0 and n = 104 the
            // triangles are 0, 1, 104 and 1, 105, 104, both turning the same way. The casts give
            // the braced list a single element type, which the loop needs to deduce it.
            for (u16 k : {i, u16(i + 1), u16(i + n), u16(i + 1), u16(i + n + 1), u16(i + n)})
                b->Indices.push_back(k);
        }
    b->recalculateBoundingBox();
    // The buffer goes out with the reference it was created with, so the caller has to drop it.
    return b;
}

// The same vertices twice: in an engine mesh for the manipulator and in flat vectors for the plain
// loops. Transform, scale and normals write into their copy in place, so the data carries over
// from one iteration and one benchmark to the next.
struct Scene
{
    Scene()
    {
        mesh = new (EMH_DEFAULT) SMesh();
        for (u32 s = 0; s < BUFFERS; ++s) {
            CMeshBuffer<video::S3DVertex>* b = gridBuffer(GRID, s + 1);
            mesh->addMeshBuffer(b);
            for (u32 i = 0; i < b->Vertices.size(); ++i)
                plain.push_back(b->Vertices[i]);
            for (u32 i = 0; i < b->Indices.size(); ++i)
                indices[s].push_back(b->Indices[i]);
            // Dropped only after both copies are taken, since b is read until here; the mesh keeps
            // the buffer alive from now on.
            b->drop();
        }
    }
    ~Scene() { mesh->drop(); }
    u32 vertices() const { return u32(plain.size()); }

    SMesh* mesh;
    std::vector<video::S3DVertex> plain;
    std::vector<u16> indices[BUFFERS];
};

Scene& scene()
{
    static Scene s;
    return s;
}

const CMeshManipulator manipulator;

core::matrix4 turn()
{
    core::matrix4 m;
    m.setRotationDegrees(core::vector3df(10, 20, 30));
    m.setTranslation(core::vector3df(0.5f, 0, 0));
    return m;
}

void perVertex(benchmark::State& state, u32 vertices)
{
    state.SetItemsProcessed(state.iterations() * vertices);
}

// --- transform -------------------------------------------------------------

void BM_Transform_Manipulator(benchmark::State& state)
{
    const core::matrix4 m = turn();
    for (auto _ : state) {
        manipulator.transform(scene().mesh, m);
        benchmark::ClobberMemory();
    }
    perVertex(state, scene().vertices());
}

void BM_Transform_Plain(benchmark::State& state)
{
    const core::matrix4 m = turn();
    const f32* M = m.pointer();
    std::vector<video::S3DVertex>& v = scene().plain;
    for (auto _ : state) {
        core::aabbox3df box;
        for (size_t i = 0; i < v.size(); ++i) {
            core::vector3df& p = v[i].Position;
            // The old coordinates are read first because p.X is overwritten before p.Y and p.Z are
            // worked out from it.
            const f32 x = p.X, y = p.Y, z = p.Z;
            p.X = x * M[0] + y * M[4] + z * M[8] + M[12];
            p.Y = x * M[1] + y * M[5] + z * M[9] + M[13];
            p.Z = x * M[2] + y * M[6] + z * M[10] + M[14];
            // Normals are directions: they take the nine rotation terms but not the shift in M[12]
            // to M[14].
            core::vector3df& n = v[i].Normal;
            const f32 nx = n.X, ny = n.Y, nz = n.Z;
            n.X = nx * M[0] + ny * M[4] + nz * M[8];
            n.Y = nx * M[1] + ny * M[5] + nz * M[9];
            n.Z = nx * M[2] + ny * M[6] + nz * M[10];
            n.normalize();
            // The first vertex replaces whatever the new box spans; growing it from its default
            // could keep a point that belongs to no vertex.
            if (i == 0)
                box.reset(p);
            else
                box.addInternalPoint(p);
        }
        benchmark::DoNotOptimize(box);
        benchmark::ClobberMemory();
    }
    perVertex(state, scene().vertices());
}

// --- scale -----------------------------------------------------------------

void BM_Scale_Manipulator(benchmark::State& state)
{
    for (auto _ : state) {
        manipulator.scale(scene().mesh, core::vector3df(1.0001f, 0.9999f, 1.0f));
        benchmark::ClobberMemory();
    }
    perVertex(state, scene().vertices());
}

void BM_Scale_Plain(benchmark::State& state)
{
    std::vector<video::S3DVertex>& v = scene().plain;
    // Factors this close to 1 keep the repeated scaling in range: after 10,000 iterations x has
    // grown about 2.72 times and y has shrunk to about 0.37.
    const core::vector3df f(1.0001f, 0.9999f, 1.0f);
    for (auto _ : state) {
        core::aabbox3df box;
        for (size_t i = 0; i < v.size(); ++i) {
            v[i].Position *= f;
            if (i == 0)
                box.reset(v[i].Position);
            else
                box.addInternalPoint(v[i].Position);
        }
        benchmark::DoNotOptimize(box);
        benchmark::ClobberMemory();
    }
    perVertex(state, scene().vertices());
}

// --- smooth normals ----------------------------------------------------------

void BM_SmoothNormals_Manipulator(benchmark::State& state)
{
    for (auto _ : state) {
        manipulator.recalculateNormals(scene().mesh, true, false);
        benchmark::ClobberMemory();
    }
    perVertex(state, scene().vertices());
}

void BM_SmoothNormals_Plain(benchmark::State& state)
{
    std::vector<video::S3DVertex>& all = scene().plain;
    for (auto _ : state) {
        for (u32 b = 0; b < BUFFERS; ++b) {
            video::S3DVertex* v = all.data() + b * GRID * GRID;
            const u32 count = GRID * GRID;
            const std::vector<u16>& idx = scene().indices[b];
            // The last iteration's normals have to go before the sums start, or they would be
            // added in again.
            for (u32 i = 0; i < count; ++i)
                v[i].Normal.set(0, 0, 0);
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                // A triangle that reaches past the buffer is skipped whole. gridBuffer makes none,
                // so here this adds just the cost of the check.
                if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count)
                    continue;
                const core::vector3df& p0 = v[idx[i]].Position;
                // The edge to the third corner times the edge to the second: for corners (0,0,0),
                // (1,0,0) and (0,0,1) this is (0,0,1) x (1,0,0) = (0,1,0), the same upward normal
                // gridBuffer gives its vertices.
                core::vector3df n = (v[idx[i + 2]].Position - p0).crossProduct(v[idx[i + 1]].Position - p0);
                // Unit length before adding, so a large and a small triangle count the same at a
                // shared corner.
                n.normalize();
                v[idx[i]].Normal += n;
                v[idx[i + 1]].Normal += n;
                v[idx[i + 2]].Normal += n;
            }
            for (u32 i = 0; i < count; ++i)
                v[i].Normal.normalize();
        }
        benchmark::ClobberMemory();
    }
    perVertex(state, scene().vertices());
}

// --- tangent meshes ----------------------------------------------------------

void BM_Tangents_Manipulator(benchmark::State& state)
{
    for (auto _ : state) {
        IMesh* m = manipulator.createMeshWithTangents(scene().mesh);
        benchmark::DoNotOptimize(m);
        m->drop();
    }
    perVertex(state, scene().vertices());
}

void BM_Tangents_Plain(benchmark::State& state)
{
    const std::vector<video::S3DVertex>& all = scene().plain;
    for (auto _ : state) {
        // Like the mesh, the result keeps every buffer until it is let go.
        std::vector<std::vector<video::S3DVertexTangents>> buffers(BUFFERS);
        std::vector<std::vector<u16>> orders(BUFFERS);
        for (u32 b = 0; b < BUFFERS; ++b) {
            const video::S3DVertex* src = all.data() + b * GRID * GRID;
            const std::vector<u16>& idx = scene().indices[b];
            std::vector<video::S3DVertexTangents>& out = buffers[b];
            // One output vertex per index, not per source vertex: 63,654 for a buffer, which its
            // 16-bit order can still number.
            out.reserve(idx.size());
            std::vector<u16>& order = orders[b];
            order.reserve(idx.size());
            for (u16 k : idx)
                out.push_back(video::S3DVertexTangents(src[k].Position, src[k].Normal, src[k].Color, src[k].TCoords,
                                                       core::vector3df(0, 0, 0), core::vector3df(0, 0, 0)));
            for (size_t i = 0; i < out.size(); ++i)
                order.push_back(u16(i));
            // Nothing reads n after the calls, so the output vertices keep the normals copied from
            // the source.
            core::vector3df n;
            for (size_t i = 0; i + 2 < out.size(); i += 3)
                for (u32 j = 0; j < 3; ++j) {
                    // The three corners take turns in cyclic order, 0 1 2, then 1 2 0, then 2 0 1,
                    // so each gets its own tangent while the winding stays the same.
                    video::S3DVertexTangents& k0 = out[i + j];
                    const video::S3DVertexTangents& k1 = out[i + (j + 1) % 3];
                    const video::S3DVertexTangents& k2 = out[i + (j + 2) % 3];
                    CMeshManipulator::calculateTangents(n, k0.Tangent, k0.Binormal, k0.Position, k1.Position,
                                                        k2.Position, k0.TCoords, k1.TCoords, k2.TCoords);
                }
            benchmark::DoNotOptimize(out.data());
            benchmark::DoNotOptimize(order.data());
        }
    }
    perVertex(state, scene().vertices());
}

// --- welding -----------------------------------------------------------------

CMeshBuffer<video::S3DVertex>* weldSource(u32 count)
{
    // Seeded by the count, so the two sides weld identical vertices. Positions fall on a 64 x 64
    // lattice of 4,096 points, which makes duplicates common: 4,000 draws hit about 2,550
    // different points. Lattice points lie 1 apart, so tolerance 0.1 joins no more than tolerance
    // 0 does.
    std::srand(count);
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (u32 i = 0; i < count; ++i)
        b->Vertices.push_back(video::S3DVertex(f32(std::rand() % 64), f32(std::rand() % 64), 0, 0, 1, 0,
                                               video::SColor(0xFFFFFFFF), 0, 0));
    for (u32 i = 0; i < count; ++i)
        b->Indices.push_back(u16(i));
    return b;
}

bool near(f32 a, f32 b, f32 t)
{
    // Both ends count as near, so t = 0 asks for equality.
    return a + t >= b && a - t <= b;
}
bool near(const core::vector3df& a, const core::vector3df& b, f32 t)
{
    return near(a.X, b.X, t) && near(a.Y, b.Y, t) && near(a.Z, b.Z, t);
}

//! Range 1 is 0 for tolerance 0 (welded through a hash) or 1 for 0.1 (the
//! quadratic search).
f32 weldTolerance(const benchmark::State& state)
{
    return state.range(1) ? 0.1f : 0.0f;
}

void BM_Weld_Manipulator(benchmark::State& state)
{
    const f32 tolerance = weldTolerance(state);
    CMeshBuffer<video::S3DVertex>* b = weldSource(u32(state.range(0)));
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    mesh->addMeshBuffer(b);
    b->drop();
    for (auto _ : state) {
        IMesh* m = manipulator.createMeshWelded(mesh, tolerance);
        benchmark::DoNotOptimize(m);
        m->drop();
    }
    mesh->drop();
    perVertex(state, u32(state.range(0)));
}

void BM_Weld_Plain(benchmark::State& state)
{
    const f32 t = weldTolerance(state);
    CMeshBuffer<video::S3DVertex>* b = weldSource(u32(state.range(0)));
    const std::vector<video::S3DVertex> v(b->Vertices.const_pointer(),
                                          b->Vertices.const_pointer() + b->Vertices.size());
    const std::vector<u16> idx(b->Indices.const_pointer(), b->Indices.const_pointer() + b->Indices.size());
    b->drop();
    for (auto _ : state) {
        std::vector<u16> group(v.size());
        std::vector<video::S3DVertex> kept;
        kept.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // Looks for the first earlier vertex that agrees in position and normal within t, in
            // texture coordinates within 0.000001 and in colour exactly. The search runs over all
            // earlier vertices, not just the kept ones: up to 499,500 pairs for 1,000 vertices and
            // 7,998,000 for 4,000.
            size_t j = 0;
            while (j < i && !(near(v[i].Position, v[j].Position, t) && near(v[i].Normal, v[j].Normal, t) &&
                              near(v[i].TCoords.X, v[j].TCoords.X, 0.000001f) &&
                              near(v[i].TCoords.Y, v[j].TCoords.Y, 0.000001f) && v[i].Color == v[j].Color))
                ++j;
            // group[j] is already settled because j < i. For vertices A, B, A the groups become 0,
            // 1, 0 and two vertices are kept.
            if (j < i)
                group[i] = group[j];
            else {
                group[i] = u16(kept.size());
                kept.push_back(v[i]);
            }
        }
        std::vector<u16> out(idx.size());
        for (size_t k = 0; k < idx.size(); ++k)
            out[k] = group[idx[k]];
        benchmark::DoNotOptimize(out.data());
    }
    perVertex(state, u32(state.range(0)));
}

BENCHMARK(BM_Transform_Manipulator);
BENCHMARK(BM_Transform_Plain);
BENCHMARK(BM_Scale_Manipulator);
BENCHMARK(BM_Scale_Plain);
BENCHMARK(BM_SmoothNormals_Manipulator);
BENCHMARK(BM_SmoothNormals_Plain);
BENCHMARK(BM_Tangents_Manipulator);
BENCHMARK(BM_Tangents_Plain);
// The first argument is the vertex count and the second picks the tolerance; both become part of
// the name, as in BM_Weld_Manipulator/1000/1, which the ratio lines must spell the same way.
BENCHMARK(BM_Weld_Manipulator)->Args({1000, 1})->Args({4000, 1})->Args({1000, 0})->Args({4000, 0});
BENCHMARK(BM_Weld_Plain)->Args({1000, 1})->Args({4000, 1})->Args({1000, 0})->Args({4000, 0});

// The welds at tolerance 0.1 search quadratically on both sides; at 0 the
// manipulator hashes while the brute force still searches.
QBX_RATIO("mesh_manipulator_Transform", "BM_Transform_Manipulator", "BM_Transform_Plain", 2);
QBX_RATIO("mesh_manipulator_Scale", "BM_Scale_Manipulator", "BM_Scale_Plain", 2);
QBX_RATIO("mesh_manipulator_SmoothNormals", "BM_SmoothNormals_Manipulator", "BM_SmoothNormals_Plain", 2);
QBX_RATIO("mesh_manipulator_Tangents", "BM_Tangents_Manipulator", "BM_Tangents_Plain", 2);
QBX_RATIO("mesh_manipulator_Weld_1000_1", "BM_Weld_Manipulator/1000/1", "BM_Weld_Plain/1000/1", 2);
QBX_RATIO("mesh_manipulator_Weld_4000_1", "BM_Weld_Manipulator/4000/1", "BM_Weld_Plain/4000/1", 2);
QBX_RATIO("mesh_manipulator_Weld_1000_0", "BM_Weld_Manipulator/1000/0", "BM_Weld_Plain/1000/0", 2);
QBX_RATIO("mesh_manipulator_Weld_4000_0", "BM_Weld_Manipulator/4000/0", "BM_Weld_Plain/4000/0", 2);

} // namespace
