/*
 * Feeds hand-made pixel rows to the static colour converters and compares the results bit by bit.
 * The tests share no state. They cover whole images with row padding and flipping, then runs of
 * single pixels, then the converter chosen by a pair of formats, and last the conversion that also
 * resizes. Expected values for packed formats are written as little-endian words, so the lowest
 * byte of a literal is the first byte in memory.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "CColorConverter.h"

using namespace vdr;
using namespace vdr::video;

TEST(ColorConverter, OneAndFourBitRows)
{
    // Width 3: the bits 1, 0, 1 of each row's byte, the rest skipped.
    const u8 bits[2] = {0xA0, 0x40};
    s16 out[6];
    CColorConverter::convert1BitTo16Bit(bits, out, 3, 2, 0, false);
    EXPECT_EQ(u16(out[0]), 0xFFFF);
    EXPECT_EQ(u16(out[1]), 0x8000);
    EXPECT_EQ(u16(out[2]), 0xFFFF);
    // 0x40 is 010 in its top three bits. Row two starts at a fresh byte, so the five unread bits
    // of 0xA0 must not leak into it. A clear bit gives 0x8000, opaque black.
    EXPECT_EQ(u16(out[3]), 0x8000);
    EXPECT_EQ(u16(out[4]), 0xFFFF);

    // Flip writes the first source row last.
    CColorConverter::convert1BitTo16Bit(bits, out, 3, 2, 0, true);
    EXPECT_EQ(u16(out[3]), 0xFFFF);
    EXPECT_EQ(u16(out[4]), 0x8000);
    EXPECT_EQ(u16(out[1]), 0xFFFF);

    // Width 3 at 4 bits: high and low nibble of the first byte, high nibble
    // of the second, then the rest of the second byte and one byte of padding
    // are skipped.
    s32 palette[16] = {};
    // Entry i holds 8 * i in each colour channel, and dropping three bits for the 5-bit format
    // gives back i, so an output pixel shows directly which entry was read.
    for (int i = 0; i < 16; ++i)
        palette[i] = static_cast<s32>(0x00080808u * i);
    palette[5] = 0x00123456; // alpha byte 0, still opaque
    // Row one reads 1, 2, 3 and skips the F, row two reads 4, 5, 6 and skips the 0; the EE bytes
    // are padding. Index 5 hits the entry with alpha 0, which must still come out with the top bit
    // set.
    const u8 nibbles[6] = {0x12, 0x3F, 0xEE, 0x45, 0x60, 0xEE};
    CColorConverter::convert4BitTo16Bit(nibbles, out, 3, 2, palette, 1, false);
    EXPECT_EQ(u16(out[0]), 0x8000 | (1 << 10) | (1 << 5) | 1);
    EXPECT_EQ(u16(out[1]), 0x8000 | (2 << 10) | (2 << 5) | 2);
    EXPECT_EQ(u16(out[2]), 0x8000 | (3 << 10) | (3 << 5) | 3);
    EXPECT_EQ(u16(out[3]), 0x8000 | (4 << 10) | (4 << 5) | 4);
    EXPECT_EQ(u16(out[4]), 0x8000 | (0x12 >> 3 << 10) | (0x34 >> 3 << 5) | (0x56 >> 3));
    EXPECT_EQ(u16(out[5]), 0x8000 | (6 << 10) | (6 << 5) | 6);
}

TEST(ColorConverter, BlockCopiesWithPaddingAndFlip)
{
    // Two rows of two 16-bit pixels with 3 bytes of padding (rounded to 2).
    const s16 in16[6] = {1, 2, 99, 3, 4, 99};
    s16 out16[4];
    // Three bytes of padding count as one 16-bit unit, which steps over each 99. Flipped, the rows
    // come out as 3, 4, 1, 2.
    CColorConverter::convert16BitTo16Bit(in16, out16, 2, 2, 3, true);
    EXPECT_EQ(out16[0], 3);
    EXPECT_EQ(out16[1], 4);
    EXPECT_EQ(out16[2], 1);

    const u8 in24[8] = {1, 2, 3, 9, 4, 5, 6, 9};
    u8 out24[6];
    // The last argument swaps the first and third byte of each pixel, while the row order stays.
    CColorConverter::convert24BitTo24Bit(in24, out24, 1, 2, 1, false, true);
    const u8 swapped[6] = {3, 2, 1, 6, 5, 4};
    EXPECT_EQ(std::memcmp(out24, swapped, 6), 0);

    // 32-bit padding counts words.
    const s32 in32[4] = {7, 0, 8, 0};
    s32 out32[2];
    CColorConverter::convert32BitTo32Bit(in32, out32, 1, 2, 1, false);
    EXPECT_EQ(out32[1], 8);
}

TEST(ColorConverter, PixelRuns)
{
    struct Case
    {
        void (*fn)(const void*, s32, void*);
        u32 in;
        u32 inBytes;
        u32 out;
        u32 outBytes;
    };
    // Narrowing cuts low bits and takes the alpha bit from the top bit of alpha, so 0x80 sets it
    // and 0x7F does not. Widening shifts without filling the low bits: 31 becomes 0xF8, not 0xFF,
    // and a 5-bit green put into six bits leaves the lowest one 0, hence 0xFFDF.
    const Case cases[] = {
        {CColorConverter::convert_A8R8G8B8toA1R5G5B5, 0x80FF0000, 4, 0xFC00, 2},
        {CColorConverter::convert_A8R8G8B8toA1R5G5B5, 0x7FFF0000, 4, 0x7C00, 2},
        {CColorConverter::convert_A8R8G8B8toR5G6B5, 0x00FF8040, 4, 0xFC08, 2},
        {CColorConverter::convert_A8R8G8B8toR3G3B2, 0x00E0E0C0, 4, 0xFF, 1},
        {CColorConverter::convert_A8R8G8B8toR8G8B8, 0x00102030, 4, 0x302010, 3},
        {CColorConverter::convert_A8R8G8B8toB8G8R8, 0x00102030, 4, 0x102030, 3},
        {CColorConverter::convert_A1R5G5B5toA8R8G8B8, 0x7FFF, 2, 0x00FFFFFF, 4},
        {CColorConverter::convert_A1R5G5B5toR5G6B5, 0xFFFF, 2, 0xFFDF, 2},
        {CColorConverter::convert_A1R5G5B5toR8G8B8, 0x7C01, 2, 0xF80008, 3}, // blue first
        {CColorConverter::convert_A1R5G5B5toB8G8R8, 0x7C01, 2, 0x0800F8, 3}, // red first
        {CColorConverter::convert_R5G6B5toA8R8G8B8, 0xFFFF, 2, 0xFFF8FCF8, 4},
        {CColorConverter::convert_R5G6B5toA1R5G5B5, 0xFFFF, 2, 0xFFFF, 2},
        {CColorConverter::convert_R5G6B5toR8G8B8, 0xF81F, 2, 0xF800F8, 3},
        {CColorConverter::convert_R5G6B5toB8G8R8, 0x001F, 2, 0x0000F8, 3},
        {CColorConverter::convert_R8G8B8toA8R8G8B8, 0x302010, 3, 0xFF102030, 4},
        {CColorConverter::convert_R8G8B8toA1R5G5B5, 0x0000FF, 3, 0xFC00, 2},
        {CColorConverter::convert_R8G8B8toR5G6B5, 0x0000FF, 3, 0xF800, 2},
    };
    for (const Case& c : cases) {
        // The 0xEE filler shows a write past the converted pixel. got starts at 0, so bytes beyond
        // outBytes compare as zero.
        u8 in[4], out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        std::memcpy(in, &c.in, 4);
        c.fn(in, 1, out);
        u32 got = 0;
        std::memcpy(&got, out, c.outBytes);
        EXPECT_EQ(got, c.out) << std::hex << c.in;
        if (c.outBytes < 4) {
            EXPECT_EQ(out[c.outBytes], 0xEE) << "wrote past one pixel";
        }
    }
}

TEST(ColorConverter, ViaFormat)
{
    const u16 white565 = 0xFFFF;
    u8 rgb[3] = {};
    CColorConverter::convert_viaFormat(&white565, ECF_R5G6B5, 1, rgb, ECF_R8G8B8);
    EXPECT_EQ(rgb[0], 0xF8);
    EXPECT_EQ(rgb[1], 0xFC);
    EXPECT_EQ(rgb[2], 0xF8);

    // A1R5G5B5 to R8G8B8 writes red first here too.
    const u16 red = 0xFC00;
    CColorConverter::convert_viaFormat(&red, ECF_A1R5G5B5, 1, rgb, ECF_R8G8B8);
    EXPECT_EQ(rgb[0], 0xF8);
    EXPECT_EQ(rgb[2], 0x00);

    u8 untouched[4] = {1, 2, 3, 4};
    // With A8 as target or source there is no conversion, and the destination keeps its old bytes.
    CColorConverter::convert_viaFormat(&white565, ECF_R5G6B5, 1, untouched, ECF_A8);
    CColorConverter::convert_viaFormat(&white565, ECF_A8, 1, untouched, ECF_R8G8B8);
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(untouched[3], 4);
}

TEST(ColorConverter, ResizeToA8R8G8B8)
{
    const s16 in[4] = {s16(0xFC00), s16(0x03E0), s16(0x001F), s16(0x7FFF)};
    s32 out[16];
    // The output size comes before the input size. Doubling 2 x 2 to 4 x 4 must bring the four
    // source pixels to the corners 0, 3, 12 and 15; a set alpha bit widens to 0xFF and a clear one
    // to 0.
    CColorConverter::convert16bitToA8R8G8B8andResize(in, out, 4, 4, 2, 2);
    EXPECT_EQ(u32(out[0]), 0xFFF80000u);
    EXPECT_EQ(u32(out[3]), 0x0000F800u);
    EXPECT_EQ(u32(out[12]), 0x000000F8u);
    EXPECT_EQ(u32(out[15]), 0x00F8F8F8u);
}
