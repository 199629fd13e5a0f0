/*
 * Holds pixel images of 3, 4 or 1 bytes per pixel and hashes, compares, halves and saves them. A
 * constructor fixes the pitch and allocates height * pitch bytes, and rows are found through
 * m_pitch from then on. Halving rewrites the pixels, sizes and pitch inside the same buffer, so
 * the allocation keeps its first size and pointers from scanline no longer match the rows.
 */
#include "image.h"

#include "kx_alloc.h"
#include "kx_file.h"

namespace kxswf
{
namespace
{
// Rounds the row size up to a multiple of 4: a width of 5 needs 15 bytes and gets 16, a width of 4
// needs 12 and gets 12.
int32_t rgb_pitch(int32_t width)
{
    return (width * 3 + 3) & ~3;
}

// h = (h * 33) ^ byte over the bytes from last to first.
uint32_t bytes_hash(const uint8_t* bytes, int32_t count, uint32_t seed)
{
    uint32_t h = seed;
    for (int32_t i = count; i-- > 0;)
        h = (h * 33) ^ bytes[i];
    return h;
}

// Splits the value by shifts, low byte first, so the hash does not depend on the byte order of the
// machine.
uint32_t int_hash(int32_t value, uint32_t seed)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t le[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 24)};
    return bytes_hash(le, 4, seed);
}

int32_t halved(int32_t size)
{
    return size / 2 > 1 ? size / 2 : 1;
}

// Box filter over whole pixels: output column x takes the source columns
// [x * w / nw, (x + 1) * w / nw), which are 2 for an even size and 2 or 3
// along an odd one. Output pixels are written over the input in raster
// order; every read lies at or after the pixel being written.
void halve(image_base* image, int32_t bytes_per_pixel, int32_t new_pitch)
{
    const int32_t w = image->m_width;
    const int32_t h = image->m_height;
    const int32_t nw = halved(w);
    const int32_t nh = halved(h);
    uint8_t* data = image->m_data;
    if (data && w > 0 && h > 0) {
        for (int32_t y = 0; y < nh; ++y) {
            // The end of one band is the start of the next, so the bands cover the input without
            // gap or overlap: 5 rows halve to [0, 2) and [2, 5). The product is taken in 64 bits
            // so that it cannot overflow.
            const int32_t y0 = static_cast<int32_t>(static_cast<int64_t>(y) * h / nh);
            const int32_t y1 = static_cast<int32_t>(static_cast<int64_t>(y + 1) * h / nh);
            for (int32_t x = 0; x < nw; ++x) {
                const int32_t x0 = static_cast<int32_t>(static_cast<int64_t>(x) * w / nw);
                const int32_t x1 = static_cast<int32_t>(static_cast<int64_t>(x + 1) * w / nw);
                // The whole block is summed before its output pixel is written, because that pixel
                // may lie on top of the block; the very first one does.
                uint32_t sum[4] = {0, 0, 0, 0};
                for (int32_t sy = y0; sy < y1; ++sy) {
                    // Reads step by the old pitch while writes step by new_pitch, so m_pitch must
                    // not change before the loops end.
                    const uint8_t* row = data + static_cast<int64_t>(sy) * image->m_pitch;
                    for (int32_t sx = x0; sx < x1; ++sx)
                        for (int32_t c = 0; c < bytes_per_pixel; ++c)
                            sum[c] += row[sx * bytes_per_pixel + c];
                }
                // Never 0, since the new sizes do not exceed the old ones and each band holds at
                // least one row and one column.
                const uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
                uint8_t* out = data + static_cast<int64_t>(y) * new_pitch + x * bytes_per_pixel;
                for (int32_t c = 0; c < bytes_per_pixel; ++c)
                    out[c] = static_cast<uint8_t>(sum[c] / count);
            }
        }
    }
    image->m_width = nw;
    image->m_height = nh;
    image->m_pitch = new_pitch;
}
} // namespace

// An image without area keeps a null m_data, which the destructor's delete[] accepts.
image_base::image_base(id_image type, int32_t width, int32_t height, int32_t pitch)
    : m_type(type), m_data(nullptr), m_width(width), m_height(height), m_pitch(pitch)
{
    const int64_t bytes = static_cast<int64_t>(height) * pitch;
    if (bytes > 0)
        m_data = new (swf::MEMHINT_DEFAULT) uint8_t[static_cast<std::size_t>(bytes)];
}

image_base::~image_base()
{
    delete[] m_data;
}

image_rgb::image_rgb(int32_t width, int32_t height) : image_base(RGB, width, height, rgb_pitch(width)) {}

image_rgba::image_rgba(int32_t width, int32_t height) : image_base(RGBA, width, height, width * 4) {}

void image_rgba::set_pixel(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    uint8_t* p = scanline(this, y) + x * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

image_alpha::image_alpha(int32_t width, int32_t height) : image_base(ALPHA, width, height, width) {}

void image_alpha::set_pixel(int32_t x, int32_t y, uint8_t a)
{
    scanline(this, y)[x] = a;
}

// Each row's hash seeds the next one. Images that are equal under operator== hash equally, since
// both look at the two sizes and at m_width bytes of each row.
uint32_t image_alpha::compute_hash() const
{
    uint32_t h = int_hash(m_width, 5381);
    h = int_hash(m_height, h);
    for (int32_t y = 0; y < m_height; ++y)
        h = bytes_hash(scanline(this, y), m_width, h);
    return h;
}

bool image_alpha::operator==(const image_alpha& other) const
{
    if (m_width != other.m_width || m_height != other.m_height)
        return false;
    // The sizes match by now, so y and x are in range for both images; each side finds its rows by
    // its own pitch.
    for (int32_t y = 0; y < m_height; ++y) {
        const uint8_t* a = scanline(this, y);
        const uint8_t* b = scanline(&other, y);
        for (int32_t x = 0; x < m_width; ++x)
            if (a[x] != b[x])
                return false;
    }
    return true;
}

// Nothing here keeps the pointer, so the caller owns the new image; the same holds for the other
// two create functions.
image_rgb* create_rgb(int32_t width, int32_t height)
{
    return new (swf::MEMHINT_DEFAULT) image_rgb(width, height);
}

image_rgba* create_rgba(int32_t width, int32_t height)
{
    return new (swf::MEMHINT_DEFAULT) image_rgba(width, height);
}

image_alpha* create_alpha(int32_t width, int32_t height)
{
    return new (swf::MEMHINT_DEFAULT) image_alpha(width, height);
}

uint8_t* scanline(image_base* image, int32_t y)
{
    return image->m_data + static_cast<int64_t>(y) * image->m_pitch;
}

const uint8_t* scanline(const image_base* image, int32_t y)
{
    return image->m_data + static_cast<int64_t>(y) * image->m_pitch;
}

// The new pitch is worked out from the old width before halve changes it: a width of 10 becomes 5,
// with rows of 16 bytes.
void make_next_miplevel(image_rgb* image)
{
    halve(image, 3, rgb_pitch(halved(image->m_width)));
}

void make_next_miplevel(image_rgba* image)
{
    halve(image, 4, halved(image->m_width) * 4);
}

void write_tga(kx_file* out, const image_rgba* image)
{
    out->write_byte(0); // ID length
    out->write_byte(0); // no colour map
    out->write_byte(2); // uncompressed true colour
    out->write_le16(0); // colour-map start, length, entry size
    out->write_le16(0);
    out->write_byte(0);
    out->write_le16(0); // x, y origin
    out->write_le16(0);
    // The header stores each size in 16 bits, so it describes the pixels that follow only for
    // sizes up to 65535.
    out->write_le16(static_cast<uint16_t>(image->m_width));
    out->write_le16(static_cast<uint16_t>(image->m_height));
    out->write_byte(32);
    // Top-left origin, 8 alpha bits: row 0 is the top row in every reader.
    out->write_byte(0x28);
    for (int32_t y = 0; y < image->m_height; ++y) {
        const uint8_t* row = scanline(image, y);
        for (int32_t x = 0; x < image->m_width; ++x) {
            const uint8_t* p = row + x * 4;
            out->write_byte(p[2]);
            out->write_byte(p[1]);
            out->write_byte(p[0]);
            out->write_byte(p[3]);
        }
    }
}
} // namespace kxswf
