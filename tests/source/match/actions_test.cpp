#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "match/BlockFightSystem.h"
#include "MatchFixture.h"
#include "match/PlayerStats.h"
#include "match/Tackle.h"

using vdr::core::vector3df;

class ActionTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        ScatterFar();
        gm->m_playState = GameplayManager::PLAY_LIVE;
        carrier = home->GetPlayerOfRole(Player::ROLE_TB, 0);
        hitter = away->GetPlayerOfRole(Player::ROLE_MLB, 0);
        ball->m_state = Ball::STATE_CARRIED;
        ball->m_pHolder = carrier;
        Tick(33, 100);
    }

    //! Both players free of any action, contact and animation priority.
    void Free(std::initializer_list<Player*> players)
    {
        for (Player* p : players) {
            p->m_action = Player::Action();
            p->m_action.pOwner = p;
            p->m_pContactPartner = nullptr;
            p->m_pModel->ClearPriorityWindow();
        }
        ball->m_bBallDead = false;
    }

    //! A blocker at (x, 0) and a defender 80 cm down the field, face to
    //! face: the defender meets the blocker.
    void MeetFacing(Player* blocker, Player* defender, float x)
    {
        Put(blocker, x, 0);
        Put(defender, x, 80);
        blocker->m_vRotation = vector3df(0, 0, 0);
        defender->m_vRotation = vector3df(0, 180, 0);
        defender->GetBlockBy(blocker, Now());
    }

    Player* carrier = nullptr;
    Player* hitter = nullptr;
};

TEST_F(ActionTest, SackOnlyWithinTwoMetresAndTheRegularHitWithinOne)
{
    Player* qb = home->GetQBPlayer();
    qb->m_nAssignment = Player::ASSIGN_PASSER;
    ball->m_pHolder = qb;
    Put(qb, 0, 0);
    Put(hitter, 0, 250);
    GameRandScript::Set({0, 1, 1});
    EXPECT_FALSE(hitter->TryToHit(qb, Now())) << "a passer at 250 cm gets the carrier hit, which needs 100 cm";
    Put(hitter, 0, 190);
    // Two draws refresh the proximity lists of the obstruction test, then the variant.
    GameRandScript::Set({0, 0, 1});
    ASSERT_TRUE(hitter->TryToHit(qb, Now()));
    EXPECT_EQ(hitter->m_action.kind, 8);
    EXPECT_EQ(qb->m_action.kind, 7);
    EXPECT_EQ(hitter->m_pContactPartner, qb);
    EXPECT_EQ(qb->m_pContactPartner, hitter);
    EXPECT_NEAR(hitter->m_vPosition.getDistanceFrom(qb->m_vPosition), 200.0f, 0.01f);
    EXPECT_EQ(hitter->m_pModel->GetPendingAnim(), 2075);
    EXPECT_TRUE(ball->m_bBallDead);
    EXPECT_EQ(hitter->m_pStats->sacks, 1);
    EXPECT_EQ(hitter->m_pAIState, AIDHitState::GetInstance());
    EXPECT_EQ(qb->m_pAIState, AIOGetHitState::GetInstance());
}

// The same hit of a passer 3 yards beyond his line: he ran, and the play's
// end reads a gain, so no sack is counted.
TEST_F(ActionTest, APasserHitBeyondHisLineCountsNoSack)
{
    Player* qb = home->GetQBPlayer();
    qb->m_nAssignment = Player::ASSIGN_PASSER;
    ball->m_pHolder = qb;
    gm->m_scrimmageLine.Z = -300 * home->GetDirection();
    Put(qb, 0, 0);
    Put(hitter, 0, 190);
    GameRandScript::Set({0, 0, 1});
    ASSERT_TRUE(hitter->TryToHit(qb, Now()));
    EXPECT_EQ(qb->m_action.kind, 7) << "the sack's hit all the same";
    EXPECT_EQ(hitter->m_pStats->sacks, 0);
}

TEST_F(ActionTest, RegularHitUsesTheDefaultPairForSectorsZeroOneAndSeven)
{
    struct Case
    {
        vector3df carrierSpeed;
        bool defaultPair;
    };
    // The hitter stands at -z of the carrier: the line from him points +z.
    const Case cases[] = {{vector3df(0, 0, 0.3f), true},   // sector 0
                          {vector3df(0.3f, 0, 0), false},  // 90 degrees: sector 2
                          {vector3df(0, 0, -0.3f), false}, // sector 4
                          {vector3df(-0.3f, 0, 0.3f), true}};
    for (const Case& c : cases) {
        Free({carrier, hitter});
        Put(carrier, 0, 0, c.carrierSpeed);
        Put(hitter, 0, -90);
        GameRandScript::Set({0, 0, 1, 2});
        ASSERT_TRUE(hitter->TryToHit(carrier, Now()));
        EXPECT_EQ(hitter->m_pModel->GetPendingAnim() == 2566, c.defaultPair)
            << c.carrierSpeed.X << "," << c.carrierSpeed.Z;
        EXPECT_EQ(hitter->m_action.kind, 10);
        EXPECT_EQ(carrier->m_action.kind, 9);
        EXPECT_NEAR(hitter->m_vPosition.getDistanceFrom(carrier->m_vPosition), 100.0f, 0.01f);
    }
}

TEST_F(ActionTest, SpoonTackleBringsTheCarrierDownSixtySixTimesInAHundred)
{
    int tackled = 0;
    for (int r1 = 0; r1 < 100; ++r1) {
        Free({carrier, hitter});
        // Both run +z at 0.4 cm/ms, the hitter 100 cm behind and facing the carrier.
        Put(carrier, 0, 0, vector3df(0, 0, 0.4f));
        Put(hitter, 0, -100, vector3df(0, 0, 0.4f));
        hitter->m_vFacing = vector3df(0, 0, -1);
        GameRandScript::Set({0, 0, r1, 3});
        ASSERT_TRUE(hitter->TryToHit(carrier, Now())) << r1;
        if (ball->m_bBallDead)
            ++tackled;
        EXPECT_EQ(carrier->m_action.kind, 9);
        EXPECT_NEAR(hitter->m_vPosition.getDistanceFrom(carrier->m_vPosition), 75.0f, 0.01f) << "odd r2: short";
    }
    EXPECT_EQ(tackled, 66);
}

TEST_F(ActionTest, AHitOnATeamMateSendsHimToHelp)
{
    Player* mate = home->GetPlayerOfRole(Player::ROLE_WR, 0);
    Player* other = home->GetPlayerOfRole(Player::ROLE_OG, 0);
    Put(mate, 0, 0);
    Put(other, 0, 50);
    EXPECT_FALSE(other->TryToHit(mate, Now()));
    EXPECT_EQ(mate->m_pAIState, AIOProtectBallCarrierState::GetInstance());
    EXPECT_EQ(mate->m_action.kind, -1);
    Player* d2 = away->GetPlayerOfRole(Player::ROLE_CB, 0);
    EXPECT_FALSE(hitter->TryToHit(d2, Now()));
    EXPECT_EQ(d2->m_pAIState, AIDStopBallCarrierState::GetInstance());
}

TEST_F(ActionTest, BlockFightsNeedOpposedFacingsAndAFreeRecord)
{
    Player* blocker = home->GetPlayerOfRole(Player::ROLE_OG, 0);
    Player* d = away->GetPlayerOfRole(Player::ROLE_DL, 0);
    Put(blocker, 0, 0);
    Put(d, 0, 80);
    blocker->m_vRotation = vector3df(0, 10, 0);
    d->m_vRotation = vector3df(0, 50, 0);
    d->GetBlockBy(blocker, Now());
    EXPECT_EQ(d->m_nFightIndex, -1) << "both face the same way within 60 degrees";
    d->m_vRotation = vector3df(0, 190, 0);
    d->GetBlockBy(blocker, Now());
    ASSERT_EQ(d->m_nFightIndex, 0);
    EXPECT_EQ(blocker->m_nFightIndex, 0);
    EXPECT_EQ(d->GetFightSystem()->m_pBlocker, blocker);
    EXPECT_EQ(d->m_pAIState, AIDBlockFightState::GetInstance());
    EXPECT_EQ(blocker->m_pAIState, AIOBlockFightState::GetInstance());
    EXPECT_TRUE(d->IsBlocked());
    EXPECT_EQ(Tackle::GetInstance()->GetPhase(), Tackle::PHASE_NONE) << "nobody is the active player";

    // With every record taken the fight is refused.
    for (BlockFightSystem& f : AIBaseState::s_activeFight)
        f.m_bInUse = true;
    Player* d2 = away->GetPlayerOfRole(Player::ROLE_DL, 1);
    MeetFacing(home->GetPlayerOfRole(Player::ROLE_OG, 1), d2, 500);
    EXPECT_EQ(d2->m_nFightIndex, -1);
    AIBaseState::ResetActiveFights();
}

// The ball carrier is nobody's blocker: a hand-off into a blocker locked in
// a duel ends the duel and he runs with the ball; with the ball he opens no
// duel. A carrier held in duels after duels would never be brought down,
// and the play would never end.
TEST_F(ActionTest, ABlockerWhoGetsTheBallLeavesHisFightAndRunsAndOpensNoOther)
{
    Player* blocker = home->GetPlayerOfRole(Player::ROLE_WR, 0);
    Player* d = away->GetPlayerOfRole(Player::ROLE_CB, 0);
    MeetFacing(blocker, d, 0);
    ASSERT_GE(blocker->m_nFightIndex, 0);

    ball->PlayerGivePossession(blocker);
    ASSERT_EQ(ball->GetHolder(), blocker);
    bool ran = false;
    for (int i = 0; i < 90 && !ran; ++i) {
        Frame();
        ran = blocker->m_pAIState == AIORunToGoalState::GetInstance();
    }
    EXPECT_TRUE(ran) << "the carrier is still in " << typeid(*blocker->m_pAIState).name();
    EXPECT_EQ(blocker->m_nFightIndex, -1);
    EXPECT_EQ(d->m_nFightIndex, -1);

    // A blocker out of any duel, handed the ball, runs with it.
    Player* other = home->GetPlayerOfRole(Player::ROLE_OG, 0);
    other->SwitchAIState(AIOBlockState::GetInstance());
    other->SwitchState(AIOBlockState::GetInstance());
    Put(other, 600, 0);
    ball->PlayerGivePossession(other);
    Frame();
    EXPECT_EQ(other->m_pAIState, AIORunToGoalState::GetInstance());

    // Holding the ball, he meets the defender again and engages nobody.
    ball->PlayerGivePossession(blocker);
    MeetFacing(blocker, d, 0);
    EXPECT_EQ(d->m_nFightIndex, -1);
    EXPECT_EQ(blocker->m_nFightIndex, -1);
    AIBaseState::ResetActiveFights();
}

// A duel that has ended takes no further bout: the defender's roll still
// pending (an undecided one) or another bout asked of the duel while the end
// plays must leave the end's animations, whose close lets the pair go. A bout
// after the end locked the pair for good (no second end), and with the ball
// in the blocker's hands nobody could bring him down.
TEST_F(ActionTest, ADuelThatHasEndedTakesNoFurtherBout)
{
    struct Case
    {
        const char* bout;
        bool roll; // the defender's pending roll, else a bout asked of the duel
    };
    const Case cases[] = {{"the defender's undecided roll", true}, {"a bout asked of the duel", false}};
    for (const Case& c : cases) {
        Player* blocker = home->GetPlayerOfRole(Player::ROLE_WR, 0);
        Player* d = away->GetPlayerOfRole(Player::ROLE_CB, 0);
        Free({blocker, d});
        ball->m_pHolder = carrier;
        MeetFacing(blocker, d, 0);
        ASSERT_GE(d->m_nFightIndex, 0) << c.bout;
        BlockFightSystem* duel = d->GetFightSystem();

        // Handed the ball in the duel: the defender's next frame ends it.
        ball->PlayerGivePossession(blocker);
        Frame();
        ASSERT_TRUE(duel->m_bFinished) << c.bout;
        ASSERT_EQ(blocker->m_action.kind, 3) << c.bout;
        if (c.roll) {
            // The first draw picks the move, 99 makes any roll undecided.
            GameRandScript::Set({0, 99});
            AIDBlockFightState::BlockFightTimerCallback(d, nullptr, Now());
        } else {
            duel->RestartSystem();
        }
        EXPECT_EQ(blocker->m_action.kind, 3) << c.bout << ": the end's animation gave way";
        EXPECT_EQ(d->m_action.kind, 3) << c.bout;

        bool ran = false;
        for (int i = 0; i < 150 && !ran; ++i) {
            Frame();
            ran = blocker->m_pAIState == AIORunToGoalState::GetInstance();
        }
        EXPECT_TRUE(ran) << c.bout << ": the carrier is still in " << typeid(*blocker->m_pAIState).name();
        EXPECT_EQ(blocker->m_nFightIndex, -1) << c.bout;
        EXPECT_EQ(d->m_nFightIndex, -1) << c.bout;
        AIBaseState::ResetActiveFights();
    }
}

TEST_F(ActionTest, CollisionTypesByPlayStateAndFight)
{
    Player* a = home->GetPlayerOfRole(Player::ROLE_WR, 0);
    Player* b = away->GetPlayerOfRole(Player::ROLE_CB, 0);
    Put(a, 0, 0);
    Put(b, 0, 60);
    EXPECT_EQ(a->CollisionType(b, Now()), 1);
    gm->m_playState = GameplayManager::PLAY_SCRIMMAGE_SETUP;
    EXPECT_EQ(a->CollisionType(b, Now()), 0);
    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    EXPECT_EQ(a->CollisionType(b, Now()), 0);
    a->m_bPreSnapCollide = b->m_bPreSnapCollide = true;
    EXPECT_EQ(a->CollisionType(b, Now()), 1);
    gm->m_playState = GameplayManager::PLAY_LIVE;
    b->m_action.bCollidable = false;
    EXPECT_EQ(a->CollisionType(b, Now()), 0);
    b->m_action.bCollidable = true;
    Put(b, 0, 80);
    EXPECT_EQ(a->CollisionType(b, Now()), 0);
    // Against a fight, the duel point counts with 203 cm.
    AIBaseState::s_activeFight[3].m_vFightPoint = vector3df(0, 0, 200);
    AIBaseState::s_activeFight[3].m_bInUse = true;
    b->m_nFightIndex = 3;
    EXPECT_EQ(a->CollisionType(b, Now()), 2);
    AIBaseState::s_activeFight[3].m_vFightPoint = vector3df(0, 0, 210);
    EXPECT_EQ(a->CollisionType(b, Now()), 0);
    b->m_nFightIndex = -1;
    AIBaseState::ResetActiveFights();
}

TEST_F(ActionTest, TackleCheckNeedsTheDistancesToTheMeetPointInRange)
{
    // Tackler and carrier running at each other along z, each 200 cm from P.
    Put(carrier, 0, 200, vector3df(0, 0, -0.4f));
    Put(hitter, 0, -200, vector3df(0, 0, 0.4f));
    hitter->m_vFacing = vector3df(0, 0, 1);
    const vector3df p(0, 0, 0);
    EXPECT_TRUE(hitter->IsValidProspect(carrier, p, Now()));
    EXPECT_FALSE(hitter->CanSwitchToTackleQTE(carrier, p, true, Now())) << "sum 80000 is below 90000";
    Put(carrier, 0, 250, vector3df(0, 0, -0.4f));
    Put(hitter, 0, -250, vector3df(0, 0, 0.4f));
    EXPECT_TRUE(hitter->CanSwitchToTackleQTE(carrier, p, true, Now()));
    carrier->m_nRole = Player::ROLE_QB;
    EXPECT_FALSE(hitter->IsValidProspect(carrier, p, Now()));
}

TEST_F(ActionTest, AnActionEndsThroughTheModelsEndCallback)
{
    Put(carrier, 0, 0, vector3df(0, 0, 0.3f));
    ASSERT_TRUE(carrier->StartHandOff(2100));
    EXPECT_EQ(carrier->m_action.kind, 11);
    EXPECT_FALSE(carrier->m_action.bSteerable);
    EXPECT_FALSE(carrier->m_action.bCollidable);
    EXPECT_TRUE(static_cast<HeadlessPlayerModel*>(carrier->m_pModel)->GetActionFlag());
    // The default clip lasts 1000 ms: 31 frames of 33 ms.
    for (int i = 0; i < 31 && carrier->m_action.kind != -1; ++i) {
        Tick();
        carrier->m_pModel->Update(Now());
    }
    EXPECT_EQ(carrier->m_action.kind, -1);
    EXPECT_TRUE(carrier->m_action.bSteerable);
}
