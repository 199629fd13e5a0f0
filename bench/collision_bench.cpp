// The nearest triangle on a segment over a wavy terrain grid of 100,000 and
// 1,000,000 triangles: through the octree selector, through the plain mesh
// selector and by a brute-force loop over the same triangles. Prints
// microseconds per query and one ratio line per comparison.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CMeshBuffer.h"
#include "CSceneManager.h"
#include "ISceneCollisionManager.h"
#include "SMesh.h"
#include "collision/COctTreeTriangleSelector.h"
#include "ratio.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

const u32 CHUNK = 180; // quads per chunk side: 181² vertices fit 16-bit indices

f32 height(f32 x, f32 z)
{
    return 20.0f * std::sin(x * 0.013f) * std::cos(z * 0.011f);
}

//! A square grid of about the given number of triangles in chunks of
//! CHUNK × CHUNK quads, one unit per quad.
struct World
{
    explicit World(u32 triangles)
    {
        side = static_cast<u32>(std::sqrt(triangles / 2.0));
        side = (side + CHUNK - 1) / CHUNK * CHUNK;
        mesh = new (EMH_DEFAULT) SMesh();
        for (u32 cz = 0; cz < side; cz += CHUNK)
            for (u32 cx = 0; cx < side; cx += CHUNK) {
                auto* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
                for (u32 z = 0; z <= CHUNK; ++z)
                    for (u32 x = 0; x <= CHUNK; ++x) {
                        const f32 wx = f32(cx + x), wz = f32(cz + z);
                        b->Vertices.push_back(video::S3DVertex(core::vector3df(wx, height(wx, wz), wz),
                                                               core::vector3df(0, 1, 0), video::SColor(0xFFFFFFFF),
                                                               core::vector2df(0, 0)));
                    }
                for (u32 z = 0; z < CHUNK; ++z)
                    for (u32 x = 0; x < CHUNK; ++x) {
                        const u16 i = static_cast<u16>(z * (CHUNK + 1) + x);
                        const u16 q[6] = {i,
                                          static_cast<u16>(i + CHUNK + 1),
                                          static_cast<u16>(i + 1),
                                          static_cast<u16>(i + 1),
                                          static_cast<u16>(i + CHUNK + 1),
                                          static_cast<u16>(i + CHUNK + 2)};
                        for (u16 k : q)
                            b->Indices.push_back(k);
                    }
                b->recalculateBoundingBox();
                mesh->addMeshBuffer(b);
                b->drop();
            }
        smgr = new (EMH_DEFAULT) CSceneManager(nullptr, nullptr, nullptr);
        root = smgr->addEmptySceneNode();
        plain = new (EMH_DEFAULT) CTriangleSelector(mesh, root);
        octree = new (EMH_DEFAULT) COctTreeTriangleSelector(mesh, root, 64);
        s32 n = 0;
        flat.resize(static_cast<size_t>(plain->getTriangleCount()));
        plain->getTriangles(flat.data(), static_cast<s32>(flat.size()), n);

        // Short slanted segments from above the grid down through it.
        std::mt19937 rng(5);
        std::uniform_real_distribution<f32> pos(0, f32(side)), d(-8, 8);
        for (int i = 0; i < 256; ++i) {
            const core::vector3df s(pos(rng), 40, pos(rng));
            segments.push_back(core::line3df(s, s + core::vector3df(d(rng), -80, d(rng))));
        }
    }
    ~World()
    {
        octree->drop();
        plain->drop();
        smgr->drop();
        mesh->drop();
    }

    u32 side;
    SMesh* mesh;
    CSceneManager* smgr;
    ISceneNode* root;
    CTriangleSelector* plain;
    COctTreeTriangleSelector* octree;
    std::vector<core::triangle3df> flat;
    std::vector<core::line3df> segments;
};

World& world(u32 triangles)
{
    // One world at a time: the large one needs its memory to itself.
    static std::unique_ptr<World> current;
    static u32 currentSize = 0;
    if (!current || currentSize != triangles) {
        current.reset();
        current.reset(new World(triangles));
        currentSize = triangles;
    }
    return *current;
}

void querySelector(benchmark::State& state, bool useOctree)
{
    World& w = world(static_cast<u32>(state.range(0)));
    ISceneCollisionManager* coll = w.smgr->getSceneCollisionManager();
    ITriangleSelector* selector = useOctree ? static_cast<ITriangleSelector*>(w.octree) : w.plain;
    size_t i = 0;
    for (auto _ : state) {
        core::vector3df p;
        core::triangle3df t;
        benchmark::DoNotOptimize(coll->getCollisionPoint(w.segments[i++ % w.segments.size()], selector, p, t));
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Collision_Octree(benchmark::State& state)
{
    querySelector(state, true);
}
void BM_Collision_Plain(benchmark::State& state)
{
    querySelector(state, false);
}

// The same nearest-hit search as a plain loop over the world-space array.
void BM_Collision_Brute(benchmark::State& state)
{
    World& w = world(static_cast<u32>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        const core::line3df& ray = w.segments[i++ % w.segments.size()];
        core::vector3df dir = ray.end - ray.start;
        const f32 len = dir.getLength();
        dir /= len;
        f32 best = len;
        for (const core::triangle3df& t : w.flat) {
            const core::vector3df e1 = t.pointB - t.pointA, e2 = t.pointC - t.pointA;
            const core::vector3df pv = dir.crossProduct(e2);
            const f32 det = e1.dotProduct(pv);
            if (std::fabs(det) < 1e-9f)
                continue;
            const f32 inv = 1.0f / det;
            const core::vector3df tv = ray.start - t.pointA;
            const f32 u = tv.dotProduct(pv) * inv;
            if (u < 0 || u > 1)
                continue;
            const core::vector3df qv = tv.crossProduct(e1);
            const f32 v = dir.dotProduct(qv) * inv;
            if (v < 0 || u + v > 1)
                continue;
            const f32 d = e2.dotProduct(qv) * inv;
            if (d > 0 && d < best)
                best = d;
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Collision_Octree)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_Collision_Plain)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_Collision_Brute)->Arg(100000)->Arg(1000000);

QBX_RATIO("collision_octree_vs_plain_100000", "BM_Collision_Octree/100000", "BM_Collision_Plain/100000", 0.05);
QBX_RATIO("collision_octree_vs_brute_100000", "BM_Collision_Octree/100000", "BM_Collision_Brute/100000", 0.05);
QBX_RATIO("collision_octree_vs_plain_1000000", "BM_Collision_Octree/1000000", "BM_Collision_Plain/1000000", 0.05);
QBX_RATIO("collision_octree_vs_brute_1000000", "BM_Collision_Octree/1000000", "BM_Collision_Brute/1000000", 0.05);

} // namespace
