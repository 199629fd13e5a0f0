/*
 * Writes small SWF movies in memory, loads them through a player and checks both the text
 * definitions read from them and the calls made when they are drawn. The builder functions return
 * tag bodies, loadText() wraps them into a movie, and a test fetches the definition by its id.
 * Drawing goes to a render handler that records each call as a string, and with_prefix() picks out
 * one kind. The FieldDrawing tests skip the text tags and build edit fields directly, with glyphs
 * from a real font, so that their widths can be compared with FreeType's.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../player/player_test_support.h"
#include "edit_text_character.h"
#include "movie_def_impl.h"
#include "player.h"
#include "text_test_support.h"

using namespace kxswf;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
typedef std::vector<uint8_t> Bytes;

// def is a plain pointer that keeps nothing alive, so the player that loaded the movie travels
// with it; hold the struct for as long as def is in use.
struct LoadedText
{
    smart_ptr<player> p;
    movie_def_impl* def = nullptr;
};

// Tags are written in the order given, so a font has to stand before the text that names it. A
// null from create_movie() passes through the cast, and callers can test def for it.
LoadedText loadText(const std::vector<std::pair<int, Bytes>>& tags)
{
    sw::Movie m;
    for (const auto& t : tags)
        m.add(t.first, t.second);
    m.show_frame();
    MemoryFiles::reset().files["text.swf"] = m.fws();
    LoadedText l;
    l.p = new player;
    l.def = static_cast<movie_def_impl*>(l.p->create_movie("text.swf"));
    return l;
}

// DefineText or DefineText2 (id 2) over font 1: a full style record, two
// glyphs, a colour-only style record, one glyph, the end.
Bytes define_text(int code, int glyph_bits = 4, int advance_bits = 8)
{
    sw::BitWriter w;
    w.u16(2);
    w.rect(sw::Rect{0, 2000, 0, 400});
    w.matrix(sw::Matrix());
    w.u8(static_cast<uint32_t>(glyph_bits));
    w.u8(static_cast<uint32_t>(advance_bits));
    if (glyph_bits > 32) {
        // Fields that wide cannot be read: a plausible record follows.
        for (uint32_t b : {0x88u, 1u, 0u, 240u, 0u, 1u, 0xFFu, 0xFFu, 0xFFu, 0xFFu, 0xFFu, 0u})
            w.u8(b);
        return w.data();
    }
    // The top bit marks a style record, and the low four say that a font, a colour and both
    // offsets follow. The fields must come in this order: font id, colour, x, y, height. Only tag
    // 33 has an alpha byte in its colour.
    w.u8(0x80 | 0x0F);
    w.u16(1);
    w.u8(10), w.u8(20), w.u8(30);
    if (code == 33)
        w.u8(128);
    w.s16(100);
    w.s16(200);
    w.u16(240);
    w.u8(2);
    w.ub(1, glyph_bits), w.sb(50, advance_bits);
    w.ub(2, glyph_bits), w.sb(-10, advance_bits);
    // Records start on a whole byte. Two entries of 4 + 8 bits fill three bytes exactly, but the
    // single entry of the next record takes 12 bits and needs the padding.
    w.align();
    w.u8(0x80 | 0x04);
    w.u8(40), w.u8(50), w.u8(60);
    if (code == 33)
        w.u8(255);
    w.u8(1);
    w.ub(3, glyph_bits), w.sb(7, advance_bits);
    w.align();
    w.u8(0);
    w.u8(1); // after the end: never read as a record
    return w.data();
}

// DefineFont with three empty glyph outlines.
const Bytes kFont = {1, 0, 6, 0, 8, 0, 10, 0, 0x10, 0, 0x10, 0, 0x10, 0};

// The second record names only a colour, so font 1 and height 240 must come from the first, while
// the x offset must not. A count of two also shows that the byte after the end was not read as a
// record.
TEST(StaticText, StyleRecordsCarryOverAndTheEndStopsReading)
{
    for (int code : {11, 33}) {
        LoadedText l = loadText({{10, kFont}, {code, define_text(code)}});
        ASSERT_NE(l.def, nullptr);
        auto* t = static_cast<text_character_def*>(l.def->get_character_def(2));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->m_text_glyph_records.size(), 2) << code;
        const text_glyph_record& a = t->m_text_glyph_records[0];
        const text_glyph_record& b = t->m_text_glyph_records[1];
        EXPECT_EQ(a.m_font_id, 1);
        EXPECT_EQ(a.m_color.a, code == 33 ? 128 : 255);
        EXPECT_TRUE(a.m_has_x_offset);
        EXPECT_EQ(a.m_x_offset, 100);
        EXPECT_EQ(a.m_y_offset, 200);
        EXPECT_EQ(a.m_text_height, 240);
        ASSERT_EQ(a.m_glyphs.size(), 2);
        EXPECT_EQ(a.m_glyphs[1].m_glyph_index, 2);
        EXPECT_EQ(a.m_glyphs[1].m_advance, -10);
        EXPECT_EQ(b.m_font_id, 1) << "the font and height stay";
        EXPECT_EQ(b.m_text_height, 240);
        EXPECT_EQ(b.m_color.r, 40);
        EXPECT_FALSE(b.m_has_x_offset) << "a missing x offset is cleared";
        EXPECT_EQ(b.m_glyphs[0].m_advance, 7);
    }
    // An index width of 33 bits is more than can be read: the definition is still made, but the
    // plausible record behind it is not taken.
    LoadedText wide = loadText({{10, kFont}, {11, define_text(11, 33, 8)}});
    EXPECT_EQ(static_cast<text_character_def*>(wide.def->get_character_def(2))->m_text_glyph_records.size(), 0);
}

TEST(StaticText, DrawsEmptyBoxesAndSkipsUndefinedFontsAndInvisibleColour)
{
    kxswftest::MemoryRenderHandler handler;
    LoadedText l = loadText({{10, kFont}, {11, define_text(11)}});
    auto* t = static_cast<text_character_def*>(l.def->get_character_def(2));
    // The instance draws from the definition's own records, so the edits to t below show at the
    // next display() without a new instance.
    smart_ptr<character> inst = t->create_character_instance(nullptr, 2);
    // Glyph 2 has an outline (empty); make one glyph a missing glyph.
    t->m_text_glyph_records[1].m_glyphs[0].m_glyph_index = -1;
    // A missing glyph is drawn as a box: five points, the four corners and the first again. The
    // two glyphs with empty outlines add no strip.
    inst->display();
    EXPECT_EQ(handler.with_prefix("line_strip"), std::vector<std::string>{"line_strip 5"});

    handler.clear();
    t->m_text_glyph_records[0].m_font = nullptr;
    t->m_text_glyph_records[0].m_font_id = 77;
    t->m_text_glyph_records[1].m_font = nullptr;
    t->m_text_glyph_records[1].m_font_id = 77;
    inst->display();
    EXPECT_TRUE(handler.with_prefix("line_strip").empty());

    handler.clear();
    // The second record gets its defined font back, so the missing-glyph box would be drawn again;
    // that nothing is recorded is then due to the zero alpha alone.
    t->m_text_glyph_records[1].m_font_id = 1;
    cxform hidden;
    hidden.m_[3][0] = 0;
    inst->set_cxform(hidden);
    inst->display();
    EXPECT_TRUE(handler.calls.empty());
}

// DefineFont whose four glyphs are the same filled square, 0..1024 wide and
// 1024 tall above the baseline, as records without style arrays.
Bytes square_font()
{
    sw::BitWriter shape;
    shape.ub(1, 4), shape.ub(0, 4);
    shape.ub(0, 1), shape.ub(0x05, 5); // move to, fill 1
    shape.ub(12, 5), shape.sb(0, 12), shape.sb(0, 12);
    shape.ub(1, 1);
    // Right, up, left and down bring the pen back to its start, which closes the square. The 10 is
    // the bit count less two, so each delta has 12 signed bits; 11 would end at 1023 and could not
    // hold 1024.
    for (const auto& d : {std::pair<int, int>{1024, 0}, {0, -1024}, {-1024, 0}, {0, 1024}}) {
        shape.ub(1, 1), shape.ub(1, 1), shape.ub(10, 4), shape.ub(1, 1);
        shape.sb(d.first, 12), shape.sb(d.second, 12);
    }
    shape.ub(0, 6);
    shape.align();
    const Bytes glyph = shape.data();
    sw::BitWriter w;
    w.u16(1);
    // Offsets count from the start of this table. Its four 16-bit entries take 8 bytes, so the
    // first glyph is at 8 and each later one a glyph length further.
    for (int i = 0; i < 4; ++i)
        w.u16(static_cast<uint32_t>(8 + i * glyph.size()));
    for (int i = 0; i < 4; ++i)
        w.bytes(glyph);
    return w.data();
}

// Records the solid fill colours the meshes are drawn with.
class FillRecorder : public kxswftest::MemoryRenderHandler
{
public:
    void fill_style_color(int, const rgba& c) override
    {
        calls.push_back("fill " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " +
                        std::to_string(c.a));
    }
};

// The text uses glyphs 1 and 2 in the first colour and glyph 3 in the second, hence three fills
// and three meshes. y grows downwards, so a square standing on the baseline has its top at -1024.
// Transforms are recorded only on request, so the flag is set before display().
TEST(StaticText, OutlineGlyphsFillWithTheRecordColourAtTheTextHeight)
{
    FillRecorder handler;
    handler.record_transforms = true;
    LoadedText l = loadText({{10, square_font()}, {11, define_text(11)}});
    auto* t = static_cast<text_character_def*>(l.def->get_character_def(2));
    ASSERT_NE(t, nullptr);
    font* f = l.def->get_font(1);
    ASSERT_NE(f, nullptr);
    rect bound;
    f->get_glyph_by_index(3)->compute_bound(&bound);
    EXPECT_EQ(bound.x_max, 1024);
    EXPECT_EQ(bound.y_min, -1024);

    smart_ptr<character> inst = t->create_character_instance(nullptr, 2);
    inst->display();
    EXPECT_TRUE(handler.with_prefix("line_strip").empty()) << "outlines are filled, not stroked";
    EXPECT_EQ(handler.with_prefix("fill"),
              (std::vector<std::string>{"fill 10 20 30 255", "fill 10 20 30 255", "fill 40 50 60 255"}));
    // Glyph points scale by 240/1024 and the pen starts at (100, 200).
    EXPECT_EQ(handler.with_prefix("matrix 0.234375")[0], "matrix 0.234375 0 100 0 0.234375 200");
    EXPECT_EQ(handler.with_prefix("mesh_strip").size() + handler.with_prefix("triangles").size(), 3u);
}

// Answers "DejaVu Sans" with the test's own font file whatever style is asked for, and passes
// other names to the system lookup as plain style.
bool dejavu_or_system_file(const char* name, bool, bool, char* out, int size)
{
    if (std::string(name) != "DejaVu Sans")
        return swfrun::font_file(name, false, false, out, size);
    std::snprintf(out, static_cast<size_t>(size), "%s", swfrun::app_relative(kDejaVu).c_str());
    return true;
}

class FieldDrawing : public text_test::GlyphSources
{
protected:
    void SetUp() override
    {
        GlyphSources::SetUp();
        register_fontfile_callback(dejavu_or_system_file);
        make_atlases();
        p = new player;
        // Comes after the player, as constructing one does not open the provider; a test that
        // makes a second player calls this again.
        create_glyph_provider();
    }

    edit_text_character* field_with(font* f, int width, float height)
    {
        def = new edit_text_character_def(p.get_ptr(), width, 100);
        if (f)
            def->m_font = f;
        def->m_text_height = height;
        field = new edit_text_character(p.get_ptr(), nullptr, def.get_ptr(), 1);
        return field.get_ptr();
    }

    smart_ptr<player> p;
    smart_ptr<edit_text_character_def> def;
    smart_ptr<edit_text_character> field;
};

TEST_F(FieldDrawing, LineWidthIsTheSumOfFreeTypeAdvancesAndKerning)
{
    std::ifstream in(std::string(QBX_FONT_FIXTURES) + "/dejavu_48.tag", std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const Bytes tag((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sw::Movie m;
    m.add(48, tag);
    m.show_frame();
    MemoryFiles::reset().files["font.swf"] = m.fws();
    smart_ptr<player> loader = new player;
    font* f = static_cast<movie_def_impl*>(loader->create_movie("font.swf"))->get_font(1);
    ASSERT_NE(f, nullptr);
    create_glyph_provider(); // the loading player's construction does not open it

    FT_Library lib;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    ASSERT_EQ(FT_New_Face(lib, kDejaVu, 0, &face), 0);
    for (int px : {12, 24, 37}) {
        const std::string text = "AVTWaeoy.To";
        field_with(f, 4000, static_cast<float>(px * 20))->set_text(text.c_str(), false);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        double want = 0;
        FT_UInt previous = 0;
        for (char c : text) {
            const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
            FT_Vector kern = {0, 0};
            if (previous)
                FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern);
            FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
            // FreeType gives 26.6 fixed point, so 64 is one pixel and a pixel is 20 twips: an
            // advance of 640 is 10 pixels or 200 twips. Kerning belongs to the pair, so it starts
            // with the second glyph.
            want += (face->glyph->metrics.horiAdvance + kern.x) / 64.0 * 20.0;
            previous = index;
        }
        // Allows one twip of difference for each character, 11 in all.
        EXPECT_NEAR(field->m_text_bounding_box.x_max, want, text.size()) << px;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

// Four different letters take four regions of the shared texture and four draws. The shadow draws
// each letter once more, and its blurred copies are cached apart from the sharp ones, so both
// counts go to 8. The handler is cleared before each display() to count that drawing alone.
TEST_F(FieldDrawing, AtlasGlyphsFiltersUnderlineAndBorderDraw)
{
    field_with(nullptr, 400, 480)->set_text("PLAY", false);
    ASSERT_EQ(field->m_text_glyph_records.size(), 1);
    EXPECT_EQ(field->m_text_glyph_records[0].m_glyphs[0].m_bitmap.get_ptr(),
              glyph_texture_cache::s_instance->get_bitmap());
    handler.clear();
    field->display();
    EXPECT_EQ(handler.with_prefix("draw_bitmap").size(), 4);
    EXPECT_EQ(glyph_texture_cache::s_instance->m_used_regions.size(), 4);

    // A drop shadow draws an offset copy (blurred regions of their own).
    effect e;
    filter shadow;
    shadow.m_id = filter::DROP_SHADOW;
    shadow.m_blur_x = shadow.m_blur_y = 2;
    shadow.m_distance = 4;
    e.m_filters.push_back(shadow);
    field->set_effect(e);
    handler.clear();
    field->display();
    EXPECT_EQ(handler.with_prefix("draw_bitmap").size(), 8);
    EXPECT_EQ(glyph_texture_cache::s_instance->m_used_regions.size(), 8);

    field->set_effect(effect());
    def->m_border = true;
    field->set_text("<u>P</u>", true);
    handler.clear();
    field->display();
    // The border brings a four-point filled strip and a closed outline of five points; the
    // two-point strip after them is the underline.
    EXPECT_EQ(handler.with_prefix("mesh_strip"), std::vector<std::string>{"mesh_strip 4"});
    EXPECT_EQ(handler.with_prefix("line_strip"), (std::vector<std::string>{"line_strip 5", "line_strip 2"}));
}
} // namespace

namespace
{
// DefineEditText (id 3) with every optional part; with a font class the
// class name and the height are read in place of the font id.
Bytes define_edit_text(bool font_class, int alignment = 2)
{
    sw::BitWriter w;
    w.u16(3);
    w.rect(sw::Rect{0, 2000, 0, 600});
    w.align();
    w.ub(1, 1); // has text
    w.ub(1, 1); // word wrap
    w.ub(0, 1); // multiline
    w.ub(0, 1); // password
    w.ub(1, 1); // read-only
    w.ub(1, 1); // colour
    w.ub(1, 1); // maximum length
    // The tag has either a font id or a font class, never both here. The sixteen flags fill two
    // whole bytes, so no padding is needed after them, and the parts that follow must keep this
    // order, as the flags are all that tells a reader which are present.
    w.ub(font_class ? 0 : 1, 1);
    w.ub(font_class ? 1 : 0, 1);
    w.ub(0, 1); // auto size
    w.ub(1, 1); // layout
    w.ub(0, 1); // no select
    w.ub(1, 1); // border
    w.ub(0, 1); // was static
    w.ub(1, 1); // html
    w.ub(0, 1); // outlines
    if (font_class)
        w.string("Lib.Font");
    else
        w.u16(1);
    w.u16(360);
    w.rgba(sw::Rgba{1, 2, 3, 4});
    w.u16(5);
    w.u8(static_cast<uint32_t>(alignment));
    w.u16(40), w.u16(60), w.s16(-20), w.s16(10);
    w.string("_root.score");
    w.string("<p><font face='Arial'>Score</font></p><p>two</p>");
    return w.data();
}

// With a font class the id stays at -1, and a height of 360 shows that the name was read to its
// end. The second paragraph is lost from the default text even though the field is HTML.
TEST(EditTextTag, ReadsEveryPartAndKeepsTheTextBeforeTheFirstClosingTag)
{
    for (bool font_class : {false, true}) {
        LoadedText l = loadText({{10, kFont}, {37, define_edit_text(font_class)}});
        auto* d = static_cast<edit_text_character_def*>(l.def->get_character_def(3));
        ASSERT_NE(d, nullptr) << font_class;
        EXPECT_EQ(d->m_font_id, font_class ? -1 : 1);
        EXPECT_EQ(d->m_text_height, 360);
        EXPECT_TRUE(d->m_word_wrap);
        EXPECT_TRUE(d->m_readonly);
        EXPECT_TRUE(d->m_border);
        EXPECT_TRUE(d->m_html);
        EXPECT_EQ(d->m_color.a, 4);
        EXPECT_EQ(d->m_max_length, 5);
        EXPECT_EQ(d->m_alignment, edit_text_character_def::ALIGN_CENTER);
        EXPECT_EQ(d->m_indent, -20);
        EXPECT_EQ(d->m_leading, 10);
        EXPECT_EQ(std::string(d->m_variable_name.c_str()), "_root.score");
        EXPECT_EQ(std::string(d->m_default_text.c_str()), "Score");
    }
}

// The byte 85 matches no named alignment, yet the def and then the field keep it. The last
// set_text() has no check after it: the layout only has to return with such a value.
TEST(EditTextTag, AnAlignmentByteBeyondJustifyIsKeptAsRead)
{
    LoadedText l = loadText({{10, kFont}, {37, define_edit_text(false, 85)}});
    auto* d = static_cast<edit_text_character_def*>(l.def->get_character_def(3));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(static_cast<int>(d->m_alignment), 85);
    smart_ptr<edit_text_character> field = new edit_text_character(l.p.get_ptr(), nullptr, d, 3);
    EXPECT_EQ(field->m_alignment, 85);
    field->set_text("Score", false);
}
} // namespace
