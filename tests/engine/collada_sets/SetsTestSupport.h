#ifndef QBX_SETS_TEST_SUPPORT_H_INCLUDED
#define QBX_SETS_TEST_SUPPORT_H_INCLUDED

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "lib/bdaewriter/Bdae.h"
#include "CAnimationSet.h"
#include "CColladaDatabase.h"
#include "CMemoryReadFile.h"
#include "CResFileManager.h"

namespace sets_test
{

using namespace vdr;

//! One animation of a description: target, channel type, key times and key
//! values (as the key layout of the type has them).
inline std::string animation(const std::string& id, const std::string& target, u32 type, const std::string& times,
                             u32 keys, const std::string& values)
{
    return "{ id \"" + id + "\" channel { target \"" + target + "\" type " + std::to_string(type) +
           " } samplers [ { interpolation 1 input 0 output 1 } ] sources [ { count " + std::to_string(keys) +
           " values [" + times + "] } { count " + std::to_string(keys) + " values [" + values + "] } ] }";
}

//! A visual scene with the nodes hip (at 1 2 3) and its child knee (turned
//! about z); further nodes may be given.
inline std::string skeleton(const std::string& sceneId, const std::string& more = "")
{
    return "visualScenes [ { id \"" + sceneId +
           "\" nodes [ { uid \"hip\" position [1 2 3] rotation [0 0 0 1] scale [1 1 1]"
           " children [ { uid \"knee\" position [0 -1 0] rotation [0 0 0.6 0.8] scale [1 1 1] } ] } " +
           more + " ] } ]";
}

//! A walk cycle: hip and knee animated from 0 to 1200 ms, in two clips.
inline std::string walkBody()
{
    return "animations [ " + animation("hipPos", "hip", 1, "0 1200", 2, "0 0 0 12 24 36") + " " +
           animation("kneeRot", "knee", 5, "0 1200", 2, "0 0 0 1 0 0 1 0") +
           " ] clips [ { name \"a\" start 0 end 600 } { name \"b\" start 600 end 1200 } ] " + skeleton("walkScene");
}

//! Scene files loaded from memory into one cache, each under its own name.
class Libraries
{
public:
    //! Loads the description body (without version) under the name.
    collada::CColladaDatabase add(const std::string& name, const std::string& body)
    {
        bdae::BuiltImage image;
        std::string error;
        EXPECT_TRUE(bdae::write("{ version \"0,0,0,257\" " + body + " }", image, error)) << error;
        c8* copy = new (EMH_DEFAULT) c8[image.bytes.size()];
        std::memcpy(copy, image.bytes.data(), image.bytes.size());
        io::IReadFile* file =
            new (EMH_DEFAULT) io::CMemoryReadFile(copy, static_cast<s32>(image.bytes.size()), name.c_str(), true);
        collada::CColladaDatabase db(file, nullptr);
        file->drop();
        EXPECT_NE(db.getRoot(), nullptr) << name;
        return db;
    }

    collada::CResFileManager cache{nullptr};
};

//! A set compiled from the libraries, in order; the test's reference.
inline collada::CAnimationSet* compiledSet(std::initializer_list<collada::CColladaDatabase> libraries)
{
    collada::CAnimationSet* set = new (EMH_DEFAULT) collada::CAnimationSet();
    for (const collada::CColladaDatabase& db : libraries)
        set->addAnimationLibrary(db);
    set->compile();
    return set;
}

//! Channel i's target id and type, as "hip/1".
inline std::string channelName(const collada::CAnimationSet& set, s32 i)
{
    const collada::SChannel* c = set.getChannel(i);
    return c ? std::string(c->Target.c_str()) + "/" + std::to_string(c->ChannelType.get()) : "none";
}

//! The walk library and a second one (the test's idle body) in one set.
class TwoLibrarySet : public ::testing::Test
{
protected:
    void load(const std::string& idleBody)
    {
        walk = std::make_unique<collada::CColladaDatabase>(libs.add("walk.bdae", walkBody()));
        idle = std::make_unique<collada::CColladaDatabase>(libs.add("idle.bdae", idleBody));
        set = compiledSet({*walk, *idle});
    }

    void TearDown() override
    {
        if (set)
            set->drop();
        walk.reset();
        idle.reset();
    }

    Libraries libs;
    std::unique_ptr<collada::CColladaDatabase> walk, idle;
    collada::CAnimationSet* set = nullptr;
};

} // namespace sets_test

#endif
