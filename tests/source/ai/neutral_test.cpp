/*
 * Drives the states that either side can enter: getting up, showing emotion after a play, going
 * for a loose ball and the debug walk. Each step advances the clock and then lets the player
 * decide, so delays and transitions are followed frame by frame. Animations do not run by
 * themselves here; a test ends a clip by clearing the action, or lets the timers run out.
 */
#include <gtest/gtest.h>

#include "AIFixture.h"
#include "ai/AINeutralStates.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

class NeutralTest : public AIFixture
{
protected:
    //! One decision step of the player in a 33 ms frame.
    void Step(Player* p)
    {
        // The clock has to move first, so that the player decides with the time of the new frame.
        Tick();
        p->UpdatePlayerAI(Now());
    }
    //! The get-up clip has run: he stands and has no action any more.
    static void StandUp(Player* p)
    {
        // Putting the node back ends the lying pose set up by the fixture, and the cleared action
        // tells the state that the clip is over.
        p->m_pModel->SetNodePosition(p->m_vPosition);
        p->m_action.Clear();
    }
};

TEST_F(NeutralTest, AFallenPlayerRefusesThePlayOverUntilHeIsUp)
{
    Player* d = Def(Player::ROLE_MLB);
    Both(d, AIGetUpState::GetInstance());
    Lay(d);
    GameRandScript::Set({0}); // a delay of 550 ms
    Step(d);
    EXPECT_EQ(d->m_nGetUpDelay, 550);
    d->ClearWarning();
    d->AddWarning(WARNING_PLAY_OVER);
    d->TryToWarnPlayerOf(Now());
    EXPECT_EQ(d->GetWarnings().size(), 1u);

    // At 33 ms a step, 16 steps make 528 ms and 17 make 561, so the delay of 550 runs out on the
    // last one and the get-up clip is requested.
    for (int i = 0; i < 17; ++i)
        Step(d);
    EXPECT_EQ(d->m_nGetUpDelay, -1);
    EXPECT_EQ(d->m_action.kind, 4);
    EXPECT_EQ(d->m_pModel->GetPendingAnim(), 2601);
    EXPECT_EQ(d->m_pAIState, AIGetUpState::GetInstance());

    StandUp(d);
    gm->m_playState = GameplayManager::PLAY_DEAD;
    Step(d);
    EXPECT_EQ(d->m_pAIState, AIDPureAIState::GetInstance()) << "after the play: the free state";
    // The free state accepts the warning that the get-up state refused, so the queue empties.
    d->TryToWarnPlayerOf(Now());
    EXPECT_TRUE(d->GetWarnings().empty()) << "the held warning goes once he has left";
}

TEST_F(NeutralTest, AfterGettingUpInALivePlayTheCommandResumes)
{
    Player* d = Def(Player::ROLE_LE);
    d->ResetCmdStack();
    // With the stack emptied first, this is the command he finds when he is up again.
    d->PushCmd(new PlayerCmd_Blitz(d));
    Both(d, AIGetUpState::GetInstance());
    Step(d);
    // Ends the delay by hand. He was never laid down, so he counts as standing and can leave on
    // the next step.
    d->m_nGetUpDelay = -1;
    Step(d);
    EXPECT_EQ(d->m_pAIState, AIDBlitzState::GetInstance());
}

TEST_F(NeutralTest, AKnockedDownScorerGetsUpThenCelebrates)
{
    Player* wr = Off(Player::ROLE_WR);
    ball->m_pLastHolder = wr;
    gm->m_playRating = 3;
    gm->m_pPlayMaker = wr;
    Both(wr, AIEmotionState::GetInstance());
    Lay(wr);
    // A lying player cannot celebrate: he is sent to get up, and the flag remembers to bring him
    // back to the emotion afterwards.
    Step(wr);
    EXPECT_EQ(wr->m_pAIState, AIGetUpState::GetInstance());
    EXPECT_TRUE(wr->m_bEmoteAfterGetUp);

    Step(wr);
    wr->m_nGetUpDelay = -1;
    StandUp(wr);
    Step(wr);
    EXPECT_EQ(wr->m_pAIState, AIEmotionState::GetInstance());
    GameRandScript::Set({5});
    Step(wr);
    EXPECT_EQ(wr->m_action.kind, 5);
    EXPECT_EQ(wr->m_pModel->GetPendingAnim(), 1561);
    EXPECT_EQ(gm->m_playRating, 0) << "the emotion plays once per play";
    EXPECT_EQ(gm->m_pPlayMaker, nullptr);
    EXPECT_TRUE(wr->m_bNoPushAside);
    Step(wr);
    EXPECT_EQ(wr->m_pAIState, AIEmotionState::GetInstance()) << "while the clip plays";
    // Clearing the action stands for the end of the clip; only then does he go to the free state
    // and can be pushed aside again.
    wr->m_action.Clear();
    Step(wr);
    EXPECT_EQ(wr->m_pAIState, AIOPureAIState::GetInstance());
    EXPECT_FALSE(wr->m_bNoPushAside);
}

TEST_F(NeutralTest, EmotionByPlayRating)
{
    struct Case
    {
        int rating;
        int roll;
        int anim;
    };
    // The rating selects the group of clips and the roll one within it: for rating 3, roll 5 gives
    // 1561 in the test above and roll 15 gives 1571. Rating 0 has no clip and yields -1.
    const Case cases[] = {{3, 15, 1571}, {2, 4, 1554}, {1, 0, 1546}, {-1, 3, 1543}, {-2, 4, 1542}, {0, 0, -1}};
    for (const Case& c : cases) {
        GameRandScript::Set({c.roll});
        EXPECT_EQ(AIEmotionState::PickAnimation(c.rating), c.anim) << c.rating;
    }
    // A rating of 0 sends even the last carrier to the free state at once.
    Player* wr = Off(Player::ROLE_WR);
    ball->m_pLastHolder = wr;
    gm->m_playRating = 0;
    Both(wr, AIEmotionState::GetInstance());
    Step(wr);
    EXPECT_EQ(wr->m_pAIState, AIOPureAIState::GetInstance());
}

// Both wait while bounces are left. Then distance decides the clip: the man 60 cm away picks the
// ball up, the one at 200 cm dives for it.
TEST_F(NeutralTest, FumbleRunnersWaitForTheBounceThenPickUpOrDive)
{
    Player* near = Def(Player::ROLE_MLB);
    Player* far = Off(Player::ROLE_TB);
    Put(near, 0, 60);
    Put(far, 0, -200);
    Hand(nullptr);
    ball->m_state = Ball::STATE_LOOSE;
    ball->m_vPosition = vector3df(0, 0, 0);
    ball->m_nLooseBounces = 2;
    for (Player* p : {near, far}) {
        Both(p, AIFumbleState::GetInstance());
        // Cleared first, so that a true value afterwards could only come from this step.
        p->m_bRunToActive = false;
        Step(p);
        EXPECT_FALSE(p->m_bRunToActive) << "still in the first flight";
    }
    ball->m_nLooseBounces = 0;
    // Timers are kept outside the players, so old ones are dropped before the two pick-ups start
    // theirs.
    AITimer::Reset();
    for (Player* p : {near, far})
        Step(p);
    EXPECT_EQ(near->m_pModel->GetPendingAnim(), 2596);
    EXPECT_EQ(far->m_pModel->GetPendingAnim(), 2597);
    EXPECT_TRUE(AITimer::IsStarted(near));
    EXPECT_TRUE(AITimer::IsStarted(far));

    // One jump to 5000 lets both timers run out in the same update. The nearer man, whose timer
    // was started first, gets the ball, and the other finds it taken.
    AITimer::Update({5000, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_EQ(ball->GetHolder(), near) << "the first to finish takes the ball";
    EXPECT_EQ(near->m_pAIState, AIDPlayOverState::GetInstance());
    EXPECT_EQ(far->m_pAIState, AIOPlayOverState::GetInstance()) << "the play-over state of his side";
}

TEST_F(NeutralTest, TheDebugWalkRunsToTheTestPointThenJukes)
{
    Player* p = Off(Player::ROLE_WR);
    p->ResetCmdStack();
    Put(p, 0, 0);
    Player::DBG_s_toGoPosition = vector3df(0, 0, 1500);
    AIOQTEDirectionState* juke = AIOQTEDirectionState::GetInstance();
    // Odd values are planted here so the test can see that the walk sets them to 2 and -1 when it
    // hands over.
    juke->m_nDirectionKind = 16;
    juke->m_nAnimation = 2319;
    Both(p, AIDebugMoveState::GetInstance());
    Step(p);
    EXPECT_EQ(p->m_pAIState, AIDebugMoveState::GetInstance()) << "still far from the point";
    EXPECT_EQ(p->m_nRunToSpeedMode, 5);
    EXPECT_EQ(p->m_vRunToTarget, Player::DBG_s_toGoPosition);

    // 20 cm short of the point already counts as arrived.
    Put(p, 0, 1480);
    Step(p);
    EXPECT_EQ(p->m_pAIState, juke);
    EXPECT_EQ(p->m_pState, juke);
    EXPECT_EQ(juke->m_nDirectionKind, 2);
    EXPECT_EQ(juke->m_nAnimation, -1);
    // The point is static, so it is put back for later tests.
    Player::DBG_s_toGoPosition = vector3df();
}
