#include "CImageLoaderPNG.h"

#include <cstdlib>

#include <png.h>

#include "CImage.h"
#include "SImageFileHelpers.h"

namespace vdr
{
namespace video
{

using namespace imagefile;

// libpng calls back through these; a library error jumps back to the running
// load or write, so the regions between setjmp and the end of the library
// work hold no object with a destructor.
void png_cpexcept_error(png_structp png_ptr, png_const_charp msg)
{
    os::Printer::log("PNG FATAL ERROR", msg, ELL_ERROR);
    png_longjmp(png_ptr, 1);
}

namespace
{

void user_read_data_fcn(png_structp png_ptr, png_bytep data, png_size_t length)
{
    io::IReadFile* file = static_cast<io::IReadFile*>(png_get_io_ptr(png_ptr));
    if (length > 0x7FFFFFFF || file->read(data, static_cast<u32>(length)) != static_cast<s32>(length))
        png_error(png_ptr, "Read Error");
}

// The library's memory: a request larger than anything the file can stand
// for (a chunk length, a row of a huge width) is refused, and the library
// then fails cleanly instead of allocating gigabytes for a few bytes.
png_voidp png_limited_malloc(png_structp png_ptr, png_alloc_size_t size)
{
    const u64* limit = static_cast<const u64*>(png_get_mem_ptr(png_ptr));
    if (size == 0 || size > *limit)
        return nullptr;
    return std::malloc(size);
}

void png_limited_free(png_structp, png_voidp p)
{
    std::free(p);
}

//! Everything a load has made, for the cleanup after a library error.
struct SPngLoad
{
    png_structp png;
    png_infop info;
    CImage* image;
    png_bytep* rows;
    u64 allocationLimit;
};

void cleanup(SPngLoad& s)
{
    delete[] s.rows;
    s.rows = nullptr;
    if (s.image) {
        s.image->unlock();
        s.image->drop();
        s.image = nullptr;
    }
    png_destroy_read_struct(&s.png, s.info ? &s.info : nullptr, nullptr);
}

// The decoding itself, after the signature, between the jump point and the
// end of the library's work.
CImage* decodePng(io::IReadFile* file, SPngLoad& s)
{
    if (setjmp(png_jmpbuf(s.png))) {
        cleanup(s);
        return nullptr;
    }

    png_set_read_fn(s.png, file, user_read_data_fcn);
    png_set_sig_bytes(s.png, 8);
    png_read_info(s.png, s.info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(s.png, s.info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);

    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(s.png);
    if (bitDepth < 8) {
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_expand_gray_1_2_4_to_8(s.png);
        else
            png_set_packing(s.png);
    }
    if (png_get_valid(s.png, s.info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(s.png);
    if (bitDepth == 16)
        png_set_strip_16(s.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(s.png);
    // Rows with alpha become A8R8G8B8 words 0xAARRGGBB: in memory blue, green,
    // red, alpha on a little-endian machine, alpha first on a big-endian one.
    const bool alphaRows = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(s.png, s.info, PNG_INFO_tRNS);
    if (alphaRows) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        png_set_bgr(s.png);
#else
        png_set_swap_alpha(s.png);
#endif
    }
    // Interlaced files deliver their passes merged into the rows.
    png_set_interlace_handling(s.png);

    png_read_update_info(s.png, s.info);
    png_get_IHDR(s.png, s.info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);

    const ECOLOR_FORMAT format = alphaRows ? ECF_A8R8G8B8 : ECF_R8G8B8;
    const u64 rowBytes = png_get_rowbytes(s.png, s.info);
    // The compressed data cannot be more than the file; anything that would
    // decode to more than deflate can give is refused before the buffer exists.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
        !plausibleExpansion(static_cast<u64>(file->getSize()), (rowBytes + 1) * height)) {
        logError("LOAD PNG: image size does not fit the file\n", file);
        cleanup(s);
        return nullptr;
    }

    s.image =
        new (EMH_DEFAULT) CImage(format, core::dimension2d<s32>(static_cast<s32>(width), static_cast<s32>(height)));
    u8* data = s.image ? static_cast<u8*>(s.image->lock()) : nullptr;
    if (!data || s.image->getPitch() != rowBytes) {
        logError("LOAD PNG: Internal PNG create image struct failure\n", file);
        cleanup(s);
        return nullptr;
    }

    s.rows = new (EMH_DEFAULT) png_bytep[height];
    if (!s.rows) {
        logError("LOAD PNG: Internal PNG create row pointers failure\n", file);
        cleanup(s);
        return nullptr;
    }
    for (png_uint_32 i = 0; i < height; ++i)
        s.rows[i] = data + static_cast<u64>(i) * rowBytes;

    png_read_image(s.png, s.rows);
    png_read_end(s.png, nullptr);

    CImage* image = s.image;
    s.image = nullptr;
    image->unlock();
    cleanup(s);
    return image;
}

} // namespace

bool CImageLoaderPng::isALoadableFileExtension(const c8* fileName) const
{
    return lastExtensionIs(fileName, ".PNG") || lastExtensionIs(fileName, ".png");
}

bool CImageLoaderPng::isALoadableFileFormat(io::IReadFile* file) const
{
    png_byte signature[8];
    return file && readExactly(file, signature, 8) && png_sig_cmp(signature, 0, 8) == 0;
}

IImage* CImageLoaderPng::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;

    png_byte signature[8];
    if (!readExactly(file, signature, 8)) {
        logError("LOAD PNG: can't read file\n", file);
        return nullptr;
    }
    if (png_sig_cmp(signature, 0, 8)) {
        logError("LOAD PNG: not really a png\n", file);
        return nullptr;
    }

    SPngLoad s = {nullptr, nullptr, nullptr, nullptr, 0};
    s.allocationLimit = mostDecodedBytes(static_cast<u64>(file->getSize()));
    // The installed library's own version: libpng 1.6 refuses another's.
    s.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, png_cpexcept_error, nullptr, &s.allocationLimit,
                                     png_limited_malloc, png_limited_free);
    if (!s.png) {
        logError("LOAD PNG: Internal PNG create read struct failure\n", file);
        return nullptr;
    }
    s.info = png_create_info_struct(s.png);
    if (!s.info) {
        logError("LOAD PNG: Internal PNG create info struct failure\n", file);
        png_destroy_read_struct(&s.png, nullptr, nullptr);
        return nullptr;
    }
    return decodePng(file, s);
}

IImageLoader* createImageLoaderPNG()
{
    return new (EMH_DEFAULT) CImageLoaderPng();
}

} // namespace video
} // namespace vdr
