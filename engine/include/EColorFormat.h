#ifndef VDR_E_COLOR_FORMAT_H_INCLUDED
#define VDR_E_COLOR_FORMAT_H_INCLUDED

namespace vdr
{
namespace video
{

//! Pixel formats of images, textures and the screen.
enum ECOLOR_FORMAT
{
    //! 16 bits, bit 15 alpha.
    ECF_A1R5G5B5 = 0,
    //! 16 bits, the screen's format.
    ECF_R5G6B5 = 1,
    //! Bytes red, green, blue.
    ECF_R8G8B8 = 2,
    //! The word 0xAARRGGBB.
    ECF_A8R8G8B8 = 3,
    //! One alpha byte.
    ECF_A8 = 4,
    //! What a GL texture of a native file answers for a format images do not
    //! have (compressed, 4-4-4-4, luminance).
    ECF_UNKNOWN = 9
};

} // namespace video
} // namespace vdr

#endif
