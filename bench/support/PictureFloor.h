// The least a picture costs to decode, whatever reads it: PNG files through
// the image library itself, true-colour TGA files expanded with plain copies.
// The floors of the loading benchmarks use these.
#ifndef QBX_BENCH_PICTURE_FLOOR_H_INCLUDED
#define QBX_BENCH_PICTURE_FLOOR_H_INCLUDED

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qbxbench
{
//! The size of a decoded picture and whether it kept an alpha channel.
struct Picture
{
    int width = 0, height = 0;
    bool alpha = false;
};

//! The pixels of a PNG file in memory (any contiguous byte container), as 8-bit RGB or RGBA; false when the
//! library refuses the bytes.
template <class Bytes>
inline bool decodePng(const Bytes& bytes, std::vector<unsigned char>& pixels, Picture* picture = nullptr)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return false;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    const bool done = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    if (picture)
        *picture = {static_cast<int>(image.width), static_cast<int>(image.height), alpha};
    png_image_free(&image);
    return done;
}

//! The pixels of a true-colour TGA file (types 2 and 10, 24 or 32 bits), as
//! the file stores them: the packets expanded, nothing converted. False for
//! any other kind or a file too short for its pixels.
template <class Bytes>
inline bool decodeTga(const Bytes& bytes, std::vector<unsigned char>& pixels, Picture* picture = nullptr)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 18 || in[1] != 0 || (in[2] != 2 && in[2] != 10) || (in[16] != 24 && in[16] != 32))
        return false;
    if (picture)
        *picture = {in[12] | in[13] << 8, in[14] | in[15] << 8, in[16] == 32};
    const size_t pixel = in[16] / 8;
    const size_t total = static_cast<size_t>(in[12] | in[13] << 8) * static_cast<size_t>(in[14] | in[15] << 8) * pixel;
    size_t at = 18 + in[0];
    pixels.resize(total);
    if (in[2] == 2) {
        if (size < at || size - at < total)
            return false;
        std::memcpy(pixels.data(), in + at, total);
        return true;
    }
    size_t written = 0;
    while (written < total) {
        if (at >= size)
            return false;
        const unsigned chunk = in[at++];
        const size_t bytesOut = std::min(static_cast<size_t>(chunk & 0x7F) + 1, (total - written) / pixel) * pixel;
        if (chunk < 128) {
            if (size - at < bytesOut)
                return false;
            std::memcpy(pixels.data() + written, in + at, bytesOut);
            at += bytesOut;
        } else {
            if (size - at < pixel)
                return false;
            // One pixel, then the run doubled.
            unsigned char* run = pixels.data() + written;
            size_t filled = std::min(bytesOut, pixel);
            std::memcpy(run, in + at, filled);
            while (filled < bytesOut) {
                const size_t n = std::min(filled, bytesOut - filled);
                std::memcpy(run + filled, run, n);
                filled += n;
            }
            at += pixel;
        }
        written += bytesOut;
        if (bytesOut == 0)
            break;
    }
    return written == total;
}

} // namespace qbxbench

#endif
