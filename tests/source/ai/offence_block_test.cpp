/*
 * Checks how blockers choose between engaging a man, running to meet a rusher and falling back to
 * the passer, and what they do once a duel is over. Players are placed relative to a scrimmage
 * line at the origin, the shared pass flag and the time in the state are set by hand, and the
 * block state is then called directly. The result is read from the duel index, the run target or
 * the speed mode. Much of this is static, so the teardown resets it.
 */
#include <gtest/gtest.h>

#include "AIFixture.h"
#include "ai/AIOBlockStates.h"
#include "match/BlockFightSystem.h"
#include "match/GameplayManager.h"
#include "match/Tackle.h"
#include "HumanSteering.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

class OffenceBlockTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        dir = home->GetDirection();
        block = AIOBlockState::GetInstance();
        *AIBaseState::s_pScrimmageLine = vector3df(0, 0, 0);
        og = Off(Player::ROLE_OG);
        lb = Def(Player::ROLE_MLB);
    }
    void TearDown() override
    {
        // These values outlive the test; a pass flag left set would make later run blockers wait
        // before they engage.
        AIOffenseState::s_bIsPassPlay = false;
        Player::s_pLastUnderHumanAI = nullptr;
        gm->m_userSide = 0;
        gm->m_pActivePlayer = nullptr;
        AIFixture::TearDown();
    }
    // Turns a distance downfield into a z value: Ahead(-100) is 100 cm behind the line whichever
    // way the home team plays.
    float Ahead(float cm) const { return cm * dir; }
    //! Two players face each other across x, as a duel needs.
    static void FaceOff(Player* a, Player* b)
    {
        a->m_vRotation.Y = 90;
        b->m_vRotation.Y = 270;
    }
    float dir = 1;
    AIOBlockState* block = nullptr;
    Player* og = nullptr;
    Player* lb = nullptr;
};

TEST_F(OffenceBlockTest, PassBlockersSetUpForTheFirst200MsWhileRunBlockersEngageAtOnce)
{
    Put(og, 0, Ahead(-100));
    Put(lb, 60, Ahead(-100));
    FaceOff(og, lb);
    Both(og, block);
    AIOffenseState::s_bIsPassPlay = true;
    // 199 is the last millisecond of the wait and 200 the first at which he may engage.
    for (int time : {0, 100, 199}) {
        og->m_nTimeInState = time;
        block->UpdateAI(*og, Now());
        EXPECT_LT(og->m_nFightIndex, 0) << time;
    }
    og->m_nTimeInState = 200;
    block->UpdateAI(*og, Now());
    EXPECT_GE(og->m_nFightIndex, 0);
    EXPECT_EQ(og->m_pAIState, AIOBlockFightState::GetInstance());
    // Ends the duel in the shared system and on both players, since a leftover index would keep
    // them from being engaged again below.
    AIBaseState::ResetActiveFights();
    og->m_nFightIndex = lb->m_nFightIndex = -1;

    Both(og, block);
    // The defender also leaves whatever state the duel put him in, so the second half starts as
    // the first did.
    Both(lb, AIEmptyState::GetInstance());
    AIOffenseState::s_bIsPassPlay = false;
    og->m_nTimeInState = 0;
    block->UpdateAI(*og, Now());
    EXPECT_GE(og->m_nFightIndex, 0) << "run blocking engages at once";
}

// The pass flag is not set, so the 200 ms wait does not apply and each refusal comes from the
// defender's condition alone.
TEST_F(OffenceBlockTest, NobodyLyingInADuelOrInATackleIsEngaged)
{
    Put(og, 0, Ahead(-100));
    Put(lb, 60, Ahead(-100));
    FaceOff(og, lb);
    Both(og, block);
    og->m_nTimeInState = 0;

    Lay(lb);
    block->UpdateAI(*og, Now());
    EXPECT_LT(og->m_nFightIndex, 0) << "on the ground";
    // Raises the model's node again, so he no longer counts as lying and the next check tests the
    // duel only.
    lb->m_pModel->SetNodePosition(lb->m_vPosition + vector3df(0, 100, 0));

    lb->m_nFightIndex = 3;
    block->UpdateAI(*og, Now());
    EXPECT_LT(og->m_nFightIndex, 0) << "already in a duel";
    lb->m_nFightIndex = -1;

    Both(lb, AIDTackleModeState::GetInstance());
    // He has to be in the tackle state and also be the defender of the running tackle, so both are
    // set.
    Tackle::GetInstance()->m_pDefPlayer = lb;
    block->UpdateAI(*og, Now());
    EXPECT_LT(og->m_nFightIndex, 0) << "in a tackle";
    Tackle::GetInstance()->Reset();
}

TEST_F(OffenceBlockTest, APassBlockerWithNobodyToBlockSagsBackToTheQuarterback)
{
    Player* qb = Off(Player::ROLE_QB);
    Put(qb, 0, Ahead(-700));
    Hand(qb);
    Put(og, 0, Ahead(-100));
    Both(og, block);
    AIOffenseState::s_bIsPassPlay = true;
    og->m_nTimeInState = 300;
    block->UpdateAI(*og, Now());
    EXPECT_EQ(og->m_vRunToTarget, vector3df(0, 0, Ahead(-700)));
    EXPECT_EQ(og->m_nRunToSpeedMode, 4);
    // From -501 to -700 is 199 cm, just inside the 200 cm limit, so he slows to mode 1; before
    // that he was 600 cm away and ran in mode 4.
    Put(og, 0, Ahead(-501));
    block->UpdateAI(*og, Now());
    EXPECT_EQ(og->m_nRunToSpeedMode, 1) << "stops 200 cm from the passer";
}

TEST_F(OffenceBlockTest, PassProtectionTargetsAFreeRusherWithNobodyInBetween)
{
    Player* qb = Off(Player::ROLE_QB);
    Put(qb, 0, Ahead(-700));
    Hand(qb);
    Put(og, 0, Ahead(-100));
    Put(lb, 0, Ahead(300));
    // The blitz state is what makes this defender a rusher to the protection.
    Both(lb, AIDBlitzState::GetInstance());
    Both(og, block);
    AIOffenseState::s_bIsPassPlay = true;
    og->m_nTimeInState = 300;
    block->UpdateAI(*og, Now());
    EXPECT_EQ(og->m_nRunToSpeedMode, 5) << "to meet the rusher";

    // A team mate of the rusher in between: not this one.
    Player* de = Def(Player::ROLE_LE);
    // He stands on the straight line between the blocker at -100 and the rusher at 300, which
    // rules the rusher out as a target.
    Put(de, 0, Ahead(100));
    Both(de, AIEmptyState::GetInstance());
    block->UpdateAI(*og, Now());
    EXPECT_EQ(og->m_nRunToSpeedMode, 4) << "no target: back to the pocket";
}

// One blocker is enough for the human player, so the others must not leave the passer.
TEST_F(OffenceBlockTest, AHumanDefenderInTheBackfieldIsPickedUpByTheNearestFreeBlockerOnly)
{
    gm->m_userSide = 1;
    HumanSteering steering;
    Player::s_pLastUnderHumanAI = lb;
    gm->m_pActivePlayer = lb;
    Both(lb, AIEmptyState::GetInstance());
    // The passer stands deeper than the defender, who at -700 is behind the line but has not
    // reached him.
    Put(Off(Player::ROLE_QB), 0, Ahead(-1500));
    Hand(Off(Player::ROLE_QB));
    Put(lb, 0, Ahead(-700));
    // Guards the setup: without these two conditions the speed modes below would prove nothing.
    ASSERT_TRUE(lb->IsInBackfield());
    ASSERT_EQ(Player::GetCurrentUnderHumanAI(), lb);

    Player* near = Off(Player::ROLE_OG, 0);
    Player* far = Off(Player::ROLE_OG, 1);
    // To the defender at (0, -700) this is about 361 cm, against 500 cm for the other blocker, so
    // the choice is clear.
    Put(near, 200, Ahead(-400));
    Put(far, -400, Ahead(-400));
    AIOffenseState::s_bIsPassPlay = true;
    for (Player* b : {near, far}) {
        Both(b, block);
        b->m_nTimeInState = 300;
        block->UpdateAI(*b, Now());
    }
    EXPECT_EQ(near->m_nRunToSpeedMode, 5);
    EXPECT_EQ(far->m_nRunToSpeedMode, 4) << "the other one keeps to the pocket";
}

TEST_F(OffenceBlockTest, RunBlockAssignmentRunsAtMostEvery500MsOfRealTime)
{
    Player* tb = Off(Player::ROLE_TB);
    Put(tb, 0, Ahead(-300));
    Hand(tb);
    Put(og, 0, Ahead(-100));
    Put(lb, 300, Ahead(0));
    Both(lb, AIDBlitzState::GetInstance());
    Both(og, block);
    og->m_nTimeInState = 300;
    // The state object keeps this time between tests; 0 makes an assignment due at once.
    block->m_nextAssignment = 0;
    // Only the last value, the real time, matters for the period: 10000 plus 500 puts the next
    // assignment at 10500.
    SetNow({33, 33, Now().frameCounter + 1, 10000});
    block->UpdateAI(*og, Now());
    EXPECT_EQ(og->GetPlayerToWatch(), lb);
    EXPECT_EQ(block->m_nextAssignment, 10500u);

    // Within the period nobody is assigned, whatever the frames.
    og->SetPlayerToWatch(nullptr);
    // The frame counter moves on while the real time stays short of 10500, by 1 ms in the second
    // case. At exactly 10500 the assignment runs again.
    for (uint32_t t : {10100u, 10499u}) {
        SetNow({33, 33, Now().frameCounter + 1, t});
        block->AssignBlocker(tb, Now());
        EXPECT_EQ(og->GetPlayerToWatch(), nullptr) << t;
    }
    SetNow({33, 33, Now().frameCounter + 1, 10500});
    block->AssignBlocker(tb, Now());
    EXPECT_EQ(og->GetPlayerToWatch(), lb);
}

TEST_F(OffenceBlockTest, AfterADuelALinemanEscortsAndABackBlocksAgain)
{
    AIOBlockFightState* fight = AIOBlockFightState::GetInstance();
    Player* fb = Off(Player::ROLE_TB);
    for (Player* p : {og, fb}) {
        Both(p, fight);
        // Being in the fight state without a duel index means the duel is over, and the role then
        // decides what comes next.
        p->m_nFightIndex = -1;
        fight->UpdateAI(*p, Now());
    }
    EXPECT_EQ(og->m_pAIState, AIOProtectBallCarrierState::GetInstance());
    EXPECT_EQ(fb->m_pAIState, AIOBlockState::GetInstance());

    // Warnings: a pass never makes a blocker a receiver.
    og->m_nCoverageScore = 0;
    for (AIBaseState* s : {static_cast<AIBaseState*>(block), static_cast<AIBaseState*>(fight)}) {
        Both(og, s);
        EXPECT_TRUE(s->TryToWarnPlayerOf(*og, WARNING_BALL_THROWN, Now()));
        EXPECT_EQ(og->m_pAIState, s);
    }
    og->m_nCoverageScore = -1;
}

TEST_F(OffenceBlockTest, ABlockerFacesHisManThenThePlayAheadOfTheHolder)
{
    Player* qb = Off(Player::ROLE_QB);
    Put(qb, 0, Ahead(-700));
    // He is behind the holder, at -800 against -700, so he faces a point offset from the holder by
    // 200 on each axis, signed by the direction.
    Put(og, 100, Ahead(-800));
    Hand(qb);
    EXPECT_EQ(block->GetActionSpot(*og), qb->m_vPosition + vector3df(200 * dir, 200 * dir, 200 * dir));
    // Ahead of the holder he looks straight downfield from his own place: x stays 100 and z goes
    // from -100 to 100.
    Put(og, 100, Ahead(-100));
    EXPECT_EQ(block->GetActionSpot(*og), vector3df(100, 0, Ahead(100)));
    // A watched man comes before either of the two rules above.
    og->SetPlayerToWatch(lb);
    EXPECT_EQ(block->GetActionSpot(*og), lb->m_vPosition);
    og->SetPlayerToWatch(nullptr);
}
