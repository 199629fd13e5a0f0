// Light nodes built from the light records of a scene file.

#include "CColladaLightSceneNode.h"
#include "ColladaMeshTestSupport.h"

using namespace vdr;
using collada_mesh_test::SceneFileFixture;

namespace
{

// Colour bytes are divided by 255 and then scaled by the intensity. The params of "lamp" are three
// attenuation factors, while "beam" appends a cone angle and a falloff to them. "odd" has a kind
// outside 0 to 3, and "torn" is a spot light with no params, so both take the fallback paths.
const char* const Lights = R"({ version "0,0,0,257" lights [
    { id "lamp" kind 1 color [255 128 0 255] intensity 1 params [1 0.5 0.25] }
    { id "fill" kind 0 color [255 255 255 255] intensity 2 }
    { id "beam" kind 2 color [0 0 255 255] intensity 1 params [2 0 1 30 3] }
    { id "sun" kind 3 color [255 255 255 0] intensity 0.5 }
    { id "odd" kind 9 color [51 102 153 204] intensity 1 }
    { id "torn" kind 2 color [255 255 255 255] intensity 1 } ]
})";

// One row of the table below. The id does three jobs: it looks up the record, labels failures and
// is compared with the node's UID.
struct Expected
{
    const char* id;
    s32 type;
    video::SColorf ambient;
    video::SColorf diffuse;
    video::SColorf specular;
    core::vector3df attenuation;
    f32 outerCone;
    f32 falloff;
};

// The tolerance covers the rounding of byte / 255 times intensity; the other light fields are
// compared exactly.
void expectColor(const char* what, const video::SColorf& c, const video::SColorf& e)
{
    EXPECT_NEAR(c.r, e.r, 1e-5f) << what;
    EXPECT_NEAR(c.g, e.g, 1e-5f) << what;
    EXPECT_NEAR(c.b, e.b, 1e-5f) << what;
    EXPECT_NEAR(c.a, e.a, 1e-5f) << what;
}

} // namespace

class ColladaLight : public SceneFileFixture
{};

TEST_F(ColladaLight, LightDataFromTheRecordKind)
{
    // The black ambient colour has alpha 1, while the unused colours of the ambient light have
    // alpha 0, so the two need separate constants.
    const video::SColorf black(0, 0, 0, 0), noAmbient(0, 0, 0, 1), white(1, 1, 1, 1);
    // Intensity scales all four channels: "fill" gives 255 / 255 * 2 = 2, alpha included, and
    // "sun" gives 0.5 with alpha 0 * 0.5 = 0. The params [2 0 1 30 3] of "beam" split into
    // attenuation (2, 0, 1), outer cone 30 and falloff 3. Rows without params expect (1, 0, 0), 45
    // and 2.
    const Expected cases[] = {
        {"lamp", video::ELT_POINT, noAmbient, {1, 128 / 255.f, 0, 1}, {1, 128 / 255.f, 0, 1}, {1, 0.5f, 0.25f}, 45, 2},
        {"fill", video::ELT_AMBIENT, {2, 2, 2, 2}, black, black, {1, 0, 0}, 45, 2},
        {"beam", video::ELT_SPOT, noAmbient, {0, 0, 1, 1}, {0, 0, 1, 1}, {2, 0, 1}, 30, 3},
        {"sun", video::ELT_DIRECTIONAL, noAmbient, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0}, {1, 0, 0}, 45, 2},
        // An unknown kind stays a white point light with the record's specular.
        {"odd", video::ELT_POINT, noAmbient, white, {0.2f, 0.4f, 0.6f, 0.8f}, {1, 0, 0}, 45, 2},
        // A spot light whose parameter block is missing keeps the defaults.
        {"torn", video::ELT_SPOT, noAmbient, white, white, {1, 0, 0}, 45, 2},
    };
    collada::CColladaDatabase db = open(Lights);
    for (const Expected& e : cases) {
        collada::SLight* record = db.getLight(e.id);
        collada::CLightSceneNode* l = new (EMH_DEFAULT) collada::CLightSceneNode(db, record);
        const video::SLight& d = l->getLightData();
        EXPECT_EQ(d.Type, e.type) << e.id;
        expectColor(e.id, d.AmbientColor, e.ambient);
        expectColor(e.id, d.DiffuseColor, e.diffuse);
        expectColor(e.id, d.SpecularColor, e.specular);
        EXPECT_EQ(d.Attenuation, e.attenuation) << e.id;
        EXPECT_EQ(d.OuterCone, e.outerCone) << e.id;
        EXPECT_EQ(d.Falloff, e.falloff) << e.id;
        // No record sets the inner cone, radius or shadow flag, so these values hold for all six
        // kinds of row.
        EXPECT_EQ(d.InnerCone, 0.f) << e.id;
        EXPECT_EQ(d.Radius, 100.f) << e.id;
        EXPECT_TRUE(d.CastShadows) << e.id;

        EXPECT_STREQ(l->getUID(), e.id);
        EXPECT_EQ(l->getLightID(), record);
        EXPECT_EQ(l->getType(), scene::ESNT_LIGHT);
        EXPECT_EQ(l->getID(), -1);
        l->drop();
    }
    // The single message belongs to "torn". The total of one also shows that the unknown kind of
    // "odd" is accepted without a message.
    EXPECT_EQ(Log.count("torn"), 1) << Log.all();
    EXPECT_EQ(Log.levelOf("torn"), ELL_ERROR);
    EXPECT_EQ(Log.Texts.size(), 1u) << Log.all();
}

TEST_F(ColladaLight, WorldDataAreRecomputedAtConstruction)
{
    // No frame or scene update runs before the checks, so the box and the culling mode must
    // already be right when the constructor returns.
    collada::CColladaDatabase db = open(Lights);
    collada::CLightSceneNode* lamp = new (EMH_DEFAULT) collada::CLightSceneNode(db, db.getLight("lamp"));
    collada::CLightSceneNode* sun = new (EMH_DEFAULT) collada::CLightSceneNode(db, db.getLight("sun"));
    // The radius of the record's light, not the node's constructor radius 1.
    EXPECT_EQ(lamp->getBoundingBox(), core::aabbox3df(-5000, -5000, -5000, 5000, 5000, 5000));
    EXPECT_EQ(lamp->getAutomaticCulling(), scene::EAC_BOX);
    // A directional light gets a box of no size, so culling by box has to be off for it; the point
    // light keeps box culling.
    EXPECT_EQ(sun->getBoundingBox(), core::aabbox3df(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(sun->getAutomaticCulling(), scene::EAC_OFF);
    lamp->drop();
    sun->drop();
}
