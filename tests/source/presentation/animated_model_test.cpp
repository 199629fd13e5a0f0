// The player model's animation core on headless timelines: requests and
// priorities, the channels and their fades, the end callbacks, root motion
// and blinking.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/AnimatedModel.h"
#include "presentation/HeadlessAnimationChannels.h"
#include "ISceneNode.h"
#include "match/GameplayManager.h"
#include "match/Player.h"
#include "SceneNodeFixture.h"

using vdr::core::vector3df;

namespace
{
// Animation numbers pack a library and a clip as library * 256 + clip: 2323 is clip 19 of library
// 9. The RUN pair and the CARRY pair are each two halves of one run-cycle switch.
constexpr int RUN_A = 2323, RUN_B = 2324, CARRY_A = 2325, CARRY_B = 2334;
constexpr int ONE_SHOT = 0x0105, OTHER = 0x0203;

// The model and its timelines run without a scene or a driver. Tests reach into both, through
// model and channels, to set up a state or read the outcome.
struct ModelFixture : public ::testing::Test
{
    ModelFixture()
    {
        // Clip lengths: 1000 ms, 400 ms for the one-shot clip.
        channels = new HeadlessAnimationChannels(
            [](int32_t lib, int32_t clip) { return (lib << 8 | clip) == ONE_SHOT ? 400 : 1000; });
        model.Bind(channels, AnimatedModel::REF_ID_MID);
    }

    //! One frame: the model's update, then the scene update of the timelines.
    void frame(int dt = 20)
    {
        // The update comes before the advance, so a clip started in this frame already stands at
        // dt, 20 ms by default, when the call returns.
        ++frameNo;
        realTime += static_cast<uint32_t>(dt);
        const MatchClock now{dt, static_cast<uint32_t>(dt), frameNo, realTime};
        model.Update(now);
        sceneTime += dt;
        channels->Advance(sceneTime);
    }
    int clipTime(int channel) const
    {
        // CurrentTime counts along the whole timeline, so the clip's start is taken off to get the
        // time within the clip.
        auto* t = channels->m_timelines[channel];
        return t->CurrentTime - t->getCurrentClipStart();
    }

    AnimatedModel model;
    HeadlessAnimationChannels* channels;
    uint32_t frameNo = 0;
    uint32_t realTime = 1000;
    int32_t sceneTime = 0;
};

// With no request made, the first update still puts animation 0 of library 0 on the main channel,
// so a model is never without a clip.
TEST_F(ModelFixture, FirstUpdatePlaysAnimationZeroUnrequested)
{
    frame();
    EXPECT_EQ(model.GetCurrentAnim(), 0);
    EXPECT_EQ(channels->m_library[AnimatedModel::BLENDER_MAIN], 0);
}

// A request is weighed against the pending priority and, once applied, against the playing one.
// The floor returns to 0 when the update takes the request over.
TEST_F(ModelFixture, RequestsWaitOneFrameAndObeyPriorities)
{
    frame();
    EXPECT_TRUE(model.SetAnim(AnimRequest(OTHER).Priority(2).Loop(true)));
    EXPECT_FALSE(model.SetAnim(AnimRequest(RUN_A).Priority(1).Loop(true))) << "below the pending priority";
    EXPECT_TRUE(model.SetAnim(AnimRequest(ONE_SHOT).Priority(2))) << "an equal priority replaces";
    // A negative animation number is refused even at priority 9, and the pending one-shot stays in
    // place.
    EXPECT_FALSE(model.SetAnim(AnimRequest(-1).Priority(9).Loop(true)));
    EXPECT_EQ(model.GetCurrentAnim(), 0) << "nothing changes before the next update";
    frame();
    EXPECT_EQ(model.GetCurrentAnim(), ONE_SHOT);
    EXPECT_EQ(model.GetCurrentPriority(), 2);
    EXPECT_EQ(model.GetPriorityFloor(), 0);
    EXPECT_FALSE(model.SetAnim(AnimRequest(RUN_A).Priority(1).Loop(true))) << "below the playing priority";

    // The one-shot ends: both priorities clear and any request is taken.
    for (int i = 0; i < 25; ++i)
        frame();
    // 26 frames of 20 ms make 520 ms, past the 400 ms of the clip, so its priority 2 no longer
    // blocks a request at 1.
    EXPECT_EQ(model.GetCurrentPriority(), 0);
    EXPECT_TRUE(model.SetAnim(AnimRequest(RUN_A).Priority(1).Loop(true)));
}

// No update runs here, so the m_requested fields are read exactly as SetAnim left them. Each case
// follows the one before on the same model, which shows whether an old setting leaks into the next
// request.
TEST_F(ModelFixture, EverySettingOfARequestIsKeptForTheNextUpdate)
{
    const struct
    {
        AnimRequest request;
        int anim2;
        float weight;
        bool mixed;
    } cases[] = {
        {AnimRequest(OTHER), -1, 1.0f, false}, // the defaults
        {AnimRequest(ONE_SHOT).Priority(7).Loop(true).RootMotion(true).BlendMs(150).Phase(AnimPhase::Keep), -1, 1.0f,
         false},
        {AnimRequest(OTHER).Priority(3).Loop(true).BlendMs(40), ONE_SHOT, 0.25f, true},
        {AnimRequest(ONE_SHOT).Priority(2).RootMotion(true), -1, 1.0f, false}, // clears the mixed secondary
    };
    for (const auto& c : cases) {
        const AnimRequest& r = c.request;
        // Without this the priority 7 of the second case would make the model refuse the third,
        // which asks with 3.
        model.ClearPriorityWindow();
        ASSERT_TRUE(c.mixed ? model.SetAnim(r, c.anim2, c.weight) : model.SetAnim(r)) << r.animId;
        EXPECT_EQ(model.m_requestedAnim, r.animId);
        EXPECT_EQ(model.m_requestedPriority, r.priority);
        EXPECT_EQ(model.m_requestedLoop, r.loop) << r.animId;
        EXPECT_EQ(model.m_requestedRootMotion, r.rootMotion) << r.animId;
        EXPECT_EQ(model.m_requestedBlendTime, r.blendMs) << r.animId;
        EXPECT_EQ(model.m_requestedSync, r.phase == AnimPhase::Keep) << r.animId;
        EXPECT_EQ(model.m_requestedAnim2, c.anim2) << r.animId;
        EXPECT_EQ(model.m_requestedWeight, c.weight) << r.animId;
    }
    EXPECT_EQ(AnimRequest(OTHER).priority, 0);
    EXPECT_FALSE(AnimRequest(OTHER).loop || AnimRequest(OTHER).rootMotion);
    EXPECT_EQ(AnimRequest(OTHER).blendMs, 0);
}

// Asking again for the playing animation is accepted but neither restarts nor fades it. Only
// m_forceApply makes the next update start it anew.
TEST_F(ModelFixture, TheSameAnimationChangesNothingUnlessForced)
{
    model.SetAnim(AnimRequest(OTHER).Priority(3).Loop(true));
    frame();
    for (int i = 0; i < 10; ++i)
        frame();
    const int before = clipTime(AnimatedModel::BLENDER_MAIN);
    ASSERT_GT(before, 0);
    EXPECT_TRUE(model.SetAnim(AnimRequest(OTHER).Priority(3).Loop(true)));
    frame();
    EXPECT_EQ(clipTime(AnimatedModel::BLENDER_MAIN), before + 20) << "no restart";
    // The repeated request was not applied, so its priority 3 still stands as the floor and turns
    // away the request at 2 below.
    EXPECT_EQ(model.GetPriorityFloor(), 3) << "the priority stays pending";
    EXPECT_FALSE(model.SetAnim(AnimRequest(RUN_A).Priority(2).Loop(true)));

    model.m_forceApply = true;
    frame();
    // The forced restart begins at 0 and the same frame advances it by 20 ms. The flag clears
    // itself, so the following update does not restart the clip again.
    EXPECT_EQ(clipTime(AnimatedModel::BLENDER_MAIN), 20) << "restarted from the clip start";
    EXPECT_EQ(model.m_previousAnim, OTHER);
    EXPECT_FALSE(model.m_forceApply);
}

// Switching within a pair carries the time in the clip over, so the legs do not jump; going from
// one pair to the other starts the new clip at its beginning. Only the way from CARRY_B to CARRY_A
// overrides the fade length that was asked for.
TEST_F(ModelFixture, RunCycleSwitchesKeepThePhase)
{
    struct Case
    {
        int from, to, blendAsked, blendExpected;
        bool phaseKept;
    };
    const Case cases[] = {
        {RUN_A, RUN_B, 100, 100, true},
        {CARRY_A, CARRY_B, 100, 100, true},
        {CARRY_B, CARRY_A, 100, AnimatedModel::CARRIER_SWITCH_BLEND, true},
        {RUN_A, CARRY_A, 100, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 10000 + c.to);
        AnimatedModel m;
        // All clips last 1000 ms here, so the same phase is also the same time in milliseconds.
        auto* ch = new HeadlessAnimationChannels([](int32_t, int32_t) { return 1000; });
        m.Bind(ch, AnimatedModel::REF_ID_MID);
        // clipTime reads the fixture's pointer, so it is turned to this case's channels; the
        // fixture's own model is not used.
        channels = ch;
        auto step = [&](int dt) {
            realTime += dt;
            const MatchClock now{dt, static_cast<uint32_t>(dt), ++frameNo, realTime};
            m.Update(now);
            sceneTime += dt;
            ch->Advance(sceneTime);
        };
        m.SetAnim(AnimRequest(c.from).Priority(1).Loop(true));
        step(20);
        for (int i = 0; i < 15; ++i)
            step(20);
        const int phase = clipTime(AnimatedModel::BLENDER_MAIN);
        m.SetAnim(AnimRequest(c.to).Priority(1).Loop(true).BlendMs(c.blendAsked));
        // A pending no-fade mark would drop the fade, and m_blendDuration could not show the
        // expected length.
        m.m_noBlendNext = false;
        step(20);
        EXPECT_EQ(m.m_blendDuration, c.blendExpected);
        // A jump holds the timeline still for the frame it was made in.
        EXPECT_EQ(clipTime(AnimatedModel::BLENDER_MAIN), c.phaseKept ? phase : 20);
    }
}

// A blend duration of -1 means that no fade is running. The frame that starts a fade counts as
// time 0, so its first visible step comes one frame later.
TEST_F(ModelFixture, FadesAndTheNoFadeRules)
{
    model.SetAnim(AnimRequest(OTHER).Priority(1).Loop(true).BlendMs(200));
    frame();
    EXPECT_EQ(model.m_blendDuration, -1) << "the first request starts without fade";
    EXPECT_FLOAT_EQ(channels->m_weights[AnimatedModel::BLENDER_MAIN], 1.0f);

    model.SetAnim(AnimRequest(RUN_A).Priority(1).Loop(true).BlendMs(200));
    frame();
    EXPECT_EQ(model.m_previousAnim, OTHER);
    EXPECT_FLOAT_EQ(channels->m_weights[AnimatedModel::BLENDER_PREVIOUS], 1.0f) << "the fade begins at t = 0";
    frame();
    // One 20 ms frame into a 200 ms fade gives 20 / 200 = 0.1 to the main channel and leaves 0.9
    // to the previous one.
    EXPECT_FLOAT_EQ(channels->m_weights[AnimatedModel::BLENDER_PREVIOUS], 0.9f);
    EXPECT_FLOAT_EQ(channels->m_weights[AnimatedModel::BLENDER_MAIN], 0.1f);
    // A request within the first 5 % of a fade keeps the older animation fading out.
    model.SetAnim(AnimRequest(RUN_A).Priority(1).Loop(true).BlendMs(200));
    // This replaces the request just made for RUN_A, since an equal priority wins over a pending
    // one.
    model.SetAnim(AnimRequest(ONE_SHOT).Priority(1).BlendMs(200));
    frame();
    EXPECT_EQ(model.m_previousAnim, RUN_A) << "main weight 0.1 moves the playing animation";
    frame();
    frame();
    // The new fade is 40 of its 200 ms old here. Ten more frames bring it to 240 ms, which ends
    // it, while the 400 ms one-shot is still playing.
    EXPECT_FALSE(model.m_blendDuration == -1);
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(model.m_blendDuration, -1);
    EXPECT_FLOAT_EQ(channels->m_weights[AnimatedModel::BLENDER_PREVIOUS], 0.0f);

    // Two root-motion animations in a row never fade.
    model.SetAnim(AnimRequest(OTHER).Priority(5).RootMotion(true).BlendMs(300));
    frame();
    model.SetAnim(AnimRequest(RUN_B).Priority(5).RootMotion(true).BlendMs(300));
    frame();
    // Both requests asked for 300 ms, but the root-motion rule wins over the requested length.
    EXPECT_EQ(model.m_blendDuration, -1);
}

// A clip that has hardly become visible is dropped when a third is requested: the fade then runs
// from the oldest clip to the newest, and RUN_A never becomes the previous animation.
TEST_F(ModelFixture, AFadeInItsFirstFivePercentKeepsTheOlderAnimation)
{
    model.SetAnim(AnimRequest(OTHER).Priority(1).Loop(true));
    frame();
    model.SetAnim(AnimRequest(RUN_A).Priority(1).Loop(true).BlendMs(1000));
    frame();
    frame();
    // The second frame of the fade gives 20 / 1000 = 0.02, below the limit of 0.05.
    ASSERT_LT(channels->m_weights[AnimatedModel::BLENDER_MAIN], 0.05f);
    model.SetAnim(AnimRequest(RUN_B).Priority(1).Loop(true).BlendMs(1000));
    frame();
    EXPECT_EQ(model.m_previousAnim, OTHER);
    EXPECT_EQ(model.GetCurrentAnim(), RUN_B);
}

// Passed as the callback's data pointer. The keep value is what recordA returns, and a false
// return takes the callback off the model.
struct CallLog
{
    std::vector<int> calls;
    bool keep = true;
};

bool recordA(IPlayerModel*, int32_t anim, bool, void* data)
{
    auto* log = static_cast<CallLog*>(data);
    log->calls.push_back(anim);
    return log->keep;
}

// Logs the negated number, so that its calls cannot be mistaken for those of recordA.
bool recordB(IPlayerModel*, int32_t anim, bool, void* data)
{
    static_cast<CallLog*>(data)->calls.push_back(-anim);
    return true;
}

// Removes recordB while the model is still going through its callbacks. It has to be attached
// before recordB, or recordB would already have run.
bool detachB(IPlayerModel* m, int32_t, bool, void* data)
{
    static_cast<CallLog*>(data)->calls.push_back(1);
    m->Detach(&recordB);
    return true;
}

// The end callback fires at each wrap of a looping clip and once for a one-shot. Only the
// one-shot's end gives up the priority.
TEST_F(ModelFixture, LoopingClipsCallBackAtEveryWrapOneShotsOnce)
{
    CallLog log;
    EXPECT_TRUE(model.AttachCallback(&recordA, &log));
    // The data pointer differs, but elements are told apart by their function alone, so the second
    // attach is refused.
    EXPECT_FALSE(model.AttachCallback(&recordA, nullptr)) << "one element per function";
    model.SetAnim(AnimRequest(OTHER).Priority(4).Loop(true));
    frame();
    for (int i = 0; i < 110; ++i)
        frame();
    // 111 frames make 2220 ms, so the 1000 ms clip wraps twice, at 1000 and at 2000.
    EXPECT_EQ(log.calls, (std::vector<int>{OTHER, OTHER}));
    EXPECT_EQ(model.GetCurrentPriority(), 4) << "a looping clip keeps its priority";

    log.calls.clear();
    model.SetAnim(AnimRequest(ONE_SHOT).Priority(4));
    for (int i = 0; i < 60; ++i)
        frame();
    // 60 frames make 1200 ms, three times the clip's 400 ms, and still there is one call.
    EXPECT_EQ(log.calls, (std::vector<int>{ONE_SHOT}));
    EXPECT_EQ(model.GetCurrentPriority(), 0);
}

TEST_F(ModelFixture, DetachDuringDispatchMarksAndSkips)
{
    CallLog a, b;
    model.AttachCallback(&detachB, &a);
    model.AttachCallback(&recordB, &b);
    model.SetAnim(AnimRequest(ONE_SHOT).Priority(1));
    // 30 frames make 600 ms, enough for the 400 ms one-shot to end and start the dispatch.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(a.calls, (std::vector<int>{1}));
    EXPECT_TRUE(b.calls.empty()) << "a detached element is not called";
    // Attaching the same function succeeds only if its old element has really been removed, not
    // merely marked.
    EXPECT_TRUE(model.AttachCallback(&recordB, &b)) << "gone after the dispatch";

    // A callback that answers false is not called again.
    CallLog once;
    once.keep = false;
    model.AttachCallback(&recordA, &once);
    // detachB is still attached and runs here too, but it writes to its own log.
    model.RaiseAnimOverCallback(7, false);
    model.RaiseAnimOverCallback(8, false);
    EXPECT_EQ(once.calls, (std::vector<int>{7}));
}

// The dummy's step along its own +z is the step forward. It is turned into the direction of the
// current motion, so 10 along z becomes 10 along x for a model heading along x.
TEST_F(ModelFixture, RootMotionTurnsTheDummyStepByTheHeading)
{
    scenefx::TypedNode* dummy = new scenefx::TypedNode("Dummy01");
    channels->m_dummies[IAnimationChannels::DUMMY_ROOT] = dummy;
    struct Case
    {
        vector3df speed, expected;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 10}},
        {{1, 0, 0}, {10, 0, 0}},
        {{0, 0, -1}, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        model.m_rootMotion = true;
        model.m_currentAnim = OTHER;
        // Each case starts again from a dummy at the origin, so that the next position counts as a
        // full step of 10.
        model.m_lastDummyPos = vector3df(0, 0, 0);
        model.SetMotion(c.speed);
        dummy->setPosition(vector3df(0, 0, 10));
        const MatchClock now{20, 20, ++frameNo, realTime};
        vector3df pos(100, 5, 100);
        model.Animate(pos, now);
        EXPECT_NEAR(pos.X, 100 + c.expected.X, 1e-4);
        EXPECT_NEAR(pos.Z, 100 + c.expected.Z, 1e-4);
        EXPECT_FLOAT_EQ(pos.Y, 5);
        // The motion is the step divided by the frame's time, 10 / 20 ms = 0.5, whatever the
        // length of the speed set before.
        EXPECT_NEAR(model.GetMotion().getLength(), 0.5f, 1e-5);
    }

    // A frame of no scaled time changes nothing; a model without root motion has no speed.
    const MatchClock now{0, 0, ++frameNo, realTime};
    vector3df pos(0, 0, 0);
    model.Animate(pos, now);
    EXPECT_EQ(pos, vector3df(0, 0, 0));
    model.m_rootMotion = false;
    // Without root motion the stored speed is cleared even in a frame of no scaled time.
    model.Animate(pos, now);
    EXPECT_EQ(model.GetMotion(), vector3df(0, 0, 0));
    dummy->drop();
}

// The model's own motion is zero, so it gives no direction. The heading must come from the
// player's speed at the moment the animation starts.
TEST_F(ModelFixture, ARootMotionAnimationMovesItsPlayerTheWayHeRuns)
{
    // A player of the side that plays towards -z, running down the field:
    // the dummy's step forward is his step forward, from the first frame of
    // the animation on, whatever the model moved by before.
    scenefx::TypedNode* dummy = new scenefx::TypedNode("Dummy01");
    channels->m_dummies[IAnimationChannels::DUMMY_ROOT] = dummy;
    Player player;
    player.m_vSpeed = vector3df(0, 0, -0.6f);
    model.SetPlayer(&player);
    model.SetMotion(vector3df(0, 0, 0));
    ASSERT_TRUE(model.SetAnim(AnimRequest(OTHER).Priority(90).RootMotion(true).BlendMs(100)));
    frame();
    EXPECT_EQ(model.GetMotion(), player.m_vSpeed) << "the player's speed when the animation starts";
    vector3df pos(0, 0, 1000);
    for (int step = 1; step <= 3; ++step) {
        dummy->setPosition(vector3df(0, 0, 10.0f * static_cast<float>(step)));
        const MatchClock now{20, 20, ++frameNo, realTime};
        model.Animate(pos, now);
        // The dummy stands at 10, 20 and 30, and the model applies only the difference from the
        // last frame, so z goes 990, 980, 970.
        EXPECT_NEAR(pos.Z, 1000 - 10.0f * static_cast<float>(step), 1e-3) << step;
        EXPECT_NEAR(pos.X, 0, 1e-3) << step;
    }
    // The model belongs to the fixture and outlives the local player, so it must let go of him
    // first.
    model.SetPlayer(nullptr);
    dummy->drop();
}

// Root motion is on and a heading is set, but the channels have no root dummy to measure a step
// from, so the position is left alone.
TEST_F(ModelFixture, NoRootDummyMeansNoRootMotion)
{
    model.m_rootMotion = true;
    model.m_currentAnim = OTHER;
    model.SetMotion(vector3df(0, 0, 1));
    const MatchClock now{20, 20, 1, realTime};
    vector3df pos(1, 2, 3);
    model.Animate(pos, now);
    EXPECT_EQ(pos, vector3df(1, 2, 3));
}

TEST_F(ModelFixture, BlinkingTogglesTheTextureInATenFramePeriod)
{
    // The address is made up: the test only compares the pointer and has no texture behind it.
    auto* texture = reinterpret_cast<vdr::video::ITexture*>(0x1000);
    model.SetTexture(texture);
    model.SetBlinking(true);
    std::vector<bool> on;
    for (int i = 0; i < 10; ++i) {
        frame();
        on.push_back(channels->m_texture == texture);
    }
    // The texture is away in frames 1 to 5 and shown in frames 6 to 10.
    EXPECT_EQ(on, (std::vector<bool>{false, false, false, false, false, true, true, true, true, true}));
    frame();
    // Frame 11 falls in the next dark half, and switching off restores the texture at once,
    // without another update.
    model.SetBlinking(false);
    EXPECT_EQ(channels->m_texture, texture);
}

// What GetBlendingInfo reports can be handed to ForceBlending to set up the same fade again, as a
// replay does with a recorded frame.
TEST_F(ModelFixture, ReplayBlendingRoundTrip)
{
    model.SetAnim(AnimRequest(OTHER).Priority(1).Loop(true));
    frame();
    model.SetAnim(AnimRequest(RUN_A).Priority(1).Loop(true).BlendMs(500));
    for (int i = 0; i < 6; ++i)
        frame();
    int anim = 0, time = 0;
    float weight = 0;
    model.GetBlendingInfo(anim, time, weight);
    // Six frames bring the 500 ms fade to 100 ms, so OTHER is still fading out and is the one
    // reported.
    EXPECT_EQ(anim, OTHER);
    model.ForceBlending(anim, time + 40, 0.25f, false);
    EXPECT_EQ(channels->m_timelines[AnimatedModel::BLENDER_PREVIOUS]->CurrentTime, time + 40);
    // The given weight goes to channel 0 and the rest, 1 - 0.25 = 0.75, to channel 1. Channel 2 is
    // silenced, so the weights still add up to 1.
    EXPECT_FLOAT_EQ(channels->m_weights[0], 0.25f);
    EXPECT_FLOAT_EQ(channels->m_weights[1], 0.75f);
    EXPECT_FLOAT_EQ(channels->m_weights[2], 0.0f);
}

// The order within a pair does not matter, but both numbers must come from the same pair, and -1
// belongs to none.
TEST(RunCycles, Classification)
{
    EXPECT_TRUE(IsRunCycleSwitch(2323, 2324));
    EXPECT_TRUE(IsRunCycleSwitch(2334, 2325));
    EXPECT_FALSE(IsRunCycleSwitch(2323, 2325));
    EXPECT_FALSE(IsRunCycleSwitch(-1, 2323));
}
} // namespace

// The match reaches the model through IPlayerModel: a tackle's outcome plays at
// 0.9 and the carrier is back at 1.0 after it; the clip advances by that factor.
TEST_F(ModelFixture, SpeedFactorThroughTheMatchInterfaceScalesHowFarTheClipAdvances)
{
    IPlayerModel& asMatchSees = model;
    model.SetAnim(AnimRequest(OTHER).Priority(1).Loop(true));
    frame();
    // The clip stands at 20 here and ends near 400, well short of its 1000 ms, so no wrap disturbs
    // the differences below.
    const int start = clipTime(AnimatedModel::BLENDER_MAIN);
    asMatchSees.SetSpeedFactor(0.9f);
    EXPECT_FLOAT_EQ(model.m_animSpeed, 0.9f);
    EXPECT_FLOAT_EQ(asMatchSees.GetSpeedFactor(), 0.9f);
    for (int i = 0; i < 10; ++i)
        frame();
    const int slowed = clipTime(AnimatedModel::BLENDER_MAIN) - start;
    EXPECT_NEAR(slowed, 180, 1) << "200 ms of frames at 0.9";
    asMatchSees.SetSpeedFactor(1.0f);
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_NEAR(clipTime(AnimatedModel::BLENDER_MAIN) - start - slowed, 200, 1) << "back to real time";
}

// The lean clip and the weight the AI reads back are the model's own.
TEST_F(ModelFixture, SecondaryClipAndWeightReadBackThroughTheMatchInterface)
{
    IPlayerModel& asMatchSees = model;
    frame();
    // Both setters work on the model directly: the values read back below are there without
    // another update.
    asMatchSees.DynamicSetAnim2(RUN_B, AnimPhase::Keep);
    asMatchSees.DynamicSetAnimWeight(0.25f);
    EXPECT_EQ(asMatchSees.GetSecondaryAnim(), RUN_B);
    EXPECT_FLOAT_EQ(asMatchSees.GetAnimWeight(), 0.25f);
}
