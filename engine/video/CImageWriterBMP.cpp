/*
 * Encodes an image as a bottom-up 24-bit BMP: writeImage checks the format and size, writes a
 * 54-byte header, then converts the locked image one row at a time into a zeroed buffer and writes
 * that. The header goes out before the image is locked, so a failing lock, allocation or row write
 * returns false with part of the file already written. Once lock() has been called, each way out
 * passes through unlock().
 */
#include "CImageWriterBMP.h"

#include "CColorConverter.h"
#include "SImageFileHelpers.h"

namespace vdr
{
namespace video
{

using namespace imagefile;

bool CImageWriterBMP::isAWriteableFileExtension(const c8* fileName) const
{
    return nameContains(fileName, ".bmp") || nameContains(fileName, ".BMP");
}

bool CImageWriterBMP::writeImage(io::IWriteFile* file, IImage* image, u32) const
{
    if (!file || !image)
        return false;
    const ECOLOR_FORMAT format = image->getColorFormat();
    if (!isColorFormat(format))
        return false;

    const core::dimension2d<s32>& size = image->getDimension();
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes, and (15 + 3) &
    // ~3 gives 16.
    const u64 rowSize = (static_cast<u64>(size.Width) * 3 + 3) & ~3ull;
    const u64 dataSize = rowSize * static_cast<u64>(size.Height);
    // The whole file size, header included, must fit a 32-bit field. Negative sides make the sums
    // above meaningless, but are refused here before those are used.
    if (size.Width < 0 || size.Height < 0 || 54 + dataSize > 0xFFFFFFFFu)
        return false;

    u8 header[54] = {};
    header[0] = 'B';
    header[1] = 'M';
    putLE32(header + 2, static_cast<u32>(54 + dataSize));
    putLE32(header + 10, 54);
    putLE32(header + 14, 40);
    putLE32(header + 18, static_cast<u32>(size.Width));
    // A positive height tells readers that the bottom row comes first, which the loop below must
    // match.
    putLE32(header + 22, static_cast<u32>(size.Height));
    putLE16(header + 26, 1);
    putLE16(header + 28, 24);
    putLE32(header + 34, static_cast<u32>(dataSize));
    if (!writeExactly(file, header, sizeof(header)))
        return false;

    const u8* data = static_cast<const u8*>(image->lock());
    if (!data) {
        image->unlock();
        return false;
    }

    // The padding bytes of the row buffer stay 0.
    SByteBuffer row;
    if (rowSize && !row.allocate(rowSize, true)) {
        image->unlock();
        return false;
    }

    // The file holds the bottom row first, each pixel as blue, green, red.
    const u32 pitch = image->getPitch();
    bool ok = true;
    for (s32 y = size.Height - 1; y >= 0 && ok; --y) {
        const u8* src = data + static_cast<u64>(y) * pitch;
        switch (format) {
        case ECF_A1R5G5B5:
            CColorConverter::convert_A1R5G5B5toR8G8B8(src, size.Width, row.Data);
            break;
        case ECF_R5G6B5:
            CColorConverter::convert_R5G6B5toB8G8R8(src, size.Width, row.Data);
            break;
        case ECF_R8G8B8:
            CColorConverter::convert24BitTo24Bit(src, row.Data, size.Width, 1, 0, false, true);
            break;
        default:
            CColorConverter::convert_A8R8G8B8toB8G8R8(src, size.Width, row.Data);
            break;
        }
        ok = writeExactly(file, row.Data, rowSize);
    }
    image->unlock();
    return ok;
}

IImageWriter* createImageWriterBMP()
{
    return new (EMH_DEFAULT) CImageWriterBMP();
}

} // namespace video
} // namespace vdr
