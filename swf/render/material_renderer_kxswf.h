#ifndef KXSWF_MATERIAL_RENDERER_KXSWF_H_INCLUDED
#define KXSWF_MATERIAL_RENDERER_KXSWF_H_INCLUDED

#include "IMaterialRenderer.h"

namespace vdr
{
namespace video
{
class IFixedFunctionServices;
class IVideoDriver;
} // namespace video
} // namespace vdr

namespace kxswf
{
//! The engine material renderer of the movie blend modes multiply (3),
//! screen (4) and overlay (13); the mode is the material's first parameter.
//! Unit 0 modulates the texture by the vertex colour, unit 1 multiplies the
//! result by its own alpha, so the blend function sees a premultiplied
//! source.
class MaterialRenderer_KxSWF : public vdr::video::IMaterialRenderer
{
public:
    explicit MaterialRenderer_KxSWF(vdr::video::IVideoDriver* driver);

    void onSetMaterial(const vdr::video::SMaterial& material, const vdr::video::SMaterial& lastMaterial,
                       bool resetAllRenderstates, vdr::video::IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    vdr::u32 getVertexAttributeMask() const override
    {
        return vdr::video::EVA_POSITION | vdr::video::EVA_COLOR | vdr::video::EVA_TEXCOORD0;
    }

    //! GL source and destination blend factors of a mode; false for a mode
    //! the renderer does not draw.
    static bool blend_factors(int mode, vdr::u32* source, vdr::u32* destination);

private:
    vdr::video::IVideoDriver* Driver;
    //! The driver's texture units through its state cache; null on a driver
    //! without GL (the renderer then only sets blending).
    vdr::video::IFixedFunctionServices* Units;
};
} // namespace kxswf

#endif
