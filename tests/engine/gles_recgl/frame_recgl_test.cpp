// Frames, transforms, the screen orientation, viewport, scissor and render
// targets, at the level of GL calls.

#include "CImage.h"
#include "GlesRecordingSupport.h"

using namespace vdr;
using namespace glrec;

namespace
{

// A new fixture object is built for each test, so each one starts with a reset log and its own
// driver. The driver is dropped when the unique_ptr destroys the RecDriver.
struct FrameFixture : public testing::Test
{
    FrameFixture()
    {
        // The reset has to come before the driver is created, otherwise it would wipe the start-up
        // calls from the log.
        recgl::reset();
        driver.reset(new RecDriver());
    }
    video::COpenGLESDriver* d() const { return driver->Driver; }

    //! The matrix of the last glLoadMatrixf issued while the mode was the one
    //! given.
    static std::vector<double> lastLoadedIn(GLenum mode)
    {
        // GL starts in modelview mode. After clearCalls the walk begins in the middle of the
        // stream, so the result is right only if the driver was in modelview mode at that moment.
        GLenum current = GL_MODELVIEW;
        // The result stays empty when no matrix was loaded in that mode, which is why several
        // callers check for 16 values before indexing. A glLoadIdentity is not seen here.
        std::vector<double> loaded;
        for (const recgl::Call& c : recgl::calls()) {
            if (c.name == "glMatrixMode")
                current = static_cast<GLenum>(c.arg(0));
            else if (c.name == "glLoadMatrixf" && current == mode)
                loaded = c.values;
        }
        return loaded;
    }

    std::unique_ptr<RecDriver> driver;
};

//! (x, y) through a GL matrix of 16 values (z 0, w 1), divided by w.
core::vector2df through(const std::vector<double>& m, f32 x, f32 y)
{
    // GL stores matrices by column: 0 to 3 multiply x, 4 to 7 multiply y, and 12 to 15 are the
    // translation. The column for z drops out because z is 0.
    const double w = m[3] * x + m[7] * y + m[15];
    return core::vector2df(static_cast<f32>((m[0] * x + m[4] * y + m[12]) / w),
                           static_cast<f32>((m[1] * x + m[5] * y + m[13]) / w));
}

} // namespace

TEST_F(FrameFixture, TwoDimensionalProjectionTurnsTheLandscapeScreen)
{
    struct Case
    {
        video::E_ORTHO_ORIENTATION orientation;
        core::vector2df origin, corner; // where (0, 0) and the far corner land
        // The far corner in drawing coordinates. The window is 320 x 480, so the two quarter turns
        // swap it to 480 x 320 while the half turn keeps it.
        core::vector2df far;
        f32 element14;
    };
    // The corners are in GL's clip range, where y points up. With EOO_0 the drawing origin lands
    // at (-1, 1), the top left, and (320, 480) at (1, -1), the bottom right.
    const Case cases[] = {
        {video::EOO_270, {1, 1}, {-1, -1}, {480, 320}, 0.f},
        {video::EOO_90, {-1, -1}, {1, 1}, {480, 320}, 0.f},
        {video::EOO_180, {1, -1}, {-1, 1}, {320, 480}, 0.f},
        {video::EOO_0, {-1, 1}, {1, -1}, {320, 480}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        // The orientation is set before beginScene2D, which loads the projection built from it.
        // The log is cleared in between so that only this load is found.
        d()->setOrthoOrientation(c.orientation);
        recgl::clearCalls();
        d()->beginScene2D();
        const std::vector<double> m = lastLoadedIn(GL_PROJECTION);
        ASSERT_EQ(m.size(), 16u);
        const core::vector2df o = through(m, 0, 0);
        const core::vector2df f = through(m, c.far.X, c.far.Y);
        EXPECT_NEAR(o.X, c.origin.X, 1e-5);
        EXPECT_NEAR(o.Y, c.origin.Y, 1e-5);
        EXPECT_NEAR(f.X, c.corner.X, 1e-5);
        EXPECT_NEAR(f.Y, c.corner.Y, 1e-5);
        EXPECT_FLOAT_EQ(d()->getTransform(video::ETS_PROJECTION)[14], c.element14);
        EXPECT_EQ(d()->getRenderMode(), video::CCommonGLDriver::ERM_2D);
        // Leaving 2D in each round lets the next one enter it afresh from 3D mode.
        d()->endScene2D();
        EXPECT_EQ(d()->getRenderMode(), video::CCommonGLDriver::ERM_3D);
    }
}

TEST_F(FrameFixture, ThreeDimensionalModeNegatesTheHorizontalTranslationOfTheProjection)
{
    core::matrix4 projection;
    // Elements 12 and 13 are the horizontal and vertical translation. Different values show which
    // of them changes.
    projection[12] = 0.25f;
    projection[13] = 0.5f;
    d()->setTransform(video::ETS_PROJECTION, projection);
    EXPECT_FLOAT_EQ(lastLoadedIn(GL_PROJECTION)[12], 0.25f); // loaded as given in 3D mode

    d()->beginScene2D();
    d()->endScene2D();
    // The stored projection is restored by endScene2D unchanged.
    EXPECT_FLOAT_EQ(d()->getTransform(video::ETS_PROJECTION)[12], 0.25f);

    // Leaving 2D through a 3D draw loads it again with element 12 negated.
    d()->beginScene2D();
    recgl::clearCalls();
    d()->setRenderStates3DMode();
    const std::vector<double> m = lastLoadedIn(GL_PROJECTION);
    ASSERT_EQ(m.size(), 16u);
    // The expected value is read from the driver and not written as -0.25, because during a 2D
    // scene the stored projection is the 2D one. Only endScene2D brings the caller's matrix back.
    EXPECT_FLOAT_EQ(static_cast<f32>(m[12]), -1.f * d()->getTransform(video::ETS_PROJECTION)[12]);
    d()->endScene2D();
}

TEST_F(FrameFixture, WorldAndViewLoadTheirProductAndTexturesTheirMatrix)
{
    core::matrix4 view, world;
    view.setTranslation(core::vector3df(1, 2, 3));
    world.setTranslation(core::vector3df(10, 0, 0));
    d()->setTransform(video::ETS_VIEW, view);
    d()->setTransform(video::ETS_WORLD, world);
    const std::vector<double> mv = lastLoadedIn(GL_MODELVIEW);
    // GL has one modelview matrix for both transforms, so each must be combined with the other: x
    // is 1 + 10 = 11 and y is 2 + 0 = 2.
    EXPECT_EQ(mv[12], 11);
    EXPECT_EQ(mv[13], 2);

    // Close to identity loads the identity and marks the caller's matrix.
    core::matrix4 nearly;
    nearly[0] = nearly[5] = nearly[10] = nearly[15] = 1.0000005f;
    // Writing elements must have cleared the flag. If it were still set, finding it set after the
    // call would prove nothing.
    ASSERT_FALSE(nearly.hasIdentityFlag());
    recgl::clearCalls();
    d()->setTransform(video::ETS_TEXTURE_0, nearly);
    EXPECT_EQ(recgl::count("glLoadIdentity"), 1u);
    EXPECT_TRUE(nearly.hasIdentityFlag());
    EXPECT_TRUE(d()->getTransform(video::ETS_TEXTURE_0).hasIdentityFlag());

    // A texture transform goes to GL with its translation in 12 and 13.
    core::matrix4 scroll;
    scroll[8] = 0.5f;
    scroll[9] = 0.25f;
    recgl::clearCalls();
    d()->setTransform(video::ETS_TEXTURE_1, scroll);
    const std::vector<double> t = lastLoadedIn(GL_TEXTURE);
    ASSERT_EQ(t.size(), 16u);
    EXPECT_EQ(t[12], 0.5);
    EXPECT_EQ(t[13], 0.25);
    EXPECT_EQ(t[8], 0.0);
    // The second texture transform selects unit 1 and leaves it selected, but the matrix mode goes
    // back to modelview. lastLoadedIn relies on that when it starts from a cleared log.
    EXPECT_EQ(recgl::activeTexture(), static_cast<unsigned>(GL_TEXTURE1));
    EXPECT_EQ(recgl::callsNamed("glMatrixMode").back().arg(0), GL_MODELVIEW);
}

TEST_F(FrameFixture, RenderTargetTexturesGetTheVerticalFlip)
{
    drvtest::LogRecorder log;
    video::ITexture* rt = d()->addRenderTargetTexture(core::dimension2d<s32>(64, 32), nullptr);
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(rt->getFlags() & video::ETF_RENDER_TARGET);
    EXPECT_EQ(rt->getName(), core::stringc("rt"));
    EXPECT_TRUE(d()->getOption(video::EDO_CREATE_MIP_MAPS)); // kept
    EXPECT_EQ(d()->getTextureCount(), 1u);

    // The helper puts the texture on layers 0 and 1, and lastLoadedIn does not tell units apart,
    // so the matrix checked is that of the last layer loaded.
    video::SMaterial m = materialOfType(video::EMT_SOLID, rt);
    recgl::clearCalls();
    d()->setMaterial(m);
    const std::vector<double> t = lastLoadedIn(GL_TEXTURE);
    ASSERT_EQ(t.size(), 16u) << recgl::dump();
    // With -1 as scale and 1 as translation, v = 0.25 becomes 0.75.
    EXPECT_EQ(t[5], -1.0); // v becomes 1 - v
    EXPECT_EQ(t[13], 1.0);

    // Rendering into it and back copies the frame into it.
    recgl::clearCalls();
    EXPECT_TRUE(d()->setRenderTarget(rt, true, true, video::SColor(255, 0, 0, 255)));
    EXPECT_EQ(d()->getCurrentRenderTargetSize(), core::dimension2d<s32>(64, 32));
    EXPECT_EQ(recgl::callsNamed("glViewport").at(0).args, (std::vector<double>{0, 0, 64, 32}));
    EXPECT_EQ(recgl::callsNamed("glClear").at(0).arg(0), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The copy into the texture belongs to leaving the target, so there is none yet. Switching
    // back to the screen below makes exactly one.
    EXPECT_EQ(recgl::count("glCopyTexImage2D"), 0u);
    EXPECT_TRUE(d()->setRenderTarget(nullptr, false, false));
    EXPECT_EQ(recgl::count("glCopyTexImage2D"), 1u);
    EXPECT_EQ(d()->getCurrentRenderTargetSize(), core::dimension2d<s32>(320, 480));
    EXPECT_EQ(recgl::callsNamed("glViewport").back().args, (std::vector<double>{0, 0, 320, 480}));
    // With both clear flags false glClear is still called, with an empty mask that clears nothing.
    EXPECT_EQ(recgl::callsNamed("glClear").back().arg(0), 0);

    video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(2, 2));
    // This texture was not made by the driver. It must be refused with a false result and an error
    // in the log that has been recording since the start of the test.
    drvtest::CpuTexture foreign(image, "foreign");
    image->drop();
    EXPECT_FALSE(d()->setRenderTarget(&foreign));
    EXPECT_EQ(log.levelOf("Fatal Error: Tried to set a texture not owned by this driver."), ELL_ERROR);
}

TEST_F(FrameFixture, ViewportIsClampedToTheTargetAndScissorFollowsTheOrientation)
{
    recgl::clearCalls();
    // The rectangle overhangs the target on all four sides and is cut to 0..320 by 0..480.
    d()->setViewPort(core::rect<s32>(-10, -10, 400, 600));
    EXPECT_EQ(recgl::callsNamed("glViewport").at(0).args, (std::vector<double>{0, 0, 320, 480}));
    EXPECT_EQ(d()->getViewPort(), core::rect<s32>(0, 0, 320, 480));
    d()->setViewPort(core::rect<s32>(10, 20, 110, 70));
    // The engine counts y from the top and GL from the bottom, so the lower edge 70 becomes 480 -
    // 70 = 410. The size is 110 - 10 = 100 by 70 - 20 = 50.
    EXPECT_EQ(recgl::callsNamed("glViewport").back().args, (std::vector<double>{10, 410, 100, 50}));
    recgl::clearCalls();
    // The right edge 40 lies left of the left edge 50. The stored width ends up as 0, not -10.
    d()->setViewPort(core::rect<s32>(50, 50, 40, 60)); // empty: stored, not sent
    EXPECT_EQ(recgl::count("glViewport"), 0u);
    EXPECT_EQ(d()->getViewPort().getWidth(), 0);

    struct Case
    {
        video::E_ORTHO_ORIENTATION orientation;
        std::vector<double> box;
    };
    // The same rectangle in four orientations of a 320 x 480 target. EOO_0 gives the viewport's
    // box, and EOO_90 swaps x with y and width with height. EOO_180 starts at 320 - 110 = 210, and
    // EOO_270 at 320 - 70 = 250 and 480 - 110 = 370.
    for (const Case& c : {Case{video::EOO_0, {10, 410, 100, 50}}, Case{video::EOO_90, {20, 10, 50, 100}},
                          Case{video::EOO_180, {210, 20, 100, 50}}, Case{video::EOO_270, {250, 370, 50, 100}}}) {
        // The box is worked out when the scissor is set, so the orientation has to be chosen
        // first.
        d()->setOrientation3D(c.orientation);
        recgl::clearCalls();
        d()->setScissor(core::rect<s32>(10, 20, 110, 70));
        EXPECT_EQ(recgl::callsNamed("glScissor").at(0).args, c.box) << c.orientation;
        EXPECT_TRUE(recgl::isEnabled(GL_SCISSOR_TEST));
    }
    d()->resetScissor();
    EXPECT_FALSE(recgl::isEnabled(GL_SCISSOR_TEST));
}

TEST_F(FrameFixture, ClearsOfTheFrameAndTheDepthBuffer)
{
    // The last applied material learns that depth writes are on again.
    video::SMaterial noDepthWrites;
    noDepthWrites.setFlag(video::EMF_ZWRITE_ENABLE, false);
    // Applying the material, and not just setting it, makes it the last material, which the checks
    // below read.
    apply(d(), noDepthWrites);
    ASSERT_FALSE(d()->getLastMaterial().getFlag(video::EMF_ZWRITE_ENABLE));

    recgl::clearCalls();
    d()->beginScene(false, false);
    EXPECT_EQ(recgl::callsNamed("glClear").at(0).arg(0), 0); // cleared with an empty mask
    EXPECT_FALSE(d()->getLastMaterial().getFlag(video::EMF_ZWRITE_ENABLE));
    d()->endScene();
    EXPECT_EQ(recgl::count("SDL_GL_SwapBuffers"), 1u);

    recgl::clearCalls();
    d()->beginScene(true, true, video::SColor(255, 255, 0, 0));
    EXPECT_EQ(recgl::callsNamed("glClearColor").at(0).args, (std::vector<double>{1, 0, 0, 1}));
    // GL's glClear leaves the depth buffer alone while depth writes are masked off, so the mask
    // must be on first. The last material is updated with it, or it would no longer match GL's
    // state.
    EXPECT_EQ(recgl::callsNamed("glDepthMask").at(0).arg(0), GL_TRUE);
    EXPECT_TRUE(d()->getLastMaterial().getFlag(video::EMF_ZWRITE_ENABLE));
    d()->endScene();

    // clearZBuffer puts the depth mask back as it found it.
    recgl::setInteger(GL_DEPTH_WRITEMASK, GL_FALSE);
    recgl::clearCalls();
    d()->clearZBuffer();
    const auto masks = recgl::callsNamed("glDepthMask");
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_EQ(masks[0].arg(0), GL_TRUE);
    EXPECT_EQ(masks[1].arg(0), GL_FALSE);
}

TEST_F(FrameFixture, ScreenshotReadsTightRowsAndTurnsThemUpright)
{
    recgl::clearCalls();
    video::IImage* shot = d()->createScreenShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getDimension(), core::dimension2d<s32>(320, 480));
    EXPECT_EQ(shot->getColorFormat(), video::ECF_R8G8B8);
    const auto read = recgl::callsNamed("glReadPixels");
    ASSERT_EQ(read.size(), 1u);
    // Argument 4 of glReadPixels is the pixel format, three bytes per pixel to match the image's
    // ECF_R8G8B8.
    EXPECT_EQ(read[0].args.at(4), GL_RGB);
    // Rows of 960 bytes are whole words, but a screen of another width is not:
    // the pack alignment is 1 while the driver reads.
    const auto packs = recgl::callsNamed("glPixelStorei");
    ASSERT_EQ(packs.size(), 2u);
    // At GL's default alignment of 4, a width of 321 would make rows of 963 bytes that GL pads to
    // 964, shifting each following row in a tightly packed image.
    EXPECT_EQ(packs[0].args, (std::vector<double>{GL_PACK_ALIGNMENT, 1}));
    // The caller owns the reference that createScreenShot returns and has to drop it.
    shot->drop();
}
