// The generated data set's scenes on the GL driver under Xvfb: a player model
// built from the set's scene files, tables and kit runs a root-motion clip of
// the set's libraries and shows a jersey number; a stadium of the set drawn
// against its reference picture; the teams' kits put on their models. Each
// test runs in its own process.
#include <gtest/gtest.h>

#include <string>

#include "../../engine/gles/GlesPixelSupport.h"
#include "../../engine/scene_gles/DemoScene.h"
#include "AnimatedModel.h"
#include "AnimatedModelScene.h"
#include "AIBaseState.h"
#include "AppPath.h"
#include "Application.h"
#include "HeadlessPlayerModel.h"
#include "ICameraSceneNode.h"
#include "ILODSceneNode.h"
#include "ISceneManager.h"
#include "ITimelineController.h"
#include "IVideoDriver.h"
#include "GameplayManager.h"
#include "OwnProcess.h"
#include "PlayerTextureController.h"
#include "PyDataArrays.h"
#include "PlayerPool.h"
#include "SceneHelper.h"
#include "Team.h"
#include "TeamShirts.h"
#include "vdrColladaScene.h"
#include "BuiltDataSet.h"

namespace
{
using namespace vdr;
using core::vector3df;

//! The game's device over the generated data folder, with its tables loaded.
struct DataStage
{
    DataStage()
    {
        SetAppPath(DATA.c_str());
        tables = new PyDataArrays(nullptr, nullptr);
        while (tables->load() == 0) {
        }
        device = glpix::gameDevice();
        if (!device)
            return;
        Application::GetInstance()->m_device = device;
        smgr = device->getSceneManager();
    }
    ~DataStage()
    {
        Application::GetInstance()->m_device = nullptr;
        if (device)
            device->drop();
        delete tables;
    }
    void frame(AnimatedModel& model, vector3df& position, int dt = 20)
    {
        ++frameNo;
        const MatchClock now{dt, static_cast<uint32_t>(dt), frameNo, 1000 + frameNo * 20};
        model.Update(now);
        smgr->update(static_cast<f32>(dt));
        model.Animate(position, now);
        model.SetNodePosition(position);
    }
    glpix::Frame draw()
    {
        device->getVideoDriver()->beginScene(true, true, video::SColor(255, 40, 40, 40));
        smgr->drawAll();
        glpix::Frame f = glpix::readFrame();
        device->getVideoDriver()->endScene();
        return f;
    }

    PyDataArrays* tables = nullptr;
    VideruroDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    uint32_t frameNo = 0;
};

AnimatedModelScene* scenesOf(AnimatedModel& model)
{
    return static_cast<AnimatedModelScene*>(model.GetChannels());
}

// The set's player files bind their number quads to the tables' number rows,
// its libraries carry the root dummy, and a root-motion turn (2582: 60 cm
// over 500 ms in the clip table) moves the model by that travel.
TEST(DataSetScenes, PlayerRunsARootMotionClipAndShowsItsNumber)
{
    inOwnProcess([] {
        DataStage s;
        ASSERT_NE(s.device, nullptr);
        scene::ICameraSceneNode* camera =
            s.smgr->addCameraSceneNode(nullptr, vector3df(0, 130, -260), vector3df(0, 110, 0));
        s.smgr->setActiveCamera(camera);
        AnimatedModel model;
        model.Init(AnimatedModel::REF_ID_MID);
        model.SetParentNode(s.smgr->getRootSceneNode());
        model.SetTexture(s.device->getVideoDriver()->getTexture("hawks_home.tga"));
        AnimatedModelScene* scenes = scenesOf(model);
        ASSERT_NE(scenes, nullptr);
        EXPECT_EQ(collada::getAnimationLibraryCount(scenes->GetAnimationSet()), AnimatedModelScene::LIBRARIES);

        model.SetNumber(42);
        for (int level = 0; level < AnimatedModelScene::LEVELS; ++level) {
            ASSERT_NE(scenes->GetLevelScene(level), nullptr) << level;
            const PlayerTextureController* c = scenes->GetTextureController(level);
            ASSERT_TRUE(c->IsActive()) << level;
            // Quads 0 and 2 show the tens (cell 9 holds digit 4), 1 and 3
            // the units (cell 5 holds digit 2), corners in their order.
            for (int q = 0; q < 4; ++q) {
                const float left = (q % 2 ? 5 : 9) * PlayerTextureController::CELL_W;
                const auto& quad = c->GetQuad(q);
                for (int k = 0; k < 4; ++k)
                    ASSERT_NE(quad.corners[k], nullptr) << level << " " << q << " " << k;
                EXPECT_NEAR(quad.corners[0]->X, left, 1e-6f) << level << " " << q;
                EXPECT_NEAR(quad.corners[1]->X, left + PlayerTextureController::CELL_W, 1e-6f);
                EXPECT_NEAR(quad.corners[2]->Y, PlayerTextureController::CELL_H, 1e-6f);
                EXPECT_NEAR(quad.corners[3]->Y, PlayerTextureController::CELL_H, 1e-6f);
                EXPECT_NEAR(quad.corners[0]->Y, 0.0f, 1e-6f);
            }
        }

        vector3df position(0, 0, 0);
        s.frame(model, position, 0);
        // The clips last what the clip table gives: a run cycle 600 ms.
        ASSERT_TRUE(model.SetAnim(AnimRequest(2323).Priority(1).Loop(true)));
        s.frame(model, position);
        EXPECT_EQ(model.GetTimeCtrl()->getCurrentClipLength(), 600);
        model.m_forceApply = true;
        ASSERT_TRUE(model.SetAnim(AnimRequest(2582).Priority(5).RootMotion(true)));
        s.frame(model, position);
        EXPECT_EQ(model.GetTimeCtrl()->getCurrentClipLength(), 500);
        for (int i = 0; i < 39; ++i)
            s.frame(model, position);
        EXPECT_NEAR(position.Z, 60.0f, 1.0f);
        EXPECT_NEAR(position.X, 0.0f, 0.01f);
        EXPECT_EQ(model.GetCurrentPriority(), 0) << "the one-shot has ended";

        // The back of the shirt faces the camera: the kit's black digit band
        // shows on the number quads, the kit's colour around them.
        const glpix::Frame f = s.draw();
        auto at = [&](const vector3df& p) {
            int x = -1, y = -1;
            EXPECT_TRUE(demo_scene::project(camera, p + position, f.Width, f.Height, x, y));
            return glpix::glPixel(f, x, y);
        };
        const std::vector<int> body = at(vector3df(-17, 110, -14)), band = at(vector3df(-11, 148, -14));
        EXPECT_NE(body, std::vector<int>({40, 40, 40})) << "the body is drawn";
        EXPECT_GT(body[0] + body[1] + body[2], 120) << "the kit's colour";
        EXPECT_LT(band[0] + band[1] + band[2], 60) << "the digit band";
        if (::testing::Test::HasFailure())
            glpix::writePng(glpix::failurePath("dataset_player"), f);
    });
}

// A stadium of the set seen from its intro camera's opening place, with the
// home team's logo on the field.
TEST(DataSetScenes, StadiumMatchesItsReferenceFrame)
{
    inOwnProcess([] {
        DataStage s;
        ASSERT_NE(s.device, nullptr);
        scene::ISceneNode* root =
            collada::constructScene("stadium_alpha_day.bdae", false, collada::getDefaultFactory());
        ASSERT_NE(root, nullptr);
        s.smgr->getRootSceneNode()->addChild(root);
        SceneHelper::SetLightFlag(root, false);
        for (const char* node : {"poto_nord", "poto_sud", "sector03", "start_player11", "end_player01"})
            EXPECT_NE(SceneHelper::FindNodeByName(root, node, -1), nullptr) << node;
        scene::ISceneNode* logo = s.smgr->getSceneNodeFromName("teamlogo", root);
        ASSERT_NE(logo, nullptr);
        SceneHelper::SetTexture(logo, s.device->getVideoDriver()->getTexture("stadium_logo_hawks.tga"));
        ASSERT_NE(SceneHelper::GetColladaCamera("Cam01_intro", root), nullptr);
        ASSERT_NE(SceneHelper::GetColladaCamera("Cam02_player_entrance", root), nullptr);
        scene::ICameraSceneNode* camera =
            s.smgr->addCameraSceneNode(nullptr, vector3df(0, 1800, -7500), vector3df(0, 0, 0));
        camera->setFarValue(25000);
        camera->setNearValue(100);
        s.smgr->setActiveCamera(camera);
        s.smgr->update(0);
        glpix::expectMatchesReference(s.draw(), "stadium_alpha_day", 12, "dataset");
        root->drop();
    });
}
//! A model that keeps the texture it was last given.
struct ShirtModel : HeadlessPlayerModel
{
    void SetTexture(video::ITexture* t) override
    {
        texture = t;
        ++calls;
    }
    video::ITexture* texture = nullptr;
    int calls = 0;
};

struct ShirtModels : IPlayerModelFactory
{
    IPlayerModel* CreateModel() override { return new ShirtModel(); }
};

//! Every model of the team's cache, medium and heavy.
std::vector<ShirtModel*> modelsOf(Team& team)
{
    std::vector<ShirtModel*> out;
    for (int body = 0; body < 2; ++body)
        for (IPlayerModel* m : team.GetPool().GetModelCache().GetModels(body))
            out.push_back(static_cast<ShirtModel*>(m));
    return out;
}

// The home side wears "<name>_home.tga", the other "<name>_away.tga", on
// every model of its cache; the end of the match lets the driver's copies go.
// A kit that is not in the folder is named in one log line and its team
// plays in white.
TEST(DataSetScenes, EachTeamWearsItsKitOnEveryModelAndAMissingKitLeavesItWhite)
{
    inOwnProcess([] {
        DataStage s;
        ASSERT_NE(s.device, nullptr);
        video::IVideoDriver* driver = s.device->getVideoDriver();
        ShirtModels factory;
        PlayerPool::SetModelFactory(&factory);
        Team::SetTextureHook(&TeamShirts::Apply);
        {
            Team home(nullptr, 0), away(nullptr, 1);
            AIBaseState::s_pLocal = &home;
            AIBaseState::s_pVisitor = &away;
            EXPECT_EQ(home.GetTeamTextureName(), "hawks_home.tga");
            EXPECT_EQ(away.GetTeamTextureName(), "otters_away.tga");
            home.InitTeamTexture();
            away.InitTeamTexture();
            video::ITexture* homeKit = driver->findTexture("hawks_home.tga");
            video::ITexture* awayKit = driver->findTexture("otters_away.tga");
            ASSERT_NE(homeKit, nullptr);
            ASSERT_NE(awayKit, nullptr);
            const std::vector<ShirtModel*> homeModels = modelsOf(home), awayModels = modelsOf(away);
            ASSERT_EQ(homeModels.size(), 2u * PlayerPool::MODELS_PER_TYPE);
            for (ShirtModel* m : homeModels)
                EXPECT_EQ(m->texture, homeKit);
            for (ShirtModel* m : awayModels)
                EXPECT_EQ(m->texture, awayKit);

            home.UnloadTeamTexture();
            EXPECT_EQ(driver->findTexture("hawks_home.tga"), nullptr);
            EXPECT_NE(driver->findTexture("otters_away.tga"), nullptr) << "the other side still plays";

            // A team row without a kit in the folder.
            Team stranger(nullptr, 1000);
            const std::string missing = stranger.GetTeamTextureName();
            ::testing::internal::CaptureStdout();
            stranger.InitTeamTexture();
            const std::string log = ::testing::internal::GetCapturedStdout();
            EXPECT_NE(log.find("\"" + missing + "\""), std::string::npos) << log;
            EXPECT_EQ(log.find("\"" + missing + "\""), log.rfind("\"" + missing + "\"")) << "one line: " << log;
            EXPECT_EQ(log.find("Could not"), std::string::npos) << "no second report of it: " << log;
            for (ShirtModel* m : modelsOf(stranger)) {
                EXPECT_EQ(m->calls, 1);
                EXPECT_EQ(m->texture, nullptr);
            }
            AIBaseState::s_pLocal = nullptr;
            AIBaseState::s_pVisitor = nullptr;
        }
        // The teams' destructors released the away kit.
        EXPECT_EQ(driver->findTexture("otters_away.tga"), nullptr);
        Team::SetTextureHook(nullptr);
        PlayerPool::SetModelFactory(nullptr);
    });
}
} // namespace
