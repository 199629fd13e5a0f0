/*
 * Writes an image as plain-text PPM: a header with the size and the maximum value 255, then three
 * decimal numbers per pixel, row by row. Colours come from getPixel rather than from locked
 * memory. The first failed write ends the job with false.
 */
#include "CImageWriterPPM.h"

#include <cstdio>

#include "SImageFileHelpers.h"

namespace vdr
{
namespace video
{

using namespace imagefile;

namespace
{
bool writeText(io::IWriteFile* file, const c8* text)
{
    return writeExactly(file, text, std::strlen(text));
}
} // namespace

bool CImageWriterPPM::isAWriteableFileExtension(const c8* fileName) const
{
    return nameContains(fileName, ".ppm");
}

bool CImageWriterPPM::writeImage(io::IWriteFile* file, IImage* image, u32) const
{
    if (!file || !image)
        return false;

    const core::dimension2d<s32>& size = image->getDimension();
    c8 cache[70];
    std::snprintf(cache, sizeof(cache), "%d %d\n", size.Width, size.Height);
    if (!writeText(file, "P3\n") || !writeText(file, cache) || !writeText(file, "255\n"))
        return false;

    // A new line after every fifth pixel of the whole image.
    u64 n = 0;
    for (s32 y = 0; y < size.Height; ++y) {
        for (s32 x = 0; x < size.Width; ++x) {
            const SColor c = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
            ++n;
            // A pixel takes 11 characters plus a separator, so five make a line of 63, within the
            // 70 that plain PPM allows. The count runs across rows: at width 3 the first break
            // follows the second pixel of the second row.
            std::snprintf(cache, sizeof(cache), "%.3u %.3u %.3u%s", c.getRed(), c.getGreen(), c.getBlue(),
                          n % 5 == 0 ? "\n" : "  ");
            if (!writeText(file, cache))
                return false;
        }
    }
    return true;
}

IImageWriter* createImageWriterPPM()
{
    return new (EMH_DEFAULT) CImageWriterPPM();
}

} // namespace video
} // namespace vdr
