#ifndef VDR_I_MATERIAL_RENDERER_H_INCLUDED
#define VDR_I_MATERIAL_RENDERER_H_INCLUDED

#include "IMaterialRendererServices.h"
#include "IReferenceCounted.h"
#include "S3DVertex.h"
#include "SMaterial.h"

namespace vdr
{
namespace video
{

//! The bits of a vertex attribute mask: the components a draw reads.
enum E_VERTEX_ATTRIBUTE
{
    EVA_POSITION = 1,
    EVA_NORMAL = 2,
    EVA_COLOR = 4,
    //! Texture coordinates of layer n are EVA_TEXCOORD0 << n, four layers.
    EVA_TEXCOORD0 = 16,
    EVA_TEXCOORD1 = 32,
    EVA_TEXCOORDS = 0xF0
};

//! Turns one material type into fixed-function state. The driver keeps one
//! renderer per type, indexed by the type value.
class IMaterialRenderer : public virtual IReferenceCounted
{
public:
    virtual void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                               IMaterialRendererServices* services)
    {
        (void)material;
        (void)lastMaterial;
        (void)resetAllRenderstates;
        (void)services;
    }

    //! Called before each draw; false skips it.
    virtual bool onRender(IMaterialRendererServices* service, E_VERTEX_TYPE vtxtype)
    {
        (void)service;
        (void)vtxtype;
        return true;
    }

    virtual void onUnsetMaterial() {}

    virtual bool isTransparent() const { return false; }

    //! The vertex components the renderer's state reads, E_VERTEX_ATTRIBUTE
    //! bits.
    virtual u32 getVertexAttributeMask() const = 0;

    //! 0 when the renderer works on this driver.
    virtual s32 getRenderCapability() const { return 0; }

    virtual ~IMaterialRenderer() {}
};

} // namespace video
} // namespace vdr

#endif
