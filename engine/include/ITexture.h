#ifndef VDR_I_TEXTURE_H_INCLUDED
#define VDR_I_TEXTURE_H_INCLUDED

#include "EColorFormat.h"
#include "EDriverTypes.h"
#include "IReferenceCounted.h"
#include "dimension2d.h"
#include "vdrString.h"

namespace vdr
{
namespace video
{

//! Texture filters, for minification and magnification.
enum E_TEXTURE_FILTER_TYPE
{
    ETFT_NEAREST = 0,
    ETFT_LINEAR = 1,
    ETFT_NEAREST_MIPMAP_NEAREST = 2,
    ETFT_LINEAR_MIPMAP_NEAREST = 3,
    ETFT_NEAREST_MIPMAP_LINEAR = 4,
    ETFT_LINEAR_MIPMAP_LINEAR = 5
};

//! Texture wrap modes. OpenGL ES 1.1 has only repeat and clamp to edge: 2 and
//! 3 clamp to edge, 4 repeats.
enum E_TEXTURE_WRAP_MODE
{
    ETWM_REPEAT = 0,
    ETWM_CLAMP_TO_EDGE = 1,
    ETWM_CLAMP = 2,
    ETWM_CLAMP_TO_BORDER = 3,
    ETWM_MIRROR = 4
};

//! Bits of a texture's flag word. A low byte that is not 0 means sampler
//! parameters wait to be applied at the next bind.
enum E_TEXTURE_FLAG
{
    ETF_MIN_FILTER_CHANGED = 0x01,
    ETF_MAG_FILTER_CHANGED = 0x02,
    ETF_WRAP_U_CHANGED = 0x04,
    ETF_WRAP_V_CHANGED = 0x08,
    ETF_PENDING_CHANGES = 0xFF,
    ETF_HAS_MIPMAPS = 0x100,
    ETF_RENDER_TARGET = 0x200
};

//! The engine's handle on one texture of the driver. Materials hold one
//! reference on each texture of their layers. Besides its pixels a texture
//! carries its sampler state (filters and wrap modes); a setter that changes
//! a value marks it, and the driver applies the marked values when it binds
//! the texture.
class ITexture : public virtual IReferenceCounted
{
public:
    //! The name is kept lower-cased (ASCII letters only): the texture cache
    //! compares names in this form. Every change mark starts set, so that the
    //! first bind writes all four sampler parameters.
    explicit ITexture(const c8* name)
        : Name(name), MinFilter(ETFT_LINEAR), MagFilter(ETFT_LINEAR), WrapU(ETWM_REPEAT), WrapV(ETWM_REPEAT),
          Flags(ETF_PENDING_CHANGES)
    {
        Name.make_lower();
    }

    const core::stringc& getName() const { return Name; }

    //! Replaces the name unchanged (not lower-cased; null gives the empty
    //! name). A cached texture is renamed through the driver's renameTexture,
    //! which keeps the cache in order.
    void setName(const c8* name) { Name = name; }

    //! CPU pixel data the caller may read or write until unlock.
    virtual void* lock(bool readOnly = false) = 0;
    //! Ends a lock; uploads the data unless the lock was read-only.
    virtual void unlock() = 0;
    //! The size of the image or file the texture was made from.
    virtual const core::dimension2d<s32>& getOriginalSize() const = 0;
    //! The size of the CPU image while one is held, else the source size.
    virtual const core::dimension2d<s32>& getSize() const = 0;
    virtual E_DRIVER_TYPE getDriverType() const = 0;
    virtual ECOLOR_FORMAT getColorFormat() const = 0;
    //! Bytes per row of the CPU image while one is held, else 0.
    virtual u32 getPitch() const = 0;
    //! Rebuilds the mip-map levels from the CPU image.
    virtual void regenerateMipMapLevels() = 0;

    virtual ~ITexture() {}

    E_TEXTURE_FILTER_TYPE getMinFilter() const { return static_cast<E_TEXTURE_FILTER_TYPE>(MinFilter); }
    E_TEXTURE_FILTER_TYPE getMagFilter() const { return static_cast<E_TEXTURE_FILTER_TYPE>(MagFilter); }
    E_TEXTURE_WRAP_MODE getWrapU() const { return static_cast<E_TEXTURE_WRAP_MODE>(WrapU); }
    E_TEXTURE_WRAP_MODE getWrapV() const { return static_cast<E_TEXTURE_WRAP_MODE>(WrapV); }

    void setMinFilter(E_TEXTURE_FILTER_TYPE filter) { setMarked(MinFilter, filter, ETF_MIN_FILTER_CHANGED); }
    void setMagFilter(E_TEXTURE_FILTER_TYPE filter) { setMarked(MagFilter, filter, ETF_MAG_FILTER_CHANGED); }
    void setWrapU(E_TEXTURE_WRAP_MODE mode) { setMarked(WrapU, mode, ETF_WRAP_U_CHANGED); }
    void setWrapV(E_TEXTURE_WRAP_MODE mode) { setMarked(WrapV, mode, ETF_WRAP_V_CHANGED); }

    //! The E_TEXTURE_FLAG bits.
    u32 getFlags() const { return Flags; }
    //! True while sampler changes wait for the next bind.
    bool hasPendingChanges() const { return (Flags & ETF_PENDING_CHANGES) != 0; }

protected:
    void setMarked(u8& field, u32 value, u32 changeBit)
    {
        if (field == static_cast<u8>(value))
            return;
        field = static_cast<u8>(value);
        Flags |= changeBit;
    }

    core::stringc Name;
    u8 MinFilter;
    u8 MagFilter;
    u8 WrapU;
    u8 WrapV;
    u32 Flags;
};

} // namespace video
} // namespace vdr

#endif
