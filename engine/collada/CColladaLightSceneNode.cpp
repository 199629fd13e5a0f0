/*
 * Turns a light record into the engine's light data once, at construction, and passes the result
 * to the base node. The colour is scaled first, then the parameter block is checked and copied,
 * and last the kind decides which fields receive them. Later changes to the record do not reach
 * the node.
 */
#include "CColladaLightSceneNode.h"

#include "os.h"

namespace vdr
{
namespace collada
{

namespace
{

//! Floats of the parameter block each kind reads.
u32 parameterCount(u32 kind)
{
    switch (kind) {
    case SLight::POINT:
        return 3;
    case SLight::SPOT:
        return 5;
    default:
        return 0;
    }
}

} // namespace

CLightSceneNode::CLightSceneNode(const CColladaDatabase& database, SLight* light)
    : scene::CLightSceneNode(-1, core::vector3df(0.f, 0.f, 0.f), video::SColorf(1.f, 1.f, 1.f, 1.f), 1.f), Light(light)
{
    video::SLight data;
    // Without a record the kind matches no case below, so the light data keeps its defaults.
    const u32 kind = Light ? Light->Kind.get() : ~0u;
    if (Light) {
        // One factor covers byte range and intensity: intensity 2 with red 255 gives 2.0, which is
        // not clamped here.
        const f32 f = Light->Intensity.get() / 255.f;
        const SColorBytes& c = Light->Color;
        data.SpecularColor = video::SColorf(c.R * f, c.G * f, c.B * f, c.A * f);
    }

    const f32* params = nullptr;
    f32 block[5];
    const u32 count = parameterCount(kind);
    if (count) {
        const CResFile* file = database.getResFile();
        if (file && file->getImage().reaches(Light->Params, count * sizeof(f32))) {
            for (u32 i = 0; i < count; ++i)
                block[i] = Light->Params.get()[i].get();
            params = block;
        } else {
            os::Printer::log("light parameters outside the scene file", getUID(), ELL_ERROR);
        }
    }

    switch (kind) {
    case SLight::AMBIENT:
        data.Type = video::ELT_AMBIENT;
        // The colour must be copied before the specular field is cleared two lines down.
        data.AmbientColor = data.SpecularColor;
        data.DiffuseColor = video::SColorf(0.f, 0.f, 0.f, 0.f);
        data.SpecularColor = video::SColorf(0.f, 0.f, 0.f, 0.f);
        break;
    case SLight::POINT:
    case SLight::SPOT:
        data.Type = kind == SLight::POINT ? video::ELT_POINT : video::ELT_SPOT;
        data.DiffuseColor = data.SpecularColor;
        if (params) {
            data.Attenuation.set(params[0], params[1], params[2]);
            // A point light fills only three entries of the block, so entries 3 and 4 may be read
            // for a spot alone.
            if (kind == SLight::SPOT) {
                data.OuterCone = params[3];
                data.Falloff = params[4];
            }
        }
        break;
    case SLight::DIRECTIONAL:
        data.Type = video::ELT_DIRECTIONAL;
        data.DiffuseColor = data.SpecularColor;
        break;
    default:
        break;
    }
    setLightData(data);
    doLightRecalc();
}

CLightSceneNode::~CLightSceneNode() {}

const c8* CLightSceneNode::getUID() const
{
    const c8* id = Light ? Light->Id.c_str() : nullptr;
    return id ? id : "";
}

} // namespace collada
} // namespace vdr
