/*
 * Builds an edit field over a small hand-made font and checks where its glyph runs land, then
 * drives the field through HTML, script members, key presses and focus. A test sets values on the
 * shared def, calls make() to build a field from it and then set_text(), which fills
 * m_text_glyph_records; starts() and glyph_counts() read those back. The field takes its alignment
 * from the def when it is built, so a change there needs a new make(), while the read-only flag is
 * read from the def itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "edit_text_character.h"
#include "as_environment.h"
#include "as_function.h"
#include "event_id.h"
#include "player.h"
#include "root.h"
#include "text_test_support.h"

using namespace kxswf;

namespace
{
// A field over a font of its own outlines: 'a' 460, ' ' 200 and 'b' 300
// glyph units wide; at a text height of 1024 twips one unit is one twip.
class FieldLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p = new player;
        f = new font(p.get_ptr());
        const struct
        {
            uint16_t code;
            float advance;
        } glyphs[] = {{'a', 460}, {' ', 200}, {'b', 300}};
        for (const auto& g : glyphs) {
            // Maps the code to the index the glyph is about to take, so this must run before the
            // push: 'a' gets 0, ' ' 1 and 'b' 2. The glyph and advance tables share that index and
            // must grow together.
            f->m_code_table.set(g.code, f->m_glyphs.size());
            f->m_glyphs.push_back(nullptr);
            f->m_advance_table.push_back(g.advance);
        }
        def = new edit_text_character_def(p.get_ptr(), 100, 50); // 2000 x 1000 twips
        def->m_font = f;
        def->m_text_height = 1024;
        def->m_multiline = true;
    }

    // Builds a field from def as it stands now and drops the one held before. The member owns the
    // result, so the returned pointer is good until the next make().
    edit_text_character* make()
    {
        field = new edit_text_character(p.get_ptr(), parent.get_ptr(), def.get_ptr(), 1);
        return field.get_ptr();
    }
    std::vector<std::pair<float, float>> starts() const
    {
        std::vector<std::pair<float, float>> out;
        for (int32_t i = 0; i < field->m_text_glyph_records.size(); ++i)
            out.push_back({field->m_text_glyph_records[i].m_x_offset, field->m_text_glyph_records[i].m_y_offset});
        return out;
    }
    std::vector<int> glyph_counts() const
    {
        std::vector<int> out;
        for (int32_t i = 0; i < field->m_text_glyph_records.size(); ++i)
            out.push_back(field->m_text_glyph_records[i].m_glyphs.size());
        return out;
    }

    // Members are destroyed in reverse order, so the player's reference goes last, after the font,
    // def and characters that were built with its raw pointer.
    smart_ptr<player> p;
    smart_ptr<font> f;
    smart_ptr<edit_text_character_def> def;
    smart_ptr<character> parent;
    smart_ptr<edit_text_character> field;
};

TEST_F(FieldLayout, LineBreakStartsANewRecordOneLineLower)
{
    // Both lines start at 40 + 60 = 100, since the line after a line break takes the indent again.
    def->m_left_margin = 40;
    def->m_indent = 60;
    make()->set_text("ab\nba", false);
    ASSERT_EQ(glyph_counts(), (std::vector<int>{2, 2}));
    // Line height is the text height when no glyph source knows the font.
    EXPECT_EQ(starts()[0], (std::pair<float, float>{100, 1024}));
    EXPECT_EQ(starts()[1], (std::pair<float, float>{100, 2048}));
    EXPECT_EQ(field->m_text_bounding_box.x_max, 100 + 300 + 460);
}

// The line is 2 * 460 = 920 wide, yet right alignment moves it by 1000 and not by 2000 - 920 =
// 1080: 80 twips are held back. Centring moves it by half of that 1000, and justify leaves this
// line at 0.
TEST_F(FieldLayout, RightAndCentredLinesMoveByTheFreeWidth)
{
    const struct
    {
        int align;
        float x;
    } cases[] = {{edit_text_character_def::ALIGN_LEFT, 0},
                 {edit_text_character_def::ALIGN_RIGHT, 1000},
                 {edit_text_character_def::ALIGN_CENTER, 500},
                 {edit_text_character_def::ALIGN_JUSTIFY, 0}};
    for (const auto& c : cases) {
        def->m_alignment = static_cast<edit_text_character_def::alignment>(c.align);
        make()->set_text("aa", false); // ends at 920 in a 2000-twip field
        EXPECT_EQ(starts()[0].first, c.x) << c.align;
    }
}

// The first word ends at 1380 and the space at 1580; the next 'a' would end at 2040, past the
// field's 2000. The whole second word moves down and the space is left in neither record, though
// the bounds keep the width it had reached.
TEST_F(FieldLayout, WordWrapMovesTheWordAndDropsTheSpace)
{
    def->m_word_wrap = true;
    make()->set_text("aaa aaa", false);
    ASSERT_EQ(glyph_counts(), (std::vector<int>{3, 3}));
    EXPECT_EQ(starts()[1], (std::pair<float, float>{0, 2048}));
    EXPECT_EQ(field->m_text_bounding_box.x_max, 1580) << "the first line's space reached 1580";

    // A word longer than the line breaks before the glyph that crossed it.
    field->set_text("aaaaa", false);
    EXPECT_EQ(glyph_counts(), (std::vector<int>{4, 1}));

    // A wrapped line starts at the left margin alone, even when negative.
    def->m_left_margin = -100;
    make()->set_text("aaaaaa", false);
    // The first line comes out at 0 although the margin is -100; only the line wrapped after it
    // takes the negative start.
    EXPECT_EQ(starts()[0].first, 0);
    EXPECT_EQ(starts()[1].first, -100);
}

// '?' has no entry in the code table, so its index is -1 and it takes 1024 / 2 = 512. It still
// holds a place in the run.
TEST_F(FieldLayout, MissingGlyphsAdvanceByHalfAnEmAndEntitiesOnlyInHtml)
{
    make()->set_text("a?a", false);
    ASSERT_EQ(field->m_text_glyph_records.size(), 1);
    const text_glyph_record& r = field->m_text_glyph_records[0];
    EXPECT_EQ(r.m_glyphs[1].m_advance, 512);
    EXPECT_EQ(r.m_glyphs[1].m_glyph_index, -1);

    field->set_text("a&nbsp;a", false);
    // As plain text the entity stays six characters, so 1 + 6 + 1 = 8 glyphs; as HTML it becomes
    // one ordinary space.
    EXPECT_EQ(field->m_text_glyph_records[0].m_glyphs.size(), 8);
    field->set_text("a&nbsp;b", true);
    ASSERT_EQ(field->m_text_glyph_records[0].m_glyphs.size(), 3);
    EXPECT_EQ(field->m_text_glyph_records[0].m_glyphs[1].m_code, ' ');

    // Empty plain text still gives its (empty) run; empty HTML gives none.
    field->set_text("", false);
    EXPECT_EQ(field->m_text_glyph_records.size(), 1);
    field->set_text("x", false);
    field->set_text("", true);
    EXPECT_EQ(field->m_text_glyph_records.size(), 0);
}

// The cursor is set before set_text() because the layout turns it into a point: three characters
// on, 460 + 300 + 460 = 1220. Its y is the baseline less the text height, 1024 - 1024 = 0.
TEST_F(FieldLayout, CursorCountsCharactersAndSingleLineRunsCentreOnTheFirst)
{
    make();
    field->m_cursor = 3;
    field->set_text("ababab", false);
    EXPECT_EQ(field->m_xcursor, 460 + 300 + 460);
    EXPECT_EQ(field->m_ycursor, 0) << "moved up from the baseline to the top of the em";

    def->m_multiline = false;
    field->set_text("<font size='100'>a</font>b", true);
    ASSERT_EQ(field->m_text_glyph_records.size(), 2);
    // Both runs share the taller baseline 2000, then move by
    // 2000 - 2000 / 2 - 2000 / 2 = 0 ... for the first record's height 2000.
    EXPECT_EQ(starts()[0].second, starts()[1].second);
}

// The limit of 5 counts bytes: "abcd" takes four and the next character two, C3 A9. Keeping a
// fifth byte would leave half a character, so the cut falls back to four. The parent must exist
// before make(), as it stores the variable.
TEST_F(FieldLayout, MaximumLengthCutsWholeCharactersAndTheVariableKeepsAll)
{
    parent = new character(p.get_ptr());
    def->m_variable_name = "v";
    def->m_max_length = 5;
    make()->set_text_value("abcd\xC3\xA9xyz", false);
    EXPECT_EQ(std::string(field->m_text.c_str()), "abcd");
    as_value v;
    ASSERT_TRUE(parent->get_member("v", &v));
    EXPECT_EQ(std::string(v.to_string()), "abcd\xC3\xA9xyz");

    // The variable's change reaches the field through its per-frame pull.
    parent->set_member("v", as_value("ba"));
    field->advance(0);
    EXPECT_EQ(std::string(field->m_text.c_str()), "ba");
}

// Scripts see widths in pixels, 760 / 20 = 38. The type name matches in any case, and "DYNAMIC" is
// written through to the def's read-only flag, which also stops the field from taking mouse
// events.
TEST_F(FieldLayout, ScriptMembersReadAndWriteTheField)
{
    make()->set_text("ab", false);
    as_value v;
    field->get_member("textWidth", &v);
    EXPECT_EQ(v.to_number(), (460 + 300) / 20.0);
    field->set_member("textColor", as_value(0xFF8000));
    EXPECT_EQ(field->m_color.r, 0xFF);
    EXPECT_EQ(field->m_color.g, 0x80);
    EXPECT_EQ(field->m_color.a, 255);
    field->get_member("type", &v);
    EXPECT_EQ(std::string(v.to_string()), "input");
    field->set_member("type", as_value("DYNAMIC"));
    EXPECT_TRUE(def->m_readonly);
    EXPECT_FALSE(field->can_handle_mouse_event());

    // The same text again is not laid out again.
    field->m_text_glyph_records.resize(0);
    // The records were emptied by hand, so a second layout would show up as a record here.
    field->set_member("text", as_value("ab"));
    EXPECT_EQ(field->m_text_glyph_records.size(), 0);
}

TEST_F(FieldLayout, MembersReadTheFieldNotTheValueAScriptWrote)
{
    // Each member written with a value of another type reads back as the
    // field holds it.
    make();
    // The rows share one field. A colour keeps its low 24 bits, so 0x1FF0000 reads back as
    // 0xFF0000 = 16711680. An unknown type leaves "input" in place, though set_member() still
    // returns true.
    const struct
    {
        const char* member;
        as_value written;
        const char* type;
        const char* read;
    } cases[] = {
        {"multiline", as_value(0), "boolean", "false"},
        {"wordWrap", as_value(1), "boolean", "true"},
        {"border", as_value(""), "boolean", "false"},
        {"textColor", as_value(0x1FF0000), "number", "16711680"},
        {"backgroundColor", as_value("255"), "number", "255"},
        {"type", as_value("neither"), "string", "input"},
        {"text", as_value(5), "string", "5"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(field->set_member(c.member, c.written)) << c.member;
        as_value v;
        ASSERT_TRUE(field->get_member(c.member, &v)) << c.member;
        EXPECT_STREQ(v._typeof(), c.type) << c.member;
        EXPECT_STREQ(v.to_string(), c.read) << c.member;
    }

    // A text set another way is what "text" and "htmlText" read, not the
    // script's earlier one; a member never written reads as found.
    field->set_text_value("ab", false);
    as_value text;
    as_value html;
    as_value width;
    EXPECT_TRUE(field->get_member("text", &text));
    EXPECT_TRUE(field->get_member("htmlText", &html));
    EXPECT_TRUE(field->get_member("textWidth", &width));
    EXPECT_STREQ(text.to_string(), "ab");
    EXPECT_STREQ(html.to_string(), "ab");
    EXPECT_EQ(width.to_number(), (460 + 300) / 20.0);
}

// The rows fit one rule: find the first closing tag and keep what lies between it and the nearest
// '>' before it. If either is missing, the input comes back whole; if the two touch, nothing is
// left.
TEST_F(FieldLayout, InitialTextKeepsOnlyWhatPrecedesTheFirstClosingTag)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"<p><font face='x'>word</font></p>", "word"},
                 {"<p>no closing", "<p>no closing"},
                 {"</p>", "</p>"},
                 {"<b></b>", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(remove_html(c.in).c_str()), c.out) << c.in;
}

// A colour with a # is read as one hex number: #F00 is 0x000F00, so green is 15. Digits that are
// not hex count as zero, and without the # the number is decimal, 16711935 being 0xFF00FF.
TEST_F(FieldLayout, HtmlColoursSizesParagraphsAndAttributeStack)
{
    const struct
    {
        const char* value;
        uint8_t r, g, b;
    } colours[] = {{"#FF0000", 255, 0, 0}, {"#F00", 0, 15, 0}, {"#zz00ff", 0, 0, 255}, {"16711935", 255, 0, 255}};
    for (const auto& c : colours) {
        const rgba got = parse_html_color(c.value);
        EXPECT_EQ(got.r, c.r) << c.value;
        EXPECT_EQ(got.g, c.g) << c.value;
        EXPECT_EQ(got.b, c.b) << c.value;
        EXPECT_EQ(got.a, 255) << c.value;
    }
    // The current size is 240 for all rows. Signed values add points, 240 + 2 * 20 = 280; 50%
    // gives 120; a plain 18 replaces it with 360; 0 keeps 240. A result too large stops at
    // INT32_MAX.
    const struct
    {
        const char* value;
        int size;
    } sizes[] = {{"+2", 280}, {"-1", 220}, {"50%", 120}, {"0", 240}, {"18", 360}, {"99999999999%", INT32_MAX}};
    for (const auto& s : sizes)
        EXPECT_EQ(parse_html_size(s.value, 240), s.size) << s.value;

    // A closing tag pops the newest attributes whatever tag put them there, so the closing p takes
    // off the font tag's green and 'b' has the field's own colour.
    make()->set_text("<font color='#00FF00'><p>a</p>b</font>", true);
    ASSERT_EQ(field->m_text_glyph_records.size(), 2);
    EXPECT_EQ(field->m_text_glyph_records[0].m_color.g, 255);
    EXPECT_EQ(field->m_text_glyph_records[1].m_color.g, 0) << "the closing p popped the colour";

    // The second paragraph starts a line; the first adds none at the top.
    field->set_text("<p>a<p>b", true);
    const int32_t last = field->m_text_glyph_records.size() - 1;
    EXPECT_EQ(field->m_text_glyph_records[0].m_y_offset, 1024);
    EXPECT_EQ(field->m_text_glyph_records[last].m_y_offset, 2048);

    // Nesting beyond the cap pushes nothing more; long tags are read whole
    // and an unterminated one ends the text.
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<u>";
    // The colour tag comes after the cap is reached: it still ends the run, giving two records,
    // but its red is not applied.
    field->set_text((deep + "a<font color='#FF0000'>b").c_str(), true);
    ASSERT_EQ(field->m_text_glyph_records.size(), 2);
    EXPECT_TRUE(field->m_text_glyph_records[0].m_underline);
    EXPECT_EQ(field->m_text_glyph_records[1].m_color.r, 0);
    field->set_text(("<font face='" + std::string(700, 'x') + "'>b</font><unterminated b").c_str(), true);
    ASSERT_EQ(field->m_text_glyph_records.size(), 1);
    EXPECT_EQ(field->m_text_glyph_records[0].m_font->get_name().length(), 700);
}

// Each row goes on from the text the row before left. Key 8 takes the byte before the cursor and
// 46 the one after it, and both do nothing at their end of the text. A cursor of 9 in "b" is first
// pulled back to 1, so 'c' gives "bc" and cursor 2.
TEST_F(FieldLayout, KeyEditsWorkOnBytesAndFocusNeedsAParent)
{
    make()->set_text("ab", false);
    event_id key(event_id::KEY_PRESS);
    const struct
    {
        int cursor;
        uint8_t key;
        const char* text;
        int cursor_after;
    } edits[] = {{0, 8, "ab", 0}, {2, 46, "ab", 2}, {1, 8, "b", 0},  {9, 'c', "bc", 2},
                 {1, 46, "b", 1}, {1, 36, "b", 0},  {0, 35, "b", 1}, {1, 13, "b\r", 2}};
    for (const auto& e : edits) {
        field->m_cursor = e.cursor;
        key.m_key_code = e.key;
        EXPECT_FALSE(field->on_event(key));
        EXPECT_EQ(std::string(field->m_text.c_str()), e.text) << int(e.key);
        EXPECT_EQ(field->m_cursor, e.cursor_after) << int(e.key);
    }
    EXPECT_FALSE(field->on_event(event_id(event_id::SETFOCUS))) << "no parent, no root: ignored";
    EXPECT_FALSE(field->m_has_focus);
    def->m_readonly = true;
    key.m_key_code = 'z';
    field->on_event(key);
    EXPECT_EQ(std::string(field->m_text.c_str()), "b\r");
}
} // namespace

namespace
{
// A TextFormat as the text fields see one: an object of class 33 whose
// members are those stored.
class FormatRecord : public as_object
{
public:
    explicit FormatRecord(player* p) : as_object(p) {}
    // Adds the format's class id to those as_object answers for, so a check by id accepts this
    // plain object as a format.
    bool is(int class_id) const override { return class_id == AS_TEXTFORMAT || as_object::is(class_id); }
};

TEST_F(FieldLayout, EveryFieldCarriesItsTextFormatMethods)
{
    make()->set_text("ab", false);
    as_value get;
    as_value set;
    ASSERT_TRUE(field->get_member("getTextFormat", &get));
    ASSERT_TRUE(field->get_member("setTextFormat", &set));
    EXPECT_STREQ(get._typeof(), "function");
    EXPECT_STREQ(set._typeof(), "function");

    // Called as scripts call them: on the field, through its members.
    as_environment env(p.get_ptr());
    const as_value format = call_method(get, &env, as_value(field.get_ptr()), 0, env.m_stack.size() - 1);
    ASSERT_NE(format.to_object(), nullptr);
    as_value size;
    format.to_object()->get_member("size", &size);
    EXPECT_EQ(size.to_number(), 1024 / 20.0);
    format.to_object()->set_member("size", as_value(10));
    env.push(format);
    call_method(set, &env, as_value(field.get_ptr()), 1, env.m_stack.size() - 1);
    EXPECT_EQ(field->m_text_height, 200);
}

TEST_F(FieldLayout, TextFormatAppliesToTheWholeFieldInPixels)
{
    make()->set_text("ab", false);
    smart_ptr<FormatRecord> format = new FormatRecord(p.get_ptr());
    field->reset_format(format.get_ptr());
    EXPECT_EQ(field->m_text_height, 1024) << "an empty format keeps every value";

    format->set_member("size", as_value(20));
    format->set_member("color", as_value(16711680));
    format->set_member("leftMargin", as_value(2));
    format->set_member("align", as_value("justify"));
    format->set_member("bold", as_value(true));
    // Through the field's own script method, with exactly one argument.
    as_environment env(p.get_ptr());
    env.push(as_value(format.get_ptr()));
    as_value result;
    set_textformat(fn_call(&result, as_value(field.get_ptr()), &env, 1, env.m_stack.size() - 1));
    EXPECT_EQ(field->m_text_height, 400);
    EXPECT_EQ(field->m_left_margin, 40);
    EXPECT_EQ(field->m_alignment, 3);
    as_value color;
    field->get_member("textColor", &color);
    EXPECT_EQ(color.to_number(), 16711680);
    EXPECT_NE(field->m_font.get_ptr(), f.get_ptr()) << "a new style makes a new font of the name";
    EXPECT_TRUE(field->m_font->m_bold);
    // set_text() was not called again, so the new start shows that applying a format lays the
    // field out anew.
    EXPECT_EQ(starts()[0].first, 40);

    format->set_member("size", as_value(30));
    env.push(as_value(1));
    set_textformat(fn_call(&result, as_value(field.get_ptr()), &env, 2, env.m_stack.size() - 2));
    EXPECT_EQ(field->m_text_height, 400) << "the ranged forms are ignored";
}
} // namespace

namespace
{
// The handlers are lambdas without captures and cannot reach a local counter, so the counts live
// here and the test zeroes them before use.
int s_set_focus_calls = 0;
int s_kill_focus_calls = 0;

// Focus needs a parent and a root, so both are set up first. A second SETFOCUS returns true as
// well but does not call the handler again.
TEST_F(FieldLayout, FocusCallsItsHandlersOnceAndJoinsTheKeyListeners)
{
    parent = new character(p.get_ptr());
    smart_ptr<root> r = new root(p.get_ptr(), nullptr);
    r->set_root_movie(parent.get_ptr());
    make()->set_text("abc", false);
    s_set_focus_calls = s_kill_focus_calls = 0;
    field->set_member("onSetFocus", as_value([](const fn_call&) { ++s_set_focus_calls; }));
    field->set_member("onKillFocus", as_value([](const fn_call&) { ++s_kill_focus_calls; }));

    EXPECT_TRUE(field->on_event(event_id(event_id::KILLFOCUS))) << "without the focus nothing happens";
    EXPECT_EQ(s_kill_focus_calls, 0);
    EXPECT_TRUE(field->on_event(event_id(event_id::SETFOCUS)));
    EXPECT_TRUE(field->on_event(event_id(event_id::SETFOCUS)));
    EXPECT_EQ(s_set_focus_calls, 1);
    EXPECT_TRUE(field->m_has_focus);
    EXPECT_EQ(field->m_cursor, 3);
    EXPECT_EQ(field->m_xcursor, 460 + 300 + 512) << "the cursor after the text ('c' is missing)";

    kxswftest::RecordingRenderHandler handler;
    field->display();
    EXPECT_EQ(handler.with_prefix("line_strip").back(), "line_strip 2") << "the cursor";

    EXPECT_TRUE(field->on_event(event_id(event_id::KILLFOCUS)));
    EXPECT_EQ(s_kill_focus_calls, 1);
    EXPECT_FALSE(field->m_has_focus);
    // Lets the root go while the handler still exists; at the end of the scope the handler,
    // declared later, would be destroyed first.
    r = nullptr;
}
} // namespace
