/*
 * Keeps a light's data in step with its scene node and passes it to the video driver in the light
 * pass. Registration first derives the world values from the node's absolute transformation, then
 * queues the node if it is visible, and render submits the stored light. Values loaded from
 * attributes affect the derived ones at the next recalculation.
 */
#include "CLightSceneNode.h"

#include "IAttributes.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

namespace
{

//! The debug-data bit that asks for the node's extent.
const s32 DEBUG_BBOX = 1;

//! 0.3 + 0.7 × c per channel.
video::SColorf specularOf(const video::SColorf& c)
{
    // Maps 0 to 0.3, 0.5 to 0.65 and 1 to 1, so even a black light gets a dim specular colour.
    return video::SColorf(0.3f + 0.7f * c.r, 0.3f + 0.7f * c.g, 0.3f + 0.7f * c.b, 0.3f + 0.7f * c.a);
}

//! Each channel times 255, truncated to a byte.
video::SColor toColor(const video::SColorf& c)
{
    return video::SColor(core::sat_cast<u8>(c.a * 255.f), core::sat_cast<u8>(c.r * 255.f),
                         core::sat_cast<u8>(c.g * 255.f), core::sat_cast<u8>(c.b * 255.f));
}

} // namespace

CLightSceneNode::CLightSceneNode(s32 id, const core::vector3df& position, video::SColorf color, f32 radius)
    : ILightSceneNode(id, position), BBox(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f)
{
    LightData.DiffuseColor = color;
    LightData.Radius = radius;
    LightData.SpecularColor = specularOf(color);
    doLightRecalc();
}

CLightSceneNode::~CLightSceneNode() {}

void CLightSceneNode::doLightRecalc()
{
    LightData.Transformation = AbsoluteTransformation;
    const s32 type = LightData.Type;
    if (type == video::ELT_SPOT || type == video::ELT_DIRECTIONAL) {
        // The direction is local +z turned by the node's rotation, so one put in through
        // setLightData is overwritten here for these two types. Normalizing removes any scale the
        // matrix brings in.
        AbsoluteTransformation.rotateVect(LightData.Direction, core::vector3df(0.f, 0.f, 1.f));
        LightData.Direction.normalize();
    }
    if (type == video::ELT_POINT || type == video::ELT_SPOT) {
        // The box half-size grows with the square of the radius: 4 gives 8, 10 gives 50.
        const f32 r = LightData.Radius * LightData.Radius * 0.5f;
        BBox = core::aabbox3df(-r, -r, -r, r, r, r);
        setAutomaticCulling(EAC_BOX);
        LightData.Position = getAbsolutePosition();
    } else if (type == video::ELT_DIRECTIONAL) {
        BBox = core::aabbox3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
        // Box culling against a zero-size box could drop a light that has no extent, so culling is
        // switched off. Changing the type back to point or spot sets EAC_BOX again; either way a
        // culling mode chosen by the caller is replaced.
        setAutomaticCulling(EAC_OFF);
    }
}

void CLightSceneNode::OnRegisterSceneNode()
{
    // Runs for hidden nodes too, so the world data stays current while the light is off.
    doLightRecalc();
    if (isVisible() && SceneManager)
        SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_LIGHT);
    ILightSceneNode::OnRegisterSceneNode();
}

void CLightSceneNode::render(void* data)
{
    (void)data;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;

    if (DebugDataVisible & DEBUG_BBOX) {
        driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
        video::SMaterial m;
        m.setFlag(video::EMF_LIGHTING, false);
        driver->setMaterial(m);
        const video::SColor color = toColor(LightData.DiffuseColor);
        switch (LightData.Type) {
        case video::ELT_POINT:
        case video::ELT_SPOT:
            driver->draw3DBox(BBox, color);
            break;
        case video::ELT_DIRECTIONAL:
            driver->draw3DLine(core::vector3df(0.f, 0.f, 0.f), LightData.Direction * LightData.Radius, color);
            break;
        default:
            break;
        }
    }
    // Outside the debug branch, so the light is submitted whether or not its extent is drawn.
    driver->addDynamicLight(LightData);
}

// Position, direction and transformation are not written, since doLightRecalc takes them from the
// node for the types that use them. The names must match those read in deserializeAttributes.
void CLightSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ILightSceneNode::serializeAttributes(out, options);
    out->addColorf("AmbientColor", LightData.AmbientColor);
    out->addColorf("DiffuseColor", LightData.DiffuseColor);
    out->addColorf("SpecularColor", LightData.SpecularColor);
    out->addVector3d("Attenuation", LightData.Attenuation);
    out->addFloat("Radius", LightData.Radius);
    out->addFloat("OuterCone", LightData.OuterCone);
    out->addFloat("InnerCone", LightData.InnerCone);
    out->addFloat("Falloff", LightData.Falloff);
    out->addBool("CastShadows", LightData.CastShadows);
    out->addEnum("LightType", LightData.Type, video::LightTypeNames);
}

void CLightSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    LightData.AmbientColor = in->getAttributeAsColorf("AmbientColor");
    LightData.DiffuseColor = in->getAttributeAsColorf("DiffuseColor");
    LightData.SpecularColor = in->getAttributeAsColorf("SpecularColor");
    // Older sets may lack these; the present values then stay.
    if (in->existsAttribute("Attenuation"))
        LightData.Attenuation = in->getAttributeAsVector3d("Attenuation");
    if (in->existsAttribute("OuterCone"))
        LightData.OuterCone = in->getAttributeAsFloat("OuterCone");
    if (in->existsAttribute("InnerCone"))
        LightData.InnerCone = in->getAttributeAsFloat("InnerCone");
    if (in->existsAttribute("Falloff"))
        LightData.Falloff = in->getAttributeAsFloat("Falloff");
    LightData.Radius = in->getAttributeAsFloat("Radius");
    LightData.CastShadows = in->getAttributeAsBool("CastShadows");
    LightData.Type = in->getAttributeAsEnumeration("LightType", video::LightTypeNames);
    ILightSceneNode::deserializeAttributes(in, options);
}

ISceneNode* CLightSceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
    if (!newParent)
        newParent = Parent;
    if (!newManager)
        newManager = SceneManager;

    CLightSceneNode* copy =
        new (EMH_DEFAULT) CLightSceneNode(ID, RelativeTranslation, LightData.DiffuseColor, LightData.Radius);
    copy->cloneMembers(this);
    // The constructor received just the colour and radius and computed a new specular colour;
    // copying the whole record brings over the type, cones, attenuation and any specular colour
    // set by hand.
    copy->LightData = LightData;
    copy->BBox = BBox;
    if (!newParent) {
        copy->SceneManager = newManager;
        return copy;
    }
    newParent->addChild(copy);
    // The parent took its own reference in addChild, so this gives up the creation reference.
    // Dropping before addChild would destroy the copy.
    copy->drop();
    return copy;
}

} // namespace scene
} // namespace vdr
