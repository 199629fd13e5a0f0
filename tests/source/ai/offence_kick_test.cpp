/*
 * Puts home players under a kick and checks the wall and escort, the watches on a punt, the
 * returner's catch, fair catch and touchback, and the holder. Kicked poses the ball at a chosen
 * height and time to its reachable point, and one update then makes the decision. The step of the
 * kick is a static shared by the AI states: the fixture starts it at 1, the escort test sets 2,
 * and the teardown puts back 0. Results are read from run orders, the holder, the ball's state and
 * the warnings, 1 for a catch that is run back and 9 for a fair catch.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "AIFixture.h"
#include "ai/AIOKickStates.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"

using vdr::core::vector3df;

//! The home side receives a kick from the away side: the ball in the air
//! with its landing and first reachable points and flight times.
class OffenceKickTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        dir = home->GetDirection();
        Tackle::GetInstance()->Reset();
        Team::s_warningList.clear();
        AIBaseState::s_kickStep = 1;
    }
    void TearDown() override
    {
        AIBaseState::s_kickStep = 0;
        Team::s_warningList.clear();
        Tackle::GetInstance()->Reset();
        AIFixture::TearDown();
    }
    //! The ball kicked: at its height, coming down to the point within reach
    //! after the given time.
    void Kicked(const vector3df& landing, float height, int32_t left, float vy = -0.5f)
    {
        Hand(nullptr);
        ball->m_state = Ball::STATE_KICKED;
        ball->m_vLandingSpot = landing;
        ball->m_vFirstReachableSpot = vector3df(landing.X, 170, landing.Z);
        ball->m_nReachTime = 1000;
        // Only the difference from the reach time counts. 2000 ms left gives an elapsed time of
        // -1000, and -1 gives 1001, just past the moment.
        ball->m_nElapsedTime = 1000 - left;
        ball->m_vPosition = vector3df(landing.X, height, landing.Z);
        // The ball moves only up or down, and the default speed makes it fall.
        ball->m_vVelocity = vector3df(0, vy, 0);
    }
    float dir = 1;
};

TEST_F(OffenceKickTest, TheKickOffWallFormsFourYardsInFrontOfTheLanding)
{
    Player* p = Off(Player::ROLE_WR);
    Put(p, 700, 0);
    Kicked(vector3df(0, 0, 3000 * dir), 800, 2000);
    Both(p, AIOKickState::GetInstance());
    p->UpdatePlayerAI(Now());
    EXPECT_EQ(p->m_nRunToSpeedMode, 2);
    EXPECT_FLOAT_EQ(p->m_vRunToTarget.X, 700);
    // Four yards are 4 * 91.44 = 365.76 cm, added to the landing's Z of 3000. He keeps his own X
    // of 700 instead of closing on the ball.
    EXPECT_FLOAT_EQ(p->m_vRunToTarget.Z, (3000 + 365.76f) * dir);
}

TEST_F(OffenceKickTest, TheEscortRunsFasterTheCloserHeIsToTheCarrier)
{
    AIBaseState::s_kickStep = 2;
    Player* carrier = Off(Player::ROLE_TB);
    Player* p = Off(Player::ROLE_WR);
    Hand(carrier);
    Put(carrier, 100, 0);
    // The pace goes by how far he is ahead of the carrier, who is at Z = 0, and the target is his
    // own Z plus the move: at 300 he runs to 1100 with pace 4. The pairs 299/300 and 1199/1200
    // stand on either side of a limit.
    struct Case
    {
        float ahead;
        int pace;
        float move;
    } cases[] = {{0, 5, 1200}, {299, 5, 1200}, {300, 4, 800}, {1199, 3, 400}, {1200, 0, 100}, {2000, 0, 100}};
    for (const Case& c : cases) {
        // The same player enters the state in every row, so its arrays are set up afresh to keep
        // one row from affecting the next.
        AIOKickState::GetInstance()->InitArray();
        Put(p, -300, c.ahead * dir);
        Both(p, AIOKickState::GetInstance());
        p->UpdatePlayerAI(Now());
        EXPECT_EQ(p->m_nRunToSpeedMode, c.pace) << c.ahead;
        EXPECT_FLOAT_EQ(p->m_vRunToTarget.X, 100) << "on the carrier's line";
        EXPECT_FLOAT_EQ(p->m_vRunToTarget.Z, (c.ahead + c.move) * dir) << c.ahead;
    }
}

TEST_F(OffenceKickTest, ThePuntsKickReceiverNeverTakesAWatch)
{
    Player* returner = Off(Player::ROLE_WR);
    Player* other = Off(Player::ROLE_TE);
    gm->m_defence = 0; // the home side receives the punt
    gm->m_offence = 1;
    Kicked(vector3df(0, 0, 2000 * dir), 800, 2000);
    // He is 100 cm from the landing point and the other player more than 2000, so there is no
    // doubt who receives.
    Put(returner, 0, 1900 * dir);
    Put(other, 800, 0);
    AIOPuntState* punt = AIOPuntState::GetInstance();
    punt->InitArray();
    Both(returner, punt);
    Both(other, punt);
    // The update of one player marks the receiver for the side: it is the returner who gets the
    // mark, though he has not been updated himself.
    other->UpdatePlayerAI(Now());
    ASSERT_TRUE(punt->m_bReceiverMarked);
    EXPECT_TRUE(returner->m_bKickReceiver);
    Player* rusher = Def(Player::ROLE_DL);
    EXPECT_FALSE(punt->TryToWatchPlayer(*returner, rusher));
    EXPECT_TRUE(punt->TryToWatchPlayer(*other, rusher));
    EXPECT_TRUE(punt->DoSomeoneWatch(rusher));
    EXPECT_FALSE(punt->TryToWatchPlayer(*other, Def(Player::ROLE_LE))) << "one watch each";
    // Giving up the watch frees the rusher, so another player could take him.
    punt->StopWatching(*other);
    EXPECT_FALSE(punt->DoSomeoneWatch(rusher));
}

TEST_F(OffenceKickTest, AReturnerUnderAnOutOfBoundsKickWaitsInsideTheField)
{
    Player* r = Off(Player::ROLE_WR);
    Put(r, 0, 0);
    Kicked(vector3df(QBXConstants::FIELD_X_HIGHER_LIMIT + 300, 0, 3000 * dir), 100, -50);
    Both(r, AIOCatchKickState::GetInstance());
    r->UpdatePlayerAI(Now());
    EXPECT_EQ(r->m_nRunToSpeedMode, 4);
    // The landing point is 300 cm outside the limit, but his target is held 50 cm inside it.
    EXPECT_FLOAT_EQ(r->m_vRunToTarget.X, QBXConstants::FIELD_X_HIGHER_LIMIT - 50);
    EXPECT_NE(ball->GetHolder(), r) << "no catch while the landing point is out";
}

TEST_F(OffenceKickTest, APuntReturnerOnTheSpotCatchesALowDescendingBall)
{
    gm->m_kickingKind = GameplayManager::KICKING_PUNT;
    Player* r = Off(Player::ROLE_WR);
    // The height that is refused comes first; after the catch at 90 cm the ball is in his hands,
    // and the checks after the loop read that result.
    for (float height : {150.0f, 90.0f}) {
        Kicked(vector3df(0, 0, 2000 * dir), height, -10);
        // 40 cm off the spot, out of the usual catch distance of a ball this low.
        Put(r, 40, 2000 * dir);
        // Moved after Kicked, which puts the ball above the landing point. It is now 160 cm from
        // him, so he catches by standing on the spot and not by being near the ball.
        ball->m_vPosition = vector3df(200, height, 2000 * dir);
        Both(r, AIOCatchKickState::GetInstance());
        r->UpdatePlayerAI(Now());
        EXPECT_EQ(ball->GetHolder() == r, height < 100) << height;
    }
    EXPECT_EQ(r->m_pAIState, AIORunToGoalState::GetInstance()) << typeid(*r->m_pAIState).name();
    EXPECT_EQ(Team::s_warningList, std::vector<int32_t>{1});
}

TEST_F(OffenceKickTest, AWaitingReturnerWithADefenderNearCallsAFairCatchWhichEndsThePlay)
{
    Player* r = Off(Player::ROLE_WR);
    Player* d = Def(Player::ROLE_CB);
    Kicked(vector3df(0, 0, 2000 * dir), 900, 1500);
    Put(r, 0, 2000 * dir);
    // The defender is 150 cm away and the ball still has 1500 ms to come, so he would be hit as he
    // caught it.
    Put(d, 150, 2000 * dir);
    Both(r, AIOCatchKickState::GetInstance());
    r->UpdatePlayerAI(Now());
    ASSERT_EQ(r->m_pAIState, AIOFairCatchState::GetInstance()) << typeid(*r->m_pAIState).name();

    // The signal, then the catch once the ball is within reach.
    Kicked(vector3df(0, 0, 2000 * dir), 600, 1000);
    r->UpdatePlayerAI(Now());
    EXPECT_EQ(r->m_action.kind, 0);
    Kicked(vector3df(0, 0, 2000 * dir), 150, -1);
    r->UpdatePlayerAI(Now());
    EXPECT_EQ(ball->GetHolder(), r);
    EXPECT_EQ(ball->GetState(), Ball::STATE_FAIR_CATCH);
    EXPECT_EQ(Team::s_warningList, std::vector<int32_t>{9});
    // The play is already ended by the first catch, so a further update must not send the warning
    // again.
    r->UpdatePlayerAI(Now());
    EXPECT_EQ(Team::s_warningList, std::vector<int32_t>{9}) << "once";

    // A ball that came to his hands by itself is the fair catch too.
    Team::s_warningList.clear();
    Kicked(vector3df(0, 0, 2000 * dir), 150, -1);
    // Must follow Kicked, which takes the ball from whoever holds it. He now has it without his
    // state having made the catch.
    Hand(r);
    r->UpdatePlayerAI(Now());
    EXPECT_EQ(ball->GetState(), Ball::STATE_FAIR_CATCH);
    EXPECT_EQ(Team::s_warningList, std::vector<int32_t>{9});
}

TEST_F(OffenceKickTest, TheUsersReturnerIsOfferedTheTouchbackOnceInHisEndZone)
{
    gm->m_userControlled = true;
    gm->m_userSide = 0;
    Player* r = Off(Player::ROLE_WR);
    // 300 cm beyond the field's limit on the home side's own end.
    const float endZone = -dir * (QBXConstants::FIELD_Z_HIGHER_LIMIT + 300);
    Kicked(vector3df(0, 0, endZone), 900, 1500);
    Put(r, 0, endZone);
    Both(r, AIOCatchKickState::GetInstance());
    r->UpdatePlayerAI(Now());
    Tackle* t = Tackle::GetInstance();
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_TOUCHBACK);
    // Set by hand in place of the user's answer. The phase is then reset so that a second offer
    // would show.
    ball->m_bTouchbackRequested = true;
    t->Reset();
    r->UpdatePlayerAI(Now());
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_NONE) << "chosen: no second offer";

    // The catch of a chosen touchback is a kneel and the touchback.
    Kicked(vector3df(0, 0, endZone), 100, -1);
    // With the request set, the same low ball that would otherwise be run back ends the play on
    // the catch.
    ball->m_bTouchbackRequested = true;
    Put(r, 0, endZone);
    r->UpdatePlayerAI(Now());
    EXPECT_EQ(ball->GetState(), Ball::STATE_TOUCHBACK);
    ball->m_bTouchbackRequested = false;
}

TEST_F(OffenceKickTest, TheHolderCatchesHoldsAndRisesAfterTheKick)
{
    Player* h = Off(Player::ROLE_WR);
    AIOHolderState* holder = AIOHolderState::GetInstance();
    Put(h, 0, -700 * dir);
    Both(h, holder);
    Hand(nullptr);
    h->m_pAIState->Update(*h, Now());
    EXPECT_EQ(holder->m_nStep, 0) << "no ball yet";
    Hand(h);
    h->m_pAIState->Update(*h, Now());
    EXPECT_EQ(holder->m_nStep, 1);
    // Clearing the action stands for the end of his catching animation, which is what moves him on
    // to step 2.
    h->m_action.Clear();
    h->m_pAIState->Update(*h, Now());
    EXPECT_EQ(holder->m_nStep, 2);
    h->m_pAIState->Update(*h, Now());
    EXPECT_EQ(holder->m_nStep, 2) << "holds while the ball is his";
    // Taking the ball from him stands for the kick; losing it is his signal to rise.
    Hand(nullptr);
    h->m_pAIState->Update(*h, Now());
    EXPECT_EQ(holder->m_nStep, 3);
    h->m_action.Clear();
    h->m_pAIState->Update(*h, Now());
    EXPECT_NE(h->m_pAIState, holder) << "step 4: back to the free state";
    // The step lives in the shared state object, so the next holder would start in the middle of
    // the sequence if it were not set back.
    EXPECT_EQ(holder->m_nStep, 0) << "reset on leaving";
}
