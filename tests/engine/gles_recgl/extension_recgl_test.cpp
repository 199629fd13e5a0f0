// The recording GL itself, and what the driver reads from the GL's strings
// and limits when it starts.

#include "GlesRecordingSupport.h"

using namespace vdr;
using namespace glrec;

// Ordinary GL calls made by a test and those made by the engine go into the same log, so one set
// of recgl queries serves both. The first half calls GL directly, the second half lets the driver
// do it.
TEST(RecordingGL, CallsOfTheTestAndOfTheEngineAreRecorded)
{
    // Without the reset, the entry at index 0 below could belong to an earlier caller.
    recgl::reset();
    // These fractions have exact binary forms, so the float arguments compare equal to the double
    // literals in the log.
    glClearColor(0.25f, 0.5f, 0.75f, 1.f);
    ASSERT_EQ(recgl::count("glClearColor"), 1u);
    EXPECT_EQ(recgl::calls()[0].args, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));

    // The engine's calls land here too, not in the real library.
    RecDriver driver;
    ASSERT_NE(driver.Driver, nullptr);
    // The log still holds everything since the reset, so a single entry means that creating the
    // driver sends the viewport exactly once, at the 320 x 480 window size of driverParameters().
    const auto viewports = recgl::callsNamed("glViewport");
    ASSERT_EQ(viewports.size(), 1u);
    EXPECT_EQ(viewports[0].args, (std::vector<double>{0, 0, 320, 480}));
    EXPECT_TRUE(recgl::isEnabled(GL_VERTEX_ARRAY));
    EXPECT_STREQ(reinterpret_cast<const char*>(glGetString(GL_VERSION)), "OpenGL ES-CM 1.1");
}

TEST(GLESDriverStart, TheVersionStringGivesTheVersionCodeAndItsMessage)
{
    // One row is one answer to glGetString(GL_VERSION), the code expected from it, and whether the
    // start-up message reports at least 1.1.
    struct Case
    {
        const char* version;
        // The code is not always 100 x major + minor: "1.1" gives 102 while "2.1" gives 201. A
        // comparison with exactly 101 would therefore miss version 1.1.
        u32 code;
        bool good;
    };
    const Case cases[] = {
        {"OpenGL ES-CM 1.1", 102, true}, // 10 × 0.1 is a little above 1 in single precision
        {"OpenGL ES-CM 1.0", 100, false},
        {"2.1 Mesa 22.3.6", 201, true},
        {"OpenGL ES 1.1.2 build", 102, true}, // the number ends at the blank
        {"1", 100, false},                    // no '.': the whole string is read
        {"no number", 0, false},
        {"", 0, false},
        {nullptr, 0, false}, // glGetString answering null reads as empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version ? c.version : "(null)");
        // The order matters: the version answer and the log recorder must be in place before
        // RecDriver, because its constructor creates the driver, which reads the string and writes
        // the message then.
        recgl::reset();
        recgl::setString(GL_VERSION, c.version);
        drvtest::LogRecorder log;
        RecDriver driver;
        ASSERT_NE(driver.Driver, nullptr);
        EXPECT_EQ(driver->getVersion(), c.code);
        // The parser is also called directly with the raw pointer, so the null row requires the
        // function itself to turn null into 0.
        EXPECT_EQ(video::CCommonGLExtensionHandler::parseVersion(c.version), c.code);
        if (c.good) {
            EXPECT_EQ(log.levelOf("OpenGL|ES driver version is 1.1 or better."), ELL_INFORMATION);
        } else {
            EXPECT_EQ(log.levelOf("OpenGL|ES driver version is not 1.1 or better."), ELL_WARNING);
        }
        // The driver's name is the version string.
        EXPECT_EQ(core::stringc(driver->getName()), core::stringc(c.version ? c.version : ""));
    }
}

// The rows of the table vary the blank after a name. The first two differ only in the final blank,
// and losing it drops point sprites while the NPOT name, still followed by a blank, keeps
// counting.
TEST(GLESDriverStart, ExtensionNamesCountOnlyWhenABlankEndsThem)
{
    using H = video::CCommonGLExtensionHandler;
    struct Case
    {
        const char* extensions;
        // NPOT textures are accepted under an OES or an ARB name, framebuffer objects under an OES
        // or an EXT name. The row with "_extra" and "X" shows that a known name that is merely a
        // prefix of a longer one does not count.
        bool npot, pointSprite, fbo;
    };
    const Case cases[] = {
        {"GL_OES_texture_npot GL_OES_point_sprite ", true, true, false},
        {"GL_OES_texture_npot GL_OES_point_sprite", true, false, false},
        {"GL_OES_point_sprite GL_OES_framebuffer_object ", false, true, true},
        {"GL_ARB_texture_non_power_of_two GL_EXT_framebuffer_object ", true, false, true},
        {"GL_OES_texture_npot_extra GL_OES_point_spriteX ", false, false, false},
        {"", false, false, false},
        {nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extensions ? c.extensions : "(null)");
        recgl::reset();
        recgl::setString(GL_EXTENSIONS, c.extensions);
        RecDriver driver;
        ASSERT_NE(driver.Driver, nullptr);
        // Point sprites are asked for by the index in the extension table, the other two through
        // the general feature query, so both ways of asking are covered.
        EXPECT_EQ(driver->queryOpenGLFeature(H::FEATURE_OES_point_sprite), c.pointSprite);
        EXPECT_EQ(driver->queryFeature(video::EVDF_TEXTURE_NPOT), c.npot);
        EXPECT_EQ(driver->queryFeature(video::EVDF_FRAMEBUFFER_OBJECT), c.fbo);
    }

    // The table's own "GL_OES_texture_float " ends in a blank and never matches.
    recgl::reset();
    // The last name is the control: its match proves that this string was read, so the two false
    // answers above it come from the name comparison and not from an empty list.
    recgl::setString(GL_EXTENSIONS, "GL_OES_texture_float GL_OES_texture_float_linear GL_OES_texture_npot ");
    RecDriver driver;
    EXPECT_FALSE(driver->queryOpenGLFeature(337));
    EXPECT_FALSE(driver->queryOpenGLFeature(335));
    EXPECT_TRUE(driver->queryOpenGLFeature(H::FEATURE_OES_texture_npot));
}

TEST(GLESDriverStart, FeatureQueriesAndLimits)
{
    recgl::reset();
    // Limits are answered before the driver exists, as it reads them while starting. The 8 texture
    // units are cut to 4, while the 3 lights pass through unchanged.
    recgl::setInteger(GL_MAX_TEXTURE_UNITS, 8);
    recgl::setInteger(GL_MAX_LIGHTS, 3);
    RecDriver driver;
    EXPECT_EQ(driver->getMaxTextureUnits(), 4);
    EXPECT_EQ(driver->getMaximalDynamicLightAmount(), 3u);
    EXPECT_FALSE(driver->hasStencilBuffer());

    // The position in this array is the feature's enum value. Features 0, 2, 3, 4 and 23 are
    // expected; a reordered enum needs the array reordered with it.
    const bool expected[video::EVDF_COUNT] = {true,  false, true,  true,  true,  false, false, false,
                                              false, false, false, false, false, false, false, false,
                                              false, false, false, false, false, false, false, true};
    for (u32 f = 0; f < video::EVDF_COUNT; ++f)
        EXPECT_EQ(driver->queryFeature(static_cast<video::E_VIDEO_DRIVER_FEATURE>(f)), expected[f]) << f;
    // A value just past the 24 entries of the array must answer false and not be treated as a
    // feature.
    EXPECT_FALSE(driver->queryFeature(static_cast<video::E_VIDEO_DRIVER_FEATURE>(24)));

    EXPECT_EQ(driver->getDriverType(), video::EDT_OGLES);
    EXPECT_EQ(driver->getMaximalPrimitiveCount(), 65535u);
    EXPECT_EQ(driver->getColorFormat(), video::ECF_R8G8B8);
    EXPECT_EQ(driver->getVendorInfo(), core::stringc("QBX"));
    EXPECT_EQ(driver->getVideoDriver(), driver.Driver);
    EXPECT_EQ(driver->getMaterialRendererCount(), static_cast<u32>(video::EMT_COUNT));
    EXPECT_STREQ(driver->getMaterialRendererName(video::EMT_TRANSPARENT_ADD_COLOR), "trans_add");
    // One renderer object serves the seven light-map types.
    EXPECT_EQ(driver->getMaterialRenderer(video::EMT_LIGHTMAP), driver->getMaterialRenderer(video::EMT_LIGHTMAP_M4));
    EXPECT_EQ(driver->getMaterialRenderer(video::EMT_NORMAL_MAP_SOLID)->getRenderCapability(), 1);
}

TEST(GLESDriverStart, InitialisationSetsTheStartingState)
{
    recgl::reset();
    RecDriver driver;
    // In a recorded call, args holds the direct arguments and values the numbers behind a pointer
    // argument. Using at(0) makes a call that was never recorded throw, which fails the test
    // instead of reading past the end.
    EXPECT_EQ(recgl::callsNamed("glClearDepthf").at(0).args, std::vector<double>{1.0});
    EXPECT_EQ(recgl::callsNamed("glLightModelfv").at(0).values, (std::vector<double>{0, 0, 0, 0}));
    // The last call is the one that counts here, since it decides the state GL is left in.
    EXPECT_EQ(recgl::callsNamed("glAlphaFunc").back().args, (std::vector<double>{GL_GREATER, 0}));
    // The base's fog: linear from 50 to 100, white with alpha 0.
    const auto fog = recgl::callsNamed("glFogf");
    ASSERT_EQ(fog.size(), 3u);
    EXPECT_EQ(fog[0].args, (std::vector<double>{GL_FOG_MODE, GL_LINEAR}));
    EXPECT_EQ(fog[1].args, (std::vector<double>{GL_FOG_START, 50}));
    EXPECT_EQ(fog[2].args, (std::vector<double>{GL_FOG_END, 100}));
    EXPECT_EQ(recgl::callsNamed("glFogfv").at(0).values, (std::vector<double>{1, 1, 1, 0}));
    // The first material, a default one, is applied in full: lit with its own
    // white diffuse colour, depth test and writes on, back faces culled.
    EXPECT_TRUE(recgl::isEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(recgl::isEnabled(GL_CULL_FACE));
    EXPECT_TRUE(recgl::isEnabled(GL_LIGHTING));
    EXPECT_FALSE(recgl::isEnabled(GL_COLOR_MATERIAL));
    const auto colours = recgl::callsNamed("glMaterialfv");
    ASSERT_EQ(colours.size(), 3u); // ambient, diffuse, emissive differ from GL's
    EXPECT_EQ(colours[1].arg(1), GL_DIFFUSE);
    EXPECT_EQ(colours[1].values, (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(recgl::callsNamed("glCullFace").at(0).arg(0), GL_BACK);
    EXPECT_FALSE(recgl::isEnabled(GL_BLEND));
    EXPECT_EQ(driver->getRenderMode(), video::CCommonGLDriver::ERM_3D);
    // The mask has one bit per client array. The value 1 means that only the lowest one is on
    // after start.
    EXPECT_EQ(driver->getEnabledClientArrays(), 1u);
}

TEST(GLESDriverStart, WithoutAStencilBufferTheShadowFunctionsCallNoGL)
{
    recgl::reset();
    RecDriver driver;
    // Creating the driver records many calls. They are dropped so that an empty log speaks for the
    // two shadow functions alone.
    recgl::clearCalls();
    const core::vector3df tri[3] = {core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0)};
    driver->drawStencilShadowVolume(tri, 3, true);
    driver->drawStencilShadow(true);
    EXPECT_TRUE(recgl::calls().empty()) << recgl::dump();
}

TEST(GLESDriverStart, StencilShadowVolumeDrawsBothFacesAndRestoresTheState)
{
    recgl::reset();
    // RecDriver always uses driverParameters() unchanged, so a driver with a stencil buffer is
    // created by hand here and dropped by hand at the end.
    SVideruroCreationParameters p = driverParameters();
    p.Stencilbuffer = true;
    video::COpenGLESDriver* driver =
        static_cast<video::COpenGLESDriver*>(video::createOpenGLDriver(p, nullptr, nullptr));
    ASSERT_NE(driver, nullptr);
    const core::vector3df tri[3] = {core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0)};

    recgl::clearCalls();
    driver->drawStencilShadowVolume(tri, 3, true);
    const auto ops = recgl::callsNamed("glStencilOp");
    ASSERT_EQ(ops.size(), 3u); // z-fail increment, decrement, then the restore
    EXPECT_EQ(ops[0].args, (std::vector<double>{GL_KEEP, GL_INCR, GL_KEEP}));
    EXPECT_EQ(ops[1].args, (std::vector<double>{GL_KEEP, GL_DECR, GL_KEEP}));
    // One draw goes with each of the first two stencil operations: the same triangle once to
    // increment and once to decrement.
    EXPECT_EQ(recgl::count("glDrawArrays"), 2u);
    EXPECT_TRUE(recgl::isEnabled(GL_CULL_FACE)); // restored: it was on before

    // Clearing the log again keeps the volume's two draws out of the count for the full-screen
    // shadow.
    recgl::clearCalls();
    driver->drawStencilShadow(true, video::SColor(128, 0, 0, 0));
    EXPECT_EQ(recgl::count("glDrawArrays"), 1u);
    EXPECT_EQ(recgl::count("glClear"), 1u);
    // The colour array it leaves on is known to the driver, which turns it
    // off at the next draw without colours.
    EXPECT_TRUE(driver->getEnabledClientArrays() & 4);
    driver->drop();
}
