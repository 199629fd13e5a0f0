#include "CImageLoaderBMP.h"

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
const u32 BMP_FILE_HEADER_SIZE = 14;
const u32 BMP_HEADER_SIZE = 54;

//! The run-length decoders' output: the current row and the position in it,
//! in pixels of rows of pitch bytes; writes past the end of the pixels are
//! dropped.
class SRLEOutput
{
public:
    SRLEOutput(u8* out, s32 height, s32 pitch, u32 pixelsPerByte)
        : Out(out), RowPixels(static_cast<u64>(pitch) * pixelsPerByte),
          End(static_cast<u64>(pitch) * static_cast<u64>(height) * pixelsPerByte), Row(0), X(0),
          PixelsPerByte(pixelsPerByte)
    {
    }

    bool full() const { return Row * RowPixels + X >= End; }

    void put(u32 value)
    {
        const u64 pos = Row * RowPixels + X;
        if (pos < End)
        {
            if (PixelsPerByte == 1)
            {
                Out[pos] = static_cast<u8>(value);
            }
            else
            {
                u8& b = Out[pos / 2];
                b = (pos & 1) ? static_cast<u8>((b & 0xF0) | (value & 0x0F)) : static_cast<u8>((b & 0x0F) | (value << 4));
            }
        }
        ++X;
    }

    void endOfLine()
    {
        ++Row;
        X = 0;
    }

    void move(u32 dx, u32 dy)
    {
        X += dx;
        Row += dy;
    }

private:
    u8* Out;
    u64 RowPixels;
    u64 End;
    u64 Row;
    u64 X;
    u32 PixelsPerByte;
};

template <class RunFn, class LiteralFn>
void decompressRLE(const u8* in, u64 inSize, SRLEOutput& out, RunFn run, LiteralFn literal)
{
    const u8* const end = in + inSize;
    while (end - in >= 2 && !out.full())
    {
        const u32 n = in[0];
        const u32 c = in[1];
        in += 2;
        if (n > 0)
        {
            run(n, c);
        }
        else if (c == 0)
        {
            out.endOfLine();
        }
        else if (c == 1)
        {
            return;
        }
        else if (c == 2)
        {
            if (end - in < 2)
                return;
            out.move(in[0], in[1]);
            in += 2;
        }
        else
        {
            // c literal pixels, then padding to an even byte count.
            in += literal(c, in, static_cast<u64>(end - in));
        }
    }
}

} // namespace

void CImageLoaderBMP::decompress8BitRLE(const u8* in, u64 inSize, u8* out, s32 width, s32 height, s32 pitch)
{
    (void)width;
    SRLEOutput output(out, height, pitch, 1);
    decompressRLE(
        in, inSize, output,
        [&](u32 n, u32 c) {
            for (u32 i = 0; i < n; ++i)
                output.put(c);
        },
        [&](u32 n, const u8* data, u64 left) -> u64 {
            const u64 bytes = n + (n & 1);
            for (u32 i = 0; i < n && i < left; ++i)
                output.put(data[i]);
            return bytes < left ? bytes : left;
        });
}

void CImageLoaderBMP::decompress4BitRLE(const u8* in, u64 inSize, u8* out, s32 width, s32 height, s32 pitch)
{
    (void)width;
    SRLEOutput output(out, height, pitch, 2);
    decompressRLE(
        in, inSize, output,
        [&](u32 n, u32 c) {
            for (u32 i = 0; i < n; ++i)
                output.put((i & 1) ? (c & 0x0F) : (c >> 4));
        },
        [&](u32 n, const u8* data, u64 left) -> u64 {
            u64 bytes = (n + 1) / 2;
            for (u32 i = 0; i < n && i / 2 < left; ++i)
                output.put((i & 1) ? (data[i / 2] & 0x0F) : (data[i / 2] >> 4));
            bytes += bytes & 1;
            return bytes < left ? bytes : left;
        });
}

bool CImageLoaderBMP::isALoadableFileExtension(const c8* fileName) const
{
    return nameContains(fileName, ".bmp") || nameContains(fileName, ".BMP");
}

bool CImageLoaderBMP::isALoadableFileFormat(io::IReadFile* file) const
{
    u8 id[2];
    return file && readExactly(file, id, 2) && id[0] == 'B' && id[1] == 'M';
}

IImage* CImageLoaderBMP::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;

    u8 header[BMP_HEADER_SIZE];
    if (!readExactly(file, header, BMP_HEADER_SIZE))
    {
        logError("BMP file is too short for its header", file);
        return nullptr;
    }
    if (header[0] != 'B' || header[1] != 'M')
    {
        logError("Not a BMP file", file);
        return nullptr;
    }
    const u32 fileSize = le32(header + 2);
    const u32 bitmapDataOffset = le32(header + 10);
    const u32 infoHeaderSize = le32(header + 14);
    const s32 width = static_cast<s32>(le32(header + 18));
    const s32 rawHeight = static_cast<s32>(le32(header + 22));
    const u32 bpp = le16(header + 28);
    const u32 compression = le32(header + 30);
    u32 bitmapDataSize = le32(header + 34);

    if (compression > 2)
    {
        logError("Compression mode not supported.", file);
        return nullptr;
    }
    if (infoHeaderSize < BMP_HEADER_SIZE - BMP_FILE_HEADER_SIZE)
    {
        logError("BMP information header not supported", file);
        return nullptr;
    }
    // A negative height stores the rows top to bottom.
    const bool bottomUp = rawHeight > 0;
    const s64 height64 = rawHeight < 0 ? -static_cast<s64>(rawHeight) : rawHeight;
    if (width <= 0 || height64 <= 0 || height64 > 0x7FFFFFFF)
    {
        logError("BMP file has no pixels", file);
        return nullptr;
    }
    const s32 height = static_cast<s32>(height64);
    if ((compression == 1 && bpp != 8) || (compression == 2 && bpp != 4))
    {
        logError("BMP run-length encoding does not match its bits per pixel", file);
        return nullptr;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    {
        logError("Unsupported BMP bits per pixel", file);
        return nullptr;
    }

    if (bitmapDataOffset > static_cast<u32>(file->getSize()))
    {
        logError("BMP pixel data offset lies outside the file", file);
        return nullptr;
    }

    // The palette lies between the information header and the pixel data.
    // Entries are 0x00RRGGBB; indices beyond a short palette read 0.
    s32 palette[256] = {};
    const u64 paletteStart = BMP_FILE_HEADER_SIZE + static_cast<u64>(infoHeaderSize);
    if (bitmapDataOffset > paletteStart)
    {
        u64 entries = (bitmapDataOffset - paletteStart) / 4;
        if (entries > 256)
            entries = 256;
        u8 raw[256 * 4];
        if (!file->seek(static_cast<s32>(paletteStart)) || !readExactly(file, raw, entries * 4))
        {
            logError("BMP file is too short for its palette", file);
            return nullptr;
        }
        for (u32 i = 0; i < entries; ++i)
            palette[i] = static_cast<s32>(le32(raw + i * 4));
    }

    if (!file->seek(static_cast<s32>(bitmapDataOffset)))
    {
        logError("BMP pixel data offset lies outside the file", file);
        return nullptr;
    }
    bitmapDataSize += (4 - (bitmapDataSize & 3)) & 3;
    if (bitmapDataSize == 0)
        bitmapDataSize = fileSize - bitmapDataOffset;
    u64 dataSize = bitmapDataSize;
    const u64 available = static_cast<u64>(bytesLeft(file));
    if (dataSize > available)
        dataSize = available;

    // Rows of ceil(width * bpp / 8) bytes, padded to a multiple of 4.
    const u64 rowBytes = (static_cast<u64>(width) * bpp + 7) / 8;
    const u64 pad = (4 - (rowBytes & 3)) & 3;
    const u64 pitch = rowBytes + pad;
    const u64 needed = pitch * static_cast<u64>(height);
    if (pitch > 0x7FFFFFFF)
    {
        logError("BMP file is too wide", file);
        return nullptr;
    }

    SByteBuffer data;
    if (compression == 0)
    {
        if (needed > dataSize)
        {
            logError("BMP file is too short for its pixels", file);
            return nullptr;
        }
        if (!data.allocate(needed, false) || !readExactly(file, data.Data, needed))
        {
            logError("Could not read BMP pixels", file);
            return nullptr;
        }
    }
    else
    {
        if (!plausibleExpansion(dataSize, needed))
        {
            logError("BMP file is too short for its pixels", file);
            return nullptr;
        }
        SByteBuffer packed;
        if (!packed.allocate(dataSize ? dataSize : 1, false) || !readExactly(file, packed.Data, dataSize) ||
            !data.allocate(needed, true))
        {
            logError("Could not read BMP pixels", file);
            return nullptr;
        }
        if (compression == 1)
            decompress8BitRLE(packed.Data, dataSize, data.Data, width, height, static_cast<s32>(pitch));
        else
            decompress4BitRLE(packed.Data, dataSize, data.Data, width, height, static_cast<s32>(pitch));
    }

    ECOLOR_FORMAT format = ECF_A1R5G5B5;
    if (bpp == 24)
        format = ECF_R8G8B8;
    else if (bpp == 32)
        format = ECF_A8R8G8B8;
    u8* pixels = nullptr;
    CImage* image = createLockedImage(format, width, height, file, "Out of memory for BMP image", pixels);
    if (!image)
        return nullptr;

    const s32 linePad = static_cast<s32>(pad);
    switch (bpp)
    {
    case 1:
        CColorConverter::convert1BitTo16Bit(data.Data, reinterpret_cast<s16*>(pixels), width, height, linePad, bottomUp);
        break;
    case 4:
        CColorConverter::convert4BitTo16Bit(data.Data, reinterpret_cast<s16*>(pixels), width, height, palette, linePad,
                                            bottomUp);
        break;
    case 8:
        CColorConverter::convert8BitTo16Bit(data.Data, reinterpret_cast<s16*>(pixels), width, height, palette, linePad,
                                            bottomUp);
        break;
    case 16:
        CColorConverter::convert16BitTo16Bit(reinterpret_cast<const s16*>(data.Data), reinterpret_cast<s16*>(pixels),
                                             width, height, linePad, bottomUp);
        break;
    case 24:
        CColorConverter::convert24BitTo24Bit(data.Data, pixels, width, height, linePad, bottomUp,
                                             true);
        break;
    default:
        CColorConverter::convert32BitTo32Bit(reinterpret_cast<const s32*>(data.Data), reinterpret_cast<s32*>(pixels),
                                             width, height, linePad / 4, bottomUp);
        break;
    }
    image->unlock();
    return image;
}

IImageLoader* createImageLoaderBMP()
{
    return new (EMH_DEFAULT) CImageLoaderBMP();
}

} // namespace video
} // namespace vdr
