// Environment nodes: the terrain's per-frame index build against a memcpy of
// the same index bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "CTerrainSceneNode.h"
#include "IReadFile.h"
#include "ratio.h"

using namespace vdr;

namespace
{

//! A 257 x 257 terrain of 8-bit samples with patch size 17, every patch at
//! level 0 (the largest frame list: 32-bit indices).
scene::CTerrainSceneNode* makeTerrain()
{
    const int size = 257;
    u8* bytes = new u8[size * size];
    for (int i = 0; i < size * size; ++i)
        bytes[i] = static_cast<u8>((i * 31) >> 3);
    io::IReadFile* file = io::createMemoryReadFile(bytes, size * size, "bench.raw", true);
    scene::CTerrainSceneNode* node = new scene::CTerrainSceneNode(nullptr, -1, 4, scene::ETPS_17);
    node->loadHeightMapRAW(file, 8);
    file->drop();
    node->setCurrentLODOfPatches(0);
    return node;
}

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
    node->preRenderIndicesCalculations();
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

BENCHMARK(BM_TerrainIndexBuild);
BENCHMARK(BM_TerrainIndexCopy);

QBX_RATIO("terrain_index_build", "BM_TerrainIndexBuild", "BM_TerrainIndexCopy", 3.0);
