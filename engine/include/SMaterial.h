#ifndef VDR_S_MATERIAL_H_INCLUDED
#define VDR_S_MATERIAL_H_INCLUDED

#include <cstddef>

#include "EMaterialFlags.h"
#include "EMaterialTypes.h"
#include "SColor.h"
#include "SMaterialLayer.h"

namespace vdr
{
namespace video
{

//! Number of texture layers of a material.
const u32 MATERIAL_MAX_TEXTURES = 4;

//! A material: fixed-function state, four texture layers and a 32-bit sort
//! key kept up to date lazily from a change mask. Every reader of SortKey
//! calls refreshSortKey first; every writer of a field goes through its
//! setter so that the change mask follows.
//!
//! Key bits: 0 forced diffuse batchability; 1-11 hash of the state from
//! Flags (without its five low bits) to Param4; 12-23 hash of the texture
//! pointers; 24-27 flags lighting, diffuse batchable, normalise and fog;
//! 28-31 (14 * MaterialType) mod 16.
class SMaterial
{
public:
    //! ChangeMask bits.
    enum
    {
        ECM_TYPE_AND_FLAGS = 1,
        ECM_TEXTURES = 2,
        ECM_STATE = 4,
        ECM_DIFFUSE = 8
    };

    SMaterial();
    SMaterial(const SMaterial& other);
    SMaterial& operator=(const SMaterial& other);
    ~SMaterial() {}

    //! Sets or clears a flag. EMF_FORCE_DIFFUSE_BATCHABLE works on key bit 0.
    void setFlag(E_MATERIAL_FLAG flag, bool value);
    bool getFlag(E_MATERIAL_FLAG flag) const;

    //! Recomputes the derived EMF_DIFFUSE_BATCHABLE bit of Flags.
    void checkIfDiffuseIsBatchable();

    //! Brings the stale parts of SortKey up to date.
    void refreshSortKey() const;
    u32 getSortKey() const
    {
        refreshSortKey();
        return SortKey;
    }

    void setMaterialType(E_MATERIAL_TYPE type);
    void setTexture(u32 layer, ITexture* texture);
    ITexture* getTexture(u32 layer) const
    {
        return layer < MATERIAL_MAX_TEXTURES ? TextureLayer[layer].Texture : nullptr;
    }
    //! Gives a layer a texture transform; it takes no part in the sort key.
    void setTextureMatrix(u32 layer, const core::matrix4& mat);
    void setZBufferFunc(u32 func);
    void setAmbientColor(SColor color);
    void setEmissiveColor(SColor color);
    void setSpecularColor(SColor color);
    void setDiffuseColor(SColor color);
    void setShininess(f32 value);
    void setThickness(f32 value);
    void setParam1(f32 value);
    void setParam2(f32 value);
    void setParam3(f32 value);
    void setParam4(f32 value);

    bool operator==(const SMaterial& other) const;
    bool operator!=(const SMaterial& other) const { return !(*this == other); }
    //! The order of the scene manager's render passes: key, then flags and
    //! type, then texture pointers, then the state block.
    bool operator<(const SMaterial& other) const;

    mutable u32 SortKey;
    s32 MaterialType;
    SMaterialLayer TextureLayer[MATERIAL_MAX_TEXTURES];
    //! E_MATERIAL_FLAG bits.
    u32 Flags;
    //! Depth comparison in the low 3 bits (0 never ... 3 less or equal ... 7
    //! always); the higher bits are kept but not interpreted.
    u32 ZBufferFunc;
    SColor AmbientColor;
    SColor EmissiveColor;
    //! Applied only while Shininess is not 0.
    SColor SpecularColor;
    f32 Shininess;
    //! Size of points and width of lines.
    f32 Thickness;
    //! Material-type parameters, for example the alpha reference.
    f32 Param1;
    f32 Param2;
    f32 Param3;
    f32 Param4;
    SColor DiffuseColor;
    mutable u32 ChangeMask;

private:
    void markState();
};

// The state from Flags to Param4 is hashed and compared as one block, and
// DiffuseColor and ChangeMask follow it: the order is binding.
static_assert(offsetof(SMaterial, ZBufferFunc) == offsetof(SMaterial, Flags) + 4, "material block");
static_assert(offsetof(SMaterial, AmbientColor) == offsetof(SMaterial, Flags) + 8, "material block");
static_assert(offsetof(SMaterial, EmissiveColor) == offsetof(SMaterial, Flags) + 12, "material block");
static_assert(offsetof(SMaterial, SpecularColor) == offsetof(SMaterial, Flags) + 16, "material block");
static_assert(offsetof(SMaterial, Shininess) == offsetof(SMaterial, Flags) + 20, "material block");
static_assert(offsetof(SMaterial, Thickness) == offsetof(SMaterial, Flags) + 24, "material block");
static_assert(offsetof(SMaterial, Param1) == offsetof(SMaterial, Flags) + 28, "material block");
static_assert(offsetof(SMaterial, Param2) == offsetof(SMaterial, Flags) + 32, "material block");
static_assert(offsetof(SMaterial, Param3) == offsetof(SMaterial, Flags) + 36, "material block");
static_assert(offsetof(SMaterial, Param4) == offsetof(SMaterial, Flags) + 40, "material block");
static_assert(offsetof(SMaterial, DiffuseColor) == offsetof(SMaterial, Flags) + 44, "material block");
static_assert(offsetof(SMaterial, ChangeMask) == offsetof(SMaterial, Flags) + 48, "material block");
static_assert(sizeof(SColor) == 4 && sizeof(f32) == 4, "material block fields are 32-bit");

} // namespace video
} // namespace vdr

#endif
