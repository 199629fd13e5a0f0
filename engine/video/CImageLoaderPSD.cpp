/*
 * Decodes a PSD file's merged image into 32-bit A8R8G8B8 pixels. loadImage() checks the header,
 * steps over three length-prefixed sections and reads the compression field, then hands the file
 * to the raw or the run-length reader. Both readers rely on the file position standing just behind
 * that field and on a pixel array already filled with opaque black. The samples are stored channel
 * after channel, so each channel is merged into its own byte of the pixels, at the shift
 * getShiftFromChannel() gives.
 */
#include "CImageLoaderPSD.h"

#include "CImage.h"
#include "SImageFileHelpers.h"

namespace vdr
{
namespace video
{

using namespace imagefile;

namespace
{
const u32 PSD_HEADER_SIZE = 26;

// Clears the old byte before setting the new one, because the alpha byte starts at 0xFF. With
// shift 16 and value 0x80, 0xFF000000 becomes 0xFF800000. The shift must not be negative, so
// callers sort out unused channels first.
inline void putChannel(u32& pixel, s32 shift, u8 value)
{
    pixel = (pixel & ~(0xFFu << shift)) | (static_cast<u32>(value) << shift);
}
} // namespace

bool CImageLoaderPSD::isALoadableFileExtension(const c8* fileName) const
{
    return nameContains(fileName, ".psd") || nameContains(fileName, ".PSD");
}

// Reads from the current position and does not go back, so the caller has to rewind before
// loadImage(), which expects the signature again.
bool CImageLoaderPSD::isALoadableFileFormat(io::IReadFile* file) const
{
    u8 signature[4];
    return file && readExactly(file, signature, 4) && std::memcmp(signature, "8BPS", 4) == 0;
}

// Gives the bit position of a channel in the pixel, or -1 for a channel to ignore. Alpha is
// channel 3 in a file of exactly four channels; with five or more, channel 3 is ignored and
// channel 4 is the alpha.
s32 CImageLoaderPSD::getShiftFromChannel(u32 channel, u32 channelCount)
{
    switch (channel) {
    case 0:
        return 16;
    case 1:
        return 8;
    case 2:
        return 0;
    case 3:
        return channelCount == 4 ? 24 : -1;
    case 4:
        return 24;
    default:
        return -1;
    }
}

// Needs room for width * height pixels. Holds one plane at a time; false means a plane was cut
// short, and the pixels may then be partly filled.
bool CImageLoaderPSD::readRawImageData(io::IReadFile* file, u32* pixels, u32 width, u32 height, u32 channels) const
{
    const u64 planeSize = static_cast<u64>(width) * height;
    SByteBuffer plane;
    if (!plane.allocate(planeSize, false))
        return false;
    for (u32 channel = 0; channel < channels; ++channel) {
        const s32 shift = getShiftFromChannel(channel, channels);
        if (shift < 0) {
            // Channels past the last one used need not be there.
            if (channel >= 4)
                break;
            // Channel 3 of a file with five or more channels: its plane must be passed to reach
            // the alpha behind it.
            if (!skipBytes(file, planeSize))
                return false;
            continue;
        }
        if (!readExactly(file, plane.Data, planeSize))
            return false;
        for (u64 i = 0; i < planeSize; ++i)
            putChannel(pixels[i], shift, plane.Data[i]);
    }
    return true;
}

// Unlike the raw reader, this one needs the rows of every channel in the file, since the summed
// counts cover ignored channels too.
bool CImageLoaderPSD::readRLEImageData(io::IReadFile* file, u32* pixels, u32 width, u32 height, u32 channels) const
{
    // One big-endian byte count per row of each channel, then all rows.
    const u64 rows = static_cast<u64>(channels) * height;
    SByteBuffer table;
    // The table's size comes from the header: it must lie in the file before
    // room is made for it.
    if (rows * 2 > static_cast<u64>(bytesLeft(file)) || !table.allocate(rows * 2, false) ||
        !readExactly(file, table.Data, rows * 2))
        return false;
    u64 total = 0;
    for (u64 i = 0; i < rows; ++i)
        total += be16(table.Data + i * 2);
    SByteBuffer data;
    // With all counts zero, one byte is still allocated, so the request is never for zero bytes.
    if (total > static_cast<u64>(bytesLeft(file)) || !data.allocate(total ? total : 1, false) ||
        !readExactly(file, data.Data, total))
        return false;

    const u8* row = data.Data;
    for (u32 channel = 0; channel < channels; ++channel) {
        const s32 shift = getShiftFromChannel(channel, channels);
        for (u32 y = 0; y < height; ++y) {
            const u32 count = be16(table.Data + (static_cast<u64>(channel) * height + y) * 2);
            const u8* in = row;
            const u8* const end = row + count;
            // Moves on by the stored count before decoding, so an ignored channel or a damaged row
            // cannot shift the rows after it. Pixels that a short row does not reach keep their
            // earlier value.
            row = end;
            if (shift < 0)
                continue;
            // PackBits, bounded by the row on both sides.
            u32* out = pixels + static_cast<u64>(y) * width;
            u32 x = 0;
            while (in < end && x < width) {
                const s32 n = static_cast<s8>(*in++);
                if (n >= 0) {
                    for (s32 i = 0; i <= n && in < end && x < width; ++i)
                        putChannel(out[x++], shift, *in++);
                    // A literal run that the row cuts still occupies its bytes.
                    continue;
                }
                // -128 is a filler that takes no further byte. A run whose value byte is missing
                // ends the row.
                if (n == -128 || in >= end)
                    continue;
                const u8 value = *in++;
                // A negative n repeats the value 1 - n times: the bytes FE 07 give n = -2 and so
                // three samples of 7.
                for (s32 i = 0; i < 1 - n && x < width; ++i)
                    putChannel(out[x++], shift, value);
            }
        }
    }
    return true;
}

IImage* CImageLoaderPSD::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;

    u8 header[PSD_HEADER_SIZE];
    if (!readExactly(file, header, PSD_HEADER_SIZE) || std::memcmp(header, "8BPS", 4) != 0) {
        logError("Not a PSD file", file);
        return nullptr;
    }
    const u32 version = be16(header + 4);
    const u32 channels = be16(header + 12);
    const u32 height = be32(header + 14);
    const u32 width = be32(header + 18);
    const u32 depth = be16(header + 22);
    const u32 mode = be16(header + 24);
    if (version != 1) {
        logError("Unsupported PSD file version", file);
        return nullptr;
    }
    if (depth != 8 || mode != 3) {
        logError("Unsupported PSD color mode or depth.\n", file);
        return nullptr;
    }

    // Colour-mode data, image resources, layer and mask information: each a
    // big-endian length and that many bytes.
    static const c8* const seekErrors[3] = {"Error seeking file pos to image resources.\n",
                                            "Error seeking file pos to layer and mask.\n",
                                            "Error seeking file pos to image data section.\n"};
    // After the third round the file stands at the compression field.
    for (u32 i = 0; i < 3; ++i) {
        u8 length[4];
        if (!readExactly(file, length, 4) || !skipBytes(file, be32(length))) {
            logError(seekErrors[i], file);
            return nullptr;
        }
    }

    u8 compressionField[2];
    if (!readExactly(file, compressionField, 2)) {
        logError("Unsupported psd compression mode.\n", file);
        return nullptr;
    }
    // 0 means raw planes, 1 means PackBits rows.
    const u32 compression = be16(compressionField);
    if (compression > 1) {
        logError("Unsupported psd compression mode.\n", file);
        return nullptr;
    }
    // The upper limits keep the casts to s32 valid and the 64-bit products below from wrapping,
    // even four bytes for each pixel.
    if (channels == 0 || width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        logError("PSD file has no pixels", file);
        return nullptr;
    }

    // What the file can hold: raw planes byte for byte, PackBits at most 128
    // bytes from 2.
    const u64 pixelCount = static_cast<u64>(width) * height;
    const u64 available = static_cast<u64>(bytesLeft(file));
    // Alpha is left out of this estimate, which only serves to refuse absurd sizes before
    // allocating; the readers still check every read. For 100 x 100 pixels in three channels, raw
    // data needs 30000 bytes, while the run-length test asks for just 157.
    const u64 usedChannels = channels < 3 ? channels : 3;
    if ((compression == 0 && pixelCount * usedChannels > available) ||
        (compression == 1 && pixelCount > available * 64)) {
        logError(compression == 0 ? "Error reading color channel\n" : "Error reading rle rows\n", file);
        return nullptr;
    }

    SByteBuffer buffer;
    if (!buffer.allocate(pixelCount * 4, false)) {
        logError("Out of memory for PSD image", file);
        return nullptr;
    }
    // Colour channels the file lacks stay zero as well: a one-channel file fills only red.
    u32* pixels = reinterpret_cast<u32*>(buffer.Data);
    // Pixels of files without an alpha channel stay opaque.
    for (u64 i = 0; i < pixelCount; ++i)
        pixels[i] = 0xFF000000u;

    if (compression == 0 ? !readRawImageData(file, pixels, width, height, channels)
                         : !readRLEImageData(file, pixels, width, height, channels)) {
        logError(compression == 0 ? "Error reading color channel\n" : "Error reading rle rows\n", file);
        return nullptr;
    }

    // The image adopts the pixel buffer.
    u8* raw = buffer.release();
    CImage* image = new (EMH_DEFAULT) CImage(
        ECF_A8R8G8B8, core::dimension2d<s32>(static_cast<s32>(width), static_cast<s32>(height)), raw, true, true);
    if (!image) {
        // release() has ended the buffer's ownership, so without an image to take the pixels they
        // must be freed here.
        delete[] raw;
        logError("Out of memory for PSD image", file);
    }
    return image;
}

IImageLoader* createImageLoaderPSD()
{
    return new (EMH_DEFAULT) CImageLoaderPSD();
}

} // namespace video
} // namespace vdr
