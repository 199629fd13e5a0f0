// Quake 3 levels: loading ctf_inyard and oa_dm5 of the OpenArena map package
// against assimp reading the same map in the same run (ReadFile with no
// post-processing, from a one-map archive as it wants), with placeholder
// textures and without patches on our side, since assimp ignores them; and
// one frame of a vertex-wave stage over a 10,000-vertex buffer against a
// memcpy of that buffer.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CFileSystem.h"
#include "CSceneManager.h"
#include "IReadFile.h"
#include "quake3/CBSPMeshFileLoader.h"
#include "quake3/CQ3LevelMesh.h"
#include "quake3/CQuake3ShaderSceneNode.h"
#include "meshinfo/SizeTextureDriver.h"
#include "alternate.h"
#include "assimp_faces.h"
#include "ratio.h"
#include "vdrByteOrder.h"

using namespace vdr;

namespace
{

const char* const MapPack = "/usr/share/games/openarena/baseoa/pak1-maps.pk3";

struct Engine
{
    Engine()
    {
        char tmpl[] = "/tmp/qbx-q3bench-XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        fs = new (EMH_DEFAULT) io::CFileSystem();
        driver = new (EMH_DEFAULT) meshinfo::SizeTextureDriver(fs);
        smgr = new (EMH_DEFAULT) scene::CSceneManager(driver, fs, nullptr, nullptr);
        if (chdir(dir.c_str()) != 0)
            dir.clear();
    }
    ~Engine()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    io::CFileSystem* fs;
    meshinfo::SizeTextureDriver* driver;
    scene::CSceneManager* smgr;
};

Engine& engine()
{
    static Engine e;
    return e;
}

//! The two files of a map: the level without its patch faces (their type
//! cleared, so the build skips them) and a one-map archive for assimp;
//! placeholder textures for every name the level asks for. Empty paths when
//! the package is absent.
struct MapFiles
{
    std::string level, archive;
};

MapFiles prepare(const std::string& name)
{
    Engine& e = engine();
    MapFiles files;
    if (e.dir.empty() || !std::filesystem::exists(MapPack))
        return files;
    const std::string inPack = "maps/" + name + ".bsp";
    const std::string archive = e.dir + "/" + name + ".pk3";
    const std::string command = "cd '" + e.dir + "' && unzip -o -q '" + MapPack + "' '" + inPack + "' && zip -q -0 '" +
                                archive + "' '" + inPack + "'";
    if (std::system(command.c_str()) != 0)
        return files;

    std::ifstream in(e.dir + "/" + inPack, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 8 + 17 * 8)
        return files;
    const u8* head = reinterpret_cast<const u8*>(bytes.data());
    const u32 faceOffset = core::le32(head + 8 + 13 * 8);
    const u32 faceLength = core::le32(head + 12 + 13 * 8);
    for (u64 at = faceOffset; at + 104 <= static_cast<u64>(faceOffset) + faceLength && at + 104 <= bytes.size();
         at += 104)
        if (core::le32(head + at + 8) == 2)
            core::putLE32(reinterpret_cast<u8*>(&bytes[at + 8]), 0);
    files.level = e.dir + "/" + name + "_nopatch.bsp";
    std::ofstream(files.level, std::ios::binary) << bytes;
    files.archive = archive;

    scene::CQ3LevelMesh* probe = new (EMH_DEFAULT) scene::CQ3LevelMesh();
    io::IReadFile* file = e.fs->createAndOpenFile(files.level.c_str());
    if (file && probe->loadFile(file)) {
        const char tga[18 + 4] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 8, 1, 2, 3, 4};
        for (u32 i = 0; i < probe->getTextures().size(); ++i) {
            const std::filesystem::path p = e.dir + "/" + probe->getTextures()[i].strName + ".tga";
            std::filesystem::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary).write(tga, sizeof(tga));
        }
    }
    if (file)
        file->drop();
    probe->drop();
    return files;
}

u64 loadOurs(scene::IMeshLoader* loader, const std::string& path)
{
    io::IReadFile* file = engine().fs->createAndOpenFile(path.c_str());
    scene::IAnimatedMesh* mesh = file ? loader->createMesh(file) : nullptr;
    u64 triangles = 0;
    if (mesh) {
        for (s32 m = 0; m < 2; ++m)
            for (u32 i = 0; mesh->getMesh(m) && i < mesh->getMesh(m)->getMeshBufferCount(); ++i)
                triangles += mesh->getMesh(m)->getMeshBuffer(i)->getIndexCount() / 3;
        // The lightmaps stay in the driver's cache under the level's name:
        // gone again, so that every load starts from the same cache.
        const auto& lightmaps = static_cast<scene::CQ3LevelMesh*>(mesh)->getLightmapTextures();
        for (u32 i = 0; i < lightmaps.size(); ++i)
            engine().driver->removeTexture(lightmaps[i]);
        mesh->drop();
    }
    if (file)
        file->drop();
    return triangles;
}

void compareLoad(benchmark::State& state, const char* name)
{
    static std::vector<std::pair<std::string, MapFiles>> prepared;
    const MapFiles* files = nullptr;
    for (const auto& p : prepared)
        if (p.first == name)
            files = &p.second;
    if (!files) {
        prepared.push_back({name, prepare(name)});
        files = &prepared.back().second;
    }
    if (files->level.empty()) {
        state.SkipWithError("openarena-081-maps, zip or unzip absent");
        return;
    }
    scene::CBSPMeshFileLoader loader(engine().smgr, engine().fs);
    u64 ours = 0, peer = 0;
    qbxbench::time_alternately(
        state, [&] { ours = loadOurs(&loader, files->level); }, [&] { peer = qbxbench::loadAssimp(files->archive); },
        "assimp");
    state.counters["triangles"] = benchmark::Counter(static_cast<double>(ours));
    state.counters["assimp_faces"] = benchmark::Counter(static_cast<double>(peer));
}

} // namespace

static void LoadLevel_ctf_inyard(benchmark::State& state)
{
    compareLoad(state, "ctf_inyard");
}
BENCHMARK(LoadLevel_ctf_inyard)->Unit(benchmark::kMillisecond);
QBX_RATIO_COUNTER("quake3_load_ctf_inyard", "LoadLevel_ctf_inyard", "ours/assimp", 0.5);

static void LoadLevel_oa_dm5(benchmark::State& state)
{
    compareLoad(state, "oa_dm5");
}
BENCHMARK(LoadLevel_oa_dm5)->Unit(benchmark::kMillisecond);
QBX_RATIO_COUNTER("quake3_load_oa_dm5", "LoadLevel_oa_dm5", "ours/assimp", 0.5);

// One stage of "deformvertexes wave" per frame over 10,000 vertices; the
// floor is copying the same buffer once.
static void DeformWave_10k(benchmark::State& state)
{
    Engine& e = engine();
    scene::CMeshBuffer<video::S3DVertex2TCoords>* buffer = new scene::CMeshBuffer<video::S3DVertex2TCoords>();
    for (u32 i = 0; i < 10000; ++i) {
        video::S3DVertex2TCoords v;
        v.Position = core::vector3df(static_cast<f32>(i % 100), static_cast<f32>(i / 100), 0.f);
        v.Normal = core::vector3df(0, 0, 1);
        v.TCoords = core::vector2df(static_cast<f32>(i % 100) * 0.01f, static_cast<f32>(i / 100) * 0.01f);
        buffer->Vertices.push_back(v);
    }
    for (u32 i = 0; i + 2 < 10000; i += 3)
        for (u32 k = 0; k < 3; ++k)
            buffer->Indices.push_back(static_cast<u16>(i + k));

    scene::quake3::SVarGroupList* list = new scene::quake3::SVarGroupList();
    list->groups.set_used(3);
    scene::quake3::SVariable wave;
    wave.name = "deformvertexes";
    wave.content = "wave 100 sin 0 2 0 0.5";
    list->groups[2].variables.push_back(wave);
    scene::quake3::SShader shader;
    shader.name = "bench/wave";
    shader.groupList = list;
    scene::CQuake3ShaderSceneNode* node = new scene::CQuake3ShaderSceneNode(nullptr, e.smgr, -1, e.fs, buffer, &shader);
    list->drop();

    std::vector<video::S3DVertex2TCoords> copy(buffer->Vertices.size());
    u32 frame = 0;
    qbxbench::time_alternately(
        state,
        [&] {
            node->OnAnimate(frame += 16);
            core::matrix4 texture;
            node->animate(2, texture);
            benchmark::DoNotOptimize(node->getDrawBuffer()->Vertices[9999].Position.Z);
        },
        [&] {
            std::memcpy(copy.data(), buffer->Vertices.const_pointer(), copy.size() * sizeof(copy[0]));
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        },
        "memcpy", 1e6, "us");
    node->drop();
    buffer->drop();
}
BENCHMARK(DeformWave_10k)->Unit(benchmark::kMicrosecond);
// A sine in double precision per vertex against a plain copy: within a
// few dozen copies of the buffer.
QBX_RATIO_COUNTER("quake3_deform_wave_10k", "DeformWave_10k", "ours/memcpy", 40);
