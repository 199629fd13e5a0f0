#ifndef VDR_C_IMAGE_WRITER_JPG_H_INCLUDED
#define VDR_C_IMAGE_WRITER_JPG_H_INCLUDED

#include "IImageWriter.h"

namespace vdr
{
namespace video
{

//! Writes baseline JPEG files through libjpeg; the parameter is the quality
//! (0 gives 75).
class CImageWriterJPG : public IImageWriter
{
public:
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 quality = 0) const override;
};

IImageWriter* createImageWriterJPG();

} // namespace video
} // namespace vdr

#endif
