// The kick: the gauges' tables, the launch vector and the returner, and a
// computer kick-off over a headless match from placement to the pop.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../match/MatchFixture.h"
#include "Application.h"
#include "Camera.h"
#include "GSKick.h"
#include "Memory.h"
#include "StateMachine.h"
#include "StateRegistry.h"

using vdr::core::vector3df;

namespace
{

TEST(KickTables, PowerAndGradeOfTheGaugeFrames)
{
    struct Case
    {
        int frame;
        float power;
        int grade;
    } cases[] = {{0, 0.0f, 3},  {5, 0.5f, 2},  {8, 0.8f, 1},  {9, 0.9f, 1},  {10, 1.0f, 0},
                 {11, 0.9f, 1}, {19, 0.1f, 3}, {20, 0.0f, 3}, {31, 0.0f, 3}, {-1, 0.0f, 3}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GSKick::PowerOfFrame(c.frame), c.power) << c.frame;
        EXPECT_EQ(GSKick::GradeOf(GSKick::PowerOfFrame(c.frame)), c.grade) << c.frame;
    }
    EXPECT_EQ(GSKick::GradeOf(0.98f), 0);
    // The aim sweeps -1 .. 0.875 over frames 0-15, then 1 .. -0.875.
    EXPECT_FLOAT_EQ(GSKick::DirectionOfFrame(0), -1.0f);
    EXPECT_FLOAT_EQ(GSKick::DirectionOfFrame(8), 0.0f);
    EXPECT_FLOAT_EQ(GSKick::DirectionOfFrame(15), 0.875f);
    EXPECT_FLOAT_EQ(GSKick::DirectionOfFrame(16), 1.0f);
    EXPECT_FLOAT_EQ(GSKick::DirectionOfFrame(31), -0.875f);
}

TEST(KickTables, LaunchVectorAndAccuracyError)
{
    // Straight ahead at full power: 56 degrees up, along the team's direction.
    for (float d : {1.0f, -1.0f}) {
        const vector3df v = GSKick::LaunchVelocity(GSKick::KIND_KICKOFF, 0, 0.0f, 1.0f, d, 5.0f, 100);
        EXPECT_NEAR(v.getLength(), 2.75f, 1e-4f);
        EXPECT_NEAR(v.X, 0.0f, 1e-6f);
        EXPECT_NEAR(std::atan2(v.Y, std::fabs(v.Z)) * 180.0f / 3.14159265f, 56.0f, 1e-3f);
        EXPECT_GT(v.Z * d, 0.0f);
    }
    // A full aim to one side turns by the maximum angle plus the error.
    const vector3df side = GSKick::LaunchVelocity(GSKick::KIND_FIELD_GOAL, 2, 1.0f, 0.0f, 1.0f, 2.0f, 50);
    EXPECT_NEAR(side.getLength(), 1.6f, 1e-4f);
    const float yaw =
        std::atan2(-side.X, side.Z * std::cos(56.0f * 3.14159265f / 180.0f) / std::sin(56.0f * 3.14159265f / 180.0f));
    EXPECT_GT(yaw, 0.0f);
    EXPECT_FLOAT_EQ(GSKick::AccuracyError(90, 105), 0.05f);
    EXPECT_FLOAT_EQ(GSKick::AccuracyError(0, 999), 9.99f);
    EXPECT_FLOAT_EQ(GSKick::AccuracyError(100, 12345), 0.0f);
    EXPECT_FLOAT_EQ(GSKick::AccuracyError(127, 12345), 0.0f);
}

void fixedChoice(float& power, float& direction)
{
    power = 0.9f;
    direction = 0.0f;
}

std::vector<std::string> g_pushed;
class PauseScreen : public StateBase
{
public:
    void ctor(const StateMachine*) override { g_pushed.push_back("pause"); }
    static StateBase* Create() { return gameNew<PauseScreen>(); }
};

class KickStateTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        g_pushed.clear();
        StateRegistry::Register(StateRegistry::PAUSE_MENU, PauseScreen::Create);
        GSKick::SetComputerChoice(fixedChoice);
        app->m_stateMachine = &sm;
        app->m_dt = 33;
        app->m_dtScaled = 33;
        gm->m_pCamera = new Camera();
        gm->m_timer.StartPeriod(15 * 60000);
        gm->m_userSide = 0;
        gm->m_playState = GameplayManager::PLAY_KICK_SETUP;
        gm->m_playKind = GameplayManager::KIND_KICKOFF;
        gm->m_kickingKind = GameplayManager::KICKING_NONE;
        sm._pushState(gameNew<StateBase>());
    }
    void TearDown() override
    {
        while (sm.popState()) {
        }
        GSKick::SetComputerChoice(nullptr);
        StateRegistry::Register(StateRegistry::PAUSE_MENU, nullptr);
        delete gm->m_pCamera;
        gm->m_pCamera = nullptr;
        app->m_stateMachine = nullptr;
        ScrimmageFixture::TearDown();
    }

    Application* app = Application::GetInstance();
    StateMachine sm;
};

TEST_F(KickStateTest, TheComputersKickOffIsPlacedKickedAfterItsDelayAndSendsAReturner)
{
    // The away side defends and kicks off to the user.
    Player* kicker = away->GetPlayListPlayer(0);
    ball->m_vPosition = vector3df(0, 0, 0);
    ASSERT_TRUE(ball->PlayerGetPossession(kicker));
    GSKick* kick = gameNew<GSKick>();
    sm._pushState(kick);
    EXPECT_EQ(kick->GetKind(), GSKick::KIND_KICKOFF);
    EXPECT_TRUE(kick->ComputerKicks());
    EXPECT_EQ(kick->GetKicker(), kicker);
    const float d = away->GetDirection();
    EXPECT_FLOAT_EQ(kicker->m_vPosition.X, 239.0f * d);
    EXPECT_FLOAT_EQ(kicker->m_vPosition.Z, -471.0f * d);
    EXPECT_EQ(gm->m_pCamera->m_mode, 10);

    int frames = 0;
    while (sm.GetTop() == kick && frames < 400) {
        sm.update(0);
        ++frames;
    }
    ASSERT_NE(sm.GetTop(), kick) << "the kick never ended";
    EXPECT_TRUE(g_pushed.empty());
    EXPECT_EQ(ball->GetState(), Ball::STATE_KICKED);
    const Player* returner = ball->GetTarget();
    ASSERT_NE(returner, nullptr);
    EXPECT_EQ(returner->GetMyTeam(), home);
    EXPECT_TRUE(returner->m_bKickReceiver);
    EXPECT_EQ(gm->m_pCamera->GetTarget(), &GSKick::m_dummyTarget);
    EXPECT_EQ(AIBaseState::s_kickStep, 1);
}

TEST_F(KickStateTest, TheReturnerIsTheNearestReceiverWhenNoReturnerCanReachTheBall)
{
    ScatterFar();
    Player* near = home->GetPlayListPlayer(4);
    Player* tie = home->GetPlayListPlayer(6);
    near->m_vPosition = vector3df(0, 0, 100);
    tie->m_vPosition = vector3df(0, 0, -100);
    // No time at all to reach the spot: the nearest player, the earlier slot on a tie.
    EXPECT_EQ(GSKick::ChooseReturner(home, GameplayManager::ROLE_KICK_RETURNER, vector3df(0, 0, 0), 0), near);
    EXPECT_EQ(GSKick::ChooseReturner(nullptr, GameplayManager::ROLE_KICK_RETURNER, vector3df(0, 0, 0), 0), nullptr);
}

} // namespace
