// The light-mapped unit box of meshfix in the map formats without samples:
// material types, light-map names and texels, and every damage switch.

#include <gtest/gtest.h>

#include "ILightSceneNode.h"
#include "LoaderTestSupport.h"
#include "lib/mapmeshwriter/MeshFix.h"
#include "loaders/COCTLoader.h"

using namespace loader_test;

namespace
{

// Indexed by the value of meshfix::Format, so the order here must follow that enum. For
// FORMAT_MY3D with variant 2 the test builds the name "box2.my3d".
const char* const EXTENSIONS[] = {"oct", "csm", "dmf", "my3d", "lmts"};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string lowered(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Fixture that puts the base texture and the light map beside the model before each test, so that
// a box written later by box() finds both images in dir.
class Boxes : public LoaderTest
{
protected:
    void SetUp() override
    {
        // The base part runs first because the steps below use dir and smgr, which this class does
        // not set up itself.
        LoaderTest::SetUp();
        write(meshfix::TEXTURE_NAME, meshfix::textureTGA());
        write(meshfix::LIGHTMAP_NAME, meshfix::lightmapTGA());
        // The two parameters take the same folder in different forms: this one without a closing
        // slash, the LMTS one with it.
        smgr->getParameters()->setAttribute("CSM_TexturePath", dir.c_str());
        smgr->getParameters()->setAttribute("LMTS_TexturePath", (dir + "/").c_str());
    }
    // Writes the box into the test folder and reads it back. A null from load goes straight to the
    // caller, which is how the damage test sees a refusal. The name matters beyond its extension:
    // some light maps are named after the model file.
    IAnimatedMesh* box(meshfix::Format format, const meshfix::Options& options, const std::string& name)
    {
        write(name, meshfix::write(format, options));
        return load(name);
    }
};

} // namespace

TEST_F(Boxes, EachFormatGivesItsMaterialTypeLightMapAndTexels)
{
    struct Case
    {
        meshfix::Format format;
        int variant;
        s32 type;
        u32 triangles;
        // Looked up as a substring, so the folder in front and anything behind it are left
        // unchecked. The my3d entries end in a dot for that reason.
        const char* lightmap; // name of layer 1 after the folder, "" for none
    };
    // Twelve triangles are six faces of two each; the one row with 24 has twice that. Names such
    // as "/box0.oct.lightmap.1" contain the file name built in the loop, so changing a variant
    // number or the "box" prefix means changing them too.
    const Case cases[] = {
        {meshfix::FORMAT_OCT, 0, video::EMT_LIGHTMAP, 12, "/box0.oct.lightmap.1"},
        {meshfix::FORMAT_OCT, 1, video::EMT_SOLID, 12, ""},
        {meshfix::FORMAT_CSM, 0, video::EMT_LIGHTMAP_M4, 12, "/box0.csmlmap_1"},
        {meshfix::FORMAT_DMF, 0, video::EMT_LIGHTMAP_LIGHTING, 12, "/boxlm.tga"},
        {meshfix::FORMAT_DMF, 1, video::EMT_SOLID, 12, ""},
        {meshfix::FORMAT_DMF, 2, video::EMT_TRANSPARENT_ALPHA_CHANNEL, 12, "/boxlm.tga"},
        {meshfix::FORMAT_MY3D, 0, video::EMT_LIGHTMAP_M2, 12, "my3d.lightmap."},
        {meshfix::FORMAT_MY3D, 1, video::EMT_REFLECTION_2_LAYER, 12, ""},
        {meshfix::FORMAT_MY3D, 2, video::EMT_TRANSPARENT_ALPHA_CHANNEL, 24, ""},
        {meshfix::FORMAT_MY3D, 3, video::EMT_TRANSPARENT_VERTEX_ALPHA, 12, "my3d.lightmap."},
        {meshfix::FORMAT_MY3D, 4, video::EMT_TRANSPARENT_REFLECTION_2_LAYER, 12, ""},
        {meshfix::FORMAT_LMTS, 0, video::EMT_LIGHTMAP, 12, "/boxlm.tga"},
        {meshfix::FORMAT_LMTS, 1, video::EMT_SOLID, 12, ""},
    };
    for (const Case& c : cases) {
        const std::string name = "box" + std::to_string(c.variant) + "." + EXTENSIONS[c.format];
        SCOPED_TRACE(name);
        meshfix::Options options;
        options.Variant = c.variant;
        IAnimatedMesh* mesh = box(c.format, options, name);
        // An ASSERT leaves the whole test function, so the rows after a failing one are not run.
        // It is needed here because the lines below dereference the mesh.
        ASSERT_NE(mesh, nullptr) << log.all();
        const Counts counts = countsOf(mesh);
        EXPECT_EQ(counts.buffers, 1u);
        EXPECT_EQ(counts.triangles, c.triangles);
        const video::SMaterial& m = mesh->getMeshBuffer(0)->getMaterial();
        EXPECT_EQ(m.MaterialType, c.type);
        // Checked for every row, so a box without a light map must use the vertex type with two
        // texture coordinates as well.
        EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexType(), video::EVT_2TCOORDS);
        EXPECT_NEAR(mesh->getBoundingBox().MaxEdge.X, 1.f, 1e-6f);

        const std::string lightmapName = c.lightmap;
        video::ITexture* light = m.getTexture(1);
        // These two rows have an empty light-map name although layer 1 is in use, so they must
        // leave the loop body before the check for an empty layer 1.
        if (c.format == meshfix::FORMAT_MY3D && (c.variant == 1 || c.variant == 4)) {
            // Reflection: the second texture on layer 0, the first on layer 1.
            ASSERT_NE(m.getTexture(1), nullptr);
            EXPECT_EQ(texel(m.getTexture(1), 1, 0), meshfix::textureTexel(1, 0));
            continue;
        }
        // An empty name demands that layer 1 is unset. Of these rows, only variant 2 of MY3D goes
        // on to the check of layer 0.
        if (lightmapName.empty()) {
            EXPECT_EQ(light, nullptr);
            if (c.format != meshfix::FORMAT_MY3D || c.variant != 2)
                continue;
        } else {
            ASSERT_NE(light, nullptr);
            const std::string got = light->getName().c_str();
            // Only the expected name is lowered; the texture's own name is taken as it stands and
            // so has to be in lower case already.
            EXPECT_NE(got.find(lowered(lightmapName)), std::string::npos) << got;
            EXPECT_EQ(texel(light, 1, 1), meshfix::lightmapTexel(1, 1));
        }
        ASSERT_NE(m.getTexture(0), nullptr);
        EXPECT_EQ(texel(m.getTexture(0), 0, 1), meshfix::textureTexel(0, 1));
    }
}

// Each row damages one box in one way and expects either no mesh at all or a box that lacks only
// the faulty part.
TEST_F(Boxes, DamageGivesNullOrLeavesTheFaceOut)
{
    struct Case
    {
        meshfix::Format format;
        meshfix::Damage damage;
        // Only the DAMAGE_TRUNCATE rows give a value other than 0.
        u64 truncateAt;
        u32 triangles; // 0: null
    };
    // The counts show how much a bad reference costs: 10 is the box less a whole face of two
    // triangles, 11 is the box less a single triangle. The same damage can end differently by
    // format: DAMAGE_BAD_INDEX gives null for LMTS, but a smaller box for the other four.
    const Case cases[] = {
        {meshfix::FORMAT_OCT, meshfix::DAMAGE_TRUNCATE, 100, 0},
        {meshfix::FORMAT_OCT, meshfix::DAMAGE_BAD_COUNT, 0, 0},
        {meshfix::FORMAT_OCT, meshfix::DAMAGE_BAD_ID, 0, 0},
        {meshfix::FORMAT_OCT, meshfix::DAMAGE_BAD_INDEX, 0, 10},
        {meshfix::FORMAT_OCT, meshfix::DAMAGE_NAME_WITHOUT_NUL, 0, 0},
        {meshfix::FORMAT_CSM, meshfix::DAMAGE_TRUNCATE, 200, 0},
        {meshfix::FORMAT_CSM, meshfix::DAMAGE_BAD_COUNT, 0, 0},
        {meshfix::FORMAT_CSM, meshfix::DAMAGE_BAD_ID, 0, 0},
        {meshfix::FORMAT_CSM, meshfix::DAMAGE_BAD_INDEX, 0, 11},
        {meshfix::FORMAT_DMF, meshfix::DAMAGE_TRUNCATE, 60, 0},
        {meshfix::FORMAT_DMF, meshfix::DAMAGE_BAD_COUNT, 0, 0},
        {meshfix::FORMAT_DMF, meshfix::DAMAGE_BAD_ID, 0, 10},
        {meshfix::FORMAT_DMF, meshfix::DAMAGE_BAD_INDEX, 0, 10},
        {meshfix::FORMAT_DMF, meshfix::DAMAGE_NAME_WITHOUT_NUL, 0, 0},
        {meshfix::FORMAT_MY3D, meshfix::DAMAGE_TRUNCATE, 400, 0},
        {meshfix::FORMAT_MY3D, meshfix::DAMAGE_BAD_COUNT, 0, 0},
        {meshfix::FORMAT_MY3D, meshfix::DAMAGE_BAD_ID, 0, 0},
        {meshfix::FORMAT_MY3D, meshfix::DAMAGE_BAD_INDEX, 0, 11},
        {meshfix::FORMAT_MY3D, meshfix::DAMAGE_NAME_WITHOUT_NUL, 0, 0},
        {meshfix::FORMAT_LMTS, meshfix::DAMAGE_TRUNCATE, 600, 0},
        {meshfix::FORMAT_LMTS, meshfix::DAMAGE_BAD_COUNT, 0, 0},
        {meshfix::FORMAT_LMTS, meshfix::DAMAGE_BAD_ID, 0, 0},
        {meshfix::FORMAT_LMTS, meshfix::DAMAGE_BAD_INDEX, 0, 0},
        {meshfix::FORMAT_LMTS, meshfix::DAMAGE_NAME_WITHOUT_NUL, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The running number gives each row its own file, since several rows share a format.
        const std::string name = "damaged" + std::to_string(n++) + "." + EXTENSIONS[c.format];
        SCOPED_TRACE(name);
        meshfix::Options options;
        options.Kind = c.damage;
        options.TruncateAt = c.truncateAt;
        IAnimatedMesh* mesh = box(c.format, options, name);
        if (c.triangles == 0) {
            EXPECT_EQ(mesh, nullptr);
        } else {
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(countsOf(mesh).triangles, c.triangles);
        }
    }
}

TEST_F(Boxes, OctLightsSwapYAndZAndScaleTheirColour)
{
    write("lights.oct", meshfix::write(meshfix::FORMAT_OCT));
    COCTLoader loader(smgr, fs);
    io::IReadFile* file = fs->createAndOpenFile(path("lights.oct").c_str());
    ASSERT_NE(file, nullptr);
    // No parent is passed, and the light is then expected directly under the root scene node.
    loader.OCTLoadLights(file, nullptr, 50.f, 1.f / 255.f, true);
    // Dropped before the checks, so a failing ASSERT cannot leave the file open.
    file->drop();
    ASSERT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);
    // The cast is unchecked and relies on the size check above: the only child must be the light
    // just loaded.
    ILightSceneNode* light = static_cast<ILightSceneNode*>(*smgr->getRootSceneNode()->getChildren().begin());
    // With Y and Z swapped, a stored (1, 2, 3) becomes (1, 3, 2).
    EXPECT_EQ(light->getPosition(), core::vector3df(1, 3, 2));
    const video::SColorf c = light->getLightData().DiffuseColor;
    EXPECT_FLOAT_EQ(c.r, 1.f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 1.f);
}
