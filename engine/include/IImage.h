#ifndef VDR_I_IMAGE_H_INCLUDED
#define VDR_I_IMAGE_H_INCLUDED

#include "IReferenceCounted.h"
#include "SColor.h"
#include "position2d.h"
#include "rect.h"

namespace vdr
{
namespace video
{

//! A raster in main memory in one of the ECOLOR_FORMAT pixel formats, rows
//! top to bottom, packed without alignment. Direct buffer access is
//! bracketed by lock and unlock.
class IImage : public virtual IReferenceCounted
{
public:
    virtual void* lock() = 0;
    virtual void unlock() = 0;
    virtual const core::dimension2d<s32>& getDimension() const = 0;
    virtual u32 getBitsPerPixel() const = 0;
    virtual u32 getBytesPerPixel() const = 0;
    //! Pitch times height.
    virtual u32 getImageDataSizeInBytes() const = 0;
    //! Width times height.
    virtual u32 getImageDataSizeInPixels() const = 0;
    //! The pixel as 0xAARRGGBB; 0 outside the image.
    virtual SColor getPixel(u32 x, u32 y) const = 0;
    //! Ignored outside the image.
    virtual void setPixel(u32 x, u32 y, const SColor& color) = 0;
    virtual ECOLOR_FORMAT getColorFormat() const = 0;
    virtual u32 getRedMask() const = 0;
    virtual u32 getGreenMask() const = 0;
    virtual u32 getBlueMask() const = 0;
    virtual u32 getAlphaMask() const = 0;
    //! Bytes per row.
    virtual u32 getPitch() const = 0;
    //! Writes the image scaled to width by height and converted to format
    //! into a raw buffer; a pitch of 0 means packed rows.
    virtual void copyToScaling(void* target, s32 width, s32 height, ECOLOR_FORMAT format = ECF_A8R8G8B8,
                               u32 pitch = 0) = 0;
    //! Writes the image scaled to the target's size and format.
    virtual void copyToScaling(IImage* target) = 0;
    //! Copies the whole image to a position in the target, converting.
    virtual void copyTo(IImage* target, const core::position2d<s32>& pos = core::position2d<s32>(0, 0)) = 0;
    //! Copies a part of the image, clipped by clipRect or the target's bounds.
    virtual void copyTo(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                        const core::rect<s32>* clipRect = nullptr) = 0;
    //! Like copyTo, blending by the source alpha (modulated by color unless
    //! it is 0xFFFFFFFF).
    virtual void copyToWithAlpha(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                                 const SColor& color, const core::rect<s32>* clipRect = nullptr) = 0;
    //! Sets every pixel to the colour.
    virtual void fill(const SColor& color) = 0;

    virtual ~IImage() {}
};

} // namespace video
} // namespace vdr

#endif
