/*
 * Decodes a BMP file into a CImage in four steps: headers, palette, pixel rows, colour conversion.
 * loadImage runs them in that order, because each later step relies on header values that
 * readBMPHeader has already checked, and a step that fails ends the load with a null image. The
 * rows keep the file's padded pitch whether they are read directly or expanded from run-length
 * data, so the conversion sees a single layout. Both run-length depths share one command loop and
 * one output cursor, and differ in how they unpack runs and literal blocks.
 */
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
// The 14 bytes of the file header plus 40 bytes, the smallest information header that
// readBMPHeader accepts.
const u32 BMP_HEADER_SIZE = 54;

//! The run-length decoders' output: the current row and the position in it,
//! in pixels of rows of pitch bytes; writes past the end of the pixels are
//! dropped.
class SRLEOutput
{
public:
    // Pitch counts bytes while the cursor counts pixels, so the limits are scaled: a pitch of 8
    // and a height of 3 at two pixels per byte give rows of 16 pixels and an end of 48. Row
    // padding counts as pixels here.
    SRLEOutput(u8* out, s32 height, s32 pitch, u32 pixelsPerByte)
        : Out(out), RowPixels(static_cast<u64>(pitch) * pixelsPerByte),
          End(static_cast<u64>(pitch) * static_cast<u64>(height) * pixelsPerByte), Row(0), X(0),
          PixelsPerByte(pixelsPerByte)
    {}

    // Row and X combine into one linear position, so a run longer than its row continues in the
    // next one. Reaching the end stops the decoder even when the data has no end command.
    bool full() const { return Row * RowPixels + X >= End; }

    void put(u32 value)
    {
        const u64 pos = Row * RowPixels + X;
        if (pos < End) {
            if (PixelsPerByte == 1) {
                Out[pos] = static_cast<u8>(value);
            } else {
                // Two pixels share a byte, so the other nibble has to be kept: position 4 sets the
                // high nibble of byte 2, position 5 its low nibble.
                u8& b = Out[pos / 2];
                b = (pos & 1) ? static_cast<u8>((b & 0xF0) | (value & 0x0F))
                              : static_cast<u8>((b & 0x0F) | (value << 4));
            }
        }
        ++X;
    }

    // A row filled completely leaves X equal to RowPixels, which is the same position as the start
    // of the next row, so the end-of-line command that follows it skips nothing.
    void endOfLine()
    {
        ++Row;
        X = 0;
    }

    // The offsets are unsigned, so the cursor only moves forward. Pixels jumped over are not
    // written and keep what the caller put in the buffer.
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

// Commands are byte pairs. A nonzero first byte is a run length and the second its value; after a
// zero first byte the second means end of line (0), end of data (1), move (2) or the length of a
// literal block (3 to 255). The literal callback returns the bytes it consumed and must not return
// more than it was told are left, or the read pointer would pass the end.
template <class RunFn, class LiteralFn>
void decompressRLE(const u8* in, u64 inSize, SRLEOutput& out, RunFn run, LiteralFn literal)
{
    const u8* const end = in + inSize;
    // A single byte left at the end is no complete command and is ignored.
    while (end - in >= 2 && !out.full()) {
        const u32 n = in[0];
        const u32 c = in[1];
        in += 2;
        if (n > 0) {
            run(n, c);
        } else if (c == 0) {
            out.endOfLine();
        } else if (c == 1) {
            return;
        } else if (c == 2) {
            if (end - in < 2)
                return;
            out.move(in[0], in[1]);
            in += 2;
        } else {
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
            // A block cut short by the end of the data consumes just what is left, which also ends
            // the command loop.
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
            // The two nibbles alternate, high one first: a run of 5 with the value 0x3A writes 3,
            // A, 3, A, 3.
            for (u32 i = 0; i < n; ++i)
                output.put((i & 1) ? (c & 0x0F) : (c >> 4));
        },
        [&](u32 n, const u8* data, u64 left) -> u64 {
            // Five pixels need (5 + 1) / 2 = 3 bytes, which the padding below raises to 4.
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

// Neither this check nor readBMPHeader seeks first, so the file has to stand at its first byte
// when either is called.
bool CImageLoaderBMP::isALoadableFileFormat(io::IReadFile* file) const
{
    u8 id[2];
    return file && readExactly(file, id, 2) && id[0] == 'B' && id[1] == 'M';
}

namespace
{
//! The fields of the file and information headers the loader uses.
struct SBMPHeader
{
    // Used only to work out the size of the pixel data when BitmapDataSize is 0.
    u32 FileSize;
    // Counted from the start of the file; it also marks where the palette must end.
    u32 BitmapDataOffset;
    u32 InfoHeaderSize;
    s32 Width;
    // Positive in an accepted header, since the sign of the stored value has moved to BottomUp.
    s32 Height;
    //! A negative height in the file stores the rows top to bottom.
    bool BottomUp;
    u32 Bpp;
    u32 Compression;
    u32 BitmapDataSize;
};

//! Reads the two headers and refuses what the loader cannot decode.
bool readBMPHeader(io::IReadFile* file, SBMPHeader& h)
{
    u8 header[BMP_HEADER_SIZE];
    if (!readExactly(file, header, BMP_HEADER_SIZE)) {
        logError("BMP file is too short for its header", file);
        return false;
    }
    if (header[0] != 'B' || header[1] != 'M') {
        logError("Not a BMP file", file);
        return false;
    }
    h.FileSize = le32(header + 2);
    h.BitmapDataOffset = le32(header + 10);
    h.InfoHeaderSize = le32(header + 14);
    h.Width = static_cast<s32>(le32(header + 18));
    const s32 rawHeight = static_cast<s32>(le32(header + 22));
    h.Bpp = le16(header + 28);
    h.Compression = le32(header + 30);
    h.BitmapDataSize = le32(header + 34);

    // Mode 0 is plain rows, 1 is 8-bit and 2 is 4-bit run-length data.
    if (h.Compression > 2) {
        logError("Compression mode not supported.", file);
        return false;
    }
    if (h.InfoHeaderSize < BMP_HEADER_SIZE - BMP_FILE_HEADER_SIZE) {
        logError("BMP information header not supported", file);
        return false;
    }
    h.BottomUp = rawHeight > 0;
    // Widened before the negation because -2147483648 has no positive 32-bit counterpart; in 64
    // bits it becomes 2147483648 and the range check refuses it.
    const s64 height64 = rawHeight < 0 ? -static_cast<s64>(rawHeight) : rawHeight;
    if (h.Width <= 0 || height64 <= 0 || height64 > 0x7FFFFFFF) {
        logError("BMP file has no pixels", file);
        return false;
    }
    h.Height = static_cast<s32>(height64);
    // Each run-length decoder writes one fixed depth, while the pitch and the conversion follow
    // Bpp, so the two have to agree.
    if ((h.Compression == 1 && h.Bpp != 8) || (h.Compression == 2 && h.Bpp != 4)) {
        logError("BMP run-length encoding does not match its bits per pixel", file);
        return false;
    }
    if (h.Bpp != 1 && h.Bpp != 4 && h.Bpp != 8 && h.Bpp != 16 && h.Bpp != 24 && h.Bpp != 32) {
        logError("Unsupported BMP bits per pixel", file);
        return false;
    }
    if (h.BitmapDataOffset > static_cast<u32>(file->getSize())) {
        logError("BMP pixel data offset lies outside the file", file);
        return false;
    }
    return true;
}

//! The palette lies between the information header and the pixel data.
//! Entries are 0x00RRGGBB; indices beyond a short palette read 0.
bool readBMPPalette(io::IReadFile* file, const SBMPHeader& h, s32 (&palette)[256])
{
    const u64 paletteStart = BMP_FILE_HEADER_SIZE + static_cast<u64>(h.InfoHeaderSize);
    // Without a gap before the pixels there is no palette, which is not an error. Returning here
    // also keeps the subtraction below from wrapping.
    if (h.BitmapDataOffset <= paletteStart)
        return true;
    // With a 40-byte information header and pixels at 1078 this gives (1078 - 54) / 4 = 256
    // entries.
    u64 entries = (h.BitmapDataOffset - paletteStart) / 4;
    if (entries > 256)
        entries = 256;
    u8 raw[256 * 4];
    if (!file->seek(static_cast<s32>(paletteStart)) || !readExactly(file, raw, entries * 4)) {
        logError("BMP file is too short for its palette", file);
        return false;
    }
    for (u32 i = 0; i < entries; ++i)
        palette[i] = static_cast<s32>(le32(raw + i * 4));
    return true;
}

//! Reads the pixel rows (pitch bytes each) into data, expanding run-length
//! data.
bool readBMPPixels(io::IReadFile* file, const SBMPHeader& h, u64 pitch, SByteBuffer& data)
{
    if (!file->seek(static_cast<s32>(h.BitmapDataOffset))) {
        logError("BMP pixel data offset lies outside the file", file);
        return false;
    }
    u32 bitmapDataSize = h.BitmapDataSize;
    // Rounds up to a multiple of 4, so 1001 becomes 1004. Zero stays zero, and a value within 3 of
    // the 32-bit limit wraps to zero; both take the size from the file header instead.
    bitmapDataSize += (4 - (bitmapDataSize & 3)) & 3;
    if (bitmapDataSize == 0)
        bitmapDataSize = h.FileSize - h.BitmapDataOffset;
    u64 dataSize = bitmapDataSize;
    // The sizes above are just claims of the file, and the subtraction wraps when FileSize is
    // below the offset, so the bytes really left set the upper bound.
    const u64 available = static_cast<u64>(bytesLeft(file));
    if (dataSize > available)
        dataSize = available;

    const u64 needed = pitch * static_cast<u64>(h.Height);
    // The decoders take the pitch as a signed 32-bit value.
    if (pitch > 0x7FFFFFFF) {
        logError("BMP file is too wide", file);
        return false;
    }
    if (h.Compression == 0) {
        if (needed > dataSize) {
            logError("BMP file is too short for its pixels", file);
            return false;
        }
        if (!data.allocate(needed, false) || !readExactly(file, data.Data, needed)) {
            logError("Could not read BMP pixels", file);
            return false;
        }
        return true;
    }
    // Tested before either buffer is allocated, because the needed size comes from the header's
    // dimensions and not from data in hand.
    if (!plausibleExpansion(dataSize, needed)) {
        logError("BMP file is too short for its pixels", file);
        return false;
    }
    SByteBuffer packed;
    if (!packed.allocate(dataSize ? dataSize : 1, false) || !readExactly(file, packed.Data, dataSize) ||
        !data.allocate(needed, true)) {
        logError("Could not read BMP pixels", file);
        return false;
    }
    // Only modes 1 and 2 get here: readBMPHeader refused higher ones and mode 0 returned above.
    if (h.Compression == 1)
        CImageLoaderBMP::decompress8BitRLE(packed.Data, dataSize, data.Data, h.Width, h.Height,
                                           static_cast<s32>(pitch));
    else
        CImageLoaderBMP::decompress4BitRLE(packed.Data, dataSize, data.Data, h.Width, h.Height,
                                           static_cast<s32>(pitch));
    return true;
}

//! The image of the decoded rows: 16-bit for up to 16 bits per pixel, else
//! 24 or 32.
IImage* convertBMP(io::IReadFile* file, const SBMPHeader& h, const s32* palette, const SByteBuffer& data, s32 linePad)
{
    // Stays in force for 1, 4, 8 and 16 bits per pixel, whose converters all write 16-bit pixels.
    ECOLOR_FORMAT format = ECF_A1R5G5B5;
    if (h.Bpp == 24)
        format = ECF_R8G8B8;
    else if (h.Bpp == 32)
        format = ECF_A8R8G8B8;
    u8* pixels = nullptr;
    CImage* image = createLockedImage(format, h.Width, h.Height, file, "Out of memory for BMP image", pixels);
    if (!image)
        return nullptr;

    const s32 width = h.Width;
    const s32 height = h.Height;
    const bool bottomUp = h.BottomUp;
    switch (h.Bpp) {
    case 1:
        CColorConverter::convert1BitTo16Bit(data.Data, reinterpret_cast<s16*>(pixels), width, height, linePad,
                                            bottomUp);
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
        CColorConverter::convert24BitTo24Bit(data.Data, pixels, width, height, linePad, bottomUp, true);
        break;
    default:
        // The padding is passed in 32-bit units to match the pointer type; rows of 4-byte pixels
        // need none, so it is 0 here.
        CColorConverter::convert32BitTo32Bit(reinterpret_cast<const s32*>(data.Data), reinterpret_cast<s32*>(pixels),
                                             width, height, linePad / 4, bottomUp);
        break;
    }
    image->unlock();
    return image;
}
} // namespace

IImage* CImageLoaderBMP::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;
    SBMPHeader header;
    if (!readBMPHeader(file, header))
        return nullptr;
    // Cleared because readBMPPalette writes only the entries present in the file.
    s32 palette[256] = {};
    if (!readBMPPalette(file, header, palette))
        return nullptr;

    // Rows of ceil(width * bpp / 8) bytes, padded to a multiple of 4.
    const u64 rowBytes = (static_cast<u64>(header.Width) * header.Bpp + 7) / 8;
    // Ten pixels at 4 bits take (40 + 7) / 8 = 5 bytes, so pad is 3 and pitch 8. The outer mask
    // turns a pad of 4 into 0 for rows that already fit.
    const u64 pad = (4 - (rowBytes & 3)) & 3;
    const u64 pitch = rowBytes + pad;
    SByteBuffer data;
    if (!readBMPPixels(file, header, pitch, data))
        return nullptr;
    return convertBMP(file, header, palette, data, static_cast<s32>(pad));
}

IImageLoader* createImageLoaderBMP()
{
    return new (EMH_DEFAULT) CImageLoaderBMP();
}

} // namespace video
} // namespace vdr
