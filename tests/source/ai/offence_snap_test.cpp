/*
 * Puts offensive players into AI states by hand, feeds them updates or warnings, and reads back
 * the state pointers, run targets and ball fields that result. The first group of tests drives the
 * pre-snap state, whose ready flag and shift table sit on one shared object and are worked by the
 * updates of whichever player calls in. The second group drives open play, where a free player is
 * handed to a more specific state. Play state, attacking side and static AI flags steer the
 * outcomes, so each test sets them before the update it checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AIFixture.h"
#include "ai/AIOSnapStates.h"
#include "ai/AIORunnerStates.h"
#include "match/CoachAI.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

// The state under test comes from GetInstance, so the flags that tests write to it live on the
// shared object and not on a player.
class OffenceSnapTest : public AIFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because Off and gm are used on the lines that follow.
        AIFixture::SetUp();
        snap = AIOSnapState::GetInstance();
        center = Off(Player::ROLE_C);
        gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
        gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    }
    void TearDown() override
    {
        // s_bAction is static and would outlive this fixture; left true, it would make the first
        // update of the centre in a later test carry out a snap.
        AIBaseState::s_bAction = false;
        gm->m_userSide = 0;
        AIFixture::TearDown();
    }
    //! The ball set for the snap at the centre's spot, the whole offence on its spots.
    void SetForSnap()
    {
        // Every attacker is marked in place with no time spent in the state, so nobody holds up
        // the snap. Tests that need a straggler overwrite these fields for one player afterwards.
        for (int i = 0; i < 11; ++i) {
            Player* p = home->GetPlayListPlayer(i);
            Both(p, snap);
            p->m_bPreSnapCollide = true;
            p->m_nTimeInState = 0;
        }
        // Holder, ball position and ball state are set together, so the centre's update starts
        // from a ball that is ready to be snapped from the origin.
        Put(center, 0, 0);
        ball->m_vPosition = vector3df(0, 0, 0);
        ball->m_pHolder = center;
        ball->m_state = Ball::STATE_SNAP_SET;
    }
    AIOSnapState* snap = nullptr;
    Player* center = nullptr;
};

// Pace depends on the distance to the spot: 740 gives pace 4, while 720 and 100 give pace 3, so
// the switch lies between 720 and 740. Being in place needs both a short distance and almost no
// speed.
TEST_F(OffenceSnapTest, RunsFromAfarJogsWhenNearAndSettlesExactlyOnHisSpot)
{
    Player* p = Off(Player::ROLE_WR);
    Both(p, snap);
    const vector3df spot = p->m_vSnapPosition;
    const struct
    {
        float away;
        int pace;
    } cases[] = {{740, 4}, {720, 3}, {100, 3}};
    for (const auto& c : cases) {
        // Cleared for each case, so the check below shows that an update far from the spot does
        // not set it.
        p->m_bPreSnapCollide = false;
        Put(p, spot.X + c.away, spot.Z, vector3df(0.3f, 0, 0));
        snap->UpdateAI(*p, Now());
        EXPECT_EQ(p->m_nRunToSpeedMode, c.pace) << c.away;
        EXPECT_FALSE(p->m_bPreSnapCollide);
    }

    // Within 25 cm and at rest: on the spot, in place, only turned to face the play.
    Put(p, spot.X + 10, spot.Z);
    snap->UpdateAI(*p, Now());
    EXPECT_TRUE(p->m_bPreSnapCollide);
    EXPECT_EQ(p->m_vPosition, spot);
    EXPECT_EQ(p->m_nRunToSpeedMode, 0);
    EXPECT_EQ(p->m_nRunToOrientMode, 4);
    // At rest the speed is tiny but not zero: its Z part carries the facing. Multiplying by the
    // team's direction keeps the check valid whichever way the home side plays.
    EXPECT_LT(p->m_vSpeed.getLengthSQ(), QBXConstants::IGNORED_SPEED_LIMIT_SQ);
    EXPECT_GT(p->m_vSpeed.Z * home->GetDirection(), 0.0f);

    // Arriving but still moving: braking, not yet in place.
    p->m_bPreSnapCollide = false;
    // Same 10 cm offset as before, so the speed of 0.2 alone makes the difference between settled
    // and braking.
    Put(p, spot.X + 10, spot.Z, vector3df(0.2f, 0, 0));
    snap->UpdateAI(*p, Now());
    EXPECT_FALSE(p->m_bPreSnapCollide);
    EXPECT_EQ(p->m_nRunToSpeedMode, 1);
}

// The limit is inclusive: at 5999 the missing receiver still keeps m_bReady false, at 6000 the
// centre's update sets it although the receiver is not in place.
TEST_F(OffenceSnapTest, AStragglerHoldsTheSnapForAtMostSixSeconds)
{
    SetForSnap();
    Player* late = Off(Player::ROLE_WR);
    late->m_bPreSnapCollide = false;
    late->m_nTimeInState = 5999;
    snap->Update(*center, Now());
    EXPECT_FALSE(snap->m_bReady);
    late->m_nTimeInState = 6000;
    snap->Update(*center, Now());
    EXPECT_TRUE(snap->m_bReady);

    // A defender far from his spot does not hold up the offence.
    snap->m_bReady = false;
    // The receiver goes back in place so that the defender is the only one missing; with a time of
    // 0 he would block the snap if defenders counted.
    late->m_bPreSnapCollide = true;
    Player* d = Def(Player::ROLE_CB);
    d->m_bPreSnapCollide = false;
    d->m_nTimeInState = 0;
    snap->Update(*center, Now());
    EXPECT_TRUE(snap->m_bReady);

    // The first player leaving the state clears it for everybody.
    snap->AIDTor(*late);
    EXPECT_FALSE(snap->m_bReady);
    EXPECT_TRUE(snap->m_bFresh);
}

// With the whole offence in place, the play state decides whether the centre's update raises
// s_bAction. Raising it is a separate step from snapping: the ball stays in STATE_SNAP_SET until a
// later update finds the flag already true.
TEST_F(OffenceSnapTest, TheComputerSnapsOnlyInPlayStatesThatAllowIt)
{
    SetForSnap();
    gm->m_userSide = 1; // the computer attacks
    gm->m_timer.m_playClockRunning = false;
    const struct
    {
        int state;
        bool snaps;
    } cases[] = {{GameplayManager::PLAY_KICK_SETUP, false}, {GameplayManager::PLAY_PERIOD_OVER, false},
                 {GameplayManager::PLAY_GAME_OVER, false},  {GameplayManager::PLAY_NONE, false},
                 {GameplayManager::PLAY_WAIT_SNAP, true},   {GameplayManager::PLAY_LIVE, true}};
    for (const auto& c : cases) {
        // A flag left true by the previous case would not only spoil the comparison, it would also
        // make this update perform the snap and take the ball out of STATE_SNAP_SET.
        AIBaseState::s_bAction = false;
        gm->m_playState = c.state;
        snap->Update(*center, Now());
        EXPECT_EQ(AIBaseState::s_bAction, c.snaps) << c.state;
        EXPECT_EQ(ball->GetState(), Ball::STATE_SNAP_SET) << "the snap itself waits for the next frame";
    }

    // The user attacks: the computer never snaps for him.
    gm->m_userSide = 0;
    // The play state is still PLAY_LIVE from the last case, which allowed a snap for the computer,
    // so only the change of side can explain the false result.
    AIBaseState::s_bAction = false;
    snap->Update(*center, Now());
    EXPECT_FALSE(AIBaseState::s_bAction);

    // Not on a kick-off.
    gm->m_userSide = 1;
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    // Cleared by hand because the updates above ran with everybody in place; the check then shows
    // that a kick-off update leaves it false.
    snap->m_bReady = false;
    snap->Update(*center, Now());
    EXPECT_FALSE(snap->m_bReady);
    EXPECT_FALSE(AIBaseState::s_bAction);
}

// s_bAction is true on entry, so a single update of the centre releases the ball. This test names
// no receiver through SetPlayerToThrowBallTo, and the ball goes to the quarterback.
TEST_F(OffenceSnapTest, TheSnapGoesToTheChosenReceiverOrTheQuarterback)
{
    SetForSnap();
    Player* qb = Off(Player::ROLE_QB);
    // The negated direction places him 500 behind the centre whichever way the home side plays.
    Put(qb, 50, -500.0f * home->GetDirection());
    AIBaseState::s_bAction = true;
    snap->Update(*center, Now());
    EXPECT_EQ(ball->GetState(), Ball::STATE_SNAPPED);
    EXPECT_EQ(ball->GetTarget(), qb);
    // Both state pointers have to change, the AI state as well as the player's current state.
    EXPECT_EQ(qb->m_pAIState, AIOCatchingState::GetInstance());
    EXPECT_EQ(qb->m_pState, AIOCatchingState::GetInstance());
}

TEST_F(OffenceSnapTest, AFieldGoalSnapTravelsStraightBackToTheHolderOnTheLinesX)
{
    SetForSnap();
    Player* holder = Off(Player::ROLE_QB);
    // Off looks him up by role, so the role may change only after the lookup; it is put back
    // straight after the update.
    holder->m_nRole = Player::ROLE_H;
    Both(holder, AIOHolderState::GetInstance());
    // He stands 300 to the side while the line's x is 0. A ball aimed at his real position would
    // get sideways speed, so zero X velocity proves the line's x was used.
    Put(holder, 300, -700.0f * home->GetDirection());
    *AIBaseState::s_pScrimmageLine = vector3df(0, 0, 0);
    center->SetPlayerToThrowBallTo(holder);
    AIBaseState::s_bAction = true;
    snap->Update(*center, Now());
    holder->m_nRole = Player::ROLE_QB;

    EXPECT_EQ(ball->GetTarget(), holder);
    EXPECT_NEAR(ball->m_vVelocity.X, 0.0f, 1e-6f) << "aimed at the line's x";
    EXPECT_NE(ball->m_vVelocity.Z, 0.0f);
    EXPECT_EQ(holder->m_vPosition.X, 300.0f) << "his own x is given back";
    EXPECT_EQ(holder->m_pAIState, AIOHolderState::GetInstance()) << "the holder keeps his state";
    // The chosen target is used up by the snap, so it cannot direct a later one.
    EXPECT_EQ(center->m_pPassTarget, nullptr);
}

// The first random draw of a pass decides whether defenders shift: 0 only builds the list of
// defenders, 2 also fills in their shift records. A delay of -1 means nothing is scheduled.
TEST_F(OffenceSnapTest, TheShiftPassRunsOncePerFrameAndSchedulesOnlyWhenItDrawsTwo)
{
    snap->m_bReady = true;
    snap->m_bFresh = true;
    // Without a holder and with the ball at rest, the centre's updates have nothing to snap and
    // only the shift pass is seen.
    ball->m_pHolder = nullptr;
    ball->m_state = Ball::STATE_REST;
    Tick();

    // r = 0: the list is built, nothing scheduled.
    GameRandScript::Set({0});
    for (Team* t : {home, away})
        for (int i = 0; i < 11; ++i)
            snap->Update(*t->GetPlayListPlayer(i), Now());
    EXPECT_EQ(GameRandScript::Drawn(), 1u) << "22 callers, one pass";
    ASSERT_EQ(snap->m_defenderCount, 9) << "the front seven and the two safeties";
    // m_defenderSlots translates a place in the defender list into an index of m_shift; the two
    // orders need not agree.
    for (int i = 0; i < snap->m_defenderCount; ++i)
        EXPECT_EQ(snap->m_shift[snap->m_defenderSlots[i]].delay, -1);

    // r = 2: the line and the linebackers get rolling delays, the safeties none.
    Tick();
    // The leading 2 selects the schedule, and equal draws after it make the delays predictable:
    // 2100 for the first man, then 3200, 4300 and so on, each 1100 after the one before.
    GameRandScript::Set({2, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    for (int i = 0; i < 22; ++i)
        snap->Update(*Off(Player::ROLE_C), Now());
    int scheduled = 0;
    int previous = -1;
    for (int i = 0; i < snap->m_defenderCount; ++i) {
        const Player* d = snap->m_defenders[i];
        const AIOSnapState::ShiftRecord& r = snap->m_shift[snap->m_defenderSlots[i]];
        if (d->m_nRole == Player::ROLE_FS || d->m_nRole == Player::ROLE_SS) {
            EXPECT_EQ(r.anim, -1);
        } else {
            // The comparison relies on the numeric order of the role constants: roles up to
            // ROLE_DL count as linemen and get 2590, the linebackers get 2615.
            EXPECT_EQ(r.anim, d->m_nRole <= Player::ROLE_DL ? 2590 : 2615);
            EXPECT_EQ(r.lateral, -1);
            EXPECT_EQ(r.delay, i == 0 ? 2100 : previous + 1100);
            ++scheduled;
        }
        previous = r.delay;
    }
    EXPECT_EQ(scheduled, 7);

    // The elapsed time grows once per frame, by the scaled frame time.
    int slot = -1;
    for (int i = 0; i < snap->m_defenderCount && slot < 0; ++i)
        if (snap->m_shift[snap->m_defenderSlots[i]].delay != -1)
            slot = snap->m_defenderSlots[i];
    // Stops the test here if no record was scheduled, since -1 would index outside the shift table
    // below.
    ASSERT_GE(slot, 0);
    const int before = snap->m_shift[slot].elapsed;
    // This frame's pass has already run, so 22 more calls add nothing; after Tick(40) one single
    // call adds exactly 40.
    for (int i = 0; i < 22; ++i)
        snap->Update(*center, Now());
    EXPECT_EQ(snap->m_shift[slot].elapsed, before);
    Tick(40);
    snap->Update(*center, Now());
    EXPECT_EQ(snap->m_shift[slot].elapsed, before + 40);
}

TEST_F(OffenceSnapTest, SortPlayersOrdersByDepthOrLateralKeyWithTheirSlots)
{
    *AIBaseState::s_pScrimmageLine = vector3df(0, 0, 0);
    // With the line at the origin, z is the depth: a 300, c 200, b 100. Kind 0 sorts the deepest
    // first and kind 1 the shallowest. Kinds 2 and 3 sort by x in opposite orders, and both flip
    // with the defending side's direction.
    Player* a = Def(Player::ROLE_LE);
    Player* b = Def(Player::ROLE_RE);
    Player* c = Def(Player::ROLE_MLB);
    Put(a, 100, 300);
    Put(b, -200, 100);
    Put(c, 300, 200);
    const float dir = away->GetDirection();
    const struct
    {
        int kind;
        Player* first;
        Player* last;
    } cases[] = {{0, a, b}, {1, b, a}, {2, dir > 0 ? c : b, dir > 0 ? b : c}, {3, dir > 0 ? b : c, dir > 0 ? c : b}};
    for (const auto& k : cases) {
        Player* list[3] = {a, b, c};
        int slots[3] = {1, 2, 3};
        SortPlayers(list, slots, 3, k.kind);
        EXPECT_EQ(list[0], k.first) << k.kind;
        EXPECT_EQ(list[2], k.last) << k.kind;
        // The expected slot is worked out from the player found at each place, so this checks the
        // pairing and not the order.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(slots[i], list[i] == a ? 1 : list[i] == b ? 2 : 3) << "slots move with their players";
    }
    // Counts of 0 and 1 must leave the list as it is; the arrays hold one element, so touching a
    // second would run out of bounds.
    Player* one[1] = {a};
    int oneSlot[1] = {7};
    SortPlayers(one, oneSlot, 0, 0);
    SortPlayers(one, oneSlot, 1, 0);
    EXPECT_EQ(one[0], a);
}

class OffenceFreeTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        pure = AIOPureAIState::GetInstance();
    }
    void TearDown() override
    {
        // The pass-play flag is static and has to be reset, or the next test would start in a pass
        // play.
        AIOffenseState::s_bIsPassPlay = false;
        AIFixture::TearDown();
    }
    AIOPureAIState* pure = nullptr;
};

// One update of the free state picks the next state from who has the ball, the coverage score, the
// kind of play and the play state. Each check first puts the player back into the free state,
// because the previous update may have moved him on.
TEST_F(OffenceFreeTest, PureAIHandsEachPlayerToHisStateDuringALivePlay)
{
    Player* carrier = Off(Player::ROLE_TB);
    Player* receiver = Off(Player::ROLE_WR);
    Player* lineman = Off(Player::ROLE_OG);
    Player* kicker = Off(Player::ROLE_QB);
    Put(carrier, 0, 0);
    Hand(carrier);

    receiver->m_nCoverageScore = 0;
    Both(receiver, pure);
    pure->UpdateAI(*receiver, Now());
    EXPECT_EQ(receiver->m_pAIState, AIOReceiverRunningState::GetInstance()) << "free running at the next step";

    Both(carrier, pure);
    pure->UpdateAI(*carrier, Now());
    EXPECT_EQ(carrier->m_pAIState, AIORunToGoalState::GetInstance());

    // A run play: escorts; a pass play: a run at the carrier once he is out of the backfield.
    Both(lineman, pure);
    AIOffenseState::s_bIsPassPlay = true;
    pure->UpdateAI(*lineman, Now());
    EXPECT_EQ(lineman->m_pAIState, pure);
    AIOffenseState::s_bIsPassPlay = false;
    pure->UpdateAI(*lineman, Now());
    EXPECT_EQ(lineman->m_pAIState, AIOProtectBallCarrierState::GetInstance());

    // He gets the same coverage score of 0 that sent the receiver running, so his staying put
    // comes from the assignment.
    kicker->m_nAssignment = Player::ASSIGN_KICKER;
    kicker->m_nCoverageScore = 0;
    Both(kicker, pure);
    pure->UpdateAI(*kicker, Now());
    EXPECT_EQ(kicker->m_pAIState, pure) << "the field-goal kicker stays";
    kicker->m_nAssignment = Player::ASSIGN_NONE;
    kicker->m_nCoverageScore = -1;

    // Whistle: everybody to the play-over state.
    for (int state : {GameplayManager::PLAY_DEAD, GameplayManager::PLAY_TOUCHDOWN, GameplayManager::PLAY_GAME_OVER}) {
        gm->m_playState = state;
        Both(lineman, pure);
        pure->UpdateAI(*lineman, Now());
        EXPECT_EQ(lineman->m_pAIState, AIOPlayOverState::GetInstance()) << state;
    }
    // Before the play: a stop where he stands.
    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    Both(lineman, pure);
    // He is given speed, so there is something to stop. The run target equals his own position, x
    // 40 and z 50, at pace 1.
    Put(lineman, 40, 50, vector3df(0.2f, 0, 0));
    pure->UpdateAI(*lineman, Now());
    EXPECT_EQ(lineman->m_nRunToSpeedMode, 1);
    EXPECT_EQ(lineman->m_vRunToTarget, vector3df(40, 0, 50));
}

// The same warning has different results depending on the state that receives it, so each player
// is put into the wanted state right before he is warned.
TEST_F(OffenceFreeTest, WarningsTurnWaitersIntoEscortsAndFreeReceiversIntoCatchers)
{
    Player* receiver = Off(Player::ROLE_WR);
    Player* qb = Off(Player::ROLE_QB);
    receiver->m_nCoverageScore = 0;
    AIOWaitState* wait = AIOWaitState::GetInstance();

    Both(receiver, wait);
    EXPECT_TRUE(wait->TryToWarnPlayerOf(*receiver, WARNING_BALL_THROWN, Now()));
    EXPECT_EQ(receiver->m_pAIState, AIOProtectBallCarrierState::GetInstance()) << "an escort, not a catcher";

    Both(receiver, pure);
    EXPECT_TRUE(pure->TryToWarnPlayerOf(*receiver, WARNING_BALL_THROWN, Now()));
    EXPECT_EQ(receiver->m_pAIState, AIOCatchState::GetInstance());
    Both(qb, pure);
    // The call returns true although his state does not change, so the result means that the
    // warning was dealt with, not that he switched.
    EXPECT_TRUE(pure->TryToWarnPlayerOf(*qb, WARNING_BALL_THROWN, Now()));
    EXPECT_EQ(qb->m_pAIState, pure) << "the quarterback stays";

    Both(qb, pure);
    // After a change of possession the attacker moves into a defender's state and goes after the
    // ball carrier.
    EXPECT_TRUE(pure->TryToWarnPlayerOf(*qb, WARNING_POSSESSION_CHANGED, Now()));
    EXPECT_EQ(qb->m_pAIState, AIDStopBallCarrierState::GetInstance());
}

TEST_F(OffenceFreeTest, AWaiterCompletesHisCommandAndCreepsToFaceTheAction)
{
    Player* p = Off(Player::ROLE_OG);
    p->ResetCmdStack();
    auto* cmd = new PlayerCmd_Wait(p, 0.5f);
    // The duration is compared with m_nTimeInState and must be strictly exceeded: at 500 the
    // command is still open, at 501 it is complete.
    cmd->m_fDuration = 500;
    p->PushCmd(cmd);
    AIOWaitState* wait = AIOWaitState::GetInstance();
    Both(p, wait);
    Put(p, 0, 0);
    Put(Off(Player::ROLE_TB), 0, 1000);
    Hand(Off(Player::ROLE_TB));
    p->m_nTimeInState = 500;
    wait->UpdateAI(*p, Now());
    EXPECT_FALSE(cmd->IsComplete(Now()));
    EXPECT_EQ(p->m_nRunToSpeedMode, 1);
    // The holder stands straight ahead at z 1000, so all the speed lies along Z; nine tenths of
    // the idle limit turns him without counting as a run.
    EXPECT_NEAR(p->m_vSpeed.Z, 0.9f * QBXConstants::MAX_IDLE_SPEED, 1e-6f) << "a creep towards the holder";
    EXPECT_NEAR(p->m_vSpeed.X, 0.0f, 1e-6f);
    p->m_nTimeInState = 501;
    wait->UpdateAI(*p, Now());
    EXPECT_TRUE(cmd->IsComplete(Now()));
}
