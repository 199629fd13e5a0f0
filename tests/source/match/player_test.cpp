/*
 * Tests one home receiver, p, through his run orders, speed limits, warnings, state switches and
 * role questions. A run order goes in through SetRunToSQ, which stores target, pace and facing;
 * UpdatePlayer or ApplyRunTo then turns it into movement, and Tick moves on the clock that Now()
 * reads. The tests set up their cases by writing straight into the player, the ball and the match
 * manager. Where the code draws random numbers, GameRandScript supplies them in a fixed order, so
 * the expected delays and pushes are exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MatchFixture.h"
#include "HumanSteering.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
//! A state that counts its exit hooks and refuses warnings of one code.
class ProbeState : public AIEmptyState
{
public:
    void AIDTor(Player&) override { ++exits; }
    bool TryToWarnPlayerOf(Player&, int code, const MatchClock&) override
    {
        // Recorded before the answer is given, so the list holds attempts, refused ones included.
        // Returning false leaves the warning in the player's queue.
        delivered.push_back(code);
        return code != refuse;
    }
    int exits = 0;
    // The default is a code that none of these tests queues, so a fresh probe accepts every
    // warning it gets here.
    int refuse = -100;
    std::vector<int> delivered;
};
} // namespace

class PlayerTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        // The teams come from the base SetUp, so it must run before home is used.
        ScrimmageFixture::SetUp();
        p = home->GetPlayerOfRole(Player::ROLE_WR, 0);
        ASSERT_NE(p, nullptr);
    }

    Player* p = nullptr;
};

TEST_F(PlayerTest, TopSpeedByPaceForASpeedEightyPlayerAndStopAtTheTarget)
{
    // The rating is changed through the roster pointer, so the old value is kept and written back
    // at the end.
    const int8_t savedSpeed = p->m_pRoster->speed;
    p->m_pRoster->speed = 80;
    // Top speeds in cm per ms for modes 2 to 5. Against mode 5's 0.76 they are 49%, 71.25%, 80%
    // and 100%.
    const float expected[] = {0.3724f, 0.5415f, 0.608f, 0.76f};
    for (int mode = 2; mode <= 5; ++mode) {
        // Clears speed and orders left from the previous pace. The empty states set next give no
        // orders of their own, so the loop below is what steers him.
        p->ResetAll();
        p->SwitchAIState(AIEmptyState::GetInstance());
        p->SwitchState(AIEmptyState::GetInstance());
        p->m_vPosition = vector3df(0, 0, -1500);
        const vector3df target(0, 0, 1500);
        float top = 0;
        for (int frame = 0; frame < 500; ++frame) {
            Tick();
            // The distance is squared: 2500 means within 50 cm. A true result says he has arrived,
            // and the order is then replaced by one in mode 1, which stops him.
            if (p->SetRunToSQ(mode, 0, &target, 2500.0f, Now()))
                p->SetRunToSQ(1, 0, &target, 2500.0f, Now());
            p->UpdatePlayer(Now());
            // The peak has to be kept on the way, since he is at rest again by the end of the run.
            top = std::fmax(top, p->m_vSpeed.getLength());
        }
        EXPECT_NEAR(top, expected[mode - 2], 1e-4f) << "mode " << mode;
        // Wider than the 50 cm that trigger the stop, which leaves him room to slow down.
        EXPECT_LT(p->m_vPosition.getDistanceFrom(target), 150.0f) << "mode " << mode;
        EXPECT_LT(p->m_vSpeed.getLength(), 0.01f) << "mode " << mode;
    }
    p->m_pRoster->speed = savedSpeed;
}

TEST_F(PlayerTest, PlayStateZeroCapsTheVelocityAtSixtyEightPercent)
{
    p->m_nSpeedMode = 3;
    const float max = p->GetCurrentMaxSpeed();
    gm->m_playState = GameplayManager::PLAY_NONE;
    // The requested 5 is far above any player's top speed, so the length that comes out is the cap
    // itself.
    p->SetPlayerSpeed(vector3df(0, 0, 5));
    EXPECT_NEAR(p->m_vSpeed.getLength(), 0.68f * max, 1e-6f);
    gm->m_playState = GameplayManager::PLAY_LIVE;
    p->SetPlayerSpeed(vector3df(0, 0, 5));
    EXPECT_NEAR(p->m_vSpeed.getLength(), max, 1e-6f);
}

TEST_F(PlayerTest, TheHumanCarrierStopsAndQueuesAQuarterTurnForAHundredDegreeChange)
{
    // Human control is set up piece by piece: a live play, a carried ball with p as its holder,
    // and p noted as the last player under the human AI. The assert confirms that this is enough
    // before turns are tested.
    gm->m_playState = GameplayManager::PLAY_LIVE;
    ball->m_state = Ball::STATE_CARRIED;
    ball->m_pHolder = p;
    HumanSteering steering;
    Player::s_pLastUnderHumanAI = p;
    ASSERT_TRUE(p->IsUnderHumanAI());
    p->m_vPosition = vector3df(0, 0, 0);
    p->m_vSpeed = vector3df(0, 0, 0.3f);
    // 100 degrees off the velocity, to one side and then the other.
    const float a = 100.0f * 3.14159265f / 180.0f;
    for (float side : {1.0f, -1.0f}) {
        // -1 means no turn is queued. Without this reset, the turn from the first side would
        // satisfy the check for the second.
        p->m_nPendingTurnAnim = -1;
        // With the velocity along +z, this point lies 500 cm away at 100 degrees, at about (492,
        // 0, -87) for side 1 and mirrored in x for side -1.
        const vector3df target(side * 500.0f * std::sin(a), 0, 500.0f * std::cos(a));
        p->SetRunToSQ(4, 0, &target, 100.0f, Now());
        p->ApplyRunTo();
        // The order is not steered yet: acceleration stays zero and a turn animation is queued
        // instead.
        EXPECT_EQ(p->m_vAcceleration, vector3df()) << side;
        EXPECT_TRUE(p->m_nPendingTurnAnim == 2588 || p->m_nPendingTurnAnim == 2589);
    }
    // Without the human the same order steers at once.
    steering.Stop();
    p->m_nPendingTurnAnim = -1;
    const vector3df target(500.0f * std::sin(a), 0, 500.0f * std::cos(a));
    p->SetRunToSQ(4, 0, &target, 100.0f, Now());
    p->ApplyRunTo();
    EXPECT_EQ(p->m_nPendingTurnAnim, -1);
    EXPECT_GT(p->m_vAcceleration.getLength(), 0.0f);
}

TEST_F(PlayerTest, RunToOrdersRefusedWithoutATargetOrWhileAnActionHoldsThePlayer)
{
    EXPECT_FALSE(p->SetRunToSQ(2, 0, nullptr, 2500.0f, Now()));
    EXPECT_FALSE(p->m_bRunToActive);
    // Mode 1 is the stop order and needs no target, so null is accepted here but refused for mode
    // 2 above.
    EXPECT_TRUE(p->SetRunToSQ(1, 0, nullptr, 2500.0f, Now()));
    p->m_action.bSteerable = false;
    const vector3df t(0, 0, 0);
    // With a squared distance this large he would count as arrived from anywhere on the field, so
    // false must come from the action that holds him.
    EXPECT_FALSE(p->SetRunToSQ(3, 0, &t, 1e9f, Now()));
    EXPECT_FALSE(p->m_bRunToActive);
}

TEST_F(PlayerTest, HoldingHereIsTheRunToHisOwnSpotWithNoFrameToRead)
{
    p->m_vPosition = vector3df(120, 40, -300);
    p->m_vSpeed = vector3df(0, 0, 0.5f); // moving: an order elsewhere would look a frame ahead
    EXPECT_TRUE(p->HoldHere(0, 4));
    EXPECT_TRUE(p->m_bRunToActive);
    // The height of 40 is dropped: a run target lies on the ground.
    EXPECT_EQ(p->m_vRunToTarget, vector3df(120, 0, -300));
    EXPECT_EQ(p->m_nRunToSpeedMode, 0);
    EXPECT_EQ(p->m_nRunToOrientMode, 4);
    // The same order as a run to where he stands, whatever the frame.
    const vector3df here = p->m_vPosition;
    EXPECT_TRUE(p->SetRunToSQ(0, 4, &here, 0.0f, MatchClock{100000, 100000, 1, 0}));
    EXPECT_EQ(p->m_vRunToTarget, vector3df(120, 0, -300));

    p->m_action.bSteerable = false;
    EXPECT_FALSE(p->HoldHere(1, 0));
    EXPECT_FALSE(p->m_bRunToActive);
}

TEST_F(PlayerTest, WarningDelaysByCodeDistanceAndHolder)
{
    ball->m_vLandingSpot = vector3df(0, 0, 0);
    p->m_vPosition = vector3df(0, 0, 800);
    p->ClearWarning();
    // Each accepted warning uses one draw, in the order added: 0, 224, then a 7 for the thrown
    // ball, even though distance sets that delay. The next 7 gives 25 + 7 = 32 further down.
    GameRandScript::Set({0, 224, 7, 7, 7});
    p->AddWarning(WARNING_LEFT_BACKFIELD); // 25 + 0
    p->AddWarning(WARNING_FAIR_CATCH);     // 25 + 224
    p->AddWarning(WARNING_BALL_THROWN);    // 800 cm from the landing spot: 400
    p->AddWarning(WARNING_NONE);           // ignored, no draw
    EXPECT_EQ(GameRandScript::Drawn(), 3u);
    ASSERT_EQ(p->GetWarnings().size(), 3u);
    // Newest first: index 0 is the warning added last and index 2 the oldest.
    EXPECT_EQ(p->GetWarnings()[2].delay, 25);
    EXPECT_EQ(p->GetWarnings()[1].delay, 249);
    EXPECT_EQ(p->GetWarnings()[0].delay, 400);
    // Within 500 cm the code 0 takes the usual draw; the holder reacts at once.
    p->m_vPosition = vector3df(0, 0, 400);
    p->AddWarning(WARNING_BALL_THROWN);
    EXPECT_EQ(p->GetWarnings()[0].delay, 32);
    ball->m_pHolder = p;
    p->AddWarning(WARNING_BALL_THROWN);
    EXPECT_EQ(p->GetWarnings()[0].delay, 0);
    // Codes 4 and 5 drop every pending warning.
    p->AddWarning(WARNING_PLAY_OVER);
    ASSERT_EQ(p->GetWarnings().size(), 1u);
    EXPECT_EQ(p->GetWarnings()[0].code, 5);
    EXPECT_EQ(p->GetWarnings()[0].delay, 0);
}

TEST_F(PlayerTest, ARefusedWarningHoldsBackNewerOnesUntilAFlush)
{
    ProbeState probe;
    // Code 3 is the first warning queued below, so the one at the head of the line is the one
    // refused.
    probe.refuse = 3;
    p->m_pAIState = &probe;
    p->ClearWarning();
    // Draws of 0 give both warnings the shortest delay, 25, so both are due after the first tick.
    GameRandScript::Set({0, 0, 0});
    p->AddWarning(WARNING_PASSER_STEPS_UP);
    p->AddWarning(WARNING_LEFT_BACKFIELD);
    for (int i = 0; i < 5; ++i) {
        Tick();
        p->TryToWarnPlayerOf(Now());
    }
    EXPECT_EQ(probe.delivered, std::vector<int>(5, 3)) << "due from the first frame, refused every time";
    // Code 4 empties the queue before it is added, which removes the refused warning and the one
    // stuck behind it. It is then delivered, accepted and taken off the queue.
    p->AddWarning(WARNING_POSSESSION_CHANGED);
    Tick();
    p->TryToWarnPlayerOf(Now());
    EXPECT_EQ(probe.delivered.back(), 4);
    EXPECT_TRUE(p->GetWarnings().empty());
    // The probe lives on this function's stack, so the player must let go of it before the
    // function returns.
    p->m_pAIState = AIEmptyState::GetInstance();
}

TEST_F(PlayerTest, SwitchesRefuseTheHeldStateAndRunTheExitHookOnce)
{
    ProbeState probe;
    // Written directly instead of through the switch methods, so no hook has run before the
    // counting starts.
    p->m_pAIState = &probe;
    p->m_pState = &probe;
    EXPECT_FALSE(p->SwitchAIState(&probe));
    EXPECT_FALSE(p->SwitchState(&probe));
    EXPECT_EQ(probe.exits, 0);
    // A value other than 0, so that the reset by the switch can be seen.
    p->m_nTimeInState = 99;
    EXPECT_TRUE(p->SwitchAIState(AIEmptyState::GetInstance()));
    EXPECT_EQ(probe.exits, 1);
    EXPECT_EQ(p->m_nTimeInState, 0);
    EXPECT_TRUE(p->SwitchState(AIEmptyState::GetInstance()));
    // SwitchState also leaves the probe, but the count stays at 1: the exit hook belongs to the AI
    // state's switch.
    EXPECT_EQ(probe.exits, 1);

    // The side without the ball always plays the defence's after-whistle state.
    Player* d = away->GetPlayerOfRole(Player::ROLE_CB, 0);
    d->SwitchAIState(AIOPlayOverState::GetInstance());
    d->SwitchState(AIOPlayOverState::GetInstance());
    EXPECT_EQ(d->m_pAIState, AIDPlayOverState::GetInstance());
    EXPECT_EQ(d->m_pState, AIDPlayOverState::GetInstance());
}

TEST_F(PlayerTest, BallControlFollowsTheBallState)
{
    struct Case
    {
        int state, playKind, kicking;
        bool homeHolds, home;
    };
    // Home is on offence.
    const Case cases[] = {
        {Ball::STATE_LOOSE, 0, 0, false, false},   {Ball::STATE_CARRIED, 0, 0, true, true},
        {Ball::STATE_CARRIED, 0, 0, false, false}, {Ball::STATE_KICKED, 0, 1, false, false},
        {Ball::STATE_KICKED, 2, 0, false, false},  {Ball::STATE_KICKED, 1, 0, false, true},
        {Ball::STATE_PASS, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        ball->m_state = c.state;
        // A holder is set even when the ball is not carried. In the pass case that holder is an
        // away player, yet home has control, so the holder matters just for a carried ball.
        ball->m_pHolder = c.homeHolds ? p : away->GetPlayListPlayer(0);
        gm->m_playKind = c.playKind;
        gm->m_kickingKind = c.kicking;
        // For a kicked ball, home loses control with kicking kind 1 or play kind 2 and keeps it
        // with play kind 1 and kicking kind 0.
        EXPECT_EQ(Player::IsTeamWithBallControl(home), c.home) << c.state << "/" << c.playKind;
        if (c.state == Ball::STATE_LOOSE) {
            EXPECT_FALSE(Player::IsTeamWithBallControl(away));
        }
    }
}

TEST_F(PlayerTest, RolePredicates)
{
    Player* wr3 = home->GetPlayerOfRole(Player::ROLE_WR, 2);
    for (int role = 0; role <= 22; ++role) {
        // The predicates read the role on each call, so one player can be taken through the values
        // 0 to 22.
        p->m_nRole = role;
        p->m_nAssignment = 0;
        const bool line = (role >= 1 && role <= 4) || (role >= 9 && role <= 14);
        EXPECT_EQ(p->IsLineMan(), line) << role;
        EXPECT_EQ(p->IsLineBacker(), role >= 12 && role <= 14) << role;
        const bool receiver = role == 0 || role == 4 || role == 6 || role == 7 || role == 17;
        EXPECT_EQ(p->IsValidReceiverRole(), receiver) << role;
        // A blocking assignment overrides the role: even the receiver roles listed above stop
        // counting.
        p->m_nAssignment = Player::ASSIGN_BLOCKER;
        EXPECT_FALSE(p->IsValidReceiverRole()) << role;
        EXPECT_FALSE(p->IsValidRunner());
    }
    // A player on a post of rank 2 counts whatever his role.
    ASSERT_NE(wr3, nullptr);
    ASSERT_EQ(wr3->GetPostRank(), 2);
    wr3->m_nRole = Player::ROLE_CB;
    wr3->m_nAssignment = 0;
    EXPECT_TRUE(wr3->IsValidReceiverRole());
    EXPECT_TRUE(wr3->IsPossibleBallCarrier());
}

TEST_F(PlayerTest, PreSnapTargetKindByRole)
{
    Player* d = away->GetPlayerOfRole(Player::ROLE_CB, 0);
    d->SetPreSnapTarget(away->GetPlayListPlayer(1));
    EXPECT_EQ(d->GetPreSnapTargetKind(), -1) << "never a team mate";
    for (int role = 0; role <= 22; ++role) {
        p->m_nRole = role;
        d->SetPreSnapTarget(p);
        EXPECT_EQ(d->GetPreSnapTargetKind(), (role == 5 || role == 17 || role == 22) ? 0 : 1) << role;
    }
}

TEST_F(PlayerTest, WatchFollowPushAndFieldHelpers)
{
    Player* other = away->GetPlayerOfRole(Player::ROLE_CB, 0);
    Put(p, 0, 0);
    Put(other, 0, 1000);
    p->Watch(other, Now());
    ASSERT_TRUE(p->m_bRunToActive);
    EXPECT_EQ(p->m_nRunToSpeedMode, 4);
    EXPECT_EQ(p->m_nRunToOrientMode, 5);
    EXPECT_EQ(p->m_vRunToTarget, vector3df(0, 0, 800)) << "2 m short along the home side's direction";
    // He stands 20 cm from the watching spot at 800, inside the 50 cm, so the order becomes a
    // stop.
    Put(p, 0, 780);
    p->Watch(other, Now());
    EXPECT_EQ(p->m_nRunToSpeedMode, 1) << "within 50 cm: stop";
    Put(p, 0, 850);
    p->Follow(other, Now());
    EXPECT_EQ(p->m_nRunToSpeedMode, 1) << "within 2 m of the followed player";
    // Cleared first, so that it stays false only if neither Watch nor Follow places an order while
    // he can't be steered.
    p->m_bRunToActive = false;
    p->m_action.bSteerable = false;
    p->Watch(other, Now());
    p->Follow(other, Now());
    EXPECT_FALSE(p->m_bRunToActive);
    p->m_action.bSteerable = true;

    // Both at rest and r <= 49: the push has no direction.
    Put(p, 0, 0);
    Put(other, 0, 50);
    // The first push draws 10 and moves nobody. The second draws 60 and uses the given direction:
    // 0.2 cm per ms over a 33 ms frame is 6.6 cm along x.
    GameRandScript::Set({10, 60});
    p->FriendlyPush(other, vector3df(1, 0, 0), Now());
    EXPECT_EQ(other->m_vPosition, vector3df(0, 0, 50));
    p->FriendlyPush(other, vector3df(1, 0, 0), Now());
    EXPECT_NEAR(other->m_vPosition.X, 33 * 0.2f, 1e-4f);

    vector3df dir;
    EXPECT_EQ(p->GetGetUpAnim(dir), -1) << "a standing player has no get-up";
    vector3df q(3000, 0, -6000);
    // The point is pulled inside the field's edges by the margin: 2440 - 100 = 2340 in x, and
    // 5486.4 - 100 = 5386.4 in z, with the sign kept.
    p->MoveTargetInField(q, 100);
    EXPECT_EQ(q, vector3df(2340, 0, -5386.4f));
}
