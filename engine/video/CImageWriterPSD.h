#ifndef VDR_C_IMAGE_WRITER_PSD_H_INCLUDED
#define VDR_C_IMAGE_WRITER_PSD_H_INCLUDED

#include "IImageWriter.h"

namespace vdr
{
namespace video
{

//! Takes PSD names but writes nothing.
class CImageWriterPSD : public IImageWriter
{
public:
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const override;
};

IImageWriter* createImageWriterPSD();

} // namespace video
} // namespace vdr

#endif
