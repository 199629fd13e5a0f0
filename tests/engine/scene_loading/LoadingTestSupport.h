#ifndef QBX_TESTS_LOADING_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_LOADING_TEST_SUPPORT_H_INCLUDED

// A scene manager over the scene-file test device's folder, with a file
// system that counts what it opens, a mesh cache and mesh loaders of the
// tests' own.

#include <map>
#include <string>
#include <vector>

#include "../collada/ColladaTestSupport.h"
#include "../scene_nodes/NodeTestSupport.h"
#include "CFileSystem.h"
#include "IMeshLoader.h"
#include "IReadFile.h"

namespace loading_test
{

using namespace vdr;
using namespace vdr::scene;

//! Counts the files it is asked to open, by name.
class CountingFileSystem : public io::CFileSystem
{
public:
    io::IReadFile* createAndOpenFile(const c8* filename) override
    {
        ++Opened[filename];
        return io::CFileSystem::createAndOpenFile(filename);
    }
    std::map<std::string, int> Opened;
};

//! Accepts one extension; makes a one-buffer mesh from any file, or nothing
//! when told to fail. Notes the names it was asked about.
class TestLoader : public IMeshLoader
{
public:
    explicit TestLoader(const std::string& extension, bool fails = false) : Extension(extension), Fails(fails) {}

    bool isALoadableFileExtension(const c8* filename) const override
    {
        Asked.push_back(filename);
        const std::string name(filename);
        return name.size() >= Extension.size() &&
               name.compare(name.size() - Extension.size(), Extension.size(), Extension) == 0;
    }
    IAnimatedMesh* createMesh(io::IReadFile* file) override
    {
        ++Created;
        Position = file->getPos();
        if (Fails)
            return nullptr;
        SMesh* mesh = node_test::makeMesh({node_test::quad(0)});
        SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
        animated->addMesh(mesh);
        mesh->drop();
        return animated;
    }

    std::string Extension;
    bool Fails;
    mutable std::vector<std::string> Asked;
    int Created = 0;
    s32 Position = -1;
};

//! The scene-file device, a counting file system on its folder and a
//! manager with a test cache over both.
class LoadingTest : public collada_test::SceneFileTest
{
protected:
    void SetUp() override
    {
        SceneFileTest::SetUp();
        fs = new (EMH_DEFAULT) CountingFileSystem();
        cache = new (EMH_DEFAULT) node_test::TestMeshCache();
        smgr = new (EMH_DEFAULT) CSceneManager(driver(), fs, nullptr, cache);
    }
    void TearDown() override
    {
        smgr->drop();
        cache->drop();
        fs->drop();
        SceneFileTest::TearDown();
    }

    CountingFileSystem* fs = nullptr;
    node_test::TestMeshCache* cache = nullptr;
    CSceneManager* smgr = nullptr;
};

} // namespace loading_test

#endif
