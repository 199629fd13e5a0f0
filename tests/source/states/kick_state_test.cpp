// The kick screen over a headless match and the match's kick driver: the
// gauges' tables and the returner, a computer kick-off from placement to the
// pop, the user's kick-off aimed and timed on the gauges, and the aim arrow
// as the camera sees it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudSheetFixture.h"

#include "../match/MatchFixture.h"
#include "app/Application.h"
#include "presentation/Camera.h"
#include "states/GSKick.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "app/program/Memory.h"
#include "presentation/SceneHelper.h"
#include "presentation/Stadium.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "app/TouchScreenSDL.h"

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

std::vector<std::string> g_kickPushed;
class PauseScreen : public StateBase
{
public:
    void ctor(const StateMachine*) override { g_kickPushed.push_back("pause"); }
    static StateBase* Create() { return gameNew<PauseScreen>(); }
};

class KickStateTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        g_kickPushed.clear();
        StateRegistry::Register(StateRegistry::PAUSE_MENU, PauseScreen::Create);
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
        StateRegistry::Register(StateRegistry::PAUSE_MENU, nullptr);
        IMatchPresentation::Set(nullptr);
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
        sm.updateFrame(Application::GetInstance()->GetFrame());
        ++frames;
    }
    ASSERT_NE(sm.GetTop(), kick) << "the kick never ended";
    EXPECT_TRUE(g_kickPushed.empty());
    EXPECT_EQ(ball->GetState(), Ball::STATE_KICKED);
    const Player* returner = ball->GetTarget();
    ASSERT_NE(returner, nullptr);
    EXPECT_EQ(returner->GetMyTeam(), home);
    EXPECT_EQ(returner->m_pAIState, AIOCatchKickState::GetInstance());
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
    EXPECT_EQ(KickDriver::ChooseReturner(home, Player::ROLE_KR, vector3df(0, 0, 0), 0), near);
    EXPECT_EQ(KickDriver::ChooseReturner(nullptr, Player::ROLE_KR, vector3df(0, 0, 0), 0), nullptr);
}

//! The HUD's sheet with every gauge at the origin, and a touch screen.
class UserKickTest : public KickStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sheet.Install(app));
        KickStateTest::SetUp();
        touch = new TouchScreenSDL(nullptr);
        app->m_touchScreen = touch;
    }
    void TearDown() override
    {
        KickStateTest::TearDown();
        app->m_touchScreen = nullptr;
        delete touch;
        sheet.Remove(app);
    }
    //! One update with a tap inside the gauges.
    void Tap()
    {
        touch->m_latchedBegan = true;
        touch->m_latchedBeganX = touch->m_latchedBeganY = 10;
        sm.updateFrame(Application::GetInstance()->GetFrame());
        touch->m_latchedBegan = false;
    }

    HudSheet sheet;
    TouchScreenSDL* touch = nullptr;
};

TEST_F(UserKickTest, TheUsersKickOffTakesAimAndPowerFromTheGaugesAndHandsHimACoverMan)
{
    // The home side (the user's) kicks off.
    gm->m_userControlled = true;
    gm->m_offence = 1;
    gm->m_defence = 0;
    Player* kicker = home->GetPlayListPlayer(0);
    ball->m_vPosition = vector3df(0, 0, 0);
    ASSERT_TRUE(ball->PlayerGetPossession(kicker));
    GSKick* kick = gameNew<GSKick>();
    sm._pushState(kick);
    ASSERT_FALSE(kick->ComputerKicks());
    EXPECT_EQ(kick->GetKicker(), kicker);

    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(kick->GetStep(), GSKick::STEP_READY);
    // The gauges wait for the user as long as he likes.
    for (int i = 0; i < 60; ++i)
        sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(kick->GetStep(), GSKick::STEP_AIM);
    EXPECT_EQ(kick->GetDriver().GetStep(), KickDriver::STEP_READY);
    Tap();
    EXPECT_EQ(kick->GetStep(), GSKick::STEP_POWER);
    Tap();
    // The power gauge's first frame is no power at all, the aim gauge's first frame full left.
    EXPECT_EQ(kick->GetStep(), GSKick::STEP_START);
    EXPECT_EQ(kick->GetGrade(), 3);
    EXPECT_FLOAT_EQ(kick->GetDriver().GetPower(), 0.0f);
    EXPECT_FLOAT_EQ(kick->GetDriver().GetDirection(), -1.0f);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(kick->GetStep(), GSKick::STEP_CONTACT);
    EXPECT_EQ(kick->GetDriver().GetKickAnim(), 2609);

    int frames = 0;
    while (sm.GetTop() == kick && frames < 200) {
        sm.updateFrame(Application::GetInstance()->GetFrame());
        ++frames;
    }
    ASSERT_NE(sm.GetTop(), kick);
    EXPECT_EQ(ball->GetState(), Ball::STATE_KICKED);
    EXPECT_EQ(gm->m_pCamera->GetTarget(), &GSKick::m_dummyTarget);
    ASSERT_NE(gm->m_pActivePlayer, nullptr);
    EXPECT_EQ(gm->m_pActivePlayer->GetMyTeam(), home) << "control passes to a man of the kicking team";
}

//! The presentation's camera work: the match moves its camera every frame.
class MovingCamera : public NullMatchPresentation
{
public:
    void UpdateCamera(const MatchClock& clock) override
    {
        if (Camera* cam = GameplayManager::GetInstance()->m_pCamera)
            cam->Update(clock);
    }
};

// The aim arrow lies on the field where the kick is aimed, and the camera
// turns round to watch a kick-off once it starts: an arrow left on the
// field then points back at the player, the other way from his kick. As
// long as it is shown it points away from the camera; it keeps the aim it
// was set to, and it leaves the field with the kick screen.
TEST_F(UserKickTest, TheAimArrowNeverPointsBackAtTheCamera)
{
    std::vector<unsigned char> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x28};
    tga.resize(tga.size() + 16, 0xFF);
    sheet.folder.write("arrow2.tga", tga);
    sheet.device->createGUIAndScene();
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    ASSERT_NE(smgr, nullptr);
    delete gm->m_pCamera;
    gm->m_pCamera = new Camera();
    ASSERT_NE(gm->m_pCamera->m_pCameraNode, nullptr);
    Stadium stadium;
    stadium.m_pRoot = smgr->addEmptySceneNode(nullptr, -1);
    stadium.m_pRoot->grab();
    gm->m_pStadium = &stadium;
    MovingCamera presentation;
    IMatchPresentation::Set(&presentation);

    gm->m_userControlled = true;
    gm->m_offence = 1;
    gm->m_defence = 0;
    ball->m_vPosition = vector3df(0, 0, 0);
    ASSERT_TRUE(ball->PlayerGetPossession(home->GetPlayListPlayer(0)));
    GSKick* kick = gameNew<GSKick>();
    sm._pushState(kick);
    ASSERT_EQ(stadium.m_pRoot->getChildren().size(), 1u) << "the arrow";
    vdr::scene::ISceneNode* arrow = *stadium.m_pRoot->getChildren().begin();
    arrow->grab();
    EXPECT_FALSE(arrow->isVisible()) << "before the aim";

    const vdr::scene::ICameraSceneNode* camera = gm->m_pCamera->m_pCameraNode;
    int shown = 0, frames = 0;
    vdr::core::quaternion aimed;
    auto look = [&](const char* when) {
        if (!arrow->isVisible() || !arrow->getParent())
            return;
        ++shown;
        vector3df heading = arrow->getRotation() * vector3df(0, 0, 1);
        vector3df view = camera->getTarget() - camera->getPosition();
        heading.Y = view.Y = 0;
        EXPECT_GT(heading.dotProduct(view), 0.0f)
            << when << ", frame " << frames << ": the arrow points at the camera (heading " << heading.X << " "
            << heading.Z << ", view " << view.X << " " << view.Z << ")";
    };
    while (kick->GetStep() != GSKick::STEP_AIM && frames < 60) {
        sm.updateFrame(Application::GetInstance()->GetFrame());
        ++frames;
    }
    ASSERT_EQ(kick->GetStep(), GSKick::STEP_AIM);
    for (int i = 0; i < 10; ++i, ++frames) {
        sm.updateFrame(Application::GetInstance()->GetFrame());
        look("aiming");
    }
    EXPECT_GT(shown, 0) << "the arrow shows the aim";
    Tap();
    aimed = arrow->getRotation();
    for (int i = 0; i < 10; ++i, ++frames) {
        sm.updateFrame(Application::GetInstance()->GetFrame());
        look("the power gauge running");
        EXPECT_EQ(arrow->getRotation(), aimed) << "the arrow keeps the aim it was set to";
    }
    // How far the camera's view has turned from where it looked at the aim.
    auto viewYaw = [&] {
        const vector3df view = camera->getTarget() - camera->getPosition();
        return std::atan2(view.X, view.Z) * 180.0f / 3.14159265f;
    };
    const float aimedYaw = viewYaw();
    float turned = 0;
    Tap();
    while (sm.GetTop() == kick && frames < 400) {
        sm.updateFrame(Application::GetInstance()->GetFrame());
        ++frames;
        if (sm.GetTop() == kick) {
            look("the run-up");
            turned = std::max(turned, std::abs(std::remainder(viewYaw() - aimedYaw, 360.0f)));
        }
    }
    ASSERT_NE(sm.GetTop(), kick) << "the kick never ended";
    EXPECT_EQ(arrow->getParent(), nullptr) << "the arrow left with the kick screen";
    EXPECT_GT(turned, 90.0f) << "the camera turned round during the run-up";
    arrow->drop();
    gm->m_pStadium = nullptr;
}

} // namespace
