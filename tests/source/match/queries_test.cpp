#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "MatchFixture.h"
#include "match/PlayerStats.h"
#include "match/StatsComputation.h"

using vdr::core::vector3df;

class QueryTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        ScatterFar();
        a = home->GetPlayListPlayer(0);
        Tick(33, 10);
    }

    Player* a = nullptr;
};

TEST_F(QueryTest, ProximityListsRefreshAtMostOncePerFrameAndStopAtSixHundredCentimetres)
{
    Put(a, 0, 0);
    Put(away->GetPlayListPlayer(0), 0, 600);    // exactly at the range: not in range
    Put(away->GetPlayListPlayer(1), 0, 599.5f); // just inside
    GameRandScript::Set({});
    const auto& inRange = a->GetProximityPlayerList(Now());
    const size_t draws = GameRandScript::Drawn();
    a->GetProximityPlayerList(Now());
    a->GetFullProximityPlayerList(Now());
    EXPECT_EQ(GameRandScript::Drawn(), draws) << "a second call in the same frame does not refresh";
    ASSERT_EQ(inRange.size(), 1u);
    EXPECT_EQ(inRange[0], away->GetPlayListPlayer(1));
    const auto& all = a->GetFullProximityPlayerList(Now());
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[0], away->GetPlayListPlayer(1));
    EXPECT_EQ(all[1], away->GetPlayListPlayer(0));
    EXPECT_EQ(a->GetFullProximityTeammatePlayerList(Now()).size(), 10u) << "the player himself is left out";
}

TEST_F(QueryTest, SomeoneBetweenUsCases)
{
    Player* b = away->GetPlayListPlayer(0);
    Player* q = away->GetPlayListPlayer(1);
    // 80 cm apart: never, even with a third touching both.
    Put(a, 0, 0);
    Put(b, 0, 80);
    Put(q, 0, 40);
    EXPECT_FALSE(a->IsSomeoneBetweenUs(b, Now()));
    // On the segment.
    Put(b, 0, 400);
    Put(q, 30, 200);
    EXPECT_TRUE(a->IsSomeoneBetweenUs(b, Now()));
    // Beside it, farther than 80 cm from the line.
    Put(q, 85, 200);
    EXPECT_FALSE(a->IsSomeoneBetweenUs(b, Now()));
    // Beyond the other player: the walk stops at him.
    Put(q, 0, 450);
    EXPECT_FALSE(a->IsSomeoneBetweenUs(b, Now()));
    // A team mate counts too.
    Put(q, 2400, 4000);
    Put(home->GetPlayListPlayer(1), -20, 300);
    EXPECT_TRUE(a->IsSomeoneBetweenUs(b, Now()));
    // The other player beyond 600 cm is in no in-range list: every in-range
    // player is tested.
    Put(home->GetPlayListPlayer(1), 2400, -3000);
    Put(b, 0, 900);
    Put(q, 0, 500);
    EXPECT_TRUE(a->IsSomeoneBetweenUs(b, Now()));
}

TEST_F(QueryTest, FieldAndSightTests)
{
    EXPECT_TRUE(Player::IsInField(2440, 5486.4f, 0));
    EXPECT_FALSE(Player::IsCompleteInField(2440, 0));
    EXPECT_FALSE(Player::IsInField(2441, 0, 0));
    EXPECT_TRUE(Player::IsInField(2640, 0, 200));

    // Home attacks +z: its touchdown zone runs from 4572 to 5486.4.
    Put(a, 0, 4572);
    EXPECT_TRUE(a->IsInTouchdownZone());
    Put(a, 0, 4500);
    EXPECT_FALSE(a->IsInTouchdownZone());
    ball->m_bCarrierDown = true;
    ball->m_fDeadBallSpot = 4572;
    EXPECT_TRUE(a->IsInTouchdownZone()) << "the dead-ball spot counts once the carrier is down";
    ball->m_bCarrierDown = false;

    // Motion at clockwise angles 350 and 10 degrees (x along, z against).
    Player* b = away->GetPlayListPlayer(0);
    const float r10 = 10 * 3.14159265f / 180;
    a->m_vSpeed = vector3df(std::cos(r10), 0, std::sin(r10));
    b->m_vSpeed = vector3df(std::cos(r10), 0, -std::sin(r10));
    EXPECT_TRUE(a->IsRunningInSameWay(b));
    EXPECT_FALSE(a->IsReallyRunningInSameWay(b)) << "no wrap-around at 360";
    a->m_vSpeed = vector3df(std::sin(r10), 0, std::cos(r10));
    b->m_vSpeed = vector3df(-std::sin(r10), 0, std::cos(r10));
    EXPECT_TRUE(a->IsReallyRunningInSameWay(b));

    // b faces +z (heading 0) and a stands 30 degrees off his nose.
    Put(b, 0, 0);
    Put(a, 500 * std::sin(30 * 3.14159265f / 180), 500 * std::cos(30 * 3.14159265f / 180));
    b->m_vRotation = vector3df(0, 0, 0);
    EXPECT_TRUE(a->IsInVisualFieldOf(b, 45));
    EXPECT_FALSE(a->IsInVisualFieldOf(b, 20));
    a->m_vRotation = vector3df(0, 210, 0);
    EXPECT_TRUE(a->HasEyeContact(b, 45));
    b->m_vRotation = vector3df(0, 340, 0);
    EXPECT_TRUE(a->IsInVisualFieldOf(b, 60));
}

TEST_F(QueryTest, StatisticsCountAttemptsAndLostYards)
{
    ASSERT_NE(a->m_pStats, nullptr);
    a->PassingStats_IncTentative(false, -12.0f, false);
    a->PassingStats_IncTentative(true, 30.0f, true);
    a->RushingStats_IncTentative(-5.0f, false);
    a->ReceivingStats_IncTentative(7.0f, true);
    a->PassingStats_IncInterception();
    EXPECT_EQ(a->m_pStats->passAttempts, 3);
    EXPECT_EQ(a->m_pStats->completions, 1);
    EXPECT_FLOAT_EQ(a->m_pStats->passingYards, 18.0f) << "a pass that lost 12 yards counts -12";
    EXPECT_EQ(a->m_pStats->passingTouchdowns, 1);
    EXPECT_EQ(a->m_pStats->interceptionsThrown, 1);
    EXPECT_EQ(a->m_pStats->rushingAttempts, 1);
    EXPECT_FLOAT_EQ(a->m_pStats->rushingYards, -5.0f) << "a run that lost 5 yards counts -5, not 0";
    EXPECT_EQ(a->m_pStats->receivingTouchdowns, 1);
    EXPECT_EQ(a->m_pStats->rosterIndex, static_cast<uint8_t>(a->m_nRosterIndex));
}

TEST_F(QueryTest, PressureAndCoverageScores)
{
    Player* rusher = away->GetPlayListPlayer(0);
    Player* blocker = home->GetPlayListPlayer(1);
    Put(a, 0, 0);
    Put(rusher, 0, 300);
    a->UpdatePressureScore(Now());
    EXPECT_EQ(a->m_nPressureScore, 2);
    Put(rusher, 0, 400);
    a->UpdatePressureScore(Now());
    EXPECT_EQ(a->m_nPressureScore, 1);
    Put(rusher, 0, 460);
    Put(away->GetPlayListPlayer(1), 0, 500);
    a->UpdatePressureScore(Now());
    EXPECT_EQ(a->m_nPressureScore, 0);
    // An obstructed rusher is skipped; the next one decides.
    Put(rusher, 0, 300);
    Put(blocker, 0, 150);
    Put(away->GetPlayListPlayer(1), 300, 300);
    a->UpdatePressureScore(Now());
    EXPECT_EQ(a->m_nPressureScore, 1);
    // A rusher held in a block fight does not count.
    Put(blocker, 2400, -3000);
    Put(away->GetPlayListPlayer(1), 2400, 3000);
    rusher->m_nFightIndex = 2;
    a->UpdatePressureScore(Now());
    EXPECT_EQ(a->m_nPressureScore, 0);
    rusher->m_nFightIndex = -1;

    struct Case
    {
        float d;
        int score;
    };
    for (const Case& c : {Case{100, 2}, Case{200, 1}, Case{300, 0}, Case{700, 0}}) {
        Put(rusher, 0, c.d);
        a->UpdateCoverageScore(Now());
        EXPECT_EQ(a->m_nCoverageScore, c.score) << c.d;
    }
}

TEST_F(QueryTest, PassResultFrequenciesOverEveryDraw)
{
    Player* qb = home->GetQBPlayer();
    Player* wr = home->GetPlayerOfRole(Player::ROLE_WR, 0);
    Player* cb = away->GetPlayerOfRole(Player::ROLE_CB, 0);
    const int8_t saved[3] = {qb->m_pRoster->passing, wr->m_pRoster->catching, cb->m_pRoster->coverageA};
    auto outcomes = [&](std::vector<int> prefix) {
        std::map<int, int> count;
        for (int r = 0; r < 100; ++r) {
            std::vector<int> draws = prefix;
            draws.push_back(r);
            draws.push_back(r); // the pressure redraw, when taken
            GameRandScript::Set(draws);
            ++count[StatsComputation::PassResult(qb, wr)];
        }
        return count;
    };
    // Open receiver, base 60, no pressure: 60 completions in 100.
    qb->m_pRoster->passing = 60;
    wr->m_pRoster->catching = 60;
    wr->m_nCoverageScore = 0;
    qb->m_nPressureScore = 0;
    auto c = outcomes({});
    EXPECT_EQ(c[StatsComputation::PASS_COMPLETION], 60);
    EXPECT_EQ(c[StatsComputation::PASS_INCOMPLETION], 40);
    // Under high pressure a draw up to 39 is drawn again and raised by 20.
    qb->m_nPressureScore = 2;
    c = outcomes({});
    EXPECT_EQ(c[StatsComputation::PASS_COMPLETION], 40 + 20);
    qb->m_nPressureScore = 0;
    // Tight coverage by a linked man defender of 70, base 50: adj -50.
    qb->m_pRoster->passing = 50;
    wr->m_pRoster->catching = 50;
    wr->m_nCoverageScore = 2;
    cb->m_pRoster->coverageA = 70;
    AIDCheckManState* man = AIDCheckManState::GetInstance();
    man->SetValidFlag(wr, cb, true);
    ASSERT_TRUE(man->TryToLinkPlayer(wr, cb, false));
    std::map<int, int> first;
    for (int r = 0; r < 100; ++r) {
        GameRandScript::Set({r, 0});
        ++first[StatsComputation::PassResult(qb, wr)];
    }
    EXPECT_EQ(first[StatsComputation::PASS_INTERFERENCE], 50);
    EXPECT_EQ(first[StatsComputation::PASS_DEFLECTION], 40);
    EXPECT_EQ(first[StatsComputation::PASS_COMPLETION], 10) << "the last ten go on to step 4 with draw 0";
    AIDCheckManState::ResetLinks();
    qb->m_pRoster->passing = saved[0];
    wr->m_pRoster->catching = saved[1];
    cb->m_pRoster->coverageA = saved[2];
}

TEST_F(QueryTest, BlockFightResultByRatingsAndDifficulty)
{
    auto count = [](int b, int d) {
        std::map<int, int> c;
        for (int r = 0; r < 100; ++r) {
            GameRandScript::Set({r});
            ++c[StatsComputation::BlockFightResult(b, d)];
        }
        return c;
    };
    gm->m_difficulty = 2;
    auto c = count(50, 50);
    EXPECT_EQ(c[0], 40);
    EXPECT_EQ(c[1], 60);
    EXPECT_EQ(c[2], 0);
    c = count(50, 61); // diff -11
    EXPECT_EQ(c[0], 25);
    EXPECT_EQ(c[2], 35);
    EXPECT_EQ(c[1], 40);
    // Easy, user on offence: +10 for the first side turns -11 into -1.
    gm->m_difficulty = 0;
    gm->m_userSide = 0;
    gm->m_offence = 0;
    c = count(50, 61);
    EXPECT_EQ(c[0], 35);
    EXPECT_EQ(c[2], 0);
    // User on defence: the bonus goes to the second side.
    gm->m_offence = 1;
    c = count(50, 50); // diff -10
    EXPECT_EQ(c[0], 30);
    EXPECT_EQ(c[2], 15);
}

TEST_F(QueryTest, MeetPointAgreesWithTheClosedFormIntercept)
{
    Player* chaser = away->GetPlayListPlayer(0);
    Player* runner = a;
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> pos(-1500, 1500), dir(-1, 1), speed(0.2f, 0.5f);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        runner->m_vPosition = vector3df(pos(gen), 0, pos(gen));
        chaser->m_vPosition = vector3df(pos(gen), 0, pos(gen));
        vector3df v(dir(gen), 0, dir(gen));
        if (v.getLengthSQ() < 0.01f)
            continue;
        v.setLength(speed(gen));
        runner->m_vSpeed = v;
        vector3df c(dir(gen), 0, dir(gen));
        if (c.getLengthSQ() < 0.01f)
            continue;
        c.setLength(speed(gen) + 0.1f);
        chaser->m_vSpeed = c;
        // Closed form: the smallest t > 0 with |D + S t| = |c| t.
        const vector3df D = runner->m_vPosition - chaser->m_vPosition;
        const double k = c.getLengthSQ();
        const double qa = v.getLengthSQ() - k, qb = 2.0 * D.dotProduct(v), qc = D.getLengthSQ();
        double t = -1;
        const double disc = qb * qb - 4 * qa * qc;
        if (std::fabs(qa) > 1e-9 && disc >= 0) {
            const double r1 = (-qb - std::sqrt(disc)) / (2 * qa), r2 = (-qb + std::sqrt(disc)) / (2 * qa);
            t = std::min(r1 > 0 ? r1 : 1e18, r2 > 0 ? r2 : 1e18);
        }
        // Within the horizon: before the runner leaves the field.
        const vector3df end = runner->m_vPosition + v * static_cast<float>(t);
        if (t <= 0 || t > 1e17 || std::fabs(end.X) > 2400 || std::fabs(end.Z) > 4500)
            continue;
        const vector3df meet = chaser->GetMeetPoint(runner, Now());
        const double tm = (meet - runner->m_vPosition).getLength() / v.getLength();
        EXPECT_NEAR(tm, t, 1.0 + 1e-3 * t) << "case " << i;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST_F(QueryTest, MeetPointOfStandingPlayersAndOutsideTheField)
{
    Player* chaser = away->GetPlayListPlayer(0);
    Put(a, 100, 200);
    Put(chaser, 0, 0);
    a->m_vSpeed = vector3df();
    chaser->m_vSpeed = vector3df(0, 0, 0.4f);
    EXPECT_EQ(chaser->GetMeetPoint(a, Now()), a->m_vPosition) << "a standing runner is met where he stands";
    // A standing chaser: the runner's crossing of his horizon (here his end zone at 4600).
    a->m_vSpeed = vector3df(0, 0, 0.5f);
    chaser->m_vSpeed = vector3df();
    // The search ends at the first step (a hundredth of the horizon) past it.
    const vector3df m = chaser->GetMeetPoint(a, Now());
    EXPECT_GE(m.Z, 4600.0f);
    EXPECT_LE(m.Z, 4600.0f + 0.5f * (4400.0f / 0.5f) / 100.0f);
    // Outside the field: his position.
    Put(a, 0, 5500);
    EXPECT_EQ(chaser->GetMeetPoint(a, Now()), a->m_vPosition);
    // About to cross a sideline: one frame ahead.
    Put(a, 2439.99f, 0);
    a->m_vSpeed = vector3df(0.2f, 0, 0);
    const vector3df f = chaser->GetMeetPoint(a, Now());
    EXPECT_NEAR(f.X, 2439.99f + 0.2f * 33, 1e-3f);
    // Reachability.
    chaser->m_nSpeedMode = 3;
    EXPECT_TRUE(chaser->IsPointReachableIn(chaser->m_vPosition, 100, -2));
    EXPECT_FALSE(chaser->IsPointReachableIn(chaser->m_vPosition, 100, 0));
    EXPECT_FALSE(chaser->IsPointReachableIn(vector3df(0, 0, 5000), 1000, 5));
}
