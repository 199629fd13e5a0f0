#ifndef VDR_I_IMAGE_LOADER_H_INCLUDED
#define VDR_I_IMAGE_LOADER_H_INCLUDED

#include "IImage.h"
#include "IReadFile.h"

namespace vdr
{
namespace video
{

//! Recognises one image file format and turns a file of it into an image.
class IImageLoader : public virtual IReferenceCounted
{
public:
    //! True when the name looks like this format.
    virtual bool isALoadableFileExtension(const c8* fileName) const = 0;
    //! True when the content, from the current position, looks like this format.
    virtual bool isALoadableFileFormat(io::IReadFile* file) const = 0;
    //! A new image holding one reference for the caller, or null with a log line.
    virtual IImage* loadImage(io::IReadFile* file) const = 0;

    virtual ~IImageLoader() {}
};

} // namespace video
} // namespace vdr

#endif
