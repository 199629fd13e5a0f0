#ifndef VDR_C_IMAGE_LOADER_PPM_H_INCLUDED
#define VDR_C_IMAGE_LOADER_PPM_H_INCLUDED

#include "IImageLoader.h"

namespace vdr
{
namespace video
{

//! Loads the portable bitmap, grey map and pixmap formats, plain (P1-P3) and
//! raw (P4-P6), with at most 8 bits per sample.
class CImageLoaderPPM : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

IImageLoader* createImageLoaderPPM();

} // namespace video
} // namespace vdr

#endif
