// The volume light's geometry and attributes, and the water surface's waves
// over an injected engine time.

#include <gtest/gtest.h>

#include <cmath>

#include "../scene_nodes/NodeTestSupport.h"
#include "CAttributes.h"
#include "EnvironmentTestSupport.h"
#include "environment/CVolumeLightSceneNode.h"
#include "environment/CWaterSurfaceSceneNode.h"
#include "vdrTimer.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

// Checks two scene nodes by reading their mesh buffers on the CPU, without rendering pixels. The
// volume light tests build nodes directly on the stack and compare vertices, colours and indices,
// while the water tests take nodes from the fixture's scene manager and compare the animated copy
// with the rest mesh. The waves depend on the engine time, which is global, so a test sets it
// before it makes the node animate. FOOT and TAIL differ in every channel, so a vertex of one end
// cannot pass for the other.
const video::SColor FOOT(255, 10, 20, 30), TAIL(0, 1, 2, 3);

// Searches all vertices, so a test can name a corner without knowing its place in the buffer. The
// position has a small tolerance because callers compute it in floats; the colour must match
// exactly.
bool hasVertex(const CMeshBuffer<video::S3DVertex>* b, const core::vector3df& p, video::SColor c)
{
    for (u32 i = 0; i < b->getVertexCount(); ++i)
        if (b->Vertices[i].Position.equals(p, 1e-5f) && b->Vertices[i].Color == c)
            return true;
    return false;
}

void expectSameGeometry(const CMeshBuffer<video::S3DVertex>* a, const CMeshBuffer<video::S3DVertex>* b)
{
    // The counts come first because the loops below index b with a's counts. A failed ASSERT
    // leaves this helper alone, and the calling test goes on.
    ASSERT_EQ(a->getVertexCount(), b->getVertexCount());
    ASSERT_EQ(a->getIndexCount(), b->getIndexCount());
    for (u32 i = 0; i < a->getVertexCount(); ++i) {
        EXPECT_EQ(a->Vertices[i].Position, b->Vertices[i].Position) << i;
        EXPECT_EQ(a->Vertices[i].Color, b->Vertices[i].Color) << i;
    }
    for (u32 i = 0; i < a->getIndexCount(); ++i)
        EXPECT_EQ(a->Indices[i], b->Indices[i]) << i;
}

using WaterTest = node_test::NodeFixture;

} // namespace

TEST(VolumeLight, DefaultGeometry)
{
    CVolumeLightSceneNode light(-1, 1, 1, FOOT, TAIL);
    const CMeshBuffer<video::S3DVertex>* b = light.getBuffer();
    // The foot's six corners share four vertices.
    const std::vector<u16> foot(b->Indices.const_pointer(), b->Indices.const_pointer() + 6);
    // Two triangles, 0 1 2 and 2 3 0, share the diagonal between vertices 0 and 2.
    EXPECT_EQ(foot, (std::vector<u16>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(b->Vertices[0].Position, core::vector3df(-0.5f, 0, 0.5f));
    // The direction runs from (0, -9.6, 0) to the foot corner (0.5, 0, 0.5). Its length is about
    // 9.626, so 1.2 along it from the corner puts the tail vertex near (0.562, 1.197, 0.562).
    core::vector3df dir(0.5f, 9.6f, 0.5f);
    dir.normalize();
    EXPECT_TRUE(hasVertex(b, core::vector3df(0.5f, 0, 0.5f) + dir * 1.2f, TAIL));
    EXPECT_EQ(light.getType(), ESNT_CUBE);
    EXPECT_EQ(light.getMaterial(0).MaterialType, video::EMT_ONETEXTURE_BLEND);
    EXPECT_EQ(light.getMaterial(0).Param1, 66566.0f);
    for (u32 i = 0; i < b->getIndexCount(); ++i)
        ASSERT_LT(b->Indices[i], b->getVertexCount());

    // Two slices in U add a column of foot vertices at x = 0 between the edges at -0.5 and 0.5.
    CVolumeLightSceneNode two(-1, 2, 1, FOOT, TAIL);
    for (f32 x : {-0.5f, 0.f, 0.5f})
        EXPECT_TRUE(hasVertex(two.getBuffer(), core::vector3df(x, 0, 0.5f), FOOT)) << x;
}

TEST(VolumeLight, SubdivisionLimits)
{
    // 0: one slice in that direction, nothing infinite.
    CVolumeLightSceneNode none(-1, 0, 0, FOOT, TAIL);
    // isfinite rejects NaN as well as infinity, so it catches both 1 / 0 and 0 / 0 in a slice
    // width.
    for (u32 i = 0; i < none.getBuffer()->getVertexCount(); ++i)
        ASSERT_TRUE(std::isfinite(none.getBuffer()->Vertices[i].Position.X));
    // Huge counts are built as the cap and stay addressable.
    CVolumeLightSceneNode huge(-1, 3000000000u, 7, FOOT, TAIL);
    CVolumeLightSceneNode capped(-1, CVolumeLightSceneNode::MAX_SUBDIVISIONS, 7, FOOT, TAIL);
    expectSameGeometry(huge.getBuffer(), capped.getBuffer());
    // The getter reports the count that was asked for, not the cap. 3000000000 also exceeds the
    // signed 32-bit range, so it must stay unsigned on the way.
    EXPECT_EQ(huge.getSubDivideU(), 3000000000u);
}

TEST(VolumeLight, AttributesRoundTripAndClone)
{
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    CVolumeLightSceneNode a(7, 3, 4, FOOT, TAIL, core::vector3df(1, 2, 3));
    a.serializeAttributes(attrs);
    // Two values are changed inside a full set of attributes, so the geometry compared below is
    // not the one the constructor gives.
    attrs->setAttribute("lpDistance", 12.5f);
    attrs->setAttribute("lightDimension", core::vector3df(2, 3, 1));
    a.deserializeAttributes(attrs);

    io::CAttributes* out = new (EMH_DEFAULT) io::CAttributes();
    a.serializeAttributes(out);
    // Starts with another id, other subdivisions and other colours, so any match with a must come
    // from the attributes.
    CVolumeLightSceneNode b(-1, 1, 1, video::SColor(0), video::SColor(0));
    b.deserializeAttributes(out);
    expectSameGeometry(a.getBuffer(), b.getBuffer());
    EXPECT_EQ(b.getID(), 7);
    EXPECT_EQ(b.getSubDivideV(), 4u);

    // Values below the limits: the distance 2 is read back as 8 and the subdivision 0 as 1.
    out->setAttribute("lpDistance", 2.0f);
    out->setAttribute("subDivideU", 0);
    b.deserializeAttributes(out);
    EXPECT_EQ(b.getSubDivideU(), 1u);
    // A new container, because out still holds the 2.0 written above.
    io::CAttributes* again = new (EMH_DEFAULT) io::CAttributes();
    b.serializeAttributes(again);
    EXPECT_EQ(again->getAttributeAsFloat("lpDistance"), 8.0f);

    // The clone keeps subdivisions and colours, not the dimension.
    ISceneNode* c = a.clone();
    CVolumeLightSceneNode fresh(7, 3, 4, FOOT, TAIL);
    // a now has distance 12.5 and dimension (2, 3, 1), while fresh has the defaults. Equal buffers
    // show that the clone took neither.
    expectSameGeometry(static_cast<CVolumeLightSceneNode*>(c)->getBuffer(), fresh.getBuffer());
    EXPECT_EQ(c->getPosition(), core::vector3df(1, 2, 3));
    c->drop();
    again->drop();
    out->drop();
    attrs->drop();
}

TEST_F(WaterTest, WavesFollowTheEngineTime)
{
    SMesh* plane = env_test::makeGrid(4);
    const f32 H = 2, S = 300, L = 10;
    auto* water = static_cast<CWaterSurfaceSceneNode*>(smgr->addWaterSurfaceSceneNode(plane, H, S, L));
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->getRestMesh(), plane);
    EXPECT_NE(water->getMesh(), plane);

    for (u32 now : {0u, 1234u, 987654u}) {
        // The time must be set before registration, which is the call that moves the waves here.
        os::Timer::setTime(now);
        water->OnRegisterSceneNode();
        const f32 t = static_cast<f32>(now) / S;
        const IMeshBuffer* copy = water->getMesh()->getMeshBuffer(0);
        const IMeshBuffer* rest = plane->getMeshBuffer(0);
        for (u32 j = 0; j < rest->getVertexCount(); ++j) {
            const core::vector3df& r = rest->getPosition(j);
            // The expected height starts from the rest mesh at each time, so offsets must not add
            // up from one pass to the next. At time 0 a vertex with X = Z = 0 rises by 2 * 0 + 2 *
            // 1 = 2. At 987654 the phase is near 3292, where neighbouring f32 values are about
            // 0.00024 apart, so the phase has to be rounded as the node rounds it to stay within
            // 1e-4.
            EXPECT_NEAR(copy->getPosition(j).Y, r.Y + H * std::sin(t + r.X / L) + H * std::cos(t + r.Z / L), 1e-4)
                << now << " " << j;
            EXPECT_EQ(copy->getPosition(j).X, r.X);
        }
    }
    EXPECT_EQ(smgr->addWaterSurfaceSceneNode(nullptr), nullptr);
    plane->drop();
}

TEST_F(WaterTest, RegisteredTwiceAndSavedUnderTheRestMeshName)
{
    SMesh* plane = env_test::makeGrid(2);
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    animated->addMesh(plane);
    cache->addMesh("pond.mesh", animated);
    ISceneNode* water = smgr->addWaterSurfaceSceneNode(plane, 0.f);
    smgr->addCameraSceneNode(nullptr, core::vector3df(1, 5, -5), core::vector3df(1, 0, 1));
    // Without culling, the number of drawn buffers does not depend on what the camera sees.
    water->setAutomaticCulling(EAC_OFF);
    smgr->drawAll();
    EXPECT_EQ(driver->buffers().size(), 2u) << "the automatic pass and the mesh node's own";
    // Wave height 0 keeps the rest heights.
    for (u32 j = 0; j < plane->getMeshBuffer(0)->getVertexCount(); ++j)
        EXPECT_EQ(static_cast<IMeshSceneNode*>(water)->getMesh()->getMeshBuffer(0)->getPosition(j).Y,
                  plane->getMeshBuffer(0)->getPosition(j).Y);

    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    water->serializeAttributes(attrs);
    // The cache knows the rest mesh through pond.mesh; the animated copy was not added to it, so
    // the name has to be looked up by the rest mesh.
    EXPECT_STREQ(attrs->getAttributeAsString("Mesh").c_str(), "pond.mesh");
    EXPECT_EQ(attrs->getAttributeAsFloat("WaveSpeed"), 300.0f);
    water->deserializeAttributes(attrs);
    EXPECT_EQ(static_cast<CWaterSurfaceSceneNode*>(water)->getRestMesh(), plane);

    // Forgets the buffers of the first draw, so the hidden node is judged by the second alone.
    driver->clear();
    water->setVisible(false);
    smgr->drawAll();
    EXPECT_TRUE(driver->buffers().empty());
    attrs->drop();
    animated->drop();
    plane->drop();
}

TEST_F(WaterTest, ZeroDivisorsAndMismatchedMeshesMoveNothing)
{
    SMesh* plane = env_test::makeGrid(3);
    // Pairs of speed and wave length with one of them zero. 5000 / 0 would be infinite and its
    // sine NaN, so the node has to leave the heights at rest.
    for (const auto& [speed, length] : {std::pair<f32, f32>{0, 10}, {300, 0}}) {
        auto* water = static_cast<CWaterSurfaceSceneNode*>(smgr->addWaterSurfaceSceneNode(plane, 2.f, speed, length));
        os::Timer::setTime(5000);
        water->animateWaterSurface();
        for (u32 j = 0; j < plane->getMeshBuffer(0)->getVertexCount(); ++j)
            ASSERT_EQ(water->getMesh()->getMeshBuffer(0)->getPosition(j).Y, plane->getMeshBuffer(0)->getPosition(j).Y);
    }
    // A larger and a smaller mesh set in place of the copy.
    auto* water = static_cast<CWaterSurfaceSceneNode*>(smgr->addWaterSurfaceSceneNode(plane));
    SMesh* bigger = env_test::makeGrid(6);
    SMesh* smaller = node_test::makeMesh({node_test::quad()});
    for (SMesh* m : {bigger, smaller}) {
        // The set mesh and the rest mesh now differ in vertex count, so a loop bounded by one of
        // them could run past the end of the other.
        water->setMesh(m);
        os::Timer::setTime(777);
        water->animateWaterSurface();
    }
    smaller->drop();
    bigger->drop();
    plane->drop();
}
