#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../player/player_test_support.h"
#include "lib/fntwriter/FntWriter.h"
#include "font.h"
#include "kxswf_shape.h"
#include "movie_def_impl.h"
#include "player.h"
#include "text_test_support.h"

using namespace kxswf;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
typedef std::vector<uint8_t> Bytes;

Bytes read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What fontTools read from DejaVu Sans for a fixture.
struct Expected
{
    int ascent = 0, descent = 0, leading = 0;
    std::map<int, int> index_of_code; // the later glyph wins
    std::map<int, int> advance_of_index;
    std::map<std::pair<int, int>, int> kerning;
};

Expected expected(int code)
{
    Expected e;
    std::ifstream in(std::string(QBX_FONT_FIXTURES) + "/dejavu_" + std::to_string(code) + ".txt");
    std::string word;
    while (in >> word) {
        if (word == "ascent") {
            in >> e.ascent >> word >> e.descent >> word >> e.leading;
        } else if (word == "glyph") {
            int i, c, a;
            in >> i >> c >> a;
            e.index_of_code[c] = i;
            e.advance_of_index[i] = a;
        } else if (word == "kern") {
            int a, b, v;
            in >> a >> b >> v;
            e.kerning[{a, b}] = v;
        }
    }
    return e;
}

// The font tags in a one-frame movie, loaded by a player of its own.
struct LoadedFont
{
    smart_ptr<player> p;
    movie_def_impl* def = nullptr;
    font* f = nullptr;
};

LoadedFont load(const std::vector<std::pair<int, Bytes>>& tags)
{
    sw::Movie m;
    for (const auto& t : tags)
        m.add(t.first, t.second);
    m.show_frame();
    MemoryFiles::reset().files["font.swf"] = m.fws();
    LoadedFont l;
    l.p = new player;
    l.def = static_cast<movie_def_impl*>(l.p->create_movie("font.swf"));
    if (l.def)
        l.f = l.def->get_font(1);
    return l;
}

LoadedFont load_fixture(int code)
{
    const std::string base = std::string(QBX_FONT_FIXTURES) + "/dejavu_" + std::to_string(code);
    std::vector<std::pair<int, Bytes>> tags = {{code, read_file(base + ".tag")}};
    if (code == 75)
        tags.push_back({73, read_file(base + ".zones")});
    return load(tags);
}

TEST(FontTags, DefineFont2And3GiveFontToolsCodesAdvancesAndKerning)
{
    for (int code : {48, 75}) {
        SCOPED_TRACE(code);
        const Expected want = expected(code);
        ASSERT_FALSE(want.index_of_code.empty());
        LoadedFont l = load_fixture(code);
        ASSERT_NE(l.f, nullptr);
        font& f = *l.f;
        EXPECT_EQ(f.get_name(), "DejaVu Sans");
        EXPECT_EQ(f.get_glyph_count(), 12);
        EXPECT_EQ(f.has_zones(), code == 75);
        EXPECT_EQ(f.m_ascent, want.ascent);
        EXPECT_EQ(f.m_descent, want.descent);
        for (int i = 0; i < f.get_glyph_count(); ++i)
            EXPECT_NE(f.get_glyph_by_index(i), nullptr) << i;
        for (const auto& [c, index] : want.index_of_code) {
            glyph g;
            ASSERT_TRUE(f.get_glyph(&g, static_cast<uint16_t>(c), 12)) << c;
            EXPECT_EQ(g.m_glyph_index, index) << c;
            EXPECT_EQ(g.m_advance, want.advance_of_index.at(index)) << c;
            EXPECT_EQ(g.m_shape.get_ptr(), f.get_glyph_by_index(index));
        }
        ASSERT_FALSE(want.kerning.empty());
        for (const auto& [pair, v] : want.kerning) {
            EXPECT_EQ(f.get_kerning_adjustment(pair.first, pair.second), v);
            if (!want.kerning.count({pair.second, pair.first})) {
                EXPECT_EQ(f.get_kerning_adjustment(pair.second, pair.first), 0) << "order counts";
            }
        }
        glyph missing;
        EXPECT_FALSE(f.get_glyph(&missing, 'Z', 12));
        EXPECT_EQ(f.get_units_per_em(), 1.0f);
        EXPECT_EQ(f.get_height(), 0.0f);
    }
}

TEST(FontTags, EmptyTablesAndCodeTableOffsetsDecideWhatIsRead)
{
    const auto df2_without_glyphs = [](int code_offset) {
        sw::BitWriter w;
        w.u16(1);
        w.u8(0x80); // layout, 16-bit offsets, 8-bit codes
        w.u8(0);
        w.u8(1);
        w.u8('F');
        w.u16(0);
        w.u16(static_cast<uint32_t>(code_offset));
        w.s16(900);
        w.s16(200);
        w.s16(0);
        w.u16(0);
        return w.data();
    };
    const struct
    {
        const char* what;
        int code;
        Bytes body;
        float ascent;
    } cases[] = {
        {"DefineFont, first offset 0", 10, Bytes{1, 0, 0, 0}, 0},
        {"DefineFont, first offset 1", 10, Bytes{1, 0, 1, 0}, 0},
        {"DefineFont2, code table right after the offsets", 48, df2_without_glyphs(2), 900},
        {"DefineFont2, code table elsewhere", 48, df2_without_glyphs(6), 0},
    };
    for (const auto& c : cases) {
        LoadedFont l = load({{c.code, c.body}});
        ASSERT_NE(l.f, nullptr) << c.what;
        EXPECT_EQ(l.f->get_glyph_count(), 0) << c.what;
        EXPECT_EQ(l.f->m_ascent, c.ascent) << c.what;
    }
}

// DefineFont 1 with two empty glyph shapes.
const Bytes kTwoGlyphFont = {1, 0, 4, 0, 6, 0, 0x10, 0, 0x10, 0};

// DefineFontInfo2 of font 1 named "In" with the flags byte, before its codes.
sw::BitWriter font_info_2(uint32_t flags)
{
    sw::BitWriter info;
    info.u16(1);
    info.u8(2);
    info.u8('I');
    info.u8('n');
    info.u8(flags);
    info.u8(0);
    return info;
}

TEST(FontTags, InfoTagsFillCodesAndTruncatedFontsStopAtTheTagEnd)
{
    // DefineFont with two empty glyph shapes, then DefineFontInfo2 with
    // 16-bit codes and the same code twice: the later glyph wins.
    sw::BitWriter info = font_info_2(0x01 | 0x02);
    info.u16(0x263A);
    info.u16(0x263A);
    LoadedFont l = load({{10, kTwoGlyphFont}, {62, info.data()}, {13, {9, 0}}});
    ASSERT_NE(l.f, nullptr);
    EXPECT_EQ(l.f->get_name(), "In");
    EXPECT_TRUE(l.f->m_bold);
    glyph g;
    ASSERT_TRUE(l.f->get_glyph(&g, 0x263A, 10));
    EXPECT_EQ(g.m_glyph_index, 1);
    EXPECT_EQ(g.m_advance, 512.0f);

    // Every cut of a real font loads without reading past its tag.
    const Bytes full = read_file(std::string(QBX_FONT_FIXTURES) + "/dejavu_48.tag");
    for (size_t cut = 3; cut < full.size(); cut += 37) {
        LoadedFont t = load({{48, Bytes(full.begin(), full.begin() + static_cast<long>(cut))}});
        ASSERT_NE(t.f, nullptr) << cut;
        EXPECT_LE(t.f->m_code_table.size(), t.f->get_glyph_count());
        EXPECT_LE(t.f->m_kerning_pairs.size(), static_cast<int>(cut / 6));
    }
}

TEST(FontTags, GlyphShapesAreReadOnceEachWithinTheBytesThereAre)
{
    // DefineFont2 whose tag (and the file) claim far more bytes than there
    // are, with eight glyphs naming one shape or neighbouring offsets into
    // it. The shape starts a style change with new styles and 65535 fill
    // styles, and the file ends there: no glyph may read styles out of the
    // bytes that are not there, nor read the same bytes into a fresh shape
    // again and again.
    const int glyphs = 8;
    const int shape_at = 2 * glyphs + 2;
    for (int step : {0, 1}) {
        SCOPED_TRACE(step);
        sw::BitWriter w;
        w.u16(1);
        w.u8(0); // no layout, 16-bit offsets, 8-bit codes
        w.u8(0);
        w.u8(0); // no name
        w.u16(glyphs);
        for (int i = 0; i < glyphs; ++i)
            w.u16(static_cast<uint32_t>(shape_at + step * i));
        w.u16(0xFFF0); // the code table, beyond the data
        w.u8(0x00);    // no fill or line index bits
        w.u8(0x40);    // style change: new styles
        w.u8(0xFF);
        w.u16(0xFFFF);
        sw::Movie m;
        MemoryFiles::reset().files["font.swf"] = player_test::over_claiming_movie(m, 48, w.data(), 0x10000000);
        smart_ptr<player> p = new player;
        movie_def_impl* def = static_cast<movie_def_impl*>(p->create_movie("font.swf"));
        ASSERT_NE(def, nullptr);
        font* f = def->get_font(1);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->get_glyph_count(), glyphs);
        int styles = 0;
        for (int i = 0; i < glyphs; ++i) {
            const shape_character_def* shape = f->get_glyph_by_index(i);
            if (!shape)
                continue;
            styles += shape->get_fill_styles().size() + shape->get_line_styles().size();
            if (step == 0) {
                EXPECT_EQ(shape, f->get_glyph_by_index(0)) << "one offset, one shape";
            }
        }
        EXPECT_LE(styles, static_cast<int>(w.data().size())) << "styles made of bytes that are not there";
    }
}

TEST(FontTags, FontNameRenamesAndClearsItalicAndBold)
{
    // DefineFont, then DefineFontInfo2 setting italic, bold and wide codes.
    sw::BitWriter info = font_info_2(0x04 | 0x02 | 0x01);
    const struct
    {
        std::vector<std::pair<int, Bytes>> name_tags;
        const char* name;
        bool styled;
    } cases[] = {
        {{}, "In", true},
        {{{88, sw::define_font_name(1, "Renamed", "(c)")}}, "Renamed", false},
        {{{88, sw::define_font_name(9, "Nobody", "")}}, "In", true}, // no font 9: nothing happens
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, Bytes>> tags = {{10, kTwoGlyphFont}, {62, info.data()}};
        tags.insert(tags.end(), c.name_tags.begin(), c.name_tags.end());
        LoadedFont l = load(tags);
        ASSERT_NE(l.f, nullptr) << c.name;
        EXPECT_EQ(l.f->get_name(), c.name);
        EXPECT_EQ(l.f->m_italic, c.styled) << c.name;
        EXPECT_EQ(l.f->m_bold, c.styled) << c.name;
        EXPECT_TRUE(l.f->m_wide_codes) << c.name;
    }
}

// A bitmap-font provider that gives every name one ".fnt" file.
class OneBitmapFont : public default_bitmap_glyph_provider
{
protected:
    bitmap_font_entity* get_font_entity_impl(const kx_string&, bool, bool) override
    {
        return new default_bitmap_font_entity("tiny.fnt");
    }
};

bool dejavu_file(const char* name, bool, bool, char* out, int size)
{
    if (std::string(name) != "DejaVu Sans")
        return false;
    std::snprintf(out, static_cast<size_t>(size), "%s",
                  swfrun::app_relative("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").c_str());
    return true;
}

class FontLookup : public text_test::GlyphSources
{};

TEST_F(FontLookup, BitmapFontThenFreeTypeThenOutlinesAsSourcesGoAway)
{
    fnt::Font tiny;
    tiny.width = tiny.height = 4;
    tiny.ascent = 3;
    tiny.first_code = 'a';
    fnt::Glyph g;
    g.present = true;
    g.last = 3;
    g.pixels.assign(16, 0xFF000000u);
    tiny.glyphs.push_back(g);
    const fnt::Bytes bytes = fnt::encode(tiny);
    std::ofstream(app.dir() + "tiny.fnt", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    LoadedFont l = load_fixture(75);
    ASSERT_NE(l.f, nullptr);
    register_fontfile_callback(dejavu_file);
    create_glyph_provider(); // the player's creation does not open it
    make_atlases();
    OneBitmapFont bitmap_fonts;
    register_bitmap_glyph_provider(&bitmap_fonts);

    glyph a;
    ASSERT_TRUE(l.f->get_glyph(&a, 'a', 20));
    EXPECT_EQ(a.m_bitmap.get_ptr(), bitmap_glyph_texture_cache::s_instance->get_bitmap());
    EXPECT_EQ(a.m_glyph_index, -1);
    EXPECT_EQ(l.f->get_units_per_em(), 1024.0f);
    EXPECT_FLOAT_EQ(l.f->get_height(), 51.2f * 20);

    register_bitmap_glyph_provider(nullptr);
    glyph b;
    ASSERT_TRUE(l.f->get_glyph(&b, 'a', 20));
    EXPECT_EQ(b.m_bitmap.get_ptr(), glyph_texture_cache::s_instance->get_bitmap());
    EXPECT_EQ(b.m_entity.get_ptr(), get_glyph_provider()->get_face_entity("DejaVu Sans", false, false));
    rect bounds;
    float advance = 0;
    get_glyph_provider()->get_char_image('a', "DejaVu Sans", false, false, 20, &bounds, &advance);
    EXPECT_EQ(b.m_advance, advance * 20) << "a font with zones works in 20480 units";
    EXPECT_EQ(l.f->get_units_per_em(), 2048.0f);

    close_glyph_provider();
    glyph c;
    ASSERT_TRUE(l.f->get_glyph(&c, 'a', 20));
    EXPECT_EQ(c.m_bitmap.get_ptr(), nullptr);
    EXPECT_EQ(c.m_glyph_index, expected(75).index_of_code.at('a'));
    EXPECT_NE(c.m_shape.get_ptr(), nullptr);

    // An own glyph past the advance table keeps 512, times 20 with zones.
    font bare(l.p.get_ptr());
    bare.m_glyphs.resize(2);
    bare.m_code_table.set('x', 1);
    bare.m_advance_table.push_back(100);
    glyph x;
    ASSERT_TRUE(bare.get_glyph(&x, 'x', 10));
    EXPECT_EQ(x.m_advance, 512.0f);
    bare.m_zone_table.resize(2);
    ASSERT_TRUE(bare.get_glyph(&x, 'x', 10));
    EXPECT_EQ(x.m_advance, 10240.0f);
}

TEST(FontCopy, CopyFromTakesNameMetricsAndStylesButNotGlyphs)
{
    smart_ptr<player> p = new player;
    font a(p.get_ptr());
    font b(p.get_ptr());
    EXPECT_EQ(a.get_name(), "Times New Roman");
    b.set_name("Other");
    b.m_bold = true;
    b.m_leading = 7;
    b.m_glyphs.resize(3);
    a.copy_from(&b);
    EXPECT_EQ(a.get_name(), "Other");
    EXPECT_TRUE(a.m_bold);
    EXPECT_EQ(a.m_leading, 7);
    EXPECT_EQ(a.get_glyph_count(), 0);
    a.copy_from(&a);
    EXPECT_EQ(a.get_name(), "Other");
}
} // namespace
