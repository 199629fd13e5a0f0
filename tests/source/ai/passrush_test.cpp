/*
 * Checks defenders who rush the passer, fight a blocker or roam free, by updating or warning one
 * player and reading his run target, state, timer or duel. A duel lives in a shared slot that both
 * fighters refer to by index, so it must be set up before the fight state is entered. Timers, the
 * random script and the sound receiver are global too, and tests load or reset them before the
 * step that uses them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/NullMatchSeams.h"
#include "ai/AIDPassRushStates.h"
#include "AIFixture.h"
#include "match/BlockFightSystem.h"
#include "match/IMatchSound.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
// Keeps the ids in the order they were requested, so a test can compare a whole sequence as well
// as its length.
class SoundLog : public NullMatchSound
{
public:
    void PlayEx(int32_t id) override { ids.push_back(id); }
    std::vector<int32_t> ids;
};
} // namespace

class PassRushTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        qb = Off(Player::ROLE_QB);
        rusher = Def(Player::ROLE_MLB);
        gm->m_scrimmageLine = vector3df(0, 0, 0);
    }
    void TearDown() override
    {
        // The log registered by a test is a local object, so its registration must not carry over
        // into the next test.
        IMatchSound::Set(nullptr);
        AIFixture::TearDown();
    }
    //! A point the given distance into the offence's backfield.
    float Back(float cm) const { return -cm * home->GetDirection(); }
    //! Opens a duel between an offensive lineman and the rusher.
    BlockFightSystem* Engage()
    {
        Player* blocker = Off(Player::ROLE_OG);
        // Negative distances lie on the defence's side of the line: the blocker at 100 and the
        // rusher 60 behind him, facing each other.
        Put(blocker, 0, Back(-100));
        Put(rusher, 0, Back(-160));
        BlockFightSystem* duel = &AIBaseState::s_activeFight[0];
        duel->Init(blocker, rusher);
        // Index 0 matches slot 0 of s_activeFight. It is set before the rusher enters the fight
        // state, which finds its duel through this index.
        blocker->m_nFightIndex = rusher->m_nFightIndex = 0;
        Both(rusher, AIDBlockFightState::GetInstance());
        return duel;
    }
    Player* qb = nullptr;
    Player* rusher = nullptr;
};

// The rusher's target depends on the line: before it he keeps his own x of 300, past it he closes
// in on the holder at x 0. Once the ball is dead he slows from pace 4 to 2 and turns away.
TEST_F(PassRushTest, ARusherTurnsAwayFromAPileAndKeepsHisLaneOnTheLine)
{
    Both(rusher, AIDBlitzState::GetInstance());
    Put(qb, 0, Back(500));
    Hand(qb);

    Put(rusher, 300, Back(-100)); // still on his side of the line
    ASSERT_FALSE(rusher->IsInBackfield());
    rusher->UpdatePlayerAI(Now());
    EXPECT_EQ(rusher->m_vRunToTarget.X, 300.0f);
    EXPECT_EQ(rusher->m_nRunToSpeedMode, 4);

    Put(rusher, 300, Back(100));
    ASSERT_TRUE(rusher->IsInBackfield());
    rusher->UpdatePlayerAI(Now());
    EXPECT_LT(rusher->m_vRunToTarget.X, 250.0f) << "in the backfield he closes across the field";

    ball->m_bBallDead = true;
    rusher->UpdatePlayerAI(Now());
    EXPECT_EQ(rusher->m_nRunToSpeedMode, 2);
    const vector3df away = rusher->m_vRunToTarget - rusher->m_vPosition;
    const vector3df pile = qb->m_vPosition - rusher->m_vPosition;
    // A negative dot product means more than 90 degrees between the two directions. From x 300 the
    // pile lies 300 across and 400 deeper, so his new target must point broadly the other way.
    EXPECT_LT(away.X * pile.X + away.Z * pile.Z, 0.0f) << "he walks away from the pile";
    ball->m_bBallDead = false;
}

TEST_F(PassRushTest, DuelRollsByMoveAndTheHumansDefenderGetsNoTimer)
{
    struct Case
    {
        int move;
        int roll;
        bool goesOn;
        int32_t defenderAnim;
    };
    // Equal ratings at difficulty 2: the roll decides the result.
    BlockFightSystem* duel = Engage();
    gm->m_difficulty = 2;
    rusher->UpdatePlayerAI(Now());
    EXPECT_TRUE(AITimer::IsStarted(rusher));
    // The first update in a duel starts a timer with a random length from 1000 up to, but not
    // including, 5000.
    EXPECT_GE(AITimer::GetRemainingTime(rusher), 1000);
    EXPECT_LT(AITimer::GetRemainingTime(rusher), 5000);

    // The draws have to be in place before the timers advance, because the roll is made when the
    // timer runs out.
    GameRandScript::Set({1, 99});
    AITimer::Update({5000, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_TRUE(duel->m_bFinished || rusher->m_bStateRestart) << "the roll ends or restarts the duel";

    // Timers are global, so the one from the first duel must go before IsStarted is asked again
    // for the same player.
    AITimer::Reset();
    Engage();
    gm->m_pActivePlayer = rusher;
    Both(rusher, AIEmptyState::GetInstance());
    Both(rusher, AIDBlockFightState::GetInstance());
    rusher->UpdatePlayerAI(Now());
    EXPECT_FALSE(AITimer::IsStarted(rusher));
    gm->m_pActivePlayer = nullptr;
}

// A duel swallows codes 2 and 3: they are reported as handled but change nothing. A thrown ball
// finishes the duel, and the same warning sends a defender without a duel into pursuit.
TEST_F(PassRushTest, ADuelIgnoresTheRushWarningsAndBreaksOnThePass)
{
    BlockFightSystem* duel = Engage();
    for (int code : {2, 3})
        EXPECT_TRUE(rusher->m_pAIState->TryToWarnPlayerOf(*rusher, code, Now()));
    EXPECT_EQ(rusher->m_pAIState, AIDBlockFightState::GetInstance());
    EXPECT_FALSE(duel->m_bFinished);
    EXPECT_TRUE(rusher->m_pAIState->TryToWarnPlayerOf(*rusher, WARNING_BALL_THROWN, Now()));
    EXPECT_TRUE(duel->m_bFinished);

    // Leaving the fight state resets the index to -1, so entering it again below gives a fight
    // state with no duel behind it.
    Both(rusher, AIEmptyState::GetInstance());
    EXPECT_EQ(rusher->m_nFightIndex, -1) << "leaving the state leaves the duel";
    Both(rusher, AIDBlockFightState::GetInstance());
    rusher->m_pAIState->TryToWarnPlayerOf(*rusher, WARNING_BALL_THROWN, Now());
    EXPECT_EQ(rusher->m_pAIState, AIDStopBallCarrierState::GetInstance()) << "without a duel: pursuit";
}

// The pending flag allows one set of four sounds. The first displacement update plays them and
// uses the flag up, the second adds nothing, and setting the flag again stands for the next play.
TEST_F(PassRushTest, EngagementSoundsPlayOncePerPlay)
{
    SoundLog sounds;
    IMatchSound::Set(&sounds);
    Engage();
    AIDBlockFightState::GetInstance()->SetEngagementSoundsPending();
    // The duel's own step draws too: every draw of the script is the same.
    GameRandScript::Set(std::vector<int>(32, 2));
    rusher->m_pState->UpdateDisplacement(*rusher, Now());
    EXPECT_EQ(sounds.ids, (std::vector<int32_t>{21, 16, 9, 14}));
    rusher->m_pState->UpdateDisplacement(*rusher, Now());
    EXPECT_EQ(sounds.ids.size(), 4u);
    AIDBlockFightState::GetInstance()->SetEngagementSoundsPending();
    // Emptied so that the comparison below sees only the second set; with draws of 3 in place of 2
    // each of the four ids differs.
    sounds.ids.clear();
    GameRandScript::Set(std::vector<int>(32, 3));
    rusher->m_pState->UpdateDisplacement(*rusher, Now());
    EXPECT_EQ(sounds.ids, (std::vector<int32_t>{25, 3, 17, 22}));
}

TEST_F(PassRushTest, AFreeDefenderWithTheBallRunsAndTheOthersChase)
{
    Player* other = Def(Player::ROLE_CB);
    Both(rusher, AIDPureAIState::GetInstance());
    Both(other, AIDPureAIState::GetInstance());
    // Possession splits the two defenders: the holder takes over the offence's running state,
    // while his team-mate chases the ball carrier.
    Hand(rusher);
    rusher->UpdatePlayerAI(Now());
    other->UpdatePlayerAI(Now());
    EXPECT_EQ(rusher->m_pAIState, AIORunToGoalState::GetInstance());
    EXPECT_EQ(other->m_pAIState, AIDStopBallCarrierState::GetInstance());

    Both(other, AIDPureAIState::GetInstance());
    gm->m_playState = GameplayManager::PLAY_DEAD;
    other->UpdatePlayerAI(Now());
    EXPECT_EQ(other->m_pAIState, AIDPlayOverState::GetInstance());
}
