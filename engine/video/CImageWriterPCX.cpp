/*
 * Claims ".pcx" names but has no encoder: writeImage ignores its arguments, logs a warning and
 * returns false, so nothing reaches the file.
 */
#include "CImageWriterPCX.h"

#include "SImageFileHelpers.h"

namespace vdr
{
namespace video
{

bool CImageWriterPCX::isAWriteableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, ".pcx");
}

bool CImageWriterPCX::writeImage(io::IWriteFile*, IImage*, u32) const
{
    os::Printer::log("PCX writer not yet implemented. Image not written.", ELL_WARNING);
    return false;
}

IImageWriter* createImageWriterPCX()
{
    return new (EMH_DEFAULT) CImageWriterPCX();
}

} // namespace video
} // namespace vdr
