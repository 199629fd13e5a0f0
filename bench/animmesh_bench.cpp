// Loading the keyframe meshes of the mesh corpus (MD2 and MD3) against the
// reference reader's in-process import of the same file (ReadFile with no
// post-processing) in the same run. Both sides read the file from disk inside
// the timed loop.

#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cstring>
#include <fstream>
#include <string>

#include "IReadFile.h"
#include "animated/CMD2MeshFileLoader.h"
#include "animated/CMD3MeshFileLoader.h"
#include "ratio.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

std::string corpusFile(const char* name)
{
    return std::string(QBX_TESTDATA) + "/meshes/" + name;
}

bool present(const std::string& path)
{
    return std::ifstream(path).good();
}

// keyFrames > 0: the header's key frame count (bytes 40..43 of an MD2
// header) is set to that many before loading.
template <class Loader>
void BM_Load(benchmark::State& state, const char* name, int keyFrames = 0)
{
    const std::string path = corpusFile(name);
    if (!present(path)) {
        state.SkipWithError("the mesh corpus is absent");
        return;
    }
    Loader loader;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
        if (keyFrames > 0 && bytes.size() >= 44)
            for (int b = 0; b < 4; ++b)
                bytes[40 + b] = static_cast<char>(keyFrames >> (8 * b));
        io::IReadFile* file =
            io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), path.c_str(), false);
        IAnimatedMesh* mesh = loader.createMesh(file);
        file->drop();
        if (!mesh) {
            state.SkipWithError("the file did not load");
            return;
        }
        benchmark::DoNotOptimize(mesh);
        mesh->drop();
    }
}

void BM_Assimp(benchmark::State& state, const char* name)
{
    const std::string path = corpusFile(name);
    if (!present(path)) {
        state.SkipWithError("the mesh corpus is absent");
        return;
    }
    Assimp::Importer importer;
    for (auto _ : state) {
        const aiScene* scene = importer.ReadFile(path, 0);
        if (!scene) {
            state.SkipWithError("the reference reader refused the file");
            return;
        }
        benchmark::DoNotOptimize(scene);
        importer.FreeScene();
    }
}

void BM_MD2(benchmark::State& state, const char* name)
{
    BM_Load<CMD2MeshFileLoader>(state, name);
}

// The reference reader imports only the first key frame of an MD2 file
// unless told otherwise, while the engine's mesh expands every key frame to
// its own vertex list when it loads. This one does the same work as the
// reference: the file with its key frame count set to one.
void BM_MD2FirstFrame(benchmark::State& state, const char* name)
{
    BM_Load<CMD2MeshFileLoader>(state, name, 1);
}

// What expanding every key frame costs at the least, whatever reads the
// file: one block of as many vertices as the key frames hold, written once
// and freed, per load. The header gives the counts.
void BM_MD2ExpansionFloor(benchmark::State& state, const char* name)
{
    const std::string path = corpusFile(name);
    std::ifstream in(path, std::ios::binary);
    unsigned char header[44] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        state.SkipWithError("the mesh corpus is absent");
        return;
    }
    const auto field = [&](int at) {
        return static_cast<u64>(header[at] | header[at + 1] << 8 | header[at + 2] << 16 | header[at + 3] << 24);
    };
    const size_t bytes = static_cast<size_t>(field(40) * field(32) * 3 * sizeof(video::S3DVertex));
    for (auto _ : state) {
        void* block = core::vdrAllocator<video::S3DVertex>().allocate(bytes / sizeof(video::S3DVertex));
        std::memset(block, 0xFF, bytes);
        benchmark::DoNotOptimize(block);
        benchmark::ClobberMemory();
        core::vdrAllocator<video::S3DVertex>().deallocate(static_cast<video::S3DVertex*>(block));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_MD3(benchmark::State& state, const char* name)
{
    BM_Load<CMD3MeshFileLoader>(state, name);
}

} // namespace

BENCHMARK_CAPTURE(BM_MD2, horse, "models-nonbsd/MD2/horse.md2");
BENCHMARK_CAPTURE(BM_MD2FirstFrame, horse, "models-nonbsd/MD2/horse.md2");
BENCHMARK_CAPTURE(BM_MD2ExpansionFloor, horse, "models-nonbsd/MD2/horse.md2");
BENCHMARK_CAPTURE(BM_Assimp, horse, "models-nonbsd/MD2/horse.md2");
BENCHMARK_CAPTURE(BM_MD2, dolphin, "models-nonbsd/MD2/dolphin.md2");
BENCHMARK_CAPTURE(BM_MD2FirstFrame, dolphin, "models-nonbsd/MD2/dolphin.md2");
BENCHMARK_CAPTURE(BM_MD2ExpansionFloor, dolphin, "models-nonbsd/MD2/dolphin.md2");
BENCHMARK_CAPTURE(BM_Assimp, dolphin, "models-nonbsd/MD2/dolphin.md2");
BENCHMARK_CAPTURE(BM_MD3, watercan, "models-nonbsd/MD3/watercan.md3");
BENCHMARK_CAPTURE(BM_Assimp, watercan, "models-nonbsd/MD3/watercan.md3");
BENCHMARK_CAPTURE(BM_MD3, european_fnt, "models-nonbsd/MD3/q3root/models/mapobjects/kt_kubalwagon/european_fnt_v2.md3");
BENCHMARK_CAPTURE(BM_Assimp, european_fnt,
                  "models-nonbsd/MD3/q3root/models/mapobjects/kt_kubalwagon/european_fnt_v2.md3");

QBX_RATIO("animmesh_md2_horse", "BM_MD2/horse", "BM_Assimp/horse", 0.5);
QBX_RATIO("animmesh_md2_dolphin", "BM_MD2/dolphin", "BM_Assimp/dolphin", 0.5);
// Expanding every key frame, which the engine's mesh does and the reference
// does not, already costs this much of the reference's whole import.
QBX_RATIO("animmesh_md2_horse_expansion_floor", "BM_MD2ExpansionFloor/horse", "BM_Assimp/horse", 0.5);
QBX_RATIO("animmesh_md2_dolphin_expansion_floor", "BM_MD2ExpansionFloor/dolphin", "BM_Assimp/dolphin", 0.5);
QBX_RATIO("animmesh_md2_horse_first_frame", "BM_MD2FirstFrame/horse", "BM_Assimp/horse", 0.5);
QBX_RATIO("animmesh_md2_dolphin_first_frame", "BM_MD2FirstFrame/dolphin", "BM_Assimp/dolphin", 0.5);
QBX_RATIO("animmesh_md3_watercan", "BM_MD3/watercan", "BM_Assimp/watercan", 0.5);
QBX_RATIO("animmesh_md3_european_fnt", "BM_MD3/european_fnt", "BM_Assimp/european_fnt", 0.5);
