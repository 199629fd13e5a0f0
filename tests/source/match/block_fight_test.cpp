/*
 * Checks the fight object that ties a blocker and a defender together. The fixture scatters the
 * players and takes one from each side; a test then puts the pair at known spots and calls Init,
 * which sets the fight's point, direction and the amounts of drift and turn left.
 * UpdateDisplacement moves the pair by scripted random draws, so the order in which it draws
 * matters, and EndFight or Reset closes the fight.
 */
#include <gtest/gtest.h>

#include "match/BlockFightSystem.h"
#include "match/IPlayerModel.h"
#include "MatchFixture.h"

using vdr::core::vector3df;

class BlockFightTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        ScatterFar();
        blocker = home->GetPlayerOfRole(Player::ROLE_OG, 0);
        defender = away->GetPlayerOfRole(Player::ROLE_DL, 0);
        ASSERT_TRUE(blocker && defender);
    }
    // Assigning a fresh Action wipes the owner pointer, so it is set again; clearing the priority
    // window keeps one case's animation from holding up the next.
    void Free(Player* p)
    {
        p->m_action = Player::Action();
        p->m_action.pOwner = p;
        p->m_pModel->ClearPriorityWindow();
    }

    BlockFightSystem fight;
    Player* blocker = nullptr;
    Player* defender = nullptr;
};

TEST_F(BlockFightTest, InitSetsThePairSixtyThreeApart)
{
    for (float gap : {40.0f, 63.0f}) {
        Put(defender, 100, 0);
        Put(blocker, 100, -gap);
        fight.Init(blocker, defender);
        // Both players share the correction: a gap of 40 gives 11.5 each, so the blocker goes from
        // -40 to -51.5 and the defender from 0 to 11.5. A gap of 63 moves nobody.
        const float move = (63.0f - gap) / 2;
        EXPECT_NEAR(blocker->m_vPosition.Z, -gap - move, 1e-4f) << gap;
        EXPECT_NEAR(defender->m_vPosition.Z, move, 1e-4f) << gap;
        EXPECT_NEAR(fight.m_vFightDirection.getLength(), 63.0f, 1e-3f);
        EXPECT_LT(blocker->m_vSpeed.getLengthSQ(), 1e-8f);
        EXPECT_EQ(fight.m_driftLeft, 100.0f);
        EXPECT_EQ(fight.m_turnLeft, 30.0f);
    }
}

TEST_F(BlockFightTest, DriftOnlyOnPassPlaysWithAHolderAndNothingWhenPaused)
{
    Put(defender, 0, 0);
    Put(blocker, 0, -63);
    ball->m_pHolder = home->GetQBPlayer();
    const struct
    {
        bool passPlay;
        int32_t dt;
        bool drifts, turns;
    } cases[] = {{true, 33, true, true}, {false, 33, false, true}, {true, 0, false, false}};
    for (const auto& c : cases) {
        // A new Init per case restores the full drift and turn, so no case inherits what an
        // earlier one used up.
        fight.Init(blocker, defender);
        AIOffenseState::s_bIsPassPlay = c.passPlay;
        Tick(c.dt);
        const vector3df point = fight.m_vFightPoint;
        const vector3df dir = fight.m_vFightDirection;
        // A drift step of 9/1000 and a turn step of 0.4 degrees.
        GameRandScript::Set({9, 4});
        fight.UpdateDisplacement(Now());
        EXPECT_EQ(fight.m_vFightPoint != point, c.drifts) << c.passPlay << c.dt;
        EXPECT_EQ(fight.m_vFightDirection != dir, c.turns) << c.passPlay << c.dt;
        if (c.drifts) {
            EXPECT_NEAR(fight.m_vFightPoint.getDistanceFrom(point), 0.009f * 63, 1e-3f);
        }
        if (c.dt) {
            EXPECT_NEAR(blocker->m_vPosition.getDistanceFrom(defender->m_vPosition), 63.0f, 1e-3f);
        }
    }
    AIOffenseState::s_bIsPassPlay = false;
}

TEST_F(BlockFightTest, AUsedUpDriftOnlyDrawsANewOne)
{
    Put(defender, 0, 0);
    Put(blocker, 0, -63);
    ball->m_pHolder = home->GetQBPlayer();
    AIOffenseState::s_bIsPassPlay = true;
    fight.Init(blocker, defender);
    // With nothing left, the update spends the frame on drawing: the point stays, and the draws 50
    // and 10 become -50 and -20, opposite in sign to the 100 and 30 that Init gives.
    fight.m_driftLeft = 0;
    fight.m_turnLeft = 0;
    const vector3df point = fight.m_vFightPoint;
    GameRandScript::Set({50, 10});
    fight.UpdateDisplacement(Now());
    EXPECT_EQ(fight.m_vFightPoint, point);
    EXPECT_EQ(fight.m_driftLeft, -50.0f);
    EXPECT_EQ(fight.m_turnLeft, -20.0f);
    AIOffenseState::s_bIsPassPlay = false;
}

TEST_F(BlockFightTest, EndFightAnimationsByKindAndFlagOnce)
{
    const struct
    {
        int32_t kind;
        bool flag;
        int32_t def, blk;
    } cases[] = {{0, true, 2842, 2841}, {0, false, 2838, 2837}, {2, false, 2824, 2823}, {9, false, 2844, 2843}};
    for (const auto& c : cases) {
        Put(defender, 0, 0);
        Put(blocker, 0, -63);
        Free(blocker);
        Free(defender);
        fight.Init(blocker, defender);
        fight.EndFight(c.kind, c.flag);
        EXPECT_EQ(defender->m_pModel->GetPendingAnim(), c.def) << c.kind;
        EXPECT_EQ(blocker->m_pModel->GetPendingAnim(), c.blk) << c.kind;
        // Only the blocker is freed, so that a second ending could show on him; kind 5 must not
        // bring up 2831.
        Free(blocker);
        fight.EndFight(5, false);
        EXPECT_NE(blocker->m_pModel->GetPendingAnim(), 2831) << "a finished fight ends once";
    }
}

TEST_F(BlockFightTest, BreakSideAndBlockedWay)
{
    Put(defender, 0, 0);
    Put(blocker, 0, -63);
    fight.Init(blocker, defender);
    EXPECT_TRUE(fight.CanBeBreakByDef(vector3df(0, 0, 300))) << "straight behind the defender";
    EXPECT_FALSE(fight.CanBeBreakByDef(vector3df(40, 0, -63))) << "beside the blocker";
    float lo = 0, hi = 0;
    fight.GetBlockedWay(lo, hi);
    EXPECT_FLOAT_EQ(lo, -10.0f);
    EXPECT_FLOAT_EQ(hi, 10.0f);
    // Any index other than -1 will do here: it shows that Reset writes -1 to both players.
    blocker->m_nFightIndex = defender->m_nFightIndex = 3;
    fight.Reset();
    EXPECT_FALSE(fight.IsInUse());
    EXPECT_EQ(blocker->m_nFightIndex, -1);
    EXPECT_EQ(defender->m_nFightIndex, -1);
}
