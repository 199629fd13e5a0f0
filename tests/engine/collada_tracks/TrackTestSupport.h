#ifndef QBX_TRACK_TEST_SUPPORT_H_INCLUDED
#define QBX_TRACK_TEST_SUPPORT_H_INCLUDED

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/bdaewriter/Bdae.h"
#include "CColladaDatabase.h"
#include "CMemoryReadFile.h"
#include "CResFileManager.h"
#include "ISceneNode.h"

namespace tracks_test
{

using namespace vdr;

//! One animation of a description: channel type, key times and key values
//! (numbers as the key layout of the type has them).
inline std::string animation(const std::string& id, u32 type, const std::string& times, u32 keys,
                             const std::string& values, u32 interpolation = 1)
{
    return "{ id \"" + id + "\" channel { target \"t\" type " + std::to_string(type) +
           " } samplers [ { interpolation " + std::to_string(interpolation) +
           " input 0 output 1 } ] sources [ { count " + std::to_string(keys) + " values [" + times + "] } { count " +
           std::to_string(keys) + " values [" + values + "] } ] }";
}

//! A scene file in memory, loaded through a cache that has no device (no
//! textures are found for its images).
class TrackFile
{
public:
    //! The factory builds the file's objects; tests of single tracks need none.
    explicit TrackFile(const std::string& body, collada::CColladaFactory* factory = nullptr)
    {
        bdae::BuiltImage image;
        std::string error;
        const std::string description = "{ version \"0,0,0,257\" " + body + " }";
        EXPECT_TRUE(bdae::write(description, image, error)) << error;
        c8* copy = new (EMH_DEFAULT) c8[image.bytes.size()];
        std::memcpy(copy, image.bytes.data(), image.bytes.size());
        io::IReadFile* file =
            new (EMH_DEFAULT) io::CMemoryReadFile(copy, static_cast<s32>(image.bytes.size()), "tracks.bdae", true);
        db = std::make_unique<collada::CColladaDatabase>(file, factory);
        file->drop();
    }

    ~TrackFile() { db.reset(); }

    collada::SAnimation& operator[](const char* id) const
    {
        collada::SAnimation* a = db->getAnimation(id);
        EXPECT_NE(a, nullptr) << id;
        return *a;
    }

    collada::CResFileManager cache{nullptr};
    std::unique_ptr<collada::CColladaDatabase> db;
};

//! A node that notes every setVisible call.
struct VisibilityNode : public scene::ISceneNode
{
    VisibilityNode() : ISceneNode(-1) {}
    void render(void*) override {}
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    void setVisible(bool visible) override
    {
        Calls.push_back(visible);
        ISceneNode::setVisible(visible);
    }
    core::aabbox3df Box;
    std::vector<bool> Calls;
};

inline void expectQuaternion(const core::quaternion& q, f32 x, f32 y, f32 z, f32 w, f32 tolerance = 1e-5f)
{
    EXPECT_NEAR(q.X, x, tolerance);
    EXPECT_NEAR(q.Y, y, tolerance);
    EXPECT_NEAR(q.Z, z, tolerance);
    EXPECT_NEAR(q.W, w, tolerance);
}

} // namespace tracks_test

#endif
