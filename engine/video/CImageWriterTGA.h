#ifndef VDR_C_IMAGE_WRITER_TGA_H_INCLUDED
#define VDR_C_IMAGE_WRITER_TGA_H_INCLUDED

#include "IImageWriter.h"

namespace vdr
{
namespace video
{

//! Writes uncompressed true-colour TGA files with the rows top to bottom.
class CImageWriterTGA : public IImageWriter
{
public:
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const override;
};

IImageWriter* createImageWriterTGA();

} // namespace video
} // namespace vdr

#endif
