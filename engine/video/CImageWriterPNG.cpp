/*
 * Encodes an image as an 8-bit RGB or RGBA PNG through libpng. writeImage refuses unsuitable
 * images and creates the two libpng structs; encodePng converts the whole image into one packed
 * buffer, points a row table into it and has libpng write it through the file callback. A libpng
 * error jumps back to the setjmp in encodePng, so structs and buffers are recorded in an SPngWrite
 * held by writeImage, and cleanup frees them on each way out of encodePng.
 */
#include "CImageWriterPNG.h"

#include <png.h>

#include "CColorConverter.h"
#include "SImageFileHelpers.h"

namespace vdr
{
namespace video
{

using namespace imagefile;

// Shared with the PNG loader: logs the library's message and jumps back.
void png_cpexcept_error(png_structp png_ptr, png_const_charp msg);

namespace
{

void user_write_data_fcn(png_structp png_ptr, png_bytep data, png_size_t length)
{
    io::IWriteFile* file = static_cast<io::IWriteFile*>(png_get_io_ptr(png_ptr));
    // The length is passed as a u32 and compared as an s32, so longer blocks are refused rather
    // than cut by the casts. A short write counts as an error, and png_error does not return.
    if (length > 0x7FFFFFFF || file->write(data, static_cast<u32>(length)) != static_cast<s32>(length))
        png_error(png_ptr, "Write Error");
}

// The library's own flush would treat the file as a C stream.
void user_flush_data_fcn(png_structp) {}

// Held outside encodePng, since locals changed after its setjmp could not be relied on after a
// jump.
struct SPngWrite
{
    png_structp png;
    png_infop info;
    u8* pixels;
    png_bytep* rows;
};

void cleanup(SPngWrite& s)
{
    delete[] s.rows;
    delete[] s.pixels;
    s.rows = nullptr;
    s.pixels = nullptr;
    png_destroy_write_struct(&s.png, &s.info);
}

bool encodePng(io::IWriteFile* file, IImage* image, SPngWrite& s)
{
    // Must come before the libpng calls below, which may jump here; s.png has to be valid already.
    if (setjmp(png_jmpbuf(s.png))) {
        cleanup(s);
        return false;
    }

    png_set_write_fn(s.png, file, user_write_data_fcn, user_flush_data_fcn);

    const ECOLOR_FORMAT format = image->getColorFormat();
    // A1R5G5B5 is widened to 32-bit words, so both formats with alpha take four bytes per pixel
    // and the others three.
    const bool alpha = format == ECF_A1R5G5B5 || format == ECF_A8R8G8B8;
    const core::dimension2d<s32>& size = image->getDimension();
    png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(size.Width), static_cast<png_uint_32>(size.Height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

    const u64 lineWidth = static_cast<u64>(size.Width) * (alpha ? 4 : 3);
    const u64 total = lineWidth * static_cast<u64>(size.Height);
    s.pixels = total ? new (EMH_DEFAULT) u8[total] : nullptr;
    if (!s.pixels) {
        os::Printer::log("PNGWriter: Internal PNG create image failure\n", file->getFileName(), ELL_ERROR);
        cleanup(s);
        return false;
    }

    const void* data = image->lock();
    if (!data) {
        image->unlock();
        cleanup(s);
        return false;
    }
    // The product fits an s32 because writeImage refuses more than 0x7FFFFFFF pixels. The
    // converters take the image as one run of pixels, so its rows must follow each other without
    // padding.
    const s32 count = size.Width * size.Height;
    switch (format) {
    case ECF_A1R5G5B5:
        CColorConverter::convert_A1R5G5B5toA8R8G8B8(data, count, s.pixels);
        break;
    case ECF_R5G6B5:
        CColorConverter::convert_R5G6B5toR8G8B8(data, count, s.pixels);
        break;
    case ECF_R8G8B8:
        CColorConverter::convert_R8G8B8toR8G8B8(data, count, s.pixels);
        break;
    default:
        CColorConverter::convert_A8R8G8B8toA8R8G8B8(data, count, s.pixels);
        break;
    }
    image->unlock();

    s.rows = new (EMH_DEFAULT) png_bytep[static_cast<size_t>(size.Height)];
    if (!s.rows) {
        os::Printer::log("PNGWriter: Internal PNG create row pointers failure\n", file->getFileName(), ELL_ERROR);
        cleanup(s);
        return false;
    }
    // For RGB at width 5, row 2 starts at byte 30. The entries point into s.pixels, so both arrays
    // must live until png_write_png returns.
    for (s32 i = 0; i < size.Height; ++i)
        s.rows[i] = s.pixels + static_cast<u64>(i) * lineWidth;

    png_set_rows(s.png, s.info, s.rows);
    // The words 0xAARRGGBB lie in memory as blue, green, red, alpha.
    png_write_png(s.png, s.info, alpha ? PNG_TRANSFORM_BGR : PNG_TRANSFORM_IDENTITY, nullptr);

    cleanup(s);
    return true;
}

} // namespace

bool CImageWriterPNG::isAWriteableFileExtension(const c8* fileName) const
{
    return nameContains(fileName, ".png") || nameContains(fileName, ".PNG");
}

bool CImageWriterPNG::writeImage(io::IWriteFile* file, IImage* image, u32) const
{
    if (!file || !image)
        return false;
    if (!isColorFormat(image->getColorFormat()))
        return false;
    const core::dimension2d<s32>& size = image->getDimension();
    // PNG allows no empty image, and encodePng counts the pixels in an s32.
    if (size.Width <= 0 || size.Height <= 0 ||
        static_cast<u64>(size.Width) * static_cast<u64>(size.Height) > 0x7FFFFFFF)
        return false;

    SPngWrite s = {nullptr, nullptr, nullptr, nullptr};
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_cpexcept_error, nullptr);
    if (!s.png) {
        os::Printer::log("PNGWriter: Internal PNG create write struct failure\n", file->getFileName(), ELL_ERROR);
        return false;
    }
    s.info = png_create_info_struct(s.png);
    if (!s.info) {
        os::Printer::log("PNGWriter: Internal PNG create info struct failure\n", file->getFileName(), ELL_ERROR);
        // Only the write struct exists so far, so it is destroyed directly.
        png_destroy_write_struct(&s.png, nullptr);
        return false;
    }
    return encodePng(file, image, s);
}

IImageWriter* createImageWriterPNG()
{
    return new (EMH_DEFAULT) CImageWriterPNG();
}

} // namespace video
} // namespace vdr
