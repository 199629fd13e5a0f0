// The clip animator of a scene file and the track of each animation record.

#include <typeinfo>

#include "BuildTestSupport.h"
#include "CAnimationTracks.h"
#include "CSceneNodeAnimator.h"

namespace collada_build_test
{
namespace
{

using namespace vdr::collada::animation_track;

//! One animation of the channel type, with one float key.
std::string animation(int type, const std::string& id = "")
{
    // The sampler's input and output are indices into the sources that follow. The second source
    // is empty, which is enough here because the tests look at the class of the track and do not
    // evaluate it.
    return "{ id \"" + id + "\" channel { target \"t\" type " + std::to_string(type) +
           " } samplers [ { input 0 output 1 } ] sources [ { count 1 values [0] } { count 0 } ] }";
}

// Only the second image carries an animation of its own, nested in its list and not in the file's
// animations array. The first is a plain picture and adds no track.
const char* const TextureList = R"(images [ { id "plain" fileName "a.png" }
  { id "list" kind 1 list { animation { id "keys" channel { target "list" type 18 } samplers [ { input 0 output 1 } ]
      sources [ { count 1 times [0] } { count 1 } { count 1 fileNames ["a.png"] } ] } } } ])";

class AnimatorTest : public BuildTest
{
protected:
    // Writes the body to a file of that name and returns its animator, or null if the file has
    // nothing to animate. The caller owns the result and must drop it.
    CSceneNodeAnimator* animatorOf(const std::string& name, const std::string& body)
    {
        auto db = open(name, "{ version \"0,0,0,257\" " + body + " }");
        // The handle closes on return, so the animator has to keep the file's records alive by
        // itself.
        return db->constructAnimator();
    }

    static std::vector<const std::type_info*> trackTypes(const CSceneNodeAnimator* animator)
    {
        std::vector<const std::type_info*> out;
        // The cast only allows the call on a const animator. Dereferencing the track makes typeid
        // report its dynamic class instead of the base.
        for (s32 i = 0; i < const_cast<CSceneNodeAnimator*>(animator)->getTargetCount(); ++i)
            out.push_back(&typeid(*animator->getBinding(i).Track));
        return out;
    }
};

TEST_F(AnimatorTest, EachChannelTypeGetsItsTrackClass)
{
    // A null track marks a channel type for which no track is built. Several types may share a
    // class, as 1 and 10 both give a position track.
    const struct
    {
        int type;
        const std::type_info* track;
    } cases[] = {
        {1, &typeid(CPosition)},
        {10, &typeid(CPosition)},
        {2, &typeid(CPositionX)},
        {11, &typeid(CPositionX)},
        {3, &typeid(CPositionY)},
        {13, &typeid(CPositionZ)},
        {5, &typeid(CQuaternion)},
        {9, &typeid(CQuaternionAngle)},
        {15, &typeid(COffsetU)},
        {16, &typeid(COffsetV)},
        {17, &typeid(CWeight)},
        {19, &typeid(CLightColor)},
        {23, &typeid(CVisibility)},
        {24, &typeid(CLightColor4)},
        {46, &typeid(CLightColor4)},
        {25, &typeid(CTransparency)},
        {27, &typeid(CFloat)},
        {45, &typeid(CFloat)},
        {32, &typeid(CVector3d)},
        {38, &typeid(CVector3d)},
        {47, &typeid(CRotateUV)},
        {6, nullptr},
        {14, nullptr},
        {26, nullptr},
        {48, nullptr},
    };
    std::string list;
    // Records are written in table order, so row i of the table is animation i of the file. The id
    // is built from the type, which makes type 17 reachable as "a17".
    for (const auto& c : cases)
        list += animation(c.type, "a" + std::to_string(c.type)) + " ";
    auto db = open("tracks.bdae", "{ version \"0,0,0,257\" animations [ " + list + "] }");

    for (u32 i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        CAnimationTrack* track = db->constructAnimation(static_cast<s32>(i));
        // The null test has to come first, since typeid on a dereferenced null pointer throws.
        EXPECT_EQ(track ? &typeid(*track) : nullptr, cases[i].track) << "channel type " << cases[i].type;
        if (track) {
            // The same address is expected: the track refers to the record in the file and does
            // not copy it.
            EXPECT_EQ(&track->getAnimation(), db->getAnimation(static_cast<s32>(i)));
            track->drop();
        }
    }
    // Looking up by id must reach the same record as the index: "a17" has channel type 17, a
    // weight.
    CAnimationTrack* byId = db->constructAnimation("a17");
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(typeid(*byId), typeid(CWeight));
    byId->drop();
    EXPECT_EQ(db->constructAnimation("none"), nullptr);
}

TEST_F(AnimatorTest, AnimatorHoldsTheAnimationTracksThenTheTextureListsAndTheEvents)
{
    // Type 7 has no track and leaves no gap: three animation records give two bindings, and the
    // image list's track follows as the third.
    CSceneNodeAnimator* animator =
        animatorOf("all.bdae", "animations [ " + animation(1) + animation(7) + animation(25) + " ] " + TextureList +
                                   R"( events { keyCount 1 keyTimes [0] events [ { texts ["hit"] } ] })");
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(trackTypes(animator), (std::vector<const std::type_info*>{&typeid(CPosition), &typeid(CTransparency),
                                                                        &typeid(CImageFileList)}));
    ASSERT_NE(animator->getEventsManager(), nullptr);
    // Events get this callback by default, without the test setting one.
    EXPECT_EQ(animator->getEventsManager()->getCallback(), &FxEchoNotHandledEvents);
    EXPECT_EQ(animator->getEventsManager()->getKeyCount(), 1u);
    EXPECT_EQ(animator->getBinding(0).Track->getReferenceCount(), 1) << "the animator holds the only reference";
    animator->drop();
}

TEST_F(AnimatorTest, WhatGetsAnAnimator)
{
    // Events alone are enough for an animator, even with no targets to drive.
    CSceneNodeAnimator* events =
        animatorOf("events.bdae", R"(events { keyCount 1 keyTimes [5] events [ { texts ["x"] } ] })");
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->getTargetCount(), 0);
    EXPECT_NE(events->getEventsManager(), nullptr);
    events->drop();

    CSceneNodeAnimator* list = animatorOf("list.bdae", TextureList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(trackTypes(list), std::vector<const std::type_info*>{&typeid(CImageFileList)});
    EXPECT_EQ(list->getEventsManager(), nullptr);
    list->drop();

    // None of these three types has a track, yet an animator comes back with zero targets. So a
    // null check does not tell whether anything is animated.
    CSceneNodeAnimator* unsupported =
        animatorOf("none.bdae", "animations [ " + animation(6) + animation(7) + animation(8) + " ]");
    ASSERT_NE(unsupported, nullptr);
    EXPECT_EQ(unsupported->getTargetCount(), 0);
    unsupported->drop();

    // A picture with only a file name has no keys, and without animations or events the result is
    // null.
    EXPECT_EQ(animatorOf("still.bdae", R"(images [ { id "plain" fileName "a.png" } ])"), nullptr);

    CSceneNodeAnimator* missing = nullptr;
    printed([&] { missing = CColladaDatabase::constructAnimator("absent.bdae", &CColladaDatabase::DefaultFactory); });
    EXPECT_EQ(missing, nullptr);
    // Opens the file that animatorOf wrote earlier in this test. No handle is left with the
    // caller, so the animator alone must keep the file cached.
    printed([&] { list = CColladaDatabase::constructAnimator("list.bdae", &CColladaDatabase::DefaultFactory); });
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(cached("list.bdae")) << "the tracks read its records: it stays in the cache";
    list->drop();
}

} // namespace
} // namespace collada_build_test
