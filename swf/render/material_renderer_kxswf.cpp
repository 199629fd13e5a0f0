#include "material_renderer_kxswf.h"

#include <GLES/gl.h>

#include "IFixedFunctionServices.h"
#include "IVideoDriver.h"

namespace kxswf
{
using namespace vdr;
using namespace vdr::video;

MaterialRenderer_KxSWF::MaterialRenderer_KxSWF(IVideoDriver* driver)
    : Driver(driver), Units(dynamic_cast<IFixedFunctionServices*>(driver))
{}

bool MaterialRenderer_KxSWF::blend_factors(int mode, u32* source, u32* destination)
{
    switch (mode) {
    case 3: // multiply
        *source = GL_DST_COLOR;
        *destination = GL_ONE_MINUS_SRC_ALPHA;
        return true;
    case 4: // screen
        *source = GL_ONE;
        *destination = GL_ONE_MINUS_SRC_COLOR;
        return true;
    case 13: // overlay
        *source = GL_DST_COLOR;
        *destination = GL_ONE;
        return true;
    default:
        return false;
    }
}

void MaterialRenderer_KxSWF::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                           bool resetAllRenderstates, IMaterialRendererServices* services)
{
    if (Units) {
        Units->disableTextures(2);
        // Unit 1 takes part in the combiner only with a texture bound; unit 0
        // is bound last so that it is the active unit afterwards.
        Units->setTexture(1, material.getTexture(0));
        Units->setTexture(0, material.getTexture(0));
    }
    if (!services)
        services = dynamic_cast<IMaterialRendererServices*>(Driver);
    if (services)
        services->setBasicRenderStates(material, lastMaterial, resetAllRenderstates);

    u32 source = GL_ONE, destination = GL_ONE_MINUS_SRC_ALPHA;
    // Only 3, 4 and 13 are ever stored in the parameter; anything else draws
    // with plain premultiplied alpha blending.
    blend_factors(static_cast<int>(material.Param1), &source, &destination);

    if (Units) {
        Units->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
        Units->selectTextureUnit(1);
        Units->setTexEnv(GL_TEXTURE_ENV_MODE, GL_COMBINE);
        Units->setTexEnv(GL_COMBINE_ALPHA, GL_REPLACE);
        Units->setTexEnv(GL_SRC0_ALPHA, GL_PREVIOUS);
        Units->setTexEnv(GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
        Units->setTexEnv(GL_COMBINE_RGB, GL_MODULATE);
        Units->setTexEnv(GL_SRC0_RGB, GL_PREVIOUS);
        Units->setTexEnv(GL_OPERAND0_RGB, GL_SRC_ALPHA);
        Units->setTexEnv(GL_SRC1_RGB, GL_PREVIOUS);
        Units->setTexEnv(GL_OPERAND1_RGB, GL_SRC_COLOR);
        Units->setTexEnvScale(GL_RGB_SCALE, 1.f);
    }
    glBlendFunc(source, destination);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.f);
    glEnable(GL_BLEND);
}

void MaterialRenderer_KxSWF::onUnsetMaterial()
{
    if (Units) {
        if (Driver->queryFeature(EVDF_MULTITEXTURE)) {
            Units->selectTextureUnit(1);
            Units->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
            Units->setTexEnv(GL_OPERAND2_RGB, GL_SRC_COLOR);
            // The engine's two-layer renderers set only the sources they
            // change: give back the defaults of what this one changed.
            Units->setTexEnv(GL_COMBINE_ALPHA, GL_MODULATE);
            Units->setTexEnv(GL_SRC0_ALPHA, GL_TEXTURE);
            Units->setTexEnv(GL_SRC0_RGB, GL_TEXTURE);
            Units->setTexEnv(GL_OPERAND0_RGB, GL_SRC_COLOR);
            Units->selectTextureUnit(0);
        }
        Units->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
        Units->setTexEnvScale(GL_RGB_SCALE, 1.f);
        Units->setTexEnv(GL_SRC1_RGB, GL_PREVIOUS);
    }
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}
} // namespace kxswf
