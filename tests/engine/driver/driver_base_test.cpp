/*
 * Checks the parts of the driver base that need no window or GL context, together with the frame
 * counter and the video mode list. Each test builds its own driver, counter or list, calls the
 * base's operations, and compares the answers with numbers written out in the test. Where the base
 * hands work to an overridable operation, the test reads what RecordingDriver stored; where it
 * reports a problem, a LogRecorder created before the call holds the message. Ownership is checked
 * through reference counts: an object made with new starts at one, and whoever holds it adds one
 * more.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CFPSCounter.h"
#include "CVideoModeList.h"
#include "DriverTestSupport.h"
#include "IAttributes.h"
#include "IMeshManipulator.h"

using namespace vdr;
using namespace drvtest;

namespace
{

// Fills the built-in slots of the registry. Type names are looked up through registered renderers,
// so tests that use names first register one of these per built-in type.
struct RendererProbe : public video::IMaterialRenderer
{
    u32 getVertexAttributeMask() const override { return 0x15; }
};

} // namespace

// The steps build on each other: each one changes the options the step before it left. Bits 1, 2,
// 4 and 8 exclude one another, so setting 8 | 256 on 2 | 64 | 128 removes the 2 and gives 8 | 64 |
// 128 | 256.
TEST(DriverOptions, ExclusiveTextureBitsAndPlainBits)
{
    // A step may pass several bits in one call; expected is the whole option word afterwards, not
    // just the bits that changed.
    struct Step
    {
        u32 bits;
        bool on;
        u32 expected;
    };
    // Starts at 18 (always 32-bit, mip-maps).
    const Step steps[] = {
        {1, true, 1 | 16}, // 1 clears 2
        {2, true, 2 | 16}, // 2 clears 1
        {16, false, 2},    // a plain bit leaves the four alone
        {64 | 128, true, 2 | 64 | 128},
        {8 | 256, true, 8 | 64 | 128 | 256},
        {4, false, 8 | 64 | 128 | 256}, // clearing touches only the given bits
        {128, false, 8 | 64 | 256},
        {32, true, 8 | 32 | 64 | 256},
    };
    RecordingDriver d;
    // Asks for one bit at a time, because a question about several bits could not tell which of
    // them answered. 18 is 16 + 2, so just those two report true.
    for (u32 bit = 1; bit <= 256; bit <<= 1)
        EXPECT_EQ(d.getOption(bit), (18u & bit) != 0) << bit;
    u32 n = 0;
    for (const Step& s : steps) {
        d.setOption(s.bits, s.on);
        for (u32 bit = 1; bit <= 256; bit <<= 1)
            EXPECT_EQ(d.getOption(bit), (s.expected & bit) != 0) << "step " << n << " bit " << bit;
        ++n;
    }
    // getOption asks whether any of the bits is set.
    EXPECT_TRUE(d.getOption(9));
    // The last step left 8 | 32 | 64 | 256. 9 is 8 | 1 and matches through the 8 alone, while none
    // of 1, 2 and 4 is set.
    EXPECT_FALSE(d.getOption(1 | 2 | 4));
}

TEST(FrameCounter, PeriodsCloseAfter1500Milliseconds)
{
    video::CFPSCounter c;
    // Until the first period closes there is nothing to divide, and the counter answers 60.
    EXPECT_EQ(c.getFPS(), 60);

    // The first report closes a period at once: the clock started at 0.
    c.registerFrame(5000, 10, 3, 2, 1);
    // One frame in 5000 ms is 0.2 per second, and the rate is rounded up to 1.
    EXPECT_EQ(c.getFPS(), 1);
    EXPECT_EQ(c.getPrimitive(), 10u);
    EXPECT_EQ(c.getPrimitiveAverage(), 2u); // ceil(10000 / 5000)
    EXPECT_EQ(c.getDrawCalls(), 3u);
    EXPECT_EQ(c.getDrawCalls2D(), 2u);
    EXPECT_EQ(c.getTextureBindings(), 1u);

    // Reports every 16 ms: the 94th, at 1504 ms, closes the period.
    u32 now = 5000;
    // 93 reports of 16 ms make 1488 ms, still short of 1500, so the old rate must hold through the
    // whole loop.
    for (int i = 1; i <= 93; ++i) {
        now += 16;
        c.registerFrame(now, 100, 1, 1, 1);
        ASSERT_EQ(c.getFPS(), 1) << i;
    }
    now += 16;
    c.registerFrame(now, 100, 1, 1, 1);
    // 94 frames in 1504 ms are 62.5 per second, rounded up.
    EXPECT_EQ(c.getFPS(), 63);                 // ceil(94000 / 1504)
    EXPECT_EQ(c.getPrimitiveAverage(), 6250u); // ceil(9400000 / 1504)
    // The total runs on across periods, while the average covers just the period that closed: 10
    // from the first report plus 94 times 100.
    EXPECT_EQ(c.getPrimitiveTotal(), 10u + 9400u);

    // 1499 ms later the period is still open; at 1500 it closes.
    c.registerFrame(now + 1499, 0, 0, 0, 0);
    // This report leaves the period open but still counts as a frame of it. The next one closes it
    // with 2 frames in 1500 ms, 1.33 per second, which rounds up to 2.
    EXPECT_EQ(c.getFPS(), 63);
    c.registerFrame(now + 1500, 0, 0, 0, 0);
    EXPECT_EQ(c.getFPS(), 2);
    EXPECT_EQ(c.getPrimitiveAverage(), 0u);
    EXPECT_EQ(c.getPrimitiveTotal(), 9410u);
}

// Parameter 0 asks for the last frame, while the other values used here, 7 and 2, give the running
// total. After one frame both are 7 + 5 = 12; after the second they part into 1 and 13.
TEST(FrameCounter, DriverStatisticsComeFromTheLastFrame)
{
    RecordingDriver d;
    d.beginScene();
    // Null vertex data is enough: the recorder stores the pointers without reading them, and the
    // assertions look at counts alone.
    d.drawVertexPrimitiveList(nullptr, nullptr, 0, 3, 7, video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
    d.drawVertexPrimitiveList(nullptr, nullptr, 0, 3, 5, video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
    d.endScene();
    EXPECT_EQ(d.getPrimitiveCountDrawn(0), 12u);
    EXPECT_EQ(d.getPrimitiveCountDrawn(7), 12u);
    EXPECT_EQ(d.getDrawCallCount(), 2u);

    d.beginScene();
    d.drawVertexPrimitiveList(nullptr, nullptr, 0, 3, 1, video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
    d.endScene();
    EXPECT_EQ(d.getPrimitiveCountDrawn(0), 1u);
    EXPECT_EQ(d.getPrimitiveCountDrawn(2), 13u);
    // The draw-call count starts again with each frame, so the two calls of the first frame are
    // gone.
    EXPECT_EQ(d.getDrawCallCount(), 1u);
}

// Modes are ordered by resolution first and by depth second, whatever order they were added in. A
// mode equal to a stored one in size and depth is dropped, so four calls leave three modes.
TEST(VideoModeList, SortedWithoutDuplicates)
{
    video::CVideoModeList list;
    EXPECT_EQ(list.getVideoModeCount(), 0);
    EXPECT_EQ(list.getDesktopResolution(), core::dimension2d<s32>(0, 0));
    EXPECT_EQ(list.getDesktopDepth(), 0);

    list.addMode(core::dimension2d<s32>(800, 600), 16);
    list.addMode(core::dimension2d<s32>(640, 480), 32);
    list.addMode(core::dimension2d<s32>(640, 480), 16);
    list.addMode(core::dimension2d<s32>(640, 480), 16);
    ASSERT_EQ(list.getVideoModeCount(), 3);
    const s32 expected[3][3] = {{640, 480, 16}, {640, 480, 32}, {800, 600, 16}};
    for (s32 i = 0; i < 3; ++i) {
        EXPECT_EQ(list.getVideoModeResolution(i), core::dimension2d<s32>(expected[i][0], expected[i][1]));
        EXPECT_EQ(list.getVideoModeDepth(i), expected[i][2]);
    }
    // -1 lies just before the first index and 3 just past the last; both give zeros instead of an
    // entry.
    for (s32 outside : {-1, 3}) {
        EXPECT_EQ(list.getVideoModeResolution(outside), core::dimension2d<s32>(0, 0));
        EXPECT_EQ(list.getVideoModeDepth(outside), 0);
    }
    // The desktop mode is kept apart from the list and takes the depth first, the reverse of
    // addMode's argument order.
    list.setDesktop(24, core::dimension2d<s32>(1024, 768));
    EXPECT_EQ(list.getDesktopResolution(), core::dimension2d<s32>(1024, 768));
    EXPECT_EQ(list.getDesktopDepth(), 24);
}

// Follows three buffers through the life of a link: one without hints, which gets none, one drawn
// now and then, and one drawn once and left alone. The test holds one reference to each buffer, so
// any further reference belongs to a link.
TEST(HardwareBufferLinks, AgeAndDieAfter20000UnusedFrames)
{
    RecordingDriver d;
    FakeMeshBuffer* never = new (EMH_DEFAULT) FakeMeshBuffer();
    FakeMeshBuffer* kept = new (EMH_DEFAULT) FakeMeshBuffer();
    FakeMeshBuffer* idle = new (EMH_DEFAULT) FakeMeshBuffer();
    // One hint is enough to make a buffer eligible, for the vertices here or for the indices on
    // the next line.
    kept->HintVertex = scene::EHM_STATIC;
    idle->HintIndex = scene::EHM_DYNAMIC;

    EXPECT_FALSE(d.isHardwareBufferRecommend(nullptr));
    EXPECT_FALSE(d.isHardwareBufferRecommend(never));
    EXPECT_TRUE(d.isHardwareBufferRecommend(kept));
    EXPECT_TRUE(d.isHardwareBufferRecommend(idle));

    // A buffer without hints is drawn as a plain list, index count / 3
    // primitives whatever its type.
    never->PrimitiveType = scene::EPT_LINES;
    d.drawMeshBuffer(never);
    // A null buffer is ignored, so the list still holds just the one draw checked below.
    d.drawMeshBuffer(nullptr);
    ASSERT_EQ(d.Draws.size(), 1u);
    EXPECT_EQ(d.Draws[0].vertices, static_cast<const void*>(never->Vertices.data()));
    EXPECT_EQ(d.Draws[0].indices, static_cast<const void*>(never->Indices.data()));
    EXPECT_EQ(d.Draws[0].start, 1u);
    EXPECT_EQ(d.Draws[0].end, 4u);
    EXPECT_EQ(d.Draws[0].primitives, 2u);
    EXPECT_EQ(d.Draws[0].pType, u32(scene::EPT_LINES));
    EXPECT_EQ(d.linkCount(), 0u);

    d.drawMeshBuffer(kept);
    d.drawMeshBuffer(idle);
    EXPECT_EQ(d.linkCount(), 2u);
    EXPECT_EQ(d.HardwareDraws, 2);
    // Linked buffers go through drawHardwareBuffer, so the plain list has not grown.
    EXPECT_EQ(d.Draws.size(), 1u);
    EXPECT_EQ(kept->getReferenceCount(), 2); // the link holds one

    // Frame after frame the idle link ages; drawing resets the kept one.
    for (u32 frame = 1; frame <= 20000; ++frame) {
        // The kept buffer is drawn before the update of frames 5000, 10000, 15000 and 20000. The
        // last draw sets its age to 0 and the update after it makes it 1, which is the value
        // checked after the loop.
        if (frame % 5000 == 0)
            d.drawMeshBuffer(kept);
        d.updateAllHardwareBuffers();
    }
    ASSERT_NE(d.linkOf(idle), nullptr);
    // An age of exactly 20000 is still allowed; the link goes when the count exceeds it.
    EXPECT_EQ(d.linkOf(idle)->LastUsed, 20000u);
    EXPECT_EQ(d.linkOf(kept)->LastUsed, 1u);

    d.updateAllHardwareBuffers(); // 20001 frames unused
    EXPECT_EQ(d.linkOf(idle), nullptr);
    // Removing the link gave back its reference, which leaves the test's own.
    EXPECT_EQ(idle->getReferenceCount(), 1);
    ASSERT_NE(d.linkOf(kept), nullptr);
    EXPECT_GE(d.linkOf(kept)->LastUsed, 2u);

    d.removeHardwareBuffer(never); // none: nothing happens
    // Removes the link at once, without waiting for it to age, and releases its reference to the
    // buffer.
    d.removeHardwareBuffer(kept);
    EXPECT_EQ(d.linkCount(), 0u);
    EXPECT_EQ(kept->getReferenceCount(), 1);

    never->drop();
    kept->drop();
    idle->drop();
}

// The inner block ends the driver's life while the buffers live on, so their reference counts can
// show that its destructor released the links that were left.
TEST(HardwareBufferLinks, ManyLinksAgeInOneWalkAndTheDriverFreesTheRest)
{
    std::vector<FakeMeshBuffer*> buffers;
    {
        RecordingDriver d;
        for (int i = 0; i < 40; ++i) {
            FakeMeshBuffer* b = new (EMH_DEFAULT) FakeMeshBuffer();
            b->HintVertex = scene::EHM_STATIC;
            // This keeps the test's own reference, without which a buffer could be freed together
            // with its link and the checks after the block would read freed memory.
            buffers.push_back(b);
            d.drawMeshBuffer(b);
        }
        // Every link is counted once per frame, and all of them go together.
        for (int frame = 0; frame < 20000; ++frame)
            d.updateAllHardwareBuffers();
        for (FakeMeshBuffer* b : buffers)
            ASSERT_EQ(d.linkOf(b)->LastUsed, 20000u);
        // After a deletion the walk goes on after the root, so a link that
        // became the root waits for the next frame.
        d.drawMeshBuffer(buffers[7]);
        // Update 20001 takes the 39 idle links past the limit. At most one of them can survive
        // this walk, next to the link of buffers[7], hence a bound of 2 and not an exact count.
        d.updateAllHardwareBuffers();
        EXPECT_LE(d.linkCount(), 2u);
        EXPECT_NE(d.linkOf(buffers[7]), nullptr);
        // The survivor goes in this frame, and buffers[7] has aged by no more than a few frames.
        d.updateAllHardwareBuffers();
        EXPECT_EQ(d.linkCount(), 1u);
        // A buffer whose link was removed gets a new one when it is drawn again, so the driver
        // goes out of scope owning two links.
        d.drawMeshBuffer(buffers[9]);
        EXPECT_EQ(d.linkCount(), 2u);
    }
    for (FakeMeshBuffer* b : buffers) {
        EXPECT_EQ(b->getReferenceCount(), 1);
        b->drop();
    }
}

// The first 26 entries take the built-in names in order of registration; later ones carry the name
// they were given, or an empty one.
TEST(MaterialRenderers, RegistryNamesAndIndices)
{
    RecordingDriver d;
    // A null renderer is refused with -1 and takes up no slot, so the next one still gets index 0.
    EXPECT_EQ(d.addMaterialRenderer(nullptr), -1);
    // After addAndDrop the registry holds the one reference, so the test has nothing to release.
    for (u32 i = 0; i < video::EMT_COUNT; ++i)
        ASSERT_EQ(d.addAndDropMaterialRenderer(new (EMH_DEFAULT) RendererProbe()), s32(i));
    EXPECT_EQ(d.getMaterialRendererCount(), 26u);
    EXPECT_STREQ(d.getMaterialRendererName(0), "solid");
    EXPECT_STREQ(d.getMaterialRendererName(13), "trans_add");
    EXPECT_STREQ(d.getMaterialRendererName(25), "trans_texture_vertex_alpha");

    RendererProbe* extra = new (EMH_DEFAULT) RendererProbe();
    EXPECT_EQ(d.addMaterialRenderer(extra), 26);
    EXPECT_EQ(d.addMaterialRenderer(extra, "mine"), 27);
    // The same object may be registered twice and is counted once per entry: one reference of the
    // test plus those of entries 26 and 27.
    EXPECT_EQ(extra->getReferenceCount(), 3);
    EXPECT_STREQ(d.getMaterialRendererName(26), "");
    EXPECT_STREQ(d.getMaterialRendererName(27), "mine");
    EXPECT_EQ(d.getMaterialRenderer(27), extra);
    // With 28 entries, index 28 is the first one outside. A missing name is null, unlike the empty
    // string of an unnamed entry.
    EXPECT_EQ(d.getMaterialRenderer(28), nullptr);
    EXPECT_EQ(d.getMaterialRendererName(28), nullptr);

    // Only the entries after the built-in ones can be renamed. The calls for 5, 28 and -1 change
    // nothing, and a null name clears entry 27 to an empty string.
    d.setMaterialRendererName(5, "other");
    d.setMaterialRendererName(28, "other");
    d.setMaterialRendererName(-1, "other");
    d.setMaterialRendererName(26, "named");
    d.setMaterialRendererName(27, nullptr);
    EXPECT_STREQ(d.getMaterialRendererName(5), "lightmap_m2");
    EXPECT_STREQ(d.getMaterialRendererName(26), "named");
    EXPECT_STREQ(d.getMaterialRendererName(27), "");
    extra->drop();
}

// Uses the factory instead of the recording driver, so the renderers counted are those the null
// driver registers by itself.
TEST(MaterialRenderers, TheNullDriverHasOneRendererPerBuiltInType)
{
    video::IVideoDriver* d = video::createNullDriver(nullptr, core::dimension2d<s32>(320, 480));
    ASSERT_EQ(d->getMaterialRendererCount(), 26u);
    EXPECT_EQ(d->getMaterialRenderer(3)->getVertexAttributeMask(), 0u);
    EXPECT_STREQ(d->getMaterialRendererName(24), "onetexture_blend");
    EXPECT_NE(d->getMeshManipulator(), nullptr);
    d->drop();
}

// Writes a material into attributes and reads it back into another one. The type travels as a name
// and becomes a number again by searching the renderers, which is why they are registered first:
// "trans_add" is found at index 13.
TEST(MaterialAttributes, RoundTripAndTypeLookupByRendererName)
{
    RecordingDriver d;
    for (u32 i = 0; i < video::EMT_COUNT; ++i)
        d.addAndDropMaterialRenderer(new (EMH_DEFAULT) RendererProbe());
    CpuTexture* tex = new (EMH_DEFAULT) CpuTexture(nullptr, "Grass.TGA");
    d.addTexture(tex);
    // The driver's texture list keeps its own reference, so tex stays valid for as long as d
    // exists.
    tex->drop();

    video::SMaterial m;
    m.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    m.setAmbientColor(video::SColor(0x11223344));
    m.setDiffuseColor(video::SColor(0x55667788));
    m.setShininess(3.5f);
    m.setParam1(0.25f);
    m.setTexture(1, tex);
    m.setFlag(video::EMF_WIREFRAME, true);
    m.setFlag(video::EMF_LIGHTING, false);
    // The value is 0x1D, but just its low part, 5, is written to the attributes.
    m.setZBufferFunc(0x18 | 5);

    // The attributes come back with a reference that the caller has to drop.
    io::IAttributes* attr = d.createAttributesFromMaterial(m);
    const char* names[] = {"Type",         "Ambient",         "Diffuse",     "Emissive",        "Specular",
                           "Shininess",    "Param1",          "Param2",      "Texture1",        "Texture2",
                           "Texture3",     "Texture4",        "Wireframe",   "GouraudShading",  "Lighting",
                           "ZWriteEnable", "ZBuffer",         "ZBufferFunc", "BackfaceCulling", "FrontfaceCulling",
                           "FogEnable",    "NormalizeNormals"};
    // The names are compared by position, so an attribute added, removed or moved has to be
    // matched in this table and in both counts.
    ASSERT_EQ(attr->getAttributeCount(), 22);
    for (s32 i = 0; i < 22; ++i)
        EXPECT_STREQ(attr->getAttributeName(i), names[i]);
    EXPECT_EQ(attr->getAttributeAsInt("ZBufferFunc"), 5);

    video::SMaterial out;
    // Starts with other low bits and a high bit of its own. The result 0x45 shows that the old 3
    // is cleared first: ORing 5 into 0x43 would have given 0x47.
    out.setZBufferFunc(0x40 | 3);
    d.fillMaterialStructureFromAttributes(out, attr);
    EXPECT_EQ(out.MaterialType, 13);
    EXPECT_EQ(out.AmbientColor, video::SColor(0x11223344));
    EXPECT_EQ(out.DiffuseColor, video::SColor(0x55667788));
    EXPECT_FLOAT_EQ(out.Shininess, 3.5f);
    EXPECT_FLOAT_EQ(out.Param1, 0.25f);
    // An empty texture slot survives the trip as null and does not shift the slot after it.
    EXPECT_EQ(out.getTexture(0), nullptr);
    EXPECT_EQ(out.getTexture(1), tex);
    EXPECT_TRUE(out.getFlag(video::EMF_WIREFRAME));
    EXPECT_FALSE(out.getFlag(video::EMF_LIGHTING));
    EXPECT_EQ(out.ZBufferFunc, 0x40u | 5u); // the value ORed with the old high bits

    // A type name no renderer has gives type 0.
    attr->setAttribute("Type", "no_such_type", video::sBuiltInMaterialTypeNames);
    // Sets a type other than 0 first, so a 0 afterwards must come from the failed lookup.
    out.setMaterialType(video::EMT_LIGHTMAP);
    d.fillMaterialStructureFromAttributes(out, attr);
    EXPECT_EQ(out.MaterialType, 0);
    attr->drop();
}

// Walks through what the base answers when no real driver overrides it. The recorder is created
// before the driver so that it hears every message of the test.
TEST(DriverBase, NeutralAnswersAndStoredValues)
{
    LogRecorder log;
    RecordingDriver d;
    EXPECT_FALSE(d.queryFeature(video::EVDF_TEXTURE_NPOT));
    EXPECT_EQ(d.getDriverType(), video::EDT_NULL);
    EXPECT_EQ(d.getColorFormat(), video::ECF_R5G6B5);
    EXPECT_EQ(std::wstring(d.getName()), L"Videruro NullDevice");
    EXPECT_EQ(d.getMaximalPrimitiveCount(), 0xFFFFFFFFu);
    EXPECT_EQ(d.getMaximalDynamicLightAmount(), 0u);
    // The viewport starts out equal to the screen, which the resize further down depends on.
    EXPECT_EQ(d.getViewPort(), core::rect<s32>(0, 0, 320, 480));
    EXPECT_EQ(d.getCurrentRenderTargetSize(), core::dimension2d<s32>(320, 480));
    EXPECT_STREQ(d.getVendorInfo().c_str(), "Not available on this driver.");
    EXPECT_EQ(d.getExposedVideoData().Words[1], 0u);
    EXPECT_EQ(d.getGPUProgrammingServices(), nullptr);
    EXPECT_EQ(d.createScreenShot(), nullptr);
    EXPECT_TRUE(d.getTransform(video::ETS_WORLD).isIdentity());
    EXPECT_EQ(d.getAmbientLight().a, 1.f);
    EXPECT_EQ(d.getFPS(), 60);

    video::SLight light;
    light.Radius = 7.f;
    d.addDynamicLight(light);
    d.addDynamicLight(light);
    EXPECT_EQ(d.getDynamicLightCount(), 2u);
    EXPECT_EQ(d.getDynamicLight(1)->Radius, 7.f);
    // Two lights have the indices 0 and 1; an index past the end gives null.
    EXPECT_EQ(d.getDynamicLight(2), nullptr);
    d.deleteAllDynamicLights();
    EXPECT_EQ(d.getDynamicLightCount(), 0u);

    // The viewport follows a resize only while it covers the whole screen.
    d.OnResize(core::dimension2d<s32>(480, 320));
    EXPECT_EQ(d.getViewPort(), core::rect<s32>(0, 0, 480, 320));
    EXPECT_EQ(d.getScreenSize(), core::dimension2d<s32>(480, 320));

    // The base's limit is the largest u32, so no count can exceed it.
    EXPECT_TRUE(d.checkPrimitiveCount(0xFFFFFFFFu));
    d.printVersion();
    EXPECT_TRUE(log.contains("Using renderer: Videruro NullDevice"));

    video::ITexture* rt = d.createRenderTargetTexture(core::dimension2d<s32>(8, 8));
    EXPECT_EQ(rt, nullptr);
    EXPECT_TRUE(log.contains("createRenderTargetTexture is deprecated, use addRenderTargetTexture istead"));

    // -1 is the answer for a material that could not be made. Indices count from 0, so it cannot
    // be mistaken for one.
    EXPECT_EQ(d.addShaderMaterial(), -1);
    EXPECT_EQ(d.addHighLevelShaderMaterial("", "", 0, "", "", 0), -1);
    EXPECT_TRUE(log.contains("Shader materials not implemented yet in this driver, sorry."));
    EXPECT_TRUE(log.contains("High level shader materials not available (yet) in this driver, sorry"));
    EXPECT_EQ(d.addShaderMaterialFromFiles("missing.vsh", "missing.psh"), -1);
    EXPECT_EQ(log.levelOf("Could not open vertex shader program file"), ELL_WARNING);
}

TEST(DriverBase, TooManyPrimitivesAreRefusedWithTheCount)
{
    // checkPrimitiveCount asks the overridable limit, so lowering it in a subclass is enough to
    // reach the refusal.
    struct SmallDriver : public RecordingDriver
    {
        u32 getMaximalPrimitiveCount() const override { return 65535; }
    };
    LogRecorder log;
    SmallDriver d;
    // The limit itself is still accepted; one more is refused and logged as an error with both
    // numbers.
    EXPECT_TRUE(d.checkPrimitiveCount(65535));
    EXPECT_FALSE(d.checkPrimitiveCount(65536));
    EXPECT_EQ(log.levelOf("Could not draw triangles, too many primitives(65536), maxium is 65535."), ELL_ERROR);
}

TEST(DriverBase, LinesOfTrianglesBoxesAndPolygons)
{
    RecordingDriver d;
    d.draw3DTriangle(core::triangle3df(core::vector3df(1, 0, 0), core::vector3df(0, 1, 0), core::vector3df(0, 0, 1)));
    ASSERT_EQ(d.Lines3D.size(), 3u);
    // The third line runs from the last corner back to the first and closes the outline.
    EXPECT_EQ(d.Lines3D[2].a, core::vector3df(0, 0, 1));
    EXPECT_EQ(d.Lines3D[2].b, core::vector3df(1, 0, 0));

    d.Lines3D.clear();
    // The three sides have different lengths and none is zero, so each axis shows up as a
    // difference of its own.
    d.draw3DBox(core::aabbox3df(core::vector3df(0, 0, 0), core::vector3df(1, 2, 3)));
    ASSERT_EQ(d.Lines3D.size(), 12u);
    // Every edge joins corners that differ on exactly one axis.
    for (const auto& l : d.Lines3D) {
        const core::vector3df diff = l.b - l.a;
        EXPECT_EQ((diff.X != 0) + (diff.Y != 0) + (diff.Z != 0), 1);
    }

    d.draw2DPolygon(core::position2d<s32>(50, 50), 10.f, video::SColor(0xFFFFFFFF), 1);
    // A single vertex has no edge, so nothing is drawn.
    EXPECT_TRUE(d.Lines2D.empty());
    d.draw2DPolygon(core::position2d<s32>(50, 50), 10.f, video::SColor(0xFFFFFFFF), 4);
    ASSERT_EQ(d.Lines2D.size(), 4u);
    // The first point lies straight below the centre in screen y; the
    // products are truncated (sin of the float quarter turn is just below 1).
    EXPECT_EQ(d.Lines2D[0].b, core::position2d<s32>(50, 60));
    // The line starts at the newer point and ends at the one before it. With 10 times a sine just
    // below 1, the offset 9.99 is cut to 9, which puts x at 59 and not at 60.
    EXPECT_EQ(d.Lines2D[0].a, core::position2d<s32>(59, 50));
    EXPECT_EQ(d.Lines2D[3].b, core::position2d<s32>(50, 60)); // the last joins the first
}

TEST(DriverBase, ImageRunsAdvanceByWidthAndKerning)
{
    RecordingDriver d;
    // Lives on the stack and must not be dropped. It has no image, so the size the driver asks for
    // is set by hand.
    CpuTexture tex(nullptr, "t");
    tex.Size = core::dimension2d<s32>(30, 20);
    d.draw2DImage(&tex, core::position2d<s32>(3, 4));
    ASSERT_EQ(d.Images.size(), 1u);
    // Without a source rectangle the whole texture is drawn, in opaque white.
    EXPECT_EQ(d.Images[0].source, core::rect<s32>(0, 0, 30, 20));
    EXPECT_EQ(d.ImageColors[0], 0xFFFFFFFFu);
    // A null texture is skipped before it reaches the overridden operation.
    d.draw2DImage(nullptr, core::position2d<s32>(3, 4));
    EXPECT_EQ(d.Images.size(), 1u);

    core::array<core::rect<s32>> rects;
    rects.push_back(core::rect<s32>(0, 0, 5, 8));
    rects.push_back(core::rect<s32>(5, 0, 12, 8));
    core::array<s32> indices;
    indices.push_back(1);
    indices.push_back(7); // selects no rectangle
    indices.push_back(0);
    indices.push_back(1);
    d.Images.clear();
    d.draw2DImage(&tex, core::position2d<s32>(10, 2), rects, indices, 2);
    // The rectangles are 7 and 5 wide for indices 1 and 0, and the kerning is 2. The run starts at
    // 10, goes on at 10 + 7 + 2 = 19, and then at 19 + 5 + 2 = 26. Index 7 draws nothing and moves
    // nothing.
    ASSERT_EQ(d.Images.size(), 3u);
    EXPECT_EQ(d.Images[0].pos, core::position2d<s32>(10, 2));
    EXPECT_EQ(d.Images[1].pos, core::position2d<s32>(19, 2));
    EXPECT_EQ(d.Images[1].source, rects[0]);
    EXPECT_EQ(d.Images[2].pos, core::position2d<s32>(26, 2));
}

TEST(DriverBase, ClipMovesSourceEdgesAndColours)
{
    // Touching along an edge is not outside.
    core::rect<s32> dest(0, 0, 10, 10);
    core::rect<f32> src(0, 0, 1, 1);
    EXPECT_TRUE(video::CNullDriver::clip(dest, src, core::rect<s32>(10, 0, 20, 10), nullptr));
    // clip writes its result into dest and src, so they are set again before a new case.
    dest = core::rect<s32>(0, 0, 10, 10);
    EXPECT_FALSE(video::CNullDriver::clip(dest, src, core::rect<s32>(11, 0, 20, 10), nullptr));

    // Cut the right quarter and the top half.
    dest = core::rect<s32>(0, 0, 100, 40);
    src = core::rect<f32>(0, 0, 1, 1);
    // The colours belong to the upper left, lower left, lower right and upper right corner, in
    // this order.
    video::SColor colors[4] = {0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
    EXPECT_TRUE(video::CNullDriver::clip(dest, src, core::rect<s32>(-5, 20, 75, 60), colors));
    EXPECT_EQ(dest, core::rect<s32>(0, 20, 75, 40));
    // The right edge moves from 100 to 75, a quarter of the width, so the source loses a quarter
    // too. At the top 20 of 40 rows go, which moves the source edge to 0.5. The clip rectangle
    // reaches past the left and bottom edges, so those stay.
    EXPECT_FLOAT_EQ(src.LowerRightCorner.X, 0.75f);
    EXPECT_FLOAT_EQ(src.UpperLeftCorner.Y, 0.5f);
    EXPECT_FLOAT_EQ(src.UpperLeftCorner.X, 0.f);
    EXPECT_FLOAT_EQ(src.LowerRightCorner.Y, 1.f);
    // Right cut at t = 0.25, then the top cut at t = 0.5 from the colours
    // the first cut left.
    EXPECT_EQ(colors[0].color, 0xFF00007Fu);
    EXPECT_EQ(colors[1].color, 0xFF0000FFu);
    EXPECT_EQ(colors[2].color, 0xFF00BF3Fu);
    // Traced for the upper right corner: the right cut takes a quarter of the way from red to
    // black, giving BF0000. The top cut then mixes it half and half with the new lower right
    // colour 00BF3F, and truncation gives 5F5F1F.
    EXPECT_EQ(colors[3].color, 0xFF5F5F1Fu);
}

TEST(DriverBase, OrientationMapsPositionsAndMatrices)
{
    RecordingDriver d;
    s32 x = 10, y = 20;
    d.Orientation3D_ScreenPos2Internal(x, y);
    // Without a turn the position passes through unchanged.
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);

    d.Orientation = video::EOO_180;
    d.Orientation3D_ScreenPos2Internal(x, y);
    // Half a turn subtracts from the full size, 320 - 10 and 480 - 20, with no further 1 taken
    // off.
    EXPECT_EQ(x, 310);
    EXPECT_EQ(y, 460);
    d.Orientation3D_Internal2ScreenPos(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);

    // 90 and 270 undo each other on a square viewport.
    RecordingDriver square(nullptr, core::dimension2d<s32>(100, 100));
    for (video::E_ORTHO_ORIENTATION o : {video::EOO_90, video::EOO_270}) {
        square.Orientation = o;
        x = 12;
        y = 34;
        square.Orientation3D_ScreenPos2Internal(x, y);
        // Makes sure the first mapping moved the point; two mappings that did nothing would also
        // pass the round trip.
        EXPECT_NE(core::position2d<s32>(x, y), core::position2d<s32>(12, 34));
        square.Orientation3D_Internal2ScreenPos(x, y);
        EXPECT_EQ(core::position2d<s32>(x, y), core::position2d<s32>(12, 34)) << o;
    }

    f32 m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = f32(i + 1);
    d.Orientation3DViewTransform(m, video::EOO_90);
    // Rows swapped, then the new x row negated.
    EXPECT_EQ(m[0], -2.f);
    // Each element started as its index plus 1, so a value tells where it came from: 1 was in
    // m[0], and the -2 now in m[0] is the negated old m[1]. The elements of the z row, such as
    // m[2], stay in place.
    EXPECT_EQ(m[1], 1.f);
    EXPECT_EQ(m[12], -14.f);
    EXPECT_EQ(m[13], 13.f);
    EXPECT_EQ(m[2], 3.f);
    d.Orientation3DViewTransform(m, video::EOO_0);
    // The unturned orientation leaves the matrix as the call before it made it.
    EXPECT_EQ(m[0], -2.f);

    // The projection shrinks m0 and m5 by 320 / 480 for the turned screens.
    f32 p[16] = {1.5f, 0, 0, 0, 0, 2.f, 0, 0, 0, 0, 1, 1, 0, 0, -1, 0};
    d.Orientation3DProjectionTransform(p, video::EOO_180);
    // Half a turn keeps width and height in their places, so the projection is not scaled.
    EXPECT_EQ(p[5], 2.f);
    d.Orientation3DProjectionTransform(p, video::EOO_270);
    // 2 * 320 / 480 is about 1.333, and m0 goes from 1.5 to 1 in the same way.
    EXPECT_NEAR(p[5], 2.f * 320.f / 480.f, 1e-5);
    EXPECT_NEAR(p[0], 1.5f * 320.f / 480.f, 1e-5);
}

TEST(DriverBase, TheMeshManipulatorLivesWithTheDriver)
{
    RecordingDriver* d = new (EMH_DEFAULT) RecordingDriver();
    scene::IMeshManipulator* m = d->getMeshManipulator();
    ASSERT_NE(m, nullptr);
    // The getter hands out the driver's own reference without adding one, so a caller that wants
    // to keep the manipulator has to grab it.
    EXPECT_EQ(m->getReferenceCount(), 1);
    m->grab();
    // This ends the driver and releases its reference; the one grabbed above keeps m valid until
    // the last line.
    d->drop();
    EXPECT_EQ(m->getReferenceCount(), 1);
    m->drop();
}
