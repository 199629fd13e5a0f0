/*
 * Plays kick-offs and field goals through the kick driver, from lining up the kicker to the moment
 * the foot meets the ball. Setup prepares the play, Begin chooses kind, kicker and delay, and
 * repeated steps carry the driver from ready through start and contact to done. Random draws are
 * scripted where a result depends on them. The launch velocity is also tested by itself, as a
 * static calculation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib/headlessmatch/HeadlessPlayerModel.h"
#include "match/KickDriver.h"
#include "MatchFixture.h"
#include "app/QBXConstants.h"

using vdr::core::vector3df;

//! The home side kicks off to the away side, the computer playing both.
class KickDriverTest : public MatchFixture
{
protected:
    void SetUp() override
    {
        MatchFixture::SetUp();
        gm->m_userControlled = false;
        gm->m_difficulty = 0;
    }
    void TearDown() override
    {
        // The scripted draws are global, so leftovers would feed the next test.
        GameRandScript::Clear();
        MatchFixture::TearDown();
    }
    void Setup(int kind, int offence, int hf, int hp, int af, int ap, float lineZ = 0)
    {
        // Kind, sides and line are all in place before the play is built. The arguments are
        // formation and play for home, then the same for away.
        gm->m_playKind = kind;
        gm->m_offence = gm->m_nextOffence = offence;
        gm->m_defence = 1 - offence;
        gm->m_scrimmageLine = vector3df(0, 0, lineZ);
        gm->InitFirstPlay();
        gm->SetupPlay(hf, hp, af, ap, Now());
    }
    // The receiving side counts as the offence, so home kicks although side 1 has the offence.
    void KickOff() { Setup(GameplayManager::KIND_KICKOFF, 1, 33, 0, 32, 0, -1828.8f); }
    //! One frame of the players (with their models), the ball and the driver.
    void Step(KickDriver& k, int32_t dt = 33)
    {
        // Players and their models move first, then the ball, and the driver last, so that it
        // judges the contact by this frame's animation and ball.
        Frame(dt);
        ball->Update(Now());
        k.Update(Now());
    }
    KickDriver kick;
};

TEST_F(KickDriverTest, TheComputersPickDrawsInOrder)
{
    struct Case
    {
        std::vector<int> draws;
        float power, direction;
    } cases[] = {
        {{3, 70, 80, 1}, 0.70f, 0.80f},   // a poor kick, sign kept on an odd draw
        {{4, 29, 0, 2}, 0.89f, -0.60f},   // the last poor value, negated on an even draw
        {{5, 24, 24, 7}, 0.99f, 0.24f},   // a good kick
        {{150, 0, 30, 8}, 0.75f, -0.05f}, // r and the draws taken modulo
    };
    for (const Case& c : cases) {
        // The draws are quality, power, direction and sign. A poor kick starts both values at
        // 0.60, so 29 gives a power of 0.89 and 0 a direction of 0.60. A good kick's power starts
        // at 0.75 and its direction at 0: a draw of 30 becomes 30 % 25 = 5, hence 0.05, negated by
        // the even 8.
        GameRandScript::Set(c.draws);
        kick.PickComputerKick();
        EXPECT_EQ(GameRandScript::Drawn(), 4u);
        EXPECT_FLOAT_EQ(kick.GetPower(), c.power) << c.draws[0];
        EXPECT_FLOAT_EQ(kick.GetDirection(), c.direction) << c.draws[0];
    }
}

TEST_F(KickDriverTest, AComputerKickOffWaitsItsDelayInScaledTimeThenKicksAtTheContact)
{
    KickOff();
    // The set-up has already given the ball to the kicker; Begin must pick the same man.
    Player* kicker = ball->GetHolder();
    ASSERT_NE(kicker, nullptr);
    const vector3df tee = ball->m_vPosition;
    const float d = home->GetDirection();
    ASSERT_TRUE(kick.Begin());
    EXPECT_EQ(kick.GetKind(), KickDriver::KICK_OFF);
    EXPECT_EQ(kick.GetKicker(), kicker);
    EXPECT_TRUE(kick.ComputerKicks());
    EXPECT_EQ(kick.GetAimRow(), 2) << "2 minus the difficulty for the computer";
    EXPECT_GE(kick.GetDelay(), 400);
    EXPECT_LT(kick.GetDelay(), 1000);
    // The kicker stands 471 behind the ball and 239 to its side. Both offsets take the direction's
    // sign, so the line-up mirrors with the side played.
    EXPECT_FLOAT_EQ(kicker->m_vPosition.X, tee.X + 239 * d);
    EXPECT_FLOAT_EQ(kicker->m_vPosition.Z, tee.Z - 471 * d);
    EXPECT_EQ(kicker->m_pModel->GetPendingAnim(), 2314);

    // Frozen frames do not count towards the delay.
    for (int i = 0; i < 60; ++i)
        Step(kick, 0);
    EXPECT_LE(kick.GetStep(), KickDriver::STEP_READY);
    int frames = 0;
    // The frame limit makes a stuck driver fail the checks below instead of hanging the run.
    while (kick.GetStep() <= KickDriver::STEP_READY && frames < 100) {
        Step(kick);
        ++frames;
    }
    // The delay rounded up to whole frames, plus one. A delay of 400 gives (400 + 32) / 33 = 13
    // frames, so 14 in all.
    EXPECT_EQ(frames, (kick.GetDelay() + 32) / 33 + 1);
    EXPECT_EQ(kick.GetStep(), KickDriver::STEP_START);
    Step(kick);
    ASSERT_EQ(kick.GetStep(), KickDriver::STEP_CONTACT);
    EXPECT_EQ(kick.GetKickAnim(), 2609);
    EXPECT_FALSE(AIBaseState::s_bAction) << "the kick-off has no snap";

    int runUp = 0;
    while (!kick.Finished() && runUp < 200) {
        Step(kick);
        ++runUp;
    }
    EXPECT_EQ(kick.GetStep(), KickDriver::STEP_DONE);
    // The tolerance is two frames of 33 ms, as contact can only be noticed on a frame boundary.
    EXPECT_NEAR(runUp * 33, 1733, 66) << "the foot meets the ball at the contact time";
    EXPECT_EQ(ball->GetState(), Ball::STATE_KICKED);
    EXPECT_EQ(AIBaseState::s_kickStep, 1);
    Player* returner = kick.GetReturner();
    ASSERT_NE(returner, nullptr);
    EXPECT_EQ(returner->GetMyTeam(), away);
    // The kick also hands the receiving player his catching state, so he reacts from the same
    // frame on.
    EXPECT_EQ(returner->m_pAIState, AIOCatchKickState::GetInstance());
    EXPECT_EQ(ball->GetTarget(), returner);
}

//! The scene model's way: the last request stays reported as pending after
//! it has become the current animation.
class KeepsRequestModel : public HeadlessPlayerModel
{
public:
    int32_t GetPendingAnim() const override
    {
        // Once an animation runs, the pending id never falls back to a negative value in this
        // model.
        const int32_t pending = HeadlessPlayerModel::GetPendingAnim();
        return pending >= 0 ? pending : GetCurrentAnim();
    }
};

// Repeats the kick-off with a model whose pending id cannot tell a waiting request from a running
// one. The driver must therefore not wait for the pending id to clear before it times the contact.
TEST_F(KickDriverTest, AModelThatKeepsItsLastRequestStillMeetsTheBallAtTheContact)
{
    KickOff();
    Player* kicker = ball->GetHolder();
    ASSERT_NE(kicker, nullptr);
    // Kept so that it can be given back at the end: the replacement is a local object, and the
    // kicker would otherwise point at it after the test.
    IPlayerModel* own = kicker->m_pModel;
    KeepsRequestModel keeps;
    kicker->DeInitMesh();
    kicker->InitMesh(&keeps);
    ASSERT_TRUE(kick.Begin());
    int frames = 0;
    while (kick.GetStep() != KickDriver::STEP_CONTACT && frames < 100) {
        Step(kick);
        ++frames;
    }
    ASSERT_EQ(kick.GetStep(), KickDriver::STEP_CONTACT);
    int runUp = 0;
    while (!kick.Finished() && runUp < 200) {
        Step(kick);
        ++runUp;
    }
    EXPECT_EQ(kick.GetStep(), KickDriver::STEP_DONE);
    EXPECT_NEAR(runUp * 33, 1733, 66);
    EXPECT_EQ(ball->GetState(), Ball::STATE_KICKED);
    kicker->DeInitMesh();
    kicker->InitMesh(own);
}

TEST_F(KickDriverTest, TheLaunchFollowsDirectionPowerAndTheKickersRatings)
{
    const float rise = 56.0f * 3.14159265f / 180.0f;
    struct Case
    {
        int kind, row;
        float power, direction;
        int accuracy, kickPower;
        float side;
        std::vector<int> draws;
        float yawDeg; // expected
    } cases[] = {
        // Straight ahead: the error cannot turn a kick without direction.
        {KickDriver::KICK_OFF, 2, 0.5f, 0.0f, 90, 80, 1, {37, 1}, 0.0f},
        // Full right, the error widening 23 degrees by 0.5 (spread 100).
        {KickDriver::KICK_OFF, 2, 1.0f, 1.0f, 90, 80, -1, {50, 1}, 23.5f},
        // Half left on a field goal, the error narrowing 11 degrees by 3.
        {KickDriver::KICK_FIELD_GOAL, 1, 0.8f, -0.5f, 0, 100, 1, {300, 2}, -0.5f * 8.0f},
        // A perfect rating has no error: its modulus would be 0.
        {KickDriver::KICK_PUNT, 0, 1.0f, 1.0f, 100, 50, 1, {7}, 25.0f},
    };
    for (const Case& c : cases) {
        GameRandScript::Set(c.draws);
        const vector3df v =
            KickDriver::LaunchVelocity(c.kind, c.row, c.power, c.direction, c.accuracy, c.kickPower, c.side);
        // A perfect accuracy takes one draw, the others two. The count is part of the contract,
        // since an extra draw would change everything drawn afterwards.
        EXPECT_EQ(GameRandScript::Drawn(), c.draws.size()) << c.kind;
        const KickDriver::KickInfo& info = KickDriver::s_KickInfo[c.kind];
        // Kick power scales only the part above the minimum: power 0.5 with a rating of 80 reaches
        // 0.4 of the way from minimum to maximum speed.
        const float speed = info.minSpeed + (info.maxSpeed - info.minSpeed) * c.power * c.kickPower / 100.0f;
        EXPECT_NEAR(v.getLength(), speed, 1e-4f) << c.kind;
        // The rise tilts the heading about the x axis only.
        const float yaw = std::atan2(-v.X * c.side, v.Z * c.side / std::cos(rise));
        EXPECT_NEAR(yaw * 180.0f / 3.14159265f, c.yawDeg, 1e-3f) << c.kind;
        EXPECT_GT(v.Y, 0);
        EXPECT_GT(v.Z * c.side, 0) << "towards the kicking team's goal";
    }
}

TEST_F(KickDriverTest, AKickPlayWithoutAKickerIsNoKick)
{
    // A field goal called from a formation that has no kicker.
    Setup(GameplayManager::KIND_SCRIMMAGE, 0, 0, 0, 20, 0);
    // Set by hand after the set-up, so that a kick is called for while nobody on the field can
    // take it.
    gm->m_kickingKind = GameplayManager::KICKING_FIELD_GOAL;
    EXPECT_FALSE(kick.Begin());
    // A refused Begin leaves the driver finished, and the update after it must leave the ball
    // waiting for the snap.
    EXPECT_TRUE(kick.Finished());
    kick.Update(Now());
    EXPECT_EQ(ball->GetState(), Ball::STATE_SNAP_SET);
}

TEST_F(KickDriverTest, AFieldGoalLinesUpOnTheHolderAndTheHumansKickWaitsForTheGauges)
{
    gm->m_userControlled = true;
    gm->m_userSide = 0;
    gm->m_difficulty = 1;
    Setup(GameplayManager::KIND_SCRIMMAGE, 0, 34, 1, 37, 0, 1000);
    ASSERT_EQ(gm->m_kickingKind, GameplayManager::KICKING_FIELD_GOAL);
    ASSERT_TRUE(kick.Begin());
    EXPECT_EQ(kick.GetKind(), KickDriver::KICK_FIELD_GOAL);
    EXPECT_FALSE(kick.ComputerKicks());
    EXPECT_EQ(kick.GetAimRow(), 1);
    EXPECT_GE(kick.GetDelay(), 2000);
    const float d = home->GetDirection();
    const Player* holder = home->GetPlayerOfRole(Player::ROLE_H, 0);
    EXPECT_FLOAT_EQ(holder->m_vPosition.X, -70 * d);
    // The kicker lines up on the holder here, with the same run-up of 471 as from the tee.
    EXPECT_FLOAT_EQ(kick.GetKicker()->m_vPosition.Z, holder->m_vPosition.Z - 471 * d);

    // 150 frames are 4950 ms, far beyond the least delay of 2000, so a computer's kick would be
    // expected to have started by then.
    for (int i = 0; i < 150; ++i)
        Step(kick);
    EXPECT_EQ(kick.GetStep(), KickDriver::STEP_READY) << "no computer pick for the human";
    kick.SetHumanKick(1.5f, -2.0f);
    // Gauge values are clamped on entry, power to at most 1 and direction to no less than -1, so
    // the launch never sees 1.5 or -2.
    EXPECT_FLOAT_EQ(kick.GetPower(), 1.0f);
    EXPECT_FLOAT_EQ(kick.GetDirection(), -1.0f);
    Step(kick);
    EXPECT_EQ(kick.GetKickAnim(), 2611);
    EXPECT_TRUE(AIBaseState::s_bAction) << "the kick starts the snap to the holder";
    // A static flag: left set, it would make the next test begin with the snap already under way.
    AIBaseState::s_bAction = false;
}
