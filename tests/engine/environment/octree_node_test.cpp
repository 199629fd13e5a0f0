// The octree node: chunks from the mesh's buffers, registration and drawing
// by material transparency, debug boxes once per frame, attributes.

#include <gtest/gtest.h>

#include "../../support/LogRecorder.h"
#include "../scene_nodes/NodeTestSupport.h"
#include "CAttributes.h"
#include "CDynamicMeshBuffer.h"
#include "EnvironmentTestSupport.h"
#include "ICameraSceneNode.h"
#include "environment/COctTreeSceneNode.h"

using namespace vdr;
using namespace vdr::scene;
using node_test::DRAW_BOX;
using node_test::DRAW_MATERIAL;
using node_test::DRAW_PRIMITIVES;
using node_test::makeBuffer;
using node_test::makeMesh;

namespace
{

struct OctTreeNodeTest : public node_test::NodeFixture
{
    OctTreeNodeTest()
    {
        camera = smgr->addCameraSceneNode(nullptr, core::vector3df(0, 50, -50), core::vector3df(0, 0, 0));
    }
    //! One frame: the primitive counts drawn per pass.
    void frame()
    {
        smgr->getRootSceneNode()->OnAnimate(0);
        driver->clear();
        smgr->drawAll();
    }
    ICameraSceneNode* camera;
};

IMeshBuffer* triangleBuffer(s32 materialType, f32 x = 0)
{
    return makeBuffer({{x, 0, 0}, {x + 1, 0, 0}, {x, 0, 1}}, {0, 1, 2}, materialType);
}

} // namespace

TEST_F(OctTreeNodeTest, ChunksSkipEmptyBuffersAndOtherLayouts)
{
    vdrtest::LogRecorder log;
    // Buffer 1 has no indices, buffer 3 other vertices, buffer 4 32-bit
    // indices: two chunks, from buffers 0 and 2.
    auto* noIndices = makeBuffer({{0, 0, 0}}, {});
    auto* other = new (EMH_DEFAULT) CDynamicMeshBuffer(video::EVT_2TCOORDS, video::EIT_16BIT);
    other->getVertexBuffer().push_back(video::S3DVertex());
    other->getIndexBuffer().push_back(0);
    auto* wide = new (EMH_DEFAULT) CDynamicMeshBuffer(video::EVT_STANDARD, video::EIT_32BIT);
    wide->getVertexBuffer().push_back(video::S3DVertex());
    wide->getIndexBuffer().push_back(0);
    SMesh* mesh = makeMesh({triangleBuffer(0), noIndices, triangleBuffer(1, 5), other, wide});

    auto* node = static_cast<COctTreeSceneNode*>(smgr->addOctTreeSceneNode(mesh));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getMaterialCount(), 2u);
    EXPECT_EQ(node->getMaterial(1).MaterialType, 1);
    EXPECT_EQ(&node->getMaterial(2), &node->ISceneNode::getMaterial(2));
    EXPECT_EQ(log.count("skipped a mesh buffer"), 2);
    EXPECT_TRUE(log.contains("nodes, 2 polys)"));
    mesh->drop();
}

TEST_F(OctTreeNodeTest, LogCountsPolygons)
{
    vdrtest::LogRecorder log;
    SMesh* grid = env_test::makeGrid(20); // 800 triangles
    smgr->addOctTreeSceneNode(grid, nullptr, -1, 128);
    EXPECT_TRUE(log.contains("800 polys)")) << log.all();
    EXPECT_TRUE(log.contains("Needed ")) << log.all();
    grid->drop();

    EXPECT_EQ(smgr->addOctTreeSceneNode(static_cast<IMesh*>(nullptr)), nullptr);
    EXPECT_EQ(smgr->addOctTreeSceneNode(static_cast<IAnimatedMesh*>(nullptr)), nullptr);
    EXPECT_NE(smgr->addOctTreeSceneNode(static_cast<IMesh*>(nullptr), nullptr, -1, 128, true), nullptr);
}

TEST_F(OctTreeNodeTest, SolidAndTransparentPassesAndDebugBoxesOnce)
{
    SMesh* mesh = makeMesh({triangleBuffer(0), triangleBuffer(1, 2)});
    ISceneNode* node = smgr->addOctTreeSceneNode(mesh);
    node->setDebugDataVisible(1 | 32);
    node->setAutomaticCulling(EAC_OFF);
    frame();
    // Solid pass: material 0, its triangle, the debug boxes; transparent
    // pass: material 1 and its triangle only.
    EXPECT_EQ(driver->of(DRAW_PRIMITIVES), (std::vector<s64>{1, 1}));
    const std::vector<s64> materials = driver->of(DRAW_MATERIAL);
    ASSERT_GE(materials.size(), 3u);
    EXPECT_EQ(driver->of(DRAW_BOX).back(), 0x00FF0000);
    EXPECT_EQ(static_cast<COctTreeSceneNode*>(node)->getRenderCallCount(), 2u);
    const size_t boxes = driver->of(DRAW_BOX).size();
    EXPECT_GE(boxes, 2u) << "the octree node box and the mesh box";

    // All culled: nothing drawn, the mesh box still is.
    camera->setTarget(core::vector3df(0, 100, -200));
    frame();
    EXPECT_TRUE(driver->of(DRAW_PRIMITIVES).empty());
    EXPECT_EQ(driver->of(DRAW_BOX), (std::vector<s64>{0x00FF0000}));

    node->setVisible(false);
    frame();
    EXPECT_TRUE(driver->Draws.empty());
    mesh->drop();
}

TEST_F(OctTreeNodeTest, ScaledParentCullsInNodeSpace)
{
    // A triangle at x = 10 in node space, scaled by 10 to x = 100: out of a
    // narrow view of the origin, in view when the camera looks at x = 100.
    ISceneNode* parent = smgr->addEmptySceneNode();
    parent->setScale(core::vector3df(10, 10, 10));
    SMesh* mesh = makeMesh({triangleBuffer(0, 10)});
    // The manager's own box culling is off: the tree alone decides.
    smgr->addOctTreeSceneNode(mesh, parent)->setAutomaticCulling(EAC_OFF);
    camera->setFOV(0.4f);
    camera->setPosition(core::vector3df(0, 0, -100));
    camera->setTarget(core::vector3df(0, 0, 0));
    frame();
    EXPECT_TRUE(driver->of(DRAW_PRIMITIVES).empty());
    camera->setPosition(core::vector3df(100, 0, -100));
    camera->setTarget(core::vector3df(100, 0, 0));
    frame();
    EXPECT_EQ(driver->of(DRAW_PRIMITIVES), (std::vector<s64>{1}));
    mesh->drop();
}

TEST_F(OctTreeNodeTest, AttributesRebuildOnlyOnChange)
{
    SMesh* mesh = env_test::makeGrid(10);
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    animated->addMesh(mesh);
    cache->addMesh("grid.mesh", animated);
    ISceneNode* node = smgr->addOctTreeSceneNode(animated, nullptr, -1, 64);

    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    node->serializeAttributes(attrs);
    EXPECT_EQ(attrs->getAttributeAsInt("MinimalPolysPerNode"), 64);
    EXPECT_STREQ(attrs->getAttributeAsString("Mesh").c_str(), "grid.mesh");

    for (const auto& [polys, rebuilds] : {std::pair<s32, bool>{64, false}, {32, true}}) {
        vdrtest::LogRecorder log;
        attrs->setAttribute("MinimalPolysPerNode", polys);
        attrs->setAttribute("Mesh", "");
        node->deserializeAttributes(attrs);
        EXPECT_EQ(log.contains("create OctTree SceneNode"), rebuilds) << polys;
    }
    attrs->drop();
    animated->drop();
    mesh->drop();
}
