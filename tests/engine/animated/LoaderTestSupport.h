#ifndef QBX_TESTS_ANIMATED_LOADER_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_ANIMATED_LOADER_TEST_SUPPORT_H_INCLUDED

// A driver that notes the textures asked of it, a scene manager around it,
// and loading from bytes, for the skinned-mesh loader tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CNullDriver.h"
#include "FakeTexture.h"
#include "CSceneManager.h"
#include "IMeshLoader.h"
#include "IReadFile.h"
#include "MeshFixtureWriters.h"
#include "animated/CSkinnedMesh.h"

namespace loadertest
{

using namespace vdr;

//! Answers every texture name with a blank 2 x 2 texture of that name and
//! notes the names in order.
class TextureDriver : public video::CNullDriver
{
public:
    TextureDriver() : CNullDriver(nullptr, core::dimension2d<s32>(64, 64)) {}
    video::ITexture* getTexture(const c8* name) override
    {
        if (Adding) // addTexture asks for the name first
            return nullptr;
        Requested.push_back(name ? name : "");
        Options.push_back(getOption(video::EDO_CREATE_MIP_MAPS));
        if (video::ITexture* t = findTexture(name))
            return t;
        Adding = true;
        video::ITexture* t = addTexture(core::dimension2d<s32>(2, 2), name);
        Adding = false;
        return t;
    }
    video::ITexture* createDeviceDependentTexture(video::IImage*, const c8* name) override
    {
        return new (EMH_DEFAULT) vdrtest::FakeTexture(name, core::dimension2d<s32>(2, 2));
    }
    bool Adding = false;
    std::vector<std::string> Requested;
    //! The mip-map option at each request.
    std::vector<bool> Options;
};

//! A driver and a scene manager without a file system.
struct LoaderFixture : public ::testing::Test
{
    LoaderFixture()
        : driver(new (EMH_DEFAULT) TextureDriver()),
          smgr(new (EMH_DEFAULT) scene::CSceneManager(driver, nullptr, nullptr))
    {}
    ~LoaderFixture() override
    {
        smgr->drop();
        driver->drop();
    }

    //! The loader's mesh from the bytes under the name, or null.
    scene::CSkinnedMesh* load(scene::IMeshLoader& loader, const std::vector<uint8_t>& bytes, const char* name = "model")
    {
        io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), name, false);
        scene::IAnimatedMesh* mesh = loader.createMesh(file);
        file->drop();
        if (mesh)
            owned.push_back(mesh);
        return static_cast<scene::CSkinnedMesh*>(mesh);
    }

    void TearDown() override
    {
        for (scene::IAnimatedMesh* m : owned)
            m->drop();
    }

    TextureDriver* driver;
    scene::CSceneManager* smgr;
    std::vector<scene::IAnimatedMesh*> owned;
};

inline scene::SSkinMeshBuffer* buffer(scene::CSkinnedMesh* mesh, u32 i)
{
    return mesh->getMeshBuffers()[i];
}

} // namespace loadertest

#endif
