#ifndef VDR_C_IMAGE_LOADER_PNG_H_INCLUDED
#define VDR_C_IMAGE_LOADER_PNG_H_INCLUDED

#include "IImageLoader.h"

namespace vdr
{
namespace video
{

//! Loads PNG files through libpng into R8G8B8 images, or into A8R8G8B8
//! images (bytes red, green, blue, alpha in memory) when they have alpha.
class CImageLoaderPng : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

IImageLoader* createImageLoaderPNG();

} // namespace video
} // namespace vdr

#endif
