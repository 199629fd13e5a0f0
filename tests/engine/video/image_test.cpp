/*
 * Exercises the in-memory image class CImage: pixel layouts, colour conversion, fills, clipped and
 * blended copies, drawing, scaling and buffer ownership. A test builds small images with make,
 * changes them through the public calls and compares the result with hand-computed values. Results
 * are read in two ways: getPixel widens a pixel to 32-bit ARGB, while word16, word32 and lock show
 * what is stored. The tests share no state, but steps inside one test build on each other's
 * images, so their order matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CImage.h"
#include "ImageTestSupport.h"

using namespace vdr;
using namespace vdr::video;
using imgtest::word16;
using imgtest::word32;

namespace
{
// The caller gets the sole reference and must release it with drop, not delete, because the image
// is reference counted.
CImage* make(ECOLOR_FORMAT f, s32 w, s32 h)
{
    return new (EMH_DEFAULT) CImage(f, core::dimension2d<s32>(w, h));
}
} // namespace

TEST(Image, FormatsAndSizes)
{
    // A mask of 0 means the format lacks that channel: R5G6B5 has no alpha, A8 has no colour.
    struct Case
    {
        ECOLOR_FORMAT format;
        u32 bits;
        u32 red, green, blue, alpha;
    };
    const Case cases[] = {{ECF_A1R5G5B5, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
                          {ECF_R5G6B5, 16, 0xF800, 0x07E0, 0x001F, 0},
                          {ECF_R8G8B8, 24, 0xFF0000, 0xFF00, 0xFF, 0},
                          {ECF_A8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                          {ECF_A8, 8, 0, 0, 0, 0xFF}};
    for (const Case& c : cases) {
        CImage* img = make(c.format, 5, 3);
        EXPECT_EQ(img->getBitsPerPixel(), c.bits);
        EXPECT_EQ(img->getBytesPerPixel(), c.bits / 8);
        // Rows are packed without padding: 5 pixels of 24 bits make a pitch of 15 bytes, and three
        // rows make 45.
        EXPECT_EQ(img->getPitch(), 5 * c.bits / 8);
        EXPECT_EQ(img->getImageDataSizeInBytes(), 15 * c.bits / 8);
        EXPECT_EQ(img->getImageDataSizeInPixels(), 15u);
        EXPECT_EQ(img->getRedMask(), c.red);
        EXPECT_EQ(img->getGreenMask(), c.green);
        EXPECT_EQ(img->getBlueMask(), c.blue);
        EXPECT_EQ(img->getAlphaMask(), c.alpha);
        img->drop();
    }
    EXPECT_EQ(CImage::getBitsPerPixelFromFormat(static_cast<ECOLOR_FORMAT>(9)), 0u);

    // A buffer that would not fit in 32 bits is refused: an empty image.
    CImage* huge = make(ECF_A8R8G8B8, 70000, 70000);
    // 70000 * 70000 * 4 is 19,600,000,000 bytes, so even the size in bytes would wrap in a u32.
    EXPECT_EQ(huge->getDimension(), core::dimension2d<s32>(0, 0));
    EXPECT_EQ(huge->lock(), nullptr);
    EXPECT_EQ(huge->getPixel(0, 0).color, 0u);
    // Nothing is compared afterwards: fill only has to return without writing, since lock gave
    // null.
    huge->fill(SColor(0xFFFFFFFF));
    huge->drop();
}

TEST(Image, PixelExpansionAndReduction)
{
    CImage* a = make(ECF_A1R5G5B5, 2, 2);
    // On a little-endian machine these bytes are the word 0x7FFF: all colour bits set, alpha bit
    // clear. Each channel widens from 31 to 255 and alpha reads 0.
    std::memcpy(a->lock(), "\xFF\x7F", 2);
    EXPECT_EQ(a->getPixel(0, 0).color, 0x00FFFFFFu);
    a->setPixel(1, 0, SColor(0x80FFFFFF));
    EXPECT_EQ(word16(a, 1, 0), 0xFFFF);
    a->setPixel(1, 0, SColor(0x7FFFFFFF));
    EXPECT_EQ(word16(a, 1, 0), 0x7FFF);
    // Outside the image: reads 0, writes are ignored.
    EXPECT_EQ(a->getPixel(2, 0).color, 0u);
    // Row 2 starts just past the end of a two-row buffer, so an unchecked write would go out of
    // bounds.
    a->setPixel(0, 2, SColor(0));
    a->drop();

    CImage* b = make(ECF_R5G6B5, 1, 1);
    std::memcpy(b->lock(), "\xFF\xFF", 2);
    // This format widens by shifting alone, so 31 gives 0xF8 and the 6-bit green 63 gives 0xFC,
    // unlike A1R5G5B5 above. The missing alpha reads as 255.
    EXPECT_EQ(b->getPixel(0, 0).color, 0xFFF8FCF8u);
    b->setPixel(0, 0, SColor(0xFF0400F8));
    // Reduction truncates: red 0x04 >> 3 is 0, and blue 0xF8 >> 3 is 31.
    EXPECT_EQ(word16(b, 0, 0), 0x001F);
    b->drop();

    CImage* c = make(ECF_R8G8B8, 1, 1);
    c->setPixel(0, 0, SColor(0x12345678));
    EXPECT_EQ(std::memcmp(c->lock(), "\x34\x56\x78", 3), 0);
    EXPECT_EQ(c->getPixel(0, 0).color, 0xFF345678u);
    c->drop();

    CImage* d = make(ECF_A8, 1, 1);
    d->setPixel(0, 0, SColor(0x9A345678));
    EXPECT_EQ(d->getPixel(0, 0).color, 0x9A000000u);
    d->drop();
}

TEST(Image, Fill)
{
    CImage* a = make(ECF_A1R5G5B5, 3, 3);
    a->fill(SColor(0xFFFF0000));
    for (u32 y = 0; y < 3; ++y)
        for (u32 x = 0; x < 3; ++x)
            EXPECT_EQ(word16(a, x, y), 0xFC00);
    a->drop();

    CImage* r = make(ECF_R5G6B5, 3, 1);
    r->fill(SColor(0xFF00FF00));
    EXPECT_EQ(word16(r, 2, 0), 0x07E0);
    r->drop();

    CImage* c = make(ECF_R8G8B8, 2, 1);
    std::memset(c->lock(), 0x11, 6);
    c->fill(SColor(0xFFFFFFFF));
    // fill leaves a 24-bit image as it was, so the 0x11 bytes survive. Such images have to be
    // coloured with setPixel.
    EXPECT_EQ(c->getPixel(1, 0).color, 0xFF111111u);
    c->drop();
}

TEST(Image, CopyConvertsOnlySupportedPairs)
{
    CImage* src = make(ECF_R5G6B5, 2, 1);
    src->fill(SColor(0xFFFFFFFF));
    CImage* dst = make(ECF_A8R8G8B8, 2, 1);
    dst->fill(SColor(0x01020304));
    src->copyTo(dst);
    // copyTo has no conversion for this pair and leaves the destination alone, whereas the
    // converting constructor further down clears its new image.
    EXPECT_EQ(word32(dst, 0, 0), 0x01020304u);

    CImage* same = make(ECF_R5G6B5, 2, 1);
    same->fill(SColor(0));
    src->copyTo(same);
    EXPECT_EQ(word16(same, 1, 0), 0xFFFF);

    // 32 to 16 premultiplies: the alpha bit is set from alpha 128 up.
    CImage* argb = make(ECF_A8R8G8B8, 2, 1);
    argb->setPixel(0, 0, SColor(0x80FFFFFF));
    argb->setPixel(1, 0, SColor(0x7FFFFFFF));
    CImage* a16 = new (EMH_DEFAULT) CImage(ECF_A1R5G5B5, argb);
    EXPECT_EQ(word16(a16, 0, 0) & 0x8000, 0x8000);
    // Full white at alpha 0x80 is scaled down to 16 of 31 in each channel; at 0x7F it becomes 15.
    EXPECT_EQ(word16(a16, 0, 0) & 0x7FFF, (16 << 10) | (16 << 5) | 16);
    EXPECT_EQ(word16(a16, 1, 0) & 0x8000, 0);

    // Unsupported pair: the conversion copy is cleared.
    CImage* cleared = new (EMH_DEFAULT) CImage(ECF_R5G6B5, argb);
    EXPECT_EQ(word16(cleared, 0, 0), 0);

    // A null image gives an empty one.
    CImage* empty = new (EMH_DEFAULT) CImage(ECF_A8R8G8B8, static_cast<IImage*>(nullptr));
    EXPECT_EQ(empty->getDimension(), core::dimension2d<s32>(0, 0));

    // 24 to 32 and 16 to 32.
    CImage* rgb = make(ECF_R8G8B8, 1, 1);
    rgb->setPixel(0, 0, SColor(0xFF102030));
    CImage* fromRgb = new (EMH_DEFAULT) CImage(ECF_A8R8G8B8, rgb);
    EXPECT_EQ(word32(fromRgb, 0, 0), 0xFF102030u);
    CImage* from16 = new (EMH_DEFAULT) CImage(ECF_A8R8G8B8, a16);
    // 16 widens to (16 << 3) | (16 >> 2) = 0x84 and 15 to 0x7B, while the alpha bit becomes 0xFF
    // or 0.
    EXPECT_EQ(word32(from16, 0, 0), 0xFF848484u);
    EXPECT_EQ(word32(from16, 1, 0), 0x007B7B7Bu);

    for (IImage* i :
         {static_cast<IImage*>(src), static_cast<IImage*>(dst), static_cast<IImage*>(same), static_cast<IImage*>(argb),
          static_cast<IImage*>(a16), static_cast<IImage*>(cleared), static_cast<IImage*>(empty),
          static_cast<IImage*>(rgb), static_cast<IImage*>(fromRgb), static_cast<IImage*>(from16)})
        i->drop();
}

TEST(Image, CopyClipsToBothImages)
{
    CImage* src = make(ECF_A8R8G8B8, 4, 4);
    // Each pixel carries its own position, x in blue and y in green, so a copied value tells where
    // it came from: 0xFF000302 is source pixel (2, 3).
    for (u32 y = 0; y < 4; ++y)
        for (u32 x = 0; x < 4; ++x)
            src->setPixel(x, y, SColor(0xFF000000 | (y << 8) | x));
    CImage* dst = make(ECF_A8R8G8B8, 3, 3);

    struct Case
    {
        s32 px, py;
        core::rect<s32> source;
        bool clip;
        core::rect<s32> clipRect;
        // Expected destination pixel (1, 1), or 0 when untouched.
        u32 at11;
    };
    // Destination (1, 1) takes source pixel (left + 1 - px, top + 1 - py). With position (-1, -2)
    // that is (2, 3). With the rectangle starting at (-2, -2) it is (-1, -1), so cutting the
    // rectangle must also shift the destination. In the last row position plus size exceeds the
    // s32 range and must not wrap back into the image.
    const Case cases[] = {
        {0, 0, core::rect<s32>(0, 0, 4, 4), false, {}, 0xFF000101},
        {-1, -2, core::rect<s32>(0, 0, 4, 4), false, {}, 0xFF000302},
        {1, 1, core::rect<s32>(2, 1, 3, 2), false, {}, 0xFF000102},
        // Source rectangle reaching outside the source: cut to the source.
        {0, 0, core::rect<s32>(-2, -2, 2, 2), false, {}, 0},
        {0, 0, core::rect<s32>(3, 3, 9, 9), false, {}, 0},
        // A clipping rectangle that excludes pixel (1, 1).
        {0, 0, core::rect<s32>(0, 0, 4, 4), true, core::rect<s32>(2, 0, 3, 3), 0},
        // Entirely outside.
        {5, 5, core::rect<s32>(0, 0, 4, 4), false, {}, 0},
        {-100000, 0, core::rect<s32>(0, 0, 4, 4), false, {}, 0},
        {0x7FFFFFF0, 0x7FFFFFF0, core::rect<s32>(0, 0, 0x7FFFFFFF, 0x7FFFFFFF), false, {}, 0},
    };
    for (const Case& c : cases) {
        // Source pixels all have alpha 0xFF, so after this reset a 0 can only mean that nothing
        // was copied.
        dst->fill(SColor(0));
        src->copyTo(dst, core::position2d<s32>(c.px, c.py), c.source, c.clip ? &c.clipRect : nullptr);
        EXPECT_EQ(word32(dst, 1, 1), c.at11) << c.px << "," << c.py;
    }
    src->drop();
    dst->drop();
}

TEST(Image, CopyWithAlpha32)
{
    CImage* src = make(ECF_A8R8G8B8, 3, 1);
    src->setPixel(0, 0, SColor(0x00FFFFFF));
    src->setPixel(1, 0, SColor(0xFF102030));
    src->setPixel(2, 0, SColor(0x80FFFFFF));
    CImage* dst = make(ECF_A8R8G8B8, 3, 1);
    dst->fill(SColor(0x40000000));
    // A white colour must leave the source unmodulated: (0x10 * 0xFF) >> 8 would turn the red of
    // pixel 1 into 0x0F.
    src->copyToWithAlpha(dst, core::position2d<s32>(0, 0), core::rect<s32>(0, 0, 3, 1), SColor(0xFFFFFFFF));
    EXPECT_EQ(word32(dst, 0, 0), 0x40000000u);
    EXPECT_EQ(word32(dst, 1, 0), 0xFF102030u);
    // 255 * 129 / 256 = 128, alpha 0.
    EXPECT_EQ(word32(dst, 2, 0), 0x00808080u);

    // Modulated by a colour: the source becomes (s * c) >> 8 per channel,
    // alpha included.
    dst->fill(SColor(0xFF000000));
    src->copyToWithAlpha(dst, core::position2d<s32>(0, 0), core::rect<s32>(1, 0, 2, 1), SColor(0xFF808080));
    // The alpha is (0xFF * 0xFF) >> 8 = 0xFE and the channels halve, so m is 0xFE081018.
    const u32 m = 0xFE000000u | (((0x10u * 0x80) >> 8) << 16) | (((0x20u * 0x80) >> 8) << 8) | ((0x30u * 0x80) >> 8);
    // Adding the top bit stretches alpha to the range 0 to 256: 0xFE gives 255, 0x80 gives 129,
    // and 0xFF gives 256, which keeps opaque colours exact.
    const u32 f = 0xFE + (0xFE >> 7);
    // Red and blue share one multiplication because the empty byte between them absorbs the
    // product; the masks then drop the fractions. The black destination adds nothing, leaving
    // 0x00070F17.
    const u32 expected = (((m & 0xFF00FF) * f) >> 8 & 0xFF00FF) | (((m & 0xFF00) * f) >> 8 & 0xFF00);
    EXPECT_EQ(word32(dst, 0, 0), expected);
    src->drop();
    dst->drop();
}

TEST(Image, CopyWithAlpha16)
{
    CImage* src = make(ECF_A1R5G5B5, 3, 1);
    CImage* dst = make(ECF_A1R5G5B5, 3, 1);
    u16 s[3] = {0x8001, 0x0400, 0xFFFF};
    std::memcpy(src->lock(), s, 6);
    dst->fill(SColor(0xFF0000FF)); // 0x801F
    src->copyToWithAlpha(dst, core::position2d<s32>(0, 0), core::rect<s32>(0, 0, 3, 1), SColor(0xFFFFFFFF));
    EXPECT_EQ(word16(dst, 0, 0), 0x8001);          // opaque replaces
    EXPECT_EQ(word16(dst, 1, 0), 0x0400 | 0x001F); // transparent ORs, clears alpha
    EXPECT_EQ(word16(dst, 2, 0), 0xFFFF);

    // With a colour: channels (s * c) >> 5, alpha bits ANDed.
    dst->fill(SColor(0));
    // The colour 0x80 reduces to 16 in five bits, and (31 * 16) >> 5 is 15.
    src->copyToWithAlpha(dst, core::position2d<s32>(0, 0), core::rect<s32>(2, 0, 3, 1), SColor(0xFF808080));
    EXPECT_EQ(word16(dst, 0, 0), 0x8000 | (15 << 10) | (15 << 5) | 15);
    src->drop();
    dst->drop();
}

TEST(Image, RectanglesAndLines)
{
    CImage* img = make(ECF_A8R8G8B8, 4, 4);
    img->fill(SColor(0xFF000000));
    img->drawRectangle(core::rect<s32>(1, 1, 3, 3), SColor(0xFFFF0000));
    EXPECT_EQ(word32(img, 1, 1), 0xFFFF0000u);
    // The lower right corner is exclusive, so the rectangle covers pixels 1 and 2 in both
    // directions.
    EXPECT_EQ(word32(img, 3, 3), 0xFF000000u);
    // A translucent colour blends (alpha becomes 0).
    img->drawRectangle(core::rect<s32>(0, 0, 1, 1), SColor(0x80FFFFFF));
    EXPECT_EQ(word32(img, 0, 0), 0x00808080u);

    img->fill(SColor(0));
    // Clipping must keep the slope: the visible part still has to hit the exact diagonal.
    img->drawLine(core::position2d<s32>(-10, -10), core::position2d<s32>(10, 10), SColor(0xFFFFFFFF));
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(word32(img, i, i), 0xFFFFFFFFu);
    EXPECT_EQ(word32(img, 1, 0), 0u);
    // Both ends beyond the same edge: dropped.
    img->drawLine(core::position2d<s32>(-5, 0), core::position2d<s32>(-1, 3), SColor(0xFF00FF00));
    // The y range 0 to 3 lies inside the image, so x alone rules this line out.
    EXPECT_EQ(word32(img, 0, 3), 0u);
    img->drop();

    CImage* a16 = make(ECF_A1R5G5B5, 3, 1);
    a16->fill(SColor(0));
    a16->drawLine(core::position2d<s32>(0, 0), core::position2d<s32>(2, 0), SColor(0xFFFF0000));
    EXPECT_EQ(word16(a16, 2, 0), 0xFC00);
    a16->drop();
}

TEST(Image, ScaledCopies)
{
    CImage* src = make(ECF_A8R8G8B8, 2, 2);
    src->setPixel(0, 0, SColor(0xFF0000FF));
    src->setPixel(1, 0, SColor(0xFF00FF00));
    src->setPixel(0, 1, SColor(0xFFFF0000));
    src->setPixel(1, 1, SColor(0xFFFFFFFF));

    // Same format and size with a larger pitch: each row's tail is zero.
    std::vector<u8> buffer(2 * 12, 0xEE);
    // Each 12-byte row holds 8 bytes of pixels and a tail of 4. The 0xEE filling shows whether the
    // tail was really written.
    src->copyToScaling(buffer.data(), 2, 2, ECF_A8R8G8B8, 12);
    EXPECT_EQ(buffer[8], 0);
    EXPECT_EQ(buffer[11], 0);
    EXPECT_EQ(buffer[12 + 4], 0xFF);

    // Nearest-pixel scaling with conversion.
    CImage* big = make(ECF_R8G8B8, 4, 4);
    // Doubling the size turns each source pixel into a 2 by 2 block, so (2, 1) comes from source
    // (1, 0).
    src->copyToScaling(big);
    EXPECT_EQ(big->getPixel(1, 1).color, 0xFF0000FFu);
    EXPECT_EQ(big->getPixel(2, 1).color, 0xFF00FF00u);
    EXPECT_EQ(big->getPixel(3, 3).color, 0xFFFFFFFFu);
    EXPECT_EQ(big->getPixel(0, 2).color, 0xFFFF0000u);
    big->drop();

    // Box filter: a 3 by 3 box (area 9) divides by 8.
    CImage* grey = make(ECF_A8R8G8B8, 3, 3);
    grey->fill(SColor(0x08080808));
    CImage* one = make(ECF_A8R8G8B8, 1, 1);
    grey->copyToScalingBoxFilter(one, 0);
    // Nine times 8 is 72, and 72 / 8 is 9, so the result is slightly brighter than the source,
    // alpha included.
    EXPECT_EQ(word32(one, 0, 0), 0x09090909u);
    grey->copyToScalingBoxFilter(one, -20);
    // A bias of -20 would take 9 below zero; the channels stop at 0 instead of wrapping.
    EXPECT_EQ(word32(one, 0, 0), 0u);
    grey->drop();
    one->drop();
    src->drop();
}

TEST(Image, ConstructorsCopyOrAdopt)
{
    u8* owned = new (EMH_DEFAULT) u8[4];
    std::memcpy(owned, "\x01\x02\x03\x04", 4);
    // The first flag uses the given buffer in place and the second lets the image delete it, so
    // the buffer has to come from the heap.
    CImage* adopted = new (EMH_DEFAULT) CImage(ECF_A8R8G8B8, core::dimension2d<s32>(1, 1), owned, true, true);
    EXPECT_EQ(adopted->lock(), owned);

    u8 local[6] = {1, 2, 3, 4, 5, 6};
    CImage* copied = new (EMH_DEFAULT) CImage(ECF_R8G8B8, core::dimension2d<s32>(2, 1), local, false, true);
    EXPECT_NE(copied->lock(), local);
    EXPECT_EQ(copied->getPixel(1, 0).color, 0xFF040506u);

    // Used in place but not deleted: the array stays the caller's and must outlive the image.
    CImage* borrowed = new (EMH_DEFAULT) CImage(ECF_R8G8B8, core::dimension2d<s32>(2, 1), local, true, false);
    EXPECT_EQ(borrowed->lock(), local);

    // A part of another image; what lies outside it is cleared.
    CImage* part = new (EMH_DEFAULT) CImage(copied, core::position2d<s32>(1, 0), core::dimension2d<s32>(2, 1));
    EXPECT_EQ(part->getColorFormat(), ECF_R8G8B8);
    EXPECT_EQ(part->getPixel(0, 0).color, 0xFF040506u);
    // Cleared bytes read as opaque black, because a 24-bit pixel has no alpha to hold 0.
    EXPECT_EQ(part->getPixel(1, 0).color, 0xFF000000u);

    adopted->drop();
    copied->drop();
    borrowed->drop();
    part->drop();
}
