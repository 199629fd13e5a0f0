#ifndef KXSWF_IMAGE_H_INCLUDED
#define KXSWF_IMAGE_H_INCLUDED

#include <cstdint>

namespace kxswf
{
class kx_file;

//! A pixel image: rows of `pitch` bytes, row 0 first, owned by the image.
class image_base
{
public:
    enum id_image
    {
        RGB = 1,
        RGBA = 2,
        ALPHA = 3
    };

    image_base(id_image type, int32_t width, int32_t height, int32_t pitch);
    virtual ~image_base();

    id_image m_type;
    uint8_t* m_data;
    int32_t m_width;
    int32_t m_height;
    int32_t m_pitch;

private:
    image_base(const image_base&) = delete;
    image_base& operator=(const image_base&) = delete;
};

//! Red, green, blue; rows padded to a multiple of 4 bytes.
class image_rgb : public image_base
{
public:
    image_rgb(int32_t width, int32_t height);
};

//! Red, green, blue, alpha.
class image_rgba : public image_base
{
public:
    image_rgba(int32_t width, int32_t height);

    //! No bounds check.
    void set_pixel(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
};

//! One alpha byte per pixel.
class image_alpha : public image_base
{
public:
    image_alpha(int32_t width, int32_t height);

    //! No bounds check.
    void set_pixel(int32_t x, int32_t y, uint8_t a);

    //! Hash over the width, the height and the pixels of each row (the row
    //! padding is not part of it).
    uint32_t compute_hash() const;
    //! Equal sizes and equal pixels, whatever the pitch.
    bool operator==(const image_alpha& other) const;
};

// The pixel bytes are not cleared.
image_rgb* create_rgb(int32_t width, int32_t height);
image_rgba* create_rgba(int32_t width, int32_t height);
image_alpha* create_alpha(int32_t width, int32_t height);

//! Start of row y; no bounds check.
uint8_t* scanline(image_base* image, int32_t y);
const uint8_t* scanline(const image_base* image, int32_t y);

//! Halves the image in place for the next mip level: each new size is half
//! the old one (at least 1), and each new pixel is the truncated mean of the
//! old pixels under it (2 x 2 for even sizes, up to 3 x 3 along an odd size).
void make_next_miplevel(image_rgb* image);
void make_next_miplevel(image_rgba* image);

//! Writes an uncompressed 32-bit TGA: rows from row 0, marked as starting at
//! the top left, pixels as blue, green, red, alpha as the format stores them.
void write_tga(kx_file* out, const image_rgba* image);
} // namespace kxswf

#endif
