/*
 * Writes an image as uncompressed TGA: an 18-byte header, the rows top to bottom, then a 26-byte
 * footer. The colour format fixes the depth, the descriptor and the row converter, and each row is
 * converted into a buffer and written before the next. The footer must come last, since
 * CImageLoaderTGA recognises files by the signature in their final 18 bytes.
 */
#include "CImageWriterTGA.h"

#include "CColorConverter.h"
#include "SImageFileHelpers.h"

namespace vdr
{
namespace video
{

using namespace imagefile;

bool CImageWriterTGA::isAWriteableFileExtension(const c8* fileName) const
{
    return nameContains(fileName, ".tga") || nameContains(fileName, ".TGA");
}

bool CImageWriterTGA::writeImage(io::IWriteFile* file, IImage* image, u32) const
{
    if (!file || !image)
        return false;

    u32 depth = 0;
    u32 descriptor = 0;
    // Stays null for R8G8B8, whose rows go through convert24BitTo24Bit instead.
    void (*convert)(const void*, s32, void*) = nullptr;
    switch (image->getColorFormat()) {
    case ECF_A1R5G5B5:
        depth = 16;
        // 0x20 marks rows stored top to bottom, and the low four bits count the alpha bits: one in
        // 0x21, eight in 0x28.
        descriptor = 0x21;
        convert = CColorConverter::convert_A1R5G5B5toA1R5G5B5;
        break;
    case ECF_R5G6B5:
        depth = 16;
        descriptor = 0x21;
        convert = CColorConverter::convert_R5G6B5toA1R5G5B5;
        break;
    case ECF_R8G8B8:
        depth = 24;
        descriptor = 0x20;
        break;
    case ECF_A8R8G8B8:
        depth = 32;
        descriptor = 0x28;
        convert = CColorConverter::convert_A8R8G8B8toA8R8G8B8;
        break;
    default:
        return false;
    }

    const core::dimension2d<s32>& size = image->getDimension();
    // The header has 16 bits for each side, so 65535 is the largest.
    if (size.Width < 0 || size.Height < 0 || size.Width > 0xFFFF || size.Height > 0xFFFF)
        return false;

    u8 header[18] = {};
    header[2] = 2;
    putLE16(header + 12, static_cast<u32>(size.Width));
    putLE16(header + 14, static_cast<u32>(size.Height));
    header[16] = static_cast<u8>(depth);
    header[17] = static_cast<u8>(descriptor);
    if (!writeExactly(file, header, sizeof(header)))
        return false;

    const u8* data = static_cast<const u8*>(image->lock());
    if (!data) {
        image->unlock();
        return false;
    }

    const u64 rowSize = static_cast<u64>(size.Width) * depth / 8;
    SByteBuffer row;
    if (rowSize && !row.allocate(rowSize, false)) {
        image->unlock();
        return false;
    }
    // Source rows are taken as packed: row y starts y * step bytes in.
    const u64 step = static_cast<u64>(size.Width) * image->getBytesPerPixel();
    bool ok = true;
    for (s32 y = 0; y < size.Height && ok; ++y) {
        const u8* src = data + static_cast<u64>(y) * step;
        if (convert)
            convert(src, size.Width, row.Data);
        else
            CColorConverter::convert24BitTo24Bit(src, row.Data, size.Width, 1, 0, false, true);
        ok = writeExactly(file, row.Data, rowSize);
    }
    image->unlock();
    if (!ok)
        return false;

    u8 footer[26] = {};
    // The eight bytes before the signature are file offsets, where 0 means absent. The text has 17
    // characters, so copying 18 includes its terminating zero, which the loader compares too.
    std::memcpy(footer + 8, "TRUEVISION-XFILE.", 18);
    return writeExactly(file, footer, sizeof(footer));
}

IImageWriter* createImageWriterTGA()
{
    return new (EMH_DEFAULT) CImageWriterTGA();
}

} // namespace video
} // namespace vdr
