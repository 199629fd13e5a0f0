#ifndef VDR_C_IMAGE_LOADER_TGA_H_INCLUDED
#define VDR_C_IMAGE_LOADER_TGA_H_INCLUDED

#include "IImageLoader.h"

namespace vdr
{
namespace video
{

//! Loads uncompressed and run-length encoded true-colour TGA files of 16, 24
//! and 32 bits per pixel.
class CImageLoaderTGA : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

IImageLoader* createImageLoaderTGA();

} // namespace video
} // namespace vdr

#endif
