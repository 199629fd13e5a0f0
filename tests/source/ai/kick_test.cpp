/*
 * Checks how the kicking side covers a kick: where its players run while the ball is in the air,
 * how they close in on a returner who has it, and when they stop. The shared step value selects
 * the phase, 1 for the flight and 2 once the ball is held, and has to be set before a player is
 * updated. One test covers the choice of the receiver on the other side.
 */
#include <gtest/gtest.h>

#include "ai/AIDKickStates.h"
#include "AIFixture.h"

using vdr::core::vector3df;

class KickCoverageTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        returner = Off(Player::ROLE_TB);
        kick = AIDKickState::GetInstance();
        // The state object outlives each test, so it is initialised afresh before the chasers are
        // drawn.
        kick->Init();
        // Multiplying z values by this sign keeps the expectations right whichever way the away
        // team plays.
        dir = away->GetDirection();
    }
    void TearDown() override
    {
        // The step is static and would otherwise leak into later tests.
        AIBaseState::s_kickStep = -1;
        AIFixture::TearDown();
    }
    Player* returner = nullptr;
    AIDKickState* kick = nullptr;
    float dir = 1;
};

TEST_F(KickCoverageTest, TenMetresDownfieldThenOneToThreeChasers)
{
    AIBaseState::s_kickStep = 1;
    Hand(nullptr);
    ball->m_state = Ball::STATE_KICKED;
    // The draws name slots 2, 9 and 2 again; the repeat marks nobody new, so two chasers result.
    GameRandScript::Set({2, 9, 2});
    for (int i = 0; i < 11; ++i) {
        Player* d = away->GetPlayListPlayer(i);
        // Each player gets his own x, from -1000 to 1000 in steps of 200, which shows that he
        // keeps his lane.
        Put(d, -1000.0f + 200.0f * static_cast<float>(i), 0);
        Both(d, kick);
        d->UpdatePlayerAI(Now());
        EXPECT_EQ(d->m_vRunToTarget, vector3df(d->m_vPosition.X, 0, 1000.0f * dir)) << i;
        EXPECT_EQ(d->m_nRunToSpeedMode, 5);
    }
    int chosen = 0;
    for (bool b : kick->m_bPressure)
        chosen += b ? 1 : 0;
    EXPECT_EQ(chosen, 2) << "three draws, one slot twice";
    EXPECT_TRUE(kick->m_bPressure[2] && kick->m_bPressure[9]);

    // The returner holds the ball 30 m away: everybody beyond 20 m runs at him.
    AIBaseState::s_kickStep = 2;
    // The returner is moving, so the point where he can be met differs from where he stands now.
    Put(returner, 500, 3000.0f * dir, vector3df(0, 0, -0.3f * dir));
    Hand(returner);
    Player* chaser = away->GetPlayListPlayer(2);
    Player* other = away->GetPlayListPlayer(4);
    for (Player* d : {chaser, other})
        d->UpdatePlayerAI(Now());
    EXPECT_EQ(other->m_vRunToTarget, vector3df(500, 0, 3000.0f * dir)) << "beyond 20 m: straight at the returner";
    EXPECT_NE(chaser->m_vRunToTarget, vector3df(500, 0, 3000.0f * dir)) << "a pressure player takes the meeting point";

    // Now 1500 cm from the returner and so inside the 20 m limit, a player without a pressure flag
    // also runs to the meeting point.
    Put(other, 500, 1500.0f * dir);
    other->UpdatePlayerAI(Now());
    EXPECT_EQ(other->m_vRunToTarget, other->GetMeetPoint(returner, Now())) << "closer: the meeting point";
}

TEST_F(KickCoverageTest, CoverageStopsNextToAHitReturnerAndIgnoresTheKickWarnings)
{
    AIBaseState::s_kickStep = 2;
    Put(returner, 0, 0);
    Hand(returner);
    ball->m_bBallDead = true;
    Player* d = Def(Player::ROLE_CB);
    Put(d, 0, 200);
    // The casts give both list elements the same type, without which the list type could not be
    // deduced.
    for (AIBaseState* s : {static_cast<AIBaseState*>(kick), static_cast<AIBaseState*>(AIDPuntState::GetInstance())}) {
        Both(d, s);
        for (int code : {1, 7})
            EXPECT_TRUE(d->m_pAIState->TryToWarnPlayerOf(*d, code, Now()));
        EXPECT_EQ(d->m_pAIState, s);
        d->UpdatePlayerAI(Now());
        EXPECT_EQ(d->m_pAIState, AIDPlayOverState::GetInstance());
        // Makes the play live again, so the second state starts under the same conditions as the
        // first.
        gm->m_playState = GameplayManager::PLAY_LIVE;
    }
    ball->m_bBallDead = false;
}

TEST_F(KickCoverageTest, PuntCoverageHeadsForTheFirstReachablePoint)
{
    AIDPuntState* punt = AIDPuntState::GetInstance();
    AIBaseState::s_kickStep = 1;
    Hand(nullptr);
    ball->m_state = Ball::STATE_KICKED;
    Player* d = Def(Player::ROLE_CB);
    Both(d, punt);
    Put(d, 300, 0);
    ball->m_vFirstReachableSpot = vector3df(-200, 0, 500);
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(d->m_vRunToTarget, vector3df(-200, 0, 500));
    // Only z changes, from 500 to 900. The nearer spot is taken with its own x of -200, the
    // farther one only lends its z.
    ball->m_vFirstReachableSpot = vector3df(-200, 0, 900);
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(d->m_vRunToTarget, vector3df(300, 0, 900)) << "far beyond in +z: keeps his own lane";
}

// Both candidates stand exactly 300 cm from the spot, so the tie is decided by slot, 3 before 7.
TEST_F(KickCoverageTest, TheReceiverNearestTheLandingSpotIsMarkedEarlierSlotFirst)
{
    Hand(nullptr);
    ball->m_state = Ball::STATE_KICKED;
    ball->m_vLandingSpot = vector3df(0, 0, 0);
    Player* first = home->GetPlayListPlayer(3);
    Player* second = home->GetPlayListPlayer(7);
    Put(first, 300, 0);
    Put(second, -300, 0);
    // A mark left from before must be removed, or two players would count as the receiver.
    home->GetPlayListPlayer(0)->m_bKickReceiver = true;
    AIDPuntState::AssignKickReceiverFlag(*first);
    EXPECT_TRUE(first->m_bKickReceiver);
    EXPECT_FALSE(second->m_bKickReceiver);
    EXPECT_FALSE(home->GetPlayListPlayer(0)->m_bKickReceiver);
}
