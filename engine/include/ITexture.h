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

//! The engine's handle on one texture of the driver. Materials hold one
//! reference on each texture of their layers.
class ITexture : public virtual IReferenceCounted
{
public:
    //! The name is kept lower-cased (ASCII letters only): the texture cache
    //! compares names in this form.
    explicit ITexture(const c8* name) : Name(name) { Name.make_lower(); }

    const core::stringc& getName() const { return Name; }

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

protected:
    core::stringc Name;
};

} // namespace video
} // namespace vdr

#endif
