/*
 * Keeps an image as a pixel buffer of one colour format and copies, blends, scales and draws on it
 * in software. A constructor sets the format first, then the size, then gets the buffer; a refused
 * size or failed allocation leaves a 0 x 0 image. Copies, alpha copies and rectangles go through
 * Blit, which picks a routine from the operation and the two formats, cuts the area to both
 * images, locks them and hands the routine a finished job. Scaling to another size, filling, lines
 * and single pixels work on the buffer directly. A format pair without a routine draws nothing.
 */
#include "CImage.h"

#include <cmath>
#include <cstring>

#include "CColorConverter.h"
#include "SPixelAccess.h"

namespace vdr
{
namespace video
{

namespace
{

// The blitter.

enum eBlitter
{
    BLITTER_INVALID = 0,
    BLITTER_COLOR = 1,
    BLITTER_COLOR_ALPHA = 2,
    BLITTER_TEXTURE = 3,
    BLITTER_TEXTURE_ALPHA_BLEND = 4,
    // Multiplies the texel by the job's colour first, then blends by the alpha that results.
    BLITTER_TEXTURE_ALPHA_COLOR_BLEND = 5
};

// One blit after clipping. src and dst already point at the area's first pixel, so a routine only
// steps by the pitches and needs no bounds check of its own. Pitches and pixel sizes are in bytes,
// width and height in pixels; src is null for a colour fill.
struct SBlitJob
{
    // Destination and source areas; x1 and y1 exclusive.
    s32 dstX0, dstY0, dstX1, dstY1;
    s32 srcX0, srcY0, srcX1, srcY1;
    u32 argb;
    const u8* src;
    u8* dst;
    u32 width;
    u32 height;
    u32 srcPitch;
    u32 dstPitch;
    u32 srcPixelMul;
    u32 dstPixelMul;
};

typedef void (*tExecuteBlit)(const SBlitJob* job);

//! The factor of an 8-bit alpha: 0..256, 128 giving 129.
inline u32 alphaFactor(u32 a)
{
    // 255 becomes 256, which makes the later >> 8 an exact division for opaque pixels; with a
    // plain 255, a channel of 255 would come out as 254.
    return a + (a >> 7);
}

//! Packed blend of the 0xAARRGGBB word d towards s by f (0..256); alpha 0.
inline u32 PixelBlend32(u32 d, u32 s, u32 f)
{
    // Red and blue blend in one multiply, with eight free bits above each to take the product. A
    // falling channel borrows from the bits above it, and the closing mask drops that again: blue
    // from 200 towards 100 with f 129 adds -51 and gives 149.
    const u32 srb = s & 0x00FF00FF, drb = d & 0x00FF00FF;
    const u32 rb = (drb + (((srb - drb) * f) >> 8)) & 0x00FF00FF;
    const u32 sg = s & 0x0000FF00, dg = d & 0x0000FF00;
    const u32 g = (dg + (((sg - dg) * f) >> 8)) & 0x0000FF00;
    return rb | g;
}

//! Packed blend of the A1R5G5B5 pixel d towards s by f (0..32); alpha bit 0.
inline u16 PixelBlend16(u16 d, u16 s, u32 f)
{
    // The same packing for 5-bit channels: the green bits between red and blue are masked out and
    // leave the room for the product, so f must not exceed 32.
    const u32 srb = s & 0x7C1Fu, drb = d & 0x7C1Fu;
    const u32 rb = (drb + (((srb - drb) * f) >> 5)) & 0x7C1Fu;
    const u32 sg = s & 0x03E0u, dg = d & 0x03E0u;
    const u32 g = (dg + (((sg - dg) * f) >> 5)) & 0x03E0u;
    return static_cast<u16>(rb | g);
}

//! Each channel of the source word multiplied by the colour's, >> 8.
inline u32 PixelMul32(u32 s, u32 c)
{
    u32 r = 0;
    // A full channel does not pass unchanged: 255 * 255 >> 8 is 254. An opaque texel times opaque
    // white therefore has alpha 254 and is blended instead of stored whole.
    for (u32 shift = 0; shift < 32; shift += 8)
        r |= ((((s >> shift) & 0xFF) * ((c >> shift) & 0xFF)) >> 8) << shift;
    return r;
}

//! Each 5-bit channel multiplied by the colour's, >> 5; alpha bits ANDed.
inline u16 PixelMul16(u16 s, u16 c)
{
    const u32 r = ((((s >> 10) & 0x1F) * ((c >> 10) & 0x1F)) >> 5) << 10;
    const u32 g = ((((s >> 5) & 0x1F) * ((c >> 5) & 0x1F)) >> 5) << 5;
    const u32 b = ((s & 0x1F) * (c & 0x1F)) >> 5;
    return static_cast<u16>((s & c & 0x8000) | r | g | b);
}

inline u16 Blend16Texture(u16 d, u16 s)
{
    // The sum is 0x8000 when the texel's alpha bit is set and 0x7FFF when it is clear. In the
    // first case the result is the texel itself; in the second the destination's colour bits are
    // ORed with the texel's and its alpha bit is dropped, so a texel of 0 keeps the destination
    // colour.
    return static_cast<u16>(s | (d & ((s >> 15) + 0x7FFF)));
}

void executeBlit_TextureCopy_x_to_x(const SBlitJob* job)
{
    const u8* src = job->src;
    u8* dst = job->dst;
    // getBlitter picks this routine for equal formats, so one pixel size serves both sides and no
    // pixel is decoded; that is why it also works for formats that have no converting routine.
    // memmove allows a row to overlap itself when an image is copied onto itself.
    const size_t rowBytes = static_cast<size_t>(job->width) * job->dstPixelMul;
    for (u32 dy = 0; dy < job->height; ++dy, src += job->srcPitch, dst += job->dstPitch)
        std::memmove(dst, src, rowBytes);
}

void executeBlit_TextureCopy_32_to_16(const SBlitJob* job)
{
    const u8* src = job->src;
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, src += job->srcPitch, dst += job->dstPitch) {
        for (u32 dx = 0; dx < job->width; ++dx) {
            // Premultiplied by its own alpha, so the alpha bit is set exactly
            // when the source alpha is at least 128.
            const u32 s = loadPixel32(src + dx * 4);
            // Alpha 128 gives f 129 and a = 255 * 129 >> 8 = 128, alpha 127 gives f 127 and a =
            // 126. A red of 200 at alpha 128 is stored from 100.
            const u32 f = alphaFactor(s >> 24);
            const u32 a = (255 * f) >> 8;
            const u32 r = (((s >> 16) & 0xFF) * f) >> 8;
            const u32 g = (((s >> 8) & 0xFF) * f) >> 8;
            const u32 b = ((s & 0xFF) * f) >> 8;
            storePixel16(dst + dx * 2, A8R8G8B8toA1R5G5B5((a << 24) | (r << 16) | (g << 8) | b));
        }
    }
}

void executeBlit_TextureCopy_24_to_16(const SBlitJob* job)
{
    const u8* src = job->src;
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, src += job->srcPitch, dst += job->dstPitch)
        CColorConverter::convert_R8G8B8toA1R5G5B5(src, static_cast<s32>(job->width), dst);
}

void executeBlit_TextureCopy_16_to_32(const SBlitJob* job)
{
    const u8* src = job->src;
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, src += job->srcPitch, dst += job->dstPitch)
        CColorConverter::convert_A1R5G5B5toA8R8G8B8(src, static_cast<s32>(job->width), dst);
}

void executeBlit_TextureCopy_24_to_32(const SBlitJob* job)
{
    const u8* src = job->src;
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, src += job->srcPitch, dst += job->dstPitch)
        CColorConverter::convert_R8G8B8toA8R8G8B8(src, static_cast<s32>(job->width), dst);
}

inline u32 blendTexel32(u32 d, u32 s)
{
    // The two extremes skip the blend and keep a whole word, alpha included: the destination's for
    // 0, the texel's for 255. Anything between leaves the destination with alpha 0, because
    // PixelBlend32 returns no alpha.
    const u32 a = s >> 24;
    if (a == 0)
        return d;
    if (a == 255)
        return s;
    return PixelBlend32(d, s, alphaFactor(a));
}

void executeBlit_TextureBlend_32_to_32(const SBlitJob* job)
{
    const u8* src = job->src;
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, src += job->srcPitch, dst += job->dstPitch)
        for (u32 dx = 0; dx < job->width; ++dx)
            storePixel32(dst + dx * 4, blendTexel32(loadPixel32(dst + dx * 4), loadPixel32(src + dx * 4)));
}

void executeBlit_TextureBlendColor_32_to_32(const SBlitJob* job)
{
    const u8* src = job->src;
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, src += job->srcPitch, dst += job->dstPitch)
        for (u32 dx = 0; dx < job->width; ++dx)
            storePixel32(dst + dx * 4,
                         blendTexel32(loadPixel32(dst + dx * 4), PixelMul32(loadPixel32(src + dx * 4), job->argb)));
}

void executeBlit_TextureBlend_16_to_16(const SBlitJob* job)
{
    const u8* src = job->src;
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, src += job->srcPitch, dst += job->dstPitch)
        for (u32 dx = 0; dx < job->width; ++dx)
            storePixel16(dst + dx * 2, Blend16Texture(loadPixel16(dst + dx * 2), loadPixel16(src + dx * 2)));
}

void executeBlit_TextureBlendColor_16_to_16(const SBlitJob* job)
{
    // Converted once for the whole job. PixelMul16 ANDs the alpha bits, so a colour whose bit
    // comes out clear makes all texels take the OR branch of Blend16Texture.
    const u16 c = A8R8G8B8toA1R5G5B5(job->argb);
    const u8* src = job->src;
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, src += job->srcPitch, dst += job->dstPitch)
        for (u32 dx = 0; dx < job->width; ++dx)
            storePixel16(dst + dx * 2,
                         Blend16Texture(loadPixel16(dst + dx * 2), PixelMul16(loadPixel16(src + dx * 2), c)));
}

void executeBlit_Color_32_to_32(const SBlitJob* job)
{
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, dst += job->dstPitch)
        for (u32 dx = 0; dx < job->width; ++dx)
            storePixel32(dst + dx * 4, job->argb);
}

void executeBlit_Color_16_to_16(const SBlitJob* job)
{
    const u16 c = A8R8G8B8toA1R5G5B5(job->argb);
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, dst += job->dstPitch)
        for (u32 dx = 0; dx < job->width; ++dx)
            storePixel16(dst + dx * 2, c);
}

void executeBlit_ColorAlpha_32_to_32(const SBlitJob* job)
{
    const u32 f = alphaFactor(job->argb >> 24);
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, dst += job->dstPitch)
        for (u32 dx = 0; dx < job->width; ++dx)
            storePixel32(dst + dx * 4, PixelBlend32(loadPixel32(dst + dx * 4), job->argb, f));
}

void executeBlit_ColorAlpha_16_to_16(const SBlitJob* job)
{
    // Brings the factor from 0..256 down to the 0..32 that PixelBlend16 takes: alpha 128 gives 129
    // >> 3 = 16, one half, and alpha 255 gives 32, the full colour.
    const u32 f = alphaFactor(job->argb >> 24) >> 3;
    const u16 c = A8R8G8B8toA1R5G5B5(job->argb);
    u8* dst = job->dst;
    for (u32 dy = 0; dy < job->height; ++dy, dst += job->dstPitch)
        for (u32 dx = 0; dx < job->width; ++dx)
            storePixel16(dst + dx * 2, PixelBlend16(loadPixel16(dst + dx * 2), c, f));
}

// Finds the routine for an operation and a format pair, or null, on which Blit gives up. The
// formats are plain integers so that srcFormat can be -1 when there is no source; the two colour
// operations do not look at it.
tExecuteBlit getBlitter(eBlitter operation, s32 dstFormat, s32 srcFormat)
{
    switch (operation) {
    case BLITTER_COLOR:
        if (dstFormat == ECF_A1R5G5B5)
            return executeBlit_Color_16_to_16;
        if (dstFormat == ECF_A8R8G8B8)
            return executeBlit_Color_32_to_32;
        break;
    case BLITTER_COLOR_ALPHA:
        if (dstFormat == ECF_A1R5G5B5)
            return executeBlit_ColorAlpha_16_to_16;
        if (dstFormat == ECF_A8R8G8B8)
            return executeBlit_ColorAlpha_32_to_32;
        break;
    case BLITTER_TEXTURE:
        // Must come first: equal formats need no conversion, whatever the format is.
        if (dstFormat == srcFormat)
            return executeBlit_TextureCopy_x_to_x;
        if (dstFormat == ECF_A1R5G5B5 && srcFormat == ECF_A8R8G8B8)
            return executeBlit_TextureCopy_32_to_16;
        if (dstFormat == ECF_A1R5G5B5 && srcFormat == ECF_R8G8B8)
            return executeBlit_TextureCopy_24_to_16;
        if (dstFormat == ECF_A8R8G8B8 && srcFormat == ECF_A1R5G5B5)
            return executeBlit_TextureCopy_16_to_32;
        if (dstFormat == ECF_A8R8G8B8 && srcFormat == ECF_R8G8B8)
            return executeBlit_TextureCopy_24_to_32;
        break;
    case BLITTER_TEXTURE_ALPHA_BLEND:
        if (dstFormat == ECF_A1R5G5B5 && srcFormat == ECF_A1R5G5B5)
            return executeBlit_TextureBlend_16_to_16;
        if (dstFormat == ECF_A8R8G8B8 && srcFormat == ECF_A8R8G8B8)
            return executeBlit_TextureBlend_32_to_32;
        break;
    case BLITTER_TEXTURE_ALPHA_COLOR_BLEND:
        if (dstFormat == ECF_A1R5G5B5 && srcFormat == ECF_A1R5G5B5)
            return executeBlit_TextureBlendColor_16_to_16;
        if (dstFormat == ECF_A8R8G8B8 && srcFormat == ECF_A8R8G8B8)
            return executeBlit_TextureBlendColor_32_to_32;
        break;
    default:
        break;
    }
    return nullptr;
}

inline s64 maxS64(s64 a, s64 b)
{
    return a > b ? a : b;
}

inline s64 minS64(s64 a, s64 b)
{
    return a < b ? a : b;
}

//! Runs one operation from source to destination; 1 when something ran.
s32 Blit(eBlitter operation, IImage* dest, const core::rect<s32>* destClipping, const core::position2d<s32>* destPos,
         IImage* source, const core::rect<s32>* sourceClipping, u32 argb)
{
    if (!dest)
        return 0;
    // Chosen before either image is locked, so an unsupported pair returns with nothing touched.
    const tExecuteBlit blitter =
        getBlitter(operation, dest->getColorFormat(), source ? static_cast<s32>(source->getColorFormat()) : -1);
    if (!blitter)
        return 0;

    // For a colour fill there is no source image and the rectangle passed as sourceClipping gives
    // just the size of the area.
    core::rect<s32> sourceRect;
    if (sourceClipping)
        sourceRect = *sourceClipping;
    else if (source)
        sourceRect = core::rect<s32>(0, 0, source->getDimension().Width, source->getDimension().Height);

    const core::dimension2d<s32>& destSize = dest->getDimension();
    // Without a clip rectangle the whole destination is open, without a position the area starts
    // at its upper left corner.
    const core::rect<s32> clip = destClipping ? *destClipping : core::rect<s32>(0, 0, destSize.Width, destSize.Height);
    const core::position2d<s32> pos = destPos ? *destPos : core::position2d<s32>(0, 0);

    // Computed in 64 bits: positions and rectangles may be anything.
    const s64 srcW = static_cast<s64>(sourceRect.LowerRightCorner.X) - sourceRect.UpperLeftCorner.X;
    const s64 srcH = static_cast<s64>(sourceRect.LowerRightCorner.Y) - sourceRect.UpperLeftCorner.Y;
    // The source rectangle, moved to pos, is intersected with the clip rectangle. An empty or
    // inverted rectangle ends here, as its far edge is not beyond its near one.
    s64 x0 = maxS64(clip.UpperLeftCorner.X, pos.X);
    s64 x1 = minS64(clip.LowerRightCorner.X, pos.X + srcW);
    s64 y0 = maxS64(clip.UpperLeftCorner.Y, pos.Y);
    s64 y1 = minS64(clip.LowerRightCorner.Y, pos.Y + srcH);
    if (x0 >= x1 || y0 >= y1)
        return 0;

    // Source corner of the area, then the cut that keeps the area inside the
    // destination and inside the part of the source rectangle in the source.
    const s64 offX = static_cast<s64>(sourceRect.UpperLeftCorner.X) - pos.X;
    const s64 offY = static_cast<s64>(sourceRect.UpperLeftCorner.Y) - pos.Y;
    // A caller's clip rectangle may reach past the destination, so the area is cut to the
    // destination as well. Source column equals destination column plus offX, so a cut made here
    // moves the reading position along with the writing position.
    x0 = maxS64(x0, 0);
    y0 = maxS64(y0, 0);
    x1 = minS64(x1, destSize.Width);
    y1 = minS64(y1, destSize.Height);
    if (source) {
        const core::dimension2d<s32>& srcSize = source->getDimension();
        // The source limits are turned into destination columns by subtracting offX. A source
        // rectangle starting at -4 and drawn at x 10 has offX -14, so x0 becomes 0 + 14 = 14 and
        // the first column read is 14 - 14 = 0.
        x0 = maxS64(x0, maxS64(sourceRect.UpperLeftCorner.X, 0) - offX);
        y0 = maxS64(y0, maxS64(sourceRect.UpperLeftCorner.Y, 0) - offY);
        x1 = minS64(x1, minS64(sourceRect.LowerRightCorner.X, srcSize.Width) - offX);
        y1 = minS64(y1, minS64(sourceRect.LowerRightCorner.Y, srcSize.Height) - offY);
    }
    // Tested again because the cuts may have emptied the area; a negative width would otherwise
    // turn into a huge unsigned one below.
    if (x0 >= x1 || y0 >= y1)
        return 0;

    SBlitJob job;
    // The cuts have brought these values back into the 32-bit range, so the narrowing loses
    // nothing.
    job.dstX0 = static_cast<s32>(x0);
    job.dstY0 = static_cast<s32>(y0);
    job.dstX1 = static_cast<s32>(x1);
    job.dstY1 = static_cast<s32>(y1);
    job.srcX0 = static_cast<s32>(x0 + offX);
    job.srcY0 = static_cast<s32>(y0 + offY);
    job.srcX1 = static_cast<s32>(x1 + offX);
    job.srcY1 = static_cast<s32>(y1 + offY);
    job.argb = argb;
    job.width = static_cast<u32>(x1 - x0);
    job.height = static_cast<u32>(y1 - y0);
    job.dstPitch = dest->getPitch();
    job.dstPixelMul = dest->getBytesPerPixel();

    u8* destData = static_cast<u8*>(dest->lock());
    const u8* srcData = nullptr;
    if (source) {
        job.srcPitch = source->getPitch();
        job.srcPixelMul = source->getBytesPerPixel();
        srcData = static_cast<const u8*>(source->lock());
    } else {
        // The colour routines read neither value; they are filled in so that the job holds no
        // unset pitch or pixel size.
        job.srcPitch = job.width * job.dstPixelMul;
        job.srcPixelMul = job.dstPixelMul;
    }

    // A lock that yields null skips the routine, but the unlocks below still run, so lock and
    // unlock stay paired on both images.
    if (destData && (!source || srcData)) {
        // Widened before multiplying, so that the byte offset is not computed in 32 bits where
        // size_t is wider.
        job.dst =
            destData + static_cast<size_t>(job.dstY0) * job.dstPitch + static_cast<size_t>(job.dstX0) * job.dstPixelMul;
        job.src = srcData ? srcData + static_cast<size_t>(job.srcY0) * job.srcPitch +
                                static_cast<size_t>(job.srcX0) * job.srcPixelMul
                          : nullptr;
        blitter(&job);
    }

    if (source)
        source->unlock();
    dest->unlock();
    return 1;
}

} // namespace

// CImage

CImage::CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size)
    : Data(nullptr), DeleteMemory(true), RedMask(0), GreenMask(0), BlueMask(0), AlphaMask(0)
{
    // Must run before setSize, which needs the BytesPerPixel it sets; it also resets the size to 0
    // x 0, which is what remains when setSize refuses. The pixels themselves are not given a value
    // here.
    initFormat(format);
    if (setSize(size))
        allocate();
}

// Either adopts the caller's buffer or copies it. An adopted buffer is freed with delete[] when
// deleteMemory is set, so it must then come from new[]; without that flag the caller keeps it
// alive for the image's lifetime and frees it.
CImage::CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data, bool ownForeignMemory,
               bool deleteMemory)
    : Data(nullptr), DeleteMemory(deleteMemory), RedMask(0), GreenMask(0), BlueMask(0), AlphaMask(0)
{
    initFormat(format);
    const bool sizeOk = setSize(size);
    if (ownForeignMemory) {
        // The buffer is adopted even when its size is refused, so that it is
        // still freed with the image.
        Data = static_cast<u8*>(data);
    } else if (sizeOk) {
        // The caller's data must hold Pitch * Height bytes, with rows following each other without
        // padding. Null data leaves the new buffer's pixels unset.
        allocate();
        if (Data && data)
            std::memcpy(Data, data, static_cast<size_t>(Pitch) * static_cast<size_t>(Size.Height));
    }
}

CImage::CImage(ECOLOR_FORMAT format, IImage* imageToCopy)
    : Data(nullptr), DeleteMemory(true), RedMask(0), GreenMask(0), BlueMask(0), AlphaMask(0)
{
    initFormat(format);
    if (!imageToCopy || !setSize(imageToCopy->getDimension()))
        return;
    allocate();
    // Blit returns 0 when no routine fits the two formats, for example from A8R8G8B8 into R5G6B5.
    // The image then keeps its size and is cleared, so that it does not show leftover memory.
    if (Data && !Blit(BLITTER_TEXTURE, this, nullptr, nullptr, imageToCopy, nullptr, 0))
        std::memset(Data, 0, getImageDataSizeInBytes());
}

// Cuts a piece out of another image in that image's format. The piece keeps the asked size even
// where it hangs over the edge: with pos.X at -4 the first four columns stay zero and source
// column 0 lands in column 4.
CImage::CImage(IImage* imageToCopy, const core::position2d<s32>& pos, const core::dimension2d<s32>& size)
    : Data(nullptr), DeleteMemory(true), RedMask(0), GreenMask(0), BlueMask(0), AlphaMask(0)
{
    // A null image still needs some format; the result is then an empty image.
    initFormat(imageToCopy ? imageToCopy->getColorFormat() : ECF_A8R8G8B8);
    if (!imageToCopy || !setSize(size))
        return;
    allocate();
    if (!Data)
        return;
    // Parts of the rectangle outside the other image stay cleared.
    std::memset(Data, 0, getImageDataSizeInBytes());
    const core::rect<s32> sourceRect(pos, size);
    Blit(BLITTER_TEXTURE, this, nullptr, nullptr, imageToCopy, &sourceRect, 0);
}

CImage::~CImage()
{
    // With the flag clear, the buffer belongs to the caller and outlives the image.
    if (DeleteMemory)
        delete[] Data;
}

void CImage::initFormat(ECOLOR_FORMAT format)
{
    Format = format;
    // A format not in the table has 0 bits, so its row and total byte counts are 0 and allocate
    // turns the image into a 0 x 0 one.
    BitsPerPixel = getBitsPerPixelFromFormat(format);
    BytesPerPixel = BitsPerPixel / 8;
    Size = core::dimension2d<s32>(0, 0);
    Pitch = 0;
    switch (format) {
    case ECF_A1R5G5B5:
        RedMask = 0x7C00;
        GreenMask = 0x03E0;
        BlueMask = 0x001F;
        AlphaMask = 0x8000;
        break;
    case ECF_R5G6B5:
        RedMask = 0xF800;
        GreenMask = 0x07E0;
        BlueMask = 0x001F;
        AlphaMask = 0;
        break;
    case ECF_R8G8B8:
        // The masks describe a value 0xRRGGBB. In the buffer the red byte comes first, as getPixel
        // and setPixel show, so the masks do not fit a 24-bit word loaded from it in little-endian
        // order.
        RedMask = 0xFF0000;
        GreenMask = 0x00FF00;
        BlueMask = 0x0000FF;
        AlphaMask = 0;
        break;
    case ECF_A8R8G8B8:
        RedMask = 0xFF0000;
        GreenMask = 0x00FF00;
        BlueMask = 0x0000FF;
        AlphaMask = 0xFF000000;
        break;
    case ECF_A8:
        RedMask = 0;
        GreenMask = 0;
        BlueMask = 0;
        AlphaMask = 0xFF;
        break;
    default:
        break;
    }
}

bool CImage::setSize(const core::dimension2d<s32>& size)
{
    // Refusing negative sizes here is what lets the other methods cast Size to unsigned types
    // without a check.
    if (size.Width < 0 || size.Height < 0)
        return false;
    // Computed in 64 bits, since the byte count can pass 32 bits: 32768 x 32768 pixels of 4 bytes
    // are exactly 4294967296 bytes, one more than the limit, and are refused. A refusal leaves
    // Size and Pitch as they were.
    const u64 pitch = static_cast<u64>(size.Width) * BytesPerPixel;
    if (pitch * static_cast<u64>(size.Height) > 0xFFFFFFFFu)
        return false;
    Size = size;
    Pitch = static_cast<u32>(pitch);
    return true;
}

void CImage::allocate()
{
    const size_t bytes = static_cast<size_t>(Pitch) * static_cast<size_t>(Size.Height);
    // No buffer is requested for zero bytes. In that case and after a failed allocation the size
    // is set to 0 x 0, so an image without Data never claims to have pixels.
    Data = bytes ? new (EMH_DEFAULT) u8[bytes] : nullptr;
    if (!Data) {
        Size = core::dimension2d<s32>(0, 0);
        Pitch = 0;
    }
}

u32 CImage::getBitsPerPixelFromFormat(ECOLOR_FORMAT format)
{
    switch (format) {
    case ECF_A1R5G5B5:
    case ECF_R5G6B5:
        return 16;
    case ECF_R8G8B8:
        return 24;
    case ECF_A8R8G8B8:
        return 32;
    case ECF_A8:
        return 8;
    default:
        return 0;
    }
}

SColor CImage::getPixel(u32 x, u32 y) const
{
    // A negative coordinate cast to u32 by the caller becomes a huge one and fails the same test.
    // Reading outside gives colour 0.
    if (x >= static_cast<u32>(Size.Width) || y >= static_cast<u32>(Size.Height) || !Data)
        return SColor(0);
    const u8* p = Data + static_cast<size_t>(y) * Pitch + static_cast<size_t>(x) * BytesPerPixel;
    switch (Format) {
    case ECF_A1R5G5B5:
        return SColor(A1R5G5B5toA8R8G8B8(loadPixel16(p)));
    case ECF_R5G6B5:
        return SColor(R5G6B5toA8R8G8B8(loadPixel16(p)));
    case ECF_R8G8B8:
        // The format holds no alpha, so the pixel counts as opaque.
        return SColor(255, p[0], p[1], p[2]);
    case ECF_A8R8G8B8:
        return SColor(loadPixel32(p));
    case ECF_A8:
        // The one byte is the alpha; the colour channels read as 0.
        return SColor(static_cast<u32>(p[0]) << 24);
    default:
        return SColor(0);
    }
}

void CImage::setPixel(u32 x, u32 y, const SColor& color)
{
    // Writing outside is silently ignored, so callers may draw over the edge.
    if (x >= static_cast<u32>(Size.Width) || y >= static_cast<u32>(Size.Height) || !Data)
        return;
    u8* p = Data + static_cast<size_t>(y) * Pitch + static_cast<size_t>(x) * BytesPerPixel;
    switch (Format) {
    case ECF_A1R5G5B5:
        storePixel16(p, A8R8G8B8toA1R5G5B5(color.color));
        break;
    case ECF_R5G6B5:
        storePixel16(p, A8R8G8B8toR5G6B5(color.color));
        break;
    case ECF_R8G8B8:
        // The colour's alpha is lost here, just as the A8 case below drops its red, green and
        // blue.
        p[0] = static_cast<u8>(color.getRed());
        p[1] = static_cast<u8>(color.getGreen());
        p[2] = static_cast<u8>(color.getBlue());
        break;
    case ECF_A8R8G8B8:
        storePixel32(p, color.color);
        break;
    case ECF_A8:
        p[0] = static_cast<u8>(color.getAlpha());
        break;
    default:
        break;
    }
}

void CImage::copyToScaling(void* target, s32 width, s32 height, ECOLOR_FORMAT format, u32 pitch)
{
    if (!target || width <= 0 || height <= 0 || !Data)
        return;

    // Pixel size of the target format, which may differ from this image's. A pitch of 0 stands for
    // rows without padding.
    const u32 bpp = getBitsPerPixelFromFormat(format) / 8;
    const u64 rowBytes = static_cast<u64>(width) * bpp;
    if (pitch == 0) {
        if (rowBytes > 0xFFFFFFFFu)
            return;
        pitch = static_cast<u32>(rowBytes);
    } else if (pitch < rowBytes) {
        // Rows would overlap.
        return;
    }
    u8* out = static_cast<u8*>(target);

    // Same format and size need no sampling. With equal pitches one copy moves the whole block;
    // otherwise rows are copied singly and the padding at the end of each target row is zeroed.
    if (format == Format && Size.Width == width && Size.Height == height) {
        if (pitch == Pitch) {
            std::memcpy(out, Data, static_cast<size_t>(Pitch) * static_cast<size_t>(height));
            return;
        }
        const u8* in = Data;
        for (s32 y = 0; y < height; ++y, in += Pitch, out += pitch) {
            std::memcpy(out, in, static_cast<size_t>(rowBytes));
            std::memset(out + rowBytes, 0, static_cast<size_t>(pitch - rowBytes));
        }
        return;
    }

    // Nearest-pixel sampling without filtering: a target pixel takes one source pixel, found by
    // adding up the step. Scaling 4 columns to 2 has step 2 and reads columns 0 and 2.
    const f32 sourceXStep = static_cast<f32>(Size.Width) / static_cast<f32>(width);
    const f32 sourceYStep = static_cast<f32>(Size.Height) / static_cast<f32>(height);
    // An adopted buffer can come with a 0 x 0 size when its size was refused. The clamp below
    // would then give index -1.
    if (Size.Width == 0 || Size.Height == 0)
        return;
    f32 sy = 0.f;
    for (s32 y = 0; y < height; ++y, sy += sourceYStep) {
        s32 syi = core::sat_cast<s32>(sy);
        // The step is added in floating point, so rounding can carry the sum to the size itself;
        // the clamp keeps the read on the last row, and likewise on the last column below.
        if (syi >= Size.Height)
            syi = Size.Height - 1;
        f32 sx = 0.f;
        for (s32 x = 0; x < width; ++x, sx += sourceXStep) {
            s32 sxi = core::sat_cast<s32>(sx);
            if (sxi >= Size.Width)
                sxi = Size.Width - 1;
            // Converts a single pixel, since neighbouring target pixels need not come from
            // neighbouring source pixels.
            CColorConverter::convert_viaFormat(
                Data + static_cast<size_t>(syi) * Pitch + static_cast<size_t>(sxi) * BytesPerPixel, Format, 1,
                out + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bpp, format);
        }
    }
}

void CImage::copyToScaling(IImage* target)
{
    if (!target)
        return;
    const core::dimension2d<s32>& targetSize = target->getDimension();
    // Equal sizes go through the blitter, which uses the target's own pitch but handles just the
    // format pairs that getBlitter knows.
    if (targetSize == Size) {
        copyTo(target);
        return;
    }
    // Pitch 0 writes rows without gaps, which fits a target whose pitch is its width times its
    // pixel size, as it is in this class. A null lock result is turned away inside, and the unlock
    // still follows.
    copyToScaling(target->lock(), targetSize.Width, targetSize.Height, target->getColorFormat(), 0);
    target->unlock();
}

void CImage::copyTo(IImage* target, const core::position2d<s32>& pos)
{
    Blit(BLITTER_TEXTURE, target, nullptr, &pos, this, nullptr, 0);
}

void CImage::copyTo(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                    const core::rect<s32>* clipRect)
{
    // clipRect is in the target's coordinates, sourceRect in this image's.
    Blit(BLITTER_TEXTURE, target, clipRect, &pos, this, &sourceRect, 0);
}

void CImage::copyToWithAlpha(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                             const SColor& color, const core::rect<s32>* clipRect)
{
    // Opaque white would change nothing but for the rounding loss of the multiply, so it takes the
    // plain blend. Both ways need the two images in the same format, either A1R5G5B5 or A8R8G8B8.
    Blit(color.color == 0xFFFFFFFF ? BLITTER_TEXTURE_ALPHA_BLEND : BLITTER_TEXTURE_ALPHA_COLOR_BLEND, target, clipRect,
         &pos, this, &sourceRect, color.color);
}

void CImage::fill(const SColor& color)
{
    if (!Data)
        return;
    // Treats the buffer as one run of pixels. That holds because setSize makes the pitch exactly
    // the width times the pixel size, without padding.
    const size_t pixels = static_cast<size_t>(Size.Width) * static_cast<size_t>(Size.Height);
    switch (Format) {
    case ECF_A8R8G8B8:
        for (size_t i = 0; i < pixels; ++i)
            storePixel32(Data + i * 4, color.color);
        break;
    case ECF_A1R5G5B5:
    case ECF_R5G6B5: {
        const u16 c = Format == ECF_A1R5G5B5 ? A8R8G8B8toA1R5G5B5(color.color) : A8R8G8B8toR5G6B5(color.color);
        for (size_t i = 0; i < pixels; ++i)
            storePixel16(Data + i * 2, c);
        break;
    }
    default:
        break;
    }
}

// Averages the box of fx by fy pixels at x, y and adds bias to all four channels, alpha included.
// fx and fy must be at least 1, because an area of 0 would give a negative shift;
// copyToScalingBoxFilter sees to that.
SColor CImage::getPixelBox(s32 x, s32 y, s32 fx, s32 fy, s32 bias) const
{
    s64 a = 0, r = 0, g = 0, b = 0;
    for (s32 dy = 0; dy < fy; ++dy) {
        for (s32 dx = 0; dx < fx; ++dx) {
            const s64 px = static_cast<s64>(x) + dx, py = static_cast<s64>(y) + dy;
            // Pixels outside the image add nothing, yet the divisor stays the same, so a box
            // hanging over the edge comes out darker and more transparent.
            if (px < 0 || py < 0 || px >= Size.Width || py >= Size.Height)
                continue;
            const SColor c = getPixel(static_cast<u32>(px), static_cast<u32>(py));
            a += c.getAlpha();
            r += c.getRed();
            g += c.getGreen();
            b += c.getBlue();
        }
    }
    // The divisor is the largest power of two not above the box area.
    s32 sdiv = 0;
    std::frexp(static_cast<f32>(fx) * static_cast<f32>(fy), &sdiv);
    // frexp returns a fraction from 0.5 up to 1, so its exponent is one above the wanted power. A
    // 2 x 2 box gives 3, hence a shift by 2, which divides by 4. A 3 x 3 box gives 4, hence a
    // division by 8 for nine pixels.
    sdiv -= 1;
    auto channel = [bias, sdiv](s64 sum) -> u32 {
        // The clamp is needed for the bias and for areas that are no power of two: nine pixels of
        // 255 sum to 2295, and 2295 >> 3 is 286, stored as 255.
        s64 v = bias + (sum >> sdiv);
        return static_cast<u32>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    return SColor(channel(a), channel(r), channel(g), channel(b));
}

void CImage::copyToScalingBoxFilter(IImage* target, s32 bias)
{
    if (!target)
        return;
    const core::dimension2d<s32> destSize = target->getDimension();
    if (destSize.Width <= 0 || destSize.Height <= 0)
        return;

    const f32 sourceXStep = static_cast<f32>(Size.Width) / static_cast<f32>(destSize.Width);
    const f32 sourceYStep = static_cast<f32>(Size.Height) / static_cast<f32>(destSize.Height);
    // Rounded up so that no source pixel falls between two boxes. From 5 columns to 2 the step is
    // 2.5 and fx is 3: the boxes start at 0 and 2 and share column 2. When enlarging, the box is a
    // single pixel.
    s32 fx = core::sat_cast<s32>(std::ceil(sourceXStep));
    s32 fy = core::sat_cast<s32>(std::ceil(sourceYStep));
    // A source of size 0 has step 0; the box still needs one pixel for getPixelBox, which then
    // finds nothing inside the image.
    if (fx < 1)
        fx = 1;
    if (fy < 1)
        fy = 1;

    target->lock();
    f32 sy = 0.f;
    for (s32 y = 0; y < destSize.Height; ++y, sy += sourceYStep) {
        f32 sx = 0.f;
        for (s32 x = 0; x < destSize.Width; ++x, sx += sourceXStep)
            target->setPixel(
                static_cast<u32>(x), static_cast<u32>(y),
                getPixelBox(core::sat_cast<s32>(std::floor(sx)), core::sat_cast<s32>(std::floor(sy)), fx, fy, bias));
    }
    target->unlock();
}

void CImage::drawRectangle(const core::rect<s32>& rect, const SColor& color)
{
    // The rectangle serves twice: its corner is the position, and its extent is the size of the
    // area. An opaque colour is stored as it is; any other is blended, which leaves alpha 0 in the
    // pixels it covers.
    Blit(color.getAlpha() == 255 ? BLITTER_COLOR : BLITTER_COLOR_ALPHA, this, nullptr, &rect.UpperLeftCorner, nullptr,
         &rect, color.color);
}

namespace
{

// One bit per side, so that a corner region carries two and the codes of two points can be
// compared with a single AND.
enum
{
    OUT_LEFT = 1,
    OUT_RIGHT = 2,
    OUT_TOP = 4,
    OUT_BOTTOM = 8
};

// Tells on which sides of the image a point lies; 0 means inside. The limits 0, maxX and maxY
// themselves count as inside.
inline u32 outcode(s64 x, s64 y, s64 maxX, s64 maxY)
{
    u32 code = 0;
    if (x < 0)
        code |= OUT_LEFT;
    else if (x > maxX)
        code |= OUT_RIGHT;
    if (y < 0)
        code |= OUT_TOP;
    else if (y > maxY)
        code |= OUT_BOTTOM;
    return code;
}

//! Clips the segment to 0..maxX by 0..maxY; false when nothing is left.
bool clipLine(s64& x0, s64& y0, s64& x1, s64& y1, s64 maxX, s64 maxY)
{
    u32 c0 = outcode(x0, y0, maxX, maxY);
    u32 c1 = outcode(x1, y1, maxX, maxY);
    // Moves one outside end at a time to a border until both are inside. With limits 15 and 15,
    // the line from (-10, 0) to (10, 20) is first cut at the left to (0, 10), then at the bottom
    // to (5, 15).
    while (c0 | c1) {
        // Both ends lie beyond the same side, so the line cannot cross the image.
        if (c0 & c1)
            return false;
        const u32 c = c0 ? c0 : c1;
        s64 x = 0, y = 0;
        if (c & OUT_TOP) {
            // The divisor is not 0: this end is above the image and the other is not, otherwise
            // the test on c0 & c1 would have returned. The other three cases rest on the same
            // argument.
            x = x0 + (x1 - x0) * (0 - y0) / (y1 - y0);
            y = 0;
        } else if (c & OUT_BOTTOM) {
            x = x0 + (x1 - x0) * (maxY - y0) / (y1 - y0);
            y = maxY;
        } else if (c & OUT_LEFT) {
            y = y0 + (y1 - y0) * (0 - x0) / (x1 - x0);
            x = 0;
        } else {
            y = y0 + (y1 - y0) * (maxX - x0) / (x1 - x0);
            x = maxX;
        }
        // Tells which end was moved. The codes cannot be equal here, because two equal non-zero
        // codes share a bit and have already returned.
        if (c == c0) {
            x0 = x;
            y0 = y;
            c0 = outcode(x0, y0, maxX, maxY);
        } else {
            x1 = x;
            y1 = y;
            c1 = outcode(x1, y1, maxX, maxY);
        }
    }
    return true;
}

} // namespace

void CImage::drawLine(const core::position2d<s32>& from, const core::position2d<s32>& to, const SColor& color)
{
    // The plotting below knows just these two formats; other images are left unchanged.
    if (!Data || (Format != ECF_A1R5G5B5 && Format != ECF_A8R8G8B8) || Size.Width <= 0 || Size.Height <= 0)
        return;
    s64 x0 = from.X, y0 = from.Y, x1 = to.X, y1 = to.Y;
    // Afterwards both ends are on the image, and so are the pixels between them, which is why plot
    // does no bounds check.
    if (!clipLine(x0, y0, x1, y1, Size.Width - 1, Size.Height - 1))
        return;

    // 256 comes from alpha 255 alone. Such a colour is stored whole with its alpha, a lower one is
    // blended and leaves alpha 0.
    const u32 f = alphaFactor(color.getAlpha());
    const u16 c16 = A8R8G8B8toA1R5G5B5(color.color);
    auto plot = [&](s64 x, s64 y) {
        u8* p = Data + static_cast<size_t>(y) * Pitch + static_cast<size_t>(x) * BytesPerPixel;
        if (Format == ECF_A8R8G8B8)
            storePixel32(p, f == 256 ? color.color : PixelBlend32(loadPixel32(p), color.color, f));
        else
            storePixel16(p, f == 256 ? c16 : PixelBlend16(loadPixel16(p), c16, f >> 3));
    };

    // Bresenham: one pixel per step of the major axis.
    const s64 dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const s64 dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const s64 sx = x1 >= x0 ? 1 : -1;
    const s64 sy = y1 >= y0 ? 1 : -1;
    if (dx >= dy) {
        // Starting at half the length centres the steps of the minor axis. From (0, 0) to (4, 2)
        // err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2).
        s64 err = dx / 2;
        s64 y = y0;
        // Counting up to and including dx draws both ends; equal ends give one pixel.
        for (s64 x = x0, n = 0; n <= dx; ++n, x += sx) {
            plot(x, y);
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        }
    } else {
        // The steep case with the axes swapped, so that a line taller than wide has no gaps
        // between its rows.
        s64 err = dy / 2;
        s64 x = x0;
        for (s64 y = y0, n = 0; n <= dy; ++n, y += sy) {
            plot(x, y);
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
}

} // namespace video
} // namespace vdr
