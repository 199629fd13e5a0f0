// The sphere node and the procedural meshes it and the normal arrows use.

#include <gtest/gtest.h>

#include "CAttributes.h"
#include "CGeometryCreator.h"
#include "CSphereSceneNode.h"
#include "NodeTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using namespace node_test;

namespace
{

using Spheres = NodeFixture;

u32 vertices(IMesh* m, u32 buffer = 0)
{
    return m->getMeshBuffer(buffer)->getVertexCount();
}

//! Every index names an existing vertex.
void expectIndicesInRange(IMesh* m)
{
    // An index past the vertex count would make a draw read beyond the vertex array, so this runs
    // on meshes whose requested counts were changed, where a mismatch between the two arrays is
    // likeliest.
    for (u32 b = 0; b < m->getMeshBufferCount(); ++b) {
        const IMeshBuffer* mb = m->getMeshBuffer(b);
        for (u32 i = 0; i < mb->getIndexCount(); ++i)
            ASSERT_LT(mb->getIndices()[i], mb->getVertexCount()) << "buffer " << b << " index " << i;
    }
}

} // namespace

TEST(SphereMesh, CountsAreRaisedAndReducedIntoRange)
{
    struct Case
    {
        u32 x, y;
        u32 vertexCount, indexCount;
    };
    // The expected numbers follow (x + 1) * y + 2 vertices and 6 * x * y indices for the counts
    // actually used. Request 0 x 1 is raised to 2 x 2, giving 3 * 2 + 2 = 8 and 24; 200 x 200
    // loses rings and becomes 200 x 163; 1000 x 40 loses columns and becomes 818 x 40. The 181 x
    // 181 row is left as asked, and the largest u32 values must not wrap around on the way.
    for (const Case& c :
         {Case{0, 1, 8, 24}, Case{200, 200, 201 * 163 + 2, 6 * 200 * 163}, Case{1000, 40, 819 * 40 + 2, 6 * 818 * 40},
          Case{181, 181, 182 * 181 + 2, 6 * 181 * 181}, Case{0xFFFFFFFFu, 0xFFFFFFFFu, 16384 + 2, 6 * 16383},
          Case{70000, 3, 10922 * 3 + 2, 6 * 10921 * 3}}) {
        IMesh* m = CGeometryCreator::createSphereMesh(1.0f, c.x, c.y);
        EXPECT_EQ(vertices(m), c.vertexCount) << c.x << " x " << c.y;
        EXPECT_EQ(m->getMeshBuffer(0)->getIndexCount(), c.indexCount) << c.x << " x " << c.y;
        expectIndicesInRange(m);
        m->drop();
    }
}

TEST(SphereMesh, RingsSeamAndPoles)
{
    IMesh* m = CGeometryCreator::createSphereMesh(1.0f, 4, 2);
    // With 4 x 2 there are two rings of five vertices, 0 to 4 and 5 to 9, then the top pole at 10
    // and the bottom pole at 11. The fifth vertex of a ring closes the seam: it repeats the first
    // position with U = 1 instead of 0, so the texture does not run backwards across the last
    // column.
    const video::S3DVertex* v = static_cast<const video::S3DVertex*>(m->getMeshBuffer(0)->getVertices());
    ASSERT_EQ(vertices(m), 12u);
    const f32 u[5] = {0, 0.25f, 0.5f, 0.75f, 1.0f};
    for (u32 s = 0; s < 5; ++s) {
        EXPECT_NEAR(v[s].TCoords.X, u[s], 1e-6f) << s;
        EXPECT_NEAR(v[s].TCoords.Y, 0.5f, 1e-6f);
        EXPECT_NEAR(v[5 + s].TCoords.X, u[s], 1e-6f) << s;
        EXPECT_NEAR(v[5 + s].TCoords.Y, 1.0f, 1e-6f);
        EXPECT_EQ(v[s].Color, video::SColor(0x64FFFFFF));
    }
    EXPECT_NEAR(v[0].Position.Y, 0.0f, 1e-6f);
    EXPECT_EQ(v[10].Position, core::vector3df(0, 1, 0));
    EXPECT_EQ(v[11].Position, core::vector3df(0, -1, 0));
    EXPECT_EQ(v[10].TCoords, core::vector2df(0.5f, 0));
    EXPECT_EQ(m->getBoundingBox(), core::aabbox3df(-1, -1, -1, 1, 1, 1));
    m->drop();
}

TEST(SphereMesh, ConesCylindersAndArrows)
{
    const video::SColor a(0xFF102030), b(0xFF405060);
    // Tessellation 1 is raised to 2. That gives two rim vertices, the apex and the base centre,
    // and two side plus two base triangles, hence 4 vertices and 12 indices. The last argument
    // shifts the apex along X while the base centre stays at the origin.
    IMesh* cone = CGeometryCreator::createConeMesh(1.0f, 2.0f, 1, a, b, 0.5f);
    EXPECT_EQ(vertices(cone), 4u);
    EXPECT_EQ(cone->getMeshBuffer(0)->getIndexCount(), 12u);
    EXPECT_EQ(cone->getMeshBuffer(0)->getPosition(2), core::vector3df(0.5f, 2, 0)) << "the apex, moved";
    EXPECT_EQ(cone->getMeshBuffer(0)->getPosition(3), core::vector3df(0, 0, 0));
    expectIndicesInRange(cone);
    cone->drop();

    // Again tessellation 1 counts as 2: two rims of two vertices and the bottom centre make 5, and
    // the top centre makes 6. The sides take 12 indices and each closed end 6 more, so 18 or 24.
    for (bool top : {false, true}) {
        IMesh* cylinder = CGeometryCreator::createCylinderMesh(1.0f, 3.0f, 1, a, top, 0.0f);
        EXPECT_EQ(vertices(cylinder), top ? 6u : 5u);
        EXPECT_EQ(cylinder->getMeshBuffer(0)->getIndexCount(), top ? 24u : 18u);
        expectIndicesInRange(cylinder);
        cylinder->drop();
    }

    // Of the total height 2.0 the shaft takes 1.5, so the head in buffer 1 must start at Y = 1.5
    // and end at 2.0.
    IMesh* arrow = CGeometryCreator::createArrowMesh(4, 8, 2.0f, 1.5f, 0.05f, 0.3f, a, b);
    ASSERT_EQ(arrow->getMeshBufferCount(), 2u);
    EXPECT_FLOAT_EQ(arrow->getBoundingBox().MaxEdge.Y, 2.0f);
    EXPECT_FLOAT_EQ(arrow->getMeshBuffer(1)->getBoundingBox().MinEdge.Y, 1.5f);
    expectIndicesInRange(arrow);
    arrow->drop();
}

TEST_F(Spheres, RegistersWithUserDataAndDrawsOnlyWithIt)
{
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
    IMeshSceneNode* sphere = smgr->addSphereSceneNode(5.0f, 12);
    EXPECT_EQ(sphere->getType(), ESNT_SPHERE);
    EXPECT_EQ(sphere->getParent(), smgr->getRootSceneNode());
    smgr->drawAll();
    EXPECT_EQ(driver->buffers(), (std::vector<const IMeshBuffer*>{sphere->getMesh()->getMeshBuffer(0)}));

    driver->clear();
    // Called directly with null the node draws nothing, whereas drawAll above made it draw its
    // buffer. Clearing the recorded draws first keeps that earlier one out of the check.
    sphere->render(nullptr);
    EXPECT_TRUE(driver->Draws.empty());
    // Material 0 is the mesh buffer's own object, not a copy, so a change through the node reaches
    // the mesh. Index 1 is out of range and must not alias it.
    EXPECT_EQ(&sphere->getMaterial(0), &sphere->getMesh()->getMeshBuffer(0)->getMaterial());
    EXPECT_NE(&sphere->getMaterial(1), &sphere->getMesh()->getMeshBuffer(0)->getMaterial());
    EXPECT_EQ(sphere->clone(), nullptr) << "the parameterless clone is the base's";
}

TEST(Sphere, AttributesRebuildOnlyOnChange)
{
    // The node has neither parent nor manager, so the test's reference is the one to drop at the
    // end.
    CSphereSceneNode* sphere = new (EMH_DEFAULT) CSphereSceneNode(5.0f, 8, 8, nullptr, nullptr);
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    sphere->serializeAttributes(attr);
    EXPECT_EQ(attr->getAttributeAsFloat("Radius"), 5.0f);
    EXPECT_EQ(attr->getAttributeAsInt("PolyCountX"), 8);

    IMesh* before = sphere->getMesh();
    // 5.0000005f is the float next above 5.0f, about 0.0000005 away, so it differs in value yet
    // lies within the tolerance.
    attr->setAttribute("Radius", 5.0000005f);
    sphere->deserializeAttributes(attr);
    EXPECT_EQ(sphere->getMesh(), before) << "within 0.000001 and the same counts";

    // With both separate counts at 0 the single PolyCount is used for each direction. It is added
    // with addInt because the node did not write it itself.
    attr->setAttribute("PolyCountX", 0);
    attr->setAttribute("PolyCountY", 0);
    attr->addInt("PolyCount", 12);
    sphere->deserializeAttributes(attr);
    EXPECT_EQ(sphere->getPolyCountX(), 12u);
    EXPECT_EQ(sphere->getPolyCountY(), 12u);
    EXPECT_EQ(sphere->getMesh()->getMeshBuffer(0)->getVertexCount(), 13u * 12 + 2);

    // The negative radius is replaced by 0.0001. The poly counts are unsigned, and -5 taken as a
    // u32 would be 4294967291, so the mesh builder's reduction has to hold for attribute input
    // too.
    attr->setAttribute("Radius", -1.0f);
    attr->setAttribute("PolyCountX", -5);
    sphere->deserializeAttributes(attr);
    EXPECT_EQ(sphere->getRadius(), 0.0001f);
    EXPECT_LE(sphere->getMesh()->getMeshBuffer(0)->getVertexCount(), 49151u) << "huge counts stay in range";
    attr->drop();
    sphere->drop();
}

TEST_F(Spheres, CloneJoinsTheParentAndCopiesTheMaterial)
{
    ISceneNode* parent = smgr->addEmptySceneNode();
    CSphereSceneNode* sphere = static_cast<CSphereSceneNode*>(smgr->addSphereSceneNode(2.0f, 6, parent));
    sphere->getMaterial(0).Shininess = 9.0f;
    // A null parent makes the clone join the original's parent, which then holds the sole
    // reference. Since material 0 lives in the mesh buffer, the copy needs a mesh of its own for
    // the two materials to be independent.
    ISceneNode* copy = sphere->clone(nullptr, nullptr);
    EXPECT_EQ(copy->getParent(), parent);
    EXPECT_EQ(copy->getReferenceCount(), 1) << "the parent holds it";
    EXPECT_EQ(copy->getMaterial(0).Shininess, 9.0f);
    EXPECT_NE(static_cast<CSphereSceneNode*>(copy)->getMesh(), sphere->getMesh());
}

TEST_F(Spheres, ProceduralMeshesAreCachedByName)
{
    IAnimatedMesh* first = smgr->addSphereMesh("ball", 2.0f, 8, 8);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFrameCount(), 1u);
    // The name alone decides: radius 9 is ignored because "ball" already exists, and the first
    // mesh comes back.
    EXPECT_EQ(smgr->addSphereMesh("ball", 9.0f), first);
    EXPECT_EQ(cache->getMeshByFilename("ball"), first);
    EXPECT_EQ(smgr->addArrowMesh(nullptr), nullptr);
    IAnimatedMesh* arrow = smgr->addArrowMesh("arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getMesh(0)->getMeshBufferCount(), 2u);

    // The normal arrows of a mesh node are built on first use.
    SMesh* mesh = makeMesh({quad(0)});
    IMeshSceneNode* node = smgr->addMeshSceneNode(mesh);
    node->setDebugDataVisible(0x02);
    node->OnRegisterSceneNode();
    driver->clear();
    node->render(nullptr);
    EXPECT_NE(cache->getMeshByFilename("__debugnormal"), nullptr);
    // The quad has four vertices and each normal arrow two buffers, so 1 + 4 * 2 = 9 draws.
    EXPECT_EQ(driver->buffers().size(), 1u + 4u * 2u) << "the buffer, then both arrow buffers per vertex";
    mesh->drop();
}
