/*
 * Runs defenders through pursuit, tackle and play-over states against one ball carrier and checks
 * which state each is left in. Positions along the field are multiplied by ddir, the defence's
 * direction, so a case reads the same whichever way the teams play. A test puts a player in a
 * state with Both, calls UpdatePlayerAI directly and reads m_pAIState back. The states and Tackle
 * are singletons that outlive a test, so what they hold must be reset or set again before it is
 * relied on.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "ai/AIDPursuitStates.h"
#include "AIFixture.h"
#include "match/Tackle.h"
#include "HumanSteering.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

class PursuitTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        carrier = Off(Player::ROLE_TB);
        Hand(carrier);
        ddir = away->GetDirection();
        Tackle::GetInstance()->Reset();
    }
    void TearDown() override
    {
        // Reset before the base tear-down, as the singleton can still hold pointers to players
        // from the test.
        Tackle::GetInstance()->Reset();
        AIFixture::TearDown();
    }
    //! Puts a defender the carrier has already passed: behind the carrier in
    //! the defence's direction of play, at a lateral offset.
    void Passed(Player* d, float x, float back)
    {
        // The carrier runs towards -ddir, so a positive back leaves the defender on the side the
        // carrier came from: back 100 with ddir 1 gives Z 100.
        Put(d, x, back * ddir);
        Both(d, AIDStopBallCarrierState::GetInstance());
    }
    Player* carrier = nullptr;
    float ddir = 1;
};

TEST_F(PursuitTest, OnlyThreePursuersKeepOnACarrierWhoPassedThem)
{
    Put(carrier, 0, 0, vector3df(0, 0, -0.3f * ddir));
    Player* lineman = Def(Player::ROLE_DL);
    Player* dbs[4] = {Def(Player::ROLE_CB, 0), Def(Player::ROLE_CB, 1), Def(Player::ROLE_FS), Def(Player::ROLE_SS)};
    Passed(lineman, 10, 50);
    // The four stand at X 100, 160, 220 and 280, which puts them about 141, 189, 242 and 297 cm
    // from the carrier; the lineman is at about 51 cm.
    for (int i = 0; i < 4; ++i)
        Passed(dbs[i], 100.0f + 60.0f * static_cast<float>(i), 100);
    // Checked for the outermost back, so that his giving up below can be put down to the number of
    // pursuers.
    ASSERT_TRUE(dbs[3]->IsPassTarget(carrier->m_vPosition));

    // The updates go from the nearest to the farthest, so dbs[3] is the fourth pursuer both by
    // distance and by order.
    for (Player* d : {lineman, dbs[0], dbs[1], dbs[2], dbs[3]})
        d->UpdatePlayerAI(Now());
    EXPECT_EQ(lineman->m_pAIState, AIDTackleRunnerState::GetInstance()) << "the carrier's nearest opponent closes in";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dbs[i]->m_pAIState, AIDStopBallCarrierState::GetInstance()) << i;
        // The carrier stands at 0 and runs at 0.3 cm/ms, so a 33 ms frame takes him 9.9 cm towards
        // -ddir.
        EXPECT_NEAR(dbs[i]->m_vRunToTarget.Z, -0.3f * 33.0f * ddir, 0.01f) << "one frame ahead of the carrier";
    }
    EXPECT_EQ(dbs[3]->m_pAIState, AIDPlayOverState::GetInstance()) << "the fourth gives up";

    // A lineman who is not the nearest never counts and gives up.
    Passed(lineman, 10, 300);
    // He is now about 300 cm away while dbs[0] was put about 141 cm away, so he has lost the place
    // of nearest opponent.
    lineman->UpdatePlayerAI(Now());
    EXPECT_EQ(lineman->m_pAIState, AIDPlayOverState::GetInstance());
}

TEST_F(PursuitTest, AroundAHitCarrierTheNearOnesStopAndTheOthersSlowDown)
{
    Put(carrier, 0, 0);
    ball->m_bBallDead = true;
    Player* nearer = Def(Player::ROLE_MLB);
    Player* farther = Def(Player::ROLE_FS);
    // The distances bracket the stopping limit: 200 cm ends a pursuit and 2000 cm does not. The
    // tackler further down stops at 300 cm.
    Put(nearer, 0, 200 * ddir);
    Put(farther, 0, -2000 * ddir);
    for (Player* d : {nearer, farther}) {
        Both(d, AIDStopBallCarrierState::GetInstance());
        d->UpdatePlayerAI(Now());
    }
    EXPECT_EQ(nearer->m_pAIState, AIDPlayOverState::GetInstance());
    EXPECT_EQ(farther->m_pAIState, AIDStopBallCarrierState::GetInstance());
    // The farther one keeps his state, so the slowing shows in the speed mode.
    EXPECT_EQ(farther->m_nRunToSpeedMode, 3);

    Player* close = Def(Player::ROLE_CB);
    Put(close, 0, -300 * ddir);
    Both(close, AIDTackleRunnerState::GetInstance());
    close->UpdatePlayerAI(Now());
    EXPECT_EQ(close->m_pAIState, AIDPlayOverState::GetInstance());
    ball->m_bBallDead = false;
}

TEST_F(PursuitTest, APursuerWhoGetsTheBallRunsForTheGoal)
{
    Player* d = Def(Player::ROLE_CB);
    Both(d, AIDStopBallCarrierState::GetInstance());
    // The ball changes hands after the state was entered, so the state has to notice it in its own
    // update.
    Hand(d);
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(d->m_pAIState, AIORunToGoalState::GetInstance());
}

TEST_F(PursuitTest, CloseToTheCarrierThePursuerBecomesATacklerOfferedToTheContactManager)
{
    Player* d = Def(Player::ROLE_CB);
    Tackle* t = Tackle::GetInstance();
    // Carrier and pursuer run at each other; the offer stands only while the
    // meeting point's two squared distances add up to 90,000 to 160,000 cm².
    for (float distance : {300.0f, 450.0f, 500.0f, 550.0f, 590.0f}) {
        t->Reset();
        Put(carrier, 0, 0, vector3df(0, 0, -0.4f * ddir));
        Put(d, 0, -distance * ddir, vector3df(0, 0, 0.4f * ddir));
        Both(d, AIDStopBallCarrierState::GetInstance());
        d->UpdatePlayerAI(Now());
        ASSERT_EQ(d->m_pAIState, AIDTackleRunnerState::GetInstance()) << distance;
        // The first update makes the switch; this one runs in the tackler state, and the offer is
        // read after it.
        d->UpdatePlayerAI(Now());
        const vector3df meet = d->GetMeetPoint(carrier, Now());
        const float sum = meet.getDistanceFromSQ(carrier->m_vPosition) + meet.getDistanceFromSQ(d->m_vPosition);
        EXPECT_EQ(t->m_bProspectPending, sum > 90000.0f && sum < 160000.0f) << distance;
    }
    // He is still a tackler from the last round at 590 cm, so this checks the way back out of that
    // state.
    Put(d, 0, -800 * ddir);
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(d->m_pAIState, AIDStopBallCarrierState::GetInstance()) << "beyond 700 cm: pursuit again";
}

TEST_F(PursuitTest, SuccessiveTacklesAlternateTheirAnimation)
{
    AIDTackleModeState* mode = AIDTackleModeState::GetInstance();
    // The alternation is remembered between calls, so without this reset an earlier tackle could
    // make the first choice below 4632 instead of 4380.
    mode->ResetForMatch();
    EXPECT_EQ(AIDTackleModeState::ChooseAnimation(3, 2), 4380);
    EXPECT_EQ(AIDTackleModeState::ChooseAnimation(3, 2), 4632);
    EXPECT_EQ(AIDTackleModeState::ChooseAnimation(3, 2), 4380);
    EXPECT_EQ(AIDTackleModeState::ChooseAnimation(0, 4), 4880) << "the default row does not alternate";
    EXPECT_EQ(AIDTackleModeState::ChooseAnimation(13, 6), 3846);
    EXPECT_EQ(AIDTackleModeState::ChooseAnimation(1, 3), -1);
    EXPECT_EQ(AIDTackleModeState::ChooseAnimation(2, -1), -1);
}

TEST_F(PursuitTest, AFrozenTacklerIsPinnedOnTheContactPointAndTheWhistleEndsTheContact)
{
    Player* d = Def(Player::ROLE_MLB);
    Put(carrier, 0, 0);
    Put(d, 30, -150 * ddir);
    Tackle* t = Tackle::GetInstance();
    d->InitTackleAction(carrier, vector3df(0, 0, -75 * ddir), Now());
    ASSERT_EQ(d->m_pAIState, AIDTackleModeState::GetInstance());
    // A game step of 0 with 33 ms of real time: his speed cannot carry him anywhere, so reaching
    // the contact point must come from the pinning.
    SetNow({0, 33, Now().frameCounter + 1, Now().realTime + 33});
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(d->m_vPosition, t->m_vContactPoint);
    EXPECT_TRUE(d->m_bNoPushAside);

    Tick();
    // The whistle arrives as a warning. Handling it returns true, ends the contact in Tackle and
    // lifts the pin flag together with the change of state.
    EXPECT_TRUE(d->m_pAIState->TryToWarnPlayerOf(*d, WARNING_PLAY_OVER, Now()));
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_NONE);
    EXPECT_EQ(d->m_pAIState, AIDPlayOverState::GetInstance()) << typeid(*d->m_pAIState).name();
    EXPECT_FALSE(d->m_bNoPushAside);
}

TEST_F(PursuitTest, TheHumansDivingTackleFellsACarrierMetStraightAhead)
{
    struct Case
    {
        float distance;
        float sideways; // of the defender's run, per unit forward
        bool falls;
    };
    // A dive fells the carrier from 150 and 175 cm but not from 120 or 250. A sideways share of
    // 0.2 is a run about 11 degrees off straight and still counts; 0.4 is about 22 degrees and
    // misses.
    const std::vector<Case> cases = {
        {175, 0, true}, {150, 0.2f, true}, {120, 0, false}, {250, 0, false}, {175, 0.4f, false}};
    Player* d = Def(Player::ROLE_MLB);
    d->ResetCmdStack();
    gm->m_userSide = 1;
    HumanSteering steering;
    Player::s_pLastUnderHumanAI = d;
    for (const Case& c : cases) {
        Hand(carrier);
        Put(carrier, 0, 0);
        // Puts the carrier back on his feet, so a fall left from the previous case cannot pass for
        // one of this case.
        Both(carrier, AIEmptyState::GetInstance());
        // The previous dive left its action running, and a start during a dive is refused, as the
        // repeated call below shows.
        d->m_action.Clear();
        gm->m_pActivePlayer = nullptr;
        EXPECT_FALSE(AIDActiveTacklingState::StartActiveTackle(Now())) << "nobody under the user's control";
        gm->m_pActivePlayer = d;
        Put(d, 0, -c.distance * ddir, vector3df(0.4f * c.sideways, 0, 0.4f * ddir));
        Both(d, AIDStopBallCarrierState::GetInstance());
        // The carrier stands still, so the meeting point is his own position and the dive is
        // judged on exactly the distance and angle of the case.
        ASSERT_EQ(d->GetMeetPoint(carrier, Now()), carrier->m_vPosition);
        // The dive starts whether or not it hits; c.falls shows in the carrier's state alone.
        EXPECT_TRUE(AIDActiveTacklingState::StartActiveTackle(Now())) << c.distance;
        EXPECT_EQ(d->m_pAIState, AIDActiveTacklingState::GetInstance());
        EXPECT_EQ(d->m_action.kind, 0);
        EXPECT_FALSE(AIDActiveTacklingState::StartActiveTackle(Now())) << "not twice in one dive";
        AIOActiveTacklingState* fall = AIOActiveTacklingState::GetInstance();
        if (c.falls) {
            EXPECT_EQ(carrier->m_pAIState, fall) << c.distance << " " << c.sideways;
            EXPECT_EQ(fall->m_nStartDelay, 266);
            EXPECT_EQ(fall->m_nAnimation, 2571);
            EXPECT_TRUE(fall->m_bGoesDown);
            EXPECT_FALSE(fall->m_bStarted);
        } else {
            EXPECT_EQ(carrier->m_pAIState, AIEmptyState::GetInstance()) << c.distance << " " << c.sideways;
        }
    }
    // He lies on after the dive, then the get-up state chooses how he rises.
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(d->m_pAIState, AIDActiveTacklingState::GetInstance());
    // Clearing the action stands for the end of the dive; until then the update leaves him in the
    // tackling state.
    d->m_action.Clear();
    d->UpdatePlayerAI(Now());
    EXPECT_EQ(d->m_pAIState, AIGetUpState::GetInstance());
    EXPECT_EQ(d->m_pState, AIGetUpState::GetInstance());
    EXPECT_EQ(d->m_nGetUpMark, -2);
    gm->m_pActivePlayer = nullptr;
    // This pointer is static, so it would otherwise carry a player of this match into later tests.
    Player::s_pLastUnderHumanAI = nullptr;
}
