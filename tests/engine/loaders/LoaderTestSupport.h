#ifndef QBX_TESTS_LOADER_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_LOADER_TEST_SUPPORT_H_INCLUDED

// A scene manager over a fresh temporary folder, with a driver whose
// textures keep their images in memory, and helpers to write files there
// and load them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../driver/DriverTestSupport.h"
#include "CFileSystem.h"
#include "CMeshBuffer.h"
#include "CSceneManager.h"
#include "IAnimatedMesh.h"
#include "IAttributes.h"
#include "IMeshLoader.h"
#include "IReadFile.h"
#include "LogRecorder.h"

namespace loader_test
{

using namespace vdr;
using namespace vdr::scene;

//! Little-endian fields appended to a byte string.
struct Bytes
{
    std::string s;
    Bytes& u8(u32 v)
    {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& u16(u32 v) { return u8(v).u8(v >> 8); }
    Bytes& u32v(u32 v) { return u16(v).u16(v >> 16); }
    Bytes& f32(f32 f)
    {
        u32 v;
        std::memcpy(&v, &f, 4);
        return u32v(v);
    }
    Bytes& text(const std::string& t)
    {
        s += t;
        s.push_back('\0');
        return *this;
    }
    Bytes& raw(const std::string& t)
    {
        s += t;
        return *this;
    }
};

//! The counts of a loaded mesh's first frame.
struct Counts
{
    u32 buffers = 0;
    u64 vertices = 0;
    u64 triangles = 0;
};

inline Counts countsOf(IAnimatedMesh* mesh)
{
    Counts c;
    IMesh* m = mesh ? mesh->getMesh(0) : nullptr;
    if (!m)
        return c;
    c.buffers = m->getMeshBufferCount();
    for (u32 i = 0; i < c.buffers; ++i) {
        c.vertices += m->getMeshBuffer(i)->getVertexCount();
        c.triangles += m->getMeshBuffer(i)->getIndexCount() / 3;
    }
    return c;
}

//! The pixel of a texture made by the test driver, as 0xAARRGGBB.
inline u32 texel(video::ITexture* texture, s32 x, s32 y)
{
    drvtest::CpuTexture* t = dynamic_cast<drvtest::CpuTexture*>(texture);
    if (!t || !t->Image)
        return 0;
    return t->Image->getPixel(static_cast<u32>(x), static_cast<u32>(y)).color;
}

class LoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/qbx-loaders-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs = new (EMH_DEFAULT) io::CFileSystem();
        driver = new (EMH_DEFAULT) drvtest::RecordingDriver(fs);
        smgr = new (EMH_DEFAULT) CSceneManager(driver, fs, nullptr, nullptr);
    }
    void TearDown() override
    {
        smgr->drop();
        driver->drop();
        fs->drop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(path(name), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }
    //! Loads through the scene manager; the mesh cache keeps the mesh.
    IAnimatedMesh* load(const std::string& name) { return smgr->getMesh(path(name).c_str()); }
    //! Loads through one loader; the caller drops the result.
    static IAnimatedMesh* loadWith(IMeshLoader* loader, io::IFileSystem* fs, const std::string& file)
    {
        io::IReadFile* f = fs->createAndOpenFile(file.c_str());
        if (!f)
            return nullptr;
        IAnimatedMesh* mesh = loader->createMesh(f);
        f->drop();
        return mesh;
    }
    //! Loads in-memory bytes under a name through one loader.
    IAnimatedMesh* loadBytes(IMeshLoader* loader, const std::string& bytes, const std::string& name)
    {
        io::IReadFile* f =
            fs->createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), path(name).c_str(), false);
        IAnimatedMesh* mesh = loader->createMesh(f);
        f->drop();
        return mesh;
    }

    vdrtest::LogRecorder log;
    std::string dir;
    io::CFileSystem* fs = nullptr;
    drvtest::RecordingDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
};

//! Releases a mesh a loader handed out.
struct Dropper
{
    explicit Dropper(IAnimatedMesh* m) : mesh(m) {}
    ~Dropper()
    {
        if (mesh)
            mesh->drop();
    }
    IAnimatedMesh* mesh;
};

} // namespace loader_test

#endif
