// Level-of-detail nodes: the choice by distance along the field or in 3D, the
// pin, the bounding box of the version added last.
#include <gtest/gtest.h>

#include "ICameraSceneNode.h"
#include "presentation/ILODSceneNode.h"
#include "SceneNodeFixture.h"

using namespace vdr;
using scenefx::addTyped;
using scenefx::TypedNode;

namespace
{
// A level node with three versions under the root and a camera that the tests move. The distances
// go in from the largest to the smallest, so the choice cannot simply rely on ascending insertion.
struct LODFixture : public ::testing::Test
{
    LODFixture()
    {
        camera = h.smgr->addCameraSceneNode();
        h.smgr->setActiveCamera(camera);
        node = new DynamicLODSceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1, 1, 1));
        h.smgr->getRootSceneNode()->addChild(node);
        // The parent now holds a reference, so the one from new is given up; the versions below
        // are handled the same way.
        node->drop();
        for (int i = 0; i < 3; ++i) {
            versions[i] = new TypedNode("version");
            node->AddLOD(versions[i], KEYS[i]);
            versions[i]->drop();
        }
    }
    // The pin is static and so shared by all level nodes. It is removed here even after a failed
    // test, or the next one would start pinned.
    ~LODFixture() override { ILODSceneNode::FixLODTo(-1); }

    //! The index of the version shown after a choice with the camera at (x, 0, z).
    int shownAt(float x, float z)
    {
        camera->setPosition(core::vector3df(x, 0, z));
        node->ComputeLOD(0);
        // Finds the version by pointer; -1 means that the node shows none of the three, as after a
        // replacement.
        for (int i = 0; i < 3; ++i)
            if (node->GetCurrentModel() == versions[i]) {
                EXPECT_TRUE(versions[i]->isVisible());
                return i;
            }
        return -1;
    }

    static constexpr float KEYS[3] = {1000000.0f, 850.0f, 300.0f};
    scenefx::SceneManagerHolder h;
    scene::ICameraSceneNode* camera;
    DynamicLODSceneNode* node;
    TypedNode* versions[3];
};

TEST_F(LODFixture, ChoosesTheFirstKeyNotBelowTheDistanceAlongTheField)
{
    EXPECT_EQ(node->GetCurrentModel(), nullptr) << "nothing shown before the first choice";
    EXPECT_FALSE(versions[2]->isVisible());
    struct Case
    {
        float x, z;
        int shown;
    };
    // The absolute distance is cut to whole units: -300.9 becomes 300 and still fits the key 300,
    // while 301 moves on to 850. In the last case x is 5000 but just the 10 along z counts.
    const Case cases[] = {
        {0, 300, 2}, {0, 301, 1}, {0, -300.9f, 2}, {0, 850, 1}, {0, 851, 0}, {0, 10000, 0}, {5000, 10, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shownAt(c.x, c.z), c.shown) << c.x << "," << c.z;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(versions[i]->isVisible(), i == c.shown);
    }
}

TEST_F(LODFixture, ThePinHoldsAndAMissingPinnedKeyFallsBackToTheAutomaticChoice)
{
    ILODSceneNode::FixLODTo(300);
    EXPECT_EQ(shownAt(0, 5000), 2);
    // No version has the key 123, so 5000 is looked up as usual and lands on the version with key
    // 1000000.
    ILODSceneNode::FixLODTo(123);
    EXPECT_EQ(shownAt(0, 5000), 0);
    ILODSceneNode::FixLODTo(-1);
    EXPECT_EQ(shownAt(0, 400), 1);
}

TEST_F(LODFixture, NoActiveCameraKeepsTheChoice)
{
    EXPECT_EQ(shownAt(0, 10), 2);
    // Without a camera there is no distance, so the earlier choice must survive even though the
    // old camera has moved far away.
    h.smgr->setActiveCamera(nullptr);
    EXPECT_EQ(shownAt(0, 5000), 2);
}

TEST_F(LODFixture, AnEqualKeyReplacesTheEntryAndKeepsTheOldChild)
{
    TypedNode* again = new TypedNode("again");
    // The key 300 is already taken by versions[2]. The new version takes over the entry, while the
    // old one stays a hidden child of the node.
    node->AddLOD(again, 300.0f);
    again->drop();
    camera->setPosition(core::vector3df(0, 0, 10));
    node->ComputeLOD(0);
    EXPECT_EQ(node->GetCurrentModel(), again);
    EXPECT_EQ(versions[2]->getParent(), node);
    EXPECT_FALSE(versions[2]->isVisible());
}

TEST(StaticLOD, UsesTheFullDistanceAndIgnoresThePin)
{
    scenefx::SceneManagerHolder h;
    scene::ICameraSceneNode* camera = h.smgr->addCameraSceneNode();
    h.smgr->setActiveCamera(camera);
    StaticLODSceneNode* node =
        new StaticLODSceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1, 1, 1));
    h.smgr->getRootSceneNode()->addChild(node);
    node->drop();
    TypedNode* nearV = new TypedNode("near");
    TypedNode* farV = new TypedNode("far");
    node->AddLOD(nearV, 300);
    node->AddLOD(farV, 1000000);
    nearV->drop();
    farV->drop();
    // This pin would select the near version if the static node looked at it.
    ILODSceneNode::FixLODTo(300);
    // The camera is far away along x alone. A choice by z would see a distance of 0 and take the
    // near version.
    camera->setPosition(core::vector3df(5000, 0, 0));
    // The static node makes its choice while registering, so no call of ComputeLOD is needed.
    node->OnRegisterSceneNode();
    EXPECT_EQ(node->GetCurrentModel(), farV);
    ILODSceneNode::FixLODTo(-1);
}

TEST(LODBox, TheBoxDescribesTheVersionAddedLastRelativeToItsRoot)
{
    DynamicLODSceneNode* node =
        new DynamicLODSceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1, 1, 1));
    EXPECT_EQ(node->getBoundingBox().MinEdge, core::vector3df(-1, -1, -1));
    TypedNode* root = new TypedNode("root", scene::ESNT_COLLADA_ROOT);
    addTyped(root, "m1", scene::ESNT_COLLADA_MESH, core::aabbox3df(-10, 0, -5, 10, 180, 5));
    TypedNode* plain = addTyped(root, "bone", scene::ESNT_COLLADA_NODE);
    addTyped(plain, "m2", scene::ESNT_COLLADA_MESH, core::aabbox3df(0, -3, 0, 40, 20, 8));
    // The camera's large box must be left out; the two meshes count, including the one below a
    // plain node.
    addTyped(root, "cam", scene::ESNT_COLLADA_CAMERA, core::aabbox3df(-900, -900, -900, 900, 900, 900));
    root->setPosition(core::vector3df(100, 0, 0));
    // The absolute positions have to be current before AddLOD, which measures the box at that
    // moment.
    root->updateAbsolutePosition(true);
    node->AddLOD(root, 300);
    root->drop();
    // The union of the two mesh boxes, with -3 coming from the nested one. The root's shift by 100
    // must not show, or x would start at 90.
    EXPECT_EQ(node->getBoundingBox().MinEdge, core::vector3df(-10, -3, -5));
    EXPECT_EQ(node->getBoundingBox().MaxEdge, core::vector3df(40, 180, 8));
    node->drop();
}
} // namespace
