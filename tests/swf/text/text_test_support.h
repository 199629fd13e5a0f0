// What the text suite shares: a fixture with the glyph sources of the
// movie tools (Liberation faces through the tools' font-file rule, 512 x 512
// atlases) over a fresh application folder.
#ifndef QBX_TEXT_TEST_SUPPORT_H_INCLUDED
#define QBX_TEXT_TEST_SUPPORT_H_INCLUDED

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "lib/fontfiles/FontFiles.h"
#include "MemoryRenderHandler.h"
#include "TestAppFolder.h"
#include "image.h"
#include "kxswf_bitmapfont.h"
#include "kxswf_freetype.h"

//! The font the text suites measure against.
inline constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

namespace text_test
{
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
    kxswftest::MemoryBitmap* glyph_atlas_bitmap() const
    {
        return static_cast<kxswftest::MemoryBitmap*>(kxswf::glyph_texture_cache::s_instance->get_bitmap());
    }

    TestAppFolder app;
    kxswftest::MemoryRenderHandler handler;
    std::unique_ptr<kxswf::bitmap_glyph_provider> bitmaps;
};
} // namespace text_test

#endif
