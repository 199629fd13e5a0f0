/*
 * Checks the billboard, cube and target-tracking camera nodes, both alone and inside a scene.
 * Tests of stored values create a node directly and drop it themselves, while tests of drawing and
 * tracking use the fixture, whose manager owns the nodes. Drawing is judged by the list of calls
 * that the fixture's driver records, not by pixels. Where a test calls render itself instead of
 * drawing the whole scene, it first has to bring the absolute positions up to date, because no
 * frame does it.
 */
#include <gtest/gtest.h>

#include "CAttributes.h"
#include "CBillboardSceneNode.h"
#include "CCameraTargetTrackerSceneNode.h"
#include "CCubeSceneNode.h"
#include "NodeTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using namespace node_test;

namespace
{

using BasicNodes = NodeFixture;

// Compares as many vertices as there are positions, so v must point to at least that many. The
// small tolerance absorbs rounding from the rotations.
void expectAt(const video::S3DVertex* v, std::initializer_list<core::vector3df> positions)
{
    u32 i = 0;
    for (const core::vector3df& p : positions) {
        EXPECT_TRUE(v[i].Position.equals(p, 1e-6f))
            << "vertex " << i << ": " << v[i].Position.X << " " << v[i].Position.Y << " " << v[i].Position.Z;
        ++i;
    }
}

} // namespace

TEST(Billboard, SizeAndBox)
{
    struct Case
    {
        f32 w, h;
        f32 storedW, storedH, half;
    };
    // A zero side is stored as 1, but the expected box follows the sizes asked for, with half = (w
    // + h) / 6: 6 / 6 = 1, 3 / 6 = 0.5 and 2 / 6 = 1/3. The stored 1 by 3 would give 4 / 6
    // instead.
    for (const Case& c : {Case{4, 2, 4, 2, 1}, Case{0, 3, 1, 3, 0.5f}, Case{2, 0, 2, 1, 1.0f / 3.0f}}) {
        CBillboardSceneNode* node =
            new (EMH_DEFAULT) CBillboardSceneNode(-1, core::vector3df(0, 0, 0), core::dimension2d<f32>(c.w, c.h));
        EXPECT_EQ(node->getSize(), core::dimension2d<f32>(c.storedW, c.storedH)) << c.w << "x" << c.h;
        EXPECT_EQ(node->getBoundingBox(), core::aabbox3df(-c.half, -c.half, -c.half, c.half, c.half, c.half));
        node->drop();
    }
}

TEST_F(BasicNodes, BillboardFacesTheCameraAndTurnsByItsRotation)
{
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -10), core::vector3df(0, 0, 0));
    // The billboard turns by the camera's absolute placement, which is normally refreshed when a
    // frame is drawn; here render is called directly.
    smgr->getActiveCamera()->updateAbsolutePosition();
    IBillboardSceneNode* node = smgr->addBillboardSceneNode(nullptr, core::dimension2d<f32>(2, 2));
    CBillboardSceneNode* billboard = static_cast<CBillboardSceneNode*>(node);

    billboard->render(nullptr);
    // The camera looks along +z, so the quad lies flat in the x-y plane. The corners run lower
    // left, upper left, upper right, lower right, and a size of 2 puts them at 1 from the centre.
    expectAt(billboard->getVertices(), {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(billboard->getVertices()[i].Normal, core::vector3df(0, 0, -1));
    EXPECT_TRUE(driver->Draws.empty()) << "a null argument only updates the vertices";

    // A quarter turn about z, as 0.7071068 is both the sine and the cosine of 45 degrees. Each
    // corner moves to where the next one was: the first goes from (-1, -1) to (-1, 1).
    node->setRotation(core::quaternion(0, 0, 0.7071068f, 0.7071068f));
    // Only the address matters: a non-null argument makes render draw as well as update the
    // vertices.
    int userData = 1;
    billboard->render(&userData);
    expectAt(billboard->getVertices(), {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}});
    // The quad is drawn once, as two triangles.
    EXPECT_EQ(driver->of(DRAW_PRIMITIVES), (std::vector<s64>{2}));
}

TEST_F(BasicNodes, BillboardDrawsOnlyThroughItsOwnRegistration)
{
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -10), core::vector3df(0, 0, 0));
    // Culling is switched off so that the result depends on registration alone and not on the view
    // volume.
    smgr->addBillboardSceneNode(nullptr, core::dimension2d<f32>(2, 2))->setAutomaticCulling(0);
    smgr->drawAll();
    // A single entry means a single draw in the frame; a second registration would add another 2
    // to the list.
    EXPECT_EQ(driver->of(DRAW_PRIMITIVES), (std::vector<s64>{2}));
}

TEST(Billboard, ColoursAttributesAndClone)
{
    CBillboardSceneNode* node =
        new (EMH_DEFAULT) CBillboardSceneNode(3, core::vector3df(1, 2, 3), core::dimension2d<f32>(4, 2));
    node->setColor(video::SColor(0xFF112233), video::SColor(0xFF445566));
    video::SColor top, bottom;
    node->getColor(top, bottom);
    EXPECT_EQ(top, video::SColor(0xFF112233));
    EXPECT_EQ(bottom, video::SColor(0xFF445566));

    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    // Filled from the node first, so whatever is not overwritten below goes back unchanged: only
    // Width changes, and the height stays 2.
    node->serializeAttributes(attr);
    EXPECT_EQ(attr->getAttributeAsFloat("Width"), 4.0f);
    attr->setAttribute("Shade_Top", video::SColor(0xFF000001));
    attr->setAttribute("Shade_Down", video::SColor(0xFF000002));
    attr->setAttribute("Width", 6.0f);
    node->deserializeAttributes(attr);
    // setColor gave vertices 1 and 2 the top colour and vertices 0 and 3 the bottom one, but these
    // two attributes reach only vertex 1 and vertex 0.
    EXPECT_EQ(node->getVertices()[1].Color, video::SColor(0xFF000001));
    EXPECT_EQ(node->getVertices()[0].Color, video::SColor(0xFF000002));
    // Vertices 2 and 3 keep what they had.
    EXPECT_EQ(node->getVertices()[2].Color, video::SColor(0xFF112233));
    EXPECT_EQ(node->getVertices()[3].Color, video::SColor(0xFF445566));
    EXPECT_EQ(node->getSize(), core::dimension2d<f32>(6, 2));
    attr->drop();

    node->getMaterial(0).setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    CBillboardSceneNode* copy = static_cast<CBillboardSceneNode*>(node->clone());
    copy->getColor(top, bottom);
    // The clone starts with white corners again, while its size, id and material follow the node
    // it was made from.
    EXPECT_EQ(top, video::SColor(0xFFFFFFFF));
    EXPECT_EQ(bottom, video::SColor(0xFFFFFFFF));
    EXPECT_EQ(copy->getSize(), node->getSize());
    EXPECT_EQ(copy->getID(), 3);
    EXPECT_EQ(copy->getMaterial(0), node->getMaterial(0));
    copy->drop();
    node->drop();
}

TEST(Cube, GeometryForASize)
{
    CCubeSceneNode* cube = new (EMH_DEFAULT) CCubeSceneNode(10.0f, -1);
    IMeshBuffer* b = cube->getMesh()->getMeshBuffer(0);
    // Twelve vertices serve six faces of two triangles each, which makes 12 * 3 = 36 indices.
    ASSERT_EQ(b->getVertexCount(), 12u);
    ASSERT_EQ(b->getIndexCount(), 36u);
    EXPECT_EQ(b->getPosition(0), core::vector3df(-5, -5, -5));
    EXPECT_EQ(b->getPosition(5), core::vector3df(5, 5, 5));
    EXPECT_EQ(cube->getBoundingBox(), core::aabbox3df(-5, -5, -5, 5, 5, 5));
    // The normal points from the centre towards the corner and is not scaled to length 1.
    EXPECT_EQ(b->getNormal(1), core::vector3df(1, -1, -1));
    cube->setSize();
    // b is still the buffer fetched before the call: setSize refills it in place and does not
    // replace it.
    EXPECT_EQ(b->getVertexCount(), 12u) << "a second setSize rebuilds, it does not append";
    cube->drop();

    cube = new (EMH_DEFAULT) CCubeSceneNode(1.0f, -1);
    b = cube->getMesh()->getMeshBuffer(0);
    // Positions are half the edge length from the centre, so an edge of 1 gives 0.5.
    EXPECT_EQ(b->getPosition(8), core::vector3df(-0.5f, 0.5f, 0.5f));
    EXPECT_EQ(b->getTCoords(8, 0), core::vector2df(0, 1));
    cube->drop();
}

TEST(Cube, SizeAttributeIsKeptPositive)
{
    CCubeSceneNode* cube = new (EMH_DEFAULT) CCubeSceneNode(10.0f, -1);
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    cube->serializeAttributes(attr);
    EXPECT_EQ(attr->getAttributeAsFloat("Size"), 10.0f);
    // Zero, a negative number and NaN must all end at the smallest size. NaN makes every ordered
    // comparison false, so a plain "less than the minimum" test would let it through.
    for (f32 size : {0.0f, -3.0f, std::nanf("")}) {
        attr->setAttribute("Size", size);
        cube->deserializeAttributes(attr);
        EXPECT_EQ(cube->getSize(), 0.0001f) << size;
        // Half of 0.0001: the box is rebuilt along with the size.
        EXPECT_LE(cube->getBoundingBox().MaxEdge.X, 0.00005f);
    }
    attr->drop();
    cube->drop();
}

TEST(Cube, MaterialMeshSlotsAndClone)
{
    CCubeSceneNode* cube =
        new (EMH_DEFAULT) CCubeSceneNode(2.0f, 4, core::vector3df(1, 0, 0), core::vector3df(0, core::PI / 2, 0));
    // The cube has one material, and an index past it still returns that one, by reference to the
    // buffer's own.
    EXPECT_EQ(&cube->getMaterial(5), &cube->getMesh()->getMeshBuffer(0)->getMaterial());
    IMesh* own = cube->getMesh();
    SMesh* other = makeMesh({quad(0)});
    cube->setMesh(other);
    // setMesh leaves the cube with the mesh it generated, so only the test's own reference to
    // other needs dropping.
    EXPECT_EQ(cube->getMesh(), own);
    other->drop();

    cube->setScale(core::vector3df(2, 2, 2));
    cube->getMaterial(0).setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    CCubeSceneNode* copy = static_cast<CCubeSceneNode*>(cube->clone());
    EXPECT_EQ(copy->getSize(), 2.0f);
    EXPECT_EQ(copy->getMaterial(0), cube->getMaterial(0));
    // The rotation and scale are carried over too, though the scale was set only after
    // construction.
    EXPECT_EQ(copy->getRotation(), cube->getRotation());
    EXPECT_EQ(copy->getScale(), core::vector3df(2, 2, 2));
    copy->drop();
    cube->drop();
}

TEST_F(BasicNodes, CubeRegistersForTheAutomaticPassWithItsMaterial)
{
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
    IMeshSceneNode* cube = smgr->addCubeSceneNode(10.0f);
    // Type 1 is the fixture's transparent renderer. The lists below hold one buffer and one
    // material, so the cube is drawn in a single pass and not in the solid one as well.
    cube->getMaterial(0).setMaterialType(static_cast<video::E_MATERIAL_TYPE>(1));
    smgr->drawAll();
    EXPECT_EQ(driver->buffers(), (std::vector<const IMeshBuffer*>{cube->getMesh()->getMeshBuffer(0)}));
    EXPECT_EQ(driver->of(DRAW_MATERIAL), (std::vector<s64>{1}));
}

TEST_F(BasicNodes, TargetTrackerTurnsTowardItsNode)
{
    ISceneNode* followed = smgr->addEmptySceneNode();
    followed->setPosition(core::vector3df(0, 0, 0));
    followed->updateAbsolutePosition();
    // Taken before the camera exists, so that the check below sees exactly the one reference it
    // adds to the node it follows.
    const s32 refs = followed->getReferenceCount();
    ICameraSceneNode* camera = smgr->addCameraSceneNodeTargetTraker(followed);
    EXPECT_EQ(smgr->getActiveCamera(), camera);
    EXPECT_EQ(camera->getType(), ESNT_CAMERA_TARGET_TRACKER);
    EXPECT_EQ(camera->getTargetNode(), followed);
    EXPECT_EQ(followed->getReferenceCount(), refs + 1);

    CCameraTargetTrackerSceneNode* tracker = static_cast<CCameraTargetTrackerSceneNode*>(camera);
    // A turn of 60 degrees about x, with 0.5 = sin 30 and 0.8660254 = cos 30. Starting away from
    // identity makes it visible that render replaces the rotation.
    tracker->setRotation(core::quaternion(0.5f, 0, 0, 0.8660254f));
    tracker->updateAbsolutePosition();
    // Read after the update and directly before render, so any flag that render sets would show up
    // as a difference.
    const u32 flags = tracker->getNodeFlags();
    tracker->render();
    // Camera and followed node are both at the origin, so the difference is zero and the rotation
    // becomes identity.
    EXPECT_EQ(tracker->getRotation(), core::quaternion(0, 0, 0, 1));
    // Written without the rotation-changed bit.
    EXPECT_EQ(tracker->getNodeFlags(), flags);

    // The difference is read as Euler angles.
    followed->setPosition(core::vector3df(0, 1, 0));
    // The tracker works from the followed node's absolute position, which setPosition alone does
    // not refresh.
    followed->updateAbsolutePosition();
    tracker->render();
    EXPECT_EQ(tracker->getTarget(), core::vector3df(0, 1, 0));
    // The offset (0, 1, 0) becomes a turn of 1 radian about y, although the node lies straight
    // above the camera.
    EXPECT_EQ(tracker->getRotation(), core::quaternion(0, 1, 0));
}
