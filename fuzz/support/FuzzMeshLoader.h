// One scene manager for the whole run over a null driver whose textures only
// know their size, a temporary folder for files that a mesh names beside
// itself, and the loading of fuzz input through one loader.
#ifndef QBX_FUZZ_MESH_LOADER_H_INCLUDED
#define QBX_FUZZ_MESH_LOADER_H_INCLUDED

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CFileSystem.h"
#include "CSceneManager.h"
#include "IAnimatedMesh.h"
#include "IMeshLoader.h"
#include "IReadFile.h"
#include "meshinfo/SizeTextureDriver.h"

namespace fuzzmesh
{

using namespace vdr;

struct Context
{
    Context()
    {
        char tmpl[] = "/tmp/qbx-fuzz-mesh-XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        fs = new (EMH_DEFAULT) io::CFileSystem();
        driver = new (EMH_DEFAULT) meshinfo::SizeTextureDriver(fs);
        smgr = new (EMH_DEFAULT) scene::CSceneManager(driver, fs, nullptr, nullptr);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    void write(const std::string& name, const uint8_t* data, size_t size) const
    {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string dir;
    io::CFileSystem* fs;
    meshinfo::SizeTextureDriver* driver;
    scene::CSceneManager* smgr;
};

inline Context& context()
{
    static Context c;
    return c;
}

//! Hands the bytes to the loader as a file of the given name in the folder,
//! then touches every buffer of the result.
inline void load(scene::IMeshLoader* loader, const uint8_t* data, size_t size, const std::string& name)
{
    Context& c = context();
    io::IReadFile* file = c.fs->createMemoryReadFile(data, static_cast<s32>(size), c.path(name).c_str(), false);
    if (!file)
        return;
    scene::IAnimatedMesh* mesh = loader->createMesh(file);
    file->drop();
    if (!mesh)
        return;
    scene::IMesh* m = mesh->getFrameCount() ? mesh->getMesh(0) : nullptr;
    for (u32 b = 0; m && b < m->getMeshBufferCount(); ++b) {
        scene::IMeshBuffer* mb = m->getMeshBuffer(b);
        volatile u32 sum = 0;
        for (u32 i = 0; i < mb->getIndexCount(); ++i) {
            // Every index must name a vertex.
            if (mb->getIndices()[i] >= mb->getVertexCount())
                std::abort();
            sum += mb->getIndices()[i];
        }
    }
    mesh->drop();
}

} // namespace fuzzmesh

#endif
