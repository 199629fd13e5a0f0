/*
 * Checks what players do once a play is over: where each side gathers, how single players spread
 * around that point, and when they may leave the state. The gathering point is computed from the
 * play result, the ball, the scrimmage line and the average x of the team, and is kept on a state
 * object shared by the side. Tests therefore reset that object and place the players before asking
 * for a destination. The last tests cover a defender in the middle of a hit and the mapping from
 * screen points to push directions.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "match/NullMatchSeams.h"
#include "ai/AIDPlayOverStates.h"
#include "AIFixture.h"
#include "ai/AIOPlayOverState.h"
#include "match/IMatchPresentation.h"
#include "app/QBXConstants.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

class PlayOverTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        state = AIDPlayOverState::GetInstance();
        // The state object is shared between tests, so whatever an earlier one left in it has to
        // be cleared before use.
        state->ResetForMatch();
        dir = away->GetDirection();
        // The x values run from 0 to 1000 in steps of 100, which gives the average of 500 that the
        // gathering tests expect.
        for (int i = 0; i < 11; ++i)
            away->GetPlayListPlayer(i)->m_vPosition = vector3df(100.0f * static_cast<float>(i), 0, 0);
    }
    AIDPlayOverState* state = nullptr;
    float dir = 1;
};

TEST_F(PlayOverTest, GatheringPointByPlayResult)
{
    const float end = QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL;
    struct Case
    {
        int result;
        float ballZ;
        float lineZ;
        float x;
        float z;
    };
    // The away team has index 1, so it is its players and its direction that decide the result.
    gm->m_defence = 1;
    // Result 1 gathers 700 behind the ball and result 3 behind the line, both at the team's
    // average x; result 13 ignores the ball and uses x 0. With a direction of 1 the z values are
    // 300, -1300 and -700.
    const std::vector<Case> cases = {
        {1, 1000, 0, 500, 1000 - 700 * dir},
        {3, 1000, -600, 500, -600 - 700 * dir},
        {13, 1000, 0, 0, -700 * dir},
    };
    for (const Case& c : cases) {
        gm->m_playResult = c.result;
        ball->m_vPosition.Z = c.ballZ;
        gm->m_scrimmageLine.Z = c.lineZ;
        state->ResetTeamDestination();
        state->SetTeamDestination();
        EXPECT_NEAR(state->m_vGathering.X, c.x, 0.01f) << c.result;
        EXPECT_NEAR(state->m_vGathering.Z, c.z, 0.01f) << c.result;
    }
    // Deep in an end zone: 5 yards inside the end line, 7 m back, then clamped and shifted.
    gm->m_playResult = GameplayManager::RESULT_PASS;
    ball->m_vPosition.Z = (end + 500) * -dir;
    state->SetTeamDestination();
    // The cast to int drops the fraction of the limit before the 700 are taken off, and the
    // expected value has to be rounded the same way.
    const float inside = static_cast<float>(static_cast<int>(end - 457.2f));
    const float z = -dir * inside - 700 * dir;
    // The field length decides which branch applies. When z is cut to 4000 the point also moves
    // sideways by 1220, from the average of 500 to -720.
    if (z < -4000 || z > 4000) {
        EXPECT_EQ(state->m_vGathering.Z, z < 0 ? -4000.0f : 4000.0f);
        EXPECT_NEAR(state->m_vGathering.X, 500 - 1220, 0.01f);
    } else {
        EXPECT_NEAR(state->m_vGathering.Z, z, 0.01f);
    }
}

// Both sides gather by one rule set, with their own differences: the offence
// averages x over its eleven places (an empty one counts as 0) and keeps a
// far gathering point and the ball's z after a kick; the defence averages
// over the players it has and holds both within 40 m of the centre spot.
TEST_F(PlayOverTest, EachSideKeepsItsOwnGatheringRules)
{
    AIOPlayOverState* offence = AIOPlayOverState::GetInstance();
    gm->m_offence = 0;
    gm->m_defence = 1;
    const float oDir = home->GetDirection();
    // Each side keeps a single player at x 1100. The offence divides by eleven places and gets
    // 100, the defence divides by the one player it has and gets 1100.
    for (Team* t : {home, away}) {
        t->GetPool().ClearPlayersFromPlayList();
        t->GetPool().AddPlayerToPlayList(0, 0);
        t->GetPlayListPlayer(0)->m_vPosition = vector3df(1100, 0, 0);
    }
    const float inside = static_cast<float>(static_cast<int>(QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL - 457.2f));
    const struct
    {
        int result;
        float ballZ;
        vector3df offenceAt;
        vector3df defenceAt;
    } cases[] = {
        {1, 1000, vector3df(100, 0, 1000 - 700 * oDir), vector3df(1100, 0, 1000 - 700 * dir)},
        {13, 1000, vector3df(0, 0, 1000 - 700 * oDir), vector3df(0, 0, -700 * dir)},
        {1, -oDir * 20000, vector3df(100, 0, -oDir * (inside + 700)),
         vector3df(1100 - QBXConstants::FIELD_SIZE_X / 4.0f, 0, -oDir * 4000)},
    };
    // In the second case the offence keeps the ball's z of 1000 while the defence starts from 0.
    // In the third the ball lies far beyond the end line: the offence ends 700 outside the inner
    // limit, the defence is held at 4000 and moved a quarter of the field's width sideways.
    for (const auto& c : cases) {
        gm->m_playResult = c.result;
        ball->m_vPosition = vector3df(0, 0, c.ballZ);
        offence->ResetTeamDestination();
        offence->SetTeamDestination();
        state->ResetTeamDestination();
        state->SetTeamDestination();
        EXPECT_NEAR(offence->m_vGathering.X, c.offenceAt.X, 1e-3f) << c.result << " " << c.ballZ;
        EXPECT_NEAR(offence->m_vGathering.Z, c.offenceAt.Z, 1e-3f) << c.result << " " << c.ballZ;
        EXPECT_NEAR(state->m_vGathering.X, c.defenceAt.X, 1e-3f) << c.result << " " << c.ballZ;
        EXPECT_NEAR(state->m_vGathering.Z, c.defenceAt.Z, 1e-3f) << c.result << " " << c.ballZ;
    }
    // The offence's state is shared as well and SetUp does not reset it, so the point set here is
    // removed by hand.
    offence->ResetTeamDestination();
}

// Both men stand at the same spot, 600 from the centre, and get 300 and -300. The sign follows the
// order of the calls, so the sequence has to start fresh, as SetUp arranges.
TEST_F(PlayOverTest, SuccessiveDefendersGetMirroredOffsets)
{
    const vector3df centre(0, 0, 0);
    Player* a = Def(Player::ROLE_CB, 0);
    Player* b = Def(Player::ROLE_CB, 1);
    a->m_vPosition = vector3df(0, 0, 600);
    b->m_vPosition = vector3df(0, 0, 600);
    EXPECT_EQ(AIDPlayOverState::GetDispersion(*a, centre), vector3df(0, 0, 300));
    EXPECT_EQ(AIDPlayOverState::GetDispersion(*b, centre), vector3df(0, 0, -300));
}

TEST_F(PlayOverTest, FarDefendersUsuallySpeedUpAndTheStateHoldsUntilTheNextPlay)
{
    gm->m_playState = GameplayManager::PLAY_DEAD;
    gm->m_playResult = GameplayManager::RESULT_PASS;
    ball->m_vPosition = vector3df(0, 0, 0);
    Player* d = Def(Player::ROLE_FS);
    d->m_vPosition = vector3df(0, 0, 3000);
    AITimer::Reset();
    // The first draw of 10 falls within the 80 percent, so the faster mode is chosen; the second
    // becomes the timer's 400.
    GameRandScript::Set({10, 400}); // an 80 % roll, then the delay
    Both(d, AIDPlayOverState::GetInstance());
    d->UpdatePlayerAI(Now());
    // Mode 3 is only stored for now. He still moves at pace 2 while the timer has its 400 left to
    // run.
    EXPECT_EQ(d->m_nPlayOverSpeedMode, 3);
    EXPECT_EQ(AITimer::GetRemainingTime(d), 400);
    EXPECT_EQ(d->m_nRunToSpeedMode, 2);

    // The state refuses to be left while the play is dead, and a whistle warning does not move him
    // either. Once the play state is PLAY_SCRIMMAGE_SETUP the same kind of request succeeds.
    EXPECT_FALSE(d->SwitchAIState(AIDPureAIState::GetInstance()));
    EXPECT_TRUE(d->m_pAIState->TryToWarnPlayerOf(*d, WARNING_PLAY_OVER, Now()));
    EXPECT_EQ(d->m_pAIState, AIDPlayOverState::GetInstance());
    gm->m_playState = GameplayManager::PLAY_SCRIMMAGE_SETUP;
    EXPECT_TRUE(d->SwitchAIState(AIEmptyState::GetInstance()));
}

TEST_F(PlayOverTest, DefendersReachTheirGatheringPoint)
{
    gm->m_playState = GameplayManager::PLAY_DEAD;
    gm->m_playResult = GameplayManager::RESULT_PASS;
    gm->m_defence = 1;
    ball->m_vPosition = vector3df(0, 0, 0);
    for (int i = 0; i < 11; ++i) {
        Player* d = away->GetPlayListPlayer(i);
        // Spreads the eleven from x -1000 to 1000 in three rows at z 0, 1500 and 3000, so they
        // arrive from different distances.
        d->m_vPosition = vector3df(-1000.0f + 200.0f * static_cast<float>(i), 0, 1500.0f * (i % 3));
        d->ResetCmdStack(); // as the whistle does
        Both(d, AIDPlayOverState::GetInstance());
    }
    for (int f = 0; f < 300; ++f)
        Frame();
    for (int i = 0; i < 11; ++i) {
        const Player* d = away->GetPlayListPlayer(i);
        EXPECT_EQ(d->m_pAIState, AIDPlayOverState::GetInstance()) << typeid(*d->m_pAIState).name();
        // The margin of 250 leaves room for each man's own offset, as they do not all stand on the
        // shared point.
        EXPECT_LT(d->m_vPosition.getDistanceFrom(state->m_vGathering), 250.0f) << i;
    }
}

TEST_F(PlayOverTest, AHitterIgnoresTheWhistleUntilHisHitIsOver)
{
    Player* d = Def(Player::ROLE_MLB);
    Both(d, AIDHitState::GetInstance());
    d->UpdatePlayerAI(Now());
    EXPECT_TRUE(d->m_bNoPushAside);
    // The list is emptied first, so a size of 1 afterwards can only be the whistle. It stays
    // queued instead of being used up, which keeps it available once the hit is over.
    d->ClearWarning();
    d->AddWarning(WARNING_PLAY_OVER);
    d->TryToWarnPlayerOf(Now());
    EXPECT_EQ(d->GetWarnings().size(), 1u);
    // Leaving the hit state must clear the flag that its first update set, or he would keep it in
    // the states that follow.
    Both(d, AIEmptyState::GetInstance());
    EXPECT_FALSE(d->m_bNoPushAside);
}

namespace
{
// Reports a camera that looks the other way, so that the effect on both axes can be checked.
class MirroredCamera : public NullMatchPresentation
{
public:
    float GetCameraDirection() override { return -1.0f; }
};
} // namespace

// Offsets are taken from the point (240, 160). For (400, 150) that is 160 to the right and 10 up,
// so x gets 2000 and z 200; for (230, 10) it is 10 to the left and 150 up, giving -200 and 2000.
TEST_F(PlayOverTest, ScreenPointsPushAlongTheirSectorsAxis)
{
    struct Case
    {
        int sx;
        int sy;
        float x;
        float z;
    };
    // Screen y grows downwards; the nearer axis takes 2000 cm, the other 200 cm.
    const std::vector<Case> cases = {
        {400, 150, 2000, 200}, {250, 0, 200, 2000},     {100, 100, -2000, 200}, {230, 10, -200, 2000},
        {0, 200, -2000, -200}, {200, 320, -200, -2000}, {260, 319, 200, -2000}, {479, 170, 2000, -200},
        {240, 160, 2000, 200}, {240, 0, -200, 2000},    {480, 160, 2000, 200},
    };
    const Player& p = *Def(Player::ROLE_FS);
    for (const Case& c : cases) {
        const vector3df v = AIDPlayOverState::GetDispersionDirection(p, vdr::core::position2d<int32_t>(c.sx, c.sy));
        EXPECT_EQ(v, vector3df(c.x, 0, c.z)) << c.sx << "," << c.sy;
    }
    MirroredCamera mirrored;
    IMatchPresentation::Set(&mirrored);
    const vector3df v = AIDPlayOverState::GetDispersionDirection(p, vdr::core::position2d<int32_t>(400, 150));
    // The camera is a local object, so it is unregistered as soon as the value has been read. With
    // a direction of -1 both parts change sign: (2000, 200) becomes (-2000, -200).
    IMatchPresentation::Set(nullptr);
    EXPECT_EQ(v, vector3df(-2000, 0, -200));
}
