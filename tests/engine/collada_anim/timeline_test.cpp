// The timeline controller: latching, advancing, looping, clamping, the end
// callback and clip selection.

#include <vector>

#include "AnimTestSupport.h"
#include "CTimelineController.h"

namespace anim_test
{
namespace
{

using collada::CTimelineController;

// The tests pick these by position: 0 runs for 1000 from zero, 1 starts at 2000 so that a time
// measured from the wrong origin shows up, and 2 starts and ends at 3000 to give a length of zero.
const char* const Clips = R"(clips [ { name "idle" start 0 end 1000 } { name "Run" start 2000 end 2500 }
                                      { name "still" start 3000 end 3000 } ])";

//! Counts end callbacks; a set hook runs inside the callback.
struct Ends
{
    static void call(scene::ITimelineController* c, void* user)
    {
        Ends* self = static_cast<Ends*>(user);
        // The time is noted before the hook runs, because a hook may jump the controller and
        // change it.
        self->calls.push_back(c->CurrentTime);
        if (self->hook)
            self->hook(static_cast<CTimelineController*>(c));
    }
    std::vector<s32> calls;
    // A plain function pointer, so a lambda used as a hook must capture nothing and reach the
    // controller through its argument.
    void (*hook)(CTimelineController*) = nullptr;
};

// The controller holds raw pointers to ends, and is dropped in the destructor body. Members are
// destroyed after that body, so file and ends are still alive while the controller goes.
class TimelineTest : public ::testing::Test
{
protected:
    TimelineTest() : file(Clips), t(new (EMH_DEFAULT) CTimelineController())
    {
        t->Callback = &Ends::call;
        t->CallbackUserData = &ends;
    }
    ~TimelineTest() override { t->drop(); }

    //! A controller playing clip index of the library.
    void playClip(s32 index, bool loop)
    {
        // The library has to be attached first, since setClip looks the index up in it.
        t->setClipLibrary(file.clips());
        t->setClip(index);
        t->setLoop(loop);
    }

    AnimFile file;
    CTimelineController* t;
    Ends ends;
};

TEST_F(TimelineTest, ConstructionAndInterfaceDefaults)
{
    EXPECT_EQ(t->CurrentTime, 0);
    EXPECT_EQ(t->getScale(), 1.0f);
    EXPECT_FALSE(t->getLoop());
    EXPECT_EQ(t->getClipCount(), 0);
    EXPECT_EQ(t->getClipIndex("idle"), -1);
    // The index is 0 even with no library, so it does not show that a clip exists; getClipCount
    // does.
    EXPECT_EQ(t->getCurrentClipIndex(), 0);
    EXPECT_EQ(t->getReferenceCount(), 1);
}

TEST_F(TimelineTest, FirstUpdateLatchesThenAdvancesByElapsedSceneTimeTimesScale)
{
    struct Case
    {
        f32 scale;
        s32 expected;
    } cases[] = {{1.0f, 250}, {2.0f, 500}, {0.5f, 125}};
    for (const Case& c : cases) {
        // One controller serves all cases. From the second case on, scene time goes back from
        // 70250 to 70000 and the time must still read 0, so these set-up calls have to make the
        // next update latch again.
        t->setRange(0, 10000);
        t->setScale(c.scale);
        t->update(70000); // any scene time: latched only
        EXPECT_EQ(t->CurrentTime, 0) << c.scale;
        // 250 of scene time has passed since the latch: 500 at scale 2, 125 at scale 0.5.
        t->update(70250);
        EXPECT_EQ(t->CurrentTime, c.expected) << c.scale;
    }
    // jumpTo latches again.
    t->jumpTo(40);
    // Without a new latch, the 29749 elapsed since 70250 would carry the time far beyond 40.
    t->update(99999);
    EXPECT_EQ(t->CurrentTime, 40);
}

TEST_F(TimelineTest, TimeExactlyOnTheEndNeitherWrapsNorCalls)
{
    playClip(0, true);
    t->update(0);
    // The end belongs to the clip: only a time greater than 1000 counts as past it, even when
    // looping.
    t->update(1000);
    EXPECT_EQ(t->CurrentTime, 1000);
    EXPECT_TRUE(ends.calls.empty());
}

TEST_F(TimelineTest, LoopingWrapsByTheRemainderWithOneCallPerPass)
{
    playClip(1, true); // 2000 to 2500
    t->update(0);
    t->update(1200); // 2000 + 1200 = 3200, 700 past the end: 2000 + 700 % 500
    EXPECT_EQ(t->CurrentTime, 2200);
    // One call is made although 1200 covers the length of 500 more than twice, and it sees 2000,
    // the time from before this pass.
    EXPECT_EQ(ends.calls, std::vector<s32>{2000}); // the integer time follows the callback
    t->update(1500);
    EXPECT_EQ(t->CurrentTime, 2500);
    // 2500 + 100 is 100 past the end, so the time becomes 2000 + 100 % 500 = 2100, with a second
    // call.
    t->update(1600);
    EXPECT_EQ(t->CurrentTime, 2100);
    EXPECT_EQ(ends.calls.size(), 2u);
}

TEST_F(TimelineTest, LoopingClipOfNoLengthStaysOnItsStartAndCallsEveryPass)
{
    playClip(2, true); // 3000 to 3000
    t->update(0);
    for (s32 pass = 1; pass <= 3; ++pass) {
        // Each step of 10 overshoots the end, and the remainder cannot be taken with a length of
        // 0, so this case needs its own handling.
        t->update(pass * 10);
        EXPECT_EQ(t->CurrentTime, 3000);
    }
    EXPECT_EQ(ends.calls.size(), 3u);
}

TEST_F(TimelineTest, NotLoopingClampsAndCallsOnceUntilRearmed)
{
    playClip(0, false);
    t->update(0);
    t->update(1500);
    // Still past the end, but the call was already made at 1500 and must not repeat.
    t->update(2500);
    EXPECT_EQ(t->CurrentTime, 1000);
    EXPECT_TRUE(t->isEndReached());
    EXPECT_EQ(ends.calls.size(), 1u);

    // The jump rearms the end callback and drops the old scene time reference, hence the latching
    // update that follows.
    t->jumpTo(900);
    t->update(2600); // latch
    // 900 + 200 = 1100 is clamped to 1000 and reported again.
    t->update(2800);
    EXPECT_EQ(t->CurrentTime, 1000);
    EXPECT_EQ(ends.calls.size(), 2u);

    t->setClip(0); // restarts at the start; the next pass advances from there
    EXPECT_FALSE(t->isEndReached());
    EXPECT_EQ(t->CurrentTime, 0);
    // Unlike jumpTo, setClip keeps the scene time reference, so the 200 since 2800 counts at once.
    t->update(3000);
    EXPECT_EQ(t->CurrentTime, 200);
}

TEST_F(TimelineTest, CallbackJumpTakesEffectInTheSamePass)
{
    playClip(0, false);
    ends.hook = [](CTimelineController* c) { c->jumpTo(100); };
    t->update(0);
    // The pass overshoots and would clamp to 1000; the jump made inside the callback must not be
    // overwritten by that clamp.
    t->update(5000);
    EXPECT_EQ(t->CurrentTime, 100);
}

TEST_F(TimelineTest, NegativeScaleRunsBackwardsPastTheStart)
{
    playClip(1, true);
    t->setScale(-1.0f);
    t->update(0);
    // 2000 - 300 = 1700. The start is no limit: running below it neither wraps nor calls back,
    // even with looping on.
    t->update(300);
    EXPECT_EQ(t->CurrentTime, 1700);
    EXPECT_TRUE(ends.calls.empty());
}

TEST_F(TimelineTest, ClipsAreSelectedByIndexOrByNameInAnyCase)
{
    playClip(0, false);
    EXPECT_EQ(t->getClipCount(), 3);
    EXPECT_EQ(t->setClip("RUN"), 1);
    EXPECT_EQ(t->getCurrentClipIndex(), 1);
    EXPECT_EQ(t->CurrentTime, 2000);
    EXPECT_EQ(t->getCurrentClipStart(), 2000);
    EXPECT_EQ(t->getCurrentClipEnd(), 2500);
    EXPECT_EQ(t->getCurrentClipLength(), 500);
    EXPECT_STREQ(t->getClipName(1), "Run");
    EXPECT_EQ(t->getClipLength(0), 1000);

    // A name that is not found reports -1 and leaves the current clip selected.
    EXPECT_EQ(t->setClip("walk"), -1);
    EXPECT_EQ(t->getCurrentClipIndex(), 1);
    EXPECT_EQ(t->getClipIndex(nullptr), -1);

    // Indices outside the library read nothing.
    EXPECT_EQ(t->getClipStart(3), 0);
    EXPECT_EQ(t->getClipEnd(-1), 0);
    EXPECT_EQ(t->getClipName(7), nullptr);
}

TEST_F(TimelineTest, SetRangePlaysTheRangeOrRestartsTheCurrentClip)
{
    t->setRange(250, 1000);
    EXPECT_EQ(t->CurrentTime, 250);
    EXPECT_EQ(t->getCurrentClipStart(), 250); // the played range stands in for a clip
    EXPECT_EQ(t->getCurrentClipEnd(), 1000);
    t->setLoop(true);
    t->update(0);
    t->update(1000); // 1250: wraps to 250 + 250 % 750
    EXPECT_EQ(t->CurrentTime, 500);

    playClip(1, false); // still started: the next pass advances from the clip's start
    t->update(1250);
    ASSERT_EQ(t->CurrentTime, 2250);
    t->setRange(0, 9000); // a clip library is attached: only restarts
    EXPECT_EQ(t->CurrentTime, 2000);
    EXPECT_EQ(t->getStart(), 2000);
    EXPECT_EQ(t->getEnd(), 2500);
}

TEST_F(TimelineTest, InitStoresTheBoundsOnly)
{
    // Unlike setRange, this does not move the time to the new start, so it stays at 0, outside the
    // bounds.
    t->init(10, 20);
    EXPECT_EQ(t->getStart(), 10);
    EXPECT_EQ(t->getEnd(), 20);
    EXPECT_EQ(t->CurrentTime, 0);
}

} // namespace
} // namespace anim_test
