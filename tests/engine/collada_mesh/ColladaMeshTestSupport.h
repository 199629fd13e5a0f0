#ifndef QBX_COLLADA_MESH_TEST_SUPPORT_H_INCLUDED
#define QBX_COLLADA_MESH_TEST_SUPPORT_H_INCLUDED

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/bdaewriter/Bdae.h"
#include "CColladaDatabase.h"
#include "CMemoryReadFile.h"
#include "CResFileManager.h"
#include "LogRecorder.h"

namespace collada_mesh_test
{

using namespace vdr;

//! A scene-file cache without a device, and scene files loaded into it in
//! place from images the writer builds.
class SceneFileFixture : public ::testing::Test
{
protected:
    SceneFileFixture() : Cache(new (EMH_DEFAULT) collada::CResFileManager(nullptr)) {}
    ~SceneFileFixture() override { Cache->drop(); }

    //! The loaded file of the description, with the factory given; fails the
    //! test when it does not load.
    collada::CColladaDatabase open(const std::string& description, collada::CColladaFactory* factory = nullptr)
    {
        bdae::BuiltImage image;
        std::string error;
        EXPECT_TRUE(bdae::write(description, image, error)) << error;
        const std::string name = "mesh" + std::to_string(++Files) + ".bdae";
        c8* copy = new (EMH_DEFAULT) c8[image.bytes.size()];
        std::memcpy(copy, image.bytes.data(), image.bytes.size());
        io::IReadFile* file =
            new (EMH_DEFAULT) io::CMemoryReadFile(copy, static_cast<s32>(image.bytes.size()), name.c_str(), true);
        collada::CColladaDatabase db(file, true, factory);
        file->drop();
        EXPECT_NE(db.getRoot(), nullptr) << description;
        return db;
    }

    collada::CResFileManager* Cache;
    vdrtest::LogRecorder Log;
    int Files = 0;
};

} // namespace collada_mesh_test

#endif
