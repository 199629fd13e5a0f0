#ifndef VDR_C_IMAGE_WRITER_PNG_H_INCLUDED
#define VDR_C_IMAGE_WRITER_PNG_H_INCLUDED

#include "IImageWriter.h"

namespace vdr
{
namespace video
{

//! Writes 8-bit RGB or RGBA PNG files through libpng.
class CImageWriterPNG : public IImageWriter
{
public:
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const override;
};

IImageWriter* createImageWriterPNG();

} // namespace video
} // namespace vdr

#endif
