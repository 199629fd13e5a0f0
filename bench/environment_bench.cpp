// Environment nodes: the octree's frustum query against the per-triangle
// test on the same grid (a memcpy of the whole index list as the floor), and
// the terrain's per-frame index build against a memcpy of the same index
// bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "CCameraSceneNode.h"
#include "CTerrainSceneNode.h"
#include "IReadFile.h"
#include "environment/OctTree.h"
#include "ratio.h"

using namespace vdr;

namespace
{

using Tree = OctTree<video::S3DVertex>;

//! A 708 x 708 quad grid (1,002,528 triangles) at spacing 1, cut into chunks
//! of 16-bit addressable rows.
const core::array<Tree::SMeshChunk>& gridChunks()
{
    // Built on the first call and kept for the whole run, so the three octree benchmarks work on
    // the same geometry and none pays for it inside its timed loop.
    static core::array<Tree::SMeshChunk> chunks;
    if (!chunks.empty())
        return chunks;
    const u32 n = 708;
    // Rows of quads whose vertices still fit a u16 index: 65535 / 709 is 92 vertex rows, less one
    // because 91 quad rows need 92 rows of vertices. That makes 92 * 709 = 65,228 vertices, the
    // highest index being 65,227.
    const u32 rowsPerChunk = 65535 / (n + 1) - 1;
    for (u32 row0 = 0; row0 < n; row0 += rowsPerChunk) {
        // The last chunk takes what is left: seven chunks cover 637 rows and the eighth gets 71.
        const u32 rows = row0 + rowsPerChunk > n ? n - row0 : rowsPerChunk;
        chunks.push_back(Tree::SMeshChunk());
        // Valid only until the next push_back, which may move the chunks.
        Tree::SMeshChunk& c = chunks.getLast();
        c.MaterialIndex = static_cast<s32>(chunks.size()) - 1;
        // One more vertex row than quad rows: the row on a seam is stored in both chunks, and
        // since positions use row0 + r the two copies coincide.
        for (u32 r = 0; r <= rows; ++r)
            for (u32 col = 0; col <= n; ++col)
                c.Vertices.push_back(video::S3DVertex(
                    core::vector3df(f32(col), std::sin(col * 0.05f) * std::cos((row0 + r) * 0.04f) * 3.f,
                                    f32(row0 + r)),
                    core::vector3df(0, 1, 0), video::SColor(0xFFFFFFFF), core::vector2df(0, 0)));
        for (u32 r = 0; r < rows; ++r)
            for (u32 col = 0; col < n; ++col) {
                const u16 a = static_cast<u16>(r * (n + 1) + col), b = static_cast<u16>(a + 1),
                          d = static_cast<u16>(a + n + 1), e = static_cast<u16>(d + 1);
                // Two triangles a quad sharing the edge b-d, where d and e lie one row below a and
                // b.
                for (u16 i : {a, d, b, b, d, e})
                    c.Indices.push_back(i);
            }
    }
    return chunks;
}

//! A camera over one corner of the grid that sees about a tenth of it.
scene::SViewFrustum benchFrustum()
{
    scene::CCameraSceneNode* camera =
        new scene::CCameraSceneNode(-1, core::vector3df(50, 40, 50), core::vector3df(150, 0, 150));
    camera->setFOV(0.8f);
    camera->setFarValue(300.f);
    camera->updateAbsolutePosition();
    camera->OnRegisterSceneNode();
    // Copied by value before the drop, because the pointer leads into the camera.
    scene::SViewFrustum f = *camera->getViewFrustum();
    camera->drop();
    return f;
}

// The tree is built before the timed loop, so only collectVisibleIndices is measured. The frustum
// never changes, so the results read after the loop stand for every iteration.
void BM_OctTreeQuery(benchmark::State& state)
{
    const core::array<Tree::SMeshChunk>& chunks = gridChunks();
    Tree tree(chunks, 128);
    const scene::SViewFrustum f = benchFrustum();
    s64 used = 0, total = 0;
    for (auto _ : state) {
        tree.collectVisibleIndices(f);
        benchmark::DoNotOptimize(tree.getResults()[0].Indices);
        benchmark::ClobberMemory();
    }
    for (u32 i = 0; i < tree.getResultCount(); ++i) {
        used += tree.getResults()[i].UsedCount;
        total += tree.getResults()[i].Capacity;
    }
    // Share of the index capacity that the last query filled.
    state.counters["visible"] = static_cast<double>(used) / static_cast<double>(total);
    state.counters["nodes"] = tree.getNodeTotal();
    // What the query's flat layout costs beside the index list it copies.
    state.counters["layout_MB"] = static_cast<double>(tree.getLayoutBytes()) / 1e6;
    state.counters["indices_MB"] = static_cast<double>(total) * sizeof(u16) / 1e6;
}

//! The per-triangle frustum test writing the kept triangles' indices.
void BM_OctTreeBruteForce(benchmark::State& state)
{
    const core::array<Tree::SMeshChunk>& chunks = gridChunks();
    const scene::SViewFrustum f = benchFrustum();
    std::vector<std::vector<u16>> out(chunks.size());
    // Room for every index of the chunk, so the unchecked writes below stay in bounds even if no
    // triangle is rejected.
    for (u32 i = 0; i < chunks.size(); ++i)
        out[i].resize(chunks[i].Indices.size());
    s64 kept = 0, total = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter describes one pass and not the sum of them.
        kept = total = 0;
        for (u32 i = 0; i < chunks.size(); ++i) {
            const Tree::SMeshChunk& c = chunks[i];
            u16* o = out[i].data();
            for (u32 k = 0; k < c.Indices.size(); k += 3) {
                const core::vector3df& a = c.Vertices[c.Indices[k]].Position;
                const core::vector3df& b = c.Vertices[c.Indices[k + 1]].Position;
                const core::vector3df& d = c.Vertices[c.Indices[k + 2]].Position;
                bool outside = false;
                // A triangle goes only when all three corners lie beyond the same plane. One whose
                // corners are outside different planes is kept, even if none of it is in view.
                for (const core::plane3df& p : f.planes)
                    if (p.getDistanceTo(a) > 1e-6f && p.getDistanceTo(b) > 1e-6f && p.getDistanceTo(d) > 1e-6f) {
                        outside = true;
                        break;
                    }
                if (!outside) {
                    o[0] = c.Indices[k];
                    o[1] = c.Indices[k + 1];
                    o[2] = c.Indices[k + 2];
                    // Advances only for kept triangles, so the output stays packed.
                    o += 3;
                    kept += 3;
                }
            }
            total += c.Indices.size();
        }
        benchmark::DoNotOptimize(out[0].data());
        benchmark::ClobberMemory();
    }
    state.counters["visible"] = static_cast<double>(kept) / static_cast<double>(total);
}

//! The floor: the whole index list copied.
void BM_OctTreeIndexCopy(benchmark::State& state)
{
    const core::array<Tree::SMeshChunk>& chunks = gridChunks();
    std::vector<std::vector<u16>> out(chunks.size());
    for (u32 i = 0; i < chunks.size(); ++i)
        out[i].resize(chunks[i].Indices.size());
    for (auto _ : state) {
        // 3,007,584 indices of two bytes, about 6 MB a pass.
        for (u32 i = 0; i < chunks.size(); ++i)
            memcpy(out[i].data(), chunks[i].Indices.const_pointer(), chunks[i].Indices.size() * sizeof(u16));
        benchmark::DoNotOptimize(out[0].data());
        benchmark::ClobberMemory();
    }
}

//! A 257 x 257 terrain of 8-bit samples with patch size 17, every patch at
//! level 0 (the largest frame list: 32-bit indices).
scene::CTerrainSceneNode* makeTerrain()
{
    // 257 * 257 is 66,049 vertices, more than 16-bit indices can address.
    const int size = 257;
    u8* bytes = new u8[size * size];
    for (int i = 0; i < size * size; ++i)
        bytes[i] = static_cast<u8>((i * 31) >> 3);
    io::IReadFile* file = io::createMemoryReadFile(bytes, size * size, "bench.raw", true);
    scene::CTerrainSceneNode* node = new scene::CTerrainSceneNode(nullptr, -1, 4, scene::ETPS_17);
    node->loadHeightMapRAW(file, 8);
    file->drop();
    node->setCurrentLODOfPatches(0);
    // The caller holds the reference and must drop the node.
    return node;
}

// Each iteration rebuilds the whole index list, with the patch levels left as makeTerrain set
// them.
void BM_TerrainIndexBuild(benchmark::State& state)
{
    scene::CTerrainSceneNode* node = makeTerrain();
    for (auto _ : state) {
        node->preRenderIndicesCalculations();
        benchmark::DoNotOptimize(node->getRenderBuffer()->getIndices());
    }
    state.counters["indices"] = node->getIndexCount();
    node->drop();
}

void BM_TerrainIndexCopy(benchmark::State& state)
{
    scene::CTerrainSceneNode* node = makeTerrain();
    // One build first, as the count and the bytes copied below are its output.
    node->preRenderIndicesCalculations();
    // Four bytes an index, which holds only while the terrain uses 32-bit indices.
    const size_t bytes = static_cast<size_t>(node->getIndexCount()) * 4;
    std::vector<u8> from(static_cast<const u8*>(node->getRenderBuffer()->getIndexBuffer().getData()),
                         static_cast<const u8*>(node->getRenderBuffer()->getIndexBuffer().getData()) + bytes);
    std::vector<u8> to(bytes);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    node->drop();
}

} // namespace

BENCHMARK(BM_OctTreeQuery);
BENCHMARK(BM_OctTreeBruteForce);
BENCHMARK(BM_OctTreeIndexCopy);
BENCHMARK(BM_TerrainIndexBuild);
BENCHMARK(BM_TerrainIndexCopy);

// The names must match the registered benchmarks, and the last figure is the highest ratio
// accepted: if the brute force takes 10 ms, the query may take 1 ms.
QBX_RATIO("octree_frustum_query", "BM_OctTreeQuery", "BM_OctTreeBruteForce", 0.1);
// Culling has to cost no more than copying the whole list unculled.
QBX_RATIO("octree_query_over_index_copy", "BM_OctTreeQuery", "BM_OctTreeIndexCopy", 1.0);
QBX_RATIO("terrain_index_build", "BM_TerrainIndexBuild", "BM_TerrainIndexCopy", 3.0);
