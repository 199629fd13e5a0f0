/*
 * Checks how the defenders' catch, deflection and interception states turn animation frames into
 * start times and what they do to the ball and the player. Most tests load a state singleton
 * through its DBG_Init function with a point, an action and a time, read the computed delays, then
 * enter the state with Both and step frames. The loaded data stays in the singleton, so it must be
 * set before the state runs, and a later init replaces an earlier one. The approach helper and the
 * action tables are tested by direct calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/NullMatchSeams.h"
#include "ai/AIDQTEStates.h"
#include "AIFixture.h"
#include "ai/CatchingActionTables.h"
#include "match/IMatchSound.h"
#include "match/Tackle.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
// Keeps the id of each PlayEx call, so a test can count the sounds an outcome makes.
class SoundLog : public NullMatchSound
{
public:
    void PlayEx(int32_t id) override { ids.push_back(id); }
    std::vector<int32_t> ids;
};

// Builds an action from the fields the tests vary; Action(7) leaves it running, without the short
// branch, with 0 branch frames, sector 2 and side 0.
__catchingActionStruct Action(int16_t action, bool standing = false, bool shortBranch = false, int16_t frames = 0,
                              int16_t sector = 2, int16_t side = 0)
{
    __catchingActionStruct a;
    a.action = action;
    a.standing = standing;
    a.shortBranch = shortBranch;
    a.branchFrames = frames;
    a.impactSector = sector;
    a.side = side;
    return a;
}
} // namespace

class QteTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        d = Def(Player::ROLE_CB);
        // He stands at the origin, so a target's Z is also its distance from him.
        Put(d, 0, 0);
        Tackle::GetInstance()->Reset();
    }
    void TearDown() override
    {
        // A test's sound log is a local of the test body and is already gone here, so the pointer
        // must be dropped before the rest of the tear-down can play a sound.
        IMatchSound::Set(nullptr);
        Tackle::GetInstance()->Reset();
        AIFixture::TearDown();
    }
    // The clock moves first, so the update sees the new time. No match update runs: the ball and
    // the timers do not advance through this call.
    void Step()
    {
        Tick();
        d->UpdatePlayerAI(Now());
    }
    Player* d = nullptr;
};

TEST_F(QteTest, ApproachVelocityByDistanceAndTime)
{
    struct Case
    {
        const char* name;
        float distance;
        float radius;
        int32_t T;
        bool moveBack;
        float speed; // signed along the target direction
        float endDistance;
    };
    // The speed is the distance left to the radius over T: (1000 - 120) / 1000 = 0.88 and (500 -
    // 120) / -100 = -3.8. For 150 it would be 0.03, so the floor of 0.0735 applies. With moveBack
    // he is first set 250 cm away and the speed is the whole radius over T, 250 / 500 = 0.5.
    const std::vector<Case> cases = {
        {"reaches the radius at T", 1000, 120, 1000, false, 0.88f, 1000},
        {"slow approach raised to the floor", 150, 120, 1000, false, 0.0735f, 150},
        {"on the target: no velocity", 0, 120, 1000, false, 0.0f, 0},
        {"T of 0: no velocity", 500, 120, 0, false, 0.0f, 500},
        {"negative T turns away", 500, 120, -100, false, -3.8f, 500},
        {"inside the reach: moved back first", 100, 250, 500, true, 0.5f, 250},
    };
    for (const Case& c : cases) {
        Put(d, 0, 0);
        const vector3df target(0, 0, c.distance);
        AIDQTEStateBase::Approach(*d, target, c.radius, c.T, c.moveBack);
        EXPECT_NEAR(d->m_vSpeed.Z, c.speed, 1e-4f) << c.name;
        EXPECT_EQ(d->m_vSpeed.X, 0.0f) << c.name;
        EXPECT_EQ(d->m_vSpeed.Y, 0.0f) << c.name;
        // Approach sets a velocity and takes no step, so the distance changes only where he is
        // moved back.
        EXPECT_NEAR(d->m_vPosition.getDistanceFrom(target), c.endDistance, 1e-3f) << c.name;
        EXPECT_TRUE(d->m_bNoPushAside) << c.name;
        // On the target there is no direction to face, and a negative T turns him away, so neither
        // case has this heading.
        if (c.distance > 0 && c.T >= 0) {
            EXPECT_NEAR(d->m_fHeading, 0.0f, 1e-3f) << c.name << ": faces the target";
        }
    }
}

TEST_F(QteTest, CatchingDefenderHitsFourFramesBeforeTheBranch)
{
    AIDQTECatchingModeState* s = AIDQTECatchingModeState::GetInstance();
    // The frames are added to the given time: 4 - 4 = 0 leaves 1000. In the next case 22 - 4 = 18
    // frames come to about 600 ms, and cutting the sum to a whole number gives 1599.
    AIDQTECatchingModeState::DBG_InitCatchingInfo(vector3df(0, 0, 200), Action(0, false, true), 1000);
    EXPECT_EQ(s->m_nHitTime, 1000) << "(18 - 14) frames less 4";
    AIDQTECatchingModeState::DBG_InitCatchingInfo(vector3df(0, 0, 200), Action(0, false, false), 1000);
    EXPECT_EQ(s->m_nHitTime, 1599) << "(36 - 14) frames less 4, truncated";
    AIDQTECatchingModeState::DBG_InitCatchingInfo(vector3df(0, 0, 200), Action(0, true, true), 300);
    EXPECT_EQ(s->m_nHitTime, 300) << "standing: row 5, (18 - 14) frames less 4";

    Both(d, s);
    // The last init is in force, so the hit is due at 300 ms. With 33 ms frames nine steps give
    // 297 and ten give 330; the bound of 12 keeps a state that never starts from hanging the test.
    for (int i = 0; i < 12 && !s->m_bStarted; ++i)
        Step();
    EXPECT_TRUE(s->m_bStarted);
    EXPECT_GE(d->m_nTimeInState, 300);
    EXPECT_EQ(d->m_pModel->GetPendingAnim(), 1280);

    // The pass went to someone else: he escorts the new carrier.
    EXPECT_TRUE(d->m_pAIState->TryToWarnPlayerOf(*d, WARNING_POSSESSION_CHANGED, Now()));
    EXPECT_EQ(d->m_pAIState, AIOProtectBallCarrierState::GetInstance());
    // The started flag belongs to the shared state, so leaving must clear it or the next defender
    // to enter could find his catch already begun.
    EXPECT_FALSE(s->m_bStarted);
    EXPECT_FALSE(d->m_bNoPushAside);
    EXPECT_TRUE(d->m_action.bSteerable);
}

TEST_F(QteTest, DeflectionTimedOnTheBallsArrival)
{
    AIDQTEDeflectModeState* s = AIDQTEDeflectModeState::GetInstance();
    // Scripts the random draws, so the deflection animation and velocity below are fixed values.
    GameRandScript::Set({0, 4, 7});
    AIDQTEDeflectModeState::DBG_InitDeflectInfo(vector3df(0, 159, 400), Action(7), 600);
    // 13 frames are about 433.3 ms, and 600 - 433.3 leaves 166.7, cut to 166.
    EXPECT_EQ(s->m_nAnimStart, 166) << "13 frames before the arrival, truncated";
    EXPECT_EQ(s->m_nDeflectAnim, 1331);
    EXPECT_NEAR(s->m_vDeflectVelocity.X, -0.4f, 1e-6f);
    EXPECT_NEAR(s->m_vDeflectVelocity.Y, 0.0f, 1e-6f);
    EXPECT_NEAR(s->m_vDeflectVelocity.Z, 0.3f, 1e-6f);

    Hand(nullptr);
    // The ball is put in flight by hand, with no holder, so there is a pass to deflect.
    ball->m_state = Ball::STATE_PASS;
    Both(d, s);
    Step();
    EXPECT_EQ(s->m_pDeflector, d);
    while (d->m_nTimeInState < 600)
        Step();
    // The loop stops on the first frame at or past 600 ms; one more step gives the state a frame
    // after the arrival.
    Step();
    EXPECT_EQ(ball->GetState(), Ball::STATE_DEFLECTED);
    EXPECT_TRUE(gm->m_passDeflected);
    Both(d, AIEmptyState::GetInstance());
    // Leaving drops the pointer, so the shared state does not keep a player who is no longer
    // deflecting.
    EXPECT_EQ(s->m_pDeflector, nullptr);
}

TEST_F(QteTest, RowsWithoutAnimationGiveZeroTimings)
{
    using namespace CatchingActionTables;
    EXPECT_EQ(ActionAnim(0, 10), 0);
    EXPECT_EQ(ActionAnim(1, 15), 0);
    // Standing adds five to the action here: 5 gives row 10, as 0 gives row 5 in the catching
    // test.
    EXPECT_EQ(RowIndex(Action(5, true)), 10);
    EXPECT_EQ(RowIndex(Action(10)), 15);
    EXPECT_EQ(RowIndex(Action(40)), 15) << "an action outside the table reads the empty row";
    AIDQTEDeflectModeState::DBG_InitDeflectInfo(vector3df(), Action(10), 500);
    // The empty row takes no frames off, so the start stays at the arrival time of 500.
    EXPECT_EQ(AIDQTEDeflectModeState::GetInstance()->m_nAnimStart, 500);
    EXPECT_EQ(AIDQTEDeflectModeState::GetInstance()->m_nDeflectAnim, 0);
    EXPECT_EQ(BranchAnim(Action(2, false, true, 3, 5, 1)), 784);
    EXPECT_EQ(BranchAnim(Action(2, false, false, 3, 5, 0)), 1321);
    // A missing branch is -1, while a row without an animation is 0, so the two need different
    // checks.
    EXPECT_EQ(BranchAnim(Action(2, false, true, 3, -1, 0)), -1) << "no opponent: no branch";
}

TEST_F(QteTest, InterceptionWithABranchEndsWithTheBallDown)
{
    AIDQTEInterceptionModeState* s = AIDQTEInterceptionModeState::GetInstance();
    AIDQTEInterceptionModeState::DBG_InitInterceptionInfo(vector3df(0, 62, 100), Action(1, false, true, 3, 4), 400);
    EXPECT_EQ(s->m_nBranchDelay, 99);
    EXPECT_EQ(s->m_nBranchAnim, 513);
    EXPECT_EQ(s->m_nCatchAnim, 529);
    EXPECT_EQ(s->m_nAnimStart, 66);

    Both(d, s);
    // The start is due at 66 ms; with 33 ms frames the second step reaches it and the third goes
    // past it.
    Step();
    Step();
    Step();
    EXPECT_TRUE(s->m_bStarted);
    EXPECT_TRUE(AITimer::IsStarted(d));
    EXPECT_TRUE(ball->m_bBallDead) << "the forward progress is tracked from the catch";
    EXPECT_FALSE(d->SwitchAIState(AIDPureAIState::GetInstance())) << "not before the animation ends";

    // Advances the timers alone by exactly the branch delay of 99 ms, so the branch animation is
    // requested without another update of the player.
    AITimer::Update({99, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_EQ(d->m_pModel->GetPendingAnim(), 513);
    // Reports the end of the branch animation by hand. This must come before the switch below,
    // which is refused until m_bSwitchable is set.
    AIDQTEInterceptionModeState::AnimCallback(d->m_pModel, 513, false, nullptr);
    EXPECT_TRUE(s->m_bSwitchable);
    EXPECT_TRUE(ball->IsCarrierDown());
    EXPECT_TRUE(d->SwitchAIState(AIDPureAIState::GetInstance()));
}

TEST_F(QteTest, AFailedInterceptionLeavesForThePlayOver)
{
    SoundLog sounds;
    IMatchSound::Set(&sounds);
    AIDQTEInterceptionModeState* s = AIDQTEInterceptionModeState::GetInstance();
    for (int outcome : {4, 3}) {
        sounds.ids.clear();
        // Takes him out of the state left by the previous outcome, so that Both below enters it
        // afresh.
        Both(d, AIEmptyState::GetInstance());
        Hand(Off(Player::ROLE_WR)); // the ball is held: no possession
        ball->m_nPassResult = outcome;
        AIDQTEInterceptionModeState::DBG_InitInterceptionInfo(vector3df(0, 62, 50), Action(4), 300);
        Both(d, s);
        // Twenty steps go well past the 300 ms of the init; the bound turns a state that never
        // leaves into a failed check instead of an endless loop.
        for (int i = 0; i < 20 && d->m_pAIState == s; ++i)
            Step();
        EXPECT_EQ(d->m_pAIState, AIDPlayOverState::GetInstance()) << outcome;
        // Outcome 3 makes one sound and outcome 4 none; the log is cleared in each round so the
        // counts do not add up.
        EXPECT_EQ(sounds.ids.size(), outcome == 4 ? 0u : 1u) << outcome;
    }
}
