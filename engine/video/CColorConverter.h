#ifndef VDR_C_COLOR_CONVERTER_H_INCLUDED
#define VDR_C_COLOR_CONVERTER_H_INCLUDED

#include "SColor.h"

namespace vdr
{
namespace video
{

//! Static converters between pixel layouts. Block converters turn whole file
//! images into image buffers (flip writes the rows bottom-up; the line
//! padding is skipped after each source row); run converters turn count
//! pixels of one layout into another. A name with R8G8B8 on its 24-bit side
//! means the bytes red, green, blue in memory, B8G8R8 blue, green, red,
//! except where a function says otherwise.
class CColorConverter
{
public:
    //! One bit per pixel, most significant first: set 0xFFFF, clear 0x8000.
    static void convert1BitTo16Bit(const u8* in, s16* out, s32 width, s32 height, s32 linepad = 0, bool flip = false);
    //! Two palette indices per byte, high nibble first; opaque A1R5G5B5.
    static void convert4BitTo16Bit(const u8* in, s16* out, s32 width, s32 height, const s32* palette, s32 linepad = 0,
                                   bool flip = false);
    //! One palette index per byte; opaque A1R5G5B5.
    static void convert8BitTo16Bit(const u8* in, s16* out, s32 width, s32 height, const s32* palette, s32 linepad = 0,
                                   bool flip = false);
    //! Copies 16-bit rows; the padding is rounded down to whole words.
    static void convert16BitTo16Bit(const s16* in, s16* out, s32 width, s32 height, s32 linepad = 0, bool flip = false);
    //! Copies 24-bit rows; bgr swaps the first and third byte of each pixel.
    static void convert24BitTo24Bit(const u8* in, u8* out, s32 width, s32 height, s32 linepad = 0, bool flip = false,
                                    bool bgr = false);
    //! Copies 32-bit rows; the padding is counted in 32-bit words.
    static void convert32BitTo32Bit(const s32* in, s32* out, s32 width, s32 height, s32 linepad, bool flip = false);
    //! Nearest-pixel resize of an A1R5G5B5 image into A8R8G8B8.
    static void convert16bitToA8R8G8B8andResize(const s16* in, s32* out, s32 newWidth, s32 newHeight, s32 currentWidth,
                                                s32 currentHeight);

    //! Bytes blue, green, red (blue first), each v << 3.
    static void convert_A1R5G5B5toR8G8B8(const void* sP, s32 sN, void* dP);
    //! Bytes red, green, blue (red first), each v << 3.
    static void convert_A1R5G5B5toB8G8R8(const void* sP, s32 sN, void* dP);
    static void convert_A1R5G5B5toA8R8G8B8(const void* sP, s32 sN, void* dP);
    static void convert_A1R5G5B5toA1R5G5B5(const void* sP, s32 sN, void* dP);
    static void convert_A1R5G5B5toR5G6B5(const void* sP, s32 sN, void* dP);

    static void convert_A8R8G8B8toR8G8B8(const void* sP, s32 sN, void* dP);
    static void convert_A8R8G8B8toB8G8R8(const void* sP, s32 sN, void* dP);
    static void convert_A8R8G8B8toA8R8G8B8(const void* sP, s32 sN, void* dP);
    static void convert_A8R8G8B8toA1R5G5B5(const void* sP, s32 sN, void* dP);
    static void convert_A8R8G8B8toR5G6B5(const void* sP, s32 sN, void* dP);
    static void convert_A8R8G8B8toR3G3B2(const void* sP, s32 sN, void* dP);

    static void convert_R8G8B8toR8G8B8(const void* sP, s32 sN, void* dP);
    static void convert_R8G8B8toA8R8G8B8(const void* sP, s32 sN, void* dP);
    static void convert_R8G8B8toA1R5G5B5(const void* sP, s32 sN, void* dP);
    static void convert_R8G8B8toR5G6B5(const void* sP, s32 sN, void* dP);

    static void convert_R5G6B5toR5G6B5(const void* sP, s32 sN, void* dP);
    static void convert_R5G6B5toR8G8B8(const void* sP, s32 sN, void* dP);
    static void convert_R5G6B5toB8G8R8(const void* sP, s32 sN, void* dP);
    static void convert_R5G6B5toA8R8G8B8(const void* sP, s32 sN, void* dP);
    static void convert_R5G6B5toA1R5G5B5(const void* sP, s32 sN, void* dP);

    //! Converts between any two of the four colour formats (the 24-bit side
    //! always red, green, blue); pairs with ECF_A8 or unknown values do nothing.
    static void convert_viaFormat(const void* sP, ECOLOR_FORMAT sF, s32 sN, void* dP, ECOLOR_FORMAT dF);
};

} // namespace video
} // namespace vdr

#endif
