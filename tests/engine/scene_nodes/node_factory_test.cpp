// The default scene-node factory: its eighteen names and what each makes.

#include <gtest/gtest.h>

#include <string>

#include "CNullDriver.h"
#include "CSceneManager.h"
#include "ISceneNodeFactory.h"

using namespace vdr;
using namespace vdr::scene;

// Only the driver and the manager belong to this test. The nodes it creates hang in the manager's
// scene graph.
TEST(DefaultSceneNodeFactory, EighteenNamesAndWhatTheManagerMakesOfThem)
{
    video::CNullDriver* driver = new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(320, 480));
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);
    ISceneNodeFactory* f = smgr->getDefaultSceneNodeFactory();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->getCreatableSceneNodeTypeCount(), 18u);

    struct Case
    {
        const c8* name;
        ESCENE_NODE_TYPE code;
        ESCENE_NODE_TYPE made; // ESNT_ANY: null
    };
    // Rows stand in the factory's index order. The names text, waterSurface and shadowVolume are
    // listed by the factory yet create nothing, and cameraMaya and cameraFPS both yield the plain
    // ESNT_CAMERA type, so a node's type does not always lead back to the name that made it.
    const Case cases[] = {
        {"cube", ESNT_CUBE, ESNT_CUBE},
        {"sphere", ESNT_SPHERE, ESNT_SPHERE},
        {"text", ESNT_TEXT, ESNT_ANY},
        {"waterSurface", ESNT_WATER_SURFACE, ESNT_ANY},
        {"terrain", ESNT_TERRAIN, ESNT_TERRAIN},
        {"skyBox", ESNT_SKY_BOX, ESNT_SKY_BOX},
        {"shadowVolume", ESNT_SHADOW_VOLUME, ESNT_ANY},
        {"octTree", ESNT_OCT_TREE, ESNT_OCT_TREE},
        {"mesh", ESNT_MESH, ESNT_MESH},
        {"light", ESNT_LIGHT, ESNT_LIGHT},
        {"empty", ESNT_EMPTY, ESNT_EMPTY},
        {"dummyTransformation", ESNT_DUMMY_TRANSFORMATION, ESNT_DUMMY_TRANSFORMATION},
        {"camera", ESNT_CAMERA, ESNT_CAMERA},
        {"billBoard", ESNT_BILLBOARD, ESNT_BILLBOARD},
        {"animatedMesh", ESNT_ANIMATED_MESH, ESNT_ANIMATED_MESH},
        {"particleSystem", ESNT_PARTICLE_SYSTEM, ESNT_PARTICLE_SYSTEM},
        {"cameraMaya", ESNT_CAMERA_MAYA, ESNT_CAMERA},
        {"cameraFPS", ESNT_CAMERA_FPS, ESNT_CAMERA},
    };
    ISceneNode* parent = smgr->addEmptySceneNode();
    for (u32 i = 0; i < 18; ++i) {
        const Case& c = cases[i];
        // The name lookup is overloaded: i asks by position and c.code by node type, and both must
        // give the same string.
        EXPECT_STREQ(f->getCreateableSceneNodeTypeName(i), c.name);
        EXPECT_EQ(f->getCreateableSceneNodeType(i), c.code) << c.name;
        EXPECT_STREQ(f->getCreateableSceneNodeTypeName(c.code), c.name);
        ISceneNode* node = f->addSceneNode(c.name, parent);
        if (c.made == ESNT_ANY) {
            EXPECT_EQ(node, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->getType(), c.made) << c.name;
        EXPECT_EQ(node->getParent(), parent) << c.name;
        EXPECT_EQ(node->getID(), -1);
        // The parent holds the node; the active camera is held once more.
        EXPECT_EQ(node->getReferenceCount(), c.made == ESNT_CAMERA ? 2 : 1) << c.name;
    }
    // Each camera becomes the active one when it is made, as the count of 2 above shows, and
    // cameraFPS is the last row. Moving that row would put another camera under this check.
    EXPECT_EQ(smgr->getActiveCamera()->getAnimators().size(), 1u) << "the first-person camera, with its controller";

    // Valid positions run from 0 to 17, so 18 is the first one past the end.
    EXPECT_EQ(f->getCreateableSceneNodeType(18), ESNT_UNKNOWN);
    EXPECT_EQ(f->getCreateableSceneNodeTypeName(18u), nullptr);
    EXPECT_EQ(f->getCreateableSceneNodeTypeName(ESNT_UNKNOWN), nullptr);
    EXPECT_EQ(f->addSceneNode("Cube"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(f->addSceneNode(static_cast<const c8*>(nullptr)), nullptr);
    ISceneNode* atRoot = smgr->addSceneNode("particleSystem");
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->getParent(), smgr->getRootSceneNode());
    EXPECT_STREQ(smgr->getSceneNodeTypeName(ESNT_PARTICLE_SYSTEM), "particleSystem");

    // One reference from each new is released here. The factory, parent and nodes came from
    // getters and add calls, which leave the caller nothing to drop.
    smgr->drop();
    driver->drop();
}
