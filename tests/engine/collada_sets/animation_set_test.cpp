/*
 * Compiles animation sets from small scene files built in memory, then checks which channels
 * survive, what each library supplies for them and which times it reports. Libraries::add turns a
 * text body into a database, and compiledSet adds the databases in order and compiles the set.
 * Bindings are numbered library by library: the record is the library index times the channel
 * count, plus the channel index. Each test declares its Libraries first, so the cache outlives the
 * databases, and drops its set at the end.
 */
#include "SetsTestSupport.h"

namespace sets_test
{
namespace
{

using collada::CAnimationSet;

// idle: hip animated, knee at rest; the tail exists only here.
std::string idleBody()
{
    // The hip animation comes first and runs from 100 to 900, while the tail starts at 0. The
    // times test relies on this: a start of 100 shows that the tail's keys are not counted in.
    return "animations [ " + animation("hipPos", "hip", 1, "100 900", 2, "10 0 0 10 80 0") + " " +
           animation("tailPos", "tail", 1, "0 100", 2, "0 0 0 1 1 1") +
           " ] events { keyCount 1 keyTimes [300] events [ { texts [\"blink\"] } ] } " +
           skeleton("idleScene", "{ uid \"tail\" }");
}

TEST(AnimationSet, CompileKeepsTheChannelsEveryLibraryCanDriveAndBindsEachLibrary)
{
    Libraries libs;
    collada::CColladaDatabase walk = libs.add("walk.bdae", walkBody());
    collada::CColladaDatabase idle = libs.add("idle.bdae", idleBody());
    CAnimationSet* set = compiledSet({walk, idle});

    // The tail is animated by idle only and walk has no node for it.
    ASSERT_EQ(set->getAnimatedTrackCount(), 2);
    EXPECT_EQ(channelName(*set, 0), "hip/1");
    EXPECT_EQ(channelName(*set, 1), "knee/5");
    EXPECT_EQ(set->getAnimationCount(), 2);
    EXPECT_EQ(set->getAnimationTrackEx(0), collada::CColladaDatabase::getAnimationTrackEx(set->getChannel(0)));
    // Channel 1 is the knee's rotation, whose keys are four f32 values, so 4 * 4 = 16 bytes.
    EXPECT_EQ(set->getAnimationTrackEx(1)->getValueSize(), 16);

    // Two channels in two libraries give four records. Record 3 is 1 * 2 + 1, the knee in idle,
    // which has no animation there and falls back to its rest value.
    struct Expected
    {
        s32 record;
        s32 kind;
        collada::CColladaDatabase* library;
        const char* animation;
        const char* restOf;
        u32 restType;
    } const table[] = {
        {0, CAnimationSet::SBinding::ANIMATED, &walk, "hipPos", "hip", 1},
        {1, CAnimationSet::SBinding::ANIMATED, &walk, "kneeRot", "knee", 5},
        {2, CAnimationSet::SBinding::ANIMATED, &idle, "hipPos", "hip", 1},
        {3, CAnimationSet::SBinding::REST_VALUE, &idle, nullptr, "knee", 5},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.record);
        const CAnimationSet::SBinding* b = set->getBinding(e.record);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Kind, e.kind);
        EXPECT_EQ(b->Animation, e.animation ? e.library->getAnimation(e.animation) : nullptr);
        void* rest = nullptr;
        // The expected rest value comes from the library itself and is compared by address, so a
        // binding has to point at the same data and not at an equal copy. Animated records carry
        // one too.
        e.library->getDefaultValue(e.restOf, static_cast<s32>(e.restType), &rest, 0);
        // Keeps two null pointers from passing as a match.
        EXPECT_NE(rest, nullptr);
        EXPECT_EQ(b->DefaultValue, rest);
    }
    // Valid records run from 0 to 3; an index just outside either end answers null.
    EXPECT_EQ(set->getBinding(4), nullptr);
    EXPECT_EQ(set->getBinding(-1), nullptr);
    set->drop();
}

TEST(AnimationSet, ACompatibleAnimationOfAnotherTypeDrivesTheChannel)
{
    Libraries libs;
    collada::CColladaDatabase walk = libs.add("walk.bdae", walkBody());
    // Moves the hip along x only: a position channel all the same.
    collada::CColladaDatabase sway = libs.add(
        "sway.bdae", "animations [ " + animation("hipX", "hip", 2, "0 50", 2, "4 5") + " ] " + skeleton("swayScene"));
    CAnimationSet* set = compiledSet({walk, sway});

    // hip/2 is a channel of its own, which walk's hip/1 animation can drive.
    ASSERT_EQ(set->getAnimatedTrackCount(), 3);
    EXPECT_EQ(channelName(*set, 2), "hip/2");
    // With three channels, record 2 is walk's entry for hip/2 and record 3 is sway's entry for
    // channel 0, hip/1. The two checks thus cover both directions: type 1 driving type 2, and type
    // 2 driving type 1.
    EXPECT_EQ(set->getBinding(2)->Animation, walk.getAnimation("hipPos"));
    EXPECT_EQ(set->getBinding(3)->Animation, sway.getAnimation("hipX"));
    EXPECT_EQ(set->getBinding(3)->Kind, CAnimationSet::SBinding::ANIMATED);
    set->drop();
}

TEST(AnimationSet, TheSameFileTwiceGivesTwoLibrariesOverOneChannelList)
{
    Libraries libs;
    collada::CColladaDatabase walk = libs.add("walk.bdae", walkBody());
    // Counted while the walk handle is already alive, so later differences come from the set
    // alone.
    const s32 references = walk.getResFile()->getReferenceCount();

    CAnimationSet* set = new (EMH_DEFAULT) CAnimationSet();
    EXPECT_EQ(set->addAnimationLibrary(walk), 0);
    EXPECT_EQ(set->addAnimationLibrary(walk), 1);
    // Each add takes a reference of its own, even for a file that the set already holds.
    EXPECT_EQ(walk.getResFile()->getReferenceCount(), references + 2);
    set->compile();

    ASSERT_EQ(set->getAnimatedTrackCount(), 2);
    for (s32 j = 0; j < 2; ++j) {
        // With two channels, 2 + j is the second library's record for channel j.
        EXPECT_EQ(set->getBinding(j)->Animation, set->getBinding(2 + j)->Animation);
        EXPECT_EQ(set->getBinding(j)->DefaultValue, set->getBinding(2 + j)->DefaultValue);
    }
    // An equal channel answers its index and changes nothing.
    EXPECT_EQ(set->addAnimation(walk.getAnimation("kneeRot")), 1);
    EXPECT_EQ(set->addAnimation(nullptr), -1);
    // The refusal leaves the channel in place, as the unchanged count below confirms.
    EXPECT_FALSE(set->remAnimation(walk.getAnimation("kneeRot")));
    EXPECT_EQ(set->getAnimatedTrackCount(), 2);

    set->drop();
    // Dropping the set gives back both references.
    EXPECT_EQ(walk.getResFile()->getReferenceCount(), references);
}

TEST(AnimationSet, LibraryTimesComeFromTheFirstAnimation)
{
    Libraries libs;
    collada::CColladaDatabase walk = libs.add("walk.bdae", walkBody());
    collada::CColladaDatabase idle = libs.add("idle.bdae", idleBody());
    collada::CColladaDatabase pose = libs.add("pose.bdae", skeleton("poseScene"));
    // Key times far apart: the length saturates instead of wrapping.
    collada::CColladaDatabase wide = libs.add(
        "wide.bdae", "animations [ " + animation("w", "hip", 1, "-2000000000 2000000000", 2, "0 0 0 1 1 1") + " ]");
    // The order here fixes the library indices in the table: walk 0, idle 1, pose 2, wide 3.
    CAnimationSet* set = compiledSet({walk, idle, pose, wide});

    // Length is end minus start, as in 900 - 100 = 800 for idle. For wide the difference is
    // 4000000000, above the s32 maximum, so 0x7fffffff is expected. Library 2 has no animations
    // and library 9 does not exist; both answer zeros.
    struct
    {
        s32 library, start, end, length;
    } const table[] = {
        {0, 0, 1200, 1200}, {1, 100, 900, 800}, {2, 0, 0, 0}, {3, -2000000000, 2000000000, 0x7fffffff}, {9, 0, 0, 0},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.library);
        EXPECT_EQ(set->getAnimationStart(e.library), e.start);
        EXPECT_EQ(set->getAnimationEnd(e.library), e.end);
        EXPECT_EQ(set->getAnimationLength(e.library), e.length);
    }
    // A library without animations still keeps its place, so the indices after it do not shift.
    EXPECT_EQ(set->getDatabase(2)->getResFile(), pose.getResFile());
    EXPECT_EQ(set->getDatabase(4), nullptr);
    set->drop();
}

} // namespace
} // namespace sets_test
