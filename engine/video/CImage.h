#ifndef VDR_C_IMAGE_H_INCLUDED
#define VDR_C_IMAGE_H_INCLUDED

#include "IImage.h"

namespace vdr
{
namespace video
{

//! The engine's image. Every copy, blend, fill and scaled copy runs on the
//! CPU through one blitter. A size whose buffer would not fit in 32 bits (or
//! that cannot be allocated) leaves a 0 by 0 image without a buffer.
class CImage : public IImage
{
public:
    //! An image with its own, uninitialised buffer.
    CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size);

    //! With ownForeignMemory the image takes data as its buffer without
    //! copying; otherwise it copies pitch x height bytes from data into its own
    //! buffer. deleteMemory says whether the destructor frees the buffer.
    CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data, bool ownForeignMemory = true,
           bool deleteMemory = true);

    //! A conversion copy of the whole other image in the given format.
    CImage(ECOLOR_FORMAT format, IImage* imageToCopy);

    //! A copy of the rectangle from pos to pos + size of the other image, in
    //! its format.
    CImage(IImage* imageToCopy, const core::position2d<s32>& pos, const core::dimension2d<s32>& size);

    ~CImage() override;

    void* lock() override { return Data; }
    void unlock() override {}
    const core::dimension2d<s32>& getDimension() const override { return Size; }
    u32 getBitsPerPixel() const override { return BitsPerPixel; }
    u32 getBytesPerPixel() const override { return BytesPerPixel; }
    u32 getImageDataSizeInBytes() const override { return Pitch * static_cast<u32>(Size.Height); }
    u32 getImageDataSizeInPixels() const override
    {
        return static_cast<u32>(Size.Width) * static_cast<u32>(Size.Height);
    }
    SColor getPixel(u32 x, u32 y) const override;
    void setPixel(u32 x, u32 y, const SColor& color) override;
    ECOLOR_FORMAT getColorFormat() const override { return Format; }
    u32 getRedMask() const override { return RedMask; }
    u32 getGreenMask() const override { return GreenMask; }
    u32 getBlueMask() const override { return BlueMask; }
    u32 getAlphaMask() const override { return AlphaMask; }
    u32 getPitch() const override { return Pitch; }
    void copyToScaling(void* target, s32 width, s32 height, ECOLOR_FORMAT format = ECF_A8R8G8B8,
                       u32 pitch = 0) override;
    void copyToScaling(IImage* target) override;
    void copyTo(IImage* target, const core::position2d<s32>& pos = core::position2d<s32>(0, 0)) override;
    void copyTo(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                const core::rect<s32>* clipRect = nullptr) override;
    void copyToWithAlpha(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                         const SColor& color, const core::rect<s32>* clipRect = nullptr) override;
    void fill(const SColor& color) override;

    //! Bits per pixel of a format; 0 for values outside the table.
    static u32 getBitsPerPixelFromFormat(ECOLOR_FORMAT format);

    //! Shrinking copy into the target through a box filter; bias is added to
    //! every channel.
    void copyToScalingBoxFilter(IImage* target, s32 bias = 0);

    //! Fills the rectangle with the colour, blended by its alpha unless opaque.
    void drawRectangle(const core::rect<s32>& rect, const SColor& color);

    //! Draws a clipped line on A1R5G5B5 and A8R8G8B8 images.
    void drawLine(const core::position2d<s32>& from, const core::position2d<s32>& to, const SColor& color);

private:
    void initFormat(ECOLOR_FORMAT format);
    //! Sets the size when its buffer fits in 32 bits; returns the buffer size.
    bool setSize(const core::dimension2d<s32>& size);
    void allocate();
    SColor getPixelBox(s32 x, s32 y, s32 fx, s32 fy, s32 bias) const;

    u8* Data;
    core::dimension2d<s32> Size;
    u32 BitsPerPixel;
    u32 BytesPerPixel;
    u32 Pitch;
    ECOLOR_FORMAT Format;
    bool DeleteMemory;
    u32 RedMask;
    u32 GreenMask;
    u32 BlueMask;
    u32 AlphaMask;
};

} // namespace video
} // namespace vdr

#endif
