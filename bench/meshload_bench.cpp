// Mesh loading time against assimp reading the same file in the same run
// (ReadFile with no post-processing): a 3DS model, an OBJ model, an ASCII
// STL model of the corpus, and a generated OBJ of a million triangles.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "CFileSystem.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "IAnimatedMesh.h"
#include "IReadFile.h"
#include "loaders/C3DSMeshFileLoader.h"
#include "loaders/COBJMeshFileLoader.h"
#include "loaders/CSTLMeshFileLoader.h"
#include "alternate.h"
#include "assimp_faces.h"
#include "ratio.h"

using namespace vdr;

namespace
{

const std::string MESHES = std::string(QBX_TESTDATA) + "/meshes";

// The 3DS and OBJ loaders take a scene manager and a file system, and the null driver stands in
// for a display. The objects are made in the order in which each is handed to the next.
struct Engine
{
    Engine()
    {
        fs = new (EMH_DEFAULT) io::CFileSystem();
        driver = new (EMH_DEFAULT) video::CNullDriver(fs, core::dimension2d<s32>(320, 480));
        smgr = new (EMH_DEFAULT) scene::CSceneManager(driver, fs, nullptr, nullptr);
    }
    io::CFileSystem* fs;
    video::CNullDriver* driver;
    scene::CSceneManager* smgr;
};

Engine& engine()
{
    static Engine e;
    return e;
}

//! A grid of 1,000,000 triangles with shared corners, written once.
const std::string& bigObj()
{
    static std::string path;
    // An empty path means the file has not been written in this process; later calls return the
    // path at once.
    if (path.empty()) {
        path = "/tmp/qbx-meshload-1m.obj";
        // out closes at the end of this block, so the text is flushed before a caller is given the
        // path.
        std::ofstream out(path);
        const int n = 708; // 707 x 707 quads x 2 = 999,698; one extra row of quads tops it up
        for (int y = 0; y <= n; ++y)
            for (int x = 0; x <= n; ++x)
                out << "v " << x << " " << y << " " << ((x * 7 + y * 3) % 11) * 0.1 << "\n";
        int triangles = 0;
        // The full grid would give 708 x 708 x 2 = 1,002,528 triangles; the counter ends both
        // loops at exactly 1,000,000.
        for (int y = 0; y < n && triangles < 1000000; ++y)
            for (int x = 0; x < n && triangles < 1000000; ++x) {
                // OBJ counts vertices from 1 and a row has n + 1 of them. At x = y = 0 a is 1, and
                // the quad becomes 1 2 710 and 2 711 710.
                const int a = y * (n + 1) + x + 1;
                out << "f " << a << " " << a + 1 << " " << a + n + 1 << "\n";
                if (++triangles < 1000000) {
                    out << "f " << a + 1 << " " << a + n + 2 << " " << a + n + 1 << "\n";
                    ++triangles;
                }
            }
    }
    return path;
}

// Opening, parsing, counting and releasing all fall into the measured time. A file that does not
// open or a mesh that does not load yields 0 triangles, not an error.
u64 loadOurs(scene::IMeshLoader* loader, const std::string& path)
{
    io::IReadFile* file = engine().fs->createAndOpenFile(path.c_str());
    scene::IAnimatedMesh* mesh = file ? loader->createMesh(file) : nullptr;
    u64 triangles = 0;
    if (mesh) {
        for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
            triangles += mesh->getMeshBuffer(i)->getIndexCount() / 3;
        mesh->drop();
    }
    if (file)
        file->drop();
    return triangles;
}

void compare(benchmark::State& state, scene::IMeshLoader* loader, const std::string& path)
{
    qbxbench::time_alternately(
        state, [&] { benchmark::DoNotOptimize(loadOurs(loader, path)); },
        [&] { benchmark::DoNotOptimize(qbxbench::loadAssimp(path)); }, "assimp");
}

} // namespace

static void Load3DS_pyramob(benchmark::State& state)
{
    scene::C3DSMeshFileLoader loader(engine().smgr, engine().fs);
    compare(state, &loader, MESHES + "/models-nonbsd/3DS/pyramob.3DS");
}
BENCHMARK(Load3DS_pyramob)->Unit(benchmark::kMillisecond);
QBX_RATIO_COUNTER("meshload_3ds_pyramob", "Load3DS_pyramob", "ours/assimp", 0.5);

static void LoadOBJ_Wuson(benchmark::State& state)
{
    scene::COBJMeshFileLoader loader(engine().smgr, engine().fs);
    compare(state, &loader, MESHES + "/models/OBJ/WusonOBJ.obj");
}
BENCHMARK(LoadOBJ_Wuson)->Unit(benchmark::kMillisecond);
QBX_RATIO_COUNTER("meshload_obj_wuson", "LoadOBJ_Wuson", "ours/assimp", 0.5);

static void LoadSTL_SpiderAscii(benchmark::State& state)
{
    scene::CSTLMeshFileLoader loader;
    compare(state, &loader, MESHES + "/models/STL/Spider_ascii.stl");
}
BENCHMARK(LoadSTL_SpiderAscii)->Unit(benchmark::kMillisecond);
QBX_RATIO_COUNTER("meshload_stl_spider_ascii", "LoadSTL_SpiderAscii", "ours/assimp", 0.5);

static void LoadOBJ_1M(benchmark::State& state)
{
    scene::COBJMeshFileLoader loader(engine().smgr, engine().fs);
    // bigObj runs before compare is entered, so writing the file is not timed.
    compare(state, &loader, bigObj());
}
// The fixed iteration count becomes part of the benchmark's name, so the ratio line has to ask for
// LoadOBJ_1M/iterations:3.
BENCHMARK(LoadOBJ_1M)->Unit(benchmark::kMillisecond)->Iterations(3);
QBX_RATIO_COUNTER("meshload_obj_1m", "LoadOBJ_1M/iterations:3", "ours/assimp", 0.5);
