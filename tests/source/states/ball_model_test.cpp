// The ball's model in the match presentation, over a scene manager with a
// null driver: loaded from "ball.bdae" under the scene root with its trail,
// placed and turned by the flight, swollen on the kick-off tee, and a missing
// file leaving the match without a model.
#include <gtest/gtest.h>

#include "HudSheetFixture.h"

#include "../match/MatchFixture.h"
#include "lib/bdaewriter/Bdae.h"
#include "presentation/Camera.h"
#include "shell/CompositionRoot.h"
#include "states/GSKick.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "states/MatchPresentation.h"
#include "app/program/Memory.h"
#include "presentation/ObjTraceManager.h"
#include "app/StateMachine.h"

using vdr::core::vector3df;

namespace
{

// Builds a tiny ball scene, writes it to a test folder and checks how the match presentation
// loads, places, scales and unloads it. The fixture needs the device and its scene manager before
// a root node can exist, and installs the presentation last, once the match is up. Each test then
// calls LoadBall itself, with the file present or deleted. The scene has one node at unit scale
// and no mesh, so any other scale seen in the tests comes from the game code.
const char* kBall = R"({ version "0,0,0,257"
  visualScenes [ { id "vs" name "Ball" nodes [ { uid "ball" name "ball" rotation [0 0 0 1] scale [1 1 1] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})";

class BallModelTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sheet.Install(app));
        bdae::BuiltImage image;
        std::string error;
        ASSERT_TRUE(bdae::write(kBall, image, error)) << error;
        sheet.folder.write("ball.bdae", std::vector<unsigned char>(image.bytes.begin(), image.bytes.end()));
        sheet.device->createGUIAndScene();
        smgr = sheet.device->getSceneManager();
        root = smgr->addEmptySceneNode();
        ScrimmageFixture::SetUp();
        CompositionRoot::InstallPresentation(&presentation);
    }
    // The presentation is uninstalled and its ball released while the scene still exists; Remove
    // then drops the device that the scene came from.
    void TearDown() override
    {
        CompositionRoot::RemovePresentation();
        presentation.UnloadBall();
        ScrimmageFixture::TearDown();
        sheet.Remove(app);
    }

    HudSheet sheet;
    Application* app = Application::GetInstance();
    vdr::scene::ISceneManager* smgr = nullptr;
    vdr::scene::ISceneNode* root = nullptr;
    MatchPresentation presentation;
};

TEST_F(BallModelTest, TheModelHangsUnderTheRootWithItsTrailAndFollowsTheFlight)
{
    presentation.LoadBall(root);
    vdr::scene::ISceneNode* node = presentation.GetBallNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), root);
    EXPECT_EQ(node->getScale(), vector3df(1.25f, 1.25f, 1.25f));
    ASSERT_NE(presentation.GetBallTrail(), nullptr);
    EXPECT_EQ(presentation.GetBallTrail()->getParent(), node);
    // A second load must keep the first node rather than hang another under the root.
    presentation.LoadBall(root);
    EXPECT_EQ(presentation.GetBallNode(), node) << "loaded once";

    // Hidden first, so that the check below proves PlaceBall itself shows the node.
    node->setVisible(false);
    presentation.PlaceBall(vector3df(10, 20, 30), vector3df(0, 90, 0), nullptr);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), vector3df(10, 20, 30));
    vector3df euler;
    node->getRotation().toEuler(euler);
    // PlaceBall takes degrees while toEuler gives radians, so 90 comes back as about 1.5708.
    EXPECT_NEAR(euler.Y, 3.14159265f / 2, 1e-4f);

    // The trail needs movement to have something to show: two points 1000 apart along Z give it a
    // count above 0, and the reset takes it back to 0.
    presentation.PlayBallTrail(vector3df(0, 0, 0), 10);
    presentation.PlayBallTrail(vector3df(0, 0, 1000), 10);
    EXPECT_GT(presentation.GetBallTrail()->GetCount(), 0);
    presentation.ResetBallTrail();
    EXPECT_EQ(presentation.GetBallTrail()->GetCount(), 0);

    presentation.UnloadBall();
    EXPECT_EQ(presentation.GetBallNode(), nullptr);
    EXPECT_TRUE(root->getChildren().empty());
}

TEST_F(BallModelTest, AKickOffTeeSwellsTheBallUntilTheKickIsOver)
{
    presentation.LoadBall(root);
    app->m_stateMachine = nullptr;
    StateMachine sm;
    // A plain state sits beneath the kick, so popping the kick does not empty the machine.
    sm._pushState(gameNew<StateBase>());
    gm->m_pCamera = new Camera();
    gm->m_playState = GameplayManager::PLAY_KICK_SETUP;
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    gm->m_kickingKind = GameplayManager::KICKING_NONE;
    ASSERT_TRUE(ball->PlayerGetPossession(away->GetPlayListPlayer(0)));
    sm._pushState(gameNew<GSKick>());
    // Entering the kick state is enough to swell the ball from 1.25 to 1.85; no update runs in
    // between, and popping the state restores it.
    EXPECT_EQ(presentation.GetBallNode()->getScale(), vector3df(1.85f, 1.85f, 1.85f));
    sm.popState();
    EXPECT_EQ(presentation.GetBallNode()->getScale(), vector3df(1.25f, 1.25f, 1.25f));
    while (sm.popState()) {
    }
    // Deleted only after the last state is popped, then cleared so the manager keeps no dangling
    // pointer for the teardown.
    delete gm->m_pCamera;
    gm->m_pCamera = nullptr;
}

TEST_F(BallModelTest, WithoutItsFileTheMatchHasNoBallModel)
{
    // SetUp has already written the file, so it is deleted here before the first load.
    std::remove(sheet.folder.path("ball.bdae").c_str());
    // The load reports the missing file by name on standard output, which is captured around this
    // one call.
    testing::internal::CaptureStdout();
    presentation.LoadBall(root);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ball.bdae"), std::string::npos) << out;
    EXPECT_EQ(presentation.GetBallNode(), nullptr);
    // With no node these calls have nothing to act on; the test passes if they return without
    // crashing. TearDown unloads once more, so unloading twice must also be harmless.
    presentation.PlaceBall(vector3df(1, 2, 3), vector3df(), nullptr);
    presentation.ShowBallShadow(true, 45, false, vector3df());
    presentation.PlayBallTrail(vector3df(), 10);
    presentation.UnloadBall();
}

} // namespace
