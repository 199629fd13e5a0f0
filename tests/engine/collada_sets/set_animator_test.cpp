/*
 * Exercises the animator that plays one library of a compiled set at a time and writes its values
 * to bound targets. The fixture binds a hip vector and a knee quaternion by track index, then
 * drives time through applyAnimationValues or computeAnimationValues. The first pass latches the
 * timeline, so later results depend on the time elapsed since then and not on the absolute time
 * passed in. Further tests bind to real scene nodes and check how rest values from a file are
 * converted for tracks the current library does not animate.
 */
#include "SetsTestSupport.h"

#include <cmath>
#include <vector>

#include "CColladaSceneNode.h"
#include "CSceneNodeAnimatorSet.h"
#include "CTimelineController.h"
#include "SMaterial.h"

namespace sets_test
{
namespace
{

using collada::CSceneNodeAnimatorSet;
using core::quaternion;
using core::vector3df;

// No clips: plays the keys of its first animation; knee only at rest.
std::string idleWithEventsBody()
{
    // The hip's Y climbs from 0 to 80 between 100 and 900 ms, a tenth of a unit per millisecond,
    // and the event lies at 300 ms, inside that range.
    return "animations [ " + animation("hipPos", "hip", 1, "100 900", 2, "10 0 0 10 80 0") +
           " ] events { keyCount 1 keyTimes [300] events [ { texts [\"blink\"] } ] } " + skeleton("idleScene");
}

struct Events
{
    // A plain function pointer cannot carry state, so the recorder comes back through the user
    // pointer. Each entry joins the name with the delay, for example "blink@50".
    static void note(const collada::STriggeredEvent& e, void* self)
    {
        static_cast<Events*>(self)->seen.push_back(std::string(e.Event) + "@" + std::to_string(e.Delay));
    }
    std::vector<std::string> seen;
};

void expectVector(const vector3df& v, f32 x, f32 y, f32 z)
{
    EXPECT_NEAR(v.X, x, 1e-4f);
    EXPECT_NEAR(v.Y, y, 1e-4f);
    EXPECT_NEAR(v.Z, z, 1e-4f);
}

class SetAnimator : public TwoLibrarySet
{
protected:
    void SetUp() override
    {
        load(idleWithEventsBody());
        // A failed assertion leaves SetUp early with no animator made. TearDown still runs then,
        // hence its null check.
        ASSERT_EQ(set->getAnimatedTrackCount(), 2);
        animator = new (EMH_DEFAULT) CSceneNodeAnimatorSet(set);
        animator->setTarget(0, &hip);
        animator->setTarget(1, &knee);
    }

    void TearDown() override
    {
        if (animator)
            animator->drop();
        TwoLibrarySet::TearDown();
    }

    collada::CTimelineController* timeline()
    {
        // Gives null when no controller is set or it is of another type, so tests assert on it
        // before relying on it.
        return dynamic_cast<collada::CTimelineController*>(animator->getTimelineCtrl());
    }

    CSceneNodeAnimatorSet* animator = nullptr;
    vector3df hip;
    quaternion knee;
};

TEST_F(SetAnimator, StartsOnTheFirstClipOfLibraryZero)
{
    // One reference belongs to the fixture and one to the animator.
    EXPECT_EQ(set->getReferenceCount(), 2);
    EXPECT_EQ(animator->getTargetCount(), 2);
    EXPECT_EQ(animator->getTargetsSize(), 28);
    EXPECT_STREQ(animator->getBindURI(1), "knee");
    EXPECT_EQ(animator->getAnimationCount(), 2);
    EXPECT_STREQ(animator->getAnimationVisualSceneID(1), "idleScene");
    // The set holds two libraries, so index 2 is the first one past the end.
    EXPECT_EQ(animator->getAnimationVisualSceneID(2), nullptr);

    ASSERT_NE(timeline(), nullptr);
    EXPECT_EQ(timeline()->getClipLibrary(), &walk->getRoot()->Clips);
    EXPECT_EQ(timeline()->getCurrentClipIndex(), 0);
    EXPECT_EQ(timeline()->getEnd(), 600);
    // The length covers the library's whole 1200 ms, although the current clip ends at 600.
    EXPECT_EQ(animator->getLength(), 1200);
    EXPECT_EQ(animator->getEventsManager(), nullptr);

    animator->animateNode(nullptr, 5000); // latches the timeline at 0
    animator->applyAnimationValues(5300);
    // 5300 is 300 ms after the latch at 5000, and walk moves the hip by (1, 2, 3) per 100 ms.
    expectVector(hip, 3, 6, 9);
}

TEST_F(SetAnimator, SwitchingLibraryKeepsTheTargetsAndRestartsTheTimeline)
{
    Events events;
    animator->setEventsCallback(&Events::note, &events);
    animator->setAnimationClip(1);
    // Gives the timeline a running state on another clip, so that the switch below has something
    // to reset.
    animator->applyAnimationValues(1000);

    // idle has no clip: the key range of its first animation, and its events.
    animator->setCurrentAnimation(1);
    EXPECT_EQ(animator->getCurrentAnimation(), 1);
    EXPECT_EQ(timeline()->getClipLibrary(), nullptr);
    EXPECT_EQ(timeline()->getStart(), 100);
    EXPECT_EQ(timeline()->getEnd(), 900);
    EXPECT_EQ(timeline()->CurrentTime, 100);
    EXPECT_EQ(animator->getLength(), 800);
    ASSERT_NE(animator->getEventsManager(), nullptr);

    animator->applyAnimationValues(1250); // latches at the range's start
    expectVector(hip, 10, 0, 0);
    EXPECT_EQ(knee, quaternion(0, 0, 0.6f, 0.8f)); // idle's rest rotation
    EXPECT_TRUE(events.seen.empty());

    // A channel at rest gets its rest value again every pass.
    knee = quaternion(1, 0, 0, 0);
    // 250 ms after the latch the timeline stands at 100 + 250 = 350. The hip's Y is therefore 250
    // * 0.1 = 25, and the event at 300 was passed 50 ms ago.
    animator->applyAnimationValues(1500);
    expectVector(hip, 10, 25, 0);
    EXPECT_EQ(knee, quaternion(0, 0, 0.6f, 0.8f));
    EXPECT_EQ(events.seen, std::vector<std::string>{"blink@50"});

    // Back on walk: its first clip again, from its start.
    animator->setCurrentAnimation(0);
    EXPECT_EQ(timeline()->getCurrentClipIndex(), 0);
    EXPECT_EQ(timeline()->CurrentTime, 0);
    EXPECT_EQ(animator->getEventsManager(), nullptr);
    // The clip is already at 100 ms here, not at its start: time runs on from the previous pass at
    // 1500, unlike after the switch to idle, where the first pass only latched.
    animator->applyAnimationValues(1600);
    expectVector(hip, 1, 2, 3);
    EXPECT_NEAR(knee.Z, std::sin(0.5f * 3.1415927f * 100.f / 1200.f), 1e-4f);
}

TEST_F(SetAnimator, WithoutTimelineTheTimeWrapsAtTheLength)
{
    animator->setTimelineCtrl(nullptr);
    // 2500 is two full lengths of 1200 plus 100 ms.
    animator->computeAnimationValues(2500);
    expectVector(hip, 1, 2, 3);
}

TEST_F(SetAnimator, ALibraryOutsideTheSetPlaysNothing)
{
    animator->setCurrentAnimation(7);
    EXPECT_EQ(animator->getLength(), 0);
    // A marker value: with nothing playing, neither call may write to the bound targets.
    hip = vector3df(5, 5, 5);
    animator->applyAnimationValues(100);
    animator->computeAnimationValues(200);
    expectVector(hip, 5, 5, 5);

    animator->setCurrentAnimation(1);
    animator->applyAnimationValues(300);
    // The animator recovers and latches at the start of idle's range. Taking 300 as the animation
    // time itself would give a Y of 20.
    expectVector(hip, 10, 0, 0);
}

TEST(SetAnimatorScene, BindsToTheNodesOfTheSceneItIsAttachedTo)
{
    Libraries libs;
    collada::CColladaDatabase walk = libs.add("walk.bdae", walkBody());
    collada::CColladaDatabase idle = libs.add("idle.bdae", idleWithEventsBody());
    collada::CAnimationSet* set = compiledSet({walk, idle});

    collada::CSceneNode* root = new (EMH_DEFAULT) collada::CSceneNode(walk, nullptr);
    collada::CSceneNode* hipNode = new (EMH_DEFAULT) collada::CSceneNode(walk, walk.getNode("hip"));
    collada::CSceneNode* kneeNode = new (EMH_DEFAULT) collada::CSceneNode(walk, walk.getNode("knee"));
    root->addChild(hipNode);
    hipNode->addChild(kneeNode);

    CSceneNodeAnimatorSet* animator = new (EMH_DEFAULT) CSceneNodeAnimatorSet(set);
    // The nodes are built from walk while the values come from idle, so binding has to go by the
    // nodes' names and not by the library they came from.
    animator->setCurrentAnimation(1);
    root->addAnimator(animator);
    animator->animateNode(root, 0);
    EXPECT_EQ(hipNode->getPosition(), vector3df(10, 0, 0));
    EXPECT_EQ(kneeNode->getRotation(), quaternion(0, 0, 0.6f, 0.8f));

    // The set and the nodes are reference counted: each drop below gives back the reference from
    // creation, and the parents keep their children until root itself goes.
    root->removeAnimator(animator);
    animator->drop();
    set->drop();
    kneeNode->drop();
    hipNode->drop();
    root->drop();
}

// Light and material colours lie in the file as bytes R, G, B, A and the
// opacity as one float; the tracks hold float colours, a 0xAARRGGBB word
// and a whole material.
TEST(SetAnimatorRestValues, ColoursAndOpacityAreConvertedToTheTrackValues)
{
    Libraries libs;
    collada::CColladaDatabase fade =
        libs.add("fade.bdae", "animations [ " + animation("diffuse", "fx", 24, "0 100", 2, "1 2 3 4 5 6 7 8") + " " +
                                  animation("alpha", "fx", 25, "0 100", 2, "0.2 0.4") + " " +
                                  animation("light", "sun", 19, "0 100", 2, "0 0 0 255 255 255") + " ]");
    collada::CColladaDatabase still =
        libs.add("still.bdae", "effects [ { id \"fx\" diffuse { color [10 20 30 40] } transparency 0.5 } ] "
                               "lights [ { id \"sun\" color [255 0 51 255] } ]");
    collada::CAnimationSet* set = compiledSet({fade, still});
    ASSERT_EQ(set->getAnimatedTrackCount(), 3);

    CSceneNodeAnimatorSet* animator = new (EMH_DEFAULT) CSceneNodeAnimatorSet(set);
    // This library has no animations at all, so every track falls back to the rest value in the
    // effect or the light.
    animator->setCurrentAnimation(1);
    EXPECT_EQ(animator->getTargetSize(1), static_cast<s32>(sizeof(video::SMaterial)));

    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "apply" : "compute");
        // Fresh targets for each pass keep the results of compute from satisfying the checks on
        // apply.
        video::SColor diffuse(0);
        video::SMaterial material;
        material.setDiffuseColor(video::SColor(0xffffffff));
        video::SColorf light(0.f, 0.f, 0.f, 0.25f);
        animator->setTarget(0, &diffuse);
        animator->setTarget(1, &material);
        animator->setTarget(2, &light);
        if (apply)
            animator->applyAnimationValues(0);
        else
            animator->computeAnimationValues(0);

        // Bytes 10, 20, 30, 40 are 0x0a, 0x14, 0x1e, 0x28; alpha moves to the top of the word.
        EXPECT_EQ(diffuse.color, 0x280a141eu);
        // Opacity 0.5 * 255 = 127.5 is cut to 0x7f and replaces only the alpha; the white set
        // above survives in the other three bytes.
        EXPECT_EQ(material.DiffuseColor.color, 0x7fffffffu);
        EXPECT_FLOAT_EQ(light.r, 1.f);
        EXPECT_FLOAT_EQ(light.g, 0.f);
        EXPECT_FLOAT_EQ(light.b, 0.2f);
        // The blue byte 51 became 51 / 255 = 0.2, but the file's alpha of 255 is not carried over:
        // the target keeps its own.
        EXPECT_EQ(light.a, 0.25f);
    }

    animator->drop();
    set->drop();
}

} // namespace
} // namespace sets_test
