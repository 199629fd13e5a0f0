#ifndef VDR_C_IMAGE_WRITER_PPM_H_INCLUDED
#define VDR_C_IMAGE_WRITER_PPM_H_INCLUDED

#include "IImageWriter.h"

namespace vdr
{
namespace video
{

//! Writes the plain (ASCII) portable pixmap form.
class CImageWriterPPM : public IImageWriter
{
public:
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const override;
};

IImageWriter* createImageWriterPPM();

} // namespace video
} // namespace vdr

#endif
