// The skinned-mesh loaders (B3D, MS3D, X) on the mesh corpus, each file
// beside the Debian asset importer reading the same file in the same run
// (ReadFile with no post-processing; both sides open the file from disk),
// and CPU skinning in ns per weight beside a memcpy of the same vertices.

#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "IReadFile.h"
#include "animated/CB3DMeshFileLoader.h"
#include "animated/CMS3DMeshFileLoader.h"
#include "animated/CXMeshFileLoader.h"
#include "ratio.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

const char* const FILES[] = {
    "models-nonbsd/B3D/turtle1.b3d", "models/B3D/WusonBlitz.b3d",      "models/MS3D/jeep1.ms3d",
    "models/MS3D/Wuson.ms3d",        "models/X/anim_test.x",           "models/X/Testwuson.X",
    "models/X/BCN_Epileptic.X",      "models/X/fromtruespace_bin32.x",
};
const int FILE_COUNT = sizeof(FILES) / sizeof(FILES[0]);

std::string path(int i)
{
    return std::string(QBX_TESTDATA) + "/meshes/" + FILES[i];
}

bool present(int i)
{
    struct stat st;
    return stat(path(i).c_str(), &st) == 0;
}

//! Reads the file from disk, as the peer does, and loads it from memory.
IAnimatedMesh* loadOurs(const std::string& name)
{
    FILE* f = std::fopen(name.c_str(), "rb");
    if (!f)
        return nullptr;
    // Sized from the file and read in one call into a buffer that is not
    // cleared first, as the peer reads it.
    struct stat st;
    const size_t size = fstat(fileno(f), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    std::unique_ptr<u8[]> bytes(new u8[size + 1]);
    const size_t got = std::fread(bytes.get(), 1, size, f);
    std::fclose(f);
    io::IReadFile* file = io::createMemoryReadFile(bytes.get(), static_cast<s32>(got), name.c_str(), false);
    IAnimatedMesh* mesh = nullptr;
    if (name.find(".b3d") != std::string::npos) {
        CB3DMeshFileLoader loader(nullptr);
        mesh = loader.createMesh(file);
    } else if (name.find(".ms3d") != std::string::npos) {
        CMS3DMeshFileLoader loader(nullptr);
        mesh = loader.createMesh(file);
    } else {
        CXMeshFileLoader loader(nullptr, nullptr);
        mesh = loader.createMesh(file);
    }
    file->drop();
    return mesh;
}

//! The corpus file the benchmark's argument names, or empty (and the
//! benchmark skipped) when the corpus is absent.
std::string corpusFile(benchmark::State& state)
{
    const int i = static_cast<int>(state.range(0));
    if (!present(i)) {
        state.SkipWithError("mesh corpus not present");
        return std::string();
    }
    state.SetLabel(FILES[i]);
    return path(i);
}

void BM_LoadProject(benchmark::State& state)
{
    const std::string name = corpusFile(state);
    if (name.empty())
        return;
    for (auto _ : state) {
        IAnimatedMesh* mesh = loadOurs(name);
        if (!mesh) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(mesh->getMeshBufferCount());
        mesh->drop();
    }
}

void BM_LoadAssimp(benchmark::State& state)
{
    const std::string name = corpusFile(state);
    if (name.empty())
        return;
    for (auto _ : state) {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(name, 0);
        if (!scene) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(scene->mNumMeshes);
    }
}

BENCHMARK(BM_LoadProject)->DenseRange(0, FILE_COUNT - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAssimp)->DenseRange(0, FILE_COUNT - 1)->Unit(benchmark::kMicrosecond);

#define LOAD_RATIO(i, tag) QBX_RATIO("animmesh_load_" tag, "BM_LoadProject/" #i, "BM_LoadAssimp/" #i, 0.5)
LOAD_RATIO(0, "turtle1_b3d");
LOAD_RATIO(1, "wusonblitz_b3d");
LOAD_RATIO(2, "jeep1_ms3d");
LOAD_RATIO(3, "wuson_ms3d");
LOAD_RATIO(4, "anim_test_x");
LOAD_RATIO(5, "testwuson_x");
LOAD_RATIO(6, "bcn_epileptic_x");
LOAD_RATIO(7, "fromtruespace_bin32_x");

//! The most weighted of the corpus's skinned files, prepared once.
struct Skinned
{
    Skinned()
    {
        const std::string name = std::string(QBX_TESTDATA) + "/meshes/models/X/BCN_Epileptic.X";
        mesh = static_cast<CSkinnedMesh*>(loadOurs(name));
        if (!mesh)
            return;
        for (u32 j = 0; j < mesh->getJointCount(); ++j)
            weights += mesh->getAllJoints()[j]->Weights.size();
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
            vertexBytes += mesh->getMeshBuffer(b)->getVertexCount() * sizeof(video::S3DVertex);
    }
    ~Skinned()
    {
        if (mesh)
            mesh->drop();
    }
    CSkinnedMesh* mesh = nullptr;
    u64 weights = 0;
    u64 vertexBytes = 0;
};

Skinned& skinned()
{
    static Skinned s;
    return s;
}

void BM_SkinMesh(benchmark::State& state)
{
    Skinned& s = skinned();
    if (!s.mesh || s.weights == 0) {
        state.SkipWithError("skinned corpus file not present");
        return;
    }
    f32 frame = 0.f;
    const f32 frames = static_cast<f32>(s.mesh->getFrameCount() > 0 ? s.mesh->getFrameCount() : 1);
    for (auto _ : state) {
        frame = frame + 1.f < frames ? frame + 1.f : 0.f;
        s.mesh->animateMesh(frame, 1.f);
        s.mesh->skinMesh();
    }
    state.counters["ns_per_weight"] = benchmark::Counter(
        static_cast<double>(s.weights), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

//! The floor: copying every vertex of the mesh once per frame.
void BM_SkinFloorMemcpy(benchmark::State& state)
{
    Skinned& s = skinned();
    if (!s.mesh || s.weights == 0) {
        state.SkipWithError("skinned corpus file not present");
        return;
    }
    std::vector<u8> from(s.vertexBytes, 1), to(s.vertexBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_weight"] = benchmark::Counter(
        static_cast<double>(s.weights), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SkinMesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinFloorMemcpy)->Unit(benchmark::kMicrosecond);
// Per weight skinning transforms a point and adds it in; a frame also builds
// the joint matrices. Twenty copies of the vertex data is the allowance.
QBX_RATIO("animmesh_skinning_vs_memcpy", "BM_SkinMesh", "BM_SkinFloorMemcpy", 20.0);

} // namespace
