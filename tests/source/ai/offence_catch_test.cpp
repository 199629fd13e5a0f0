/*
 * Calls the offence's catch and play-over AI states directly on a match built by AIFixture and
 * checks the run orders, state changes and ball ownership that follow. Both fixtures take the home
 * side's direction as dir and scale Z through Ahead, so the cases hold whichever way home plays.
 * The catch tests pose a ball in the air, a carrier or a snap and then run one decision. The
 * play-over tests start from a dead play with a known line and a known row of home players. The
 * states are shared objects, so the gathering point is cleared before and after each play-over
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AIFixture.h"
#include "ai/AIOCatchStates.h"
#include "ai/AIOPlayOverState.h"
#include "match/IMatchSound.h"
#include "app/QBXConstants.h"

using vdr::core::vector3df;

class OffenceCatchTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        dir = home->GetDirection();
        wr = Off(Player::ROLE_WR);
        catcher = AIOCatchState::GetInstance();
    }
    void TearDown() override
    {
        // The snap test registers a sound log that lives only in its own body, so the shared sound
        // pointer is cleared before another test runs.
        IMatchSound::Set(nullptr);
        AIFixture::TearDown();
    }
    //! A pass in the air landing at the point after the given flight time.
    void InFlight(const vector3df& landing, int32_t flight)
    {
        Hand(nullptr);
        ball->m_state = Ball::STATE_PASS;
        ball->m_vLandingSpot = landing;
        ball->m_nFlightTime = flight;
        // The time left is the flight time less the elapsed time, so a test shortens it by raising
        // m_nElapsedTime: 2990 of 3000 leaves 10 ms.
        ball->m_nElapsedTime = 0;
        ball->m_vPosition = vector3df(0, 200, 0);
    }
    // With a direction of -1, Ahead(1000) is Z = -1000. Positions and expected values must both go
    // through it, or a test would hold for one direction only.
    float Ahead(float cm) const { return cm * dir; }
    float dir = 1;
    Player* wr = nullptr;
    AIOCatchState* catcher = nullptr;
};

TEST_F(OffenceCatchTest, AReceiverRunsToTheBallUnlessHeIsThereOrCannotMakeIt)
{
    Both(wr, catcher);
    Put(wr, 0, Ahead(1000));
    // From (0, 1000) to (300, 1200) is about 361 cm with 3000 ms to run it: well outside the 50 cm
    // limit and easily reachable, so an order is due.
    InFlight(vector3df(300, 0, Ahead(1200)), 3000);
    EXPECT_TRUE(AIOCatchState::RunToCatchBallAI(*wr, Now()));
    EXPECT_EQ(wr->m_nRunToSpeedMode, 4);
    ASSERT_NE(wr->m_pLandingSpot, nullptr);
    EXPECT_EQ(*wr->m_pLandingSpot, ball->m_vLandingSpot);

    // Within 50 cm of his spot: no new order.
    const vector3df order(1, 0, 2);
    // The order serves as a marker. Had RunToCatchBallAI given one of its own, the target would no
    // longer equal (1, 0, 2).
    wr->SetRunToSQ(3, 0, &order, 2500, Now());
    Put(wr, 300, Ahead(1200) - 40 * dir);
    EXPECT_FALSE(AIOCatchState::RunToCatchBallAI(*wr, Now()));
    EXPECT_EQ(wr->m_vRunToTarget, order);

    // Out of reach in the flight time left: he keeps his order.
    Put(wr, 0, Ahead(-3000));
    // About 4200 cm to go and 10 ms left.
    ball->m_nElapsedTime = 2990;
    EXPECT_FALSE(AIOCatchState::RunToCatchBallAI(*wr, Now()));
    EXPECT_EQ(wr->m_vRunToTarget, order);

    // Leaving for anything but the snap catch drops his landing spot.
    EXPECT_TRUE(catcher->IsAIStateSwitchable(AIOCatchingState::GetInstance(), *wr));
    EXPECT_NE(wr->m_pLandingSpot, nullptr);
    // The question has a side effect: agreeing to this switch also clears m_pLandingSpot. The
    // AIOCatchingState case therefore has to be asked first, while there is still a spot to keep.
    EXPECT_TRUE(catcher->IsAIStateSwitchable(AIOPlayOverState::GetInstance(), *wr));
    EXPECT_EQ(wr->m_pLandingSpot, nullptr);
}

TEST_F(OffenceCatchTest, AReceiverOutOfBoundsStopsDeadWhileTheBallIsInTheAir)
{
    Both(wr, catcher);
    const float x = QBXConstants::FIELD_X_HIGHER_LIMIT + 30;
    Put(wr, x, Ahead(1000), vector3df(0.4f, 0, 0.2f));
    wr->m_vAcceleration = vector3df(0.01f, 0, 0);
    // The landing point is 200 cm from him and 170 cm inside the limit, so he is not simply
    // standing on his spot. What stops him is being out of bounds.
    InFlight(vector3df(x - 200, 0, Ahead(1000)), 3000);
    // Repeated calls must keep him stopped. One call alone would not show whether the next sends
    // him running again.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(AIOCatchState::RunToCatchBallAI(*wr, Now()));
        EXPECT_LT(wr->m_vSpeed.getLengthSQ(), QBXConstants::IGNORED_SPEED_LIMIT_SQ);
        EXPECT_EQ(wr->m_vAcceleration, vector3df(0, 0, 0));
    }
}

TEST_F(OffenceCatchTest, OnceTheBallIsCarriedCatchersEscortOrChase)
{
    Player* te = Off(Player::ROLE_TE);
    for (Player* p : {wr, te})
        Both(p, catcher);
    Hand(te);
    catcher->UpdateAI(*wr, Now());
    EXPECT_EQ(wr->m_pAIState, AIOProtectBallCarrierState::GetInstance());
    // The first update moved him on to the escort, so he is put back into the catch state before
    // the ball changes sides.
    Both(wr, catcher);
    Hand(Def(Player::ROLE_CB));
    catcher->UpdateAI(*wr, Now());
    EXPECT_EQ(wr->m_pAIState, AIDStopBallCarrierState::GetInstance());
}

TEST_F(OffenceCatchTest, ASnapIsCaughtNearHimOrOnceItHasPassedHim)
{
    SoundIds sounds;
    IMatchSound::Set(&sounds);
    Player* qb = Off(Player::ROLE_QB);
    Both(qb, AIOCatchingState::GetInstance());
    Put(qb, 0, Ahead(-500));
    Hand(nullptr);
    ball->m_state = Ball::STATE_SNAPPED;
    ball->m_pLastHolder = Off(Player::ROLE_C);

    // The ball is 200 cm in front of him, on the side it comes from.
    ball->m_vPosition = vector3df(0, 100, Ahead(-300));
    EXPECT_FALSE(AIOCatchingState::TrySnapCatch(*qb)) << "still on its way";
    // Now it is 200 cm behind him and 300 cm to the side, about 361 cm away. That is farther than
    // the refused position, so it is the passing that allows the catch, not the distance.
    ball->m_vPosition = vector3df(300, 100, Ahead(-700));
    // Scripting the draw makes the random part of the catch repeatable, so one exact sound id can
    // be expected.
    GameRandScript::Set({1});
    EXPECT_TRUE(AIOCatchingState::TrySnapCatch(*qb)) << "overthrown, behind him";
    EXPECT_EQ(ball->GetHolder(), qb);
    EXPECT_EQ(sounds.ids, std::vector<int32_t>{33});

    ball->m_state = Ball::STATE_CARRIED;
    EXPECT_FALSE(AIOCatchingState::TrySnapCatch(*qb));
}

class OffencePlayOverTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        dir = home->GetDirection();
        over = AIOPlayOverState::GetInstance();
        over->ResetTeamDestination();
        gm->m_offence = 0;
        gm->m_playState = GameplayManager::PLAY_DEAD;
        *AIBaseState::s_pScrimmageLine = vector3df(0, 0, Ahead(-1000));
        // The eleven players stand at X = 0, 100, ... 1000, whose average is 500. That is the X
        // expected of the gathering point wherever it is not mid-field.
        for (int i = 0; i < 11; ++i)
            home->GetPlayListPlayer(i)->m_vPosition = vector3df(100.0f * static_cast<float>(i), 0, 0);
    }
    void TearDown() override
    {
        gm->m_playResult = GameplayManager::RESULT_NONE;
        over->ResetTeamDestination();
        AIFixture::TearDown();
    }
    float Ahead(float cm) const { return cm * dir; }
    float dir = 1;
    AIOPlayOverState* over = nullptr;
};

TEST_F(OffencePlayOverTest, TheGatheringPointFollowsThePlaysResult)
{
    // The expected Z is the ball's, or the line's at -1000 for results 3 and 4, less 700 cm along
    // the direction of play: 500 - 700 = -200, and -1000 - 700 = -1700. The limit of 5029 applies
    // to the ball before the 700 is taken off, so a ball at -6000 gives -5729, beyond the limit
    // itself.
    const struct
    {
        int result;
        float ballZ;
        vector3df expected;
    } cases[] = {
        {-1, Ahead(500), vector3df(500, 0, Ahead(500 - 700))},
        {3, Ahead(500), vector3df(500, 0, Ahead(-1000 - 700))}, // incomplete: behind the line
        {4, Ahead(500), vector3df(500, 0, Ahead(-1000 - 700))},
        {13, Ahead(500), vector3df(0, 0, Ahead(500 - 700))}, // field goal: mid-field
        {15, Ahead(500), vector3df(0, 0, Ahead(500 - 700))},
        {-1, Ahead(6000), vector3df(500, 0, Ahead(5029 - 700))}, // five yards inside the end line
        {-1, Ahead(-6000), vector3df(500, 0, Ahead(-5029 - 700))},
    };
    for (const auto& c : cases) {
        gm->m_playResult = c.result;
        ball->m_vPosition = vector3df(0, 0, c.ballZ);
        // A cleared destination makes each row compute its point from its own result and ball.
        over->ResetTeamDestination();
        over->SetTeamDestination();
        EXPECT_TRUE(over->m_bDestinationSet);
        EXPECT_NEAR(over->m_vGathering.X, c.expected.X, 1e-3f) << c.result << " " << c.ballZ;
        EXPECT_NEAR(over->m_vGathering.Z, c.expected.Z, 1e-3f) << c.result << " " << c.ballZ;
    }
}

TEST_F(OffencePlayOverTest, FarPlayersJogOffSoonerThanNearOnes)
{
    ball->m_vPosition = vector3df(0, 0, 0);
    over->SetTeamDestination();
    const vector3df g = over->m_vGathering;
    Player* far = Off(Player::ROLE_WR);
    Player* near = Off(Player::ROLE_OG);
    // The first draw is a percentage that must stay below the limit: 79 passes for 80 %, 80 does
    // not. Only then is a second drawn for the delay: 499 is used as it is for a far player, and
    // 500 + 499 = 999 for a near one. A timer of -1 means that none is running.
    const struct
    {
        Player* p;
        float away;
        std::vector<int> draws;
        int pace;
        int timer;
    } cases[] = {
        {far, 1500, {79, 499}, 3, 499},                                 // beyond 10 m: 80 % jog at once, within 0.5 s
        {far, 1500, {80}, 2, -1},       {near, 600, {49, 499}, 2, 999}, // beyond 245 cm: half of them after 0.5 to 1 s
        {near, 600, {50}, 2, -1},       {near, 100, {}, 2, -1},
    };
    for (const auto& c : cases) {
        Put(c.p, g.X + c.away, g.Z);
        // The same two players serve several rows, so a timer left by an earlier row is removed,
        // with no time passing, before the next one is read.
        AITimer::CancelTimer(c.p);
        AITimer::Update({0, Now().dt, Now().frameCounter, Now().realTime});
        Both(c.p, over);
        c.p->m_nTimeInState = 0;
        GameRandScript::Set(c.draws);
        over->UpdateAI(*c.p, Now());
        EXPECT_EQ(c.p->m_nPlayOverSpeedMode, c.pace) << c.away;
        EXPECT_EQ(AITimer::GetRemainingTime(c.p), c.timer) << c.away;
        // Counting the draws shows that a failed first draw takes no second one, and that a player
        // close by takes none.
        EXPECT_EQ(GameRandScript::Drawn(), c.draws.size());
    }
}

TEST_F(OffencePlayOverTest, AWalkerStopsWithin175CmOfHisSpot)
{
    ball->m_vPosition = vector3df(0, 0, 0);
    over->SetTeamDestination();
    Player* p = Off(Player::ROLE_OG);
    Both(p, over);
    // A time above 0 makes this a later frame in the state, so the pace set below is not that of a
    // player just entering.
    p->m_nTimeInState = 33;
    p->m_vSteerPoint = over->m_vGathering + vector3df(10, 0, 10);
    p->m_nPlayOverSpeedMode = 2;
    // He differs from his spot in X only, so 176 and 174 cm are the true distances on either side
    // of the limit.
    Put(p, p->m_vSteerPoint.X + 176, p->m_vSteerPoint.Z);
    over->Update(*p, Now());
    EXPECT_EQ(p->m_nPlayOverSpeedMode, 2);
    Put(p, p->m_vSteerPoint.X + 174, p->m_vSteerPoint.Z);
    over->Update(*p, Now());
    EXPECT_EQ(p->m_nPlayOverSpeedMode, 0);
    EXPECT_EQ(p->m_nRunToSpeedMode, 0);
}

TEST_F(OffencePlayOverTest, ThePlayOverStateIsLeftOnlyForTheNextPlayOrToGetUpOrCelebrate)
{
    Player* p = Off(Player::ROLE_OG);
    for (int state : {GameplayManager::PLAY_DEAD, GameplayManager::PLAY_TOUCHDOWN}) {
        gm->m_playState = state;
        EXPECT_FALSE(over->IsAIStateSwitchable(AIOPureAIState::GetInstance(), *p));
        EXPECT_FALSE(over->IsStateSwitchable(AIOPureAIState::GetInstance(), *p));
        // The casts give the list a single element type; pointers to three different classes would
        // not deduce one.
        for (AIBaseState* s : {static_cast<AIBaseState*>(AIEmotionState::GetInstance()),
                               static_cast<AIBaseState*>(AIGetUpState::GetInstance()),
                               static_cast<AIBaseState*>(AIOSnapState::GetInstance())})
            EXPECT_TRUE(over->IsAIStateSwitchable(s, *p));
    }
    // The request refused above is now granted, so the state of the play decides as well as the
    // state asked for.
    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    EXPECT_TRUE(over->IsAIStateSwitchable(AIOPureAIState::GetInstance(), *p));

    // The play maker of a rated play celebrates; a player on the ground gets up.
    gm->m_playState = GameplayManager::PLAY_DEAD;
    gm->m_playRating = 2;
    gm->m_pPlayMaker = p;
    Both(p, over);
    p->m_nTimeInState = 0;
    over->UpdateAI(*p, Now());
    EXPECT_EQ(p->m_pAIState, AIEmotionState::GetInstance());
    // Rating and play maker are cleared so that the second player is judged only by lying on the
    // ground.
    gm->m_playRating = 0;
    gm->m_pPlayMaker = nullptr;
    Player* q = Off(Player::ROLE_C);
    Both(q, over);
    q->m_nTimeInState = 40;
    Lay(q);
    over->UpdateAI(*q, Now());
    EXPECT_EQ(q->m_pAIState, AIGetUpState::GetInstance());
}
