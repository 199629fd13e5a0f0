#include "CImageLoaderPPM.h"

#include "CImage.h"
#include "SImageFileHelpers.h"
#include "SPixelAccess.h"

namespace vdr
{
namespace video
{

using namespace imagefile;

namespace
{

//! Token reader over the file's bytes.
class SPnmText
{
public:
    SPnmText(const u8* data, u64 size) : Pos(data), End(data + size) {}

    static bool isSpace(u8 c) { return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v'; }

    //! Skips white space and comments (from '#' to the end of the line).
    void skipToNextToken()
    {
        while (Pos < End) {
            if (*Pos == '#')
                skipLine();
            else if (isSpace(*Pos))
                ++Pos;
            else
                break;
        }
    }

    //! The next token as a number: its leading decimal digits, saturating
    //! above 32 bits; wrapped receives the number modulo 2^32. A '#' inside a
    //! token skips the rest of that line and the token goes on after it. The
    //! white space after the token is left in place.
    u64 getNextNumber(u32* wrapped = nullptr)
    {
        skipToNextToken();
        u64 value = 0;
        u32 low = 0;
        bool digits = true;
        while (Pos < End && !isSpace(*Pos)) {
            if (*Pos == '#') {
                skipLine();
                if (Pos < End)
                    ++Pos;
                continue;
            }
            if (digits && *Pos >= '0' && *Pos <= '9') {
                low = low * 10 + static_cast<u32>(*Pos - '0');
                if (value <= 0xFFFFFFFFull)
                    value = value * 10 + static_cast<u64>(*Pos - '0');
            } else {
                digits = false;
            }
            ++Pos;
        }
        if (wrapped)
            *wrapped = low;
        return value;
    }

    //! The next token modulo 256.
    u8 getNextSample()
    {
        u32 low = 0;
        getNextNumber(&low);
        return static_cast<u8>(low);
    }

    //! The next '0' or '1' of a plain bitmap, white space and comments skipped.
    bool getNextBit()
    {
        skipToNextToken();
        return Pos < End && *Pos++ == '1';
    }

    //! The single white-space byte that ends the header of the raw forms.
    void skipHeaderEnd()
    {
        if (Pos < End && isSpace(*Pos))
            ++Pos;
    }

    u64 left() const { return static_cast<u64>(End - Pos); }
    const u8* pos() const { return Pos; }

private:
    void skipLine()
    {
        while (Pos < End && *Pos != '\n' && *Pos != '\r')
            ++Pos;
    }

    const u8* Pos;
    const u8* End;
};

} // namespace

bool CImageLoaderPPM::isALoadableFileExtension(const c8* fileName) const
{
    return nameContains(fileName, ".ppm") || nameContains(fileName, ".pgm") || nameContains(fileName, ".pbm");
}

bool CImageLoaderPPM::isALoadableFileFormat(io::IReadFile* file) const
{
    u8 id[2];
    return file && readExactly(file, id, 2) && id[0] == 'P' && id[1] >= '1' && id[1] <= '6';
}

IImage* CImageLoaderPPM::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;
    const u64 size = static_cast<u64>(bytesLeft(file));
    if (size <= 11) {
        logError("PNM file is too short", file);
        return nullptr;
    }
    SByteBuffer content;
    if (!content.allocate(size, false) || !readExactly(file, content.Data, size)) {
        logError("Could not read PNM file", file);
        return nullptr;
    }
    if (content.Data[0] != 'P' || content.Data[1] < '1' || content.Data[1] > '6') {
        logError("Not a PNM file", file);
        return nullptr;
    }
    const u32 kind = content.Data[1] - '0';

    SPnmText text(content.Data + 2, size - 2);
    const u64 width = text.getNextNumber();
    const u64 height = text.getNextNumber();
    if (kind != 1 && kind != 4) {
        const u64 maxValue = text.getNextNumber();
        if (maxValue > 255) {
            logError("PNM files of more than 8 bits per sample are not supported", file);
            return nullptr;
        }
    }
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        logError("PNM file has no pixels", file);
        return nullptr;
    }
    // The raw forms have exactly one white-space byte before their samples,
    // which may themselves look like white space.
    if (kind >= 4)
        text.skipHeaderEnd();
    else
        text.skipToNextToken();

    const u64 n = width * height;
    const u64 rowBytes = (width + 7) / 8;
    // Every form takes at least a byte per eight pixels; bounding the count
    // by that first keeps the sizes below from wrapping.
    if (n / 8 > text.left()) {
        logError("PNM file is too short for its pixels", file);
        return nullptr;
    }
    u64 needed = 0;
    switch (kind) {
    case 1:
        needed = n;
        break;
    case 4:
        needed = rowBytes * height;
        break;
    case 2:
        needed = 2 * n;
        break;
    case 5:
        needed = n;
        break;
    case 3:
        needed = 6 * n;
        break;
    default:
        needed = 3 * n;
        break;
    }
    if (text.left() < needed) {
        logError("PNM file is too short for its pixels", file);
        return nullptr;
    }

    const bool bitmap = kind == 1 || kind == 4;
    u8* out = nullptr;
    CImage* image = createLockedImage(bitmap ? ECF_A1R5G5B5 : ECF_A8R8G8B8, static_cast<s32>(width),
                                      static_cast<s32>(height), file, "Out of memory for PNM image", out);
    if (!image)
        return nullptr;

    switch (kind) {
    case 1:
    case 4: {
        // A set bit is black, a clear bit white.
        const u8* raw = text.pos();
        for (u64 y = 0; y < height; ++y) {
            for (u64 x = 0; x < width; ++x, out += 2) {
                const bool set = kind == 1 ? text.getNextBit() : ((raw[y * rowBytes + x / 8] >> (7 - x % 8)) & 1);
                storePixel16(out, set ? 0x8000 : 0xFFFF);
            }
        }
        break;
    }
    case 2:
    case 5: {
        const u8* raw = text.pos();
        for (u64 i = 0; i < n; ++i, out += 4) {
            const u32 v = kind == 2 ? text.getNextSample() : raw[i];
            storePixel32(out, 0xFF000000u | (v << 16) | (v << 8) | v);
        }
        break;
    }
    default: {
        const u8* raw = text.pos();
        for (u64 i = 0; i < n; ++i, out += 4) {
            u32 argb = 0xFF000000u;
            for (u32 c = 0; c < 3; ++c)
                argb |= static_cast<u32>(kind == 3 ? text.getNextSample() : raw[i * 3 + c]) << (16 - 8 * c);
            storePixel32(out, argb);
        }
        break;
    }
    }
    image->unlock();
    return image;
}

IImageLoader* createImageLoaderPPM()
{
    return new (EMH_DEFAULT) CImageLoaderPPM();
}

} // namespace video
} // namespace vdr
