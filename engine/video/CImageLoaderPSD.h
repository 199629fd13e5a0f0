#ifndef VDR_C_IMAGE_LOADER_PSD_H_INCLUDED
#define VDR_C_IMAGE_LOADER_PSD_H_INCLUDED

#include "IImageLoader.h"

namespace vdr
{
namespace video
{

//! Loads the merged image of 8-bit RGB PSD files, raw or PackBits-compressed.
class CImageLoaderPSD : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;

    //! Where channel lands in a 0xAARRGGBB pixel: 16, 8, 0 or 24, or -1 when
    //! the channel is skipped.
    static s32 getShiftFromChannel(u32 channel, u32 channelCount);

private:
    bool readRawImageData(io::IReadFile* file, u32* pixels, u32 width, u32 height, u32 channels) const;
    bool readRLEImageData(io::IReadFile* file, u32* pixels, u32 width, u32 height, u32 channels) const;
};

IImageLoader* createImageLoaderPSD();

} // namespace video
} // namespace vdr

#endif
