/*
 * Checks how the defence covers receivers: man defenders are paired with receivers from their snap
 * positions, and zone defenders watch or follow whoever comes into reach. The pairing and the
 * zones live in shared state objects and static tables, so the fixtures reset them and the tests
 * write into them directly. A man defender left without a receiver passes over into the zone
 * state, which links the two halves. Zones are found by the defender's slot, and slot 4 is used
 * throughout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/AIDCoverageStates.h"
#include "AIFixture.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

class CoverageTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        man = AIDCheckManState::GetInstance();
        // Starts from a neutral line-up: no attacker has a receiver's role and no defender has a
        // man to cover. A test then names the few who count, and the rest can't slip into the
        // pairing.
        for (int i = 0; i < 11; ++i) {
            Player* o = home->GetPlayListPlayer(i);
            o->m_nRole = Player::ROLE_OG;
            o->m_vSnapPosition = vector3df(1000.0f + i, 0, 0);
            away->GetPlayListPlayer(i)->m_nAssignment = Player::ASSIGN_NONE;
        }
    }
    Player* O(int slot) { return home->GetPlayListPlayer(slot); }
    Player* D(int slot) { return away->GetPlayListPlayer(slot); }
    void Receiver(int slot, int role, float x)
    {
        O(slot)->m_nRole = role;
        O(slot)->m_vSnapPosition.X = x;
    }
    void ManDefender(int slot, float x)
    {
        D(slot)->m_nAssignment = Player::ASSIGN_MAN;
        D(slot)->m_vSnapPosition.X = x;
    }
    //! The receiver slot covered by a defender slot; -1 none.
    int Covered(int d)
    {
        // Asks the pairing for each attacker in turn and gives the lowest linked slot, so a
        // defender linked to two receivers would show only the first.
        for (int o = 0; o < 11; ++o)
            if (man->IsPlayerLinked(O(o), D(d)))
                return o;
        return -1;
    }
    AIDCheckManState* man = nullptr;
};

TEST_F(CoverageTest, ManPairingGoesLeftThenRightByRole)
{
    // Slots and roles are stored as floats so that they fit in one row with the x positions; the
    // loop below casts them back.
    struct Case
    {
        const char* name;
        std::vector<std::vector<float>> receivers; // slot, role, x
        std::vector<std::vector<float>> defenders; // slot, x
        std::vector<int> expected;                 // per defender: receiver slot
    };
    const float WR = Player::ROLE_WR, TE = Player::ROLE_TE, TB = Player::ROLE_TB;
    // Defenders are served from the outside in. In the case with four, slot 4 at -300 takes the
    // leftmost WR, slot 5 at 300 the rightmost, then slot 7 at -200 gets the TE and slot 8 at 200
    // the TB. When two receivers share the same x, a pick from the left takes the lower slot and
    // one from the right the higher.
    const std::vector<Case> cases = {
        {"one defender, leftmost WR", {{1, WR, 300}, {2, WR, -200}, {3, TE, -900}}, {{4, 0}}, {2}},
        {"no WR: leftmost TE", {{1, TE, 100}, {2, TE, -50}}, {{4, 0}}, {2}},
        {"two: leftmost and rightmost WR", {{1, WR, -500}, {2, WR, 0}, {3, WR, 400}}, {{4, -100}, {5, 100}}, {1, 3}},
        {"single WR: the second takes the rightmost TE",
         {{1, WR, 0}, {2, TE, -300}, {3, TE, 200}},
         {{4, -100}, {5, 100}},
         {1, 3}},
        {"equal x: left takes the lower slot", {{2, WR, 0}, {5, WR, 0}}, {{4, 0}}, {2}},
        {"equal x: right takes the higher slot", {{2, WR, 0}, {5, WR, 0}, {6, WR, -10}}, {{4, -1}, {5, 1}}, {6, 5}},
        {"more defenders: WR, then TE, then TB alternately",
         {{1, WR, -400}, {2, WR, 400}, {3, TE, -100}, {6, TB, 0}},
         {{4, -300}, {5, 300}, {7, -200}, {8, 200}},
         {1, 2, 3, 6}},
        {"no receiver: nobody paired", {}, {{4, 0}, {5, 10}}, {-1, -1}},
    };
    for (const Case& c : cases) {
        // Called by hand to restore the neutral line-up, since roles and assignments of the
        // previous case would otherwise join this one.
        SetUp();
        for (const auto& r : c.receivers)
            Receiver(static_cast<int>(r[0]), static_cast<int>(r[1]), r[2]);
        for (const auto& d : c.defenders)
            ManDefender(static_cast<int>(d[0]), d[1]);
        man->AssignCheckMan();
        for (size_t i = 0; i < c.defenders.size(); ++i)
            EXPECT_EQ(Covered(static_cast<int>(c.defenders[i][0])), c.expected[i]) << c.name << ", defender " << i;
        // The count covers every man defender, also those left without a receiver: the last case
        // counts 2 with nobody paired.
        EXPECT_EQ(man->GetCheckManCount(), static_cast<int>(c.defenders.size())) << c.name;
    }
}

TEST_F(CoverageTest, SnapStepPairsOncePerPlay)
{
    Receiver(1, Player::ROLE_WR, 0);
    ManDefender(4, 0);
    AIDSnapState* snap = AIDSnapState::GetInstance();
    snap->ResetSnapFlag();
    D(4)->m_nTimeInState = 0;
    snap->UpdateAI(*D(4), Now());
    EXPECT_EQ(Covered(4), 1);
    // Clears the pairing but not the snap flag, so the next update shows whether the flag alone
    // stops a second pairing.
    man->ResetODDO();
    snap->UpdateAI(*D(4), Now());
    EXPECT_EQ(Covered(4), -1) << "the flag holds until the play reset";
    snap->ResetSnapFlag();
    snap->UpdateAI(*D(4), Now());
    EXPECT_EQ(Covered(4), 1);
}

TEST_F(CoverageTest, AManWithoutReceiverPlaysZoneAroundWhereHeStands)
{
    ManDefender(4, 0);
    man->AssignCheckMan();
    // He is moved away from his snap position, so the centre checked below can only come from
    // where he stands now.
    Put(D(4), 300, 700);
    Both(D(4), man);
    D(4)->UpdatePlayerAI(Now());
    // The first update only changes his state. His zone is set up by the next one, after InitList.
    EXPECT_EQ(D(4)->m_pAIState, AIDCheckZoneState::GetInstance());
    AIDCheckZoneState::InitList();
    D(4)->UpdatePlayerAI(Now());
    const AIDCheckZoneState::Zone& z = AIDCheckZoneState::s_zones[4];
    EXPECT_TRUE(z.active);
    EXPECT_EQ(z.centre, vector3df(300, 0, 700));
    // 160000 is 400 squared; the radius is kept squared.
    EXPECT_EQ(z.radiusSq, 160000.0f);
}

TEST_F(CoverageTest, ManDefenderChasesHisManAtOnce)
{
    Receiver(1, Player::ROLE_WR, 0);
    ManDefender(4, 0);
    man->AssignCheckMan();
    Both(D(4), man);
    // Draws of 99 would fail a 2 percent roll, so reacting here proves that the warning did not
    // depend on one.
    GameRandScript::Set({99, 99});
    EXPECT_TRUE(D(4)->m_pAIState->TryToWarnPlayerOf(*D(4), WARNING_NEW_CARRIER, Now()));
    EXPECT_EQ(D(4)->m_pAIState, AIDStopBallCarrierState::GetInstance()) << "no 2 % roll for a man defender";
}

class ZoneTest : public CoverageTest
{
protected:
    void SetUp() override
    {
        CoverageTest::SetUp();
        AIDCheckZoneState::ResetZones();
        dir = home->GetDirection();
        d = D(4);
        d->m_nRole = Player::ROLE_LOLB;
        Put(d, 0, 0);
        Both(d, AIDCheckZoneState::GetInstance());
        // The zone is filled in after the state is entered, so the values the tests rely on are
        // the ones written here.
        AIDCheckZoneState::Zone& z = AIDCheckZoneState::s_zones[4];
        z.active = true;
        z.centre = vector3df(0, 0, 0);
        z.radiusSq = 500.0f * 500.0f;
        // The safety line 1000 cm downfield for the offence.
        AIDCheckZoneState::s_vSafetyLine = vector3df(0, 0, 1000.0f * dir);
    }
    //! A point the given distance downfield for the offence.
    float Down(float cm) const { return cm * dir; }
    // A read-only view for the checks; tests that change the zone go to s_zones[4] themselves.
    const AIDCheckZoneState::Zone& Z() const { return AIDCheckZoneState::s_zones[4]; }
    float dir = 1;
    Player* d = nullptr;
};

TEST_F(ZoneTest, WatchesWhoEntersDropsWhoLeavesFollowsWhoIsDeep)
{
    // 100 aside and 200 downfield is about 224 from the centre, inside the radius of 500.
    Put(O(1), 100, Down(200));
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(Z().watched, O(1));
    EXPECT_EQ(d->GetActionSpot(), O(1)->m_vPosition);

    Put(O(1), 2000, Down(200));
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(Z().watched, nullptr) << "he left the zone";

    // 1200 downfield is past the safety line at 1000 but also outside the radius of 500, so the
    // zone is widened to 1500 to hold him.
    Put(O(2), 0, Down(1200));
    AIDCheckZoneState::Zone& z = AIDCheckZoneState::s_zones[4];
    z.radiusSq = 1500.0f * 1500.0f;
    // If he were no pass target, the check on followed would fail for a reason that has nothing to
    // do with the zone.
    ASSERT_TRUE(O(2)->IsPassTarget(AIDCheckZoneState::s_vSafetyLine));
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(Z().followed, O(2));
    // About 4243 from the centre, far outside even the wider zone. A watched player would be
    // dropped here.
    Put(O(2), 3000, Down(3000));
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(Z().followed, O(2)) << "a followed receiver is never given up";
}

TEST_F(ZoneTest, ACornerbackFollowsTheLastDeepReceiverUnlessOneIsInHisZone)
{
    d->m_nRole = Player::ROLE_CB;
    // Both are deep and 2500 from the centre, so neither is in the zone. Slot 3 wins because the
    // later one scanned replaces the earlier.
    Put(O(1), -2000, Down(1500));
    Put(O(3), 2000, Down(1500));
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(Z().followed, O(3));

    // A followed receiver is kept, so he has to be cleared for the next scan to choose again.
    AIDCheckZoneState::s_zones[4].followed = nullptr;
    // Slot 5 comes after slots 1 and 3 in the scan, so slot 3 has already been chosen when the
    // player in the zone ends it.
    Put(O(5), 0, Down(100));
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(Z().watched, O(5));
    EXPECT_EQ(Z().followed, O(3)) << "the scan stops at the player inside the zone";
}

TEST_F(ZoneTest, LeavingClearsTheZoneAndTheSafetyLineOutlivesThePlay)
{
    d->m_nRole = Player::ROLE_FS;
    // Set by hand as if this free safety had been counted, so that leaving the zone state has one
    // to take off.
    AIDCheckZoneState::s_nSafetyCount = 1;
    Both(d, AIDCatchState::GetInstance());
    EXPECT_FALSE(Z().active);
    EXPECT_EQ(AIDCheckZoneState::s_nSafetyCount, 0);
    AIDCheckZoneState::InitList();
    // InitList has to leave the line at the value the fixture wrote.
    EXPECT_EQ(AIDCheckZoneState::s_vSafetyLine, vector3df(0, 0, 1000.0f * dir));
}
