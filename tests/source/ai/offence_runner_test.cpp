/*
 * Covers the offence without a passer's decisions: the ball carrier behind the line and on his way
 * to the goal, receivers running free, and teammates who escort the carrier. Each test places a
 * few players, sets who holds the ball or which state it is in, calls single steps of a shared
 * state object and reads the run order, timer or next state. Most cases lie just on either side of
 * a distance or time limit. Possession and play kind steer the branches, so a test changes one of
 * them at a time between steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/NullMatchSeams.h"
#include "AIFixture.h"
#include "ai/AIORunnerStates.h"
#include "match/IMatchSound.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
// Only PlayEx is recorded; everything else keeps the behaviour of the null sound.
class AnnouncerLog : public NullMatchSound
{
public:
    void PlayEx(int32_t id) override { ids.push_back(id); }
    std::vector<int32_t> ids;
};
} // namespace

class OffenceRunnerTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        dir = home->GetDirection();
        *AIBaseState::s_pScrimmageLine = vector3df(0, 0, 0);
        Team::s_warningList.clear();
    }
    void TearDown() override
    {
        // A test may have installed a sound log that lived on its own stack, so the pointer is
        // cleared here.
        IMatchSound::Set(nullptr);
        // The pass play flag is static and would otherwise carry over into the next test.
        AIOffenseState::s_bIsPassPlay = false;
        Team::s_warningList.clear();
        AIFixture::TearDown();
    }
    //! z the given distance ahead of the offence's line (behind it when negative).
    float Ahead(float cm) const { return cm * dir; }
    float dir = 1;
};

TEST_F(OffenceRunnerTest, AFakeFieldGoalHolderWarnsOnceOnlyOnARunPlay)
{
    Player* holder = Off(Player::ROLE_QB);
    // The quarterback is turned into the holder by changing his role. It is put back at the end
    // because lookups and later steps go by the role.
    holder->m_nRole = Player::ROLE_H;
    AIORunningState* run = AIORunningState::GetInstance();
    Both(holder, run);
    Put(holder, 0, Ahead(-700));
    Hand(holder);
    for (bool pass : {true, false}) {
        AIOffenseState::s_bIsPassPlay = pass;
        Team::s_warningList.clear();
        // A step at time 0 is followed by one at 33. Together they must give a single warning 1 on
        // a run play and none on a pass play.
        holder->m_nTimeInState = 0;
        run->UpdateAI(*holder, Now());
        holder->m_nTimeInState = 33;
        run->UpdateAI(*holder, Now());
        EXPECT_EQ(Team::s_warningList, pass ? std::vector<int32_t>{} : std::vector<int32_t>{1}) << pass;
    }
    holder->m_nRole = Player::ROLE_QB;
}

TEST_F(OffenceRunnerTest, TheCarrierFollowsHisRunCommandThenTheLaneAndStopsRunningAtTheLine)
{
    Player* tb = Off(Player::ROLE_TB);
    AIORunningState* run = AIORunningState::GetInstance();
    tb->ResetCmdStack();
    tb->PushCmd(new PlayerCmd_Run(tb, 500, Ahead(-300), 100));
    Both(tb, run);
    Put(tb, 0, Ahead(-800), vector3df(0, 0, 0.3f * dir));
    Hand(tb);
    tb->m_nTimeInState = 33;
    // The order is given by hand so that the target can be compared after the step; while the run
    // command is on the stack, the state must leave it alone.
    tb->SetRunToSQ(3, 0, &tb->m_vPosition, 10000, Now());
    const vector3df ordered = tb->m_vRunToTarget;
    run->UpdateAI(*tb, Now());
    EXPECT_EQ(tb->m_vRunToTarget, ordered) << "the command's run stands";

    tb->ResetCmdStack();
    run->UpdateAI(*tb, Now());
    EXPECT_EQ(tb->m_nRunToSpeedMode, 5) << "the running lane once the command is over";
    EXPECT_EQ(tb->m_pAIState, run);

    // 99.5 cm behind the line is already close enough for the switch, whereas at 800 cm he stayed
    // in the running state.
    Put(tb, 0, Ahead(-99.5f));
    run->UpdateAI(*tb, Now());
    EXPECT_EQ(tb->m_pAIState, AIOPassScrimmageLineState::GetInstance());

    // The quarterback never leaves for the line state, and the pad does not steer him here.
    Player* qb = Off(Player::ROLE_QB);
    Both(qb, run);
    Put(qb, 0, Ahead(-50));
    Hand(qb);
    run->UpdateAI(*qb, Now());
    EXPECT_EQ(qb->m_pAIState, run);

    // A forward pass in the air: a catcher; a dead ball: the free state.
    Hand(nullptr);
    // With no holder and the ball in STATE_PASS, even the quarterback becomes a catcher.
    ball->m_state = Ball::STATE_PASS;
    run->UpdateAI(*qb, Now());
    EXPECT_EQ(qb->m_pAIState, AIOCatchState::GetInstance());
    // The previous step moved him to the catch state, so he is put back. The ball is still in
    // STATE_PASS, which shows that the dead play is given precedence over the pass.
    Both(qb, run);
    gm->m_playState = GameplayManager::PLAY_DEAD;
    run->UpdateAI(*qb, Now());
    EXPECT_EQ(qb->m_pAIState, AIOPureAIState::GetInstance());
}

TEST_F(OffenceRunnerTest, RunningWarningTwoSendsTheCarrierToTheGoalAndOthersToEscort)
{
    AIORunningState* run = AIORunningState::GetInstance();
    Player* tb = Off(Player::ROLE_TB);
    Player* wr = Off(Player::ROLE_WR);
    // The holder decides the branch: the same warning sends the man with the ball to the goal and
    // the one without it to escort.
    Hand(tb);
    for (Player* p : {tb, wr})
        Both(p, run);
    EXPECT_TRUE(run->TryToWarnPlayerOf(*tb, WARNING_LEFT_BACKFIELD, Now()));
    EXPECT_TRUE(run->TryToWarnPlayerOf(*wr, WARNING_LEFT_BACKFIELD, Now()));
    EXPECT_EQ(tb->m_pAIState, AIORunToGoalState::GetInstance());
    EXPECT_EQ(wr->m_pAIState, AIOProtectBallCarrierState::GetInstance());
    // Once he is running to the goal, codes 2 and 3 are still accepted with true but no longer
    // change his state.
    Both(wr, AIORunToGoalState::GetInstance());
    for (int code : {2, 3})
        EXPECT_TRUE(wr->m_pAIState->TryToWarnPlayerOf(*wr, code, Now()));
    EXPECT_EQ(wr->m_pAIState, AIORunToGoalState::GetInstance());
}

TEST_F(OffenceRunnerTest, TheAnnouncerCallsMarksOnlyForACarrierRunningFreeInTheOpponentsHalf)
{
    AnnouncerLog log;
    IMatchSound::Set(&log);
    AIORunToGoalState* goal = AIORunToGoalState::GetInstance();
    Player* tb = Off(Player::ROLE_TB);
    Both(tb, goal);
    Hand(tb);
    // Each opponent is moved far behind the runner, since a single one ahead of him silences the
    // announcer.
    for (int i = 0; i < 11; ++i)
        away->GetPlayListPlayer(i)->m_vPosition = vector3df(2400, 0, Ahead(-3000));

    const struct
    {
        float from, to;
        int sound;
    } cases[] = {{900, 1100, 504}, {1800, 2000, 208}, {2700, 2900, 461}, {3600, 3800, 625},
                 {-50, 50, 584},   {1100, 1200, -1},  {1100, 900, -1}};
    // A call is made when the step from the previous to the current position crosses a mark going
    // forward. 900 to 1100 crosses one and plays 504; 1100 to 1200 crosses none; 1100 back to 900
    // crosses the first again, but the wrong way.
    for (const auto& c : cases) {
        log.ids.clear();
        tb->m_nTimeInState = 33;
        goal->m_vPrevious = vector3df(0, 0, Ahead(c.from));
        tb->m_vPosition = vector3df(0, 0, Ahead(c.to));
        goal->SoundForRunningFree(*tb);
        EXPECT_EQ(log.ids, c.sound < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.sound}) << c.from;
        // The previous position is updated on silent steps too; otherwise a later step would be
        // measured from an old point and could call a mark twice.
        EXPECT_EQ(goal->m_vPrevious, tb->m_vPosition);
    }

    // A defender still ahead of him, or his own half: silence.
    log.ids.clear();
    Put(Def(Player::ROLE_FS), 0, Ahead(4000));
    goal->m_vPrevious = vector3df(0, 0, Ahead(900));
    tb->m_vPosition = vector3df(0, 0, Ahead(1100));
    goal->SoundForRunningFree(*tb);
    // The defender is moved away again so that the next silence is due to the runner's own half
    // and not to him.
    Def(Player::ROLE_FS)->m_vPosition = vector3df(2400, 0, Ahead(-3000));
    goal->m_vPrevious = vector3df(0, 0, Ahead(-1100));
    tb->m_vPosition = vector3df(0, 0, Ahead(-900));
    goal->SoundForRunningFree(*tb);
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(OffenceRunnerTest, AFreeReceiverMovesOnWhenCoveredAndWaitsForHisTimerWhenFree)
{
    AIOReceiverRunningState* free = AIOReceiverRunningState::GetInstance();
    Player* wr = Off(Player::ROLE_WR);
    wr->m_nCoverageScore = 0;
    Both(wr, free);
    Put(wr, 0, Ahead(1000), vector3df(0, 0, 0.1f * dir));

    // First step: a 3000-4499 ms timer and a target where his run takes him.
    GameRandScript::Set({500});
    free->UpdateAI(*wr, Now());
    // The first step sets the time to 1, which keeps the next call from starting over with a new
    // timer and target.
    EXPECT_EQ(wr->m_nTimeInState, 1);
    // 3000 plus the scripted draw of 500.
    EXPECT_EQ(AITimer::GetRemainingTime(wr), 3500);
    EXPECT_NEAR(wr->m_vSteerPoint.Z, Ahead(1350), 1e-3f);

    // On his target with nobody near: he waits while the timer runs.
    Put(wr, wr->m_vSteerPoint.X, wr->m_vSteerPoint.Z);
    const vector3df target = wr->m_vSteerPoint;
    // He stands on his target, so the step has no reason but the timer to move him. It runs, and
    // he keeps both the target and the waiting pace 1.
    free->UpdateAI(*wr, Now());
    EXPECT_EQ(wr->m_nRunToSpeedMode, 1);
    EXPECT_EQ(wr->m_vSteerPoint, target);

    // No timer: a new one of 2000-2999 ms.
    AITimer::CancelTimer(wr);
    AITimer::Update({0, Now().dt, Now().frameCounter, Now().realTime});
    GameRandScript::Set({250});
    free->UpdateAI(*wr, Now());
    // The later timers are shorter than the first: 2000 plus the draw of 250.
    EXPECT_EQ(AITimer::GetRemainingTime(wr), 2250);

    // An opponent within 250 cm: the timer goes and a new hexagram target is taken at once.
    Put(Def(Player::ROLE_CB), wr->m_vPosition.X + 200, wr->m_vPosition.Z);
    // The defender is 200 cm away, inside the 250 cm limit, so the receiver moves on without
    // waiting for the 2250 ms just started.
    free->UpdateAI(*wr, Now());
    EXPECT_NE(wr->m_vSteerPoint, target);
    EXPECT_FALSE(AITimer::IsStarted(wr));
    EXPECT_EQ(wr->m_nRunToSpeedMode, 4);
}

TEST_F(OffenceRunnerTest, AFreeReceiverNearTheSideLinePicksANewTargetInsideTheField)
{
    AIOReceiverRunningState* free = AIOReceiverRunningState::GetInstance();
    Player* wr = Off(Player::ROLE_WR);
    wr->m_nCoverageScore = 0;
    Both(wr, free);
    // A non-zero time skips the first step, which would replace the target set by hand below.
    wr->m_nTimeInState = 1;
    Put(wr, QBXConstants::FIELD_X_HIGHER_LIMIT - 50, Ahead(1000));
    // The target lies 400 cm outside the side line and cannot be kept. The new one must be inside
    // the field and no nearer to the line than he is now.
    wr->m_vSteerPoint = vector3df(QBXConstants::FIELD_X_HIGHER_LIMIT + 400, 0, Ahead(1000));
    free->UpdateAI(*wr, Now());
    EXPECT_EQ(wr->m_nRunToSpeedMode, 4);
    EXPECT_LE(wr->m_vSteerPoint.X, QBXConstants::FIELD_X_HIGHER_LIMIT - 50);
    EXPECT_TRUE(Player::IsInField(wr->m_vSteerPoint.X, wr->m_vSteerPoint.Z, 0));
}

TEST_F(OffenceRunnerTest, EscortsMeetAFreeDefenderAheadAndTrailOrStopBehind)
{
    AIOProtectBallCarrierState* escort = AIOProtectBallCarrierState::GetInstance();
    Player* tb = Off(Player::ROLE_TB);
    Player* og = Off(Player::ROLE_OG);
    Put(tb, 0, Ahead(0));
    Hand(tb);
    Both(og, escort);

    // Ahead, nobody free within interaction range: the previous order stands.
    Put(og, 0, Ahead(500));
    // These coordinates match no player placed here, so finding them unchanged proves that the
    // step gave no order of its own.
    const vector3df old(123, 0, 456);
    og->SetRunToSQ(3, 0, &old, 2500, Now());
    escort->UpdateAI(*og, Now());
    EXPECT_EQ(og->m_vRunToTarget, old);
    EXPECT_EQ(og->GetPlayerToWatch(), nullptr);

    // A free defender near: watched and met at pace 5.
    Player* lb = Def(Player::ROLE_MLB);
    // He is 400 cm further on and 100 to the side, about 412 cm from the escort, which is near
    // enough to be met.
    Put(lb, 100, Ahead(900));
    escort->UpdateAI(*og, Now());
    EXPECT_EQ(og->GetPlayerToWatch(), lb);
    EXPECT_EQ(og->m_nRunToSpeedMode, 5);

    // Behind by more than 400 cm: a stop; closer: after the carrier.
    og->SetPlayerToWatch(nullptr);
    // The 400 cm are measured along the field. At 399 behind and 50 to the side the straight
    // distance is about 402, yet he still follows at pace 5; at 401 he stops with pace 1.
    const struct
    {
        float behind;
        int pace;
    } cases[] = {{401, 1}, {399, 5}};
    for (const auto& c : cases) {
        // The defender is taken out of range, otherwise the escort could turn to him instead of
        // the carrier.
        lb->m_vPosition = vector3df(2400, 0, Ahead(3000));
        Put(og, 50, Ahead(-c.behind));
        escort->UpdateAI(*og, Now());
        EXPECT_EQ(og->m_nRunToSpeedMode, c.pace) << c.behind;
    }

    // Possession lost: the chase.
    Hand(lb);
    // A defender holds the ball now, so there is no carrier to protect and the same step turns the
    // escort into a chaser.
    escort->UpdateAI(*og, Now());
    EXPECT_EQ(og->m_pAIState, AIDStopBallCarrierState::GetInstance());
}

TEST_F(OffenceRunnerTest, OnAKickEscortsProtectTheReturnerExceptOnATry)
{
    AIOProtectBallCarrierState* escort = AIOProtectBallCarrierState::GetInstance();
    Player* returner = Off(Player::ROLE_TB);
    Player* og = Off(Player::ROLE_OG);
    Put(returner, 0, Ahead(0));
    Hand(nullptr);
    ball->m_state = Ball::STATE_KICKED;
    // Nobody holds a kicked ball, so the escort protects the player it is aimed at, and his
    // position becomes the run target.
    ball->m_pTarget = returner;
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    Both(og, escort);
    Put(og, 0, Ahead(-300));
    escort->UpdateAI(*og, Now());
    EXPECT_EQ(og->m_vRunToTarget, vector3df(0, 0, Ahead(0)));

    // On a try the side in control of the kicked ball is the defence's.
    gm->m_playKind = GameplayManager::KIND_TRY;
    Player* mate = Def(Player::ROLE_MLB);
    Both(mate, escort);
    Put(mate, 0, Ahead(-300));
    const vector3df old(7, 0, 8);
    // The marker order must survive the step: on a try this player neither runs to the target of
    // the kick nor leaves the escort state.
    mate->SetRunToSQ(3, 0, &old, 2500, Now());
    escort->UpdateAI(*mate, Now());
    EXPECT_EQ(mate->m_vRunToTarget, old);
    EXPECT_EQ(mate->m_pAIState, escort);

    // No carrier to protect: the play is over for him.
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    ball->m_pTarget = nullptr;
    // With neither a holder nor a target there is nobody to escort.
    escort->UpdateAI(*og, Now());
    EXPECT_EQ(og->m_pAIState, AIOPlayOverState::GetInstance());
}

TEST_F(OffenceRunnerTest, EscortsEngageAnOpponentInBlockRangeUnlessAPassIsInTheAir)
{
    AIOProtectBallCarrierState* escort = AIOProtectBallCarrierState::GetInstance();
    Player* tb = Off(Player::ROLE_TB);
    Player* og = Off(Player::ROLE_OG);
    Player* lb = Def(Player::ROLE_MLB);
    Put(tb, 0, Ahead(-500));
    Hand(tb);
    Both(og, escort);
    Put(og, 0, 0);
    Put(lb, 60, 0);
    // The two stand 60 cm apart and are turned to face each other, which puts them in position for
    // a block.
    og->m_vRotation.Y = 90;
    lb->m_vRotation.Y = 270;
    escort->UpdateDisplacement(*og, Now());
    EXPECT_GE(og->m_nFightIndex, 0);
    // Both must carry the same index, since it is what ties the two men to one fight; a negative
    // index means none.
    EXPECT_EQ(og->m_nFightIndex, lb->m_nFightIndex);

    // Nobody is engaged while a pass is in the air.
    Player* te = Off(Player::ROLE_TE);
    Both(te, escort);
    // A fresh pair in the same arrangement is used because the first two are already engaged. With
    // the ball in the air being the difference, their indices must stay negative.
    Put(te, 0, Ahead(-500) + 60);
    te->m_vRotation.Y = 90;
    Player* de = Def(Player::ROLE_LE);
    Put(de, 60, Ahead(-500) + 60);
    de->m_vRotation.Y = 270;
    Hand(nullptr);
    ball->m_state = Ball::STATE_PASS;
    escort->UpdateDisplacement(*te, Now());
    EXPECT_LT(te->m_nFightIndex, 0);
    EXPECT_LT(de->m_nFightIndex, 0);
}
