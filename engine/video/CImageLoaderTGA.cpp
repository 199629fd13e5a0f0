#include "CImageLoaderTGA.h"

#include "CColorConverter.h"
#include "CImage.h"
#include "SImageFileHelpers.h"

namespace vdr
{
namespace video
{

using namespace imagefile;

namespace
{
const u32 TGA_HEADER_SIZE = 18;
const u32 TGA_FOOTER_SIZE = 26;
const c8 TGA_SIGNATURE[18] = "TRUEVISION-XFILE.";
} // namespace

bool CImageLoaderTGA::isALoadableFileExtension(const c8* fileName) const
{
    return nameContains(fileName, ".tga") || nameContains(fileName, ".TGA");
}

bool CImageLoaderTGA::isALoadableFileFormat(io::IReadFile* file) const
{
    if (!file || file->getSize() < static_cast<s32>(TGA_FOOTER_SIZE))
        return false;
    c8 signature[18];
    if (!file->seek(file->getSize() - 18) || !readExactly(file, signature, 18))
        return false;
    return std::memcmp(signature, TGA_SIGNATURE, 18) == 0;
}

bool CImageLoaderTGA::loadCompressedImage(io::IReadFile* file, u8* out, u64 size, u32 bytesPerPixel) const
{
    // The packets are read from one copy of the rest of the file.
    SByteBuffer input;
    const u64 available = static_cast<u64>(bytesLeft(file));
    if (!input.allocate(available, false) || !readExactly(file, input.Data, available))
        return false;

    const u8* in = input.Data;
    const u8* const inEnd = input.Data + available;
    u64 written = 0;
    while (written < size) {
        if (in >= inEnd)
            return false;
        const u32 chunk = *in++;
        if (chunk < 128) {
            // chunk + 1 raw pixels; a packet that would pass the end is cut.
            const u64 packet = static_cast<u64>(chunk + 1) * bytesPerPixel;
            const u64 bytes = packet < size - written ? packet : size - written;
            if (bytes > static_cast<u64>(inEnd - in))
                return false;
            std::memcpy(out + written, in, static_cast<size_t>(bytes));
            in += bytes;
            written += bytes;
        } else {
            // One pixel repeated chunk - 127 times, filled by doubling.
            if (static_cast<u64>(inEnd - in) < bytesPerPixel)
                return false;
            const u64 packet = static_cast<u64>(chunk - 127) * bytesPerPixel;
            const u64 bytes = packet < size - written ? packet : size - written;
            u8* run = out + written;
            u64 filled = bytes < bytesPerPixel ? bytes : bytesPerPixel;
            std::memcpy(run, in, static_cast<size_t>(filled));
            while (filled < bytes) {
                const u64 n = filled < bytes - filled ? filled : bytes - filled;
                std::memcpy(run + filled, run, static_cast<size_t>(n));
                filled += n;
            }
            written += bytes;
            in += bytesPerPixel;
        }
    }
    return true;
}

IImage* CImageLoaderTGA::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;

    u8 header[TGA_HEADER_SIZE];
    if (!readExactly(file, header, TGA_HEADER_SIZE)) {
        logError("TGA file is too short for its header", file);
        return nullptr;
    }
    const u32 idLength = header[0];
    const u32 colorMapType = header[1];
    const u32 imageType = header[2];
    const u32 colorMapLength = le16(header + 5);
    const u32 colorMapEntrySize = header[7];
    const s32 width = le16(header + 12);
    const s32 height = le16(header + 14);
    const u32 pixelDepth = header[16];
    const u32 descriptor = header[17];

    if (!skipBytes(file, idLength) ||
        (colorMapType != 0 && !skipBytes(file, static_cast<u64>(colorMapLength) * (colorMapEntrySize / 8)))) {
        logError("TGA file ends inside its header fields", file);
        return nullptr;
    }

    if (imageType != 2 && imageType != 10) {
        logError("Unsupported TGA file type", file);
        return nullptr;
    }
    if (pixelDepth != 16 && pixelDepth != 24 && pixelDepth != 32) {
        logError("Unsupported TGA format", file);
        return nullptr;
    }
    if (width == 0 || height == 0) {
        logError("TGA file has no pixels", file);
        return nullptr;
    }

    const u32 bytesPerPixel = pixelDepth / 8;
    const u64 dataSize = static_cast<u64>(width) * static_cast<u64>(height) * bytesPerPixel;
    const u64 available = static_cast<u64>(bytesLeft(file));
    // A run-length packet of 1 + bytesPerPixel bytes yields at most 128 pixels.
    const u64 mostDecodable =
        imageType == 2 ? available : available / (1 + bytesPerPixel) * 128 * bytesPerPixel + 128 * bytesPerPixel;
    if (dataSize > mostDecodable) {
        logError("TGA file is too short for its pixels", file);
        return nullptr;
    }

    SByteBuffer data;
    if (!data.allocate(dataSize, false)) {
        logError("Out of memory for TGA pixels", file);
        return nullptr;
    }
    const bool ok = imageType == 2 ? readExactly(file, data.Data, dataSize)
                                   : loadCompressedImage(file, data.Data, dataSize, bytesPerPixel);
    if (!ok) {
        logError("TGA file is too short for its pixels", file);
        return nullptr;
    }

    static const ECOLOR_FORMAT formats[5] = {ECF_A8, ECF_A8, ECF_A1R5G5B5, ECF_R8G8B8, ECF_A8R8G8B8};
    u8* pixels = nullptr;
    CImage* image =
        createLockedImage(formats[bytesPerPixel], width, height, file, "Out of memory for TGA image", pixels);
    if (!image)
        return nullptr;

    // Bit 5 of the descriptor marks rows stored top to bottom.
    const bool flip = (descriptor & 0x20) == 0;
    switch (pixelDepth) {
    case 16:
        CColorConverter::convert16BitTo16Bit(reinterpret_cast<const s16*>(data.Data), reinterpret_cast<s16*>(pixels),
                                             width, height, 0, flip);
        break;
    case 24:
        CColorConverter::convert24BitTo24Bit(data.Data, pixels, width, height, 0, flip, true);
        break;
    default:
        CColorConverter::convert32BitTo32Bit(reinterpret_cast<const s32*>(data.Data), reinterpret_cast<s32*>(pixels),
                                             width, height, 0, flip);
        break;
    }
    image->unlock();
    return image;
}

IImageLoader* createImageLoaderTGA()
{
    return new (EMH_DEFAULT) CImageLoaderTGA();
}

} // namespace video
} // namespace vdr
