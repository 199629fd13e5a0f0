// The generated data set's scenes on the GL driver under Xvfb: a player model
// built from the set's scene files, tables and kit runs a root-motion clip of
// the set's libraries and shows a jersey number; a stadium of the set drawn
// against its reference picture; the teams' kits put on their models. Each
// test runs in its own process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../engine/gles/GlesPixelSupport.h"
#include "../../engine/scene_gles/DemoScene.h"
#include "presentation/AnimatedModel.h"
#include "presentation/AnimatedModelScene.h"
#include "ai/AIBaseState.h"
#include "app/program/AppPath.h"
#include "app/Application.h"
#include "lib/headlessmatch/HeadlessPlayerModel.h"
#include "ICameraSceneNode.h"
#include "presentation/ILODSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"
#include "IVideoDriver.h"
#include "match/GameplayManager.h"
#include "OwnProcess.h"
#include "presentation/PlayerTextureController.h"
#include "data/PyDataArrays.h"
#include "match/PlayerPool.h"
#include "presentation/SceneHelper.h"
#include "match/Team.h"
#include "presentation/TeamShirts.h"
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
    //! A scene of the set under the scene root, unlit as the game shows it.
    scene::ISceneNode* addScene(const char* file, bool animated)
    {
        scene::ISceneNode* node = collada::constructScene(file, animated, collada::getDefaultFactory());
        if (node) {
            smgr->getRootSceneNode()->addChild(node);
            SceneHelper::SetLightFlag(node, false);
        }
        return node;
    }
    //! The stadium's intro camera, active with the planes the pre-match
    //! state gives it, turned as the device is held; null when it has none.
    scene::ICameraSceneNode* introCamera(scene::ISceneNode* stadium)
    {
        scene::ICameraSceneNode* camera = SceneHelper::GetColladaCamera("Cam01_intro", stadium);
        if (camera) {
            camera->setNearValue(100);
            camera->setFarValue(25000);
            smgr->setActiveCamera(camera);
            SceneHelper::SetCameraOrientationOfDevice(camera, 0);
        }
        return camera;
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
        scene::ISceneNode* root = s.addScene("stadium_alpha_day.bdae", false);
        ASSERT_NE(root, nullptr);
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
//! Where a world point lands on the screen as the device is held: the
//! 320 x 480 frame turned a quarter to the left (480 x 320, y down).
bool landscape(scene::ICameraSceneNode* camera, const vector3df& p, int& x, int& y)
{
    int gx = 0, gy = 0;
    if (!demo_scene::project(camera, p, 320, 480, gx, gy))
        return false;
    x = 479 - gy;
    y = 319 - gx;
    return true;
}

std::vector<int> landscapePixel(const glpix::Frame& f, int x, int y)
{
    return glpix::glPixel(f, 319 - y, 479 - x);
}

bool near(const std::vector<int>& a, const std::vector<int>& b)
{
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 40)
            return false;
    return true;
}

// The toss's coin hangs under the intro camera, 160 ahead of it and a little
// below, where the pre-match state puts it, and lands on the face its turn
// chose: 90 degrees shows heads (an H: bars left and right of the middle),
// 270 tails (a T: a bar across the top). It leaves the hand edge on, showing
// no face before the toss, turns in the air and lands face on.
TEST(DataSetScenes, TheTossCoinIsInTheIntroCameraViewAndLandsOnItsFace)
{
    inOwnProcess([] {
        DataStage s;
        ASSERT_NE(s.device, nullptr);
        scene::ISceneNode* stadium = s.addScene("stadium_alpha_day.bdae", true);
        ASSERT_NE(stadium, nullptr);
        scene::ICameraSceneNode* camera = s.introCamera(stadium);
        ASSERT_NE(camera, nullptr);
        const std::vector<int> gold{212, 160, 23}, brown{122, 62, 26};
        for (const float turn : {90.0f, 270.0f}) {
            SCOPED_TRACE(turn);
            scene::ISceneNode* coin = collada::constructScene("coin_flip.bdae", true, collada::getDefaultFactory());
            ASSERT_NE(coin, nullptr);
            SceneHelper::SetLightFlag(coin, false);
            coin->setPosition(vector3df(0, -23, -160));
            core::matrix4 m;
            m.setRotationDegrees(vector3df(0, turn, 0));
            coin->setRotation(core::quaternion(m));
            camera->addChild(coin);
            scene::ISceneNode* face = SceneHelper::FindNodeByName(coin, "coin", -1);
            ASSERT_NE(face, nullptr);
            // How squarely the coin's faces (along its x axis) look at the
            // camera: 1 face on, 0 edge on.
            auto facing = [&] {
                vector3df normal(1, 0, 0);
                face->getAbsoluteTransformation().rotateVect(normal);
                vector3df view = camera->getTarget() - camera->getAbsolutePosition();
                return std::fabs(normal.normalize().dotProduct(view.normalize()));
            };
            s.smgr->update(67);
            s.draw();
            const float atThrow = facing();
            float least = 1, most = 0;
            // Thrown, caught after 2.6 s, shown until 3 s.
            for (int i = 1; i < 42; ++i) {
                s.smgr->update(67);
                s.draw();
                if (i * 67 < 2500) {
                    least = std::min(least, facing());
                    most = std::max(most, facing());
                }
            }
            const glpix::Frame f = s.draw();
            EXPECT_LT(atThrow, 0.3f) << "a face shows as the coin is thrown";
            EXPECT_LT(least, 0.3f) << "the coin does not turn in the air";
            EXPECT_GT(most, 0.9f) << "the coin does not turn in the air";
            EXPECT_GT(facing(), 0.95f) << "the coin does not land face on";
            auto at = [&](vector3df p) {
                face->getAbsoluteTransformation().transformVect(p);
                int x = -1, y = -1;
                EXPECT_TRUE(landscape(camera, p, x, y));
                EXPECT_TRUE(x >= 0 && x < 480 && y >= 0 && y < 320) << x << "," << y;
                return landscapePixel(f, std::clamp(x, 0, 479), std::clamp(y, 0, 319));
            };
            const bool heads = turn < 180;
            EXPECT_TRUE(near(at(vector3df(0, 0, 0)), brown)) << "the mark's middle";
            EXPECT_TRUE(near(at(vector3df(0, -8.5f, 0)), gold)) << "the coin below its mark";
            EXPECT_TRUE(near(at(vector3df(0, 0, 4.5f)), heads ? brown : gold)) << "beside the middle";
            EXPECT_TRUE(near(at(vector3df(0, 5, 0)), heads ? gold : brown)) << "above the middle";
            if (::testing::Test::HasFailure())
                glpix::writePng(glpix::failurePath(heads ? "dataset_coin_heads" : "dataset_coin_tails"), f);
            coin->remove();
            coin->drop();
        }
        stadium->remove();
        stadium->drop();
    });
}

// The home team's name in each end zone reads the right way up to a camera
// behind the play that looks at that end zone, whichever way the play goes:
// a picture of four coloured quarters shows its top left quarter at the top
// left, from either end, and in its own proportions.
TEST(DataSetScenes, TheEndZoneWordmarksReadFromTheFieldAtBothEnds)
{
    inOwnProcess([] {
        DataStage s;
        ASSERT_NE(s.device, nullptr);
        video::IVideoDriver* driver = s.device->getVideoDriver();
        scene::ISceneNode* stadium = s.addScene("stadium_alpha_day.bdae", false);
        ASSERT_NE(stadium, nullptr);
        scene::ISceneNode* logo = s.smgr->getSceneNodeFromName("teamlogo", stadium);
        ASSERT_NE(logo, nullptr);
        const std::vector<int> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
        video::IImage* quarters = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(64, 32));
        ASSERT_NE(quarters, nullptr);
        for (u32 y = 0; y < 32; ++y)
            for (u32 x = 0; x < 64; ++x)
                quarters->setPixel(x, y,
                                   y < 16 ? (x < 32 ? video::SColor(255, 255, 0, 0) : video::SColor(255, 0, 255, 0))
                                          : (x < 32 ? video::SColor(255, 0, 0, 255) : video::SColor(255, 255, 255, 0)));
        SceneHelper::SetTexture(logo, driver->addTexture("wordmark_quarters", quarters));
        quarters->drop();
        // The middle of an end zone, 45.7 m from the field's centre.
        const float zone = 5029.2f;
        for (const float end : {1.0f, -1.0f}) {
            SCOPED_TRACE(end > 0 ? "the +z end zone, seen from the field" : "the -z end zone, seen from the field");
            scene::ICameraSceneNode* camera = s.smgr->addCameraSceneNode(
                nullptr, vector3df(0, 900, end * (zone - 1800)), vector3df(0, 0, end * zone));
            camera->setNearValue(100);
            camera->setFarValue(25000);
            s.smgr->setActiveCamera(camera);
            SceneHelper::SetCameraOrientationOfDevice(camera, 0);
            s.smgr->update(0);
            const glpix::Frame f = s.draw();
            // One point inside each quarter of the name's picture, with where
            // it lands on the screen.
            struct Sample
            {
                int x, y;
                std::vector<int> colour;
            };
            std::vector<Sample> samples;
            for (const float dx : {750.0f, -750.0f})
                for (const float dz : {220.0f, -220.0f}) {
                    Sample q{};
                    ASSERT_TRUE(landscape(camera, vector3df(dx, 1, end * zone + dz), q.x, q.y));
                    q.colour = landscapePixel(f, q.x, q.y);
                    samples.push_back(q);
                }
            std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.y < b.y; });
            std::sort(samples.begin(), samples.begin() + 2, [](const Sample& a, const Sample& b) { return a.x < b.x; });
            std::sort(samples.begin() + 2, samples.end(), [](const Sample& a, const Sample& b) { return a.x < b.x; });
            EXPECT_TRUE(near(samples[0].colour, red)) << "top left";
            EXPECT_TRUE(near(samples[1].colour, green)) << "top right";
            EXPECT_TRUE(near(samples[2].colour, blue)) << "bottom left";
            EXPECT_TRUE(near(samples[3].colour, yellow)) << "bottom right";
            if (::testing::Test::HasFailure())
                glpix::writePng(glpix::failurePath(end > 0 ? "dataset_wordmark_far" : "dataset_wordmark_near"), f);
        }
        {
            // From straight above, the name keeps the picture's proportions
            // (not stretched across the end zone): its top left quarter,
            // twice as wide as high, is drawn so.
            SCOPED_TRACE("the +z end zone, seen from above");
            scene::ICameraSceneNode* camera =
                s.smgr->addCameraSceneNode(nullptr, vector3df(0, 4000, zone), vector3df(0, 0, zone));
            camera->setUpVector(vector3df(0, 0, 1));
            camera->setNearValue(100);
            camera->setFarValue(25000);
            s.smgr->setActiveCamera(camera);
            s.smgr->update(0);
            const glpix::Frame f = s.draw();
            int left = f.Width, right = -1, top = f.Height, bottom = -1;
            for (int y = 0; y < f.Height; ++y)
                for (int x = 0; x < f.Width; ++x) {
                    const unsigned char* p = f.at(x, y);
                    if (p[0] > 200 && p[1] < 60 && p[2] < 60) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            ASSERT_GE(right, left) << "no top left quarter drawn";
            const float wide = static_cast<float>(right - left + 1), high = static_cast<float>(bottom - top + 1);
            EXPECT_NEAR(std::max(wide, high) / std::min(wide, high), 2.0f, 0.1f) << wide << " x " << high;
            if (::testing::Test::HasFailure())
                glpix::writePng(glpix::failurePath("dataset_wordmark_above"), f);
        }
        stadium->remove();
        stadium->drop();
    });
}

//! Where a world point lands on the landscape screen, in pixels (the centres
//! at halves); false behind the camera.
bool landscapeAt(scene::ICameraSceneNode* camera, const vector3df& p, float& x, float& y)
{
    float gx = 0, gy = 0;
    if (!demo_scene::project(camera, p, 320, 480, gx, gy))
        return false;
    x = 480.f - gy;
    y = 320.f - gx;
    return true;
}

// The coin toss is watched from the intro camera as it circles the field,
// with the home team lined up where its entrance ends: at every point of the
// loop each player stands whole on the screen (his feet above the bottom
// edge), below the toss's backdrop across the top (its bottom edge at y 104).
TEST(DataSetScenes, TheHomeTeamStandsWholeInTheIntroCameraViewAllRoundItsLoop)
{
    inOwnProcess([] {
        DataStage s;
        ASSERT_NE(s.device, nullptr);
        scene::ISceneNode* stadium = s.addScene("stadium_alpha_day.bdae", true);
        ASSERT_NE(stadium, nullptr);
        ASSERT_FALSE(stadium->getAnimators().empty());
        scene::ITimelineController* timeline = (*stadium->getAnimators().begin())->getTimelineCtrl();
        ASSERT_NE(timeline, nullptr);
        timeline->setLoop(true);
        scene::ICameraSceneNode* camera = s.introCamera(stadium);
        ASSERT_NE(camera, nullptr);
        std::vector<vector3df> feet;
        for (int n = 1; n <= 11; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "end_player%02d", n);
            scene::ISceneNode* spot = SceneHelper::FindNodeByName(stadium, name, -1);
            ASSERT_NE(spot, nullptr) << name;
            feet.push_back(spot->getAbsolutePosition());
        }
        const float backdropBottom = 104, playerHeight = 200;
        std::string outside;
        for (int t = 0; t < 20000; t += 250) {
            s.smgr->update(t ? 250.f : 0.f);
            s.draw();
            for (std::size_t k = 0; k < feet.size(); ++k)
                for (const float up : {0.f, playerHeight}) {
                    float x = -1, y = -1;
                    const bool ahead = landscapeAt(camera, feet[k] + vector3df(0, up, 0), x, y);
                    if (!ahead || x < 0 || x > 480 || y < backdropBottom || y > 320)
                        outside += " at " + std::to_string(t) + " ms player " + std::to_string(k + 1) +
                                   (up > 0 ? "'s head" : "'s feet") + " at " + std::to_string(int(x)) + "," +
                                   std::to_string(int(y)) + ";";
                }
        }
        EXPECT_EQ(outside, "");
        stadium->remove();
        stadium->drop();
    });
}

// Every yard line is drawn whole, exactly where its band lies, under the
// cameras of a match: the replay's camera as it recorded the close-up after a
// kick-off (high, off the field's middle, its look a little across the field,
// so that the lines slope by a pixel or two across the screen) and a camera
// down the middle. Along each line, every pixel whose centre lies inside the
// band is white and every one just outside it is not.
TEST(DataSetScenes, TheYardLinesAreWholeUnderTheMatchCameras)
{
    inOwnProcess([] {
        DataStage s;
        ASSERT_NE(s.device, nullptr);
        scene::ISceneNode* stadium = s.addScene("stadium_alpha_day.bdae", false);
        ASSERT_NE(stadium, nullptr);
        struct View
        {
            const char* name;
            vector3df eye, target;
        };
        const View views[] = {
            {"the replayed kick-off, at its start", {30.93f, 710.01f, 93.54f}, {29.56f, 118.64f, -1331.f}},
            {"the replayed kick-off, halfway", {123.73f, 680.05f, 685.56f}, {118.24f, 114.55f, -737.61f}},
            {"the replayed kick-off, at its end", {216.52f, 650.09f, 1277.59f}, {206.93f, 110.46f, -144.21f}},
            {"down the field's middle", {0, 650, 1277.59f}, {0, 110.46f, -144.21f}},
        };
        // The data set's field: half its width, a yard, a line's half width.
        const float halfWidth = 2438.4f, yard = 91.44f, halfLine = 15;
        for (const View& view : views) {
            SCOPED_TRACE(view.name);
            scene::ICameraSceneNode* camera = s.smgr->addCameraSceneNode(nullptr, view.eye, view.target);
            // The kick's camera, with the match's planes.
            camera->setFOV(1.427449f);
            camera->setNearValue(100);
            camera->setFarValue(18000);
            s.smgr->setActiveCamera(camera);
            SceneHelper::SetCameraOrientationOfDevice(camera, 0);
            s.smgr->update(0);
            const glpix::Frame f = s.draw();
            std::string broken;
            int lines = 0;
            // Each line's band (its far and near edge) where it meets the
            // screen's middle column, and where it runs across the screen.
            struct Band
            {
                int yards;
                float ax[2], ay[2], bx[2], by[2];
                float middle;
            };
            std::vector<Band> bands;
            for (int yards = -50; yards <= 50; yards += 5) {
                const float z = static_cast<float>(yards) * yard;
                if (z + halfLine > view.eye.Z - 100)
                    continue;
                // Clear of the side lines.
                const float x0 = -halfWidth + 100, x1 = halfWidth - 100;
                Band b{yards, {}, {}, {}, {}, 0};
                bool seen = true;
                for (int e = 0; e < 2; ++e) {
                    const float edge = z + (e ? halfLine : -halfLine);
                    seen = seen && landscapeAt(camera, vector3df(x0, 0, edge), b.ax[e], b.ay[e]) &&
                           landscapeAt(camera, vector3df(x1, 0, edge), b.bx[e], b.by[e]);
                }
                float mx = 0;
                if (seen && landscapeAt(camera, vector3df(view.eye.X, 0, z), mx, b.middle))
                    bands.push_back(b);
            }
            for (std::size_t k = 0; k < bands.size(); ++k) {
                const Band& b = bands[k];
                // The ground just beside a line is checked where no other
                // line (nor the end line beyond the last) comes near it.
                const bool apart = k > 0 && k + 1 < bands.size() && std::fabs(bands[k - 1].middle - b.middle) > 6 &&
                                   std::fabs(bands[k + 1].middle - b.middle) > 6;
                int wrong = 0, checked = 0;
                for (int x = 0; x < 480; ++x) {
                    const float cx = x + 0.5f;
                    float lo = 0, hi = 0;
                    bool inside = true;
                    for (int e = 0; e < 2; ++e) {
                        const float t = (cx - b.ax[e]) / (b.bx[e] - b.ax[e]);
                        inside = inside && t >= 0 && t <= 1;
                        const float y = b.ay[e] + t * (b.by[e] - b.ay[e]);
                        if (e == 0)
                            lo = hi = y;
                        lo = std::min(lo, y);
                        hi = std::max(hi, y);
                    }
                    if (!inside || lo < 1 || hi >= 319)
                        continue;
                    for (int y = static_cast<int>(lo) - 1; y <= static_cast<int>(hi) + 1; ++y) {
                        const float cy = y + 0.5f;
                        // A pixel whose centre lies inside the band is the
                        // line's; one whose centre lies a little outside it,
                        // the ground's.
                        const bool in = cy > lo + 0.1f && cy < hi - 0.1f;
                        const bool out = cy < lo - 0.25f || cy > hi + 0.25f;
                        if (!in && !(out && apart))
                            continue;
                        const std::vector<int> c = landscapePixel(f, x, y);
                        const bool white = c[0] > 200 && c[1] > 200 && c[2] > 200;
                        ++checked;
                        wrong += white != in;
                    }
                }
                if (checked == 0)
                    continue;
                ++lines;
                if (wrong)
                    broken += std::to_string(b.yards) + " (" + std::to_string(wrong) + " of " +
                              std::to_string(checked) + " pixels) ";
            }
            EXPECT_GE(lines, 5) << "the yard lines in view";
            EXPECT_EQ(broken, "") << "the yard lines drawn in pieces";
            if (::testing::Test::HasFailure())
                glpix::writePng(glpix::failurePath("dataset_yard_lines"), f);
            camera->remove();
        }
        stadium->remove();
        stadium->drop();
    });
}

//! The first texture of every material below the node, itself included.
std::vector<video::ITexture*> texturesBelow(scene::ISceneNode* node)
{
    std::vector<video::ITexture*> out;
    for (u32 i = 0; i < node->getMaterialCount(); ++i)
        out.push_back(node->getMaterial(i).getTexture(0));
    for (scene::ISceneNode* child : node->getChildren())
        for (video::ITexture* t : texturesBelow(child))
            out.push_back(t);
    return out;
}

// The helmet clash textures each helmet's node with a team's logo, as the
// stadium's logo is put on its node: each helmet shows its own team's, and
// the face masks keep their own colour.
TEST(DataSetScenes, EachHelmetOfTheClashWearsItsOwnLogo)
{
    inOwnProcess([] {
        DataStage s;
        ASSERT_NE(s.device, nullptr);
        video::IVideoDriver* driver = s.device->getVideoDriver();
        scene::ISceneNode* clash = collada::constructScene("helmet_headbutt.bdae", true, collada::getDefaultFactory());
        ASSERT_NE(clash, nullptr);
        video::ITexture* home = driver->getTexture("helmet_logo_hawks.tga");
        video::ITexture* away = driver->getTexture("helmet_logo_otters.tga");
        ASSERT_TRUE(home && away);
        scene::ISceneNode* left = SceneHelper::FindNodeByName(clash, "helmet_left", -1);
        scene::ISceneNode* right = SceneHelper::FindNodeByName(clash, "helmet_left01", -1);
        ASSERT_TRUE(left && right);
        SceneHelper::SetTexture(left, home);
        SceneHelper::SetTexture(right, away);
        for (const auto& [node, logo] : {std::pair{left, home}, std::pair{right, away}}) {
            const std::vector<video::ITexture*> worn = texturesBelow(node);
            ASSERT_FALSE(worn.empty()) << node->getName();
            for (video::ITexture* t : worn)
                EXPECT_EQ(t, logo) << node->getName();
        }
        for (const char* mask : {"mask_left", "mask_right"}) {
            scene::ISceneNode* m = SceneHelper::FindNodeByName(clash, mask, -1);
            ASSERT_NE(m, nullptr) << mask;
            for (video::ITexture* t : texturesBelow(m))
                EXPECT_TRUE(t != home && t != away) << mask;
        }
        clash->drop();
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
