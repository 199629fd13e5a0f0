// The GL state cache and the material renderers, at the level of GL calls.

#include "CCommonGLMaterialRenderer.h"
#include "CImage.h"
#include "GlesRecordingSupport.h"

using namespace vdr;
using namespace glrec;

namespace
{

//! A driver over a fresh recording GL with one texture in its cache.
struct MaterialFixture : public testing::Test
{
    // The order matters. recgl is global state reached through free functions, so what an earlier
    // test left behind has to go before a driver starts issuing calls. The texture needs the
    // driver, and the image is dropped once addTexture has had it.
    MaterialFixture()
    {
        recgl::reset();
        driver.reset(new RecDriver());
        video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(4, 4));
        texture = (*driver)->addTexture("t.png", image);
        image->drop();
    }
    video::COpenGLESDriver* d() const { return driver->Driver; }

    // Held by pointer because a plain member would be constructed before the constructor body
    // runs, and so before recgl::reset().
    std::unique_ptr<RecDriver> driver;
    // Belongs to the driver's texture cache. The fixture does not drop it, and a test that removes
    // it from the driver has to stop using this pointer.
    video::ITexture* texture = nullptr;
};

} // namespace

// Runs with dynamic batching off and on. The first apply in each round absorbs whatever the
// material or the changed option needs, so only the repeat is measured.
TEST_F(MaterialFixture, TheSameMaterialTwiceIssuesNoStateCall)
{
    video::SMaterial m = materialOfType(video::EMT_TRANSPARENT_ALPHA_CHANNEL, texture, 0.5f);
    m.setFlag(video::EMF_LIGHTING, true);
    for (const bool batching : {false, true}) {
        SCOPED_TRACE(batching);
        d()->setOption(video::EDO_DYNAMIC_BATCHING, batching);
        apply(d(), m);
        recgl::clearCalls();
        // Passing a copy makes the driver recognise the material by its contents; comparing
        // addresses would not be enough to stay silent here.
        apply(d(), video::SMaterial(m));
        EXPECT_TRUE(recgl::calls().empty()) << recgl::dump();
    }
}

TEST_F(MaterialFixture, MaterialsAreAppliedAtTheNextDrawNotWhenSet)
{
    recgl::clearCalls();
    d()->setMaterial(materialOfType(video::EMT_TRANSPARENT_ADD_COLOR, texture));
    EXPECT_EQ(recgl::count("glBlendFunc"), 0u);
    // The last material is the one GL was set up for, not the one requested. It stays at the
    // default solid type until setRenderStates3DMode() compares the two and sends the difference.
    EXPECT_EQ(d()->getLastMaterial().MaterialType, video::EMT_SOLID);
    d()->setRenderStates3DMode();
    EXPECT_EQ(recgl::count("glBlendFunc"), 1u);
    EXPECT_EQ(d()->getLastMaterial().MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
}

// Table test: each row switches from the solid material to one type, then compares the state
// rebuilt from the GL calls with the row, and the driver's cached environment with the same state.
TEST_F(MaterialFixture, EachRendererSetsItsTextureEnvironmentAndBlending)
{
    // Has to differ from the GL values in the table and from -1, which ReplayedState::env() gives
    // for a parameter that has no recorded value.
    constexpr double X = -2; // not checked
    struct Case
    {
        s32 type;
        // For the one-texture blend this packs three numbers as scale * 65536 + source * 256 +
        // destination, so 67079 is 1 * 65536 + 6 * 256 + 7. For the alpha channel type it is the
        // alpha reference itself.
        f32 param1;
        double mode0;
        // unit 1: mode, combine RGB, source 0 RGB, source 1 RGB, RGB scale
        double mode1, combine1, src0rgb1, src1rgb1, scale1;
        bool blend;
        double blendSrc, blendDst;
        bool alphaTest;
        double alphaRef;
    };
    // The lightmap rows vary two things. Unit 0 replaces, which ignores the vertex colour, or
    // modulates, which lets lighting through. Unit 1 then multiplies by the light map and scales
    // by 1, 2 or 4: a base of 0.5 and a light of 0.25 give 0.125 unscaled and 0.5 with M4. The
    // ADD_SIGNED rows compute a + b - 0.5, so a second texture of 0.5 changes nothing.
    const Case cases[] = {
        {video::EMT_SOLID, 0, GL_MODULATE, X, X, X, X, X, false, X, X, true, 0},
        {video::EMT_SOLID_2_LAYER, 0, X, GL_COMBINE, GL_INTERPOLATE, GL_PREVIOUS, GL_TEXTURE, X, false, X, X, false, X},
        {video::EMT_SOLID_2_LAYER_DECAL, 0, X, GL_COMBINE, GL_INTERPOLATE, GL_TEXTURE, GL_PREVIOUS, X, false, X, X,
         false, X},
        {video::EMT_LIGHTMAP, 0, GL_REPLACE, GL_COMBINE, GL_MODULATE, GL_PREVIOUS, GL_TEXTURE, 1, false, X, X, false,
         X},
        {video::EMT_LIGHTMAP_ADD, 0, GL_REPLACE, GL_COMBINE, GL_ADD_SIGNED, GL_PREVIOUS, GL_TEXTURE, 1, false, X, X,
         false, X},
        {video::EMT_LIGHTMAP_M2, 0, GL_REPLACE, GL_COMBINE, GL_MODULATE, GL_PREVIOUS, GL_TEXTURE, 2, false, X, X, false,
         X},
        {video::EMT_LIGHTMAP_M4, 0, GL_REPLACE, GL_COMBINE, GL_MODULATE, GL_PREVIOUS, GL_TEXTURE, 4, false, X, X, false,
         X},
        {video::EMT_LIGHTMAP_LIGHTING, 0, GL_MODULATE, GL_COMBINE, GL_MODULATE, GL_PREVIOUS, GL_TEXTURE, 1, false, X, X,
         false, X},
        {video::EMT_LIGHTMAP_LIGHTING_M2, 0, GL_MODULATE, GL_COMBINE, GL_MODULATE, GL_PREVIOUS, GL_TEXTURE, 2, false, X,
         X, false, X},
        {video::EMT_LIGHTMAP_LIGHTING_M4, 0, GL_MODULATE, GL_COMBINE, GL_MODULATE, GL_PREVIOUS, GL_TEXTURE, 4, false, X,
         X, false, X},
        {video::EMT_DETAIL_MAP, 0, X, GL_COMBINE, GL_ADD_SIGNED, GL_PREVIOUS, GL_TEXTURE, X, false, X, X, false, X},
        {video::EMT_REFLECTION_2_LAYER, 0, X, GL_COMBINE, GL_ADD, GL_PREVIOUS, GL_TEXTURE, X, false, X, X, false, X},
        {video::EMT_TRANSPARENT_ADD_COLOR, 0, GL_MODULATE, X, X, X, X, X, true, GL_SRC_ALPHA, GL_ONE, false, X},
        {video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0.25f, GL_COMBINE, X, X, X, X, X, true, GL_SRC_ALPHA,
         GL_ONE_MINUS_SRC_ALPHA, true, 0.25},
        {video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 0, GL_COMBINE, X, X, X, X, X, false, X, X, true, 0.5},
        {video::EMT_TRANSPARENT_VERTEX_ALPHA, 0, GL_COMBINE, X, X, X, X, X, true, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, false,
         X},
        {video::EMT_TRANSPARENT_REFLECTION_2_LAYER, 0, X, GL_COMBINE, GL_ADD, GL_PREVIOUS, GL_TEXTURE, X, true, GL_ONE,
         GL_ONE_MINUS_SRC_COLOR, false, X},
        // Source factor 6, destination 7, RGB scale 1.
        {video::EMT_ONETEXTURE_BLEND, 67079.f, GL_COMBINE, X, X, X, X, X, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
         true, 0},
        {video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA, 0, GL_MODULATE, X, X, X, X, X, true, GL_SRC_ALPHA,
         GL_ONE_MINUS_SRC_ALPHA, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(d()->getMaterialRendererName(c.type));
        // Going through solid gives each row the same starting point, so a row cannot pass on
        // blending or alpha test state left by the row before it.
        apply(d(), materialOfType(video::EMT_SOLID, texture));
        apply(d(), materialOfType(c.type, texture, c.param1));
        const ReplayedState gl;
        if (c.mode0 != X) {
            EXPECT_EQ(gl.env(0, GL_TEXTURE_ENV_MODE), c.mode0);
        }
        if (c.mode1 != X) {
            EXPECT_EQ(gl.env(1, GL_TEXTURE_ENV_MODE), c.mode1);
            EXPECT_EQ(gl.env(1, GL_COMBINE_RGB), c.combine1);
            EXPECT_EQ(gl.env(1, GL_SRC0_RGB), c.src0rgb1);
            EXPECT_EQ(gl.env(1, GL_SRC1_RGB), c.src1rgb1);
        }
        // Checked apart from the other unit 1 columns because rows such as the two-layer ones fix
        // the combine mode but leave the scale open.
        if (c.scale1 != X) {
            EXPECT_EQ(gl.env(1, GL_RGB_SCALE), c.scale1);
        }
        EXPECT_EQ(gl.on(GL_BLEND), c.blend);
        if (c.blend) {
            EXPECT_EQ(gl.BlendSrc, c.blendSrc);
            EXPECT_EQ(gl.BlendDst, c.blendDst);
        }
        EXPECT_EQ(gl.on(GL_ALPHA_TEST), c.alphaTest);
        if (c.alphaTest) {
            // GL_GREATER with a reference of 0 rejects only fragments whose alpha is 0, which is
            // what the solid row expects. With 0.25 an alpha of exactly 0.25 is rejected too.
            EXPECT_EQ(gl.AlphaFunc, GL_GREATER);
            EXPECT_FLOAT_EQ(static_cast<f32>(gl.AlphaRef), static_cast<f32>(c.alphaRef));
        }
        // GL agrees with the driver's copy of the environment.
        for (u32 unit = 0; unit < 2; ++unit) {
            // getActiveTexEnv() answers for the active unit, so the unit is selected before each
            // read. The argument is an index, not a GL_TEXTURE0 value.
            d()->extGlActiveTexture(unit);
            const auto& cached = d()->getActiveTexEnv();
            if (gl.env(unit, GL_TEXTURE_ENV_MODE) != -1) {
                EXPECT_EQ(cached.Mode, gl.env(unit, GL_TEXTURE_ENV_MODE)) << unit;
            }
            if (gl.env(unit, GL_SRC1_RGB) != -1) {
                EXPECT_EQ(cached.Src1RGB, gl.env(unit, GL_SRC1_RGB)) << unit;
            }
        }
        // Puts unit 0 back for the next row, since the loop above ends on unit 1.
        d()->extGlActiveTexture(0);
    }
}

TEST_F(MaterialFixture, RendererDetails)
{
    // The vertex alpha blends layer 1 over layer 0.
    apply(d(), materialOfType(video::EMT_SOLID_2_LAYER, texture));
    ReplayedState gl;
    EXPECT_EQ(gl.env(1, GL_COMBINE_ALPHA), GL_REPLACE);
    EXPECT_EQ(gl.env(1, GL_SRC0_ALPHA), GL_PRIMARY_COLOR);
    // Source 2 is the weight of GL_INTERPOLATE: source 0 * weight + source 1 * (1 - weight). With
    // the previous colour as source 0 and the texture as source 1, a vertex alpha of 0.25 gives a
    // quarter of layer 0 and three quarters of layer 1.
    EXPECT_EQ(gl.env(1, GL_SRC2_RGB), GL_PRIMARY_COLOR);
    EXPECT_EQ(gl.env(1, GL_OPERAND2_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(d()->getBoundTexture(1), texture);

    // The one-texture blend takes alpha from the texture for alpha factors.
    apply(d(), materialOfType(video::EMT_ONETEXTURE_BLEND, texture, 67079.f));
    // A ReplayedState is a snapshot, so it is rebuilt after each apply; the old one would still
    // describe the two-layer material.
    gl = ReplayedState();
    EXPECT_EQ(gl.env(0, GL_COMBINE_ALPHA), GL_REPLACE);
    EXPECT_EQ(gl.env(0, GL_SRC0_ALPHA), GL_TEXTURE);
    EXPECT_EQ(gl.env(0, GL_SRC1_RGB), GL_PRIMARY_COLOR);
    EXPECT_EQ(gl.env(0, GL_RGB_SCALE), 1.0);
    // ... and keeps the previous colour for colour factors (one, one; scale 2).
    apply(d(), materialOfType(video::EMT_ONETEXTURE_BLEND, texture, 2 * 65536 + 256 + 1));
    gl = ReplayedState();
    // On unit 0 GL_PREVIOUS stands for the primary colour, so the vertex colour still takes part.
    // The parameter unpacks as scale 2, source 1 and destination 1.
    EXPECT_EQ(gl.env(0, GL_SRC1_RGB), GL_PREVIOUS);
    EXPECT_EQ(gl.env(0, GL_RGB_SCALE), 2.0);
    EXPECT_EQ(gl.BlendSrc, GL_ONE);
    EXPECT_EQ(gl.BlendDst, GL_ONE);
    EXPECT_EQ(video::CCommonGLMaterialRenderer_ONETEXTURE_BLEND::getGLBlend(11), static_cast<u32>(GL_ZERO));

    // Sphere maps and reflections ask the driver for generated coordinates.
    apply(d(), materialOfType(video::EMT_SPHERE_MAP, texture));
    EXPECT_EQ(d()->getSoftTexGenUnits(), 1u);
    EXPECT_EQ(d()->getSoftTexGenMode(0), video::CCommonGLDriver::ESTG_SIMPLE_SPHERE_MAP);
    apply(d(), materialOfType(video::EMT_REFLECTION_2_LAYER, texture));
    EXPECT_EQ(d()->getSoftTexGenUnits(), 2u);
    apply(d(), materialOfType(video::EMT_SOLID, texture));
    // Solid has to withdraw the request, or its own texture coordinates would be replaced by
    // generated ones.
    EXPECT_EQ(d()->getSoftTexGenUnits(), 0u);
    // The two-layer renderers work on unit 1. Unit 0 has to be active again afterwards, because
    // later texture calls act on whichever unit is active.
    EXPECT_EQ(recgl::activeTexture(), static_cast<unsigned>(GL_TEXTURE0));

    // Every transparent renderer's unset turns blending off again.
    for (s32 type = video::EMT_TRANSPARENT_ADD_COLOR; type < video::EMT_COUNT; ++type) {
        // The loop relies on the enum order, taking each value from the additive type up to
        // EMT_COUNT. The state is judged after the return to solid, so this tests the cleanup and
        // not the type itself.
        apply(d(), materialOfType(type, texture));
        apply(d(), materialOfType(video::EMT_SOLID, texture));
        gl = ReplayedState();
        EXPECT_FALSE(gl.on(GL_BLEND)) << type;
        EXPECT_EQ(gl.env(0, GL_TEXTURE_ENV_MODE), GL_MODULATE) << type;
    }

    // Vertex masks and transparency as the scene manager and batch see them.
    struct Mask
    {
        s32 type;
        u32 mask;
        bool transparent;
    };
    // Types are written as numbers, so reordering the material enum breaks this list. Among the
    // masks, 0x35 is 0x15 plus bit 0x20, 0x17 is 0x15 plus bit 0x02, and 0x37 has both.
    for (const Mask& m : {Mask{0, 0x15, false}, Mask{1, 0x35, false}, Mask{11, 0x17, false}, Mask{12, 0x37, false},
                          Mask{14, 0x15, true}, Mask{15, 0x15, false}, Mask{17, 0x37, true}, Mask{20, 0, false},
                          Mask{24, 0x15, false}, Mask{25, 0x15, true}}) {
        EXPECT_EQ(d()->getMaterialRenderer(m.type)->getVertexAttributeMask(), m.mask) << m.type;
        EXPECT_EQ(d()->getMaterialRenderer(m.type)->isTransparent(), m.transparent) << m.type;
    }
}

// Both materials use the same renderer, so the environment, blend function and alpha function set
// for the first still hold for the second.
TEST_F(MaterialFixture, SwitchingBetweenSolidMaterialsSetsOnlyBasicStatesAndTextures)
{
    apply(d(), materialOfType(video::EMT_SOLID, texture));
    recgl::clearCalls();
    video::SMaterial other = materialOfType(video::EMT_SOLID, nullptr);
    other.setFlag(video::EMF_FOG_ENABLE, true);
    apply(d(), other);
    for (const recgl::Call& c : recgl::calls()) {
        EXPECT_NE(c.name, "glTexEnvi") << c.str();
        EXPECT_NE(c.name, "glBlendFunc") << c.str();
        EXPECT_NE(c.name, "glAlphaFunc") << c.str();
    }
    // The loop above would also pass if nothing had been sent. Fog and the emptied texture stage
    // prove that the second material did take effect.
    EXPECT_TRUE(recgl::isEnabled(GL_FOG));
    EXPECT_EQ(d()->getBoundTexture(0), nullptr);
}

// The type stays the same and only the parameter moves, so both the material comparison and the
// alpha function cache have to take the reference value into account.
TEST_F(MaterialFixture, AChangedAlphaReferenceAloneIsSentAgain)
{
    apply(d(), materialOfType(video::EMT_TRANSPARENT_ALPHA_CHANNEL, texture, 0.25f));
    recgl::clearCalls();
    apply(d(), materialOfType(video::EMT_TRANSPARENT_ALPHA_CHANNEL, texture, 0.75f));
    const auto alpha = recgl::callsNamed("glAlphaFunc");
    ASSERT_EQ(alpha.size(), 1u);
    EXPECT_EQ(alpha[0].args, (std::vector<double>{GL_GREATER, 0.75}));
    EXPECT_EQ(recgl::count("glTexEnvi"), 0u); // the environment is cached
}

TEST_F(MaterialFixture, UnsupportedTypesLogAndKeepTheState)
{
    apply(d(), materialOfType(video::EMT_TRANSPARENT_ADD_COLOR, texture));
    // Created after the first apply, so it holds only what the unsupported type logs.
    drvtest::LogRecorder log;
    recgl::clearCalls();
    apply(d(), materialOfType(video::EMT_NORMAL_MAP_SOLID, texture));
    EXPECT_EQ(log.levelOf("Unsupported material renderer"), ELL_WARNING);
    EXPECT_EQ(recgl::count("glBlendFunc"), 0u);
    EXPECT_EQ(recgl::count("glTexEnvi"), 0u);
    EXPECT_EQ(recgl::count("glBindTexture"), 0u);
}

// Shows that depth writes go off for a transparent type unless the option allows them. The alpha
// reference type keeps them without the option, as solid does.
TEST_F(MaterialFixture, DepthWritesOfTransparentMaterialsFollowOption64)
{
    struct Case
    {
        s32 type;
        bool option64;
        double mask;
    };
    for (const Case& c :
         {Case{video::EMT_TRANSPARENT_ALPHA_CHANNEL, false, GL_FALSE},
          Case{video::EMT_TRANSPARENT_ALPHA_CHANNEL, true, GL_TRUE},
          Case{video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, false, GL_TRUE}, Case{video::EMT_SOLID, false, GL_TRUE}}) {
        d()->setOption(video::EDO_ALLOW_ZWRITE_ON_TRANSPARENT, c.option64);
        recgl::clearCalls();
        video::SMaterial m = materialOfType(c.type, texture);
        // Flipping fog against the last material guarantees a difference. The first two cases
        // share a type and differ only in the driver option; an unchanged material could issue no
        // call at all, and at(0) would then throw on an empty list.
        m.setFlag(video::EMF_FOG_ENABLE, !d()->getLastMaterial().getFlag(video::EMF_FOG_ENABLE)); // a change
        apply(d(), m);
        EXPECT_EQ(recgl::callsNamed("glDepthMask").at(0).args.at(0), c.mask) << c.type << " " << c.option64;
    }
}

TEST_F(MaterialFixture, BasicStatesCompareWithTheLastMaterialAndTheColourCache)
{
    // Calls the state setter directly with a "last" material chosen by the test, leaving out the
    // material renderers. Clearing first means each check below sees one transition only.
    auto basic = [&](const video::SMaterial& m, const video::SMaterial& last) {
        recgl::clearCalls();
        d()->setBasicRenderStates(m, last, false);
    };
    video::SMaterial both;
    both.setFlag(video::EMF_BACK_FACE_CULLING, true);
    both.setFlag(video::EMF_FRONT_FACE_CULLING, true);
    video::SMaterial front;
    front.setFlag(video::EMF_BACK_FACE_CULLING, false);
    front.setFlag(video::EMF_FRONT_FACE_CULLING, true);
    basic(front, both);
    EXPECT_EQ(recgl::callsNamed("glCullFace").at(0).args.at(0), GL_FRONT);
    EXPECT_EQ(recgl::callsNamed("glEnable").at(0).args.at(0), GL_CULL_FACE);

    // Nothing differs: only the depth mask and the unit are set.
    basic(front, front);
    EXPECT_EQ(recgl::count("glDepthMask"), 1u);
    // Together with the line above, a total of one makes the depth mask the sole GL call.
    EXPECT_EQ(recgl::calls().size(), 1u) << recgl::dump();

    // Lit with the diffuse colour from the vertices: colour material on; then
    // lit without: off, and the cached ambient and diffuse go again.
    video::SMaterial lit;
    lit.setFlag(video::EMF_LIGHTING, true);
    lit.setAmbientColor(video::SColor(255, 10, 20, 30));
    lit.setDiffuseColor(video::SColor(255, 10, 20, 30));
    // The flag is not set here by hand but results from the setters, so the two assertions stop
    // the test if the materials are not the batchable and non-batchable pair that the transitions
    // need.
    ASSERT_TRUE(lit.Flags & video::EMF_DIFFUSE_BATCHABLE);
    video::SMaterial litOwn(lit);
    litOwn.setFlag(video::EMF_FORCE_DIFFUSE_BATCHABLE, false);
    litOwn.setDiffuseColor(video::SColor(255, 200, 20, 30));
    ASSERT_FALSE(litOwn.Flags & video::EMF_DIFFUSE_BATCHABLE);
    // Not checked itself: it brings GL and the colour cache to litOwn's colours, so that the next
    // call really has to turn colour material on.
    basic(litOwn, lit);
    basic(lit, litOwn);
    EXPECT_EQ(recgl::callsNamed("glEnable").at(0).args.at(0), GL_COLOR_MATERIAL);
    EXPECT_EQ(recgl::count("glMaterialfv"), 0u);
    basic(litOwn, lit);
    const auto colours = recgl::callsNamed("glMaterialfv");
    // While colour material is enabled, GL overwrites ambient and diffuse with the vertex colour.
    // Values sent earlier are therefore lost and have to be sent again, even where the material's
    // own colour has not changed.
    ASSERT_EQ(colours.size(), 3u) << recgl::dump();
    EXPECT_EQ(colours[0].args.at(1), GL_DIFFUSE);
    EXPECT_EQ(colours[1].args.at(1), GL_AMBIENT);
    EXPECT_EQ(colours[2].args.at(1), GL_DIFFUSE);
    // Diffuse is sent twice and the later call wins, so GL ends up with litOwn's red, 200 / 255 or
    // about 0.784.
    EXPECT_FLOAT_EQ(static_cast<f32>(colours[2].values[0]), 200.f / 255.f);
    EXPECT_EQ(recgl::callsNamed("glDisable").at(0).args.at(0), GL_COLOR_MATERIAL);
    // The same colours again: no material colour call.
    basic(litOwn, litOwn);
    EXPECT_EQ(recgl::count("glMaterialfv"), 0u);
}

TEST_F(MaterialFixture, TexturesAreBoundOnlyOnAChange)
{
    recgl::clearCalls();
    EXPECT_TRUE(d()->setTexture(0, texture));
    EXPECT_EQ(recgl::count("glBindTexture"), 1u);
    recgl::clearCalls();
    // A texture that is already bound still counts as success, so true does not mean that a GL
    // call was made.
    EXPECT_TRUE(d()->setTexture(0, texture));
    EXPECT_TRUE(recgl::calls().empty()) << recgl::dump();

    // A changed sampler parameter goes to the texture's own unit.
    d()->setTexture(1, nullptr);
    // The filter is changed on the texture object while it stays bound to stage 0. The clear that
    // follows shows that setTexture() is what sends the parameter. glTexParameteri acts on the
    // active unit's texture, so unit 0 has to be selected by then.
    texture->setMagFilter(video::ETFT_NEAREST);
    recgl::clearCalls();
    EXPECT_TRUE(d()->setTexture(0, texture));
    ASSERT_EQ(recgl::count("glTexParameteri"), 1u);
    EXPECT_EQ(recgl::activeTexture(), static_cast<unsigned>(GL_TEXTURE0));

    // The texture is the driver's own, so it is the stage number that gets this refused.
    EXPECT_FALSE(d()->setTexture(4, texture));

    // A removed texture is no longer taken for bound: another texture made
    // at its address is bound again.
    d()->removeTexture(texture);
    EXPECT_EQ(d()->getBoundTexture(0), nullptr);
    texture = nullptr;

    drvtest::LogRecorder log;
    video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(2, 2));
    drvtest::CpuTexture foreign(image, "foreign");
    image->drop();
    EXPECT_FALSE(d()->setTexture(0, &foreign));
    // A refused texture leaves the stage empty, and texturing on the unit is off, so a later draw
    // does not sample a stale texture.
    EXPECT_EQ(d()->getBoundTexture(0), nullptr);
    EXPECT_EQ(log.levelOf("Fatal Error: Tried to set a texture not owned by this driver."), ELL_ERROR);
    EXPECT_FALSE(recgl::isEnabled(GL_TEXTURE_2D));
}

TEST_F(MaterialFixture, LightsStopAtTheGLsCount)
{
    recgl::reset();
    // The limit has to be in place before the driver is made, which is why this test builds its
    // own; the fixture's driver already exists by now.
    recgl::setInteger(GL_MAX_LIGHTS, 4);
    RecDriver fourLights;
    video::SLight light;
    light.Type = video::ELT_DIRECTIONAL;
    light.Direction = core::vector3df(0, -1, 0);
    for (int i = 0; i < 5; ++i)
        fourLights->addDynamicLight(light);
    // Lights take slots from 0, so four of them fill GL_LIGHT0 to GL_LIGHT3. The fifth is dropped:
    // the count stays at 4 and GL_LIGHT0 + 4 is not enabled.
    EXPECT_EQ(fourLights->getDynamicLightCount(), 4u);
    EXPECT_TRUE(recgl::isEnabled(GL_LIGHT3));
    EXPECT_FALSE(recgl::isEnabled(GL_LIGHT0 + 4));
    const auto positions = recgl::callsNamed("glLightfv");
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions[0].args.at(1), GL_POSITION);
    EXPECT_EQ(positions[0].values, (std::vector<double>{0, -1, 0, 0})); // w = 0: a direction

    fourLights->deleteAllDynamicLights();
    EXPECT_EQ(fourLights->getDynamicLightCount(), 0u);
    for (unsigned l = 0; l < 4; ++l)
        EXPECT_FALSE(recgl::isEnabled(GL_LIGHT0 + l)) << l;
    fourLights->addDynamicLight(light);
    // Deleting the lights also frees their slots, so the next light starts at slot 0 again.
    EXPECT_TRUE(recgl::isEnabled(GL_LIGHT0));
}

TEST_F(MaterialFixture, ShaderRequestsAreRefusedWithAnInformationLine)
{
    // Has to exist before the requests, as the levels are looked up afterwards by message text.
    // Each refusal also has a plain return value for callers to test: null, 0 or false.
    drvtest::LogRecorder log;
    EXPECT_EQ(d()->getGPUProgrammingServices(), nullptr);
    EXPECT_EQ(d()->addShaderMaterial(), 0);
    EXPECT_FALSE(d()->setPixelShaderConstant("x", nullptr, 0));
    EXPECT_EQ(log.levelOf("Error: CCommonGLDriver::getGPUProgrammingServices() not supported."), ELL_INFORMATION);
    EXPECT_EQ(log.levelOf("Error: CCommonGLDriver::addShaderMaterial() not supported."), ELL_INFORMATION);
    EXPECT_EQ(log.levelOf("Error: CCommonGLDriver::setPixelShaderConstant() not supported."), ELL_INFORMATION);
    EXPECT_FALSE(d()->setClipPlane(0, core::plane3df(), true)); // no user clip planes
}
