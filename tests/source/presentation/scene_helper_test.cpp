// The scene helpers over plain node trees: searches, pivot clean-up, the tree
// setters, type names and the device-orientation turn of a projection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "CNullDriver.h"
#include "CSceneManager.h"
#include "presentation/Camera.h"
#include "ICameraSceneNode.h"
#include "presentation/SceneHelper.h"
#include "SceneNodeFixture.h"

using namespace vdr;
using scenefx::addTyped;
using scenefx::TypedNode;

namespace
{
TEST(SceneHelper, FindNodeByNameLimitsTheDepthAndTakesTheFirstInOrder)
{
    TypedNode root("root");
    TypedNode* a = addTyped(&root, "a");
    TypedNode* deep = addTyped(a, "x");
    TypedNode* x = addTyped(&root, "x");
    addTyped(x, "y");

    EXPECT_EQ(SceneHelper::FindNodeByName(&root, "root", 0), &root);
    EXPECT_EQ(SceneHelper::FindNodeByName(&root, "a", 0), nullptr);
    EXPECT_EQ(SceneHelper::FindNodeByName(&root, "x", 1), x) << "depth 1 does not reach a's child";
    EXPECT_EQ(SceneHelper::FindNodeByName(&root, "x", -1), deep) << "an earlier child's subtree wins";
    EXPECT_EQ(SceneHelper::FindNodeByName(&root, "X", -1), nullptr) << "case-sensitive";
    EXPECT_EQ(SceneHelper::FindNodeByName(&root, nullptr, -1), nullptr);
    EXPECT_EQ(SceneHelper::FindNodeByName(nullptr, "x", -1), nullptr);

    // Several names in one walk find what one search each finds.
    const char* const names[] = {"y", "x", "X", nullptr, "root", "x"};
    scene::ISceneNode* found[6];
    SceneHelper::FindNodesByName(&root, names, 6, found);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(found[i], SceneHelper::FindNodeByName(&root, names[i], -1)) << i;
    SceneHelper::FindNodesByName(nullptr, names, 6, found);
    EXPECT_EQ(found[1], nullptr);

    EXPECT_TRUE(SceneHelper::IsNodeChildOf(&root, deep));
    EXPECT_FALSE(SceneHelper::IsNodeChildOf(&root, &root));
    EXPECT_FALSE(SceneHelper::IsNodeChildOf(x, deep));
}

TEST(SceneHelper, CleanNodeRemovesChildlessPivotsBottomUp)
{
    TypedNode root("root");
    TypedNode* outer = addTyped(&root, "Bip_PIVOT");
    TypedNode* inner = addTyped(outer, "Hand_PIVOT");
    addTyped(inner, "mesh", scene::ESNT_COLLADA_MESH);
    TypedNode* lone = addTyped(&root, "A_PIVOT");
    addTyped(lone, "B_PIVOT");
    addTyped(&root, "C_PIVOT"); // removed right after its removed neighbour
    addTyped(&root, "not_pivot");

    SceneHelper::CleanNode(&root);
    EXPECT_EQ(SceneHelper::FindNodeByName(&root, "Bip_PIVOT", -1), outer);
    EXPECT_EQ(SceneHelper::FindNodeByName(&root, "Hand_PIVOT", -1), inner);
    EXPECT_EQ(SceneHelper::FindNodeByName(&root, "A_PIVOT", -1), nullptr);
    EXPECT_EQ(SceneHelper::FindNodeByName(&root, "B_PIVOT", -1), nullptr);
    EXPECT_EQ(SceneHelper::FindNodeByName(&root, "C_PIVOT", -1), nullptr);
    EXPECT_NE(SceneHelper::FindNodeByName(&root, "not_pivot", -1), nullptr);
}

TEST(SceneHelper, TypeNames)
{
    EXPECT_STREQ(GetType(scene::ESNT_COLLADA_MESH), "COLLADA_MESH");
    EXPECT_STREQ(GetType(static_cast<scene::ESCENE_NODE_TYPE>(MAKE_VDR_ID('c', 'a', 'm', 'M'))), "CAMERA_MAYA");
    EXPECT_STREQ(GetType(scene::ESNT_ANY), "ANY");
    EXPECT_EQ(GetType(scene::ESNT_COLLADA_FORCE), nullptr);
    EXPECT_EQ(GetType(static_cast<scene::ESCENE_NODE_TYPE>(0)), nullptr);
}

//! The game's window: the portrait 320 x 480 render target, seen turned.
struct PortraitScene
{
    PortraitScene()
        : driver(new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(320, 480))),
          smgr(new (EMH_DEFAULT) scene::CSceneManager(driver, nullptr, nullptr))
    {}
    ~PortraitScene()
    {
        smgr->drop();
        driver->drop();
    }
    video::CNullDriver* driver;
    scene::CSceneManager* smgr;
};

//! Where a world point lands in the portrait frame, in pixels.
core::vector2df portraitPixel(scene::ICameraSceneNode* camera, const core::vector3df& p)
{
    camera->OnRegisterSceneNode();
    f32 v[4] = {p.X, p.Y, p.Z, 1.0f};
    (camera->getProjectionMatrix() * camera->getViewMatrix()).multiplyWith1x4Matrix(v);
    return core::vector2df(160.0f + 160.0f * v[0] / v[3], 240.0f - 240.0f * v[1] / v[3]);
}

// On the landscape screen, a square facing the camera is as wide as it is
// tall, for either orientation, for the match camera's widened angle as for
// a scene file's: the turned picture takes the landscape's aspect, not the
// portrait target's (which made it two and a quarter times as wide).
TEST(SceneHelper, DeviceOrientationKeepsASquareSquareOnTheLandscapeScreen)
{
    PortraitScene s;
    for (const float fov : {Camera::FovFromDegrees(25.0f), 0.73f})
        for (const int orientation : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "fov " << fov << " orientation " << orientation);
            scene::ICameraSceneNode* camera =
                s.smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -1000), core::vector3df(0, 0, 0));
            camera->setFOV(fov);
            SceneHelper::SetCameraOrientationOfDevice(camera, orientation);
            EXPECT_FLOAT_EQ(camera->getAspectRatio(), 1.5f);
            // The landscape screen's x runs along the portrait frame's y.
            const core::vector2df a = portraitPixel(camera, core::vector3df(-100, -100, 0));
            const core::vector2df b = portraitPixel(camera, core::vector3df(100, 100, 0));
            const f32 across = std::fabs(b.Y - a.Y), down = std::fabs(b.X - a.X);
            EXPECT_GT(down, 10.0f);
            EXPECT_NEAR(across / down, 1.0f, 0.01f) << across << " x " << down << " pixels";
            // The picture's vertical angle is the camera's own.
            const f32 tall = 320.0f * 100.0f / (1000.0f * std::tan(fov / 2));
            EXPECT_NEAR(down, tall, 0.5f);
            camera->remove();
        }
}

TEST(SceneHelper, DeviceOrientationTurnsTheProjectionAQuarterTurn)
{
    PortraitScene s;
    scene::ICameraSceneNode* camera = s.smgr->addCameraSceneNode();
    // A camera already in the landscape's aspect keeps its projection.
    camera->setAspectRatio(1.5f);
    core::matrix4 identity;
    camera->setProjectionMatrix(identity, false);
    SceneHelper::SetCameraOrientationOfDevice(camera, 1);
    const core::matrix4 turned = camera->getProjectionMatrix();
    EXPECT_FLOAT_EQ(turned[1], 1.0f);
    EXPECT_FLOAT_EQ(turned[4], -1.0f);
    EXPECT_NEAR(turned[0], 0.0f, 1e-7);

    // Twice is a half turn; orientation 0 turns the other way.
    SceneHelper::SetCameraOrientationOfDevice(camera, 1);
    EXPECT_NEAR(camera->getProjectionMatrix()[0], -1.0f, 1e-6);
    SceneHelper::SetCameraOrientationOfDevice(camera, 0);
    SceneHelper::SetCameraOrientationOfDevice(camera, 0);
    EXPECT_NEAR(camera->getProjectionMatrix()[0], 1.0f, 1e-6);
    EXPECT_NEAR(camera->getProjectionMatrix()[1], 0.0f, 1e-6);

    SceneHelper::SetCameraOrientationOfDevice(nullptr, 1);
}

TEST(SceneHelper, TreeSettersReachEveryNode)
{
    TypedNode root("root");
    TypedNode* a = addTyped(&root, "a");
    TypedNode* b = addTyped(a, "b");
    SceneHelper::SetStaticFlag(&root, true);
    EXPECT_TRUE(root.GetOption(scene::ESNO_STATIC));
    EXPECT_TRUE(b->GetOption(scene::ESNO_STATIC));
    SceneHelper::SetStaticFlag(a, false);
    EXPECT_FALSE(b->GetOption(scene::ESNO_STATIC));
    EXPECT_TRUE(root.GetOption(scene::ESNO_STATIC));
}
} // namespace
