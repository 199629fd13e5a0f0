/*
 * Takes the quarterback's hand-off state through the meeting, the exchange and the toss with the
 * tailback. Prepare queues the command, lets Init link giver and receiver from it, and only then
 * enters the state and hands over the ball. The tests set positions and m_nTimeInState directly
 * before each UpdateAI, so every time limit is met to the millisecond. A completed exchange shows
 * as a new ball holder and a single warning 1 in the shared list, which is emptied around each
 * test.
 */
#include <gtest/gtest.h>

#include "AIFixture.h"
#include "ai/AIOHandOffState.h"
#include "app/QBXConstants.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

class OffenceHandOffTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        dir = home->GetDirection();
        state = AIOHandOffState::GetInstance();
        qb = Off(Player::ROLE_QB);
        tb = Off(Player::ROLE_TB);
        Team::s_warningList.clear();
    }
    void TearDown() override
    {
        Team::s_warningList.clear();
        AIFixture::TearDown();
    }
    //! The quarterback holds the ball with a HandOff command of the kind to the tailback.
    void Prepare(int kind)
    {
        // The command stack is emptied first because Prepare can run more than once in a test, and
        // an earlier HandOff must not be the one Init finds.
        qb->ResetCmdStack();
        qb->PushCmd(new PlayerCmd_HandOff(qb, Player::ROLE_TB, kind));
        tb->ResetCmdStack();
        AIOHandOffState::Init(*qb);
        Both(qb, state);
        Hand(qb);
    }
    float Ahead(float cm) const { return cm * dir; }
    float dir = 1;
    AIOHandOffState* state = nullptr;
    Player* qb = nullptr;
    Player* tb = nullptr;
};

TEST_F(OffenceHandOffTest, TheExchangeStartsWithin180CmAndTheBallChangesHandsAfter433Ms)
{
    Prepare(0);
    EXPECT_EQ(state->m_pReceiver, tb);
    EXPECT_EQ(tb->m_pHandOffPartner, qb);

    // Out of range of both the meeting point and the back: he keeps running.
    Put(qb, 0, Ahead(-300));
    Put(tb, 181, Ahead(-300));
    qb->m_nTimeInState = 33;
    // The meeting point is 300 cm away, so it cannot start the exchange in place of the back at
    // 181.
    qb->m_vSteerPoint = vector3df(0, 0, Ahead(-600));
    state->UpdateAI(*qb, Now());
    EXPECT_EQ(qb->m_action.kind, -1);
    EXPECT_EQ(qb->m_nStateCountdownA, 100) << "cannot be hit meanwhile";

    Put(tb, 179, Ahead(-300));
    qb->m_nTimeInState = 100;
    state->UpdateAI(*qb, Now());
    EXPECT_EQ(qb->m_action.kind, 11);
    // Started at 100 ms, the exchange is due 433 ms later, at 533. The limit is exclusive, so the
    // ball changes hands at 534.
    EXPECT_EQ(state->m_nHandOffTime, 533);
    EXPECT_LT(qb->m_vSpeed.getLengthSQ(), QBXConstants::IGNORED_SPEED_LIMIT_SQ);
    // The speed is too small to count as movement, but its sign still tells which way he faces.
    EXPECT_LT(qb->m_vSpeed.Z * dir, 0.0f) << "turned to face his own goal";

    qb->m_nTimeInState = 533;
    state->UpdateAI(*qb, Now());
    EXPECT_EQ(ball->GetHolder(), qb);
    qb->m_nTimeInState = 534;
    state->UpdateAI(*qb, Now());
    EXPECT_EQ(ball->GetHolder(), tb);
    EXPECT_EQ(tb->m_pHandOffPartner, nullptr);
    EXPECT_EQ(Team::s_warningList, std::vector<int32_t>{1});
    // With the time cleared, the exchange cannot come due a second time.
    EXPECT_EQ(state->m_nHandOffTime, AIOHandOffState::NONE);

    // Warning 1: the giver steps 200 cm away from the new carrier.
    EXPECT_TRUE(state->TryToWarnPlayerOf(*qb, WARNING_NEW_CARRIER, Now()));
    EXPECT_EQ(qb->m_pAIState, state);
    EXPECT_NEAR(qb->m_vSteerPoint.getDistanceFrom(qb->m_vPosition), 200.0f, 1e-3f);
    EXPECT_GT(qb->m_vSteerPoint.getDistanceFrom(tb->m_vPosition), qb->m_vPosition.getDistanceFrom(tb->m_vPosition));

    // Called directly to stand for leaving the state, which must also end his protection from
    // hits.
    state->AIDTor(*qb);
    EXPECT_EQ(qb->m_nStateCountdownA, 0);
}

TEST_F(OffenceHandOffTest, ThePredictionFollowsTheBacksRunsAndFallsBackToTheMeetPoint)
{
    Prepare(0);
    Put(qb, 0, Ahead(-300));
    Put(tb, 400, Ahead(-700));
    // The back has two legs to run, first across to X = 0 and then upfield, so the prediction has
    // to follow his commands and not just his position.
    tb->PushCmd(new PlayerCmd_Run(tb, 0, Ahead(-700), 50));
    tb->PushCmd(new PlayerCmd_Run(tb, 0, Ahead(1000), 50));
    ASSERT_TRUE(state->ComputeTimeMeetPoint(qb, tb, Now()));
    EXPECT_EQ(qb->m_vSteerPoint, qb->m_vRunToTarget);
    EXPECT_EQ(qb->m_nRunToSpeedMode, 3);
    EXPECT_NEAR(qb->m_vSteerPoint.X, 0.0f, 200.0f) << "on the back's path towards his first point";

    // A back with no Run commands stays where he is: a reachable one is met there, a far one is not.
    tb->ResetCmdStack();
    Put(tb, 300, Ahead(-300));
    EXPECT_TRUE(state->ComputeTimeMeetPoint(qb, tb, Now()));
    EXPECT_EQ(qb->m_vSteerPoint, tb->m_vPosition);
    // Nearly 5000 cm lie between them, too far to meet within the steps tried. A failed prediction
    // must leave the steering point as it was.
    Put(tb, 2400, Ahead(4000));
    const vector3df before = qb->m_vSteerPoint;
    EXPECT_FALSE(state->ComputeTimeMeetPoint(qb, tb, Now())) << "no meeting in 30 steps";
    EXPECT_EQ(qb->m_vSteerPoint, before);

    // The first frame then takes the meet point at once.
    qb->m_nTimeInState = 0;
    state->UpdateAI(*qb, Now());
    EXPECT_EQ(qb->m_vSteerPoint, qb->GetMeetPoint(tb, Now()));
    EXPECT_FALSE(state->ComputeTimeMeetPoint(qb, nullptr, Now()));
}

TEST_F(OffenceHandOffTest, ATossLeavesAfter665MsAndTheBackHasItAfterTheFlight)
{
    Prepare(1);
    Put(qb, 0, Ahead(-300));
    Put(tb, 300, Ahead(-500));
    qb->m_nTimeInState = 665;
    state->UpdateAI(*qb, Now());
    EXPECT_FALSE(state->m_bTossed);
    // At 665 ms he still holds the ball; one millisecond later it is on its way.
    qb->m_nTimeInState = 666;
    state->UpdateAI(*qb, Now());
    EXPECT_TRUE(state->m_bTossed);
    EXPECT_EQ(ball->GetState(), Ball::STATE_TOSS);
    EXPECT_EQ(AITimer::GetRemainingTime(qb), 100);
    // The new carrier is announced only once the back has the ball, when the 100 ms timer on the
    // quarterback runs out.
    EXPECT_TRUE(Team::s_warningList.empty());
    AITimer::Update({100, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_EQ(ball->GetHolder(), tb);
    EXPECT_EQ(Team::s_warningList, std::vector<int32_t>{1});
}

TEST_F(OffenceHandOffTest, UnknownKindsAndMissingCommandsLeaveTheCarrierStanding)
{
    for (int kind : {2, -1}) {
        Prepare(kind);
        Put(qb, 0, Ahead(-300));
        // At 50 cm and 700 ms, both the distance for an exchange and the time for a toss are met,
        // so only the unknown kind holds him back.
        Put(tb, 50, Ahead(-300));
        qb->m_nTimeInState = 700;
        state->UpdateAI(*qb, Now());
        EXPECT_EQ(qb->m_action.kind, -1) << kind;
        EXPECT_FALSE(state->m_bTossed) << kind;
        EXPECT_EQ(ball->GetHolder(), qb) << kind;
    }
    // Without a command, Init leaves no receiver, and the update has to cope with that.
    qb->ResetCmdStack();
    AIOHandOffState::Init(*qb);
    EXPECT_EQ(state->m_pReceiver, nullptr);
    state->UpdateAI(*qb, Now());
    EXPECT_EQ(ball->GetHolder(), qb);
}
