#ifndef VDR_C_IMAGE_LOADER_JPG_H_INCLUDED
#define VDR_C_IMAGE_LOADER_JPG_H_INCLUDED

#include <cstdio>

#include <jpeglib.h>

#include "IImageLoader.h"

namespace vdr
{
namespace video
{

//! Loads JPEG files through libjpeg into R8G8B8 images.
class CImageLoaderJPG : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;

    //! Logs the library's message as "JPEG FATAL ERROR".
    static void output_message(j_common_ptr cinfo);
    //! Logs the message and jumps back to the running load or write.
    static void error_exit(j_common_ptr cinfo);
};

IImageLoader* createImageLoaderJPG();

} // namespace video
} // namespace vdr

#endif
