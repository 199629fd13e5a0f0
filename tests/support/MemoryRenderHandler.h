// A recording render handler whose alpha and RGBA bitmaps keep real pixels,
// so that atlases can be written and read back.
#ifndef QBX_TEST_MEMORY_RENDER_HANDLER_H_INCLUDED
#define QBX_TEST_MEMORY_RENDER_HANDLER_H_INCLUDED

#include <cstring>
#include <vector>

#include "RecordingRenderHandler.h"
#include "image.h"

namespace kxswftest
{
//! A bitmap with its own pixel memory, counting its locks and unlocks.
class MemoryBitmap : public kxswf::bitmap_info
{
public:
    MemoryBitmap(int w, int h, int bpp, const unsigned char* data)
        : width(w), height(h), bytes_per_pixel(bpp), pixels(static_cast<size_t>(w) * h * bpp)
    {
        if (data)
            std::memcpy(pixels.data(), data, pixels.size());
    }
    unsigned char* lock() override
    {
        ++locks;
        return pixels.data();
    }
    void unlock() override { ++unlocks; }
    int get_width() const override { return width; }
    int get_height() const override { return height; }

    int width;
    int height;
    int bytes_per_pixel;
    std::vector<unsigned char> pixels;
    int locks = 0;
    int unlocks = 0;
};

class MemoryRenderHandler : public kxswftest::RecordingRenderHandler
{
public:
    kxswf::bitmap_info* create_bitmap_info_alpha(int w, int h, unsigned char* data) override
    {
        calls.push_back("create_bitmap alpha");
        return new (swf::MEMHINT_DEFAULT) MemoryBitmap(w, h, 1, data);
    }
    kxswf::bitmap_info* create_bitmap_info_rgba(kxswf::image_rgba* im) override
    {
        calls.push_back("create_bitmap rgba");
        return new (swf::MEMHINT_DEFAULT) MemoryBitmap(im->m_width, im->m_height, 4, im->m_data);
    }
    void flush() override { calls.push_back("flush"); }
};

} // namespace kxswftest

#endif
