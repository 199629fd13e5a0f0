#ifndef VDR_C_COMMON_GL_MATERIAL_RENDERER_H_INCLUDED
#define VDR_C_COMMON_GL_MATERIAL_RENDERER_H_INCLUDED

#include "IMaterialRenderer.h"

namespace vdr
{
namespace video
{

class CCommonGLDriver;

//! Base of the fixed-function renderers of the GL driver. The renderers keep
//! no state of their own: they set GL state through the driver, and the
//! texture environment through the driver's cache, so that repeated values
//! cost no GL call. Each relies on the previous renderer's onUnsetMaterial to
//! have put back the environment it expects (GL_MODULATE on unit 0).
class CCommonGLMaterialRenderer : public IMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer(CCommonGLDriver* driver) : Driver(driver) {}

protected:
    //! Binds layer 0 to unit 0 and unbinds the units above, then the basic
    //! render states; true when the renderer's own state is to be set (the
    //! type changed or a reset was asked for).
    bool setOneLayer(const SMaterial& material, const SMaterial& lastMaterial, bool resetAll);
    //! The same with layers 0 and 1.
    bool setTwoLayers(const SMaterial& material, const SMaterial& lastMaterial, bool resetAll);
    //! Makes unit 1 active when the driver has more than one unit; false
    //! without (then no layer-1 state is set).
    bool selectSecondUnit();
    //! Makes the unit active, under the multi-texture flag.
    void selectUnit(u32 unit);
    //! Mode GL_COMBINE on the active unit with the RGB function of two sources.
    void combineRGB(u32 function, u32 source0, u32 source1);
    //! The alpha function of the combiner with its first source.
    void combineAlpha(u32 function, u32 source0);

    CCommonGLDriver* Driver;
};

class CCommonGLMaterialRenderer_SOLID : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override { return EVA_POSITION | EVA_COLOR | EVA_TEXCOORD0; }
};

//! Layer 1 blended over layer 0 by the vertex alpha.
class CCommonGLMaterialRenderer_SOLID_2_LAYER : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override { return EVA_POSITION | EVA_COLOR | EVA_TEXCOORD0 | EVA_TEXCOORD1; }
};

//! Layer 1 decaled over layer 0 by its own alpha.
class CCommonGLMaterialRenderer_SOLID_2_LAYER_DECAL : public CCommonGLMaterialRenderer_SOLID_2_LAYER
{
public:
    using CCommonGLMaterialRenderer_SOLID_2_LAYER::CCommonGLMaterialRenderer_SOLID_2_LAYER;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
};

//! All seven light-map types.
class CCommonGLMaterialRenderer_LIGHTMAP : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override { return EVA_POSITION | EVA_COLOR | EVA_TEXCOORD0 | EVA_TEXCOORD1; }
};

class CCommonGLMaterialRenderer_DETAIL_MAP : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    u32 getVertexAttributeMask() const override { return EVA_POSITION | EVA_COLOR | EVA_TEXCOORD0 | EVA_TEXCOORD1; }
};

//! Texture coordinates of unit 0 generated from the normals.
class CCommonGLMaterialRenderer_SPHERE_MAP : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override { return EVA_POSITION | EVA_NORMAL | EVA_COLOR | EVA_TEXCOORD0; }
};

//! Layer 1 added as a reflection with generated coordinates.
class CCommonGLMaterialRenderer_REFLECTION_2_LAYER : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override
    {
        return EVA_POSITION | EVA_NORMAL | EVA_COLOR | EVA_TEXCOORD0 | EVA_TEXCOORD1;
    }

protected:
    //! The layer-1 combiner and coordinate generation.
    void setReflectionUnit();
    void unsetReflectionUnit();
};

class CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    u32 getVertexAttributeMask() const override { return EVA_POSITION | EVA_COLOR | EVA_TEXCOORD0; }
};

//! Alpha from the texture, blended, alpha-tested against Param1.
class CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    u32 getVertexAttributeMask() const override { return EVA_POSITION | EVA_COLOR | EVA_TEXCOORD0; }

protected:
    //! Colour modulated, alpha replaced by the texture's.
    void setTextureAlphaCombiner();
};

//! Alpha from the texture, tested against 0.5, not blended: drawn with the
//! solid materials.
class CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF
    : public CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL
{
public:
    using CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return false; }
};

//! Alpha from the vertex colour.
class CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    u32 getVertexAttributeMask() const override { return EVA_POSITION | EVA_COLOR | EVA_TEXCOORD0; }
};

class CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER : public CCommonGLMaterialRenderer_REFLECTION_2_LAYER
{
public:
    using CCommonGLMaterialRenderer_REFLECTION_2_LAYER::CCommonGLMaterialRenderer_REFLECTION_2_LAYER;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
};

//! The normal-map and parallax-map types, which this driver cannot draw.
class CCommonGLMaterialRenderer_UNSUPPORTED : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    u32 getVertexAttributeMask() const override { return 0; }
    s32 getRenderCapability() const override { return 1; }
};

//! Blend factors and RGB scale packed into Param1: destination factor in bits
//! 0-7, source factor in bits 8-15, scale in bits 16-23.
class CCommonGLMaterialRenderer_ONETEXTURE_BLEND : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override { return EVA_POSITION | EVA_COLOR | EVA_TEXCOORD0; }

    //! The GL factor of a blend-factor code; GL_ZERO above 10.
    static u32 getGLBlend(u32 factor);
};

class CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    u32 getVertexAttributeMask() const override { return EVA_POSITION | EVA_COLOR | EVA_TEXCOORD0; }
};

} // namespace video
} // namespace vdr

#endif
