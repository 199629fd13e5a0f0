// The player model on its scenes (the real scene files, animation set,
// animator sets, blenders and timelines, on the GL driver under Xvfb): what
// the build makes of writer-made player scenes, a root-motion clip moving
// the model by its dummy's travel, and a model whose files are missing.
// Each test runs in its own process with its own window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "../../engine/gles/GlesPixelSupport.h"
#include "../../engine/scene_gles/DemoScene.h"
#include "presentation/AnimatedModel.h"
#include "presentation/AnimatedModelCache.h"
#include "presentation/AnimatedModelScene.h"
#include "app/Application.h"
#include "ICameraSceneNode.h"
#include "presentation/ILODSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"
#include "match/GameplayManager.h"
#include "OwnProcess.h"
#include "PlayerSceneFixture.h"
#include "presentation/PlayerTextureController.h"
#include "presentation/QBXColladaFactory.h"
#include "SceneCompare.h"
#include "presentation/SceneHelper.h"
#include "TestAppFolder.h"
#include "vdrColladaScene.h"

namespace
{
using namespace vdr;
using core::vector3df;

//! A game device over a fresh application folder holding the player files,
//! a yellow player texture and "shadow.tga".
struct Stage
{
    // Without files the folder stays empty, but the device and camera are still made, so a test
    // can run a model that finds nothing to load.
    explicit Stage(bool withFiles = true)
    {
        if (withFiles) {
            playerscene::writeAll([this](const char* name, const std::vector<uint8_t>& bytes) {
                folder.write(name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
            });
            // The colour is 240, 224, 32 in decimal, the values that yellowAt looks for.
            convert("-size 16x16 xc:'#f0e020' PNG32:" + folder.path("player.png"));
            convert("-size 16x16 xc:'#00000000' " + folder.path("shadow.tga"));
        }
        device = glpix::gameDevice();
        // Leaves the scene manager and camera null, so each test checks the device before going
        // on.
        if (!device)
            return;
        Application::GetInstance()->m_device = device;
        smgr = device->getSceneManager();
        // The camera looks along x from the side, so travel along z crosses the picture and can be
        // seen in its pixels.
        camera = smgr->addCameraSceneNode(nullptr, vector3df(600, 90, 50), vector3df(0, 90, 50));
        smgr->setActiveCamera(camera);
    }
    ~Stage()
    {
        // Cleared before the device is dropped, so the application does not keep a dead pointer.
        // The folder is a member and is removed after this body, when the device has let go of its
        // files.
        Application::GetInstance()->m_device = nullptr;
        if (device)
            device->drop();
    }
    // Runs ImageMagick. A failed assertion just leaves this function, so the constructor carries
    // on, but the test is marked as failed.
    static void convert(const std::string& args)
    {
        const std::string cmd = "convert " + args;
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    //! One match frame of the model: its update, the scene's, root motion.
    void frame(AnimatedModel& model, vector3df& position, int dt = 20)
    {
        // The order matters: the model prepares its animation, the scene update poses the nodes,
        // and Animate then reads the dummy's travel and moves the position, which is written to
        // the node last.
        ++frameNo;
        const MatchClock now{dt, static_cast<uint32_t>(dt), frameNo, 1000 + frameNo * 20};
        model.Update(now);
        sceneTime += static_cast<f32>(dt);
        smgr->update(static_cast<f32>(dt));
        model.Animate(position, now);
        model.SetNodePosition(position);
    }

    void draw()
    {
        device->getVideoDriver()->beginScene(true, true, video::SColor(255, 40, 40, 40));
        smgr->drawAll();
        // Read before endScene, while the finished picture is still in the buffer that was drawn.
        picture = glpix::readFrame();
        device->getVideoDriver()->endScene();
    }
    //! Whether the colour at the world point is the player's yellow.
    bool yellowAt(const vector3df& p) const
    {
        int x = -1, y = -1;
        // A point that cannot be projected or falls outside the picture counts as not yellow, so a
        // negative check also passes for a point out of view.
        if (!demo_scene::project(camera, p, picture.Width, picture.Height, x, y) || x < 0 || y < 0 ||
            x >= picture.Width || y >= picture.Height)
            return false;
        const std::vector<int> c = glpix::glPixel(picture, x, y);
        // Allows 16 steps around 240 and 224, and up to 48 for the blue of 32. The background of
        // 40, 40, 40 fails on red already.
        return std::abs(c[0] - 240) <= 16 && std::abs(c[1] - 224) <= 16 && c[2] <= 48;
    }

    TestAppFolder folder;
    VideruroDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    scene::ICameraSceneNode* camera = nullptr;
    glpix::Frame picture;
    uint32_t frameNo = 0;
    f32 sceneTime = 0;
};

// The cast is unchecked, and a null result stays null, so the tests check it before use.
AnimatedModelScene* scenesOf(AnimatedModel& model)
{
    return static_cast<AnimatedModelScene*>(model.GetChannels());
}

TEST(PlayerSceneBinding, BuildsThreeCleanLevelsWithDummiesShadowAndBoundJerseys)
{
    inOwnProcess([] {
        // Has to run before SetNumber is used, since the table decides which cells the digits come
        // from.
        playerscene::setNumberTable();
        Stage s;
        ASSERT_NE(s.device, nullptr);
        AnimatedModel model;
        model.Init(AnimatedModel::REF_ID_FAT);
        AnimatedModelScene* scenes = scenesOf(model);
        ASSERT_NE(scenes, nullptr);
        EXPECT_EQ(model.GetBodyType(), AnimatedModel::REF_ID_FAT);
        EXPECT_EQ(collada::getAnimationLibraryCount(scenes->GetAnimationSet()), AnimatedModelScene::LIBRARIES);

        // The level node holds the three scenes and the shadow, nothing else.
        DynamicLODSceneNode* lod = scenes->GetLODNode();
        ASSERT_NE(lod, nullptr);
        EXPECT_EQ(lod->getChildren().size(), 4u);
        ASSERT_NE(scenes->GetShadow(), nullptr);
        EXPECT_STREQ(scenes->GetShadow()->getName(), "Shadow");
        EXPECT_EQ(scenes->GetShadow()->getMaterial(0).MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);

        for (int level = 0; level < AnimatedModelScene::LEVELS; ++level) {
            scene::ISceneNode* root = scenes->GetLevelScene(level);
            ASSERT_NE(root, nullptr) << level;
            EXPECT_EQ(root->getParent(), lod);
            // The scene file has such a node; the build must have removed it from each level.
            EXPECT_EQ(SceneHelper::FindNodeByName(root, "Hip_PIVOT", -1), nullptr) << "pivots cleaned";
            EXPECT_EQ(scenes->m_dummyRoot[root], SceneHelper::FindNodeByName(root, "Dummy01", -1));
            // Needed besides the comparison above, which would also hold if both sides were null.
            EXPECT_NE(scenes->m_dummyRoot[root], nullptr);
            EXPECT_NE(scenes->m_dummyBall[root], nullptr);
            EXPECT_NE(scenes->m_dummyFront[root], nullptr);
            EXPECT_NE(scenes->m_dummyBack[root], nullptr);
            EXPECT_EQ(root->getAnimators().size(), 1u) << "the blender is the only animator";
            video::SMaterial* material = nullptr;
            video::ITexture* texture = nullptr;
            ASSERT_TRUE(collada::getFirstMaterial(root, material, texture));
            EXPECT_EQ(material->MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
            EXPECT_FALSE(material->getFlag(video::EMF_LIGHTING));
            // The factory bound the level's skin: numbers reach its coordinates.
            ASSERT_TRUE(scenes->GetTextureController(level)->IsActive()) << level;
        }

        // One timeline per channel for the three levels.
        scene::ITimelineController* mainTl = scenes->GetTimeline(AnimatedModel::BLENDER_MAIN);
        // The main and previous channels need separate timelines, so that a blend can keep the old
        // clip running while the new one starts.
        ASSERT_NE(mainTl, nullptr);
        EXPECT_NE(mainTl, scenes->GetTimeline(AnimatedModel::BLENDER_PREVIOUS));
        EXPECT_TRUE(mainTl->getLoop());

        model.SetNumber(42);
        model.SetSkin(2);
        for (int level = 0; level < AnimatedModelScene::LEVELS; ++level) {
            const PlayerTextureController* c = scenes->GetTextureController(level);
            // With the test's number table, 42 puts the first quad at cell 9 and the second at
            // cell 5. Each level has its own coordinates, so all three are checked.
            EXPECT_NEAR(c->GetQuad(0).corners[0]->X, 9 * PlayerTextureController::CELL_W, 1e-6f);
            EXPECT_NEAR(c->GetQuad(1).corners[0]->X, 5 * PlayerTextureController::CELL_W, 1e-6f);
            EXPECT_EQ(c->GetSkin(), 2);
            // Skin 2 moves the v coordinate by one SKIN_DV from 0.05.
            EXPECT_NEAR(c->GetUV()[0].Y, 0.05f - PlayerTextureController::SKIN_DV, 1e-6f);
        }
    });
}

//! A level scene built straight from its file through the steps of a
//! model's level: the skin bound to the controller, pivots cleaned, lighting
//! off, the first material's type, a place under a level node and a blender
//! of three animator sets over the set.
scene::ISceneNode* freshLevel(const char* file, PlayerTextureController& controller, DynamicLODSceneNode& lod,
                              float distance, collada::CAnimationSet* set)
{
    // The factory hands the controller to the skin while the scene is being built, so it has to
    // exist before constructScene.
    QBXColladaFactory factory(&controller);
    scene::ISceneNode* root = collada::constructScene(file, false, factory.getFactory());
    if (!root)
        return nullptr;
    // Follows the same steps as a model's level, because the result is compared node by node; a
    // step left out here would show as a difference.
    SceneHelper::CleanNode(root);
    SceneHelper::SetLightFlag(root, false);
    SceneHelper::SetColladaMaterialType(root, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
    lod.AddLOD(root, distance);
    // The level node keeps the scene alive from here on, so the returned pointer is valid as long
    // as that node is.
    root->drop();
    scene::ISceneNodeAnimator* blender = collada::createBlender();
    // One animator set per channel, all three over the same animation set. The blender takes its
    // own reference, so the local one is dropped.
    for (int channel = 0; channel < 3; ++channel) {
        scene::ISceneNodeAnimator* animators = collada::createAnimatorSet(set);
        collada::addBlendedAnimator(blender, animators);
        animators->drop();
    }
    // Comes after the three sets are in, since the blender is compiled over what it holds.
    collada::compileBlender(blender);
    root->addAnimator(blender);
    blender->drop();
    return root;
}

TEST(PlayerSceneBinding, EveryModelsLevelsEqualTheirFilesBuiltAfreshAndAreItsOwn)
{
    inOwnProcess([] {
        playerscene::setNumberTable();
        Stage s;
        ASSERT_NE(s.device, nullptr);
        for (AnimatedModel::REF_ID body : {AnimatedModel::REF_ID_MID, AnimatedModel::REF_ID_FAT}) {
            // Two models of one body, so that anything shared between them would show up when the
            // first is changed.
            AnimatedModel first, second;
            first.Init(body);
            second.Init(body);
            AnimatedModelScene* scenes = scenesOf(second);
            // Not attached to the scene: it just holds the fresh levels as a reference, and the
            // test releases it itself.
            auto* lod =
                new DynamicLODSceneNode(-1, vector3df(0, 0, 0), core::quaternion(0, 0, 0, 1), vector3df(1, 1, 1));
            PlayerTextureController controllers[AnimatedModelScene::LEVELS];
            scene::ISceneNode* fresh[AnimatedModelScene::LEVELS] = {};
            for (int level = 0; level < AnimatedModelScene::LEVELS; ++level) {
                // The table lists the levels of one body after the other: with three levels, a
                // body of value 1 uses entries 3 to 5.
                const char* file = AnimatedModelScene::s_modelsFilename[body * AnimatedModelScene::LEVELS + level];
                fresh[level] = freshLevel(file, controllers[level], *lod,
                                          static_cast<float>(AnimatedModelScene::s_modelsDistLOD[level]),
                                          scenes->GetAnimationSet());
                ASSERT_NE(fresh[level], nullptr) << file;
                scene::ISceneNode* root = scenes->GetLevelScene(level);
                ASSERT_NE(root, scenesOf(first)->GetLevelScene(level));
                scene_compare::expectSameTree(root, fresh[level]);

                // The jersey of each model is its own.
                const PlayerTextureController* c = scenes->GetTextureController(level);
                // Stops the test on a mismatch, because the comparison below reads that many
                // coordinates from both arrays.
                ASSERT_EQ(c->GetVertexCount(), controllers[level].GetVertexCount()) << file;
                // Compares byte by byte without tolerance: both sides come from the same file by
                // the same steps.
                EXPECT_EQ(std::memcmp(c->GetUV(), controllers[level].GetUV(),
                                      sizeof(core::vector2df) * static_cast<size_t>(c->GetVertexCount())),
                          0)
                    << file;
                EXPECT_NE(c->GetUV(), scenesOf(first)->GetTextureController(level)->GetUV());
            }
            // Another model's number, skin and texture leave this one as built.
            first.SetNumber(42);
            first.SetSkin(3);
            // The last of three changes made to the first model. The second is then compared with
            // its files again, and shared vertices or materials would break the match.
            scenesOf(first)->SetTexture(nullptr);
            for (int level = 0; level < AnimatedModelScene::LEVELS; ++level)
                scene_compare::expectSameTree(scenes->GetLevelScene(level), fresh[level]);
            // Takes the fresh levels out before the node that held them is released.
            lod->removeAll();
            lod->drop();
        }
    });
}

TEST(PlayerSceneOnGLES, RootMotionClipMovesTheModelByItsDummysTravel)
{
    inOwnProcess([] {
        playerscene::setNumberTable();
        Stage s;
        ASSERT_NE(s.device, nullptr);
        AnimatedModel model;
        model.Init(AnimatedModel::REF_ID_MID);
        model.SetParentNode(s.smgr->getRootSceneNode());
        vector3df position(0, 0, 0);

        // A first frame without time gives the model its pose while leaving it at the origin.
        s.frame(model, position, 0);
        s.draw();
        // The body covers z from about -40 to 40 at the start, so -20 is yellow and 80 is
        // background.
        EXPECT_TRUE(s.yellowAt(vector3df(0, 90, -20)));
        EXPECT_FALSE(s.yellowAt(vector3df(0, 90, 80)));

        // Clip 0 of library 0 (already playing since the first update),
        // restarted once with root motion: "Dummy01" travels 100 cm along z.
        model.m_forceApply = true;
        ASSERT_TRUE(model.SetAnim(AnimRequest(0x0000).Priority(5).RootMotion(true)));
        // 70 frames of 20 ms are 1.4 s, long enough for the clip to reach its end.
        for (int i = 0; i < 70; ++i)
            s.frame(model, position);
        EXPECT_NEAR(position.Z, 100.0f, 1.0f);
        EXPECT_NEAR(position.X, 0.0f, 0.01f);
        // Compared exactly, as root motion must leave the height alone, while x and z allow for
        // rounding.
        EXPECT_EQ(position.Y, 0.0f);
        // Checked first so that the comparison after it cannot pass with null on both sides.
        ASSERT_NE(scenesOf(model)->GetLODNode()->GetCurrentModel(), nullptr);
        EXPECT_EQ(scenesOf(model)->GetLODNode()->GetCurrentModel(), scenesOf(model)->GetLevelScene(2))
            << "50 cm along the field: the nearest level";

        // The body is drawn where root motion took it: the board's far end
        // is now at z 140, its near end past z 60.
        s.draw();
        // After the move by 100 the point at 130 is inside the body and the old point at -20 is
        // background, which shows that the drawn nodes followed the position.
        EXPECT_TRUE(s.yellowAt(vector3df(0, 90, 130)));
        EXPECT_FALSE(s.yellowAt(vector3df(0, 90, -20)));
        // Saves the picture just for a failed run, since the pixel checks say little without it.
        if (::testing::Test::HasFailure())
            glpix::writePng(glpix::failurePath("player_scene_root_motion"), s.picture);

        // The clip has ended without looping: the priority window is open.
        EXPECT_EQ(model.GetCurrentPriority(), 0);
    });
}

TEST(PlayerSceneBinding, MissingFilesLeaveAModelThatRunsAndDrawsNothing)
{
    inOwnProcess([] {
        Stage s(false);
        ASSERT_NE(s.device, nullptr);
        AnimatedModel model;
        model.Init(AnimatedModel::REF_ID_MID);
        model.SetParentNode(s.smgr->getRootSceneNode());
        AnimatedModelScene* scenes = scenesOf(model);
        ASSERT_NE(scenes, nullptr);
        EXPECT_EQ(scenes->GetLevelScene(0), nullptr);
        vector3df position(5, 0, 5);
        // Asks for a loop, root motion and a blend at once, so each of these paths runs without a
        // scene behind it.
        ASSERT_TRUE(model.SetAnim(AnimRequest(0x0103).Priority(5).Loop(true).RootMotion(true).BlendMs(200)));
        for (int i = 0; i < 5; ++i)
            s.frame(model, position);
        // There are no level scenes to write the number to, and the call must simply get through.
        model.SetNumber(7);
        // Without a dummy there is no travel, so root motion must leave the position exactly as it
        // was.
        EXPECT_EQ(position, vector3df(5, 0, 5));
        EXPECT_EQ(model.GetDummyPosition(IPlayerModel::DUMMY_HAND), vector3df(5, 0, 5)) << "the model's own place";
        // No pixel is checked; drawing just has to finish with no level present.
        s.draw();
    });
}
} // namespace

namespace
{
TEST(AnimatedModelCacheTest, HandsOutEachPoolInOrderAndResetHidesWhatWasHandedOut)
{
    inOwnProcess([] {
        Stage s;
        ASSERT_NE(s.device, nullptr);
        // Two models in the middle pool and one in the heavy pool.
        AnimatedModelCache cache(2, 1);
        AnimatedModel* first = cache.GetNextModel(AnimatedModel::REF_ID_MID);
        // Both ways of asking take from the same pool, so this is the second and last model and
        // not the first again.
        AnimatedModel* second = cache.GetNextMidModel();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        // An empty pool answers with null, so callers have to check the result.
        EXPECT_EQ(cache.GetNextModel(AnimatedModel::REF_ID_MID), nullptr) << "the pool is used up";
        AnimatedModel* heavy = cache.GetNextFatModel();
        ASSERT_NE(heavy, nullptr);
        EXPECT_EQ(cache.GetNextFatModel(), nullptr);

        // The loading phase: each model built for its pool, then the reset.
        first->Init(AnimatedModel::REF_ID_MID);
        second->Init(AnimatedModel::REF_ID_MID);
        heavy->Init(AnimatedModel::REF_ID_FAT);
        for (AnimatedModel* m : {first, second, heavy})
            ASSERT_TRUE(scenesOf(*m)->GetLODNode()->isVisible());
        // Hides the models and starts both pools from the front again. The level nodes are visible
        // before this, as checked above, so the change is the reset's doing.
        cache.ResetCache();
        for (AnimatedModel* m : {first, second, heavy})
            EXPECT_FALSE(scenesOf(*m)->GetLODNode()->isVisible());
        // The same objects come back in the same order, so a pointer kept from before the reset
        // now refers to a model that may be handed to someone else.
        EXPECT_EQ(cache.GetNextModel(AnimatedModel::REF_ID_MID), first);
        EXPECT_EQ(cache.GetNextModel(AnimatedModel::REF_ID_FAT), heavy);
        // The reset does not undo Init: the model keeps its body type and can be used again
        // without being rebuilt.
        EXPECT_EQ(heavy->GetBodyType(), AnimatedModel::REF_ID_FAT);
    });
}
} // namespace
