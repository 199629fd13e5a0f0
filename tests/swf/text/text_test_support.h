// What the text suite shares: a recording render handler whose alpha and
// RGBA bitmaps keep real pixels, and a fixture with the glyph sources of the
// movie tools (Liberation faces through the tools' font-file rule, 512 x 512
// atlases) over a fresh application folder.
#ifndef QBX_TEXT_TEST_SUPPORT_H_INCLUDED
#define QBX_TEXT_TEST_SUPPORT_H_INCLUDED

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "FontFiles.h"
#include "RecordingRenderHandler.h"
#include "TestAppFolder.h"
#include "image.h"
#include "kxswf_bitmapfont.h"
#include "kxswf_freetype.h"

namespace text_test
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

//! The glyph sources as the tools set them up; everything is closed again
//! afterwards.
class GlyphSources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        swfrun::install_font_files();
        kxswf::create_glyph_provider();
    }
    void TearDown() override
    {
        kxswf::register_bitmap_glyph_provider(nullptr);
        bitmaps.reset();
        kxswf::close_glyph_provider();
        kxswf::close_glyph_texture_cache();
        kxswf::close_bitmap_glyph_texture_cache();
        kxswf::register_fontfile_callback(nullptr);
    }

    void make_atlases(int size = 512)
    {
        kxswf::create_glyph_texture_cache(size, size);
        kxswf::create_bitmap_glyph_texture_cache(size, size);
    }
    void use_bitmap_fonts()
    {
        bitmaps.reset(new kxswf::default_bitmap_glyph_provider());
        kxswf::register_bitmap_glyph_provider(bitmaps.get());
    }
    MemoryBitmap* glyph_atlas_bitmap() const
    {
        return static_cast<MemoryBitmap*>(kxswf::glyph_texture_cache::s_instance->get_bitmap());
    }

    TestAppFolder app;
    MemoryRenderHandler handler;
    std::unique_ptr<kxswf::bitmap_glyph_provider> bitmaps;
};
} // namespace text_test

#endif
