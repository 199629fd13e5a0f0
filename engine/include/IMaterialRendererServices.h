#ifndef VDR_I_MATERIAL_RENDERER_SERVICES_H_INCLUDED
#define VDR_I_MATERIAL_RENDERER_SERVICES_H_INCLUDED

#include "SMaterial.h"
#include "vdrTypes.h"

namespace vdr
{
namespace video
{

class IVideoDriver;

//! What a material renderer may ask of the driver while it sets its state.
class IMaterialRendererServices
{
public:
    virtual ~IMaterialRendererServices() {}

    //! Applies the colours and fixed-function switches of the material,
    //! comparing with the last material unless resetAllRenderstates is set.
    virtual void setBasicRenderStates(const SMaterial& material, const SMaterial& lastMaterial,
                                      bool resetAllRenderstates) = 0;

    virtual bool setVertexShaderConstant(const c8* name, const f32* floats, int count) = 0;
    virtual void setVertexShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) = 0;
    virtual bool setPixelShaderConstant(const c8* name, const f32* floats, int count) = 0;
    virtual void setPixelShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) = 0;

    virtual IVideoDriver* getVideoDriver() = 0;
};

} // namespace video
} // namespace vdr

#endif
