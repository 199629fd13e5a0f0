#ifndef QBX_ANIM_TEST_SUPPORT_H_INCLUDED
#define QBX_ANIM_TEST_SUPPORT_H_INCLUDED

#include <gtest/gtest.h>

#include <string>

#include "../collada_tracks/TrackTestSupport.h"
#include "CColladaFactory.h"

namespace anim_test
{

using namespace vdr;

//! A scene file written from a description (the version is added), loaded
//! with the default factory. Its name, and so its scene root's UID, is
//! "tracks.bdae".
class AnimFile : public tracks_test::TrackFile
{
public:
    explicit AnimFile(const std::string& body) : TrackFile(body, &collada::CColladaDatabase::DefaultFactory)
    {
        EXPECT_NE(db->getRoot(), nullptr) << body;
    }

    collada::SCollada& root() const { return *db->getRoot(); }
    collada::SLibraryAnimationClips* clips() const { return db->getAnimationClipLibrary(); }
};

//! One animation of a description on a target: channel type, key times and
//! key values as the type lays them out.
inline std::string animation(const std::string& id, const std::string& target, int type, const std::string& times,
                             const std::string& values, int subIndex = 0)
{
    int keys = 0;
    for (size_t i = 0; i < times.size(); ++i)
        if (times[i] != ' ' && (i == 0 || times[i - 1] == ' '))
            ++keys;
    return "{ id \"" + id + "\" channel { target \"" + target + "\" type " + std::to_string(type) + " subIndex " +
           std::to_string(subIndex) + " } samplers [ { interpolation 1 input 0 output 1 } ] sources [ { count " +
           std::to_string(keys) + " values [" + times + "] } { count " + std::to_string(keys) + " values [" + values +
           "] } ] }";
}

} // namespace anim_test

#endif
