// 2D drawing through the quad batch, at the level of GL calls. The quads of a
// pass are read back from the storage the quad arrays point at.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../gles_recgl/GlesRecordingSupport.h"
#include "CImage.h"

using namespace vdr;
using namespace glrec;

namespace
{

struct QuadVertex
{
    f32 x, y, z, u, v;
    u8 rgba[4];
};

struct QuadFixture : public testing::Test
{
    QuadFixture()
    {
        recgl::reset();
        driver.reset(new RecDriver());
        video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(64, 64));
        texture = (*driver)->addTexture("sprites.png", image);
        other = (*driver)->addTexture("other.png", image);
        image->drop();
        d()->beginScene2D();
        for (const recgl::Call& c : recgl::calls())
            if (c.name == "glVertexPointer" && c.arg(2) == 24.0)
                storage = static_cast<const u8*>(c.ptrs[0]);
    }
    video::COpenGLESDriver* d() const { return driver->Driver; }

    static std::vector<recgl::Call> draws() { return recgl::callsNamed("glDrawElements"); }
    //! Vertex i of the quad storage of the first pass.
    QuadVertex vertex(u32 i) const
    {
        QuadVertex v{};
        if (storage)
            std::memcpy(&v, storage + i * sizeof(QuadVertex), sizeof(v));
        return v;
    }

    std::unique_ptr<RecDriver> driver;
    video::ITexture* texture = nullptr;
    video::ITexture* other = nullptr;
    //! Where the quad arrays point.
    const u8* storage = nullptr;
    const core::rect<s32> sprite{0, 0, 32, 16};
};

} // namespace

TEST_F(QuadFixture, SixtyFiveSpritesOfOneTextureTakeTwoDraws)
{
    for (s32 i = 0; i < 65; ++i)
        d()->draw2DImage(texture, core::position2d<s32>(i, 0), sprite);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].arg(1), 64.0 * 6);
    EXPECT_EQ(draws()[0].arg(0), GL_TRIANGLES);
    d()->endScene2D();
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].arg(1), 6.0);
    EXPECT_EQ(d()->getEnabledClientArrays(), 0x15u);
}

TEST_F(QuadFixture, AlternatingTexturesAndTranslucentColoursSplitTheBatch)
{
    d()->draw2DImage(texture, core::position2d<s32>(0, 0), sprite);
    d()->draw2DImage(texture, core::position2d<s32>(10, 0), sprite, nullptr, video::SColor(128, 255, 255, 255));
    ASSERT_EQ(draws().size(), 1u);
    recgl::clearCalls();
    d()->endScene2D();
    ASSERT_EQ(draws().size(), 1u);
    // Before its draw the translucent sprite turned blending on and took its
    // alpha from the vertices through the combiner.
    bool blend = false, combine = false;
    for (const recgl::Call& c : recgl::calls()) {
        if (c.name == "glDrawElements")
            break;
        blend = blend || (c.name == "glEnable" && c.arg(0) == GL_BLEND);
        combine = combine || (c.name == "glTexEnvi" && c.arg(1) == GL_TEXTURE_ENV_MODE && c.arg(2) == GL_COMBINE);
    }
    EXPECT_TRUE(blend);
    EXPECT_TRUE(combine);

    recgl::clearCalls();
    d()->beginScene2D();
    for (s32 i = 0; i < 6; ++i)
        d()->draw2DImage(i % 2 ? texture : other, core::position2d<s32>(i, 0), sprite);
    d()->endScene2D();
    EXPECT_EQ(draws().size(), 6u);
}

TEST_F(QuadFixture, QuadsCarryFlippedTextureCoordinatesAndCornerColours)
{
    const video::SColor colors[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    d()->draw2DImage(texture, core::rect<s32>(100, 50, 132, 66), sprite, nullptr, colors);
    // Corners: lower right, upper right, lower left, upper left.
    const QuadVertex lr = vertex(0), ur = vertex(1), ll = vertex(2), ul = vertex(3);
    EXPECT_EQ(ul.x, 100.f);
    EXPECT_EQ(ul.y, 50.f);
    EXPECT_EQ(lr.x, 132.f);
    EXPECT_EQ(lr.y, 66.f);
    EXPECT_EQ(ul.u, 0.f);
    EXPECT_EQ(ul.v, 1.f);
    EXPECT_EQ(lr.u, 0.5f);
    EXPECT_EQ(lr.v, 0.75f);
    EXPECT_EQ(ul.rgba[2], 1);
    EXPECT_EQ(ll.rgba[2], 2);
    EXPECT_EQ(lr.rgba[2], 3);
    EXPECT_EQ(ur.rgba[2], 4);
    EXPECT_EQ(ur.rgba[3], 255);
}

TEST_F(QuadFixture, ClipTrimsTheQuadAndItsTextureCoordinates)
{
    const core::rect<s32> clip(0, 0, 116, 100);
    d()->draw2DImage(texture, core::position2d<s32>(100, 0), sprite, &clip);
    EXPECT_EQ(vertex(0).x, 116.f);
    EXPECT_EQ(vertex(0).u, 0.25f);
    // Wholly outside: nothing.
    const core::rect<s32> away(200, 200, 300, 300);
    d()->draw2DImage(texture, core::position2d<s32>(0, 0), sprite, &away);
    d()->endScene2D();
    EXPECT_EQ(draws()[0].arg(1), 6.0);
}

TEST_F(QuadFixture, ATextRowEndsAtAnInvertedOrMissingPart)
{
    core::array<core::rect<s32>> parts;
    parts.push_back(core::rect<s32>(0, 0, 8, 8));
    parts.push_back(core::rect<s32>(8, 0, 16, 8));
    parts.push_back(core::rect<s32>(30, 0, 20, 8));
    for (const s32 third : {2, 7}) {
        SCOPED_TRACE(third);
        core::array<s32> text;
        text.push_back(0);
        text.push_back(1);
        text.push_back(third);
        text.push_back(0);
        recgl::clearCalls();
        d()->draw2DImage(texture, core::position2d<s32>(10, 20), parts, text, nullptr, 0xFFFFFFFF, false);
        EXPECT_EQ(vertex(4 + 3).x, 18.f); // the second part follows the first
        d()->flushQuadBuffer();
        ASSERT_EQ(draws().size(), 1u);
        EXPECT_EQ(draws()[0].arg(1), 12.0);
    }
}

TEST_F(QuadFixture, ARectangleAfterASpriteDrawsTheSpriteFirst)
{
    d()->draw2DImage(texture, core::position2d<s32>(0, 0), sprite);
    d()->draw2DRectangle(0xFFFF0000, core::rect<s32>(0, 0, 10, 10));
    EXPECT_EQ(draws().size(), 1u);
    // Inverted after clipping: nothing; a zero width is drawn.
    const core::rect<s32> clip(50, 50, 60, 60);
    d()->draw2DRectangle(0xFFFF0000, core::rect<s32>(0, 0, 10, 10), &clip);
    d()->draw2DRectangle(0xFFFF0000, core::rect<s32>(5, 5, 5, 9));
    d()->endScene2D();
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].arg(1), 12.0);
}

TEST_F(QuadFixture, GradientColoursGoToTheirCorners)
{
    d()->draw2DRectangle(core::rect<s32>(0, 0, 10, 10), 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004);
    // First upper left, second lower left, third upper right, fourth lower
    // right.
    EXPECT_EQ(vertex(3).rgba[2], 1);
    EXPECT_EQ(vertex(2).rgba[2], 2);
    EXPECT_EQ(vertex(1).rgba[2], 3);
    EXPECT_EQ(vertex(0).rgba[2], 4);
}

TEST_F(QuadFixture, TheWorldMatrixMovesQuadsButNotLines)
{
    core::matrix4 world;
    world.setTranslation(core::vector3df(10, 5, 0));
    d()->setTransform(video::ETS_WORLD, world);
    d()->draw2DRectangle(0xFFFFFFFF, core::rect<s32>(0, 0, 4, 4));
    EXPECT_EQ(vertex(3).x, 10.f);
    EXPECT_EQ(vertex(3).y, 5.f);
    EXPECT_EQ(vertex(0).x, 14.f);

    recgl::clearCalls();
    d()->draw2DLine(core::position2d<s32>(1, 2), core::position2d<s32>(30, 40), 0xFF00FF00);
    EXPECT_EQ(draws().size(), 1u); // the rectangle first
    const std::vector<recgl::Call> lines = recgl::callsNamed("glDrawArrays");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args, (std::vector<double>{GL_LINES, 0, 2}));
    const QuadVertex a = vertex(0), b = vertex(1);
    EXPECT_EQ(a.x, 1.f);
    EXPECT_EQ(a.y, 2.f);
    EXPECT_EQ(b.x, 30.f);
    EXPECT_EQ(b.y, 40.f);
    EXPECT_EQ(b.rgba[1], 255);
}

TEST_F(QuadFixture, AThreeDDrawInsideThePassKeepsTheQuadsApart)
{
    d()->draw2DImage(texture, core::position2d<s32>(0, 0), sprite);
    video::S3DVertex v[3];
    const u16 triangle[3] = {0, 1, 2};
    d()->drawVertexPrimitiveList(v, triangle, 0, 3, 1, video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
    // The sprite was drawn before the 3D arrays took over.
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[0].arg(1), 6.0);
    recgl::clearCalls();
    d()->draw2DImage(texture, core::position2d<s32>(0, 0), sprite);
    d()->flushQuadBuffer();
    // The quad arrays are pointed again before the quads are drawn.
    EXPECT_EQ(recgl::callsNamed("glVertexPointer").size(), 1u);
    EXPECT_EQ(recgl::callsNamed("glVertexPointer")[0].arg(2), 24.0);
    EXPECT_EQ(draws().size(), 1u);
}

// The 2D switches (GL_TEXTURE_2D of the unit, GL_BLEND, GL_ALPHA_TEST) are
// answered by the driver's state cache: once a pass has set them, sprites on
// alternating textures cost a bind and a draw each, and a switch goes to GL
// again only when it changes or after the material renderers may have moved it.
TEST_F(QuadFixture, SpritesReachGLOnlyWithTheSwitchesThatChange)
{
    auto names = [] {
        std::vector<std::string> out;
        for (const recgl::Call& c : recgl::calls())
            out.push_back(c.name == "glEnable" || c.name == "glDisable"
                              ? c.name + (c.arg(0) == GL_BLEND        ? " blend"
                                          : c.arg(0) == GL_ALPHA_TEST ? " alpha test"
                                          : c.arg(0) == GL_TEXTURE_2D ? " texture"
                                                                      : " other")
                              : c.name);
        return out;
    };
    // Both textures drawn once: their parameters have gone to GL.
    d()->draw2DImage(other, core::position2d<s32>(0, 0), sprite);
    d()->draw2DImage(texture, core::position2d<s32>(0, 0), sprite);
    d()->draw2DImage(other, core::position2d<s32>(0, 0), sprite);
    d()->draw2DImage(texture, core::position2d<s32>(0, 0), sprite);
    recgl::clearCalls();
    for (s32 i = 0; i < 4; ++i)
        d()->draw2DImage(i % 2 ? texture : other, core::position2d<s32>(i, 0), sprite);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"glBindTexture", "glDrawElements", "glBindTexture", "glDrawElements",
                                        "glBindTexture", "glDrawElements", "glBindTexture", "glDrawElements"}));

    // A translucent sprite turns both on, the next opaque one both off again
    // (each is drawn when the following one changes the batch).
    d()->draw2DImage(other, core::position2d<s32>(0, 0), sprite, nullptr, video::SColor(128, 255, 255, 255));
    recgl::clearCalls();
    d()->draw2DImage(texture, core::position2d<s32>(0, 0), sprite);
    const std::vector<std::string> translucent = names();
    EXPECT_EQ(std::count(translucent.begin(), translucent.end(), "glEnable blend"), 1);
    EXPECT_EQ(std::count(translucent.begin(), translucent.end(), "glEnable alpha test"), 1);
    recgl::clearCalls();
    d()->flushQuadBuffer();
    const std::vector<std::string> opaque = names();
    EXPECT_EQ(std::count(opaque.begin(), opaque.end(), "glDisable blend"), 1);
    EXPECT_EQ(std::count(opaque.begin(), opaque.end(), "glDisable alpha test"), 1);

    // A 3D draw in the pass runs the material renderers: the next sprite
    // sets both switches again.
    video::S3DVertex v[3];
    const u16 triangle[3] = {0, 1, 2};
    d()->drawVertexPrimitiveList(v, triangle, 0, 3, 1, video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
    recgl::clearCalls();
    d()->draw2DImage(texture, core::position2d<s32>(0, 0), sprite);
    d()->flushQuadBuffer();
    const std::vector<std::string> after3D = names();
    EXPECT_EQ(std::count(after3D.begin(), after3D.end(), "glDisable blend"), 1);
    EXPECT_EQ(std::count(after3D.begin(), after3D.end(), "glDisable alpha test"), 1);
}
