#include "CImageLoaderTGA.h"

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

namespace
{
//! Where decoded bytes go: rows of the image in file order, bottom row first
//! when the file stores its rows bottom to top. A packet may run on into the
//! next row; each write is split at the row ends.
class RowSink
{
public:
    RowSink(u8* pixels, u64 rowBytes, u32 rows, bool flip)
        : Pixels(pixels), RowBytes(rowBytes), Rows(rows), Flip(flip), Row(0), Column(0)
    {}

    //! The place of the next byte, and how many bytes its row still takes.
    u8* place(u64* room) const
    {
        *room = RowBytes - Column;
        const u64 row = Flip ? Rows - 1 - Row : Row;
        return Pixels + row * RowBytes + Column;
    }
    void advance(u64 bytes)
    {
        Column += bytes;
        if (Column == RowBytes) {
            Column = 0;
            ++Row;
        }
    }

    //! Copies count bytes.
    void copy(const u8* in, u64 count)
    {
        while (count > 0) {
            u64 room;
            u8* to = place(&room);
            const u64 n = count < room ? count : room;
            std::memcpy(to, in, static_cast<size_t>(n));
            advance(n);
            in += n;
            count -= n;
        }
    }

    //! Writes count bytes of one pixel of bytesPerPixel repeated, filled by
    //! doubling what is already written in each row.
    void repeat(const u8* pixel, u32 bytesPerPixel, u64 count)
    {
        while (count > 0) {
            u64 room;
            u8* run = place(&room);
            const u64 bytes = count < room ? count : room;
            u64 filled = bytes < bytesPerPixel ? bytes : bytesPerPixel;
            std::memcpy(run, pixel, static_cast<size_t>(filled));
            while (filled < bytes) {
                const u64 n = filled < bytes - filled ? filled : bytes - filled;
                std::memcpy(run + filled, run, static_cast<size_t>(n));
                filled += n;
            }
            advance(bytes);
            count -= bytes;
        }
    }

    //! Reads count bytes from the file; false on a short read.
    bool read(io::IReadFile* file, u64 count)
    {
        while (count > 0) {
            u64 room;
            u8* to = place(&room);
            const u64 n = count < room ? count : room;
            if (!readExactly(file, to, n))
                return false;
            advance(n);
            count -= n;
        }
        return true;
    }

private:
    u8* Pixels;
    u64 RowBytes;
    u64 Rows;
    bool Flip;
    u64 Row;
    u64 Column;
};

//! Decodes run-length packets from the file into size bytes of pixels of
//! bytesPerPixel, written through out; false when the file ends first.
bool loadCompressedImage(io::IReadFile* file, RowSink& out, u64 size, u32 bytesPerPixel)
{
    // The packets are read in place from a file held in memory, else from one
    // copy of the rest of the file.
    SByteBuffer input;
    u64 available = 0;
    const u8* in = restOfFile(file, input, &available);
    if (!in)
        return false;
    const u8* const inEnd = in + available;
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
            out.copy(in, bytes);
            in += bytes;
            written += bytes;
        } else {
            // One pixel repeated chunk - 127 times.
            if (static_cast<u64>(inEnd - in) < bytesPerPixel)
                return false;
            const u64 packet = static_cast<u64>(chunk - 127) * bytesPerPixel;
            const u64 bytes = packet < size - written ? packet : size - written;
            out.repeat(in, bytesPerPixel, bytes);
            written += bytes;
            in += bytesPerPixel;
        }
    }
    return true;
}
} // namespace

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

    // The pixels are decoded straight into the image's rows; 24-bit pixels
    // are stored blue first and turned in place afterwards.
    static const ECOLOR_FORMAT formats[5] = {ECF_A8, ECF_A8, ECF_A1R5G5B5, ECF_R8G8B8, ECF_A8R8G8B8};
    u8* pixels = nullptr;
    CImage* image =
        createLockedImage(formats[bytesPerPixel], width, height, file, "Out of memory for TGA image", pixels);
    if (!image)
        return nullptr;
    // Bit 5 of the descriptor marks rows stored top to bottom.
    const bool flip = (descriptor & 0x20) == 0;
    RowSink rows(pixels, static_cast<u64>(width) * bytesPerPixel, static_cast<u32>(height), flip);
    const bool ok =
        imageType == 2 ? rows.read(file, dataSize) : loadCompressedImage(file, rows, dataSize, bytesPerPixel);
    if (!ok) {
        image->unlock();
        image->drop();
        logError("TGA file is too short for its pixels", file);
        return nullptr;
    }
    if (pixelDepth == 24)
        for (u64 i = 0; i < dataSize; i += 3) {
            const u8 blue = pixels[i];
            pixels[i] = pixels[i + 2];
            pixels[i + 2] = blue;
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
