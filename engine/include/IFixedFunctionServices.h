#ifndef VDR_I_FIXED_FUNCTION_SERVICES_H_INCLUDED
#define VDR_I_FIXED_FUNCTION_SERVICES_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace video
{
class ITexture;

//! The texture units and texture environment of a fixed-function GL driver,
//! for material renderers made outside the engine. Every setting goes
//! through the driver's copy of the GL state, so a renderer leaves that copy
//! true and a repeated value costs no GL call. The GL drivers implement it;
//! a renderer finds it with dynamic_cast from the driver or from the
//! services handed to onSetMaterial.
class IFixedFunctionServices
{
public:
    virtual ~IFixedFunctionServices() {}

    //! Binds the texture to the unit (null switches texturing off there).
    virtual bool setTexture(u32 stage, const ITexture* texture) = 0;
    //! setTexture (unit, null) for every unit from the given one up.
    virtual bool disableTextures(u32 fromStage = 0) = 0;
    //! An integer parameter of the active unit's texture environment
    //! (GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB, GL_SRC0_ALPHA, ...).
    virtual void setTexEnv(u32 pname, s32 value) = 0;
    //! GL_RGB_SCALE or GL_ALPHA_SCALE of the active unit.
    virtual void setTexEnvScale(u32 pname, f32 value) = 0;
    //! Makes the unit (0 to 3) the active one when the driver has the
    //! multi-texture extension; nothing without it.
    virtual void selectTextureUnit(u32 unit) = 0;
    //! Whether glActiveTexture is available.
    virtual bool hasMultiTextureExtension() const = 0;
};

} // namespace video
} // namespace vdr

#endif
