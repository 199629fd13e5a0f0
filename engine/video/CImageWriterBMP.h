#ifndef VDR_C_IMAGE_WRITER_BMP_H_INCLUDED
#define VDR_C_IMAGE_WRITER_BMP_H_INCLUDED

#include "IImageWriter.h"

namespace vdr
{
namespace video
{

//! Writes uncompressed 24-bit BMP files (alpha is dropped).
class CImageWriterBMP : public IImageWriter
{
public:
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const override;
};

IImageWriter* createImageWriterBMP();

} // namespace video
} // namespace vdr

#endif
