// The light node: its light data, the world data it keeps in step with the
// node's placement, registration in the light pass, debug drawing,
// attributes and copies.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CAttributes.h"
#include "CLightSceneNode.h"
#include "CNullDriver.h"
#include "CSceneManager.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

//! Notes the debug drawing of a light and keeps the lights it is given.
struct LightDriver : public video::CNullDriver
{
    LightDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)) {}

    // Nothing is drawn. The box and its packed colour are only recorded, and boxes and lines share
    // the one Colors list, so a check over Colors covers both kinds of drawing.
    void draw3DBox(const core::aabbox3df& box, video::SColor color) override
    {
        Boxes.push_back(box);
        Colors.push_back(color.color);
    }
    // Each line adds two points but one colour, so a Lines size of 2 means a single line with its
    // start at index 0 and its end at index 1.
    void draw3DLine(const core::vector3df& start, const core::vector3df& end, video::SColor color) override
    {
        Lines.push_back(start);
        Lines.push_back(end);
        Colors.push_back(color.color);
    }
    // Records whether lighting was on, then forwards to the base class so that the null driver
    // still receives the material.
    void setMaterial(const video::SMaterial& material) override
    {
        Lighting.push_back(material.getFlag(video::EMF_LIGHTING));
        CNullDriver::setMaterial(material);
    }
    u32 getMaximalDynamicLightAmount() const override { return 8; }

    std::vector<core::aabbox3df> Boxes;
    std::vector<core::vector3df> Lines;
    std::vector<u32> Colors;
    std::vector<bool> Lighting;
};

// gtest builds a new fixture for each test, so no light, recorded drawing or dynamic light carries
// over from one test to another. Rows inside one test do share the driver and must clear it
// themselves.
struct LightNode : public ::testing::Test
{
    LightNode()
        : driver(new (EMH_DEFAULT) LightDriver()), smgr(new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr))
    {
        // The camera looks at the origin, so lights placed near the origin lie in front of it when
        // the scene is drawn.
        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
    }
    ~LightNode() override
    {
        // The manager was built on the driver, so it goes first and the driver stays alive while
        // the scene is torn down. Each drop gives back the reference that came from new.
        smgr->drop();
        driver->drop();
    }

    // The returned light belongs to its parent and must not be dropped by the caller. The type is
    // written after construction, so box and culling are still those of a point light until they
    // are recalculated, for example by OnRegisterSceneNode.
    CLightSceneNode* addLight(s32 type, f32 radius = 10.f, ISceneNode* parent = nullptr)
    {
        ILightSceneNode* l =
            smgr->addLightSceneNode(parent, core::vector3df(0, 0, 0), video::SColorf(1, 1, 1, 1), radius, 7);
        l->getLightData().Type = type;
        // The interface pointer is cast down without a check, which relies on the scene manager
        // creating a CLightSceneNode.
        return static_cast<CLightSceneNode*>(l);
    }

    // Must stay declared before smgr: members are initialised in declaration order, and the
    // manager's constructor is given this pointer.
    LightDriver* driver;
    CSceneManager* smgr;
};

// Compares channel by channel with the small rounding tolerance of EXPECT_FLOAT_EQ, so a failure
// names the channel that differs.
void expectColor(const video::SColorf& c, f32 r, f32 g, f32 b, f32 a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

} // namespace

TEST_F(LightNode, ConstructionFillsTheLightFromTheColourAndRadius)
{
    ILightSceneNode* l =
        smgr->addLightSceneNode(nullptr, core::vector3df(1, 2, 3), video::SColorf(1, 0, 0, 1), 25.f, 4);
    EXPECT_EQ(l->getParent(), smgr->getRootSceneNode());
    // The one reference is the parent's, which is why the test does not drop the light.
    EXPECT_EQ(l->getReferenceCount(), 1);
    EXPECT_EQ(l->getType(), ESNT_LIGHT);
    EXPECT_EQ(l->getID(), 4);
    EXPECT_EQ(l->getPosition(), core::vector3df(1, 2, 3));

    const video::SLight& d = l->getLightData();
    expectColor(d.DiffuseColor, 1, 0, 0, 1);
    // The numbers fit a mix of 70 percent light colour and 30 percent white: red 0.7 + 0.3 = 1,
    // green and blue 0 + 0.3 = 0.3.
    expectColor(d.SpecularColor, 1, 0.3f, 0.3f, 1);
    expectColor(d.AmbientColor, 0, 0, 0, 1);
    // The radius also decides the box checked below: 25 * 25 / 2 = 312.5 to each side.
    EXPECT_EQ(d.Radius, 25.f);
    EXPECT_EQ(d.Attenuation, core::vector3df(1, 0, 0));
    EXPECT_EQ(d.OuterCone, 45.f);
    EXPECT_EQ(d.InnerCone, 0.f);
    EXPECT_EQ(d.Falloff, 2.f);
    EXPECT_EQ(d.Direction, core::vector3df(0, 0, 1));
    EXPECT_EQ(d.Type, video::ELT_POINT);
    EXPECT_TRUE(d.CastShadows);
    // The constructor's recalculation ran: a point light's extent and culling.
    EXPECT_EQ(l->getBoundingBox(), core::aabbox3df(-312.5f, -312.5f, -312.5f, 312.5f, 312.5f, 312.5f));
    EXPECT_EQ(l->getAutomaticCulling(), EAC_BOX);
}

TEST_F(LightNode, ExtentAndCullingFollowTheType)
{
    struct Case
    {
        s32 type;
        // For point and spot lights the half extent is the squared radius over two, so radius 10
        // gives 50. The ambient row's 2 comes from the radius 2 used at construction, when the
        // light was still a point light: 2 * 2 / 2 = 2.
        core::aabbox3df box;
        s32 culling;
    };
    const Case cases[] = {
        {video::ELT_POINT, core::aabbox3df(-50, -50, -50, 50, 50, 50), EAC_BOX},
        {video::ELT_SPOT, core::aabbox3df(-50, -50, -50, 50, 50, 50), EAC_BOX},
        {video::ELT_DIRECTIONAL, core::aabbox3df(0, 0, 0, 0, 0, 0), EAC_OFF},
        // Ambient lights keep what they had.
        {video::ELT_AMBIENT, core::aabbox3df(-2, -2, -2, 2, 2, 2), EAC_FRUSTUM_BOX},
    };
    for (const Case& c : cases) {
        CLightSceneNode* l = addLight(c.type, 2.f);
        // Writing the field does not touch the box. The new radius counts only from the next
        // recalculation, so an ambient light still shows the box of the old one.
        l->getLightData().Radius = 10.f;
        // A mode that no recalculated row expects, so a row ending in EAC_BOX or EAC_OFF proves
        // that registration wrote the culling, and the ambient row proves that it did not.
        l->setAutomaticCulling(EAC_FRUSTUM_BOX);
        l->OnRegisterSceneNode();
        EXPECT_EQ(l->getBoundingBox(), c.box) << c.type;
        EXPECT_EQ(l->getAutomaticCulling(), c.culling) << c.type;
    }
}

TEST_F(LightNode, WorldDataFollowTheAbsoluteTransformation)
{
    // The parent is a light only for convenience; it serves as a transformation to hang the tested
    // light on.
    ISceneNode* parent = smgr->addLightSceneNode(nullptr, core::vector3df(10, 0, 0));
    CLightSceneNode* l = addLight(video::ELT_SPOT, 10.f, parent);
    l->setPosition(core::vector3df(0, 5, 0));
    const f32 h = std::sqrt(0.5f);
    parent->setRotation(core::quaternion(0, h, 0, h)); // a quarter turn about Y
    parent->setScale(core::vector3df(2, 2, 2));
    parent->updateAbsolutePosition(true);

    l->OnRegisterSceneNode();
    // A reference to the node's own data, so the checks after the second registration read the new
    // values through it.
    const video::SLight& d = l->getLightData();
    EXPECT_EQ(d.Position, l->getAbsolutePosition());
    // The local offset (0, 5, 0) is scaled by 2 to (0, 10, 0), the turn about Y leaves it alone,
    // and the parent's (10, 0, 0) is added.
    EXPECT_EQ(d.Position, core::vector3df(10, 10, 0));
    EXPECT_EQ(d.Transformation, l->getAbsoluteTransformation());
    // Turned onto the X axis and normalised despite the parent's scale.
    EXPECT_NEAR(std::fabs(d.Direction.X), 1.f, 1e-5f);
    // The check above takes the absolute value and so leaves open which way along X the light
    // points; the other two components must vanish.
    EXPECT_NEAR(d.Direction.Y, 0.f, 1e-5f);
    EXPECT_NEAR(d.Direction.Z, 0.f, 1e-5f);

    // A point light keeps its direction; it only moves.
    l->getLightData().Type = video::ELT_POINT;
    // Reset by hand because the spot light's registration had overwritten it. The parent is still
    // turned, so a recomputed direction would show up as a change.
    l->getLightData().Direction.set(0, 0, 1);
    parent->setPosition(core::vector3df(-4, 0, 0));
    parent->updateAbsolutePosition(true);
    l->OnRegisterSceneNode();
    EXPECT_EQ(d.Direction, core::vector3df(0, 0, 1));
    // Scale and turn of the parent still apply: (0, 10, 0) plus the new parent position (-4, 0,
    // 0).
    EXPECT_EQ(d.Position, core::vector3df(-4, 10, 0));
}

TEST_F(LightNode, OnlyVisibleLightsReachTheDriver)
{
    CLightSceneNode* shown = addLight(video::ELT_POINT);
    CLightSceneNode* hidden = addLight(video::ELT_POINT);
    // Different X values tell the two lights apart when the driver's only light is checked.
    shown->setPosition(core::vector3df(1, 0, 0));
    hidden->setPosition(core::vector3df(2, 0, 0));
    hidden->setVisible(false);
    hidden->updateAbsolutePosition();
    smgr->update(0.f);
    smgr->drawAll();

    // Asserted rather than expected, since the next line dereferences the first light.
    ASSERT_EQ(driver->getDynamicLightCount(), 1u);
    EXPECT_EQ(driver->getDynamicLight(0)->Position, core::vector3df(1, 0, 0));
    // The hidden light was not registered, but its world data moved along.
    EXPECT_EQ(hidden->getLightData().Position, core::vector3df(2, 0, 0));
}

TEST_F(LightNode, DebugDrawingByType)
{
    struct Case
    {
        s32 type;
        size_t boxes;
        // Counts recorded end points, not lines: 2 stands for one line.
        size_t lines;
    };
    const Case cases[] = {
        {video::ELT_POINT, 1, 0}, {video::ELT_SPOT, 1, 0}, {video::ELT_DIRECTIONAL, 0, 2}, {video::ELT_AMBIENT, 0, 0}};
    for (const Case& c : cases) {
        driver->Boxes.clear();
        driver->Lines.clear();
        driver->Colors.clear();
        driver->Lighting.clear();
        // render adds the light to the driver on every row, so without this the count of 1 checked
        // at the end would fail from the second row on.
        driver->deleteAllDynamicLights();

        CLightSceneNode* l = addLight(c.type, 4.f);
        l->getLightData().DiffuseColor = video::SColorf(1.f, 0.5f, 0.25f, 1.f);
        l->getLightData().Direction.set(0, 1, 0);
        l->setDebugDataVisible(1);
        l->render(nullptr);

        EXPECT_EQ(driver->Boxes.size(), c.boxes) << c.type;
        EXPECT_EQ(driver->Lines.size(), c.lines) << c.type;
        // The material is set exactly once even for the ambient light, which draws nothing. The
        // assertion also guards the access to Lighting[0].
        ASSERT_EQ(driver->Lighting.size(), 1u) << c.type;
        EXPECT_FALSE(driver->Lighting[0]);
        if (c.boxes) {
            EXPECT_EQ(driver->Boxes[0], l->getBoundingBox());
        }
        if (c.lines) {
            EXPECT_EQ(driver->Lines[0], core::vector3df(0, 0, 0));
            // The line runs from the light's position along its direction for one radius: (0, 1,
            // 0) * 4.
            EXPECT_EQ(driver->Lines[1], core::vector3df(0, 4, 0));
        }
        // Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 7F and 0.25 * 255 = 63.75
        // becomes 3F. The ambient row has no colours, so its loop body does not run.
        for (u32 color : driver->Colors)
            EXPECT_EQ(color, 0xFFFF7F3Fu) << c.type;
        // Drawn or not, the light is handed over.
        EXPECT_EQ(driver->getDynamicLightCount(), 1u) << c.type;
        // The parent held the light's only reference, so l must not be used after this.
        l->remove();
    }
}

TEST_F(LightNode, WithoutDriverNothingIsDrawnOrAdded)
{
    // Has neither parent nor scene manager, so the test owns it and drops it itself.
    CLightSceneNode* l = new (EMH_DEFAULT) CLightSceneNode(-1, core::vector3df(), video::SColorf(), 1.f);
    l->setDebugDataVisible(1);
    l->render(nullptr);
    l->OnRegisterSceneNode();
    l->drop();

    CSceneManager* bare = new (EMH_DEFAULT) CSceneManager(nullptr, nullptr, nullptr);
    // Here a scene manager exists but its driver is null, the second way in which render can find
    // no driver.
    bare->addLightSceneNode()->render(nullptr);
    bare->drop();
    EXPECT_EQ(driver->getDynamicLightCount(), 0u);
}

TEST_F(LightNode, AttributesRoundTripAndMissingValues)
{
    CLightSceneNode* l = addLight(video::ELT_SPOT, 3.f);
    video::SLight& d = l->getLightData();
    d.AmbientColor = video::SColorf(0.1f, 0.2f, 0.3f, 0.4f);
    d.Attenuation.set(1, 0.5f, 0.25f);
    d.OuterCone = 30.f;
    d.InnerCone = 10.f;
    d.Falloff = 4.f;
    d.CastShadows = false;
    l->setName("lamp");

    io::CAttributes* a = new (EMH_DEFAULT) io::CAttributes();
    l->serializeAttributes(a);
    EXPECT_STREQ(a->getAttributeAsEnumeration("LightType"), "Spot");
    // Pins the writing order: the type comes after all other attributes, the inherited ones
    // included.
    EXPECT_STREQ(a->getAttributeName(a->getAttributeCount() - 1), "LightType");

    // Starts with another type and radius, so matching values afterwards can only come from the
    // attributes.
    CLightSceneNode* copy = addLight(video::ELT_POINT, 1.f);
    copy->deserializeAttributes(a);
    const video::SLight& c = copy->getLightData();
    expectColor(c.AmbientColor, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(c.Attenuation, core::vector3df(1, 0.5f, 0.25f));
    EXPECT_EQ(c.Radius, 3.f);
    EXPECT_EQ(c.OuterCone, 30.f);
    EXPECT_EQ(c.InnerCone, 10.f);
    EXPECT_EQ(c.Falloff, 4.f);
    EXPECT_FALSE(c.CastShadows);
    EXPECT_EQ(c.Type, video::ELT_SPOT);
    EXPECT_STREQ(copy->getName(), "lamp");

    // Without "OuterCone" the cone stays; without "Radius" the radius is 0.
    io::CAttributes* partial = new (EMH_DEFAULT) io::CAttributes();
    partial->addString("Name", "bare");
    partial->addEnum("LightType", "Directional", video::LightTypeNames);
    // Differs from the 30 read before, so finding 12 again shows that the current value is kept.
    copy->getLightData().OuterCone = 12.f;
    copy->deserializeAttributes(partial);
    EXPECT_EQ(c.OuterCone, 12.f);
    EXPECT_EQ(c.Falloff, 4.f);
    EXPECT_EQ(c.Radius, 0.f);
    EXPECT_EQ(c.Type, video::ELT_DIRECTIONAL);
    // Unlike the cone, a missing colour is not kept: the white diffuse colour turns into opaque
    // black.
    expectColor(c.DiffuseColor, 0, 0, 0, 1);
    partial->drop();
    a->drop();
}

TEST_F(LightNode, CloneCopiesTheLightUnderItsParent)
{
    ISceneNode* group = smgr->addLightSceneNode();
    CLightSceneNode* l = addLight(video::ELT_DIRECTIONAL, 6.f, group);
    l->setName("sun");
    l->getLightData().Falloff = 9.f;
    // Brings the box in line with the directional type, which was set only after construction.
    l->OnRegisterSceneNode();

    // With both arguments null the copy takes the parent and the scene manager of its source. The
    // parent then holds its only reference, so the test does not drop it.
    ISceneNode* copy = l->clone(nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), group);
    EXPECT_EQ(copy->getSceneManager(), smgr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_STREQ(copy->getName(), "sun");
    EXPECT_EQ(copy->getType(), ESNT_LIGHT);
    const video::SLight& d = static_cast<CLightSceneNode*>(copy)->getLightData();
    EXPECT_EQ(d.Falloff, 9.f);
    EXPECT_EQ(d.Type, video::ELT_DIRECTIONAL);
    EXPECT_EQ(copy->getBoundingBox(), core::aabbox3df(0, 0, 0, 0, 0, 0));

    // Detached, the copy is the caller's.
    CLightSceneNode* loose = new (EMH_DEFAULT) CLightSceneNode(3, core::vector3df(), video::SColorf(), 2.f);
    // The source has no parent to fall back on, so the copy stays detached and its single
    // reference is the caller's to drop.
    ISceneNode* looseCopy = loose->clone(nullptr, smgr);
    EXPECT_EQ(looseCopy->getParent(), nullptr);
    EXPECT_EQ(looseCopy->getSceneManager(), smgr);
    EXPECT_EQ(looseCopy->getReferenceCount(), 1);
    EXPECT_EQ(looseCopy->getID(), 3);
    looseCopy->drop();
    loose->drop();
}
