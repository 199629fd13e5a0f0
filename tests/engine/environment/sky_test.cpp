// The sky box and the sky dome: geometry, texture inset, registration in the
// sky-box pass, the orthographic face, and the dome's resolution limits.

#include <gtest/gtest.h>

#include <cstdint>

#include "../scene_nodes/NodeTestSupport.h"
#include "EnvironmentTestSupport.h"
#include "ICameraSceneNode.h"
#include "environment/CSkyBoxSceneNode.h"
#include "environment/CSkyDomeSceneNode.h"

using namespace vdr;
using namespace vdr::scene;
using env_test::SizedTexture;
using node_test::DRAW_BUFFER;
using node_test::DRAW_PRIMITIVES;

namespace
{

//! Also notes the full-screen images drawn.
class SkyDriver : public node_test::DrawingDriver
{
public:
    // Draws nothing and keeps the texture of each call in order, but only the last destination
    // rectangle. A null texture would be noted as well.
    void draw2DImage(const video::ITexture* texture, const core::rect<s32>& destRect, const core::rect<s32>&,
                     const core::rect<s32>*, const video::SColor* const, bool) override
    {
        Images.push_back(texture);
        LastDest = destRect;
    }
    std::vector<const video::ITexture*> Images;
    core::rect<s32> LastDest;
};

struct SkyTest : public ::testing::Test
{
    // The driver member is declared before the manager, so it is built first and can be passed on.
    // The camera looks along +z from (5, 6, 7). Texture i is 64 << i wide (64, 128, 256 and so on
    // up to 2048), so a texture inset shows which texture it was computed from.
    SkyTest() : driver(new (EMH_DEFAULT) SkyDriver()), smgr(new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr))
    {
        camera = smgr->addCameraSceneNode(nullptr, core::vector3df(5, 6, 7), core::vector3df(5, 6, 100));
        for (int i = 0; i < 6; ++i) {
            const std::string name = "face" + std::to_string(i);
            tex[i] = new (EMH_DEFAULT) SizedTexture(name.c_str(), 64 << i, 64);
        }
    }
    // The manager goes before the driver it was built with; the last drops give back the fixture's
    // own texture references.
    ~SkyTest() override
    {
        smgr->drop();
        driver->drop();
        for (auto* t : tex)
            t->drop();
    }
    // Animation runs before the recordings are cleared, so that what remains after the call comes
    // from this one drawAll. Images belongs to SkyDriver and needs its own clear.
    void frame()
    {
        smgr->getRootSceneNode()->OnAnimate(0);
        driver->clear();
        driver->Images.clear();
        smgr->drawAll();
    }
    // The second argument true marks the matrix as orthographic, which is what sends the sky nodes
    // down their other path. The setting stays on the camera for later frames.
    void ortho(const core::vector3df& target)
    {
        core::matrix4 m;
        m.buildProjectionMatrixOrthoLH(100, 100, 1, 1000);
        camera->setProjectionMatrix(m, true);
        camera->setTarget(target);
    }
    SkyDriver* driver;
    CSceneManager* smgr;
    ICameraSceneNode* camera;
    SizedTexture* tex[6];
};

} // namespace

TEST_F(SkyTest, BoxInsetComesFromTheFirstTextureInFaceOrder)
{
    // top, bottom, left, right, front, back: only the top is given.
    CSkyBoxSceneNode topOnly(tex[2], nullptr, nullptr, nullptr, nullptr, nullptr, -1); // width 256
    // The inset is one over one and a half texture widths: for width 256 that is 1/384, about
    // 0.0026, taken off both ends of the 0 to 1 range.
    const f32 p = 1.0f / (256 * 1.5f);
    EXPECT_FLOAT_EQ(topOnly.getFaceVertices()[0].TCoords.X, 1 - p);
    EXPECT_FLOAT_EQ(topOnly.getFaceVertices()[1].TCoords.X, p);
    // Four vertices a face make vertex 20 the first of the sixth face.
    EXPECT_FLOAT_EQ(topOnly.getFaceVertices()[20].TCoords.X, p) << "the bottom face runs the other way";
    EXPECT_EQ(tex[2]->getWrapU(), video::ETWM_CLAMP_TO_EDGE);
    EXPECT_EQ(tex[2]->getWrapV(), video::ETWM_CLAMP_TO_EDGE);

    // With no texture there is no width to derive an inset from, so every coordinate has to be
    // exactly 0 or 1.
    CSkyBoxSceneNode none(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -1);
    for (u32 i = 0; i < 24; ++i) {
        const core::vector2df& uv = none.getFaceVertices()[i].TCoords;
        EXPECT_TRUE((uv.X == 0 || uv.X == 1) && (uv.Y == 0 || uv.Y == 1)) << i;
    }
    EXPECT_EQ(none.getFaceVertices()[0].Position, core::vector3df(-10, -10, -10));
    EXPECT_EQ(none.getFaceVertices()[4].Normal, core::vector3df(-1, 0, 0));
    EXPECT_EQ(none.getMaterialCount(), 6u);
    EXPECT_FALSE(none.getMaterial(0).getFlag(video::EMF_LIGHTING));
    EXPECT_FALSE(none.getMaterial(5).getFlag(video::EMF_ZWRITE_ENABLE));
}

TEST_F(SkyTest, BoxDrawsEachTexturedFaceAroundTheCamera)
{
    // The left texture is omitted, so one of the six faces must be skipped instead of drawn
    // untextured.
    ISceneNode* box = smgr->addSkyBoxSceneNode(tex[0], tex[1], nullptr, tex[3], tex[4], tex[5]);
    frame();
    // Five faces have a texture: one fan of two triangles each.
    EXPECT_EQ(driver->of(DRAW_PRIMITIVES), (std::vector<s64>(5, 2)));
    EXPECT_EQ(driver->World.getTranslation(), core::vector3df(5, 6, 7));

    box->setVisible(false);
    frame();
    EXPECT_TRUE(driver->Draws.empty());

    // Without a parent, the clone is held only by the reference returned here, hence the drop
    // below. Material 0 is the front face, which holds the fifth texture argument.
    ISceneNode* copy = static_cast<CSkyBoxSceneNode*>(box)->clone(nullptr, nullptr);
    EXPECT_EQ(copy->getMaterial(0).getTexture(0), tex[4]);
    EXPECT_EQ(static_cast<CSkyBoxSceneNode*>(copy)->getFaceVertices()[0].TCoords.X, 1.0f);
    copy->drop();
}

TEST_F(SkyTest, OrthographicCameraGetsTheFaceItLooksAt)
{
    smgr->addSkyBoxSceneNode(tex[0], tex[1], tex[2], tex[3], tex[4], tex[5]);
    struct Case
    {
        core::vector3df look;
        const video::ITexture* face;
    };
    // front is the 5th argument, back the 6th, left the 3rd, right the 4th.
    const Case cases[] = {
        {{0, -1, 0}, tex[1]}, // down: the bottom
        {{0, 1, 0}, tex[0]},  // up: the top
        {{1, 1, 0}, tex[4]},  // x and y tie: x wins, the front
        {{-1, 0, 0}, tex[5]}, // the back
        {{0, 0, 1}, tex[2]},  // +z: the left
        {{0, 0, -1}, tex[3]}, // -z: the right
        {{0, 0, 0}, tex[5]},  // no look at all: the back
    };
    for (const Case& c : cases) {
        // The look is added to the camera's position, so each case is a pure direction. The zero
        // case puts the target on the camera itself.
        ortho(camera->getAbsolutePosition() + c.look);
        frame();
        ASSERT_EQ(driver->Images.size(), 6u);
        EXPECT_EQ(driver->Images[0], c.face) << c.look.X << c.look.Y << c.look.Z;
    }
    // Checked after the loop, so it is the rectangle of the last image in the last case.
    EXPECT_EQ(driver->LastDest, core::rect<s32>(-1, 0, 319, 480));
}

TEST_F(SkyTest, DomeGeometry)
{
    // With 8 columns and 4 rows there are (8 + 1) * (4 + 1) = 45 vertices, stored column by
    // column, 5 to a column. Each column gives one triangle at the pole and two per row below it:
    // 8 * (2 * 4 - 1) * 3 = 168 indices.
    CSkyDomeSceneNode dome(nullptr, 8, 4, 1.0, 1.0, -1);
    const CMeshBuffer<video::S3DVertex>* b = dome.getBuffer();
    ASSERT_EQ(b->getVertexCount(), 45u);
    ASSERT_EQ(b->getIndexCount(), 168u);
    // Column 0 holds vertices 0 to 4 and column 1 holds 5 to 9. The pole triangle is 6, 1, 0; the
    // next row's quad is split into 7, 2, 1 and 6, 7, 1.
    const std::vector<u16> first(b->Indices.const_pointer(), b->Indices.const_pointer() + 9);
    EXPECT_EQ(first, (std::vector<u16>{6, 1, 0, 7, 2, 1, 6, 7, 1}));
    EXPECT_NEAR(b->Vertices[0].Position.Y, 1050, 1e-3);
    EXPECT_NEAR(b->Vertices[0].Position.Z, 0, 1e-3);
    // The hemisphere's last row lies on the ring y = 50 with v = tp.
    EXPECT_NEAR(b->Vertices[4].Position.Y, 50, 1e-3);
    EXPECT_NEAR(b->Vertices[4].Position.Z, 1000, 1e-3);
    EXPECT_FLOAT_EQ(b->Vertices[4].TCoords.Y, 1.0f);
    // The seam column repeats column 0 with u = 1.
    EXPECT_NEAR(b->Vertices[40 + 2].Position.X, b->Vertices[2].Position.X, 1e-3);
    EXPECT_EQ(b->Vertices[40].TCoords.X, 1.0f);
    EXPECT_EQ(dome.getBoundingBox().MaxEdge, core::vector3df(0, 0, 0));

    // Negative and oversized sphere percentages.
    for (const auto& [sp, same] : {std::pair<f64, f64>{-1.0, 1.0}, {3.0, 2.0}}) {
        // A negative percentage acts as its absolute value and anything above 2 acts as 2, the
        // full sphere, so both domes of a pair must match vertex by vertex.
        CSkyDomeSceneNode a(nullptr, 8, 4, 1.0, sp, -1), c(nullptr, 8, 4, 1.0, same, -1);
        for (u32 i = 0; i < 45; ++i)
            ASSERT_EQ(a.getBuffer()->Vertices[i].Position, c.getBuffer()->Vertices[i].Position) << sp;
    }
}

TEST_F(SkyTest, DomeResolutionsAreClampedToWhatTheIndicesReach)
{
    struct Case
    {
        u32 h, v;
    };
    // 16-bit indices reach 65536 vertices. 300 x 300 would need 301 * 301 = 90601, and the last
    // case would overflow a 32-bit product, so the limits must hold before the counts are
    // multiplied. Zero must still give at least one triangle.
    for (const Case& c : {Case{0, 0}, Case{5, 1}, Case{100000, 3}, Case{300, 300}, Case{4000000000u, 4000000000u}}) {
        CSkyDomeSceneNode dome(nullptr, c.h, c.v, 1.0, 2.0, -1);
        const CMeshBuffer<video::S3DVertex>* b = dome.getBuffer();
        ASSERT_LE(b->getVertexCount(), 65536u);
        ASSERT_GT(b->getIndexCount(), 0u);
        for (u32 i = 0; i < b->getIndexCount(); ++i)
            ASSERT_LT(b->Indices[i], b->getVertexCount()) << c.h << "x" << c.v;
    }
    // With a single row only the pole triangles are left: 5 columns * 3 = 15 indices.
    CSkyDomeSceneNode one(nullptr, 5, 1, 1.0, 2.0, -1);
    EXPECT_EQ(one.getBuffer()->getIndexCount(), 15u);
}

TEST_F(SkyTest, DomeDrawsAroundThePerspectiveCameraOnly)
{
    smgr->addSkyDomeSceneNode(nullptr, 8, 4);
    frame();
    EXPECT_EQ(driver->buffers().size(), 1u);
    EXPECT_EQ(driver->World.getTranslation(), core::vector3df(5, 6, 7));
    // The same scene and node are used again, so the only change between the two frames is the
    // camera's projection and target.
    ortho(core::vector3df(0, 0, 1));
    frame();
    EXPECT_TRUE(driver->buffers().empty());
}
