#include "CImageLoaderPCX.h"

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
const u32 PCX_HEADER_SIZE = 128;
const u32 PCX_PALETTE_SIZE = 768;
} // namespace

bool CImageLoaderPCX::isALoadableFileExtension(const c8* fileName) const
{
    return nameContains(fileName, ".PCX") || nameContains(fileName, ".pcx");
}

bool CImageLoaderPCX::isALoadableFileFormat(io::IReadFile* file) const
{
    u8 manufacturer;
    return file && readExactly(file, &manufacturer, 1) && manufacturer == 10;
}

IImage* CImageLoaderPCX::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;

    u8 header[PCX_HEADER_SIZE];
    if (!readExactly(file, header, PCX_HEADER_SIZE))
    {
        logError("PCX file is too short for its header", file);
        return nullptr;
    }
    const u32 manufacturer = header[0];
    const u32 encoding = header[2];
    const u32 bitsPerPixel = header[3];
    const s32 xMin = le16(header + 4);
    const s32 yMin = le16(header + 6);
    const s32 xMax = le16(header + 8);
    const s32 yMax = le16(header + 10);
    const u32 planes = header[65];
    const u32 bytesPerLine = le16(header + 66);

    if (manufacturer != 10 || encoding != 1)
    {
        logError("Not a run-length encoded PCX file", file);
        return nullptr;
    }
    if (bitsPerPixel != 8 && bitsPerPixel != 24)
    {
        os::Printer::log("Unsupported bits per pixel in PCX file.", file->getFileName(), ELL_WARNING);
        return nullptr;
    }
    // 8 bits in one plane use the palette; 24 bits in one plane or 8 bits in
    // three planes (red, green and blue lines in turn) are true colour.
    const bool paletted = bitsPerPixel == 8 && planes == 1;
    const bool planar = bitsPerPixel == 8 && planes == 3;
    if (!paletted && !planar && !(bitsPerPixel == 24 && planes == 1))
    {
        os::Printer::log("Unsupported planes in PCX file.", file->getFileName(), ELL_WARNING);
        return nullptr;
    }

    const s32 width = xMax - xMin + 1;
    const s32 height = yMax - yMin + 1;
    const u64 lineBytes = static_cast<u64>(width) * planes * bitsPerPixel / 8;
    if (width <= 0 || height <= 0)
    {
        logError("PCX file has no pixels", file);
        return nullptr;
    }
    if (static_cast<u64>(bytesPerLine) * planes < lineBytes)
    {
        logError("PCX lines are shorter than the image", file);
        return nullptr;
    }

    s32 palette[256] = {};
    if (paletted)
    {
        // The last 768 bytes of the file: 256 red, green, blue triples.
        const s32 pos = file->getPos();
        u8 raw[PCX_PALETTE_SIZE];
        if (file->getSize() < static_cast<s32>(PCX_HEADER_SIZE + PCX_PALETTE_SIZE) ||
            !file->seek(file->getSize() - static_cast<s32>(PCX_PALETTE_SIZE)) ||
            !readExactly(file, raw, PCX_PALETTE_SIZE) || !file->seek(pos))
        {
            logError("PCX file is too short for its palette", file);
            return nullptr;
        }
        for (u32 i = 0; i < 256; ++i)
            palette[i] = static_cast<s32>((raw[i * 3] << 16) | (raw[i * 3 + 1] << 8) | raw[i * 3 + 2]);
    }

    // Run-length decoding: a byte with both top bits set repeats the next
    // byte (its low 6 bits) times; any other byte stands for itself. Bytes
    // per line count bytes, whatever the bits per pixel.
    const u64 decodedSize = static_cast<u64>(planes) * bytesPerLine * static_cast<u64>(height);
    const u64 available = static_cast<u64>(bytesLeft(file));
    if (decodedSize > available * 63)
    {
        logError("PCX file is too short for its pixels", file);
        return nullptr;
    }
    SByteBuffer packed, data;
    if (!packed.allocate(available ? available : 1, false) || !readExactly(file, packed.Data, available) ||
        !data.allocate(decodedSize, false))
    {
        logError("Could not read PCX pixels", file);
        return nullptr;
    }
    const u8* in = packed.Data;
    const u8* const inEnd = packed.Data + available;
    u64 written = 0;
    while (written < decodedSize)
    {
        if (in >= inEnd)
        {
            logError("PCX file is too short for its pixels", file);
            return nullptr;
        }
        const u8 b = *in++;
        if ((b & 0xC0) == 0xC0)
        {
            if (in >= inEnd)
            {
                logError("PCX file is too short for its pixels", file);
                return nullptr;
            }
            u64 count = b & 0x3F;
            if (count > decodedSize - written)
                count = decodedSize - written;
            std::memset(data.Data + written, *in++, static_cast<size_t>(count));
            written += count;
        }
        else
        {
            data.Data[written++] = b;
        }
    }

    u8* pixels = nullptr;
    CImage* image = createLockedImage(paletted ? ECF_A1R5G5B5 : ECF_R8G8B8, width, height, file,
                                      "Out of memory for PCX image", pixels);
    if (!image)
        return nullptr;

    const s32 linePad = static_cast<s32>(static_cast<u64>(bytesPerLine) * planes - lineBytes);
    if (paletted)
    {
        CColorConverter::convert8BitTo16Bit(data.Data, reinterpret_cast<s16*>(pixels), width, height, palette,
                                            linePad);
    }
    else if (planar)
    {
        for (s32 y = 0; y < height; ++y)
        {
            const u8* line = data.Data + static_cast<u64>(y) * bytesPerLine * 3;
            u8* out = pixels + static_cast<u64>(y) * image->getPitch();
            for (s32 x = 0; x < width; ++x)
            {
                out[x * 3] = line[x];
                out[x * 3 + 1] = line[bytesPerLine + x];
                out[x * 3 + 2] = line[2 * bytesPerLine + x];
            }
        }
    }
    else
    {
        CColorConverter::convert24BitTo24Bit(data.Data, pixels, width, height, linePad);
    }
    image->unlock();
    return image;
}

IImageLoader* createImageLoaderPCX()
{
    return new (EMH_DEFAULT) CImageLoaderPCX();
}

} // namespace video
} // namespace vdr
