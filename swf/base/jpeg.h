#ifndef KXSWF_JPEG_H_INCLUDED
#define KXSWF_JPEG_H_INCLUDED

#include <cstdint>

namespace kxswf
{
class kx_file;
class image_rgb;
class image_rgba;

namespace jpeg
{
//! A JPEG decoder as the image readers drive it. This build has no decoder:
//! the creation functions return null.
class input
{
public:
    virtual ~input() {}

    virtual void start_image() = 0;
    virtual void finish_image() = 0;
    virtual int32_t get_width() const = 0;
    virtual int32_t get_height() const = 0;
    //! Fills one row of get_width() RGB pixels, rows in order.
    virtual void read_scanline(uint8_t* rgb_row) = 0;

    static input* create(kx_file* in);
    static input* create_swf_jpeg2_header_only(kx_file* in);
};

//! A JPEG encoder; this build has none: create returns null.
class output
{
public:
    virtual ~output() {}

    virtual void write_scanline(const uint8_t* rgb_row) = 0;

    static output* create(kx_file* out, int32_t width, int32_t height, int32_t quality);
};
} // namespace jpeg

// Every reader returns null: movies' JPEG bitmaps have no pixels here.
image_rgb* read_jpeg(kx_file* in);
image_rgb* read_jpeg(const char* filename);
image_rgb* read_swf_jpeg2(kx_file* in);
image_rgba* read_swf_jpeg3(kx_file* in);

//! Reads one image through a decoder that already holds its tables.
image_rgb* read_swf_jpeg2_with_tables(jpeg::input* j);
} // namespace kxswf

#endif
