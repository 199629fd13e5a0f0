// The clip animator: its played range, its clips, evaluation into value
// buffers (weight, mode, shared key slot) and its track list.

#include "AnimTestSupport.h"
#include "CAnimationTrack.h"
#include "CColladaFactory.h"
#include "CSceneNodeAnimator.h"
#include "CTimelineController.h"
#include "vector3d.h"

namespace anim_test
{
namespace
{

using namespace collada;

std::string tracks()
{
    // "late" has its first key at 200 and not at 0, so its length, 1500 - 200 = 1300, differs from
    // its end time. The tests on range and length rely on that difference.
    return "animations [" + animation("early", "a", 27, "0 1000", "0 10") +
           animation("late", "b", 27, "200 700 1500", "0 50 130") +
           animation("pos", "c", 1, "0 1000", "0 0 0 10 20 30") + "]";
}

class ClipAnimatorTest : public ::testing::Test
{
protected:
    //! The file's clip animator with the tracks of the named animations.
    CSceneNodeAnimator* animator(const AnimFile& f, std::initializer_list<const char*> ids)
    {
        const CColladaDatabase& db = *f.db;
        CSceneNodeAnimator* a = db.getFactory()->createAnimator(db, db.getAnimationClipLibrary());
        for (const char* id : ids)
            add(f, a, id);
        return a;
    }

    void add(const AnimFile& f, CSceneNodeAnimator* a, const char* id)
    {
        // Kept apart from animator() because ASSERT_NE returns from the function on failure, which
        // gtest allows only where the function returns void.
        CAnimationTrack* track = f.db->constructAnimation(id);
        ASSERT_NE(track, nullptr) << id;
        a->addAnimationTrack(track);
        track->drop();
    }

    //! Two passes: the first latches the timeline, the second moves it to t.
    static void runTo(CSceneNodeAnimator* a, s32 t)
    {
        // The time passed first is only the reference point. After it the timeline moves by the
        // difference, so t is a distance from where the timeline stands, not a position: from a
        // clip start of 250, runTo(a, 250) ends at 500.
        a->computeAnimationValues(0);
        a->computeAnimationValues(t);
    }
};

TEST_F(ClipAnimatorTest, WithoutClipsItPlaysTheTracksWholeRange)
{
    AnimFile f(tracks());
    CSceneNodeAnimator* a = animator(f, {"early", "late"});
    // The range spans both tracks, from the earliest key at 0 to the last at 1500. The length
    // below is not end minus start: 1300 is the key range of "late" alone.
    EXPECT_EQ(a->getStart(), 0);
    EXPECT_EQ(a->getEnd(), 1500);
    EXPECT_EQ(a->getLength(), 1300);
    const scene::ITimelineController* t = a->getTimelineCtrl();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getClipCount(), 0);
    EXPECT_EQ(t->getCurrentClipStart(), 0);
    EXPECT_EQ(t->getCurrentClipEnd(), 1500);
    a->drop();
}

TEST_F(ClipAnimatorTest, WithClipsItStartsOnTheFirstClipAndANewTrackRestartsIt)
{
    AnimFile f(tracks() + R"( clips [ { name "second" start 250 end 900 } { name "other" start 0 end 100 } ])");
    CSceneNodeAnimator* a = animator(f, {"early"});
    scene::ITimelineController* t = a->getTimelineCtrl();
    EXPECT_EQ(t->getCurrentClipIndex(), 0);
    // The first clip in file order is taken, although "other" starts earlier, at 0.
    EXPECT_EQ(t->CurrentTime, 250);

    f32 value = -1;
    a->setTarget(0, &value);
    runTo(a, 250);
    EXPECT_EQ(t->CurrentTime, 500);
    // The timeline is at 250 + 250 = 500, halfway along "early", whose value runs from 0 to 10.
    EXPECT_FLOAT_EQ(value, 5.f);

    add(f, a, "late");
    EXPECT_EQ(t->CurrentTime, 250);
    EXPECT_EQ(a->getEnd(), 1500); // the range is kept, the clip plays on

    // Clip names match without regard to case, and choosing a clip puts the time at its start.
    a->setAnimationClip("OTHER");
    EXPECT_EQ(t->CurrentTime, 0);
    a->drop();
}

TEST_F(ClipAnimatorTest, EvaluationSkipsNullTargetsAndFollowsWeightAndMode)
{
    AnimFile f(tracks());
    CSceneNodeAnimator* a = animator(f, {"early", "late", "pos"});
    f32 early = -1;
    core::vector3df pos(2, 2, 2);
    a->setTarget(0, &early);
    a->setTarget(2, &pos); // "late" stays unbound
    runTo(a, 500);
    EXPECT_FLOAT_EQ(early, 5.f);
    EXPECT_EQ(pos, core::vector3df(5, 10, 15));

    // Half weight mixes into what the target holds.
    a->setWeight(0.5f);
    pos.set(1, 1, 1);
    // The same time as in the pass before, so the timeline stays at 500 and only the weight
    // changes the result: halfway from 1 to (5, 10, 15) is (3, 5.5, 8).
    a->computeAnimationValues(500);
    EXPECT_EQ(pos, core::vector3df(3, 5.5f, 8));

    // Mode 1 holds the key before the time.
    a->setWeight(1.0f);
    a->setMode(ISceneNodeAnimator::EM_NO_INTERPOLATION);
    a->computeAnimationValues(500);
    EXPECT_EQ(pos, core::vector3df(0, 0, 0));
    a->drop();
}

TEST_F(ClipAnimatorTest, SharedKeySlotCollectsEveryKeyIndexInTheFirstBinding)
{
    for (bool shared : {false, true}) {
        // The shared slot is a setting of the scene file, so both variants need a file of their
        // own.
        AnimFile f(std::string("sharedKey ") + (shared ? "1 " : "0 ") + tracks());
        CSceneNodeAnimator* a = animator(f, {"early", "late"});
        f32 x = 0;
        f32 y = 0;
        a->setTarget(0, &x);
        a->setTarget(1, &y);
        runTo(a, 800); // "early" is on key 0, "late" on key 1
        // Time 800 lies before the second key of "early" (key 0) and between 700 and 1500 of
        // "late" (key 1). With a shared slot both tracks write to binding 0, where the 1 of "late"
        // remains, and binding 1 keeps its 0.
        EXPECT_EQ(a->getBinding(0).KeyIndex, shared ? 1 : 0) << shared;
        EXPECT_EQ(a->getBinding(1).KeyIndex, shared ? 0 : 1) << shared;
        a->drop();
    }
}

TEST_F(ClipAnimatorTest, WithoutTimelineTheTimeRunsModuloTheLength)
{
    AnimFile f(tracks());
    CSceneNodeAnimator* a = animator(f, {"early"});
    a->setTimelineCtrl(nullptr);
    f32 v = -1;
    a->setTarget(0, &v);
    // Without a timeline there is nothing to latch, so one pass is enough and the time is used
    // directly.
    a->computeAnimationValues(2500); // 2500 % 1000
    EXPECT_FLOAT_EQ(v, 5.f);
    a->applyAnimationValues(1250);
    EXPECT_FLOAT_EQ(v, 2.5f);
    a->drop();
}

TEST_F(ClipAnimatorTest, RemovingTracksReleasesThemAndKeepsTheRange)
{
    AnimFile f(tracks());
    CSceneNodeAnimator* a = animator(f, {});
    CAnimationTrack* early = f.db->constructAnimation("early");
    CAnimationTrack* late = f.db->constructAnimation("late");
    a->addAnimationTrack(early);
    a->addAnimationTrack(late);
    a->addAnimationTrack(early);
    // One reference from construction and one for either of the two bindings.
    EXPECT_EQ(early->getReferenceCount(), 3);

    a->removeAnimationTrack(early); // the first binding of it only
    EXPECT_EQ(early->getReferenceCount(), 2);
    ASSERT_EQ(a->getTargetCount(), 2);
    // The later bindings move up: "late" was number 1 and is now number 0.
    EXPECT_EQ(a->getBinding(0).Track, late);
    EXPECT_EQ(a->getEnd(), 1500);

    CAnimationTrack* stranger = f.db->constructAnimation("pos");
    // A track that was never added is ignored, and the list keeps its size.
    a->removeAnimationTrack(stranger);
    EXPECT_EQ(a->getTargetCount(), 2);

    a->removeAnimationTracks();
    EXPECT_EQ(a->getTargetCount(), 0);
    // Only the test's own references remain, so the tracks outlive their removal until they are
    // dropped below.
    EXPECT_EQ(early->getReferenceCount(), 1);
    EXPECT_EQ(late->getReferenceCount(), 1);

    // With nothing to evaluate and no events, a pass does not even move the
    // timeline.
    a->computeAnimationValues(0);
    a->computeAnimationValues(700);
    EXPECT_EQ(a->getTimelineCtrl()->CurrentTime, 0);
    early->drop();
    late->drop();
    stranger->drop();
    a->drop();
}

} // namespace
} // namespace anim_test
