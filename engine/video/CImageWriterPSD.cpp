/*
 * Claims ".psd" and ".PSD" names but has no encoder: writeImage ignores its arguments, logs a
 * warning and returns false, so nothing reaches the file.
 */
#include "CImageWriterPSD.h"

#include "SImageFileHelpers.h"

namespace vdr
{
namespace video
{

bool CImageWriterPSD::isAWriteableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, ".psd") || imagefile::nameContains(fileName, ".PSD");
}

bool CImageWriterPSD::writeImage(io::IWriteFile*, IImage*, u32) const
{
    os::Printer::log("PSD writer not yet implemented. Image not written.", ELL_WARNING);
    return false;
}

IImageWriter* createImageWriterPSD()
{
    return new (EMH_DEFAULT) CImageWriterPSD();
}

} // namespace video
} // namespace vdr
