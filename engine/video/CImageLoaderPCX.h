#ifndef VDR_C_IMAGE_LOADER_PCX_H_INCLUDED
#define VDR_C_IMAGE_LOADER_PCX_H_INCLUDED

#include "IImageLoader.h"

namespace vdr
{
namespace video
{

//! Loads run-length encoded PCX files: 8-bit palette images and true-colour
//! images (one 24-bit plane or three 8-bit planes).
class CImageLoaderPCX : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

IImageLoader* createImageLoaderPCX();

} // namespace video
} // namespace vdr

#endif
