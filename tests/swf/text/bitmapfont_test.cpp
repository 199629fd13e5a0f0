/*
 * Writes bitmap font files into the application folder and checks the glyphs, metrics and atlas
 * pixels that the font entity makes of them. The fixture registers a callback that leads the name
 * Batang to one fixed file, so each test replaces that file and then fetches the entity by name.
 * The file must be in place before a glyph is first asked for, and a test that replaces it again
 * must clear the entities. Content comes from the font tool, from the encoder, or from encoded
 * bytes altered by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "lib/fntwriter/FntWriter.h"
#include "text_test_support.h"

using namespace kxswf;

// The font writer refuses the cells the player would not read.
static_assert(fnt::MAX_CELL_SIDE == default_bitmap_font_entity::MAX_CELL_SIDE,
              "the writer's largest cell is the reader's");

namespace
{

// "Batang" (any case, any style) is the bitmap font "batang.fnt" of the
// application folder, as in the game; other names have no file.
bool batang_file(const char* name, bool, bool, char* out, int size)
{
    // Bold and italic are ignored, so all styles share one file even though the provider keeps
    // separate entries for them.
    if (kx_string::stricmp(name, "Batang") != 0)
        return false;
    std::snprintf(out, static_cast<size_t>(size), "batang.fnt");
    return true;
}

class BitmapFonts : public text_test::GlyphSources
{
protected:
    void SetUp() override
    {
        GlyphSources::SetUp();
        register_fontfile_callback(batang_file);
    }

    void write(const fnt::Bytes& bytes)
    {
        // Binary mode keeps bytes that look like line ends unchanged. The stream is a temporary,
        // closed at the end of this statement, so the file is complete before a reader opens it.
        std::ofstream(app.dir() + "batang.fnt", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A small valid font: 2 x 2 cells, codes 'a' and 'b'.
    static fnt::Font tiny()
    {
        fnt::Font f;
        f.width = 2;
        f.height = 2;
        f.ascent = 1;
        // This value does not enter the entity's m_height: the run test sets it to 0 and still
        // expects 51.2.
        f.height_value = 7;
        f.first_code = 'a';
        for (int i = 0; i < 2; ++i) {
            fnt::Glyph g;
            g.present = true;
            g.origin = 0;
            g.last = 1;
            // Four different ARGB words, row by row, so swapped channels, rows or columns change
            // what is read.
            g.pixels = {0xFF102030u, 0x80405060u, 0u, 0x7F000000u};
            f.glyphs.push_back(g);
        }
        return f;
    }

    default_bitmap_font_entity* batang()
    {
        // The cast is unchecked, so it holds only while the provider makes entities of this class.
        // The lookup is repeated on every call and yields the same entity until the entities are
        // cleared.
        return static_cast<default_bitmap_font_entity*>(bitmaps->get_font_entity("Batang", false, false));
    }
};

TEST_F(BitmapFonts, ToolWritesDejaVuCellsThatDecodeToFreeTypeCoverageInTheirColour)
{
    const std::string cmd = std::string(QBX_FNT_TOOL) + " " + kDejaVu + " 24 " + app.dir() + "batang.fnt > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    make_atlases();
    use_bitmap_fonts();
    default_bitmap_font_entity* e = batang();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->has_header());

    FT_Library lib;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    ASSERT_EQ(FT_New_Face(lib, kDejaVu, 0, &face), 0);
    // The same pixel size as given to the tool, otherwise the coverage could not match.
    FT_Set_Pixel_Sizes(face, 0, 24);
    // The tool's palette, in turn from code 32.
    const uint32_t palette[] = {0xFF4020, 0x20C040, 0x3060FF, 0xFFFFFF, 0xE0C000};
    for (uint16_t code : {'C', 'g', 'W'}) {
        bitmap_glyph_data img;
        bitmap_glyph_metrics m;
        ASSERT_TRUE(e->get_char_image(&img, code, 24, &m)) << code;
        FT_Load_Char(face, code, FT_LOAD_RENDER);
        const FT_GlyphSlot s = face->glyph;
        // 'C' is 67, and (67 - 32) % 5 is 0, the first colour. 'g' gives 71 % 5 = 1, the second.
        const uint32_t rgb = palette[(code - 32) % 5];
        int wrong = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                // Cell rows count down from the top and bitmap_top counts up from the baseline.
                // With an ascent of 20 and a bitmap_top of 18 the FreeType bitmap starts at row 2.
                const int row = y - (m.ascent - s->bitmap_top);
                const int col = x - (m.origin + s->bitmap_left);
                const bool inside = row >= 0 && col >= 0 && row < static_cast<int>(s->bitmap.rows) &&
                                    col < static_cast<int>(s->bitmap.width);
                // Outside the FreeType bitmap the coverage is 0, yet the colour is still expected:
                // such a pixel is 0x00RRGGBB and not plain 0.
                const uint32_t cover = inside ? s->bitmap.buffer[row * s->bitmap.pitch + col] : 0;
                wrong += img.pixels[y * img.width + x] != (cover << 24 | rgb);
            }
        }
        EXPECT_EQ(wrong, 0) << code;
        // FreeType advances are in 1/64 pixel. Adding 63 before the shift rounds up, so 833 (13.02
        // pixels) becomes 14.
        const float px = static_cast<float>((s->advance.x + 63) >> 6);
        EXPECT_EQ(m.advance, static_cast<int>(px * (1024.0f / 480.0f))) << code;

        // In the atlas the same pixels are the same ARGB words.
        rect r;
        // Set to a value no region can have, so the check after the call shows whether one was
        // assigned.
        r.x_min = -1;
        bitmap_glyph_texture_cache::s_instance->get_glyph_region(code, e, 24, r);
        ASSERT_GE(r.x_min, 0);
        auto* atlas = static_cast<kxswftest::MemoryBitmap*>(bitmap_glyph_texture_cache::s_instance->get_bitmap());
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const uint32_t p = img.pixels[y * img.width + x];
                uint32_t q = 0;
                // The region is in pixels and the atlas in bytes, four to a pixel, with rows of
                // the atlas width. memcpy reads the word without any demand on alignment.
                std::memcpy(&q,
                            &atlas->pixels[((static_cast<size_t>(r.y_min) + y) * atlas->width +
                                            static_cast<size_t>(r.x_min) + x) *
                                           4],
                            4);
                wrong += q != p;
            }
        }
        EXPECT_EQ(wrong, 0) << code;
    }
    // The face belongs to the library and has to go first.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

TEST_F(BitmapFonts, GlyphBoxComesFromTheCellAndAdvanceIsWholeTwentieths)
{
    write(fnt::encode(tiny()));
    make_atlases();
    use_bitmap_fonts();
    rect b;
    float advance = 0;
    ASSERT_EQ(batang()->get_char_image('a', 10, &b, &advance), bitmap_glyph_texture_cache::s_instance->get_bitmap());
    // Cell 2 x 2 takes a 16 x 16 region; origin 0, ascent 1 of 2 rows.
    EXPECT_FLOAT_EQ(b.x_max, 2.0f / 16);
    EXPECT_FLOAT_EQ(b.y_max, 2.0f / 16);
    EXPECT_FLOAT_EQ(b.y_min, b.y_max / 2);
    // 2 pixels * 1024 / 200 is 10.24, cut to 10, and times 20 that is 200. The 200 in the divisor
    // is 20 times the size of 10 asked for.
    EXPECT_EQ(advance, 20.0f * std::trunc(2.0f * (1024.0f / 200.0f)));
    EXPECT_FLOAT_EQ(batang()->m_height, 51.2f);
    EXPECT_EQ(bitmaps->get_font_entity("BATANG", false, false), batang()) << "names fold case";
    EXPECT_NE(bitmaps->get_font_entity("Batang", true, false), batang()) << "bold is an entry of its own";
    // Codes just outside the range have no glyph.
    for (uint16_t code : {static_cast<uint16_t>('a' - 1), static_cast<uint16_t>('c')})
        EXPECT_FALSE(batang()->get_char_image(nullptr, code, 10, nullptr)) << code;
}

TEST_F(BitmapFonts, StreamingReadsTheSamePixelsAsPreloading)
{
    write(fnt::encode(tiny()));
    use_bitmap_fonts();
    // Set before the first lookup, because the entity loads its file according to this flag.
    bitmaps->m_preload = false;
    bitmap_glyph_data img;
    ASSERT_TRUE(batang()->get_char_image(&img, 'b', 12, nullptr));
    // Without preloading the file stays open, as glyphs are fetched from it on demand.
    EXPECT_NE(batang()->m_file, nullptr);
    EXPECT_EQ(img.pixels[0], 0xFF102030u);
    EXPECT_EQ(img.pixels[3], 0x7F000000u);
}

TEST_F(BitmapFonts, DamagedFilesGiveNoGlyphs)
{
    const fnt::Bytes good = fnt::encode(tiny());
    // Overwrites four bytes of a good file with a value, high byte first. All four must lie inside
    // the file, as there is no range check.
    auto patched = [&](size_t at, uint32_t v) {
        fnt::Bytes b = good;
        b[at] = static_cast<uint8_t>(v >> 24);
        b[at + 1] = static_cast<uint8_t>(v >> 16);
        b[at + 2] = static_cast<uint8_t>(v >> 8);
        b[at + 3] = static_cast<uint8_t>(v);
        return b;
    };
    // The patched places are the glyph count at 12, the cell sides at 16 and 20, and the offset
    // table from 40. The table has one entry more than there are glyphs, so a count of 0xFFFFFFFF
    // wraps to 0 entries in 32 bits.
    const struct
    {
        const char* what;
        fnt::Bytes bytes;
    } cases[] = {
        {"truncated header", fnt::Bytes(good.begin(), good.begin() + 30)},
        {"count past the file", patched(12, 0x7FFFFFFF)},
        {"count that wraps", patched(12, 0xFFFFFFFF)},
        {"huge cell", patched(16, 100000)},
        {"zero cell", patched(20, 0)},
        {"offset past the file", patched(44, 0x7FFFFFF0)},
        {"offsets backwards", patched(44, 40)},
        {"record inside the header", patched(40, 8)},
    };
    use_bitmap_fonts();
    for (const auto& c : cases) {
        // Without this the entity of the case before would answer from what it had already loaded.
        bitmaps->clear_entities();
        write(c.bytes);
        bitmap_glyph_data img;
        bitmap_glyph_metrics m;
        // One refused glyph is enough, since a bad offset may spoil just one of the two. The entry
        // at 44 ends 'a' and starts 'b'.
        EXPECT_FALSE(batang()->get_char_image(&img, 'a', 12, &m) && batang()->get_char_image(&img, 'b', 12, &m))
            << c.what;
    }
}

TEST_F(BitmapFonts, RunsStopAtTheCellAndAZeroHeightReadsLikeAnyOther)
{
    fnt::Font f = tiny();
    f.height_value = 0;
    fnt::Bytes b = fnt::encode(f);
    // Replace glyph 'a' by one run of 128 copies of a pixel: only 4 fit.
    const fnt::Bytes run = {0x00, 0x00, 0x00, 0x01, 0xFF, 0xAA, 0xBB, 0xCC, 0xDD};
    fnt::Font one = f;
    one.glyphs.resize(1);
    fnt::Bytes head = fnt::encode(one);
    // Keeps the 40-byte header and the two offsets of the single glyph, and drops its encoded
    // pixels.
    head.resize(40 + 8);
    // 48 + 9 = 57, where the new record ends. It goes into the second offset, high byte first.
    const uint32_t end = static_cast<uint32_t>(head.size() + run.size());
    head[44] = static_cast<uint8_t>(end >> 24);
    head[45] = static_cast<uint8_t>(end >> 16);
    head[46] = static_cast<uint8_t>(end >> 8);
    head[47] = static_cast<uint8_t>(end);
    head.insert(head.end(), run.begin(), run.end());
    write(head);
    use_bitmap_fonts();
    bitmap_glyph_data img;
    ASSERT_TRUE(batang()->get_char_image(&img, 'a', 12, nullptr));
    EXPECT_EQ(img.width * img.height, 4);
    // The last pixel of the 2 x 2 cell holds the run's colour, so the run filled the cell and the
    // other 124 copies were dropped.
    EXPECT_EQ(img.pixels[3], 0xAABBCCDDu);
    EXPECT_FLOAT_EQ(batang()->m_height, 51.2f);
}
} // namespace
