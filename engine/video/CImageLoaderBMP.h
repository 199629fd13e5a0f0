#ifndef VDR_C_IMAGE_LOADER_BMP_H_INCLUDED
#define VDR_C_IMAGE_LOADER_BMP_H_INCLUDED

#include "IImageLoader.h"

namespace vdr
{
namespace video
{

//! Loads BMP files of 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed or
//! run-length encoded (8 and 4 bits).
class CImageLoaderBMP : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;

    //! Decodes 8-bit run-length data into height rows of pitch bytes of out
    //! (cleared by the caller).
    static void decompress8BitRLE(const u8* in, u64 inSize, u8* out, s32 width, s32 height, s32 pitch);
    //! Decodes 4-bit run-length data into height rows of pitch bytes of out,
    //! two pixels per byte, high nibble first.
    static void decompress4BitRLE(const u8* in, u64 inSize, u8* out, s32 width, s32 height, s32 pitch);
};

IImageLoader* createImageLoaderBMP();

} // namespace video
} // namespace vdr

#endif
