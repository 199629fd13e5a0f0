#ifndef QBX_TESTS_QUAKE3_TEST_SUPPORT_H
#define QBX_TESTS_QUAKE3_TEST_SUPPORT_H

// A scene manager over the recording driver whose working folder is a fresh
// temporary one, so that scripts and textures written there are found under
// their level paths ("scripts/x.shader", "textures/base/wall.tga").

#include "../loaders/LoaderTestSupport.h"
#include "LevelFileWriter.h"
#include "quake3/CQ3LevelMesh.h"

#include <unistd.h>

namespace q3test
{

//! A 2 x 2 uncompressed 32-bit TGA of one colour.
inline std::string tga(vdr::u8 r, vdr::u8 g, vdr::u8 b, vdr::u8 a = 255)
{
    std::string s(18, '\0');
    s[2] = 2;
    s[12] = 2;
    s[14] = 2;
    s[16] = 32;
    s[17] = 8;
    for (int i = 0; i < 4; ++i)
        s += std::string{static_cast<char>(b), static_cast<char>(g), static_cast<char>(r), static_cast<char>(a)};
    return s;
}

inline std::string name64(const std::string& name)
{
    std::string s = name.substr(0, 64);
    s.resize(64, '\0');
    return s;
}

inline std::string textureRecord(const std::string& name)
{
    return name64(name) + std::string(8, '\0');
}

inline std::string vertexRecord(vdr::f32 x, vdr::f32 y, vdr::f32 z, const vdr::u8 (&rgba)[4] = {255, 255, 255, 255},
                                vdr::f32 u = 0.f, vdr::f32 v = 0.f)
{
    std::string s;
    for (vdr::f32 f : {x, y, z, u, v, 0.f, 0.f, 0.f, 0.f, 1.f})
        putF32(s, f);
    s.append(reinterpret_cast<const char*>(rgba), 4);
    return s;
}

inline std::string meshVerts(std::initializer_list<vdr::s32> values)
{
    std::string s;
    for (vdr::s32 v : values)
        putU32(s, static_cast<vdr::u32>(v));
    return s;
}

//! A level of one triangle with the texture "textures/base/a".
inline std::string smallLevel()
{
    using namespace vdr::scene;
    std::vector<std::string> lumps(17);
    lumps[kTextures] = textureRecord("textures/base/a");
    lumps[kVertices] = vertexRecord(0, 0, 0) + vertexRecord(8, 0, 0) + vertexRecord(0, 8, 0);
    lumps[kMeshVerts] = meshVerts({0, 1, 2});
    lumps[kFaces] = faceRecord(0, Polygon, 0, 3, 0, 3, -1, 0, 0);
    return levelFile(lumps);
}

class Quake3SceneTest : public loader_test::LoaderTest
{
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        char* cwd = getcwd(nullptr, 0);
        oldDir = cwd;
        std::free(cwd);
        ASSERT_TRUE(fs->changeWorkingDirectoryTo(dir.c_str()));
    }
    void TearDown() override
    {
        // A test that skipped before setting up has nothing to undo.
        if (!fs)
            return;
        fs->changeWorkingDirectoryTo(oldDir.c_str());
        LoaderTest::TearDown();
    }
    //! Writes a file under a relative level path, making its folders.
    void put(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        write(name, bytes);
    }
    std::string oldDir;
};

//! Level bytes loaded as dir/level.bsp, either build; the mesh is the test's.
class Quake3LevelTest : public Quake3SceneTest
{
protected:
    vdr::scene::CQ3LevelMesh* loadLevel(const std::string& bytes, bool older = false)
    {
        using namespace vdr;
        scene::CQ3LevelMesh* mesh = new (EMH_DEFAULT) scene::CQ3LevelMesh(fs, smgr);
        io::IReadFile* file =
            fs->createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), path("level.bsp").c_str(), false);
        loaded = mesh->loadFile(file, older);
        file->drop();
        return mesh;
    }
    bool loaded = false;
};

} // namespace q3test

#endif
