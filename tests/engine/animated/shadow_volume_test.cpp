/*
 * Tests how a shadow volume node builds its stencil volumes from a mesh and the driver's dynamic
 * lights, and how it hands them back for drawing. Each test adds lights to the driver, calls
 * updateShadowVolumes() and then reads the volume and vertex counts from the node. The null driver
 * stands in for a real one, so render() can be checked by the counts it passes on. Counts are in
 * vertices, three to a triangle, so an extruded edge accounts for 6.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CMeshBuffer.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "SLight.h"
#include "SMesh.h"
#include "animated/CBoneSceneNode.h"
#include "animated/CShadowVolumeSceneNode.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

//! Records the stencil volumes it is asked to draw.
class ShadowDriver : public video::CNullDriver
{
public:
    ShadowDriver() : CNullDriver(nullptr, core::dimension2d<s32>(64, 64)) {}
    void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail) override
    {
        (void)triangles;
        // Counts pile up across calls, one per volume drawn, while ZFail holds just the value of
        // the latest call.
        Drawn.push_back(count);
        ZFail = zfail;
    }
    std::vector<s32> Drawn;
    bool ZFail = false;
};

struct ShadowFixture : public ::testing::Test
{
    ShadowFixture()
        : driver(new (EMH_DEFAULT) ShadowDriver()), smgr(new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr)),
          parent(new (EMH_DEFAULT) CBoneSceneNode(nullptr, smgr, 0, 0, "caster")), mesh(new (EMH_DEFAULT) SMesh())
    {
        // Triangle 0 faces a light on +z; triangle 1 is the same one wound
        // the other way; the last triangle names a vertex the buffer lacks.
        CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
        for (const core::vector3df& p : {core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0)})
            b->Vertices.push_back(video::S3DVertex(p, core::vector3df(0, 0, 1), video::SColor(255, 255, 255, 255),
                                                   core::vector2df(0, 0)));
        for (u16 i : {0, 1, 2, 0, 2, 1, 0, 1, 7})
            b->Indices.push_back(i);
        mesh->addMeshBuffer(b);
        // The mesh keeps its own reference, so the creation reference is given up here and
        // mesh->drop() later frees the buffer.
        b->drop();
        parent->updateAbsolutePosition();
    }
    ~ShadowFixture() override
    {
        mesh->drop();
        parent->drop();
        smgr->drop();
        driver->drop();
    }
    void light(const core::vector3df& position)
    {
        video::SLight l;
        l.Position = position;
        driver->addDynamicLight(l);
    }

    // Members are initialised in this order, and the scene manager is built from the driver and
    // the parent from the scene manager; reordering them would pass uninitialised pointers.
    ShadowDriver* driver;
    CSceneManager* smgr;
    CBoneSceneNode* parent;
    SMesh* mesh;
};

} // namespace

TEST_F(ShadowFixture, ZPassExtrudesEveryEdgeOfFacingTrianglesForLightsInRange)
{
    CShadowVolumeSceneNode* shadow = new (EMH_DEFAULT) CShadowVolumeSceneNode(mesh, parent, smgr, -1, false, 100.0f);
    shadow->drop(); // the parent holds it
    light(core::vector3df(0, 0, 10));
    light(core::vector3df(0, 0, 500)); // farther than twice its radius of 100
    // Behind the first triangle but in front of the reversed one, so this light gets a volume from
    // the other winding.
    light(core::vector3df(0, 0, -20));
    shadow->updateShadowVolumes();
    ASSERT_EQ(shadow->getVolumesUsed(), 2);
    EXPECT_EQ(shadow->getVolumes()[0].Count, 18) << "three edges, two triangles each";
    EXPECT_EQ(shadow->getVolumes()[1].Count, 18) << "the other winding faces the light below";
    const core::vector3df* v = shadow->getVolumes()[0].Vertices.const_pointer();
    EXPECT_EQ(v[2], core::vector3df(0, 0, -1000)) << "pushed away from the light by the extrusion length";

    shadow->render(nullptr);
    EXPECT_EQ(driver->Drawn, (std::vector<s32>{18, 18}));
    EXPECT_FALSE(driver->ZFail);

    // Lights stay in the driver until deleted; without this the next update would see four of
    // them.
    driver->deleteAllDynamicLights();
    light(core::vector3df(0, 0, 10));
    shadow->updateShadowVolumes();
    EXPECT_EQ(shadow->getVolumesUsed(), 1);
    EXPECT_EQ(shadow->getVolumes().size(), 2u) << "the unused volume is kept for reuse";

    // The light at z = 10 is still present, so the count of 0 comes from the missing mesh alone.
    shadow->setShadowMesh(nullptr);
    shadow->updateShadowVolumes();
    EXPECT_EQ(shadow->getVolumesUsed(), 0);
    EXPECT_EQ(shadow->getType(), ESNT_SHADOW_VOLUME);
}

TEST_F(ShadowFixture, ZFailAddsCaps)
{
    CShadowVolumeSceneNode* shadow = new (EMH_DEFAULT) CShadowVolumeSceneNode(mesh, parent, smgr, -1, true, 100.0f);
    shadow->drop();
    light(core::vector3df(0, 0, 10));
    shadow->updateShadowVolumes();
    ASSERT_EQ(shadow->getVolumesUsed(), 1);
    // The 18 side vertices plus two caps of one triangle each: 18 + 2 * 3 = 24.
    EXPECT_EQ(shadow->getVolumes()[0].Count, 24);
}

// The mesh has no reversed or invalid triangle here, so every face casts and no skipped face
// leaves spare room in the volume. That makes the expected 18 or 24 vertices the most this mesh
// can need.
TEST_F(ShadowFixture, VolumesHoldEveryEdgeWhenAllFacesCast)
{
    // One triangle facing the light: all three side quads (and the caps)
    // fit, with either method.
    SMesh* single = new (EMH_DEFAULT) SMesh();
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (const core::vector3df& p : {core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0)})
        b->Vertices.push_back(
            video::S3DVertex(p, core::vector3df(0, 0, 1), video::SColor(255, 255, 255, 255), core::vector2df(0, 0)));
    for (u16 i : {0, 1, 2})
        b->Indices.push_back(i);
    single->addMeshBuffer(b);
    b->drop();
    light(core::vector3df(0, 0, 10));
    for (bool zfail : {false, true}) {
        CShadowVolumeSceneNode* shadow =
            new (EMH_DEFAULT) CShadowVolumeSceneNode(single, parent, smgr, -1, zfail, 100.0f);
        shadow->updateShadowVolumes();
        ASSERT_EQ(shadow->getVolumesUsed(), 1);
        EXPECT_EQ(shadow->getVolumes()[0].Count, zfail ? 24 : 18) << (zfail ? "z-fail" : "z-pass");
        // Unlike the other tests, this one keeps its own reference while the node is detached from
        // the parent, then releases it. The next pass therefore starts with no earlier shadow node
        // under the parent.
        shadow->remove();
        shadow->drop();
    }
    single->drop();
}
