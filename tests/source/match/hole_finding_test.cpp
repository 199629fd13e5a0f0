/*
 * Tests how a ball carrier chooses his way through the players ahead of him. The fixture clears
 * the field around a carrier at the origin, and each test puts back just the obstacles it needs
 * before asking for a waypoint. The search keeps its obstacles and its chosen side between calls,
 * so it is reset wherever a case must start afresh. The geometry tests at the end call the helpers
 * directly and need no match.
 */
#include <gtest/gtest.h>

#include "match/BlockFightSystem.h"
#include "match/IPlayerModel.h"
#include "MatchFixture.h"

using vdr::core::vector3df;

class HoleFindingTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        // Every Z in these tests is multiplied by this sign, so ahead means ahead whichever way
        // the home side plays.
        dir = home->GetDirection();
        carrier = home->GetPlayerOfRole(Player::ROLE_TB, 0);
        // Team mates ahead of the carrier and defenders behind him are no
        // obstacles: the search looks at what stands between him and his lane.
        for (Team* t : {home, away})
            for (int i = 0; i < 11; ++i)
                Put(t->GetPlayListPlayer(i), -2000 + 300 * i, (t == home ? 3000 : -3000) * dir);
        // Comes after the loop, which may have moved the carrier along with his team.
        Put(carrier, 0, 0);
        carrier->m_action = Player::Action();
        // The fresh action has lost its owner, so it has to be set again before the carrier can
        // use it.
        carrier->m_action.pOwner = carrier;
        carrier->m_pModel->ClearPriorityWindow();
        carrier->m_holeFinding.Reset();
        gm->m_pActivePlayer = nullptr;
    }
    //! A defender standing ahead at x.
    Player* Defender(int i, float x)
    {
        Player* d = away->GetPlayListPlayer(i);
        Put(d, x, 500 * dir);
        return d;
    }

    float dir = 1;
    Player* carrier = nullptr;
};

TEST_F(HoleFindingTest, StraightAheadWithNobodyInTheWay)
{
    // A team mate level with the carrier is no obstacle either.
    Put(home->GetPlayListPlayer(home->GetPlayListPlayer(0) == carrier ? 1 : 0), 0, 0);
    const vector3df w = carrier->ComputeWaypoint(carrier->m_vPosition, false);
    EXPECT_TRUE(carrier->m_holeFinding.GetObstacles().empty());
    EXPECT_FLOAT_EQ(w.X, 0);
    EXPECT_FLOAT_EQ(w.Z, 100 * dir);
}

TEST_F(HoleFindingTest, ADefenderAtTheCarriersXSendsHimNinetyToTheGreaterSide)
{
    Defender(0, 0);
    const vector3df w = carrier->ComputeWaypoint(carrier->m_vPosition, false);
    // The 90 is the defender's half extent of 30 plus 60 of clearance for the carrier. Both sides
    // are equally far here, and the tie goes to positive X.
    EXPECT_FLOAT_EQ(w.X, 90);
    EXPECT_FLOAT_EQ(w.Z, 100 * dir);
    EXPECT_FALSE(carrier->m_holeFinding.IsSidePicked());
    // Level means the same Z as the carrier, so only players truly ahead are collected.
    Put(away->GetPlayListPlayer(0), 0, 0);
    carrier->ComputeWaypoint(carrier->m_vPosition, false);
    EXPECT_TRUE(carrier->m_holeFinding.GetObstacles().empty()) << "a defender exactly level is no obstacle";
}

TEST_F(HoleFindingTest, LaneWidthsAndTheEvasiveSide)
{
    // Two defenders whose extents (x +- 30) leave a gap of the given width
    // around the carrier, inside a custom lane that ends at their centres.
    const struct
    {
        float gap;
        bool lane, side;
    } cases[] = {{119, false, true}, {120, true, true}, {179, true, true}, {180, true, false}};
    for (const auto& c : cases) {
        // A picked side and its animation outlast the call, so without these resets one case would
        // decide the next.
        carrier->m_holeFinding.Reset();
        carrier->m_action = Player::Action();
        carrier->m_action.pOwner = carrier;
        carrier->m_pModel->ClearPriorityWindow();
        // For a gap of 120 the centres lie at -90 and 90, and the inner edges at -60 and 60. Twice
        // the clearance of 60 just fits, which is why 119 gives no lane. From 180 on no evasive
        // side is needed.
        const float l = -c.gap / 2 - 30, r = c.gap / 2 + 30;
        Defender(0, l);
        Defender(1, r);
        GameRandScript::Set({1});
        carrier->m_holeFinding.SetCustomDirection(l, r, 1e9f);
        const vector3df w = carrier->ComputeWaypoint(carrier->m_vPosition, false);
        EXPECT_EQ(carrier->m_holeFinding.IsSidePicked(), c.side) << c.gap;
        EXPECT_NEAR(w.X, 0, 1e-3f) << c.gap;
        // Choosing the side costs one random draw. A case that needs no side must draw nothing, or
        // it would shift every later draw of a scripted sequence.
        EXPECT_EQ(GameRandScript::Drawn(), c.side ? 1u : 0u) << c.gap;
        if (c.side) {
            EXPECT_EQ(carrier->m_pModel->GetPendingAnim(), 2621) << c.gap;
        }
    }
}

TEST_F(HoleFindingTest, TheHumanCarrierGetsNoSideAnimation)
{
    Defender(0, 0);
    Defender(1, 100); // a lane of 10 cm: none
    Defender(2, -100);
    gm->m_userSide = 0;
    ball->m_state = Ball::STATE_CARRIED;
    ball->m_pHolder = carrier;
    GameRandScript::Set({1});
    // Guards the set-up: the test means nothing unless the carrier really counts as the human's
    // player.
    ASSERT_EQ(gm->GetRealActivePlayer(), carrier);
    carrier->m_holeFinding.SetCustomDirection(-150, 150, 1e9f);
    carrier->ComputeWaypoint(carrier->m_vPosition, false);
    // The side is still picked for the human; only the animation is withheld.
    EXPECT_TRUE(carrier->m_holeFinding.IsSidePicked());
    EXPECT_NE(carrier->m_pModel->GetPendingAnim(), 2621);
}

TEST_F(HoleFindingTest, ABlockFightCoversItsSpan)
{
    Player* def = Defender(0, 0);
    Player* blk = home->GetPlayListPlayer(home->GetPlayListPlayer(0) == carrier ? 1 : 0);
    Put(blk, 200, 10 * dir);
    Put(def, 200, 500 * dir);
    BlockFightSystem& fight = AIBaseState::s_activeFight[0];
    fight.Init(blk, def);
    // Both players must point at the same fight entry for the search to treat them as a pair.
    blk->m_nFightIndex = def->m_nFightIndex = 0;
    Put(blk, 160, 10 * dir); // ahead of the carrier: not an obstacle
    Put(def, 120, 500 * dir);
    carrier->ComputeWaypoint(carrier->m_vPosition, false);
    // One obstacle, not two. Its span is centred between the fighters at 120 and 160, so 140 with
    // 30 to each side.
    ASSERT_EQ(carrier->m_holeFinding.GetObstacles().size(), 1u);
    // The fight blocks x 110 to 170, leaving the carrier's own x free.
    EXPECT_FLOAT_EQ(carrier->ComputeWaypoint(carrier->m_vPosition, false).X, 0);
    // The fight table is static, so an entry left active would leak into later tests.
    fight.Reset();
}

// On the ground the result is (-z, 0, x) scaled to length 1: (0, 0, -4) gives (1, 0, 0). A null
// direction has to stay null, since dividing by its length would give NaN, which fails the
// comparisons.
TEST(HoleGeometry, LeftSideIsAQuarterTurnOnTheGround)
{
    const struct
    {
        vector3df in, out;
    } cases[] = {
        {{0, 0, 1}, {-1, 0, 0}},
        {{3, 7, 0}, {0, 0, 1}}, // height is dropped
        {{0, 0, -4}, {1, 0, 0}},
        {{0, 5, 0}, {0, 0, 0}}, // no ground direction: stays null
    };
    for (const auto& c : cases) {
        const vector3df l = HoleFinding::GetLeftSide(c.in);
        EXPECT_NEAR(l.X, c.out.X, 1e-5f);
        EXPECT_EQ(l.Y, 0);
        EXPECT_NEAR(l.Z, c.out.Z, 1e-5f);
    }
}

// The rectangle is a corner and two edge vectors, here X from 10 to 14 and Z from 10 to 12.
TEST(HoleGeometry, PointInRectangleIncludesTheEdges)
{
    const vector3df origin(10, 0, 10), e1(4, 0, 0), e2(0, 0, 2);
    const struct
    {
        vector3df p;
        bool in;
    } cases[] = {
        {{12, 0, 11}, true},    {{10, 0, 10}, true},     {{14, 0, 12}, true},    {{14.1f, 0, 11}, false},
        {{9.9f, 0, 11}, false}, {{12, 0, 12.1f}, false}, {{12, 0, 9.9f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoleFinding::IsPointInRectangle(c.p, origin, e1, e2), c.in) << c.p.X << "," << c.p.Z;
}

// The offset is measured from the hole's centre, with x first clamped to the padded lane. For x =
// -500 the clamp gives -40, and -40 - 100 = -140.
TEST(HoleGeometry, WaypointOffsetKeepsToThePaddedLane)
{
    // A hole 400 wide centred at 100: the padded lane runs from -40 to 240.
    Hole h;
    h.centre = 100;
    h.width = 400;
    const struct
    {
        float x, offset;
    } cases[] = {
        {150, 50}, {-40, -140}, {-500, -140}, {240, 140}, {900, 140}, {100, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(h.GetWaypointOffset(vector3df(c.x, 0, 0)), c.offset) << c.x;
    h.width = 119;
    // Too narrow for 60 of padding on both sides, so a huge value comes back instead of an offset;
    // callers must not add it to a position.
    EXPECT_EQ(h.GetWaypointOffset(vector3df(100, 0, 0)), 1e8f);
    h.width = 120;
    // At exactly 120 the padded lane shrinks to a single point, the centre.
    EXPECT_FLOAT_EQ(h.GetWaypointOffset(vector3df(100, 0, 0)), 0);
}
