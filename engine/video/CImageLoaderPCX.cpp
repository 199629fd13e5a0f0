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

namespace
{
//! The fields of the header the loader uses, and what follows from them.
struct SPCXHeader
{
    u32 BitsPerPixel;
    u32 Planes;
    u32 BytesPerLine;
    s32 Width;
    s32 Height;
    //! Bytes of pixels in one line of all planes, without the padding.
    u64 LineBytes;
    //! 8 bits in one plane: indices into the palette.
    bool Paletted;
    //! 8 bits in three planes: red, green and blue lines in turn.
    bool Planar;
};

//! Reads the header and refuses what the loader cannot decode.
bool readPCXHeader(io::IReadFile* file, SPCXHeader& h)
{
    u8 header[PCX_HEADER_SIZE];
    if (!readExactly(file, header, PCX_HEADER_SIZE)) {
        logError("PCX file is too short for its header", file);
        return false;
    }
    const u32 manufacturer = header[0];
    const u32 encoding = header[2];
    h.BitsPerPixel = header[3];
    const s32 xMin = le16(header + 4);
    const s32 yMin = le16(header + 6);
    const s32 xMax = le16(header + 8);
    const s32 yMax = le16(header + 10);
    h.Planes = header[65];
    h.BytesPerLine = le16(header + 66);

    if (manufacturer != 10 || encoding != 1) {
        logError("Not a run-length encoded PCX file", file);
        return false;
    }
    if (h.BitsPerPixel != 8 && h.BitsPerPixel != 24) {
        os::Printer::log("Unsupported bits per pixel in PCX file.", file->getFileName(), ELL_WARNING);
        return false;
    }
    // 8 bits in one plane use the palette; 24 bits in one plane or 8 bits in
    // three planes are true colour.
    h.Paletted = h.BitsPerPixel == 8 && h.Planes == 1;
    h.Planar = h.BitsPerPixel == 8 && h.Planes == 3;
    if (!h.Paletted && !h.Planar && !(h.BitsPerPixel == 24 && h.Planes == 1)) {
        os::Printer::log("Unsupported planes in PCX file.", file->getFileName(), ELL_WARNING);
        return false;
    }

    h.Width = xMax - xMin + 1;
    h.Height = yMax - yMin + 1;
    h.LineBytes = static_cast<u64>(h.Width) * h.Planes * h.BitsPerPixel / 8;
    if (h.Width <= 0 || h.Height <= 0) {
        logError("PCX file has no pixels", file);
        return false;
    }
    if (static_cast<u64>(h.BytesPerLine) * h.Planes < h.LineBytes) {
        logError("PCX lines are shorter than the image", file);
        return false;
    }
    return true;
}

//! The last 768 bytes of the file: 256 red, green, blue triples. The file's
//! position is kept.
bool readPCXPalette(io::IReadFile* file, s32 (&palette)[256])
{
    const s32 pos = file->getPos();
    u8 raw[PCX_PALETTE_SIZE];
    if (file->getSize() < static_cast<s32>(PCX_HEADER_SIZE + PCX_PALETTE_SIZE) ||
        !file->seek(file->getSize() - static_cast<s32>(PCX_PALETTE_SIZE)) ||
        !readExactly(file, raw, PCX_PALETTE_SIZE) || !file->seek(pos)) {
        logError("PCX file is too short for its palette", file);
        return false;
    }
    for (u32 i = 0; i < 256; ++i)
        palette[i] = static_cast<s32>((raw[i * 3] << 16) | (raw[i * 3 + 1] << 8) | raw[i * 3 + 2]);
    return true;
}

//! Run-length decoding: a byte with both top bits set repeats the next byte
//! (its low 6 bits) times; any other byte stands for itself. Bytes per line
//! count bytes, whatever the bits per pixel.
bool decodePCXPixels(io::IReadFile* file, const SPCXHeader& h, SByteBuffer& data)
{
    const u64 decodedSize = static_cast<u64>(h.Planes) * h.BytesPerLine * static_cast<u64>(h.Height);
    const u64 available = static_cast<u64>(bytesLeft(file));
    if (decodedSize > available * 63) {
        logError("PCX file is too short for its pixels", file);
        return false;
    }
    SByteBuffer packed;
    if (!packed.allocate(available ? available : 1, false) || !readExactly(file, packed.Data, available) ||
        !data.allocate(decodedSize, false)) {
        logError("Could not read PCX pixels", file);
        return false;
    }
    const u8* in = packed.Data;
    const u8* const inEnd = packed.Data + available;
    u64 written = 0;
    while (written < decodedSize) {
        if (in >= inEnd) {
            logError("PCX file is too short for its pixels", file);
            return false;
        }
        const u8 b = *in++;
        if ((b & 0xC0) == 0xC0) {
            if (in >= inEnd) {
                logError("PCX file is too short for its pixels", file);
                return false;
            }
            u64 count = b & 0x3F;
            if (count > decodedSize - written)
                count = decodedSize - written;
            std::memset(data.Data + written, *in++, static_cast<size_t>(count));
            written += count;
        } else {
            data.Data[written++] = b;
        }
    }
    return true;
}

//! The image of the decoded lines: 16-bit from the palette, else 24-bit.
IImage* convertPCX(io::IReadFile* file, const SPCXHeader& h, const s32* palette, const SByteBuffer& data)
{
    u8* pixels = nullptr;
    CImage* image = createLockedImage(h.Paletted ? ECF_A1R5G5B5 : ECF_R8G8B8, h.Width, h.Height, file,
                                      "Out of memory for PCX image", pixels);
    if (!image)
        return nullptr;

    const s32 width = h.Width;
    const s32 height = h.Height;
    const u32 bytesPerLine = h.BytesPerLine;
    const s32 linePad = static_cast<s32>(static_cast<u64>(bytesPerLine) * h.Planes - h.LineBytes);
    if (h.Paletted) {
        CColorConverter::convert8BitTo16Bit(data.Data, reinterpret_cast<s16*>(pixels), width, height, palette, linePad);
    } else if (h.Planar) {
        for (s32 y = 0; y < height; ++y) {
            const u8* line = data.Data + static_cast<u64>(y) * bytesPerLine * 3;
            u8* out = pixels + static_cast<u64>(y) * image->getPitch();
            for (s32 x = 0; x < width; ++x) {
                out[x * 3] = line[x];
                out[x * 3 + 1] = line[bytesPerLine + x];
                out[x * 3 + 2] = line[2 * bytesPerLine + x];
            }
        }
    } else {
        CColorConverter::convert24BitTo24Bit(data.Data, pixels, width, height, linePad);
    }
    image->unlock();
    return image;
}
} // namespace

IImage* CImageLoaderPCX::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;
    SPCXHeader header;
    if (!readPCXHeader(file, header))
        return nullptr;
    s32 palette[256] = {};
    if (header.Paletted && !readPCXPalette(file, palette))
        return nullptr;
    SByteBuffer data;
    if (!decodePCXPixels(file, header, data))
        return nullptr;
    return convertPCX(file, header, palette, data);
}

IImageLoader* createImageLoaderPCX()
{
    return new (EMH_DEFAULT) CImageLoaderPCX();
}

} // namespace video
} // namespace vdr
