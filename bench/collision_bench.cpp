// The nearest triangle on a segment over a wavy terrain grid of 100,000 and
// 1,000,000 triangles: through the octree selector, through the plain mesh
// selector and by a brute-force loop over the same triangles. Prints
// microseconds per query and one ratio line per comparison.
// Particles: a full particle system (16,250) updated and its quads filled,
// beside a memcpy of the same particle records, and the same frame's work as
// plain loops over the records and vertices.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CMeshBuffer.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "ISceneCollisionManager.h"
#include "SMesh.h"
#include "collision/COctTreeTriangleSelector.h"
#include "particles/CParticleSystemSceneNode.h"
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

//! A particle system at its cap: a box emitter of 20,000 a second filled it
//! in one second and stopped; the particles live for ever and drift.
struct FullParticleSystem
{
    FullParticleSystem()
        : driver(new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(480, 320))),
          smgr(new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr))
    {
        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -200), core::vector3df(0, 0, 0));
        node = static_cast<CParticleSystemSceneNode*>(smgr->addParticleSystemSceneNode(false));
        IParticleEmitter* e = node->createBoxEmitter(
            core::aabbox3df(-50, -50, -50, 50, 50, 50), core::vector3df(0, 0.001f, 0), 20000, 20000,
            video::SColor(255, 0, 0, 0), video::SColor(255, 255, 255, 255), 2000000000u, 2000000000u, 30);
        node->setEmitter(e);
        e->drop();
        node->doParticleSystem(now);
        now += 1000;
        node->doParticleSystem(now);
        e->setMaxParticlesPerSecond(0);
        e->setMinParticlesPerSecond(0);
    }
    ~FullParticleSystem()
    {
        smgr->drop();
        driver->drop();
    }

    video::CNullDriver* driver;
    CSceneManager* smgr;
    CParticleSystemSceneNode* node = nullptr;
    u32 now = 1;
};

// One frame of the particle system: move and age every particle, then fill
// the four vertices of each quad (the draw call itself is left out).
void BM_Particles_UpdateAndFill(benchmark::State& state)
{
    FullParticleSystem system;
    if (system.node->getNumberOfParticles() != CParticleSystemSceneNode::MaxParticles)
        state.SkipWithError("the particle system is not full");
    for (auto _ : state) {
        system.now += 16;
        system.node->doParticleSystem(system.now);
        system.node->render(nullptr);
        benchmark::DoNotOptimize(system.node->getBuffer()->Vertices.const_pointer());
    }
    state.SetItemsProcessed(state.iterations() * system.node->getNumberOfParticles());
}

// The floor: copying the particle records once.
void BM_Particles_Memcpy(benchmark::State& state)
{
    const size_t bytes = CParticleSystemSceneNode::MaxParticles * sizeof(SParticle);
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CParticleSystemSceneNode::MaxParticles);
}

// The floor of a frame: what it must do, as one plain loop each over the same
// 16,250 particle records and their 36-byte vertices, with no system around
// them: age and move every particle, growing the box, then write the four
// corners and colours of its quad (the normals stay as they are).
void BM_Particles_PlainLoopFloor(benchmark::State& state)
{
    const u32 count = CParticleSystemSceneNode::MaxParticles;
    std::mt19937 rng(3);
    std::uniform_real_distribution<f32> in(-50, 50);
    std::vector<SParticle> particles(count);
    for (SParticle& p : particles) {
        p.position.set(in(rng), in(rng), in(rng));
        p.velocity.set(0, 0.001f, 0);
        p.startVelocity = p.velocity;
        p.startTime = 1;
        p.endTime = 2000001001u;
        p.color = p.startColor = video::SColor(255, rng() & 255, rng() & 255, rng() & 255);
        p.size = 30;
        p.sizeVariation = p.spinAngle = p.spinVariation = 0;
    }
    std::vector<video::S3DVertex> vertices(4 * count);
    for (video::S3DVertex& v : vertices)
        v.Normal.set(0, 0, 1);
    const core::vector3df h(15, 0, 0), v(0, -15, 0);
    u32 now = 1001;
    for (auto _ : state) {
        now += 16;
        const f32 step = 16;
        core::aabbox3df box(0, 0, 0, 0, 0, 0);
        u32 kept = 0;
        for (u32 i = 0; i < count; ++i) {
            SParticle& p = particles[i];
            if (now > p.endTime)
                continue;
            p.position += p.velocity * step;
            box.addInternalPoint(p.position);
            if (kept != i)
                particles[kept] = p;
            ++kept;
        }
        benchmark::DoNotOptimize(box);
        for (u32 i = 0; i < kept; ++i) {
            // Read once: the vertex stores could otherwise alias the record.
            const SParticle& p = particles[i];
            const core::vector3df left = p.position - h, right = p.position + h;
            const video::SColor colour = p.color;
            video::S3DVertex* q = vertices.data() + 4 * i;
            q[0].Position = left + v;
            q[1].Position = left - v;
            q[2].Position = right - v;
            q[3].Position = right + v;
            for (u32 k = 0; k < 4; ++k)
                q[k].Color = colour;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_Collision_Octree)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_Collision_Plain)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_Collision_Brute)->Arg(100000)->Arg(1000000);

QBX_RATIO("collision_octree_vs_plain_100000", "BM_Collision_Octree/100000", "BM_Collision_Plain/100000", 0.05);
QBX_RATIO("collision_octree_vs_brute_100000", "BM_Collision_Octree/100000", "BM_Collision_Brute/100000", 0.05);
QBX_RATIO("collision_octree_vs_plain_1000000", "BM_Collision_Octree/1000000", "BM_Collision_Plain/1000000", 0.05);
QBX_RATIO("collision_octree_vs_brute_1000000", "BM_Collision_Octree/1000000", "BM_Collision_Brute/1000000", 0.05);
BENCHMARK(BM_Particles_UpdateAndFill);
BENCHMARK(BM_Particles_Memcpy);
BENCHMARK(BM_Particles_PlainLoopFloor);
QBX_RATIO("particles_update_fill_16250", "BM_Particles_UpdateAndFill", "BM_Particles_Memcpy", 4);
// The frame's own work in plain loops, over the same records and vertices,
// already costs this much of the copy.
QBX_RATIO("particles_update_fill_floor_16250", "BM_Particles_PlainLoopFloor", "BM_Particles_Memcpy", 4);

} // namespace
