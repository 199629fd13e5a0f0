/*
 * Sets up the fixed-function GL state for each kind of material. An onSetMaterial passes textures
 * and basic states to the driver on every call, and most of them touch the texture environment,
 * blending and alpha test only when the material type changes or a full reset is asked for. GL
 * keeps such state until it is changed, so the onUnsetMaterial methods take back what would
 * disturb the next material. Texture environment calls act on the active unit, which makes the
 * order of unit selection and environment calls significant throughout.
 */
#include "CCommonGLMaterialRenderer.h"

#include <GLES/gl.h>

#include "CCommonGLDriver.h"
#include "os.h"

namespace vdr
{
namespace video
{

namespace
{

// Only the material type is compared. A renderer whose state also depends on a material parameter
// has to check that itself or set its state on every call.
bool stateWanted(const SMaterial& material, const SMaterial& lastMaterial, bool resetAll)
{
    return resetAll || material.MaterialType != lastMaterial.MaterialType;
}

} // namespace

// Textures and basic states are passed on even when the result is false. The result only tells the
// caller whether its type-specific state must be set again, so an early return in a renderer still
// leaves the new texture in use.
bool CCommonGLMaterialRenderer::setOneLayer(const SMaterial& material, const SMaterial& lastMaterial, bool resetAll)
{
    Driver->disableTextures(1);
    Driver->setTexture(0, material.getTexture(0));
    Driver->setBasicRenderStates(material, lastMaterial, resetAll);
    return stateWanted(material, lastMaterial, resetAll);
}

// The two-texture counterpart of setOneLayer, with the same meaning of the result.
bool CCommonGLMaterialRenderer::setTwoLayers(const SMaterial& material, const SMaterial& lastMaterial, bool resetAll)
{
    Driver->disableTextures(2);
    Driver->setTexture(1, material.getTexture(1));
    Driver->setTexture(0, material.getTexture(0));
    Driver->setBasicRenderStates(material, lastMaterial, resetAll);
    return stateWanted(material, lastMaterial, resetAll);
}

// True means that unit 1 is now active and stays so: environment calls that follow go to it until
// selectUnit(0) is called. With false the active unit is unchanged and the caller must leave out
// its second-layer setup.
bool CCommonGLMaterialRenderer::selectSecondUnit()
{
    if (!Driver->queryFeature(EVDF_MULTITEXTURE))
        return false;
    selectUnit(1);
    return true;
}

// The request passes through the driver's remembered unit, so selecting the unit that is already
// active costs no GL call.
void CCommonGLMaterialRenderer::selectUnit(u32 unit)
{
    if (CCommonGLExtensionHandler::MultiTextureExtension)
        Driver->extGlActiveTexture(GL_TEXTURE0 + unit);
}

// Works on the active unit. The combine functions take effect only in GL_COMBINE mode, which is
// why the mode is set here as well. The third source, the operands and the RGB scale are left as
// they are, so callers that use GL_INTERPOLATE set source 2 and its operand themselves.
void CCommonGLMaterialRenderer::combineRGB(u32 function, u32 source0, u32 source1)
{
    Driver->setTexEnv(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    Driver->setTexEnv(GL_COMBINE_RGB, static_cast<s32>(function));
    Driver->setTexEnv(GL_SRC0_RGB, static_cast<s32>(source0));
    Driver->setTexEnv(GL_SRC1_RGB, static_cast<s32>(source1));
}

// Does not switch the mode, so it relies on combineRGB having been called for the same unit. Only
// source 0 is set; a function with two arguments, such as GL_MODULATE, also uses whatever
// GL_SRC1_ALPHA holds.
void CCommonGLMaterialRenderer::combineAlpha(u32 function, u32 source0)
{
    Driver->setTexEnv(GL_COMBINE_ALPHA, static_cast<s32>(function));
    Driver->setTexEnv(GL_SRC0_ALPHA, static_cast<s32>(source0));
}

// --- solid ---

void CCommonGLMaterialRenderer_SOLID::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                    bool resetAllRenderstates, IMaterialRendererServices*)
{
    if (!setOneLayer(material, lastMaterial, resetAllRenderstates))
        return;
    Driver->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Fragments with an alpha of exactly 0 are dropped even for this material; all others are
    // drawn without blending.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.f);
}

void CCommonGLMaterialRenderer_SOLID::onUnsetMaterial()
{
    glDisable(GL_ALPHA_TEST);
}

// --- two layers blended by vertex alpha, and the decal form ---

void CCommonGLMaterialRenderer_SOLID_2_LAYER::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                            bool resetAllRenderstates, IMaterialRendererServices*)
{
    if (!setTwoLayers(material, lastMaterial, resetAllRenderstates) || !selectSecondUnit())
        return;
    // GL_INTERPOLATE computes source0 * a + source1 * (1 - a), where a is source 2, here the
    // vertex alpha. Alpha 1 shows only the first layer and alpha 0 only the second; 0.25 mixes 25%
    // of the first with 75% of the second.
    combineRGB(GL_INTERPOLATE, GL_PREVIOUS, GL_TEXTURE);
    combineAlpha(GL_REPLACE, GL_PRIMARY_COLOR);
    Driver->setTexEnv(GL_SRC2_RGB, GL_PRIMARY_COLOR);
    Driver->setTexEnv(GL_OPERAND2_RGB, GL_SRC_ALPHA);
}

void CCommonGLMaterialRenderer_SOLID_2_LAYER::onUnsetMaterial()
{
    if (!selectSecondUnit())
        return;
    // In modulate mode GL ignores the combine functions, so the interpolation set up for unit 1
    // has no further effect. Unit 0 is selected last so that environment calls of the next
    // material do not land on unit 1.
    Driver->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    Driver->setTexEnv(GL_OPERAND2_RGB, GL_SRC_COLOR);
    selectUnit(0);
}

void CCommonGLMaterialRenderer_SOLID_2_LAYER_DECAL::onSetMaterial(const SMaterial& material,
                                                                  const SMaterial& lastMaterial,
                                                                  bool resetAllRenderstates, IMaterialRendererServices*)
{
    if (!setTwoLayers(material, lastMaterial, resetAllRenderstates) || !selectSecondUnit())
        return;
    // Here the sources are swapped and the weight is the alpha of the second texture itself. Where
    // that alpha is 1 the second layer covers the first, where it is 0 the first shows through,
    // and 0.25 gives 25% of the second layer.
    combineRGB(GL_INTERPOLATE, GL_TEXTURE, GL_PREVIOUS);
    combineAlpha(GL_REPLACE, GL_PRIMARY_COLOR);
    Driver->setTexEnv(GL_SRC2_RGB, GL_TEXTURE);
    Driver->setTexEnv(GL_OPERAND2_RGB, GL_SRC_ALPHA);
}

// --- light maps ---

void CCommonGLMaterialRenderer_LIGHTMAP::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                       bool resetAllRenderstates, IMaterialRendererServices*)
{
    if (!setTwoLayers(material, lastMaterial, resetAllRenderstates))
        return;
    const s32 type = material.MaterialType;
    const bool lit =
        type == EMT_LIGHTMAP_LIGHTING || type == EMT_LIGHTMAP_LIGHTING_M2 || type == EMT_LIGHTMAP_LIGHTING_M4;
    // GL_REPLACE drops the vertex colour, so lighting has no influence on the unlit variants,
    // while GL_MODULATE keeps it. The call has to come before selectSecondUnit, since afterwards
    // it would change unit 1.
    Driver->setTexEnv(GL_TEXTURE_ENV_MODE, lit ? GL_MODULATE : GL_REPLACE);
    if (!selectSecondUnit())
        return;
    // GL_ADD_SIGNED gives previous + texture - 0.5, so a light map value of 0.5 changes nothing,
    // lower values darken and higher ones brighten. The other variants multiply and can only
    // darken before the scale is applied.
    combineRGB(type == EMT_LIGHTMAP_ADD ? GL_ADD_SIGNED : GL_MODULATE, GL_PREVIOUS, GL_TEXTURE);
    // Both alpha arguments come from the previous unit, so the light map's own alpha is not used.
    combineAlpha(GL_MODULATE, GL_PREVIOUS);
    Driver->setTexEnv(GL_SRC1_ALPHA, GL_PREVIOUS);
    // The scale makes up for the darkening of the multiplication: 0.5 * 0.5 is 0.25 unscaled, 0.5
    // with factor 2 and 1.0 with factor 4, and GL clamps results above 1. GL accepts only 1, 2 and
    // 4 here. The value 1 is written too, so that a change from one light map type to another
    // cannot keep the old factor.
    f32 scale = 1.f;
    if (type == EMT_LIGHTMAP_M2 || type == EMT_LIGHTMAP_LIGHTING_M2)
        scale = 2.f;
    else if (type == EMT_LIGHTMAP_M4 || type == EMT_LIGHTMAP_LIGHTING_M4)
        scale = 4.f;
    Driver->setTexEnvScale(GL_RGB_SCALE, scale);
}

void CCommonGLMaterialRenderer_LIGHTMAP::onUnsetMaterial()
{
    if (!selectSecondUnit())
        return;
    // combineRGB does not touch the scale, so a factor of 2 or 4 left on unit 1 would brighten the
    // next material that uses the combiner there.
    Driver->setTexEnvScale(GL_RGB_SCALE, 1.f);
    Driver->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    selectUnit(0);
    // Unit 0 may still be in GL_REPLACE from an unlit variant, which would make later materials
    // lose their vertex colour.
    Driver->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// --- detail map ---

void CCommonGLMaterialRenderer_DETAIL_MAP::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                         bool resetAllRenderstates, IMaterialRendererServices*)
{
    if (!setTwoLayers(material, lastMaterial, resetAllRenderstates) || !selectSecondUnit())
        return;
    // A detail value of 0.5 leaves the base colour unchanged; base 0.6 with detail 0.7 gives 0.6 +
    // 0.7 - 0.5 = 0.8. Unlike the other two-layer renderers, this one goes back to unit 0 right
    // away.
    combineRGB(GL_ADD_SIGNED, GL_PREVIOUS, GL_TEXTURE);
    selectUnit(0);
}

// --- sphere map ---

void CCommonGLMaterialRenderer_SPHERE_MAP::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                         bool resetAllRenderstates, IMaterialRendererServices*)
{
    if (!setOneLayer(material, lastMaterial, resetAllRenderstates))
        return;
    // The coordinate generation stays on for unit 0 until onUnsetMaterial turns it off; otherwise
    // the next material would lose its own texture coordinates.
    Driver->setSoftTexGen(0, CCommonGLDriver::ESTG_SIMPLE_SPHERE_MAP);
}

void CCommonGLMaterialRenderer_SPHERE_MAP::onUnsetMaterial()
{
    Driver->setSoftTexGen(0, CCommonGLDriver::ESTG_NONE);
}

// --- reflections ---

void CCommonGLMaterialRenderer_REFLECTION_2_LAYER::setReflectionUnit()
{
    // Expects unit 1 to be active already, because combineRGB works on the active unit, whereas
    // setSoftTexGen is given the unit number. The reflection is added to the first layer and
    // clamped: 0.7 + 0.5 becomes 1.0.
    combineRGB(GL_ADD, GL_PREVIOUS, GL_TEXTURE);
    if (CCommonGLExtensionHandler::MultiTextureExtension)
        Driver->setSoftTexGen(1, CCommonGLDriver::ESTG_SIMPLE_SPHERE_MAP);
}

// Shared by the opaque and the transparent reflection renderer. It ends with unit 0 active again.
void CCommonGLMaterialRenderer_REFLECTION_2_LAYER::unsetReflectionUnit()
{
    if (!selectSecondUnit())
        return;
    Driver->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (CCommonGLExtensionHandler::MultiTextureExtension) {
        Driver->setSoftTexGen(1, CCommonGLDriver::ESTG_NONE);
        selectUnit(0);
    }
}

void CCommonGLMaterialRenderer_REFLECTION_2_LAYER::onSetMaterial(const SMaterial& material,
                                                                 const SMaterial& lastMaterial,
                                                                 bool resetAllRenderstates, IMaterialRendererServices*)
{
    if (!setTwoLayers(material, lastMaterial, resetAllRenderstates) || !selectSecondUnit())
        return;
    setReflectionUnit();
}

void CCommonGLMaterialRenderer_REFLECTION_2_LAYER::onUnsetMaterial()
{
    unsetReflectionUnit();
}

void CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER::onSetMaterial(const SMaterial& material,
                                                                             const SMaterial& lastMaterial,
                                                                             bool resetAllRenderstates,
                                                                             IMaterialRendererServices*)
{
    if (!setTwoLayers(material, lastMaterial, resetAllRenderstates))
        return;
    // Only the reflection depends on a second unit. Blending is set in either case, so the
    // material is transparent without it too.
    if (selectSecondUnit())
        setReflectionUnit();
    // The result is source + destination * (1 - source). Black leaves the background as it is, and
    // 0.4 drawn over 0.5 gives 0.4 + 0.5 * 0.6 = 0.7, so the sum does not exceed 1.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    glEnable(GL_BLEND);
}

void CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER::onUnsetMaterial()
{
    unsetReflectionUnit();
    glDisable(GL_BLEND);
}

// --- transparency ---

void CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR::onSetMaterial(const SMaterial& material,
                                                                    const SMaterial& lastMaterial,
                                                                    bool resetAllRenderstates,
                                                                    IMaterialRendererServices*)
{
    if (!setOneLayer(material, lastMaterial, resetAllRenderstates))
        return;
    // The source is weighted by its alpha and added to the background: 0.5 with alpha 0.5 over 0.3
    // gives 0.55. Black or fully transparent texels therefore add nothing.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    Driver->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR::onUnsetMaterial()
{
    // The blend factors stay as they were. That does no harm because each renderer here that
    // enables blending sets its own factors as well.
    glDisable(GL_BLEND);
}

// Colour is texture times previous result, but alpha comes from the texture alone, so the vertex
// alpha has no influence on blending or on the alpha test.
void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::setTextureAlphaCombiner()
{
    combineRGB(GL_MODULATE, GL_TEXTURE, GL_PREVIOUS);
    combineAlpha(GL_REPLACE, GL_TEXTURE);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::onSetMaterial(const SMaterial& material,
                                                                        const SMaterial& lastMaterial,
                                                                        bool resetAllRenderstates,
                                                                        IMaterialRendererServices*)
{
    // The alpha reference is Param1: a change of it alone also counts.
    if (!setOneLayer(material, lastMaterial, resetAllRenderstates) && material.Param1 == lastMaterial.Param1)
        return;
    setTextureAlphaCombiner();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    // Fragments pass only with an alpha above Param1: 0 drops just the fully transparent ones, 0.5
    // drops the weaker half as well.
    glAlphaFunc(GL_GREATER, material.Param1);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::onUnsetMaterial()
{
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF::onSetMaterial(const SMaterial& material,
                                                                            const SMaterial& lastMaterial,
                                                                            bool resetAllRenderstates,
                                                                            IMaterialRendererServices*)
{
    // The threshold is a constant here, so unlike the blended variant above there is no parameter
    // to compare.
    if (!setOneLayer(material, lastMaterial, resetAllRenderstates))
        return;
    setTextureAlphaCombiner();
    glEnable(GL_ALPHA_TEST);
    // A cut-out without blending: a texel with alpha 128 of 255 (about 0.502) is drawn fully
    // opaque, one with 127 (about 0.498) is dropped.
    glAlphaFunc(GL_GREATER, 0.5f);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF::onUnsetMaterial()
{
    glDisable(GL_ALPHA_TEST);
}

void CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::onSetMaterial(const SMaterial& material,
                                                                       const SMaterial& lastMaterial,
                                                                       bool resetAllRenderstates,
                                                                       IMaterialRendererServices*)
{
    if (!setOneLayer(material, lastMaterial, resetAllRenderstates))
        return;
    combineRGB(GL_MODULATE, GL_PRIMARY_COLOR, GL_TEXTURE);
    combineAlpha(GL_REPLACE, GL_PRIMARY_COLOR);
    // The source colour is not multiplied by alpha, so the vertex colours have to carry that
    // factor already. A colour of 0.4 with alpha 0.5 over 0.6 gives 0.4 + 0.6 * 0.5 = 0.7.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
}

void CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::onUnsetMaterial()
{
    // The unit stays in combine mode, but with texture times previous for both colour and alpha it
    // now gives the same result as GL_MODULATE. GL_SRC1_ALPHA is set separately because
    // combineAlpha sets only the first source.
    combineRGB(GL_MODULATE, GL_TEXTURE, GL_PREVIOUS);
    combineAlpha(GL_MODULATE, GL_TEXTURE);
    Driver->setTexEnv(GL_SRC1_ALPHA, GL_PREVIOUS);
    glDisable(GL_BLEND);
}

void CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA::onSetMaterial(const SMaterial& material,
                                                                               const SMaterial& lastMaterial,
                                                                               bool resetAllRenderstates,
                                                                               IMaterialRendererServices*)
{
    if (!setOneLayer(material, lastMaterial, resetAllRenderstates))
        return;
    // Modulation multiplies the two alphas, so texture alpha 0.5 and vertex alpha 0.5 blend with
    // 0.25.
    Driver->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // Fragments with alpha 0 would not change the colour, but without the test they could still
    // write depth and hide what is drawn behind them later.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.f);
}

void CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA::onUnsetMaterial()
{
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

// --- blend factors from Param1 ---

u32 CCommonGLMaterialRenderer_ONETEXTURE_BLEND::getGLBlend(u32 factor)
{
    // The position in this table is the factor number packed into Param1, so the order must not
    // change. onSetMaterial also relies on the factors that use alpha being numbers 6 to 10.
    // Numbers past the end become GL_ZERO.
    static const u32 map[] = {GL_ZERO,
                              GL_ONE,
                              GL_DST_COLOR,
                              GL_ONE_MINUS_DST_COLOR,
                              GL_SRC_COLOR,
                              GL_ONE_MINUS_SRC_COLOR,
                              GL_SRC_ALPHA,
                              GL_ONE_MINUS_SRC_ALPHA,
                              GL_DST_ALPHA,
                              GL_ONE_MINUS_DST_ALPHA,
                              GL_SRC_ALPHA_SATURATE};
    return factor < sizeof(map) / sizeof(map[0]) ? map[factor] : GL_ZERO;
}

void CCommonGLMaterialRenderer_ONETEXTURE_BLEND::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                               bool resetAllRenderstates, IMaterialRendererServices*)
{
    // The result is ignored on purpose: factors and scale come from Param1, which can differ
    // between two materials of the same type, so the state below is set on every call.
    setOneLayer(material, lastMaterial, resetAllRenderstates);

    // Param1 carries three bytes as a whole number: destination factor lowest, then source factor,
    // then scale. 67079 is 1 * 65536 + 6 * 256 + 7, which means scale 1, source GL_SRC_ALPHA and
    // destination GL_ONE_MINUS_SRC_ALPHA. A float holds whole numbers up to 2^24 exactly, so 24
    // bits survive the packing.
    const u32 p = core::sat_cast<u32>(material.Param1);
    const u32 dst = p & 0xFF;
    const u32 src = (p >> 8) & 0xFF;
    const u32 scale = (p >> 16) & 0xFF;

    // Factors that use alpha take it from the texture, and the colour from
    // the vertices.
    const bool usesAlpha = (src >= 6 && src <= 10) || (dst >= 6 && dst <= 10);
    combineRGB(GL_MODULATE, GL_TEXTURE, usesAlpha ? GL_PRIMARY_COLOR : GL_PREVIOUS);
    // GL takes only 1, 2 or 4 as RGB scale, so the third byte of Param1 must be one of these.
    Driver->setTexEnvScale(GL_RGB_SCALE, static_cast<f32>(scale));
    glBlendFunc(getGLBlend(src), getGLBlend(dst));
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.f);
    glEnable(GL_BLEND);
    if (usesAlpha)
        combineAlpha(GL_REPLACE, GL_TEXTURE);
}

void CCommonGLMaterialRenderer_ONETEXTURE_BLEND::onUnsetMaterial()
{
    Driver->setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The scale came from Param1 and would otherwise brighten later materials that use the
    // combiner on this unit.
    Driver->setTexEnvScale(GL_RGB_SCALE, 1.f);
    Driver->setTexEnv(GL_SRC1_RGB, GL_PREVIOUS);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

// --- unsupported ---

void CCommonGLMaterialRenderer_UNSUPPORTED::onSetMaterial(const SMaterial&, const SMaterial&, bool,
                                                          IMaterialRendererServices*)
{
    // No texture or GL state is set, so drawing goes on with whatever the previous material left.
    // The warning is logged on each call.
    os::Printer::log("Unsupported material renderer", ELL_WARNING);
}

} // namespace video
} // namespace vdr
