#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include <ft2build.h>
#include FT_BBOX_H
#include FT_OUTLINE_H
#include <string>

#include "kxswf_log.h"
#include "text_test_support.h"

using namespace kxswf;

namespace
{

// "DejaVu Sans" is DejaVu, "Broken" a file FreeType rejects, "Nowhere" has
// no file; everything else follows the tools' rule.
bool test_font_file(const char* name, bool bold, bool italic, char* out, int size)
{
    std::string path;
    if (std::string(name) == "DejaVu Sans")
        path = swfrun::app_relative(kDejaVu);
    else if (std::string(name) == "Broken")
        path = "broken.ttf";
    else if (std::string(name) == "Nowhere")
        return false;
    else
        return swfrun::font_file(name, bold, italic, out, size);
    std::snprintf(out, static_cast<size_t>(size), "%s", path.c_str());
    return true;
}

struct Reference
{
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    Reference(const char* path, unsigned code, int size)
    {
        FT_Init_FreeType(&lib);
        FT_New_Face(lib, path, 0, &face);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        FT_Load_Char(face, code, FT_LOAD_RENDER);
    }
    ~Reference()
    {
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    const FT_Bitmap& bitmap() const { return face->glyph->bitmap; }
    unsigned char at(int row, int col) const
    {
        const FT_Bitmap& b = bitmap();
        if (row < 0 || col < 0 || row >= static_cast<int>(b.rows) || col >= static_cast<int>(b.width))
            return 0;
        return b.buffer[row * b.pitch + col];
    }
};

std::vector<std::string>& log_lines()
{
    static std::vector<std::string> lines;
    return lines;
}

class FreeTypeGlyphs : public text_test::GlyphSources
{
protected:
    void SetUp() override
    {
        GlyphSources::SetUp();
        register_fontfile_callback(test_font_file);
        log_lines().clear();
        set_log_sink([](bool, const char* text) { log_lines().push_back(text); });
    }
    void TearDown() override
    {
        set_log_sink(nullptr);
        GlyphSources::TearDown();
    }

    face_entity* dejavu() { return get_glyph_provider()->get_face_entity("DejaVu Sans", false, false); }

    bool image(uint16_t code, const char* name, int size, rect* bounds = nullptr, float* advance = nullptr)
    {
        rect b;
        float a = 0;
        bitmap_info* bi = get_glyph_provider()->get_char_image(code, name, false, false, size, &b, &a);
        if (bounds)
            *bounds = b;
        if (advance)
            *advance = a;
        return bi != nullptr;
    }

    // The region of a glyph: its pixels with the atlas's row length.
    std::vector<unsigned char> region_pixels(const rect& r)
    {
        kxswftest::MemoryBitmap* bi = glyph_atlas_bitmap();
        std::vector<unsigned char> out;
        for (int y = static_cast<int>(r.y_min); y < static_cast<int>(r.y_max); ++y)
            for (int x = static_cast<int>(r.x_min); x < static_cast<int>(r.x_max); ++x)
                out.push_back(bi->pixels[static_cast<size_t>(y) * bi->width + x]);
        return out;
    }
};

TEST_F(FreeTypeGlyphs, AtlasRegionHoldsFreeTypesOwnBitmapByteForByte)
{
    make_atlases();
    rect bounds;
    ASSERT_TRUE(image('A', "DejaVu Sans", 24, &bounds));
    rect r;
    glyph_texture_cache::s_instance->get_glyph_region('A', dejavu(), 24, glyph_texture_cache::filter_info(), r);
    const Reference ref(kDejaVu, 'A', 24);
    const FT_Bitmap& b = ref.bitmap();
    ASSERT_GT(b.rows, 0u);
    EXPECT_EQ(r.x_max - r.x_min, 16.0f * ((b.pitch + 1 + 15) / 16));
    EXPECT_EQ(r.y_max - r.y_min, 16.0f * ((b.rows + 1 + 15) / 16));
    EXPECT_FLOAT_EQ(bounds.x_max, static_cast<float>(b.width) / (r.x_max - r.x_min));
    EXPECT_FLOAT_EQ(bounds.y_max, static_cast<float>(b.rows) / (r.y_max - r.y_min));
    const std::vector<unsigned char> got = region_pixels(r);
    const int w = static_cast<int>(r.x_max - r.x_min);
    int mismatches = 0;
    for (int y = 0; y < static_cast<int>(r.y_max - r.y_min); ++y)
        for (int x = 0; x < w; ++x)
            mismatches += got[static_cast<size_t>(y) * w + x] != ref.at(y, x);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(FreeTypeGlyphs, GlowOfRadiusOneStampsCentreFullAndNeighboursAt213)
{
    make_atlases();
    rect r;
    glyph_texture_cache::s_instance->get_glyph_region('o', dejavu(), 20, glyph_texture_cache::filter_info(1, 0, 0), r);
    ASSERT_GT(r.x_max, r.x_min);
    const Reference ref(kDejaVu, 'o', 20);
    const std::vector<unsigned char> got = region_pixels(r);
    const int w = static_cast<int>(r.x_max - r.x_min);
    // Of the 16 stamps only the centre (1, 1) has full weight and its four
    // neighbours half weight, which the gamma table lifts to 213.
    EXPECT_EQ(sqrt_table[sqrt_table[127]], 213);
    int mismatches = 0;
    for (int y = 0; y < static_cast<int>(r.y_max - r.y_min) - 1; ++y) {
        for (int x = 0; x < w - 1; ++x) {
            int want = ref.at(y - 1, x - 1);
            const int near[4] = {ref.at(y - 1, x), ref.at(y - 1, x - 2), ref.at(y, x - 1), ref.at(y - 2, x - 1)};
            for (int v : near)
                want = std::max(want, static_cast<int>(static_cast<float>(v) * (213.0f / 255.0f)));
            mismatches += got[static_cast<size_t>(y) * w + x] != want;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// A blurred glyph is FreeType's bitmap moved in by the blur amounts and
// blurred across, then down, by a Gaussian of sigma r / 2 whose taps stop
// at the plane's edges (one pixel short of the region on the right and at
// the bottom), each pass truncated to bytes.
TEST_F(FreeTypeGlyphs, BlurredGlyphIsTheGaussianOfFreeTypesBitmap)
{
    make_atlases();
    const int bx = 3, by = 2;
    rect r;
    glyph_texture_cache::s_instance->get_glyph_region('g', dejavu(), 20, glyph_texture_cache::filter_info(0, bx, by),
                                                      r);
    ASSERT_GT(r.x_max, r.x_min);
    const Reference ref(kDejaVu, 'g', 20);
    const std::vector<unsigned char> got = region_pixels(r);
    const int w = static_cast<int>(r.x_max - r.x_min);
    const int h = static_cast<int>(r.y_max - r.y_min);
    const int pw = w - 1, ph = h - 1;
    auto kernel = [](int radius) {
        std::vector<double> k(2 * radius + 1);
        double sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += k[i + radius] = std::exp(-i * i / (2.0 * (radius / 2.0) * (radius / 2.0)));
        for (double& v : k)
            v /= sum;
        return k;
    };
    const std::vector<double> kx = kernel(bx), ky = kernel(by);
    std::vector<int> across(static_cast<size_t>(pw * ph));
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            double v = 0;
            for (int k = -bx; k <= bx; ++k)
                if (x + k >= 0 && x + k < pw)
                    v += kx[k + bx] * ref.at(y - by, x + k - bx);
            across[y * pw + x] = static_cast<int>(v);
        }
    int worst = 0;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            double v = 0;
            for (int k = -by; k <= by; ++k)
                if (y + k >= 0 && y + k < ph)
                    v += ky[k + by] * across[(y + k) * pw + x];
            worst = std::max(worst, std::abs(static_cast<int>(v) - got[static_cast<size_t>(y) * w + x]));
        }
    EXPECT_LE(worst, 1);
}

TEST_F(FreeTypeGlyphs, SizesSharingTheLowByteGetRegionsOfTheirOwn)
{
    make_atlases();
    rect small, large;
    glyph_texture_cache::s_instance->get_glyph_region('i', dejavu(), 12, {}, small);
    glyph_texture_cache::s_instance->get_glyph_region('i', dejavu(), 268, {}, large);
    EXPECT_NE(small.x_min + 1000 * small.y_min, large.x_min + 1000 * large.y_min);
    EXPECT_GT(large.y_max - large.y_min, small.y_max - small.y_min);
}

TEST_F(FreeTypeGlyphs, UnplaceableGlyphLeavesTheAtlasAlone)
{
    make_atlases(64);
    glyph_texture_cache* atlas = glyph_texture_cache::s_instance;
    rect first;
    atlas->get_glyph_region('a', dejavu(), 12, {}, first);
    ASSERT_EQ(atlas->m_used_regions.size(), 1);
    handler.clear();
    for (int attempt = 0; attempt < 2; ++attempt) {
        rect untouched;
        untouched.x_min = -7;
        atlas->get_glyph_region('W', dejavu(), 200, {}, untouched);
        EXPECT_EQ(untouched.x_min, -7);
    }
    EXPECT_EQ(atlas->m_used_regions.size(), 1);
    EXPECT_TRUE(handler.with_prefix("flush").empty());

    // A full atlas does flush, reset and place the glyph again.
    for (uint16_t c = 'b'; atlas->m_used_regions.size() > 0 && c < 'z'; ++c) {
        rect r;
        atlas->get_glyph_region(c, dejavu(), 30, {}, r);
    }
    EXPECT_FALSE(handler.with_prefix("flush").empty());
}

TEST_F(FreeTypeGlyphs, FaceCacheKeysByStyleWithCaseAndRemembersMissingFiles)
{
    glyph_provider* p = get_glyph_provider();
    face_entity* plain = p->get_face_entity("Arial", false, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(p->get_face_entity("Arial", true, false), plain) << "bold is an entry of its own";
    EXPECT_NE(p->get_face_entity("arial", false, false), plain) << "names keep their case";
    EXPECT_EQ(p->m_face_entity.size(), 3);

    EXPECT_EQ(p->get_face_entity("Nowhere", false, false), nullptr);
    EXPECT_EQ(p->get_face_entity("Nowhere", false, false), nullptr);
    EXPECT_EQ(p->get_face_entity("../../etc/Arial", false, false), nullptr) << "names cannot leave the folder";
    std::ofstream(app.dir() + "broken.ttf") << "not a face";
    EXPECT_EQ(p->get_face_entity("Broken", false, false), nullptr);
    EXPECT_EQ(p->get_face_entity("Broken", false, false), nullptr);
    int missing = 0, broken = 0;
    for (const std::string& l : log_lines()) {
        missing += l == "can't find font file 'Nowhere'\n";
        broken += l == "some error opening font 'broken.ttf'\n";
    }
    EXPECT_EQ(missing, 1) << "remembered as absent";
    EXPECT_EQ(broken, 2) << "retried at every lookup";
}

TEST_F(FreeTypeGlyphs, SpaceHasNoBoxButTheFacesAdvance)
{
    make_atlases();
    rect b;
    float advance = 0;
    ASSERT_TRUE(image(' ', "DejaVu Sans", 32, &b, &advance));
    EXPECT_EQ(b.x_min, 0);
    EXPECT_EQ(b.x_max, 0);
    EXPECT_EQ(b.y_max, 0);
    const Reference ref(kDejaVu, ' ', 32);
    EXPECT_FLOAT_EQ(advance, static_cast<float>(ref.face->glyph->metrics.horiAdvance) * 16.0f / 32.0f);
    rect r;
    glyph_texture_cache::s_instance->get_glyph_region(' ', dejavu(), 32, {}, r);
    EXPECT_EQ(r.x_max - r.x_min, 16);
}

TEST_F(FreeTypeGlyphs, WithoutAtlasAGlyphGetsAPowerOfTwoImageOfItsOwn)
{
    rect b;
    float advance = 0;
    bitmap_info* own = get_glyph_provider()->get_char_image('Q', "DejaVu Sans", false, false, 24, &b, &advance);
    ASSERT_NE(own, nullptr);
    const Reference ref(kDejaVu, 'Q', 24);
    const int w = own->get_width();
    EXPECT_EQ(w & (w - 1), 0);
    EXPECT_GE(w, ref.bitmap().pitch);
    EXPECT_FLOAT_EQ(b.x_max, static_cast<float>(ref.bitmap().width) / static_cast<float>(w));
    auto* mem = static_cast<kxswftest::MemoryBitmap*>(own);
    EXPECT_EQ(mem->pixels[static_cast<size_t>(5) * w + 3], ref.at(5, 3));
}

TEST_F(FreeTypeGlyphs, ClosingFreeTypeLeavesHeldFacesDeadAndTheirRegionsForgotten)
{
    make_atlases();
    smart_ptr<face_entity> held = dejavu();
    rect r;
    glyph_texture_cache::s_instance->get_glyph_region('A', held.get_ptr(), 24, {}, r);
    ASSERT_EQ(glyph_texture_cache::s_instance->m_used_regions.size(), 1);
    close_glyph_provider();
    EXPECT_EQ(get_glyph_provider(), nullptr);
    EXPECT_TRUE(held->is_dead());
    EXPECT_EQ(glyph_texture_cache::s_instance->m_used_regions.size(), 0);
    rect untouched;
    untouched.x_max = -3;
    glyph_texture_cache::s_instance->get_glyph_region('A', held.get_ptr(), 24, {}, untouched);
    EXPECT_EQ(untouched.x_max, -3);
    create_glyph_provider();
    EXPECT_NE(dejavu(), held.get_ptr());
}
} // namespace

namespace
{
FT_Outline_Funcs outline_callbacks()
{
    FT_Outline_Funcs funcs = {};
    funcs.move_to = glyph_provider::move_to_func;
    funcs.line_to = glyph_provider::line_to_func;
    funcs.conic_to = glyph_provider::conic_to_func;
    funcs.cubic_to = glyph_provider::cubic_to_func;
    return funcs;
}
} // namespace

TEST_F(FreeTypeGlyphs, OutlineDecomposedIntoTheCanvasSpansFreeTypesBoxFlippedAndScaled)
{
    glyph_provider* gp = get_glyph_provider();
    face_entity* fe = dejavu();
    ASSERT_NE(fe, nullptr);
    const FT_Outline_Funcs funcs = outline_callbacks();
    for (const char code : {'g', 'S', '@'}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(FT_Load_Char(fe->m_face, static_cast<FT_ULong>(code), FT_LOAD_NO_SCALE), 0);
        FT_Outline* outline = &fe->m_face->glyph->outline;
        gp->m_scale = 0.5f;
        gp->m_canvas = new (swf::MEMHINT_DEFAULT) canvas(nullptr);
        ASSERT_EQ(FT_Outline_Decompose(outline, &funcs, gp), 0);
        FT_BBox box;
        ASSERT_EQ(FT_Outline_Get_BBox(outline, &box), 0);
        rect r;
        gp->m_canvas->compute_bound(&r);
        // DejaVu puts points at its extremes, so the on-curve points span the
        // exact box.
        EXPECT_FLOAT_EQ(r.x_min, box.xMin * 0.5f);
        EXPECT_FLOAT_EQ(r.x_max, box.xMax * 0.5f);
        EXPECT_FLOAT_EQ(r.y_min, -box.yMax * 0.5f);
        EXPECT_FLOAT_EQ(r.y_max, -box.yMin * 0.5f);
        EXPECT_EQ(gp->m_canvas->get_paths().size(), outline->n_contours);
    }
}

TEST_F(FreeTypeGlyphs, OutlineEdgesKeepConicsAndJoinCubicControlsHalfway)
{
    // One contour: (0,0) line to (100,0), conic over (100,100) to (0,100),
    // cubic over (-40,80) and (-20,20) back to the start.
    FT_Vector points[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {-40, 80}, {-20, 20}};
    char tags[] = {FT_CURVE_TAG_ON, FT_CURVE_TAG_ON,    FT_CURVE_TAG_CONIC,
                   FT_CURVE_TAG_ON, FT_CURVE_TAG_CUBIC, FT_CURVE_TAG_CUBIC};
    short contours[] = {5};
    FT_Outline outline = {};
    outline.n_points = 6;
    outline.n_contours = 1;
    outline.points = points;
    outline.tags = tags;
    outline.contours = contours;

    glyph_provider* gp = get_glyph_provider();
    gp->m_scale = 2.0f;
    gp->m_canvas = new (swf::MEMHINT_DEFAULT) canvas(nullptr);
    const FT_Outline_Funcs funcs = outline_callbacks();
    ASSERT_EQ(FT_Outline_Decompose(&outline, &funcs, gp), 0);

    ASSERT_EQ(gp->m_canvas->get_paths().size(), 1);
    const path& p = gp->m_canvas->get_paths()[0];
    EXPECT_EQ(p.m_ax, 0);
    EXPECT_EQ(p.m_ay, 0);
    struct Expected
    {
        float cx, cy, ax, ay;
    };
    const Expected want[] = {{200, 0, 200, 0}, {200, -200, 0, -200}, {-60, -100, 0, 0}};
    ASSERT_EQ(p.m_edges.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(p.m_edges[i].m_cx, want[i].cx);
        EXPECT_FLOAT_EQ(p.m_edges[i].m_cy, want[i].cy);
        EXPECT_FLOAT_EQ(p.m_edges[i].m_ax, want[i].ax);
        EXPECT_FLOAT_EQ(p.m_edges[i].m_ay, want[i].ay);
    }
}

TEST_F(FreeTypeGlyphs, GlyphsAreNeverTurnedIntoShapes)
{
    rect bounds;
    float advance = -1;
    EXPECT_EQ(get_glyph_provider()->get_char_def('A', "DejaVu Sans", false, false, 24, &bounds, &advance), nullptr);
    EXPECT_EQ(advance, -1);
}

TEST_F(FreeTypeGlyphs, WarmLookupsAnswerAsTheFirstOnesDid)
{
    make_atlases();
    struct answer
    {
        rect bounds;
        float advance;
        rect region;
    };
    std::vector<answer> first;
    const int sizes[] = {12, 268, 18};
    for (int pass = 0; pass < 2; ++pass) {
        size_t i = 0;
        for (int size : sizes) {
            for (uint16_t code = 32; code < 127; ++code, ++i) {
                answer a;
                ASSERT_TRUE(image(code, "DejaVu Sans", size, &a.bounds, &a.advance));
                glyph_texture_cache::s_instance->get_glyph_region(code, dejavu(), size % 256,
                                                                  glyph_texture_cache::filter_info(), a.region);
                if (pass == 0) {
                    first.push_back(a);
                    continue;
                }
                const answer& f = first[i];
                EXPECT_EQ(std::memcmp(&a.bounds, &f.bounds, sizeof(rect)), 0) << code << " " << size;
                EXPECT_EQ(a.advance, f.advance) << code << " " << size;
                EXPECT_EQ(std::memcmp(&a.region, &f.region, sizeof(rect)), 0) << code << " " << size;
            }
        }
    }
    // Sizes 268 and 12 share their low byte but not their glyphs.
    EXPECT_NE(first[33].advance, first[95 + 33].advance);
}
