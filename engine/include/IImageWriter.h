#ifndef VDR_I_IMAGE_WRITER_H_INCLUDED
#define VDR_I_IMAGE_WRITER_H_INCLUDED

#include "IImage.h"
#include "IWriteFile.h"

namespace vdr
{
namespace video
{

//! Stores an image as a file of one format.
class IImageWriter : public IReferenceCounted
{
public:
    //! True when this writer takes the file name.
    virtual bool isAWriteableFileExtension(const c8* fileName) const = 0;
    //! Writes the image; param is the quality for JPEG and ignored otherwise.
    virtual bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const = 0;

    virtual ~IImageWriter() {}
};

} // namespace video
} // namespace vdr

#endif
