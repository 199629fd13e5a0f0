/*
 * Image readers and codec factories that yield null without decoding; the last function alone
 * fills an image, pulling rows from a decoder its caller supplies.
 */
#include "jpeg.h"

#include "image.h"
#include "kx_file.h"

namespace kxswf
{
namespace jpeg
{
input* input::create(kx_file*)
{
    return nullptr;
}

input* input::create_swf_jpeg2_header_only(kx_file*)
{
    return nullptr;
}

output* output::create(kx_file*, int32_t, int32_t, int32_t)
{
    return nullptr;
}
} // namespace jpeg

image_rgb* read_jpeg(kx_file*)
{
    return nullptr;
}

image_rgb* read_jpeg(const char* filename)
{
    kx_file in(filename, "rb");
    in.close();
    return nullptr;
}

image_rgb* read_swf_jpeg2(kx_file*)
{
    return nullptr;
}

image_rgba* read_swf_jpeg3(kx_file*)
{
    return nullptr;
}

image_rgb* read_swf_jpeg2_with_tables(jpeg::input* j)
{
    // The decoder is started before its size is asked for and finished only after the last row; j
    // is not deleted here.
    j->start_image();
    image_rgb* im = create_rgb(j->get_width(), j->get_height());
    for (int32_t y = 0; y < j->get_height(); ++y)
        j->read_scanline(scanline(im, y));
    j->finish_image();
    return im;
}
} // namespace kxswf
